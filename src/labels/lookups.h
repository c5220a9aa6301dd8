#pragma once
// The shared lookups the label engine needs, run on the label thread's own connection
// (the frame's versions run on the host's connection, which a label thread never uses).

#include "data/variant.h"

#include <QString>

namespace velta::data {
class Database;
}

namespace velta::labels {

// "SELECT column FROM table WHERE keyColumn = :chave", the key sent as text. Table, column
// and key column are fixed names of the engine, never outside input. Null when no row.
velta::data::Variant buscaValor(velta::data::Database& db, const QString& table, const QString& column,
                                const QString& keyColumn, const velta::data::Variant& key);

// Next value of a sequence named by the engine; "Sequence <name> não existe!" on failure.
double proximaSequencia(velta::data::Database& db, const QString& sequence);

// Records the layout's date of use.
void setarDataUtilizacaoLayout(velta::data::Database& db, double idLayout);

// An identifier in plain decimal form (12 -> "12", 0.5 -> "0.5").
QString decimalPlano(double value);

}  // namespace velta::labels
