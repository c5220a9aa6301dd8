#pragma once
// Box numbers of produced boxes.

#include <QString>

namespace velta::data {
class Database;
}

namespace velta::labels {

struct TEtiqueta;

// The next box number for the request's line: the next value of the box-number sequence
// formatted with the company's mask ("00000000" when it has none), followed by the line's
// plant code formatted "000" when the company prints it. Refreshes codigoFabricaCodBar
// from the line first. Empty when numbering fails (for example a plant code that is empty
// or not a number while the company prints it). A database that cannot be reached (the
// connection lost, the server restarting) is raised, not taken for a failed numbering: the
// caller may draw the number again once the database is back (a number drawn by a cut
// statement is only skipped).
QString GerarNumeroCaixa(velta::data::Database& db, TEtiqueta& etiqueta);

}  // namespace velta::labels
