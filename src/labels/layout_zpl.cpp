/*
 * Turns a stored ZPL template into printer programs, one per row of the layout's data query. The
 * request's values are first gathered into a parameter list holding what the SQL declares, plus
 * the additional parameters. The list is then bound to the query, and each row's columns replace
 * the template's <<NAME>> placeholders. Substituted values travel between two private marks until
 * the last step, which escapes their command characters and drops the marks. Layout, template and
 * parameters are checked before the first program goes out, so those failures leave the printer
 * untouched, while a failure on a later row comes after earlier rows were sent.
 */
#include "labels/layout_zpl.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/etiqueta.h"
#include "labels/number_format.h"
#include "labels/printer.h"
#include "labels/text_helpers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <functional>
#include <optional>

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

// The list takes ownership of the entry and returns its index, so the first one added gives 0.
// Duplicate names are accepted here; GetParam decides which of them counts.
int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> Value) {
    items_.push_back(std::move(Value));
    return static_cast<int>(items_.size()) - 1;
}

// Names match without regard to case, and the first match wins. The returned pointer belongs to
// the list and is valid only as long as the list keeps the entry.
PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const QString& ParamName) const {
    QString wanted = ParamName.toUpper();
    for (const auto& p : items_) {
        if (p->nome.toUpper() == wanted) {
            return p.get();
        }
    }
    // A null result is how prepararDadosLayout finds out that the SQL asks for a parameter nobody
    // supplies.
    return nullptr;
}

