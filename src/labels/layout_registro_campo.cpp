/*
 * Prints one label from a layout stored as records and fields, by building an SQL query out of
 * those fields and sending the text it returns. The data query is opened first to learn its column
 * kinds; the fields then become the select list of a second query wrapped around the same SQL. The
 * rows of that query become printer lines, with text from the data kept apart from the layout's
 * constants until commands in it are neutralized. An ordinary program goes through a private
 * temporary file to the spooler or port, while a Unicode one is sent straight to the printer.
 * Reading has to finish before anything is sent, because the reads may be repeated after a cut
 * connection.
 */
#include "labels/layout_registro_campo.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/settings.h"
#include "frame/shared_routines.h"
#include "labels/etiqueta.h"
#include "labels/label_context.h"
#include "labels/number_format.h"
#include "labels/printer_io.h"
#include "labels/text_helpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace velta::labels {

using velta::data::Database;
using velta::data::FieldKind;
using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

namespace {

// A text as an SQL string literal; an empty text is NULL, as the layouts' own dialect reads ''.
QString literal(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("NULL");
    }
    QString q = text;
    // Doubling the quote keeps the text inside its literal: D'AGUA becomes 'D''AGUA'.
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Quotes a column name so that its case and special characters survive in the generated SQL; a
// quote inside the name is doubled, so a"b becomes "a""b".
QString identificador(const QString& name) {
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString numeroComoTexto(const Variant& v) {
    return v.isNull() ? QString() : decimalPlano(v.toFloat());
}

// The folder, opened without following a link, after checking who owns it.
class PastaEtiquetas {
  public:
    PastaEtiquetas() {
        caminho_ = QDir::tempPath() + QStringLiteral("/velta-") + QString::number(::geteuid());
        const QByteArray nome = QFile::encodeName(caminho_);
        // An existing folder is accepted here, whatever it is; the checks on the opened descriptor
        // below decide whether it can be used.
        if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST) {
            throw LayoutError(QStringLiteral("Não foi possível criar a pasta dos arquivos de etiqueta ") +
                              caminho_ + QStringLiteral(": ") + io::errnoText(errno));
        }
        fd_ = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        // The checks look at the open descriptor, not at the path again, so they hold for the very
        // folder that openat uses later, even if the path is replaced meanwhile.
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
            throw LayoutError(QStringLiteral("A pasta dos arquivos de etiqueta ") + caminho_ +
                              QStringLiteral(" foi recusada: é um link simbólico, não é uma pasta ou "
                                             "pertence a outro usuário."));
        }
        // A folder that already existed may have a wider mode, for example 0755; it is narrowed to
        // 0700 before a label file is put in it. The mask 07777 makes the special bits count as a
        // difference too.
        if ((st.st_mode & 07777) != 0700 && ::fchmod(fd_, 0700) != 0) {
            throw LayoutError(QStringLiteral("A pasta dos arquivos de etiqueta ") + caminho_ +
                              QStringLiteral(" não pôde ficar reservada ao usuário: ") +
                              io::errnoText(errno));
        }
    }
    ~PastaEtiquetas() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    PastaEtiquetas(const PastaEtiquetas&) = delete;
    PastaEtiquetas& operator=(const PastaEtiquetas&) = delete;

    int fd() const { return fd_; }
    const QString& caminho() const { return caminho_; }

  private:
    QString caminho_;
    int fd_ = -1;
};

// The record key of a column label: the label up to its first underscore.
QString chaveRegistro(const QString& rotulo) {
    // Columns with the same key belong to the same printer line: "X3" and "X3_1" both give "X3". A
    // label without an underscore is its own key.
    const qsizetype i = rotulo.indexOf(u'_');
    return i < 0 ? rotulo : rotulo.left(i);
}

QString textoCampo(velta::data::Field& f) {
    return f.isNull() ? QString() : f.asString();
}

