#pragma once
// Record-and-field layouts: a label layout (velta_ven.layout_exp, novo_layout not 1) that
// stores no printer program but an ordered list of records (velta_ven.layout_exp_registro),
// each an ordered list of fields (velta_ven.layout_exp_campo). Every field becomes one column
// of a SELECT over the layout's data query, so the database does all formatting; each
// record of each data row becomes one line of the program.
//
// Line mode: the lines go to a label file (Windows-1252, CR LF) in the user's label folder,
// which is then sent to the port or handed to the spooler. Unicode mode (any field of kind
// "U"): the values of every row are joined into one program, the "U" columns decoded from
// hexadecimal UTF-16, and sent as text.
//
// In both modes the values of the data query's columns (fields "V" and "U") print as text: their
// '^' and '~' reach the printer as ^FH hex escapes ("_5E", "_7E"), as in template layouts, so
// database text never becomes a printer command. Constants of the layout stay as written.

#include "data/variant.h"
#include "labels/layout_exp.h"
#include "labels/layout_zpl.h"
#include "labels/printer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace velta::data {
class Database;
class Query;
}  // namespace velta::data

namespace velta::labels {

struct TEtiqueta;

// One row of the field query.
struct CampoLayout {
    double ordemRegistro = 0;  // the record's ordem: the column alias "X" + ordem
    QString tipo;              // "V" column, "U" column of hexadecimal UTF-16, else constant
    velta::data::Variant formato;
    velta::data::Variant tamanho;
    QString conteudo;  // column name or constant text
    bool fixo = false;
    bool eliminaEspacoVazio = false;
};

// Appends the field's column expression to the SELECT being built (nothing for a column of a
// kind the layouts cannot format, such as a blob); true when an expression was appended. A field of kind "U"
// switches the label to Unicode mode (impressaoDll). dados: the data query, open, whose columns the fields
// name. Raises LayoutError when a "V" or "U" field names no column of the data query.
bool MontarColunaLayout(QString& select, const CampoLayout& campo, velta::data::Query& dados,
                        bool& impressaoDll);

// The parameters a record-and-field data query may use: the vocabulary of template layouts,
// bound as record-and-field layouts take them (MAQUINA and PRODUTO_SIMILAR as text,
// DATA_VALIDADE as a date, CODIGO_EMPRESA and EMPRESA the line's company or else the request's;
// DATA, RASTREABILIDADE, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, the internal-label ones and the
// additional parameters are not supplied).
TParametrosEtiquetaList coletarParametrosRegistroCampo(velta::data::Database& db, const TEtiqueta& etiqueta,
                                                       const velta::data::Variant& empresaAtual,
                                                       const QString& sqlDados);

// The folder of label files: "velta-<uid>" under the system's temporary folder, created with
// mode 0700. Raises LayoutError when it is a symbolic link, not a folder or belongs to another
// user (nobody else may place or read label files there).
QString pastaArquivosEtiqueta();

// A label file created exclusively (never one another attempt or process is writing):
// "etiqueta_" + box number, or, while that exists, the name followed by the local time
// "ddMMyy_HH_mm_ss" (at most 11 tries). The box number cannot leave the folder ('/' becomes
// '_'). The file is removed when the object goes away.
class ArquivoEtiqueta {
  public:
    // Raises LayoutError when the folder is refused or no free name was found.
    explicit ArquivoEtiqueta(const QString& numeroCaixa);
    ~ArquivoEtiqueta();
    ArquivoEtiqueta(const ArquivoEtiqueta&) = delete;
    ArquivoEtiqueta& operator=(const ArquivoEtiqueta&) = delete;

    const QString& caminho() const { return caminho_; }
    // One line in Windows-1252 followed by CR LF. Raises LayoutError when the write fails.
    void escreverLinha(const QString& linha);
    // Closes the file (its lines are complete); raises LayoutError when closing fails.
    void fechar();

  private:
    QString caminho_;
    int fd_ = -1;
};

// The program of a record-and-field layout for its data query bound from parametros, as a print
// makes it and without sending or recording anything. Line mode: the lines of the label file (one
// per record of each data row). Unicode mode: one program, the "U" columns decoded. A data query
// without rows leaves both empty and semLinhas set to the operator's message.
struct ProgramaRegistroCampo {
    bool unicode = false;
    QStringList linhas;
    QString semLinhas;
};
ProgramaRegistroCampo montarProgramaRegistroCampo(velta::data::Database& db, const LayoutEtiqueta& layout,
                                                  const QString& sqlDados,
                                                  const TParametrosEtiquetaList& parametros);

// What one print attempt needs from the label thread.
struct ContextoRegistroCampo {
    // The thread's connection; asked again after every message (the thread gives its
    // connection back while the user reads one).
    std::function<velta::data::Database&()> db;
    const TEtiqueta& etiqueta;
    velta::data::Variant empresaAtual;  // the session's company
    MessageSink mostrar;                // the thread's ExibirMensagem
    // Compensates the label's box with the motive ("02-", "03-", "04-Falha na impressão").
    std::function<void(const QString& motivo)> cancelarEtiqueta;
    // Marks the slaughter record of the request's badge (called when the request asks for it).
    std::function<void()> marcarRegistroAbate;
    bool& impressaoDll;  // the thread's Unicode-mode flag; cleared when the attempt ends
    // Runs the attempt's reads again when a restart cuts them (LabelContext::repetirSeCortado);
    // none: once.
    std::function<void(const std::function<void()>&)> repetirSeCortado = {};
};

// One print attempt of a record-and-field layout. True when the program reached the printer.
// Failures are shown and compensated here: nothing is raised except by the compensation and
// the slaughter-record mark.
bool ImprimirLayoutRegistroCampo(ContextoRegistroCampo& ctx, const LayoutEtiqueta& layout);

}  // namespace velta::labels
