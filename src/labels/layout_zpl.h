#pragma once
// Template layouts: a label layout (velta_ven.layout_exp, novo_layout = 1) stores a
// complete printer program per printer resolution with placeholders "<<COLUMN>>" and
// "<<UNICODE COLUMN>>" naming columns of the layout's data query. The engine binds the
// query's parameters from the request, and sends one expanded program per row.

#include "data/errors.h"
#include "data/variant.h"
#include "labels/layout_exp.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velta::data {
class Database;
class Field;
class Query;
enum class ParamType;
}  // namespace velta::data

namespace velta::labels {

struct TEtiqueta;

// A layout that cannot be printed as it is stored (category Layout; the message is the
// operator's text and the technical text alike).
class LayoutError : public velta::data::Error {
  public:
    explicit LayoutError(const QString& message)
        : velta::data::Error(velta::data::ErrorCategory::Layout, message, message) {}
    QString message() const { return userText(); }
};

// Data type codes of a layout parameter (the number also appears in a message).
enum TipoDados { tdTexto = 1, tdInteiro = 3, tdFloat = 6, tdData = 9, tdDataHora = 11 };

// The type a query parameter takes for a data type code.
velta::data::ParamType tipoParametro(int tipoDados);

struct TParametrosEtiqueta {
    QString nome;
    velta::data::Variant valor;
    int tipoDados = tdTexto;
};
using PParametrosEtiqueta = TParametrosEtiqueta*;

// A list that owns its records.
class TParametrosEtiquetaList {
  public:
    int Add(std::unique_ptr<TParametrosEtiqueta> Value);  // returns the index
    PParametrosEtiqueta Get(int Index) const { return items_.at(static_cast<std::size_t>(Index)).get(); }
    PParametrosEtiqueta operator[](int Index) const { return Get(Index); }
    // The first record whose name equals ParamName, both upper-cased; nullptr when none.
    PParametrosEtiqueta GetParam(const QString& ParamName) const;
    int Count() const { return static_cast<int>(items_.size()); }

  private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

// What parameter collection needs besides the request.
struct ParametrosContexto {
    velta::data::Database& db;                  // the label thread's connection
    velta::data::Variant empresaAtual;          // the session's company
    int quantidadeEtiquetasInternas = 0;        // internal-label requests
    QList<QPair<QString, QString>> adicionais;  // rows of Q_ParametrosAdicionais (parametro, valor)
};

// The parameters of the vocabulary that the layout's own query declares, in vocabulary
// order, then the additional parameters of an internal-label request.
TParametrosEtiquetaList coletarParametros(ParametrosContexto& ctx, const TEtiqueta& etiqueta,
                                          const QString& sqlLayout);

// Printing a template layout, in its four steps.
//   read:   the workstation's printer resolution code ("1" when it has none) and the layout row
//   check:  a template layout with a data query and a template for that resolution
//   expand: the data query bound from the parameter list; one program per row
//   send:   each program to the port (EnviarDadosImpressora), then the layout's date of use
QString resolucaoImpressora(velta::data::Database& db, const velta::data::Variant& empresaAtual,
                            const QString& estacao);

struct ModeloVerificado {
    QString sql;     // the layout's data query
    QString modelo;  // the template of the resolution; empty for a code that selects none
};
// Raises LayoutError with the operator's message when the layout cannot be printed.
ModeloVerificado verificarLayoutModelo(const std::optional<LayoutEtiqueta>& layout, double idLayout,
                                       const QString& resolucao);
// Sets the data query's text and binds every parameter it declares from the list (LayoutError
// for a parameter the list lacks or one whose value cannot be set).
void prepararDadosLayout(velta::data::Query& dados, const TParametrosEtiquetaList& parametros,
                         const QString& sqlDados, double idLayout);
// A column's value as a placeholder prints it, in the library's formats: dates "dd/mm/yyyy"
// (followed by " hh:mm:ss" when the value has a time of day), numbers with a decimal comma
// and no grouping, texts as they are, null as empty text.
QString textoPlaceholder(const velta::data::Field& f);
// The program of the query's current row.
QString expandirLinha(const QString& modelo, velta::data::Query& dados);

// Prints one template layout: one program per row of the data query (the replacement
// query when not empty, else the layout's), sent to the port; records the layout's date
// of use after each (a failure there is logged: the program is out). A blank program is not
// sent. resolucao empty: the workstation's (estacao) code for the company. lido: the layout's
// row when the caller has just read it (then it is not read again). enviados: the programs that
// left so far, also when it raises. True when at least one program left; when none could
// (no data row, a resolution code with no template, only blank programs) LayoutError says why.
// Raises velta::data::DatabaseError, LayoutError or PrinterError with the operator's message.
bool ImprimirLayoutZPL(velta::data::Database& db, const TParametrosEtiquetaList& parametros,
                       const QString& portaImpressora, const QString& sqlFixa, double idLayout,
                       const QString& resolucao, const velta::data::Variant& empresaAtual,
                       const QString& estacao, const LayoutEtiqueta* lido = nullptr, int* enviados = nullptr);

// Replaces the placeholders of one row in a copy of the template (exposed for tests). The
// values never add printer commands: their '^' and '~' are printed as characters through
// ^FH hex escapes (see layout_zpl.cpp); LayoutError when such a value lies outside field data.
QString expandirTemplate(const QString& modelo, const QList<QPair<QString, QString>>& colunas);

// The two steps of that protection, for programs the engine puts together from layout
// constants and database values: marcarValor wraps a value so that it is told from the
// constants; neutralizarComandos takes a text whose values are wrapped and writes each value's
// '^' and '~' (and, under ^FH, its escape character) as ^FH hex escapes ("_5E", "_7E"), adding
// the field's ^FH when needed. Constants stay as written. LayoutError for a value with '^' or
// '~' outside field data.
QString marcarValor(QString valor);
QString neutralizarComandos(const QString& comValoresMarcados);

}  // namespace velta::labels
