#pragma once
// The production API subsystem's screens as the frame knows them (screen_registry.h):
// "ModoContingencia", the contingency screen of a production line. It takes the line in the
// argument "ID_LINHA_PRODUCAO" and, optionally, its caption ("id-descricao") in
// "DESCRICAO_LINHA_PRODUCAO" (read from the database when absent); after it closed, its property
// "femContingencia" tells whether the line ended offline. The composition root calls
// registerScreens() once.

#include <QString>

namespace velta::api {

inline const QString kModoContingenciaScreenId = QStringLiteral("ModoContingencia");
inline const QString kIdLinhaProducaoArg = QStringLiteral("ID_LINHA_PRODUCAO");
inline const QString kDescricaoLinhaProducaoArg = QStringLiteral("DESCRICAO_LINHA_PRODUCAO");

void registerScreens();

}  // namespace velta::api