// One line of a program: its characters, each known as a layout constant or as a character of a
// value of the data query, so that values can be printed as text (neutralizarComandos).
class LinhaPrograma {
  public:
    // Text and flags grow together, one flag for each QChar, because marcada reads both with the
    // same index.
    void acrescentar(const QString& t, bool deValor) {
        texto_ += t;
        valor_.insert(valor_.end(), static_cast<std::size_t>(t.size()), deValor);
    }
    // Trimmed of leading and trailing blanks, its values wrapped by marcarValor.
    QString aparadaMarcada() const {
        // The blanks are cut from the raw text before marcarValor adds anything, so blanks at the
        // edge of a value are removed as well. A line of blanks alone becomes empty but still
        // counts as a line.
        qsizetype i = 0;
        qsizetype j = texto_.size();
        while (i < j && texto_[i].isSpace()) {
            ++i;
        }
        while (j > i && texto_[j - 1].isSpace()) {
            --j;
        }
        return marcada(i, j);
    }
    QString marcada() const { return marcada(0, texto_.size()); }

  private:
    // Splits the range into runs of the same origin and wraps the runs that came from data. With
    // the constant "P:", the values "12" and "kg" and the constant ";", the runs are "P:", "12kg"
    // and ";", and the middle one is wrapped as a single value.
    QString marcada(qsizetype i, qsizetype j) const {
        QString r;
        while (i < j) {
            qsizetype k = i;
            while (k < j && valor_[static_cast<std::size_t>(k)] == valor_[static_cast<std::size_t>(i)]) {
                ++k;
            }
            const QString trecho = texto_.mid(i, k - i);
            r += valor_[static_cast<std::size_t>(i)] ? marcarValor(trecho) : trecho;
            i = k;
        }
        return r;
    }
    QString texto_;
    std::vector<bool> valor_;
};

}  // namespace

// Building the temporary object creates the folder if needed and runs its checks, so this call can
// throw LayoutError. The descriptor is closed again on return and just the path remains.
QString pastaArquivosEtiqueta() {
    return PastaEtiquetas().caminho();
}

ArquivoEtiqueta::ArquivoEtiqueta(const QString& numeroCaixa) {
    PastaEtiquetas pasta;
    QString base = QStringLiteral("etiqueta_") + numeroCaixa;
    // The box number must stay a single file name inside the folder: a slash would point into
    // another directory and a null character would cut the name short. Box "A/12" gives
    // "etiqueta_A_12".
    base.replace(u'/', u'_');
    base.replace(QChar(u'\0'), u'_');
    QString nome = base;
    // The first attempt uses the plain name; the eleven others append the current date and time,
    // as in "etiqueta_77" followed by "310125_14_05_09".
    for (int tentativa = 0; tentativa <= 11; ++tentativa) {
        if (tentativa > 0) {
            nome = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        }
        // O_EXCL makes the existence test and the creation one step, so a file left by another
        // label is not overwritten or shared. Opening relative to the folder's descriptor keeps to
        // the folder that was checked.
        fd_ = ::openat(pasta.fd(), QFile::encodeName(nome).constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            caminho_ = pasta.caminho() + u'/' + nome;
            return;
        }
        // Another name helps only against a name already taken; a full disk or a missing
        // permission would fail the same way again, so it is reported at once.
        if (errno != EEXIST) {
            throw LayoutError(QStringLiteral("Não foi possível criar o arquivo de impressão \"") +
                              pasta.caminho() + u'/' + nome + QStringLiteral("\": ") + io::errnoText(errno));
        }
    }
    throw LayoutError(QStringLiteral("Não foi possível criar o arquivo de impressão \"") + pasta.caminho() +
                      u'/' + base + QStringLiteral("\": o nome e os nomes alternativos já existem."));
}

ArquivoEtiqueta::~ArquivoEtiqueta() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // The file lives as long as this object, so the object must be kept until the spooler or port
    // routine has returned.
    if (!caminho_.isEmpty()) {
        ::unlink(QFile::encodeName(caminho_).constData());
    }
}

