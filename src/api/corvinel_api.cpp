/*
 * Sends the records of a production line to an HTTP service as JSON and writes a log row for each
 * operation that was made ready. An operation looks up its resource, reads its rows into a
 * document and puts everything the exchange needs into an Envio; trocar then carries out the
 * exchange, and concluir judges the answer, logs it and raises a failure. Mode, contingency period
 * and replay flag are members that operacao copies into the Envio, so adotarLinha or
 * prepararResolucao has to set them first. An offline Envio skips the exchange and is only logged.
 * Replays rebuild the document from the key of a stored log, and a run of them reads the next
 * document while the current exchange is under way.
 */
#include "api/corvinel_api.h"

#include "api/api_sql.h"
#include "api/http_client.h"
#include "data/database.h"
#include "data/query.h"
#include "frame/settings.h"
#include "frame/shared_routines.h"

#include <QDate>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

namespace velta::api {

using velta::data::Database;
using velta::data::DateTime;
using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

namespace {

// The situations a log row can get: on success tratarRetorno picks kResolvido for a replay and
// kResultado otherwise, on failure kFalha, and offline kOffline replaces whichever was picked.
const QString kResultado = QStringLiteral("Executada");
const QString kResolvido = QStringLiteral("Resolvido");
const QString kFalha = QStringLiteral("Falha na Execução");
const QString kOffline = QStringLiteral("Offline");

// Identifiers of the operations, as logged.
const QString kEnviarEscala = QStringLiteral("enviarEscalaAbate (Data Abate)");
// prepararResolucao compares these texts in full with the identifier of a stored log, so rewording
// one leaves the logs stored under the old text without a matching operation.
const QString kExcluirEscala = QStringLiteral("excluirEscalaAbate (Data Abate)");
const QString kEnviarPesagens = QStringLiteral("enviarPesagensAbate (id_lote_abate)");
const QString kExcluirPesagens = QStringLiteral("excluirPesagensAbate (id_lote_abate)");
const QString kEnviarRecebimento = QStringLiteral("enviarRecebimento (Ordem Compra Gado)");
const QString kExcluirRecebimento = QStringLiteral("excluirRecebimento (Ordem Compra Gado)");

// A positive whole number of the settings file, else the default.
qint64 positiveSetting(const char* key, qint64 fallback) {
    // Blank, non-numeric and overflowing texts leave ok false, and zero or a negative number fails
    // the second test. A setting of "0" therefore does not switch a limit off: it gives the
    // default.
    bool ok = false;
    const qint64 v =
        velta::frame::Settings::shared().value(QString::fromLatin1(key)).trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : fallback;
}

int readTimeoutSetting() {
    // The cap is applied before the cast, so a setting too large for an int becomes INT_MAX
    // instead of wrapping to some other value. The default is 120000 ms, two minutes.
    return static_cast<int>(std::min<qint64>(positiveSetting("api/read_timeout_ms", 120000), INT_MAX));
}

LimitesResposta limitesSetting() {
    // The values of a default-constructed object serve as the fallbacks, so each limit stays as it
    // is unless its own setting holds a positive whole number.
    LimitesResposta l;
    l.bytes = static_cast<qsizetype>(positiveSetting("api/max_answer_bytes", l.bytes));
    l.niveis = static_cast<int>(std::min<qint64>(positiveSetting("api/max_answer_depth", l.niveis), INT_MAX));
    return l;
}

// How much of an answer past its bounds the log keeps.
constexpr qsizetype kInicioGuardado = 4096;

// The first characters of an answer past its bounds, and a line that says it was truncated.
QString truncada(const QString& resposta) {
    // Both counts in the added line are UTF-16 units, not bytes. An answer of 10000 units whose
    // 4096th is the first half of a pair keeps 4095, and the line says 4095 of 10000.
    qsizetype n = std::min(resposta.size(), kInicioGuardado);
    if (n > 0 && resposta.at(n - 1).isHighSurrogate()) {
        --n;  // never half a character
    }
    return resposta.left(n) +
           QStringLiteral("\r\n(resposta truncada: guardados os primeiros %1 de %2 caracteres recebidos)")
               .arg(n)
               .arg(resposta.size());
}

// The length in UTF-8 of a text, counted until it passes limite. A character beyond U+FFFF is a
// pair of UTF-16 units and takes four bytes: two for each unit.
qsizetype utf8Size(QStringView texto, qsizetype limite) {
    // The count is exact only up to limite; past it the loop stops at the unit that exceeded it,
    // so the result serves for a comparison and not as a length. "aé" followed by any more text,
    // with limite 2, counts 1, then 3, and stops there.
    qsizetype n = 0;
    for (qsizetype i = 0; i < texto.size() && n <= limite; ++i) {
        const char16_t c = texto[i].unicode();
        n += c < 0x80 ? 1 : (c < 0x800 || QChar::isSurrogate(c)) ? 2 : 3;
    }
    return n;
}

// Whether the arrays and objects of a JSON text nest deeper than limite (brackets inside strings
// do not count). Never recursive, whatever the text.
bool aninhadaAlemDe(QStringView texto, int limite) {
    // Brackets are only counted, not matched by kind; whether the text is well formed is left to
    // the parser, which runs after this test.
    int nivel = 0;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (emTexto) {
            if (c == u'\\') {
                // Skips the escaped character, so that \" does not end the string; otherwise
                // brackets later in the string would count as nesting.
                ++i;
            } else if (c == u'"') {
                emTexto = false;
            }
        } else if (c == u'"') {
            emTexto = true;
        } else if (c == u'[' || c == u'{') {
            // The level is raised before the comparison, so limite itself is still accepted: with
            // limite 2, "[[1]]" passes and the third bracket of "[[[1]]]" returns true at once.
            if (++nivel > limite) {
                return true;
            }
        } else if (c == u']' || c == u'}') {
            --nivel;
        }
    }
    return false;
}

// A temporary query with its parameters bound; opened.
// A temporary query with its parameters bound; not yet open.
std::unique_ptr<Query> consulta(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    // Left unopened so that documento can open several queries together; abrir is the variant for
    // a single query that is read right away.
    auto q = std::make_unique<Query>(&db);
    q->setSql(sql);
    for (const NamedValue& p : params) {
        velta::data::Param& param = q->param(p.name);
        param.setType(p.type);
        param.setValue(p.value);
    }
    return q;
}

// The same, opened.
std::unique_ptr<Query> abrir(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    std::unique_ptr<Query> q = consulta(db, sql, params);
    q->open();
    return q;
}

// A document: one member per statement, the array of its rows. The statements, all with the same
// parameters, are read in one round trip.
JsonValue documento(Database& db, std::initializer_list<std::pair<QString, const QString*>> partes,
                    const std::vector<NamedValue>& params) {
    // queries owns the objects and abertas lists the same ones in the same order for openTogether.
    // Holding them by pointer keeps their addresses valid while the vector grows.
    std::vector<std::unique_ptr<Query>> queries;
    std::vector<Query*> abertas;
    for (const auto& parte : partes) {
        queries.push_back(consulta(db, *parte.second, params));
        abertas.push_back(queries.back().get());
    }
    Query::openTogether(abertas);
    JsonValue doc = JsonValue::object();
    std::size_t i = 0;
    // Walks partes in the same order as the first loop, so index i pairs each member name with the
    // query made from its own statement.
    for (const auto& parte : partes) {
        doc.add(parte.first, datasetParaJson(*queries[i++]));
    }
    return doc;
}

// A key as a statement parameter: a whole number as an integer, so that the key column's index
// serves the lookup (against a numeric parameter the server compares the column as numeric and
// reads the whole table); any other value as a number.
NamedValue parametroChave(const QString& name, double v) {
    // The bound 9e15 stays below 2^53 (9007199254740992), up to which a double holds every whole
    // number exactly, so the cast loses nothing. 1234.0 is bound as the integer 1234, 12.5 as a
    // number; NaN and the infinities fail the first test and also go as a number.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15) {
        return {name, Variant(static_cast<std::int64_t>(v)), ParamType::Integer};
    }
    return {name, Variant(v), ParamType::Float};
}

