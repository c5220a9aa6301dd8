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

#include <cmath>

namespace velta::api {

using velta::data::Database;
using velta::data::DateTime;
using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

namespace {

const QString kResultado = QStringLiteral("Executada");
const QString kResolvido = QStringLiteral("Resolvido");
const QString kFalha = QStringLiteral("Falha na Execução");
const QString kOffline = QStringLiteral("Offline");

// Identifiers of the operations, as logged.
const QString kEnviarEscala = QStringLiteral("enviarEscalaAbate (Data Abate)");
const QString kExcluirEscala = QStringLiteral("excluirEscalaAbate (Data Abate)");
const QString kEnviarPesagens = QStringLiteral("enviarPesagensAbate (id_lote_abate)");
const QString kExcluirPesagens = QStringLiteral("excluirPesagensAbate (id_lote_abate)");
const QString kEnviarRecebimento = QStringLiteral("enviarRecebimento (Ordem Compra Gado)");
const QString kExcluirRecebimento = QStringLiteral("excluirRecebimento (Ordem Compra Gado)");

int readTimeoutSetting() {
    bool ok = false;
    const int ms = velta::frame::Settings::shared().value(QStringLiteral("api/read_timeout_ms")).toInt(&ok);
    return ok && ms > 0 ? ms : 120000;
}

// A temporary query with its parameters bound; opened.
std::unique_ptr<Query> abrir(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    auto q = std::make_unique<Query>(&db);
    q->setSql(sql);
    for (const NamedValue& p : params) {
        velta::data::Param& param = q->param(p.name);
        param.setType(p.type);
        param.setValue(p.value);
    }
    q->open();
    return q;
}

// An array of the rows of a statement.
JsonValue linhas(Database& db, const QString& sql, const std::vector<NamedValue>& params) {
    std::unique_ptr<Query> q = abrir(db, sql, params);
    return datasetParaJson(*q);
}

// A key as a statement parameter: a whole number as an integer, so that the key column's index
// serves the lookup (against a numeric parameter the server compares the column as numeric and
// reads the whole table); any other value as a number.
NamedValue parametroChave(const QString& name, double v) {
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
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) {
            return DateTime::fromQDate(d);
        }
    }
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

}  // namespace

ApiError::ApiError(const QString& technicalText, const QString& userText)
    : Error(velta::data::ErrorCategory::Api, technicalText, userText) {}

QString chaveData(const DateTime& data) {
    return data.toString(QString::fromLatin1(velta::data::kShortDateFormat));
}

QString chaveNumero(double id) {
    if (std::isfinite(id) && id == std::floor(id) && std::fabs(id) < 1e15) {
        return QString::number(static_cast<qint64>(id));
    }
    return QString::number(id, 'g', 15);
}

// The HTTP client of one resource: where and how to send (FHttpClient).
struct tCorvinelApi::HttpClient {
    HttpRequest request;
};

tCorvinelApi::tCorvinelApi(Database& dataBase) : FDataBase(&dataBase), readTimeoutMs_(readTimeoutSetting()) {
    carregarConfiguracao();
}

tCorvinelApi::~tCorvinelApi() = default;

void tCorvinelApi::setExchangeRunner(ExchangeRunner runner) {
    runner_ = std::move(runner);
}

QString tCorvinelApi::semSenha(const QString& text) const {
    if (FSenha.isEmpty() || text.isEmpty()) {
        return text;
    }
    QString out = text;
    out.replace(FSenha, QStringLiteral("****"));
    const QString encoded = QString::fromLatin1((FUsuario + QLatin1Char(':') + FSenha).toUtf8().toBase64());
    out.replace(encoded, QStringLiteral("****"));
    return out;
}

void tCorvinelApi::carregarConfiguracao() {
    std::unique_ptr<Query> q = abrir(*FDataBase, sql::configuracao, {});
    if (q->isEmpty()) {
        return;
    }
    FHost = q->fieldByName(QStringLiteral("host")).asString();
    // Any port a server may listen on: 1 to 65535.
    const QString porta = q->fieldByName(QStringLiteral("porta")).asString().trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    const int valor = digits.match(porta).hasMatch() ? porta.toInt() : 0;
    if (valor < 1 || valor > 65535) {
        FHost.clear();
        throw ApiError(
            QStringLiteral("Porta de comunicação não detectada na url CorvinelAPI\" Por favor verifique"),
            tr("Porta de comunicação não detectada na url CorvinelAPI\" Por favor verifique"));
    }
    FPorta = valor;
    FUsuario = q->fieldByName(QStringLiteral("usuario")).asString();
    FSenha = q->fieldByName(QStringLiteral("senha")).asString();
}