void ArquivoEtiqueta::escreverLinha(const QString& linha) {
    const QByteArray bytes = toWindows1252(linha) + "\r\n";
    const char* p = bytes.constData();
    qsizetype falta = bytes.size();
    // A write may take part of the bytes: if 60 of 100 go out, p moves on by 60 and 40 remain. An
    // interrupted call is repeated, and a result of zero counts as failure so that the loop cannot
    // spin without progress.
    while (falta > 0) {
        ssize_t n = ::write(fd_, p, static_cast<std::size_t>(falta));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw LayoutError(QStringLiteral("Problemas ao gravar o arquivo de impressão \"") + caminho_ +
                              QStringLiteral("\": ") + io::errnoText(errno));
        }
        p += n;
        falta -= n;
    }
}

void ArquivoEtiqueta::fechar() {
    const int fd = fd_;
    // The member is cleared before closing, so neither the destructor nor a second call closes the
    // same number again, which could by then belong to another open file. This also holds when the
    // error below is thrown.
    fd_ = -1;
    // Some write errors show up only at closing, so a failure here means that the file may be
    // incomplete and must not be printed. An interrupted close is not taken as such a failure.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        throw LayoutError(QStringLiteral("Problemas ao gravar o arquivo de impressão \"") + caminho_ +
                          QStringLiteral("\": ") + io::errnoText(errno));
    }
}

