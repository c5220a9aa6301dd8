#pragma once
// The label layout row (velta_ven.layout_exp), read in this one place for every kind of
// layout: template layouts (NOVO_LAYOUT = 1) and record-and-field layouts.

#include "data/variant.h"

#include <QString>

#include <optional>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct LayoutEtiqueta {
    double id = 0;      // ID_LAYOUT_EXP
    QString descricao;  // DESCRICAO (print error messages)
    QString prefixo;    // PREFIXO, EXTENSAO, TIPO, ID_IDIOMA: read, not used by the engine
    QString extensao;
    QString tipo;
    velta::data::Variant idIdioma;
    QString sql;                 // the data query
    velta::data::Variant ativo;  // 0 = inactive
    int novoLayout = 0;          // NVL(NOVO_LAYOUT, 0); 1 = template layout
    QString modelos[3];          // templates for 203, 300 and 600 dpi
    // The printer resolution code of the workstation that prints ("1" when the workstation has no
    // scale parameters, empty when they leave it blank); read only when lerLayout is told the
    // workstation.
    QString resolucaoEstacao;

    bool modelo() const { return novoLayout == 1; }
};

// The workstation a layout is read for: the session's company and the workstation's name.
struct EstacaoImpressao {
    velta::data::Variant empresa;
    QString estacao;
};

// The layout with that identifier; none when it does not exist. Given the workstation, the same
// statement reads its printer resolution code (resolucaoEstacao).
std::optional<LayoutEtiqueta> lerLayout(velta::data::Database& db, double idLayout,
                                        const EstacaoImpressao* estacao = nullptr);

}  // namespace velta::labels