void tCorvinelApi::lembrarRecursos(bool lembrar) {
    lembrarRecursos_ = lembrar;
    recursos_.clear();
}

bool tCorvinelApi::buscarRecurso(const QString& nome) {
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
        if (lembrarRecursos_) {
            recursos_[nome] = {FServicoIdRecurso, FServico};
        }
        criarHttpClient();
        return true;
    }
    FServico.clear();
    if (!velta::data::queryValue(*FDataBase, sql::apiConfigurada).isNull()) {
        const QString texto =
            QStringLiteral("Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique");
        throw ApiError(texto.arg(nome),
                       tr("Recurso %1 não parametrizado na CorvinelAPI! Por forvor verifique").arg(nome));
    }
    return false;
}

void tCorvinelApi::criarHttpClient() {
    FHttpClient = std::make_unique<HttpClient>();
    FHttpClient->request.proxyHost = FHost;
    FHttpClient->request.proxyPort = FPorta;
    FHttpClient->request.readTimeoutMs = readTimeoutMs_;
}

QString tCorvinelApi::executarRequisicao(const QByteArray& documento, const QByteArray& metodo) {
    if (!FHttpClient) {
        criarHttpClient();
    }
    HttpRequest request = FHttpClient->request;
    request.method = metodo;
    request.url = FServicoHost;
    request.user = FUsuario;
    request.password = FSenha;
    request.body = documento;
    request.readTimeoutMs = readTimeoutMs_;
    HttpAnswer answer;
    if (!conexao_) {
        conexao_ = std::make_unique<HttpConnection>();
    }
    // The exchange never touches the database: it may run on another thread.
    auto exchange = [&answer, &request, conexao = conexao_.get()] { answer = conexao->executar(request); };
    try {
        if (runner_) {
            runner_(exchange);
        } else {
            exchange();
        }
    } catch (...) {
        FHttpClient.reset();
        conexao_.reset();
        throw;
    }
    FHttpClient.reset();
    const QString prefixo = QStringLiteral("Erro na requisição") + FServico;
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

TResultado tratarRetorno(const TResultado& resultado, tModoOperacao modo, bool resolvendo) {
    TResultado r;
    r.jsonEnvio = resultado.jsonEnvio;
    r.jsonRetorno = resultado.jsonRetorno;
    bool julgado = false;
    const QString resposta = r.jsonRetorno;
    if (!resposta.trimmed().isEmpty()) {
        try {
            const nlohmann::json j = nlohmann::json::parse(resposta.toStdString());
            if (j.is_object()) {
                const auto result = j.find("result");
                const auto status = j.find("status");
                if (result != j.end() && !result->is_null() && status != j.end()) {
                    r.result = result->is_number() && result->get<double>() == 1.0;
                    if (!status->is_null()) {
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
        r.result = false;
        r.mensagemRetorno = resposta;
    }
    if (r.result) {
        r.situacaoIntegracao = resolvendo ? kResolvido : kResultado;
    } else {
        r.situacaoIntegracao = kFalha;
    }
    if (modo == tModoOperacao::toffline) {
        r.result = true;
        r.situacaoIntegracao = kOffline;
    }
    return r;
}

TResultado tCorvinelApi::tratarRetorno(const TResultado& resultado) const {
    return velta::api::tratarRetorno(resultado, FModoOperacao, FResolve);
}

void tCorvinelApi::gravarLog(const QString& chave, const QString& identificador, const TResultado& resultado,
                             double idRecurso) {
    if (FidCorvinelAPIContingencia.isNull()) {
        FidCorvinelAPIContingencia = Variant(std::int64_t{0});
    }
    velta::data::executeSql(
        *FDataBase, sql::insereLog,
        {
            {QStringLiteral("p_id_integracao_recurso"), Variant(idRecurso), ParamType::Float},
            {QStringLiteral("p_identificador"), Variant(identificador), ParamType::Text},
            {QStringLiteral("p_chave"), Variant(chave), ParamType::Text},
            {QStringLiteral("p_situacao"), Variant(resultado.situacaoIntegracao), ParamType::Text},
            {QStringLiteral("p_jsonenvio"), Variant(resultado.jsonEnvio), ParamType::Text},
            {QStringLiteral("p_jsonretorno"), Variant(semSenha(resultado.jsonRetorno)), ParamType::Text},
            {QStringLiteral("p_mensagemretorno"), Variant(semSenha(resultado.mensagemRetorno)),
             ParamType::Text},
            {QStringLiteral("p_resolve_pendencia"), Variant(0.0), ParamType::Float},
            {QStringLiteral("p_id_corvinelapi_contingencia"), Variant(FidCorvinelAPIContingencia.toFloat()),
             ParamType::Float},
        });
}

void tCorvinelApi::setModoOperacao(int modo) {
    FModoOperacao = modo == 0 ? tModoOperacao::tonline : tModoOperacao::toffline;
}

void tCorvinelApi::buscarContingencia(const Variant& idLinhaProducao) {
    FidCorvinelAPIContingencia = velta::data::queryValue(
        *FDataBase, sql::contingenciaAberta,
        {parametroChave(QStringLiteral("id_linha_producao"), idLinhaProducao.toFloat())});
}

TResultado tCorvinelApi::operacao(const QString& recurso, const QByteArray& metodo,
                                  const QString& identificador, const QString& chave,
                                  const std::function<JsonValue()>& documento) {
    if (!buscarRecurso(recurso)) {
        return {};
    }
    const QByteArray texto = gerarJson(documento());
    TResultado r;
    if (FModoOperacao == tModoOperacao::tonline) {
        r.jsonRetorno = executarRequisicao(texto, metodo);
    }
    r.jsonEnvio = QString::fromUtf8(texto);
    r = tratarRetorno(r);
    r.jsonRetorno = semSenha(r.jsonRetorno);
    r.mensagemRetorno = semSenha(r.mensagemRetorno);
    gravarLog(chave, identificador, r, static_cast<double>(FServicoIdRecurso));
    if (!r.result && !r.mensagemRetorno.isEmpty()) {
        QString usuario = r.mensagemRetorno;
        const QString prefixo = QStringLiteral("Erro na requisição");
        if (usuario.startsWith(prefixo)) {
            usuario = tr("Erro na requisição") + usuario.mid(prefixo.size());
        }
        throw ApiError(r.mensagemRetorno, usuario);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The six operations

TResultado tCorvinelApi::enviarEscalaAbate(const DateTime& dataAbate) {
    const DateTime dia = dataAbate.startOfDay();
    return operacao(QStringLiteral("EscalaAbate"), "PUT", kEnviarEscala, chaveData(dia), [&] {
        const std::vector<NamedValue> p{{QStringLiteral("data_abate"), Variant(dia), ParamType::DateTime}};
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("lote_abate"), linhas(*FDataBase, sql::loteAbate, p));
        doc.add(QStringLiteral("lote_abate_curral"), linhas(*FDataBase, sql::loteAbateCurral, p));
        return doc;
    });
}

TResultado tCorvinelApi::excluirEscalaAbate(const DateTime& dataAbate) {
    const DateTime dia = dataAbate.startOfDay();
    return operacao(QStringLiteral("EscalaAbate"), "POST", kExcluirEscala, chaveData(dia), [&] {
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("data_abate"), JsonValue::string(formatJsonDateTime(dia)));
        return doc;
    });
}

TResultado tCorvinelApi::enviarPesagensAbate(double idLoteAbate) {
    return operacao(QStringLiteral("PesagemAbate"), "PUT", kEnviarPesagens, chaveNumero(idLoteAbate), [&] {
        const std::vector<NamedValue> p{parametroChave(QStringLiteral("id_lote_abate"), idLoteAbate)};
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("cnpj"), linhas(*FDataBase, sql::loteAbateCnpj, p));
        doc.add(QStringLiteral("lote_abate"), linhas(*FDataBase, sql::carcacaPesagemLote, p));
        doc.add(QStringLiteral("carcaca_pesagem"), linhas(*FDataBase, sql::carcacaPesagem, p));
        return doc;
    });
}

TResultado tCorvinelApi::excluirPesagensAbate(double idLoteAbate) {
    return operacao(QStringLiteral("PesagemAbate"), "POST", kExcluirPesagens, chaveNumero(idLoteAbate), [&] {
        JsonValue doc = JsonValue::object();
        doc.add(QStringLiteral("id_lote_abate"), JsonValue::number(idLoteAbate));
        return doc;
    });
}

TResultado tCorvinelApi::enviarRecebimento(double idOrdemCompraGado) {
    return operacao(
        QStringLiteral("Recebimento"), "PUT", kEnviarRecebimento, chaveNumero(idOrdemCompraGado), [&] {
            const std::vector<NamedValue> p{
                parametroChave(QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado)};
            JsonValue doc = JsonValue::object();
            doc.add(QStringLiteral("cnpj"), linhas(*FDataBase, sql::recebimentoCnpj, p));
            doc.add(QStringLiteral("recebimento"), linhas(*FDataBase, sql::recebimentoGado, p));
            doc.add(QStringLiteral("recebimento_item"), linhas(*FDataBase, sql::recebimentoGadoItem, p));
            doc.add(QStringLiteral("recebimento_curral"), linhas(*FDataBase, sql::recebimentoCurral, p));
            doc.add(QStringLiteral("recebimento_pesagens"), linhas(*FDataBase, sql::recebimentoBalancao, p));
            doc.add(QStringLiteral("recebimento_npr"), linhas(*FDataBase, sql::recebimentoNotaProdutor, p));
            doc.add(QStringLiteral("recebimento_npr_item"),
                    linhas(*FDataBase, sql::recebimentoNotaProdutorItem, p));
            return doc;
        });
}

TResultado tCorvinelApi::excluirRecebimento(double idOrdemCompraGado) {
    return operacao(QStringLiteral("Recebimento"), "POST", kExcluirRecebimento,
                    chaveNumero(idOrdemCompraGado), [&] {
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
    if (linha->isEmpty() || !velta::frame::UtilizaIntegApiCorvinel(*linha)) {
        return false;
    }
    adotarLinha(*linha);
    return true;
}

void tCorvinelApi::adotarLinha(Query& linha) {
    setModoOperacao(velta::frame::ModoOperacaoIntegracao(linha));
    buscarContingencia(linha.fieldByName(QStringLiteral("id_linha_producao")).value());
}

TResultado tCorvinelApi::integrarEscalaAbate(const DateTime& data_abate, tOperacao operacao) {
    if (!linhaDoAbateUsaApi(data_abate)) {
        return {};
    }
    return operacao == tOperacao::tInsere ? enviarEscalaAbate(data_abate) : excluirEscalaAbate(data_abate);
}

TResultado tCorvinelApi::integrarPesagensAbate(double id_lote_abate, const DateTime& data_abate,
                                               tOperacao operacao) {
    if (!linhaDoAbateUsaApi(data_abate)) {
        return {};
    }
    return operacao == tOperacao::tInsere ? enviarPesagensAbate(id_lote_abate)
                                          : excluirPesagensAbate(id_lote_abate);
}

TResultado tCorvinelApi::integrarRecebimentoGado(double id_ordem_compra_gado, tOperacao operacao) {
    std::unique_ptr<Query> linha =
        abrir(*FDataBase, sql::linhaProducaoOrdemCompra,
              {parametroChave(QStringLiteral("id_ordem_compra_gado"), id_ordem_compra_gado)});
    if (linha->isEmpty() || !velta::frame::UtilizaIntegApiCorvinel(*linha)) {
        return {};
    }
    if (linha->fieldByName(QStringLiteral("id_ordem_compra_integracao")).isNull()) {
        throw ApiError(QStringLiteral("Ordem de Compra Integração não Informada!"),
                       tr("Ordem de Compra Integração não Informada!"));
    }
    adotarLinha(*linha);
    return operacao == tOperacao::tInsere ? enviarRecebimento(id_ordem_compra_gado)
                                          : excluirRecebimento(id_ordem_compra_gado);
}

TResultado tCorvinelApi::resolverIntegracao(double id_log) {
    std::unique_ptr<Query> q =
        abrir(*FDataBase, sql::logIntegracao, {parametroChave(QStringLiteral("id_integracao_log"), id_log)});
    if (q->isEmpty()) {
        return {};
    }
    LogIntegracao log;
    log.id = id_log;
    log.identificador = q->fieldByName(QStringLiteral("identificador")).asString();
    log.nomeApi = q->fieldByName(QStringLiteral("nomeapi")).asString();
    log.chave = q->fieldByName(QStringLiteral("chave")).asString();
    log.idCorvinelApiContingencia = q->fieldByName(QStringLiteral("id_corvinelapi_contingencia")).value();
    q.reset();
    return resolverIntegracao(log);
}

TResultado tCorvinelApi::resolverIntegracao(const LogIntegracao& log) {
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    };
    FidCorvinelAPIContingencia = log.idCorvinelApiContingencia;
    FModoOperacao = tModoOperacao::tonline;
    FResolve = true;
    Reset reset{FResolve};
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

}  // namespace velta::api