// Appends one field to the select list and answers whether it did. The data query must already be
// open, since the kind of its column decides the expression. The caller relies on the answer to
// keep its per-column flags in step, so a false must leave select untouched.
bool MontarColunaLayout(QString& select, const CampoLayout& campo, Query& dados, bool& impressaoDll) {
    enum class Linha { Constante, Numero, Data, Texto };
    Linha linha = Linha::Constante;
    QString valor = literal(campo.conteudo);
    QString sufixo;
    if (campo.tipo == QLatin1String("V") || campo.tipo == QLatin1String("U")) {
        if (campo.tipo == QLatin1String("U")) {
            // The flag is raised here and not lowered, so a single "U" field turns the whole
            // program into a Unicode one.
            impressaoDll = true;
            sufixo = QStringLiteral("UNICODE");
        }
        // For "V" and "U" fields conteudo is the name of a column of the data query; for the other
        // types it is the text to print.
        velta::data::Field& f = dados.fieldByName(campo.conteudo);
        const QString coluna = identificador(f.name());
        switch (f.kind()) {
            case FieldKind::Float:
            case FieldKind::Integer:
                linha = Linha::Numero;
                // Inside the SQL literal the doubled quotes stand for single ones, so the function
                // receives NLS_NUMERIC_CHARACTERS=',.' as its third argument. In Oracle's notation
                // that asks for a comma as decimal mark and a point as group mark.
                valor = QStringLiteral("velta.to_char(") + coluna + QStringLiteral("::numeric, ") +
                        literal(campo.formato.toString()) +
                        QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.''')");
                break;
            case FieldKind::DateTime:
            case FieldKind::Date:
                linha = Linha::Data;
                valor = QStringLiteral("TO_CHAR(") + coluna + QStringLiteral(", ") +
                        literal(campo.formato.toString()) + u')';
                break;
            case FieldKind::Text:
            case FieldKind::LongText:
                linha = Linha::Texto;
                valor = coluna;
                break;
            case FieldKind::Blob:
                return false;  // no expression for a column the layouts cannot format
        }
    }

    QString expressao;
    // Trimming wins over the fixed width: a field with both switches set is trimmed and not
    // padded.
    if (campo.eliminaEspacoVazio) {
        expressao = QStringLiteral("TRIM(") + valor + u')';
    } else if (campo.fixo) {
        // A fixed field without a width pads to a null width, which prints nothing (never an SQL
        // syntax error).
        const QString largura =
            campo.tamanho.isNull() ? QStringLiteral("NULL") : numeroComoTexto(campo.tamanho);
        // A formatted number can start with a blank kept for its sign, so it is trimmed before
        // padding: ' 12,5' at width 8 becomes '12,5' and four blanks. RPAD also cuts, so 'ABCDEFG'
        // at width 5 prints as 'ABCDE'.
        expressao = linha == Linha::Numero
                        ? QStringLiteral("RPAD(TRIM(") + valor + QStringLiteral("), ") + largura + u')'
                        : QStringLiteral("RPAD(") + valor + QStringLiteral(", ") + largura + u')';
    } else {
        expressao = valor;
    }
    // The alias carries the record's order number, which later decides the line breaks: the fields
    // of record 3 are all labelled X3. A "U" field becomes X3UNICODE, and that suffix later tells
    // which columns go through HexParaString.
    expressao = (expressao + QStringLiteral(" AS X") + decimalPlano(campo.ordemRegistro) + sufixo).trimmed();
    if (expressao.isEmpty()) {
        return false;
    }
    select += select.isEmpty() ? QStringLiteral("SELECT ") + expressao : QStringLiteral(", \r") + expressao;
    return true;
}

TParametrosEtiquetaList coletarParametrosRegistroCampo(Database& db, const TEtiqueta& etiqueta,
                                                       const Variant& empresaAtual, const QString& sqlDados) {
    // The template vocabulary of an ordinary request, then what record-and-field layouts take
    // otherwise.
    TEtiqueta comum = etiqueta;
    // The switch is turned off on a copy, so the caller's label keeps its own setting.
    comum.etiquetaInterna = false;
    ParametrosContexto ctx{db, empresaAtual, 0, {}};
    const TParametrosEtiquetaList modelo = coletarParametros(ctx, comum, sqlDados);

    TParametrosEtiquetaList lista;
    for (int i = 0; i < modelo.Count(); ++i) {
        TParametrosEtiqueta p = *modelo.Get(i);
        const QString nome = p.nome.toUpper();
        // These names are left out of the list, so a data query that uses one of them gets no
        // value for it from here.
        if (nome == QLatin1String("DATA") || nome == QLatin1String("RASTREABILIDADE") ||
            nome == QLatin1String("ID_TABELA_PCP") || nome == QLatin1String("ID_ITEM_TABELA_PCP")) {
            continue;
        }
        if (nome == QLatin1String("MAQUINA") || nome == QLatin1String("PRODUTO_SIMILAR")) {
            // The value is turned into text, whatever type the shared vocabulary gave it.
            p.valor = Variant(p.valor.toString());
        } else if (nome == QLatin1String("DATA_VALIDADE")) {
            p.tipoDados = tdData;
        } else if ((nome == QLatin1String("CODIGO_EMPRESA") || nome == QLatin1String("EMPRESA")) &&
                   p.valor.toString().isEmpty()) {
            // The label's own company code steps in only when the vocabulary has no text for the
            // company; a value already there is kept.
            p.valor = etiqueta.codigoEmpresa;
        }
        lista.Add(std::make_unique<TParametrosEtiqueta>(p));
    }
    return lista;
}

// Builds the printer lines without sending anything. A record 1 with the constant "A" and the text
// column PESO gives SELECT 'A' AS X1, "PESO" AS X1 FROM (data query) dados. When no row comes
// back, semLinhas holds the message and linhas stays empty; that case is not thrown as an error.
ProgramaRegistroCampo montarProgramaRegistroCampo(Database& db, const LayoutEtiqueta& layout,
                                                  const QString& sqlDados,
                                                  const TParametrosEtiquetaList& parametros) {
    const QString id = decimalPlano(layout.id);
    ProgramaRegistroCampo programa;
    Query dados(&db);
    dados.setSql(sqlDados);
    for (velta::data::Param& p : dados.params()) {
        // A name outside the vocabulary stays unbound: opening names it.
        if (PParametrosEtiqueta r = parametros.GetParam(p.name())) {
            p.setType(tipoParametro(r->tipoDados));
            p.setValue(r->valor);
        }
    }
    dados.open();

    QString select;
    std::vector<bool> colunaDeValor;  // per column of the final query: a value of the data query
    velta::data::withQuery(
        db,
        QStringLiteral(
            "select r.ordem as ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM, "
            "l.TIPO, l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO "
            "from VELTA_VEN.LAYOUT_EXP_CAMPO l "
            "join velta_ven.layout_exp_registro r on r.id_layout_exp_registro = l.id_layout_exp_registro "
            "where r.id_layout_exp = :id_layout_exp order by r.ordem, l.ordem"),
        {NamedValue{QStringLiteral("id_layout_exp"), Variant(layout.id), ParamType::Float}},
        [&](Query& campos) {
            // The references are taken once and read again on each row. The query's order by
            // r.ordem, l.ordem matters: a line ends where the record key changes, so the fields of
            // a record must be adjacent. Two records with the same ordem would share a line.
            velta::data::Field& ordem = campos.fieldByName(QStringLiteral("ordem_registro"));
            velta::data::Field& tipo = campos.fieldByName(QStringLiteral("TIPO"));
            velta::data::Field& formato = campos.fieldByName(QStringLiteral("FORMATO"));
            velta::data::Field& tamanho = campos.fieldByName(QStringLiteral("TAMANHO"));
            velta::data::Field& conteudo = campos.fieldByName(QStringLiteral("CONTEUDO"));
            velta::data::Field& elimina = campos.fieldByName(QStringLiteral("ELIMINA_ESPACO_VAZIO"));
            velta::data::Field& fixo = campos.fieldByName(QStringLiteral("FIXO"));
            for (campos.first(); !campos.eof(); campos.next()) {
                CampoLayout c;
                c.ordemRegistro = ordem.asFloat();
                c.tipo = tipo.asString();
                c.formato = formato.value();
                c.tamanho = tamanho.value();
                c.conteudo = conteudo.asString();
                // A null switch counts as off, here and for the trimming below.
                c.fixo = !fixo.isNull() && fixo.asFloat() == 1;
                c.eliminaEspacoVazio = !elimina.isNull() && elimina.asFloat() == 1;
                if (MontarColunaLayout(select, c, dados, programa.unicode)) {
                    // A flag is added only for a column that was really appended, so that flag
                    // number c describes column c of the final query.
                    colunaDeValor.push_back(c.tipo == QLatin1String("V") || c.tipo == QLatin1String("U"));
                }
            }
        });

    // With no usable field the select list falls back to one null column, so a data row still
    // gives one empty line and a missing row is still noticed.
    Query linhas(&db);
    // The data query may end in a line comment: the closing parenthesis goes on a line of its own.
    linhas.setSql((select.isEmpty() ? QStringLiteral("SELECT NULL LINHA") : select) +
                  QStringLiteral("   FROM (") + sqlDados + QStringLiteral("\n) dados"));
    // The wrapped query contains the same SQL and so the same parameters; copying type and value
    // makes both queries run with equal input.
    for (const velta::data::Param& p : dados.params()) {
        velta::data::Param& destino = linhas.param(p.name());
        destino.setType(p.type());
        destino.setValue(p.value());
    }
    linhas.open();

    if (linhas.isEmpty()) {
        QString lista;
        for (const velta::data::Param& p : dados.params()) {
            lista += p.name() + QStringLiteral(" = ") + p.value().toString() + u'\r';
        }
        programa.semLinhas = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (") + id +
                             QStringLiteral(") ! Parametros: ") + lista +
                             QStringLiteral("Total parametros: ") + QString::number(dados.params().size());
    } else {
        // Values of the data query print as text, never as printer commands; the layout's
        // constants stay as written.
        auto deValor = [&colunaDeValor](int c) {
            // The fallback column has no flag, so an index past the end counts as a constant.
            return c < static_cast<int>(colunaDeValor.size()) && colunaDeValor[static_cast<std::size_t>(c)];
        };
        if (!programa.unicode) {
            QStringList marcadas;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                LinhaPrograma buffer;
                // The previous key starts as that of the first column, so no empty line comes
                // first. Keys X1, X1, X2 with the texts "A", "12", "B" give the lines "A12" and
                // "B". The buffer is new for each data row, so a row does not continue the line of
                // the one before.
                QString chaveAnterior = chaveRegistro(linhas.field(0).name());
                for (int c = 0; c < linhas.fieldCount(); ++c) {
                    velta::data::Field& f = linhas.field(c);
                    const QString chave = chaveRegistro(f.name());
                    if (chave != chaveAnterior) {
                        marcadas << buffer.aparadaMarcada();
                        buffer = LinhaPrograma();
                        chaveAnterior = chave;
                    }
                    buffer.acrescentar(textoCampo(f), deValor(c));
                }
                // The last record of the row has no key change after it, so it is added here.
                marcadas << buffer.aparadaMarcada();
            }
            programa.linhas =
                neutralizarComandos(marcadas.join(QStringLiteral("\r\n"))).split(QStringLiteral("\r\n"));
        } else {
            // A Unicode program is one continuous text: all rows and columns go into the same
            // buffer, without added line breaks and without trimming.
            LinhaPrograma buffer;
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                for (int c = 0; c < linhas.fieldCount(); ++c) {
                    velta::data::Field& f = linhas.field(c);
                    // The alias was written without quotes, so the database may report it in
                    // another case; hence the comparison ignores case.
                    buffer.acrescentar(
                        f.name().contains(QLatin1String("UNICODE"), Qt::CaseInsensitive)
                            ? velta::frame::HexParaString(QString::fromLatin1(toWindows1252(textoCampo(f))))
                            : textoCampo(f),
                        deValor(c));
                }
            }
            programa.linhas << neutralizarComandos(buffer.marcada());
        }
    }
    return programa;
}

// Returns true when the label counts as printed. The steps are: create the file, read and build,
// send, then register the use. Reasons given to cancelarEtiqueta start with "02-" for no data row,
// "03-" for a failure before sending and "04-" for a failed file send. The callback built in
// label_stages.cpp ignores them once the primary layout has printed.
bool ImprimirLayoutRegistroCampo(ContextoRegistroCampo& ctx, const LayoutEtiqueta& layout) {
    const TEtiqueta& e = ctx.etiqueta;
    const QString id = decimalPlano(layout.id);
    // Lowers the Unicode flag on every way out, including an error thrown from registrar, so that
    // it does not carry over to the next layout.
    struct LimpaModo {
        bool& flag;
        ~LimpaModo() { flag = false; }
    } limpaModo{ctx.impressaoDll};

    // Declared outside the try block because the file is sent after it, and the destructor deletes
    // the file.
    std::unique_ptr<ArquivoEtiqueta> arquivo;
    bool impressa = false;
    bool arquivoCompleto = false;
    QString semLinhas;             // the message when the data query returned no row
    QString falhaEnvio;            // the message of a Unicode program that did not reach the printer
    bool programaEnviado = false;  // the Unicode program left: the label is printed, come what may
    // Messages are shown once the queries are gone: the thread gives its connection back while
    // the user reads one.
    try {
        arquivo = std::make_unique<ArquivoEtiqueta>(e.numeroCaixa);
        // A null ativo counts as active; only a stored 0 refuses the layout.
        if (!layout.ativo.isNull() && layout.ativo.toFloat() == 0) {
            const QString aviso = QStringLiteral("O Layout Informado(") + id +
                                  QStringLiteral(") encontra-se inativo! Por favor, verifique!");
            ctx.mostrar(aviso, 20, true);
            throw LayoutError(aviso);
        }

        // A request's fixed SQL replaces the layout's query unless it is blank.
        const QString sqlDados = e.sqlFixaImpressao.trimmed().isEmpty() ? layout.sql : e.sqlFixaImpressao;
        // Only reads so far: a restart that cuts them is waited for and they run again.
        ProgramaRegistroCampo programa;
        // The connection is asked for on each run, since a repeated run may need a new one. The
        // program is assigned as the last step, so a cut attempt leaves no half-built program
        // behind.
        const auto ler = [&] {
            Database& db = ctx.db();
            const TParametrosEtiquetaList parametros =
                coletarParametrosRegistroCampo(db, e, ctx.empresaAtual, sqlDados);
            programa = montarProgramaRegistroCampo(db, layout, sqlDados, parametros);
        };
        // The repeat service is optional; without it the reads run once and a cut connection is an
        // ordinary failure.
        if (ctx.repetirSeCortado) {
            ctx.repetirSeCortado(ler);
        } else {
            ler();
        }
        ctx.impressaoDll = programa.unicode;
        if (!programa.semLinhas.isEmpty()) {
            semLinhas = programa.semLinhas;
        } else if (!programa.unicode) {
            for (const QString& linha : programa.linhas) {
                arquivo->escreverLinha(linha);
            }
            // Closing comes before the file is marked complete, so a late write error keeps it
            // from being sent.
            arquivo->fechar();
            arquivoCompleto = true;
            // Provisional: the result of the send further down replaces it.
            impressa = true;
        } else {
            try {
                EnviarDadosImpressora(programa.linhas.join(QString()), e.portaImpressora);
                impressa = true;
                programaEnviado = true;
            } catch (const PrinterError& falha) {
                // Not compensated (the box stays, as for a template layout), but never lost unseen.
                falhaEnvio = falha.message();
            }
        }
    } catch (const velta::data::Error& falha) {
        const QString aviso =
            QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r") + id +
            QStringLiteral(" - ") + layout.descricao + QStringLiteral("!\r\r") +
            textoFalha(falha, QStringLiteral("record layout"));
        // A file that was cut off halfway must not reach the printer, so the send below is
        // skipped.
        impressa = false;
        arquivoCompleto = false;
        ctx.mostrar(aviso, 9, true);
        ctx.cancelarEtiqueta(QStringLiteral("03-") + aviso);
    }
    // Here impressa is still false although the box is not cancelled.
    if (!falhaEnvio.isEmpty()) {
        ctx.mostrar(falhaEnvio, 20, true);
    }
    if (!semLinhas.isEmpty()) {
        ctx.mostrar(semLinhas, 20, true);
        ctx.cancelarEtiqueta(QStringLiteral("02-") + semLinhas);
    }

    // The layout's date of use and the slaughter-record mark, after the program left: a failure
    // there does not make a label that reached the printer unprinted (it is reported), while one
    // before anything left goes to the print stage, which takes the label back.
    const auto registrar = [&](bool saiu) {
        // Runs on both paths below, also when nothing was sent. The slaughter mark needs its
        // switch and a cracha that is not blank.
        try {
            if (layout.id != 0) {
                velta::frame::SetarDataUtilizacaoLayout(ctx.db(), layout.id);
            }
            if (e.setaImpressaoClassificacaoFinalRastreabilidade && !e.cracha.trimmed().isEmpty()) {
                ctx.marcarRegistroAbate();
            }
        } catch (const velta::data::Error& falha) {
            if (!saiu) {
                // Goes up to the print stage, which ends the run and cancels the label unless its
                // primary layout has printed.
                throw;
            }
            ctx.mostrar(QStringLiteral("A etiqueta da caixa ") + e.numeroCaixa +
                            QStringLiteral(" foi impressa, mas o registro da impressão falhou (Layout ") +
                            id + QStringLiteral("):\r") + textoFalha(falha, QStringLiteral("date of use")),
                        20, true);
        }
    };

    if (arquivoCompleto) {
        // The two routines answer in opposite ways: the spooler gives 0 for success, while the
        // port routine gives true for failure.
        if (e.usaSpoolImpressora) {
            impressa = EnviarArquivoSpooler(arquivo->caminho(), QString(), ctx.mostrar) == 0;
        } else {
            impressa = !EnviarArquivoPorta(arquivo->caminho(), e.portaImpressora, ctx.mostrar);
        }
        if (!impressa) {
            ctx.cancelarEtiqueta(QStringLiteral("04-Falha na impressão"));
        }
        // Comes after the send and any cancelling, so that it knows whether the label left and how
        // to treat its own errors.
        registrar(impressa);
    } else {
        // False here covers a failed read, a query without rows and a Unicode send that failed.
        registrar(programaEnviado);
    }
    // ImprimirEtiqueta still turns a false into true when a send left without the printer's
    // confirmation.
    return impressa;
}

}  // namespace velta::labels
