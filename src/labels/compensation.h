#pragma once
// Compensation of a label whose box was made and which then failed: the box is taken back
// with a motive made of a two-digit code, a hyphen and the message shown for the failure:
//   "01-" shelf allocation failed          "04-Falha na impressão" the label file was not sent
//   "02-" the layout's data gave no row    "05-" box creation failed
//   "03-" the label file could not be made "06-" slaughter-lot counts failed
// Stages call it through LabelContext::CancelarEtiqueta.

#include <QString>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct TEtiqueta;

// Frees the box's shelf slot (atualizaPrateleira), deletes the box recording the motive
// (geraLoteEntrada) and undoes the reprocessing of the box it replaced (reprocessamento = 1),
// in one transaction. Raises velta::data::DatabaseError when that fails.
void compensarEtiqueta(velta::data::Database& db, const TEtiqueta& etiqueta, const QString& motivo);

}  // namespace velta::labels