// Walks a fixed table of names, each with a type and a function that yields its value, and calls
// the function only for names declared in sqlLayout. The two values that need a database lookup
// therefore cost nothing when the SQL does not mention them.
TParametrosEtiquetaList coletarParametros(ParametrosContexto& ctx, const TEtiqueta& e,
                                          const QString& sqlLayout) {
    // Prepared only to learn the names it declares; never opened.
    velta::data::Query declared(&ctx.db);
    declared.setSql(sqlLayout);
    auto declares = [&](const QString& name) { return declared.findParam(name) != nullptr; };

    // Remembers the line's company for the duration of this call. CODIGO_EMPRESA and EMPRESA can
    // both ask for it, and the lambda reaches this variable by reference, so its copies inside the
    // table share a single lookup.
    std::optional<Variant> empresaLinha;
    auto codigoEmpresa = [&]() -> Variant {
        // Zero means the request has no production line; its own company is used then.
        if (e.idLinhaProducao == 0) {
            return e.codigoEmpresa;
        }
        if (!empresaLinha) {
            empresaLinha = velta::frame::BuscaValor(
                ctx.db, QStringLiteral("VELTA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                QStringLiteral("ID_LINHA_PRODUCAO"), {}, Variant(e.idLinhaProducao));
        }
        return *empresaLinha;
    };
    auto maquina = [&]() -> Variant {
        return velta::frame::BuscaValor(
            ctx.db, QStringLiteral("velta_pcp.parametro_balanca"), QStringLiteral("ID_PARAMETRO_BALANCA"),
            QStringLiteral("upper(ESTACAO)"), {}, Variant(velta::frame::NomeEstacao()));
    };

    // One name of the vocabulary. The value is a function so that it is computed on demand, and
    // soInterna limits the entry to internal labels.
    struct Entrada {
        const char* nome;
        int tipo;
        std::function<Variant()> valor;
        bool soInterna = false;
    };
    const bool interna = e.etiquetaInterna;
    // Some names are synonyms: DATA gives the production date, PESO the net weight, and
    // REPRESENTANTE the same count as QUANTIDADE_ETIQUETAS. EMPRESA changes meaning with the
    // label: on an internal one it carries the product code as text, otherwise the company code as
    // a number. The functions capture e and ctx by reference, so the table must not outlive this
    // call.
    const std::vector<Entrada> vocabulario = {
        {"ID_LOTE_ENTRADA", tdFloat, [&] { return e.idLoteEntrada; }},
        {"NUMERO_CAIXA", tdTexto, [&] { return Variant(e.numeroCaixa); }},
        {"ID_IDIOMA", tdFloat, [&] { return e.idIdioma; }},
        {"MAQUINA", tdTexto, maquina},
        {"DATA_IMPRESSA", tdDataHora, [&] { return Variant(e.dataImpressa); }},
        {"DATA_PRODUCAO", tdDataHora, [&] { return Variant(e.dataProducao); }},
        {"DATA", tdDataHora, [&] { return Variant(e.dataProducao); }},
        {"PESO", tdFloat, [&] { return Variant(e.pesoLiquido); }},
        {"NUMERO_LOTE", tdFloat, [&] { return Variant(e.numeroLote); }},
        {"DATA_VALIDADE", tdDataHora, [&] { return Variant(e.dataValidade); }},
        {"QUANTIDADE", tdFloat, [&] { return Variant(e.qtdPC); }},
        {"CODIGO_PRODUTO", tdTexto, [&] { return Variant(e.codigoProduto); }},
        {"TARA_CAIXA", tdFloat, [&] { return Variant(e.taraCaixa); }},
        {"TARA_EMBALAGEM", tdFloat, [&] { return Variant(e.taraEmbalagem); }},
        {"PESO_BRUTO", tdFloat, [&] { return Variant(e.pesoBruto); }},
        {"PESO_LIQUIDO", tdFloat, [&] { return Variant(e.pesoLiquido); }},
        {"SEQUENCIAL_PRODUTO", tdFloat, [&] { return Variant(e.sequencialProduto); }},
        {"CODIGO_EMPRESA", tdFloat, codigoEmpresa},
        {"EMPRESA", interna ? tdTexto : tdFloat,
         [&] { return interna ? Variant(e.codigoProduto) : codigoEmpresa(); }},
        {"CLIENTE", tdFloat, [&] { return e.codigoCliente; }},
        {"CODIGO_FABRICA", tdTexto, [&] { return Variant(e.codigoFabricaCodBar); }},
        {"PRODUTO_SIMILAR", tdTexto, [&] { return e.codigoProdutoSimilar; }},
        {"SEQUENCIAL_PRODUTO_SIMILAR", tdFloat, [&] { return e.sequencialProdutoSimilar; }},
        {"ID_CARCACA_PESAGEM", tdFloat, [&] { return e.idCarcacaPesagem; }},
        {"CRACHA", tdTexto, [&] { return Variant(e.cracha); }},
        {"DATA_ABATE", tdDataHora, [&] { return e.dataAbate; }},
        {"EMPRESA_CONECTADA", tdFloat, [&] { return ctx.empresaAtual; }},
        {"ID_PALLET", tdFloat, [&] { return e.idPallet; }},
        {"ID_GANCHEIRA", tdFloat, [&] { return e.idGancheira; }},
        {"BANDA", tdInteiro, [&] { return Variant(e.banda); }},
        {"RASTREABILIDADE", tdTexto, [&] { return Variant(e.rastreabilidade); }},
        {"ID_TABELA_PCP", tdFloat, [&] { return e.idTabelaPcp; }},
        {"ID_ITEM_TABELA_PCP", tdFloat, [&] { return e.idItemTabelaPcp; }},
        {"REPRESENTANTE", tdInteiro, [&] { return Variant(ctx.quantidadeEtiquetasInternas); }, true},
        {"QUANTIDADE_ETIQUETAS", tdInteiro, [&] { return Variant(ctx.quantidadeEtiquetasInternas); }, true},
        {"CODIGO_BARRA", tdTexto, [&] { return Variant(e.codigoBarrasEtiquetaInterna); }, true},
    };

    TParametrosEtiquetaList lista;
    for (const Entrada& entrada : vocabulario) {
        QString nome = QString::fromLatin1(entrada.nome);
        // The test comes before valor() is called below, which is what keeps undeclared lookups
        // from running.
        if ((entrada.soInterna && !interna) || !declares(nome)) {
            continue;
        }
        lista.Add(
            std::make_unique<TParametrosEtiqueta>(TParametrosEtiqueta{nome, entrada.valor(), entrada.tipo}));
    }
    // Additional parameters are added as text whether or not the SQL declares them. They come
    // after the vocabulary, so when a name occurs in both, GetParam finds the vocabulary's entry.
    for (const auto& [nome, valor] : ctx.adicionais) {
        lista.Add(std::make_unique<TParametrosEtiqueta>(TParametrosEtiqueta{nome, Variant(valor), tdTexto}));
    }
    return lista;
}

// Maps the list's type codes to the data layer's parameter types. A code outside the five known
// ones becomes Unknown instead of raising an error.
ParamType tipoParametro(int tipoDados) {
    switch (tipoDados) {
        case tdTexto:
            return ParamType::Text;
        case tdInteiro:
            return ParamType::Integer;
        case tdFloat:
            return ParamType::Float;
        case tdData:
            return ParamType::Date;
        case tdDataHora:
            return ParamType::DateTime;
        default:
            return ParamType::Unknown;
    }
}

namespace {

// Ties a resolution code to its template; nome is the field name the operator reads in the error
// message.
struct Resolucao {
    const char* codigo;
    const char* coluna;
    const char* nome;
};
// The order matters: position i here corresponds to modelos[i] of the layout, so code "2" at index
// 1 selects modelos[1]. A new row needs its template at the same index, and the loop bound in
// verificarLayoutModelo has to follow.
constexpr Resolucao kResolucoes[] = {
    {"1", "LAYOUT_ETIQUETA", "Código ZPL 203 dpi"},
    {"2", "LAYOUT_ETIQUETA_300dpi", "Código ZPL 300 dpi"},
    {"3", "LAYOUT_ETIQUETA_600dpi", "Código ZPL 600 dpi"},
};

}  // namespace

namespace {

// Database values travel through the expansion between these two marks (characters of the
// private use area), so that the printer commands of the template can be told from the
// characters of the values once every placeholder is replaced.
constexpr char16_t kInicioValor = 0xE000;
constexpr char16_t kFimValor = 0xE001;

}  // namespace

// Marks already present in the value are removed first. Otherwise a closing mark inside it would
// end the range early, and the rest of the value would pass for template text.
QString marcarValor(QString valor) {
    valor.remove(QChar(kInicioValor)).remove(QChar(kFimValor));
    return QChar(kInicioValor) + valor + QChar(kFimValor);
}

namespace {

// These two characters begin ZPL commands, so they are the ones that must not come through from a
// value.
bool comando(QChar c) {
    return c == u'^' || c == u'~';
}

// Writes the escape character and two uppercase hex digits: '^' with escape '_' gives "_5E", and
// '_' itself gives "_5F".
QString hexZpl(QChar escape, QChar c) {
    return QString(escape) + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// Makes the values' printer-command characters plain characters. In field data (after ^FD
// or ^FV up to the next command of the template) a value's '^' and '~' are written as hex
// escapes, which needs the field's ^FH: when the field has none, "^FH" is added before its
// ^FD and the escape character '_' already in that field's data is escaped as well. Under
// an ^FH (given or added) the value's escape characters are escaped too, so a value prints
// exactly as it is stored. A value with '^' or '~' outside field data cannot be printed as
// characters: LayoutError.
}  // namespace

QString neutralizarComandos(const QString& expandido) {
    // Without a mark no value was substituted, so the template goes out exactly as written.
    if (!expandido.contains(QChar(kInicioValor))) {
        return expandido;
    }
    QString t;
    // Runs parallel to t: valor[k] tells whether character k came from a value. Both grow
    // together, so the marks disappear from the text while their information is kept.
    std::vector<bool> valor;
    t.reserve(expandido.size());
    // A depth and not a flag, because marks can nest: a value containing another column's
    // placeholder has that placeholder replaced inside its own marks. Closing the inner value must
    // not end the outer one.
    int profundidade = 0;
    for (QChar c : expandido) {
        if (c == QChar(kInicioValor)) {
            ++profundidade;
        } else if (c == QChar(kFimValor)) {
            profundidade = std::max(0, profundidade - 1);
        } else {
            t.append(c);
            valor.push_back(profundidade > 0);
        }
    }
    const qsizetype n = t.size();
    // All three characters must come from the template, so a value containing "^FS" or "^FD" is
    // not taken for a command.
    auto ehComando = [&](qsizetype i, const char* nome) {  // a template command "^XX" at i
        return i + 2 < n && !valor[i] && t[i] == u'^' && !valor[i + 1] && !valor[i + 2] &&
               t.mid(i + 1, 2).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };

    QString out;
    out.reserve(n + 16);
    qsizetype inicioFormato = 0;  // in out: where the current field's commands begin
    qsizetype i = 0;
    while (i < n) {
        if (ehComando(i, "FD") || ehComando(i, "FV")) {
            qsizetype fim = i + 3;
            // Field data ends at the template's next command character. A '^' or '~' from a value
            // does not end it, which keeps such characters within the range that gets escaped.
            while (fim < n && (valor[fim] || !comando(t[fim]))) {
                ++fim;
            }
            // The field's ^FH and its escape character.
            qsizetype fh = out.indexOf(QLatin1String("^FH"), inicioFormato, Qt::CaseInsensitive);
            QChar escape = u'_';
            // The character after ^FH replaces the default escape: with "^FH\^FD" it is '\'. When
            // a command follows directly, as in "^FH^FD", it stays '_'.
            if (fh >= 0 && fh + 3 < out.size() && !comando(out[fh + 3])) {
                escape = out[fh + 3];
            }
            bool valorComComando = false;
            for (qsizetype k = i + 3; k < fim; ++k) {
                valorComComando = valorComComando || (valor[k] && comando(t[k]));
            }
            // ^FH is added only when a value needs it, so other fields keep their text unchanged.
            // Example: "^FDcod_<<N>>^FS" with N = "A^B" becomes "^FH^FDcod_5FA_5EB^FS"; with N =
            // "AB" it stays "^FDcod_AB^FS".
            const bool acrescentaFh = fh < 0 && valorComComando;
            if (acrescentaFh) {
                out += QStringLiteral("^FH");
            }
            out += t.mid(i, 3);
            for (qsizetype k = i + 3; k < fim; ++k) {
                const QChar c = t[k];
                const bool sobFh = fh >= 0 || acrescentaFh;
                // When the template brought its own ^FH, its escape characters are left alone
                // because they may start escapes written on purpose. When ^FH is added here, they
                // were plain text until now and must be escaped to print the same.
                if ((valor[k] && (comando(c) || (sobFh && c == escape))) || (acrescentaFh && c == escape)) {
                    out += hexZpl(escape, c);
                } else {
                    out += c;
                }
            }
            i = fim;
            continue;
        }
        // Outside field data there is no hex escape to fall back on, so the label is refused. The
        // message quotes up to 40 characters from the offending position.
        if (valor[i] && comando(t[i])) {
            throw LayoutError(
                QStringLiteral("Valor com caracteres de comando da impressora (^ ou ~) fora de um "
                               "campo de dados do layout: ") +
                t.mid(i, 40));
        }
        out += t[i];
        // ^FS closes the field. Moving inicioFormato past it makes the next field look for its own
        // ^FH and not inherit the one of this field.
        if (ehComando(i, "FS")) {
            out += t.mid(i + 1, 2);
            i += 3;
            inicioFormato = out.size();
            continue;
        }
        ++i;
    }
    return out;
}

// Columns are replaced one after another over the same text, so a value that contains the
// placeholder of a later column is expanded too. Neutralizing must wait until the last column is
// done, since it removes the marks.
QString expandirTemplate(const QString& modelo, const QList<QPair<QString, QString>>& colunas) {
    QString texto = modelo;
    for (const auto& [rotulo, valor] : colunas) {
        QString marca = QStringLiteral("<<") + rotulo + QStringLiteral(">>");
        if (texto.contains(marca, Qt::CaseSensitive)) {
            texto.replace(marca, marcarValor(valor), Qt::CaseInsensitive);
        }
        QString marcaUnicode = QStringLiteral("<<UNICODE ") + rotulo + QStringLiteral(">>");
        // The UNICODE form takes the column as hexadecimal text and decodes it. Decoding happens
        // before marking, so a '^' that appears only after decoding is still treated as part of a
        // value.
        if (texto.contains(marcaUnicode, Qt::CaseSensitive)) {
            texto.replace(marcaUnicode,
                          marcarValor(velta::frame::HexParaString(QString::fromLatin1(toWindows1252(valor)))),
                          Qt::CaseInsensitive);
        }
    }
    return neutralizarComandos(texto);
}

// Reads the station's resolution code. With no row for this company and station the code stays
// "1", the 203 dpi template; with several rows the first one counts.
QString resolucaoImpressora(velta::data::Database& db, const Variant& empresaAtual, const QString& estacao) {
    QString codigo = QStringLiteral("1");
    velta::data::withQuery(
        db,
        QStringLiteral("select /*PRG#7311*/ RESOLUCAO_IMPRESSORA_ZEBRA from velta_pcp.parametro_balanca "
                       "where codigo_empresa = :codigo_empresa and estacao = :estacao"),
        {NamedValue{QStringLiteral("codigo_empresa"), Variant(empresaAtual.toInt()), ParamType::Integer},
         NamedValue{QStringLiteral("estacao"), Variant(estacao), ParamType::Text}},
        [&](velta::data::Query& q) {
            if (!q.isEmpty()) {
                q.first();
                codigo = q.field(0).asString();
            }
        });
    return codigo;
}

// Checks in order that the layout exists and is a template layout, that its SQL is filled in, and
// that the template for the resolution is not blank. A code not in kResolucoes raises nothing and
// leaves modelo empty, so the caller has to test for that, as ImprimirLayoutZPL does.
ModeloVerificado verificarLayoutModelo(const std::optional<LayoutEtiqueta>& layout, double idLayout,
                                       const QString& resolucao) {
    const QString id = decimalPlano(idLayout);
    if (!layout || !layout->modelo()) {
        throw LayoutError(QStringLiteral("Layout Etiqueta (") + id +
                          QStringLiteral(") não localizado. Por favor verifique."));
    }
    if (layout->sql.trimmed().isEmpty()) {
        throw LayoutError(QStringLiteral("O campo Comando SQL do Layout Etiqueta (") + id +
                          QStringLiteral(") está vazio. Por favor verifique."));
    }
    ModeloVerificado v{layout->sql, QString()};
    for (int i = 0; i < 3; ++i) {
        if (resolucao == QLatin1String(kResolucoes[i].codigo)) {
            if (layout->modelos[i].trimmed().isEmpty()) {
                throw LayoutError(QStringLiteral("O campo ") + QString::fromUtf8(kResolucoes[i].nome) +
                                  QStringLiteral(" do Layout Etiqueta (") + id +
                                  QStringLiteral(") está vazio. Por favor verifique."));
            }
            v.modelo = layout->modelos[i];
        }
    }
    return v;
}

// Sets the SQL and binds its parameters but leaves the query closed; opening it is up to the
// caller.
void prepararDadosLayout(velta::data::Query& dados, const TParametrosEtiquetaList& parametros,
                         const QString& sqlDados, double idLayout) {
    const QString id = decimalPlano(idLayout);
    dados.setSql(sqlDados);
    // A full pass over the names comes before any binding. It gives the operator a clear message
    // about an unknown parameter, and it lets the next loop use GetParam's result without a null
    // test.
    for (const velta::data::Param& p : dados.params()) {
        if (parametros.GetParam(p.name()) == nullptr) {
            throw LayoutError(QStringLiteral("Parâmetro (") + p.name() +
                              QStringLiteral(") informado no SQL do Layout de Etiqueta (") + id +
                              QStringLiteral(") não previsto na Rotina de Impressão"));
        }
    }
    for (velta::data::Param& p : dados.params()) {
        PParametrosEtiqueta r = parametros.GetParam(p.name());
        // Any standard exception from setting the type or value is turned into a LayoutError that
        // names the parameter, its value and its type code, so the operator can tell which one
        // failed.
        try {
            p.setType(tipoParametro(r->tipoDados));
            p.setValue(r->valor);
        } catch (const std::exception&) {
            throw LayoutError(QStringLiteral("Atenção Problemas no parâmetro ") + r->nome +
                              QStringLiteral(" com valor ") + r->valor.toString() +
                              QStringLiteral(" e tipo de dados ") + QString::number(r->tipoDados));
        }
    }
}

// Formats a column as the label shows it. Null becomes empty text, so its placeholder simply
// vanishes from the program.
QString textoPlaceholder(const velta::data::Field& f) {
    if (f.isNull()) {
        return {};
    }
    switch (f.kind()) {
        case velta::data::FieldKind::Date:
            return f.asDateTime().toString(QString::fromLatin1(velta::data::kShortDateFormat));
        case velta::data::FieldKind::DateTime: {
            const velta::data::DateTime d = f.asDateTime();
            // The time is printed only when it is not midnight: 08:30:00 adds " 08:30:00", while
            // 00:00:00 leaves the date alone.
            const bool temHora = d.secondsTo(d.startOfDay()) != 0;
            return d.toString(QString::fromLatin1(velta::data::kShortDateFormat) +
                              (temHora ? QStringLiteral(" hh:mm:ss") : QString()));
        }
        case velta::data::FieldKind::Float:
            // Uses the fewest digits that give back the same number, without an exponent and with
            // a decimal comma: 12.50 prints as "12,5" and 3.0 as "3".
            return QString::number(f.asFloat(), 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
        default:
            return f.asString();
    }
}

// Works on the query's current row, so the caller must have positioned it. Each row starts from
// the untouched template, and nothing substituted for one row carries over to the next.
QString expandirLinha(const QString& modelo, velta::data::Query& dados) {
    QList<QPair<QString, QString>> colunas;
    for (int c = 0; c < dados.fieldCount(); ++c) {
        velta::data::Field& f = dados.field(c);
        colunas.append({f.name(), textoPlaceholder(f)});
    }
    return expandirTemplate(modelo, colunas);
}

// Returns true once at least one program was sent; every other outcome is an exception. A given
// resolucao, sqlFixa or lido takes the place of the station's code, the layout's SQL or the
// database read.
bool ImprimirLayoutZPL(velta::data::Database& db, const TParametrosEtiquetaList& parametros,
                       const QString& portaImpressora, const QString& sqlFixa, double idLayout,
                       const QString& resolucao, const Variant& empresaAtual, const QString& estacao,
                       const LayoutEtiqueta* lido, int* enviados) {
    int enviadosAqui = 0;
    // saiu refers directly to the caller's counter when there is one. The count is therefore right
    // even when an exception leaves this function halfway, and the caller can tell how many
    // programs were already sent.
    int& saiu = enviados != nullptr ? *enviados : enviadosAqui;
    saiu = 0;
    // Builds the "not printed" error from a translatable text: the layout's id fills %1, and the
    // optional argument fills %2.
    auto naoImpressa = [id = decimalPlano(idLayout)](const char* porque, const QString& arg = {}) {
        QString t = QCoreApplication::translate("velta::labels::LabelContext", porque).arg(id);
        return LayoutError(arg.isNull() ? t : t.arg(arg));
    };
    // Read.
    const QString codigo = resolucao.isEmpty() ? resolucaoImpressora(db, empresaAtual, estacao) : resolucao;
    std::optional<LayoutEtiqueta> layout =
        lido ? std::optional<LayoutEtiqueta>(*lido) : lerLayout(db, idLayout);
    // Check.
    const ModeloVerificado v = verificarLayoutModelo(layout, idLayout, codigo);
    if (v.modelo.trimmed().isEmpty()) {
        // A code that selects no template: nothing could be sent.
        throw naoImpressa(
            QT_TRANSLATE_NOOP("velta::labels::LabelContext",
                              "Etiqueta não impressa: o Layout Etiqueta (%1) não tem modelo para a "
                              "resolução de impressora \"%2\" desta estação; nada foi enviado à "
                              "impressora."),
            codigo);
    }
    velta::data::Query dados(&db);
    // sqlFixa replaces only the query. The layout's own SQL must still be filled in, because
    // verificarLayoutModelo has already refused a blank one.
    prepararDadosLayout(dados, parametros, sqlFixa.isEmpty() ? v.sql : sqlFixa, idLayout);
    // Expand and send, row by row: rows already sent stay printed when a later one fails.
    dados.open();
    // Taken before the loop so that the error at the end can tell a query without rows from rows
    // whose programs were all blank.
    const bool semLinhas = dados.isEmpty();
    for (dados.first(); !dados.eof(); dados.next()) {
        const QString programa = expandirLinha(v.modelo, dados);
        if (programa.trimmed().isEmpty()) {
            continue;  // a blank program is not sent
        }
        // An exception here goes to the caller at once: the remaining rows are not tried, and saiu
        // keeps the number of programs sent before it.
        EnviarDadosImpressora(programa, portaImpressora);
        // Counted right after sending and before the date of use is recorded, so a failure in that
        // step cannot make a sent program look unsent.
        ++saiu;
        // Only database errors are absorbed, with a warning in the log; the loop then goes on to
        // the next row.
        try {
            velta::frame::SetarDataUtilizacaoLayout(db, idLayout);
        } catch (const velta::data::DatabaseError& e) {
            // The program is out: a database that went away now does not make it unprinted.
            qWarning().noquote() << "label engine: date of use of layout" << idLayout
                                 << "not recorded:" << e.message();
        }
    }
    dados.close();
    // Only what reached the printer counts: a label of which nothing was sent is not printed.
    if (saiu == 0) {
        throw semLinhas
            ? naoImpressa(QT_TRANSLATE_NOOP("velta::labels::LabelContext",
                                            "Etiqueta não impressa: a consulta do Layout Etiqueta (%1) "
                                            "não trouxe nenhuma linha; nada foi enviado à impressora."))
            : naoImpressa(QT_TRANSLATE_NOOP("velta::labels::LabelContext",
                                            "Etiqueta não impressa: o programa do Layout Etiqueta (%1) "
                                            "ficou vazio; nada foi enviado à impressora."));
    }
    return true;
}

}  // namespace velta::labels