// "dd/mm/yyyy" (one or two digits for day and month, four for the year) as a date; anything
// else raises the conversion error.
DateTime lerData(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (m.hasMatch()) {
        // The captures are day, month, year while QDate takes year, month, day. The pattern alone
        // does not make a date: "31/02/2024" matches it but fails isValid and ends in the error
        // below.
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) {
            return DateTime::fromQDate(d);
        }
    }
    // The first text is the technical one, the second the one for the user. The translation
    // context is named explicitly because this free function has no tr() of its own.
    throw ApiError(
        QStringLiteral("'%1' is not a valid date").arg(text),
        QCoreApplication::translate("velta::api::tCorvinelApi", "'%1' não é uma data válida").arg(text));
}

double lerNumero(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) {
        throw ApiError(
            QStringLiteral("'%1' is not a valid floating point value").arg(text),
            QCoreApplication::translate("velta::api::tCorvinelApi", "'%1' não é um número válido").arg(text));
    }
    return v;
}

// A text as the log can store it: each character the database cannot hold (or the connection
// cannot carry) becomes its JSON escape (a backslash, "u" and four hex digits; a pair of them
// beyond U+FFFF), so a logged answer still reads as the same JSON.
QString gravavel(const Database& db, const QString& texto) {
    // The usual text is returned untouched after one test; the character by character pass below
    // runs only when something in it cannot be stored.
    if (db.canStore(texto)) {
        return texto;
    }
    QString out;
    out.reserve(texto.size() + 16);
    for (const char32_t c : texto.toUcs4()) {
        const QString um = QString::fromUcs4(&c, 1);
        if (db.canStore(um)) {
            out += um;
            continue;
        }
        for (const QChar unidade : um) {
            out += QStringLiteral("\\u%1").arg(unidade.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

}  // namespace

// An ApiError is also a velta::data::Error, so where the two are handled differently its catch has
// to come first, as in resolverIntegracoes.
ApiError::ApiError(const QString& technicalText, const QString& userText)
    : Error(velta::data::ErrorCategory::Api, technicalText, userText) {}

// Writes the key under which a day is logged. lerData has to read the same text back when the log
// is replayed, so the short date format and its pattern must agree.
QString chaveData(const DateTime& data) {
    return data.toString(QString::fromLatin1(velta::data::kShortDateFormat));
}

std::optional<ForaDoLimite> foraDoLimite(QStringView resposta, const LimitesResposta& limites) {
    // Size is tested before nesting, so the bracket scan only walks a text that is within the byte
    // limit. Both limits are inclusive: an answer of exactly limites.bytes passes.
    if (utf8Size(resposta, limites.bytes) > limites.bytes) {
        return ForaDoLimite{
            QStringLiteral("Resposta da API maior que o limite de %1 bytes").arg(limites.bytes),
            QCoreApplication::translate("velta::api::tCorvinelApi",
                                        "Resposta da API maior que o limite de %1 bytes")
                .arg(limites.bytes)};
    }
    if (aninhadaAlemDe(resposta, limites.niveis)) {
        return ForaDoLimite{
            QStringLiteral("Resposta da API com mais de %1 níveis de aninhamento").arg(limites.niveis),
            QCoreApplication::translate("velta::api::tCorvinelApi",
                                        "Resposta da API com mais de %1 níveis de aninhamento")
                .arg(limites.niveis)};
    }
    return std::nullopt;
}

QString chaveNumero(double id) {
    // Whole numbers below 1e15 are written as plain digits, without an exponent: 1234567.0 gives
    // "1234567". Other values take up to 15 significant digits, so 12.5 gives "12.5" and 1e15
    // gives "1e+15"; lerNumero reads each of these forms.
    if (std::isfinite(id) && id == std::floor(id) && std::fabs(id) < 1e15) {
        return QString::number(static_cast<qint64>(id));
    }
    return QString::number(id, 'g', 15);
}

// The HTTP client of one resource: where and how to send (FHttpClient).
struct tCorvinelApi::HttpClient {
    // Only a template: executarRequisicao copies it and fills in the method, address, credentials
    // and document of the exchange at hand.
    HttpRequest request;
};

// The timeout and the answer limits are read once, here, so a later change of the settings reaches
// only clients made afterwards. A configuration error leaves the constructor as an exception, and
// then there is no client object.
tCorvinelApi::tCorvinelApi(Database& dataBase)
    : FDataBase(&dataBase), readTimeoutMs_(readTimeoutSetting()), limites_(limitesSetting()) {
    carregarConfiguracao();
}

// Defined here because HttpClient is a complete type only in this place, and deleting the one held
// by FHttpClient needs its full definition.
tCorvinelApi::~tCorvinelApi() = default;

// An empty runner selects the plain path of executarRequisicao: the exchange on the calling
// thread, and the meanwhile work only after it.
void tCorvinelApi::setExchangeRunner(ExchangeRunner runner) {
    runner_ = std::move(runner);
}

void tCorvinelApi::carregarConfiguracao() {
    std::unique_ptr<Query> q = abrir(*FDataBase, sql::configuracao, {});
    // Having no configuration row is not an error at this point: the members keep their initial
    // values, and buscarRecurso decides later whether an operation can go ahead.
    if (q->isEmpty()) {
        return;
    }
    // Set before the checks, so each failing check clears it again ahead of its throw. Port, user
    // and password are assigned only after the last check has passed.
    FHost = q->fieldByName(QStringLiteral("host")).asString();
    // Any port a server may listen on: 1 to 65535.
    const QString porta = q->fieldByName(QStringLiteral("porta")).asString().trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    // The pattern limits the text to five digits, so toInt cannot overflow. An empty text, "-1" or
    // "123456" gives 0 and "70000" stays 70000; the range test below refuses them all.
    const int valor = digits.match(porta).hasMatch() ? porta.toInt() : 0;
    if (valor < 1 || valor > 65535) {
        FHost.clear();
        throw ApiError(
            QStringLiteral("Porta de comunicação não detectada na url CorvinelAPI\" Por favor verifique"),
            tr("Porta de comunicação não detectada na url CorvinelAPI\" Por favor verifique"));
    }
    const QString usuario = q->fieldByName(QStringLiteral("usuario")).asString();
    const QString senha = q->fieldByName(QStringLiteral("senha")).asString();
    // Basic authentication joins them with ":" in one header line: a ":" in the user name would
    // move the split, a line break would end the header.
    const auto quebra = [](const QString& t) {
        return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
    };
    if (usuario.contains(QLatin1Char(':'))) {
        FHost.clear();
        throw ApiError(QStringLiteral("O usuário da CorvinelAPI não pode conter \":\". Por favor verifique"),
                       tr("O usuário da CorvinelAPI não pode conter \":\". Por favor verifique"));
    }
    if (quebra(usuario) || quebra(senha)) {
        FHost.clear();
        throw ApiError(
            QStringLiteral(
                "O usuário e a senha da CorvinelAPI não podem conter quebras de linha. Por favor verifique"),
            tr("O usuário e a senha da CorvinelAPI não podem conter quebras de linha. Por favor verifique"));
    }
    FPorta = valor;
    FUsuario = usuario;
    FSenha = senha;
}

// The remembered rows are dropped whether remembering is switched on or off, so a new run reads
// each resource again at its first use and sees changes made since the last one.
void tCorvinelApi::lembrarRecursos(bool lembrar) {
    lembrarRecursos_ = lembrar;
    recursos_.clear();
}

// Leaves the id and path of the resource in FServicoIdRecurso and FServico, from where operacao
// copies them. A name that is not found has two outcomes: false when apiConfigurada yields null,
// an ApiError when it yields a value.
bool tCorvinelApi::buscarRecurso(const QString& nome) {
    // With remembering off the iterator is simply end(), so that case takes the same path as a
    // name not seen before.
    const auto lembrado = lembrarRecursos_ ? recursos_.find(nome) : recursos_.end();
    if (lembrado != recursos_.end()) {
        FServicoIdRecurso = lembrado->second.id;
        FServico = lembrado->second.servico;
        FServicoHost = FHost + FServico;
        criarHttpClient();
        return true;
    }
    std::unique_ptr<Query> q = abrir(*FDataBase, sql::buscaRecurso,
                                     {{QStringLiteral("NOME_RECURSO"), Variant(nome), ParamType::Text}});
    if (!q->isEmpty()) {
        FServicoIdRecurso = q->fieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).asInteger();
        FServico = q->fieldByName(QStringLiteral("STORED_PROCEDURE")).asString();
        FServicoHost = FHost + FServico;
        // Only a resource that was found is remembered; a missing one is looked up again on the
        // next call.
        if (lembrarRecursos_) {
            recursos_[nome] = {FServicoIdRecurso, FServico};
        }
        criarHttpClient();
        return true;
    }
    // Drops the path of the resource found before, so that a failed lookup does not leave it
    // standing as if it were the answer to this one.
    FServico.clear();
    if (!velta::data::queryValue(*FDataBase, sql::apiConfigurada).isNull()) {
        const QString texto =
            QStringLiteral("Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique");
        throw ApiError(texto.arg(nome),
                       tr("Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique").arg(nome));
    }
    return false;
}

// Replaces a client still held. executarRequisicao discards the client after each exchange, so in
// a run of replays it is often made there again and not by buscarRecurso.
void tCorvinelApi::criarHttpClient() {
    FHttpClient = std::make_unique<HttpClient>();
    FHttpClient->request.proxyHost = FHost;
    FHttpClient->request.proxyPort = FPorta;
    FHttpClient->request.readTimeoutMs = readTimeoutMs_;
}

// Gives an empty answer when the Envio is not ready or is offline. The meanwhile work is run in
// that case too, because a run of replays relies on it to prepare its next document.
QString tCorvinelApi::trocar(const Envio& envio, const std::function<void()>& meanwhile) {
    if (envio.pronto && envio.modo == tModoOperacao::tonline) {
        return executarRequisicao(envio, meanwhile);
    }
    if (meanwhile) {
        meanwhile();
    }
    return {};
}

// HTTP errors and failed exchanges come back as text and not as exceptions. Their prefix keeps the
// text from parsing as JSON, so tratarRetorno judges it a failure and takes it whole as the
// message.
QString tCorvinelApi::executarRequisicao(const Envio& envio, const std::function<void()>& meanwhile) {
    if (!FHttpClient) {
        criarHttpClient();
    }
    // A copy, because the meanwhile work may prepare the next operation, and its buscarRecurso
    // replaces FHttpClient while this exchange is still using the request.
    HttpRequest request = FHttpClient->request;
    request.method = envio.metodo;
    // The path comes from the Envio and not from FServico, which belongs to whichever operation
    // was prepared last.
    request.url = FHost + envio.servico;
    request.user = FUsuario;
    request.password = FSenha;
    request.body = envio.documento;
    request.readTimeoutMs = readTimeoutMs_;
    request.maxAnswerBytes = limites_.bytes;
    // answer and request are captured by reference below, so a runner may return only after the
    // exchange has ended.
    HttpAnswer answer;
    // Made with the first exchange and kept for the following ones; only an exception drops it.
    if (!conexao_) {
        conexao_ = std::make_unique<HttpConnection>();
    }
    // The exchange never touches the database: it may run on another thread.
    auto exchange = [&answer, &request, conexao = conexao_.get()] { answer = conexao->executar(request); };
    try {
        if (runner_) {
            runner_(exchange, meanwhile);
        } else {
            exchange();
            if (meanwhile) {
                meanwhile();
            }
        }
    } catch (...) {
        // After an exception from the exchange, the runner or the meanwhile work, the state of the
        // connection is not known, so the next exchange starts with a new client and a new
        // connection.
        FHttpClient.reset();
        conexao_.reset();
        throw;
    }
    FHttpClient.reset();
    // concluir looks for this untranslated prefix to put the translated wording in its place, so
    // the two literals have to stay equal.
    const QString prefixo = QStringLiteral("Erro na requisição") + envio.servico;
    switch (answer.outcome) {
        case HttpAnswer::Outcome::Answered:
            return QString::fromUtf8(answer.body);
        case HttpAnswer::Outcome::HttpError:
            return prefixo + QString::fromUtf8(answer.body);
        case HttpAnswer::Outcome::Failed:
            break;
    }
    return prefixo + answer.failure;
}

// Turns a raw answer into an outcome, a message and the situation for the log. It changes no state
// and reads no member, so all it depends on comes in as parameters.
TResultado tratarRetorno(const TResultado& resultado, tModoOperacao modo, bool resolvendo,
                         const LimitesResposta& limites) {
    TResultado r;
    r.jsonEnvio = resultado.jsonEnvio;
    r.jsonRetorno = resultado.jsonRetorno;
    // Stays false until the answer has been understood; whatever leaves it false is treated as a
    // failure further down, with the answer itself as the message.
    bool julgado = false;
    const QString resposta = r.jsonRetorno;
    if (const std::optional<ForaDoLimite> fora = foraDoLimite(resposta, limites)) {
        // Judged before it is parsed or turned into text: no reader ever sees it.
        r.result = false;
        // The shortened text replaces the answer in the result, so the log row holds this and not
        // the oversized original.
        r.jsonRetorno = truncada(resposta);
        r.mensagemRetorno = fora->tecnico;
        julgado = true;
    } else if (resposta.contains(QChar(u'\0'))) {
        // A NUL is never part of a JSON text; a reader that stops at it would take what comes
        // before it as the whole answer.
        julgado = false;
    } else if (!resposta.trimmed().isEmpty()) {
        try {
            const nlohmann::json j = nlohmann::json::parse(resposta.toStdString());
            if (j.is_object()) {
                const auto result = j.find("result");
                const auto status = j.find("status");
                // Both members have to be present and result must not be null, else the answer
                // counts as not understood. A null status is accepted and leaves the message
                // empty.
                if (result != j.end() && !result->is_null() && status != j.end()) {
                    // Only the number 1 means success: 1 and 1.0 pass, while true, "1" and 2 are
                    // failures, though still understood ones that keep the status as their
                    // message.
                    r.result = result->is_number() && result->get<double>() == 1.0;
                    if (!status->is_null()) {
                        // A status that is not a string is kept as its JSON text, so the number
                        // 404 becomes "404".
                        r.mensagemRetorno = status->is_string()
                                                ? QString::fromStdString(status->get<std::string>())
                                                : QString::fromStdString(status->dump());
                    }
                    julgado = true;
                }
            }
        } catch (const std::exception&) {
            julgado = false;
        }
    }
    if (!julgado) {
        // An answer of only blanks and line breaks is an empty answer: a failure without a message.
        r.result = false;
        r.mensagemRetorno = resposta.trimmed().isEmpty() ? QString() : resposta;
    }
    if (r.result) {
        r.situacaoIntegracao = resolvendo ? kResolvido : kResultado;
    } else {
        r.situacaoIntegracao = kFalha;
    }
    // Has to come last. Offline there was no exchange, so the empty answer has just been judged a
    // failure; this turns it into a success, and concluir logs the row without raising anything.
    if (modo == tModoOperacao::toffline) {
        r.result = true;
        r.situacaoIntegracao = kOffline;
    }
    return r;
}

// Takes resource, key and period from the Envio and not from the members, because during a run of
// replays the members already describe the next operation when this row is written.
void tCorvinelApi::gravarLog(const Envio& envio, const TResultado& resultado) {
    // An operation outside a contingency period has a null period, which is passed to the
    // statement as 0.
    const double idContingencia = envio.idContingencia.isNull() ? 0.0 : envio.idContingencia.toFloat();
    velta::data::executeSql(
        *FDataBase, sql::insereLog,
        {
            {QStringLiteral("p_id_integracao_recurso"), Variant(static_cast<double>(envio.idRecurso)),
             ParamType::Float},
            {QStringLiteral("p_identificador"), Variant(envio.identificador), ParamType::Text},
            {QStringLiteral("p_chave"), Variant(envio.chave), ParamType::Text},
            {QStringLiteral("p_situacao"), Variant(resultado.situacaoIntegracao), ParamType::Text},
            {QStringLiteral("p_jsonenvio"), Variant(resultado.jsonEnvio), ParamType::Text},
            // The answer comes from outside: what the database cannot hold is escaped; the
            // judgement was made on the answer as received.
            {QStringLiteral("p_jsonretorno"), Variant(gravavel(*FDataBase, resultado.jsonRetorno)),
             ParamType::Text},
            {QStringLiteral("p_mensagemretorno"), Variant(gravavel(*FDataBase, resultado.mensagemRetorno)),
             ParamType::Text},
            {QStringLiteral("p_resolve_pendencia"), Variant(0.0), ParamType::Float},
            {QStringLiteral("p_id_corvinelapi_contingencia"), Variant(idContingencia), ParamType::Float},
        });
}

void tCorvinelApi::setModoOperacao(int modo) {
    // Only 0 is online; any other number, a negative one included, means offline.
    FModoOperacao = modo == 0 ? tModoOperacao::tonline : tModoOperacao::toffline;
}

void tCorvinelApi::buscarContingencia(const Variant& idLinhaProducao) {
    // Kept in a member until operacao copies it into the Envio; a null result reaches the log as 0
    // through gravarLog.
    FidCorvinelAPIContingencia = velta::data::queryValue(
        *FDataBase, sql::contingenciaAberta,
        {parametroChave(QStringLiteral("id_linha_producao"), idLinhaProducao.toFloat())});
}

// The document comes as a callback so that its statements run only after the resource was found.
// When buscarRecurso returns false, nothing is read and the Envio stays not ready, which trocar
// and concluir both pass over.
tCorvinelApi::Envio tCorvinelApi::operacao(const QString& recurso, const QByteArray& metodo,
                                           const QString& identificador, const QString& chave,
                                           const std::function<JsonValue()>& documento) {
    if (!buscarRecurso(recurso)) {
        return {};
    }
    Envio envio;
    // From here on the Envio holds its own copies of the member state, so another operation may be
    // prepared before this one is concluded.
    envio.idRecurso = FServicoIdRecurso;
    envio.servico = FServico;
    envio.metodo = metodo;
    envio.identificador = identificador;
    envio.chave = chave;
    envio.documento = gerarJson(documento());
    envio.idContingencia = FidCorvinelAPIContingencia;
    envio.modo = FModoOperacao;
    envio.resolvendo = FResolve;
    envio.pronto = true;
    return envio;
}

// The path for a single operation: exchange and judgement one after the other, with nothing to do
// meanwhile.
TResultado tCorvinelApi::executar(const Envio& envio) {
    return concluir(envio, trocar(envio, {}));
}

TResultado tCorvinelApi::concluir(const Envio& envio, const QString& resposta) {
    // Nothing was prepared, so nothing is logged and a default result goes back.
    if (!envio.pronto) {
        return {};
    }
    TResultado r;
    r.jsonRetorno = resposta;
    r.jsonEnvio = QString::fromUtf8(envio.documento);
    // Tested here on the answer as received, because tratarRetorno passes on only the technical
    // text and a shortened answer; this keeps the translated text for the user.
    const std::optional<ForaDoLimite> fora =
        envio.modo == tModoOperacao::tonline ? foraDoLimite(resposta, limites_) : std::nullopt;
    r = velta::api::tratarRetorno(r, envio.modo, envio.resolvendo, limites_);
    // Logged before any failure is raised, so the row is already written when the caller sees the
    // ApiError. An error of this statement itself goes out in its place.
    gravarLog(envio, r);
    // A failure without a message, which is what a blank answer gives, is not raised: it returns
    // with result false, and its log row carries kFalha.
    if (!r.result && !r.mensagemRetorno.isEmpty()) {
        // A NUL goes as its JSON escape, as in the log: no text of an error can carry it (the
        // error dialog asks the database for its wording).
        const QString mensagem = QString(r.mensagemRetorno).replace(QChar(u'\0'), QStringLiteral("\\u0000"));
        QString usuario = mensagem;
        const QString prefixo = QStringLiteral("Erro na requisição");
        // A broken limit has its own translated text. For a failed exchange only the fixed prefix
        // is translated, and the path and answer after it stay as they came. Any other message
        // goes to the user unchanged.
        if (fora) {
            usuario = fora->usuario;
        } else if (usuario.startsWith(prefixo)) {
            usuario = tr("Erro na requisição") + usuario.mid(prefixo.size());
        }
        throw ApiError(mensagem, usuario);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The six operations

tCorvinelApi::Envio tCorvinelApi::enviarEscalaAbate(const DateTime& dataAbate) {
    // The time of day is cut off first, so the logged key and the statement parameter mean the
    // same day, and a replay that starts from the key finds the same rows.
    const DateTime dia = dataAbate.startOfDay();
    return operacao(QStringLiteral("EscalaAbate"), "PUT", kEnviarEscala, chaveData(dia), [&] {
        return documento(*FDataBase,
                         {{QStringLiteral("lote_abate"), &sql::loteAbate},
                          {QStringLiteral("lote_abate_curral"), &sql::loteAbateCurral}},
                         {{QStringLiteral("data_abate"), Variant(dia), ParamType::DateTime}});
    });
}

tCorvinelApi::Envio tCorvinelApi::excluirEscalaAbate(const DateTime& dataAbate) {
    const DateTime dia = dataAbate.startOfDay();
    // Uses the same resource as the sending and differs in method and content: PUT carries the
    // rows, POST only the key of what is to be excluded. The other two pairs of operations follow
    // the same scheme.
    return operacao(QStringLiteral("EscalaAbate"), "POST", kExcluirEscala, chaveData(dia), [&] {
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("data_abate"), JsonValue::string(formatJsonDateTime(dia)));
        return doc;
    });
}

tCorvinelApi::Envio tCorvinelApi::enviarPesagensAbate(double idLoteAbate) {
    return operacao(QStringLiteral("PesagemAbate"), "PUT", kEnviarPesagens, chaveNumero(idLoteAbate), [&] {
        // documento binds one parameter list to every statement, so each statement named here has
        // to work with the lot id alone.
        return documento(*FDataBase,
                         {{QStringLiteral("cnpj"), &sql::loteAbateCnpj},
                          {QStringLiteral("lote_abate"), &sql::carcacaPesagemLote},
                          {QStringLiteral("carcaca_pesagem"), &sql::carcacaPesagem}},
                         {parametroChave(QStringLiteral("id_lote_abate"), idLoteAbate)});
    });
}

tCorvinelApi::Envio tCorvinelApi::excluirPesagensAbate(double idLoteAbate) {
    return operacao(QStringLiteral("PesagemAbate"), "POST", kExcluirPesagens, chaveNumero(idLoteAbate), [&] {
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("id_lote_abate"), JsonValue::number(idLoteAbate));
        return doc;
    });
}

tCorvinelApi::Envio tCorvinelApi::enviarRecebimento(double idOrdemCompraGado) {
    return operacao(
        QStringLiteral("Recebimento"), "PUT", kEnviarRecebimento, chaveNumero(idOrdemCompraGado), [&] {
            return documento(*FDataBase,
                             {{QStringLiteral("cnpj"), &sql::recebimentoCnpj},
                              {QStringLiteral("recebimento"), &sql::recebimentoGado},
                              {QStringLiteral("recebimento_item"), &sql::recebimentoGadoItem},
                              {QStringLiteral("recebimento_curral"), &sql::recebimentoCurral},
                              {QStringLiteral("recebimento_pesagens"), &sql::recebimentoBalancao},
                              {QStringLiteral("recebimento_npr"), &sql::recebimentoNotaProdutor},
                              {QStringLiteral("recebimento_npr_item"), &sql::recebimentoNotaProdutorItem}},
                             {parametroChave(QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado)});
        });
}

tCorvinelApi::Envio tCorvinelApi::excluirRecebimento(double idOrdemCompraGado) {
    return operacao(QStringLiteral("Recebimento"), "POST", kExcluirRecebimento,
                    chaveNumero(idOrdemCompraGado), [&] {
                        // The id sent is the one the database returns for the order, not the
                        // argument itself; when the statement yields null the document carries 0.
                        const Variant id = velta::data::queryValue(
                            *FDataBase, sql::ordemCompraGado,
                            {parametroChave(QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado)});
                        JsonValue doc = JsonValue::object();
                        doc.add(QStringLiteral("id_ordem_compra_gado"),
                                JsonValue::number(id.isNull() ? 0.0 : id.toFloat()));
                        return doc;
                    });
}

// ---------------------------------------------------------------------------------------------
// Public operations

bool tCorvinelApi::linhaDoAbateUsaApi(const DateTime& data_abate) {
    std::unique_ptr<Query> linha =
        abrir(*FDataBase, sql::linhaProducao,
              {{QStringLiteral("data_abate"), Variant(data_abate.startOfDay()), ParamType::DateTime}});
    // The empty test comes first because the setting is read from the query's current row. When
    // the answer is false, mode and period keep their earlier values.
    if (linha->isEmpty() || !velta::frame::UtilizaIntegApiCorvinel(*linha)) {
        return false;
    }
    // More than a question: a true answer also sets the mode and the period, and the operation
    // prepared next copies them. The callers rely on this and set neither themselves.
    adotarLinha(*linha);
    return true;
}

// Expects a query standing on a row of the line, from which it reads both the mode and the line
// id.
void tCorvinelApi::adotarLinha(Query& linha) {
    setModoOperacao(velta::frame::ModoOperacaoIntegracao(linha));
    buscarContingencia(linha.fieldByName(QStringLiteral("id_linha_producao")).value());
}

TResultado tCorvinelApi::integrarEscalaAbate(const DateTime& data_abate, tOperacao operacao) {
    // A line that does not use the API gives a default result: nothing is sent and no log row is
    // written.
    if (!linhaDoAbateUsaApi(data_abate)) {
        return {};
    }
    return executar(operacao == tOperacao::tInsere ? enviarEscalaAbate(data_abate)
                                                   : excluirEscalaAbate(data_abate));
}

TResultado tCorvinelApi::integrarPesagensAbate(double id_lote_abate, const DateTime& data_abate,
                                               tOperacao operacao) {
    // The date only serves to find the line; key and document depend on the lot id alone.
    if (!linhaDoAbateUsaApi(data_abate)) {
        return {};
    }
    return executar(operacao == tOperacao::tInsere ? enviarPesagensAbate(id_lote_abate)
                                                   : excluirPesagensAbate(id_lote_abate));
}

TResultado tCorvinelApi::integrarRecebimentoGado(double id_ordem_compra_gado, tOperacao operacao) {
    std::unique_ptr<Query> linha =
        abrir(*FDataBase, sql::linhaProducaoOrdemCompra,
              {parametroChave(QStringLiteral("id_ordem_compra_gado"), id_ordem_compra_gado)});
    if (linha->isEmpty() || !velta::frame::UtilizaIntegApiCorvinel(*linha)) {
        return {};
    }
    // Tested only once the line is known to use the API, so orders of other lines pass without
    // this number. It is raised before anything is prepared, so no log row is written for it.
    if (linha->fieldByName(QStringLiteral("id_ordem_compra_integracao")).isNull()) {
        throw ApiError(QStringLiteral("Ordem de Compra Integração não Informada!"),
                       tr("Ordem de Compra Integração não Informada!"));
    }
    adotarLinha(*linha);
    return executar(operacao == tOperacao::tInsere ? enviarRecebimento(id_ordem_compra_gado)
                                                   : excluirRecebimento(id_ordem_compra_gado));
}

TResultado tCorvinelApi::resolverIntegracao(double id_log) {
    std::unique_ptr<Query> q =
        abrir(*FDataBase, sql::logIntegracao, {parametroChave(QStringLiteral("id_integracao_log"), id_log)});
    // An unknown log id gives a default result, with nothing sent or logged.
    if (q->isEmpty()) {
        return {};
    }
    LogIntegracao log;
    log.id = id_log;
    log.identificador = q->fieldByName(QStringLiteral("identificador")).asString();
    log.nomeApi = q->fieldByName(QStringLiteral("nomeapi")).asString();
    log.chave = q->fieldByName(QStringLiteral("chave")).asString();
    log.idCorvinelApiContingencia = q->fieldByName(QStringLiteral("id_corvinelapi_contingencia")).value();
    // The fields have been copied, so the query is let go before the replay runs its own
    // statements and waits for the exchange.
    q.reset();
    return resolverIntegracao(log);
}

TResultado tCorvinelApi::resolverIntegracao(const LogIntegracao& log) {
    return executar(prepararResolucao(log));
}

// Makes a stored log ready to be sent again. The document is built anew from the key, so it
// carries the rows as they are now and not the JSON that was logged. Key "1234" of
// enviarPesagensAbate becomes 1234.0, is bound as the integer 1234 and is logged as "1234" again.
tCorvinelApi::Envio tCorvinelApi::prepararResolucao(const LogIntegracao& log) {
    // Clears the flag on every way out, a bad key's exception included; left set, it would make
    // the next ordinary operation be logged as kResolvido. The Envio has its own copy by then.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    };
    FidCorvinelAPIContingencia = log.idCorvinelApiContingencia;
    // A replay is sent even while its line is offline, which is how pending logs get resolved. The
    // mode stays online afterwards, until adotarLinha sets it for another operation.
    FModoOperacao = tModoOperacao::tonline;
    FResolve = true;
    Reset reset{FResolve};
    // A log of another API gives an Envio that is not ready, so it is neither sent nor logged; an
    // identifier that matches no operation ends the same way below.
    if (velta::frame::upperAscii(log.nomeApi) != QLatin1String("CORVINELAPI")) {
        return {};
    }
    const QString& identificador = log.identificador;
    const QString& chave = log.chave;
    if (identificador == kEnviarRecebimento) {
        return enviarRecebimento(lerNumero(chave));
    }
    if (identificador == kExcluirRecebimento) {
        return excluirRecebimento(lerNumero(chave));
    }
    if (identificador == kEnviarEscala) {
        return enviarEscalaAbate(lerData(chave));
    }
    if (identificador == kExcluirEscala) {
        return excluirEscalaAbate(lerData(chave));
    }
    if (identificador == kEnviarPesagens) {
        return enviarPesagensAbate(lerNumero(chave));
    }
    if (identificador == kExcluirPesagens) {
        return excluirPesagensAbate(lerNumero(chave));
    }
    return {};
}

void tCorvinelApi::resolverIntegracoes(const std::vector<LogIntegracao>& logs, const Replayed& feito) {
    // Inside a transaction a failed statement would refuse every later one, so the statements of
    // the run go under one savepoint, renewed after each replay (one round trip): a failure is
    // rolled back to it and the transaction goes on. What was read before the failure is in
    // memory and stays good: a failed log row costs no prepared document, and a document that
    // could not be read is read before the log row of the replay before it is written.
    const bool guardar = FDataBase->inTransaction();
    const QString ponto = QStringLiteral("velta_replay");
    if (guardar && !logs.empty()) {
        FDataBase->executeDirect(QStringLiteral("SAVEPOINT ") + ponto);
    }
    // A statement's failure: back to the savepoint, and its text for the user.
    const auto desfazer = [&](const velta::data::Error& e) {
        if (guardar) {
            // The savepoint outlives a rollback to it, so it can serve again for the next failure
            // and still be released at the end of the step.
            FDataBase->executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
        }
        return e.userText();
    };
    struct Preparo {
        Envio envio;
        std::optional<QString> falha;  // why it could not be made ready
    };
    const auto preparar = [&](const LogIntegracao& log) {
        Preparo p;
        try {
            p.envio = prepararResolucao(log);
        } catch (const velta::data::Error& e) {
            // Takes an ApiError too, such as that of a malformed key, so a log that cannot be
            // prepared counts as the failure of its own replay and the run goes on.
            p.falha = desfazer(e);
        }
        return p;
    };
    Preparo atual;
    if (!logs.empty()) {
        atual = preparar(logs.front());
    }
    // For logs A, B and C: A is prepared above; B is read during A's exchange, then A is logged; C
    // is read during B's exchange, then B is logged; C's exchange has nothing left to prepare.
    for (std::size_t i = 0; i < logs.size(); ++i) {
        Preparo proximo;
        bool preparado = false;
        const auto prepararProximo = [&] {
            preparado = true;
            if (i + 1 < logs.size()) {
                proximo = preparar(logs[i + 1]);
            }
        };
        std::optional<QString> falha = atual.falha;
        // With no document there is nothing to exchange, so the next one is simply read now and
        // this failure is reported below.
        if (falha) {
            prepararProximo();
        } else {
            // The next document is read while this replay's exchange is under way.
            const QString resposta = trocar(atual.envio, prepararProximo);
            // For a runner that did not run the meanwhile work. The next document has to be read
            // before concluir writes the log row, or a failed read would roll that row back.
            if (!preparado) {
                prepararProximo();
            }
            // The order of the catches matters: an ApiError comes after its log row was written,
            // and a rollback would erase that row. Any other Error is a failed statement and needs
            // the rollback.
            try {
                concluir(atual.envio, resposta);
            } catch (const ApiError& e) {
                falha = e.userText();  // refused or failed: logged as a failure
            } catch (const velta::data::Error& e) {
                falha = desfazer(e);  // its log row could not be written
            }
        }
        if (guardar) {
            // Releasing makes this replay's log row part of the transaction, out of reach of later
            // rollbacks to the savepoint. It also runs after a failure, since the savepoint still
            // exists then.
            FDataBase->executeDirect(QStringLiteral("RELEASE SAVEPOINT %1; SAVEPOINT %1").arg(ponto));
        }
        if (feito) {
            // Positions count from 1, and an empty text means that nothing was raised for this
            // replay.
            feito(static_cast<int>(i + 1), falha.value_or(QString()));
        }
        // After the last log proximo is still a default one, and the loop ends without using it.
        atual = std::move(proximo);
    }
    // The same condition as at the start, so the savepoint is released only if one was set.
    if (guardar && !logs.empty()) {
        FDataBase->executeDirect(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
    }
}

}  // namespace velta::api
