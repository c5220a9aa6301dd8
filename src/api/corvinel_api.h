#pragma once
// tCorvinelApi: the client of the Corvinel production API. It reads the API's configuration
// from the database, sends the plant's slaughter schedule, carcass weighings and cattle
// receivings as JSON documents, judges each answer, logs every exchange (sent, or only queued
// while the line is offline) through velta_mat.pkg_integracao_log__inserir_log and replays
// logged operations. QtCore only.
//
// Threads: every statement runs on the caller's thread (the thread that owns the database
// component). The HTTP exchange itself goes through the exchange runner, which may carry it to
// another thread and keep the caller's screen alive meanwhile; it never touches the database.
//
// The API password stays in this object: its only place is the request's Authorization header,
// so no text this client builds (documents, log rows, messages) ever holds it. Texts that come
// back from the API are logged and shown exactly as received.

#include "api/json_document.h"
#include "data/errors.h"
#include "data/variant.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velta::data {
class Database;
class Query;
}  // namespace velta::data

namespace velta::api {

struct HttpRequest;
struct HttpAnswer;
class HttpConnection;

enum class tOperacao { tInsere, tDelete };
enum class tModoOperacao { tonline, toffline };

struct TResultado {
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
};

// A failure of the production API client (category Api): its configuration, a refused or failed
// exchange, a key that does not convert. technicalText() (and what()) keeps the text as logged;
// userText() is what the user is told, in the active language.
class ApiError : public velta::data::Error {
  public:
    explicit ApiError(const QString& technicalText, const QString& userText = {});
};

// The bounds of an answer. An answer past one is judged a failure with a message that says which
// bound it passed, and logged truncated. The defaults are far beyond any real answer (a small object
// of two members) and are the settings "api/max_answer_bytes" and "api/max_answer_depth".
struct LimitesResposta {
    qsizetype bytes = qsizetype(1) << 20;  // of the body as received (UTF-8)
    int niveis = 64;                       // arrays and objects nested in one another
};

// Why an answer is past its bounds: the logged text (Portuguese, as the log keeps every text of
// this client) and the text the user is told in the active language.
struct ForaDoLimite {
    QString tecnico;
    QString usuario;
};
// Empty when the answer keeps within the bounds. Linear in the answer's length; it never parses.
std::optional<ForaDoLimite> foraDoLimite(QStringView resposta, const LimitesResposta& limites);

// A logged operation as a replay reads it (velta_mat.integracao_log with its API's name).
struct LogIntegracao {
    double id = 0;
    QString identificador;
    QString nomeApi;
    QString chave;  // chave_caracter, else chave as text
    velta::data::Variant idCorvinelApiContingencia;
};

// Runs one exchange (a function that does not touch the database) and returns once it is done.
// meanwhile (may be empty) runs once on the calling thread while the exchange is under way: a run
// of replays reads the next replay's document there.
using ExchangeRunner =
    std::function<void(const std::function<void()>& exchange, const std::function<void()>& meanwhile)>;

class tCorvinelApi {
    Q_DECLARE_TR_FUNCTIONS(velta::api::tCorvinelApi)

  public:
    // Create: keeps the database and reads the configuration (raises the port error).
    explicit tCorvinelApi(velta::data::Database& dataBase);
    ~tCorvinelApi();
    tCorvinelApi(const tCorvinelApi&) = delete;
    tCorvinelApi& operator=(const tCorvinelApi&) = delete;

    TResultado integrarRecebimentoGado(double id_ordem_compra_gado, tOperacao operacao);
    TResultado integrarEscalaAbate(const velta::data::DateTime& data_abate, tOperacao operacao);
    TResultado integrarPesagensAbate(double id_lote_abate, const velta::data::DateTime& data_abate,
                                     tOperacao operacao);
    TResultado resolverIntegracao(double id_log);
    // The replay of a log row the caller has already read (a run of replays reads them at once).
    TResultado resolverIntegracao(const LogIntegracao& log);
    // Replays logs the caller has read, in their order, as resolverIntegracao one by one would:
    // each replay's document is read while the exchange of the one before is under way. A
    // replay that fails stays pending and the next one runs, whatever failed: the answer (refused,
    // failed, past its bounds: its failure logged), its key, or one of its statements (each
    // replay's statements run under a savepoint of their own inside a transaction, so the
    // transaction goes on). feito(n, falha) is called after the n-th replay, with the failure's
    // text for the user (empty when it was resolved, or did nothing).
    using Replayed = std::function<void(int n, const QString& falha)>;
    void resolverIntegracoes(const std::vector<LogIntegracao>& logs, const Replayed& feito);

    // While set, each resource is looked up once and remembered until it is cleared (a run of
    // replays inside one transaction, where the configuration cannot change under it).
    void lembrarRecursos(bool lembrar);

    // How exchanges are waited for; by default they run on the calling thread.
    void setExchangeRunner(ExchangeRunner runner);
    // The read time-out (ms); by default the setting "api/read_timeout_ms" of the settings file,
    // else 120000.
    void setReadTimeoutMs(int ms) { readTimeoutMs_ = ms; }
    int readTimeoutMs() const { return readTimeoutMs_; }
    // The bounds of an answer; by default the settings (see LimitesResposta).
    void setLimitesResposta(const LimitesResposta& limites) { limites_ = limites; }
    const LimitesResposta& limitesResposta() const { return limites_; }

    // The configuration as read (no password).
    const QString& host() const { return FHost; }
    int porta() const { return FPorta; }
    const QString& usuario() const { return FUsuario; }
    const QString& servicoHost() const { return FServicoHost; }
    bool resolvendo() const { return FResolve; }

  protected:
    tModoOperacao FModoOperacao = tModoOperacao::tonline;

  private:
    struct HttpClient;

    // An operation made ready on the caller's thread: where and how it goes, its document, and
    // what its judgement and log row need. Not pronto: the operation does nothing.
    struct Envio {
        bool pronto = false;
        std::int64_t idRecurso = 0;
        QString servico;
        QByteArray metodo;
        QString identificador;
        QString chave;
        QByteArray documento;
        velta::data::Variant idContingencia;
        tModoOperacao modo = tModoOperacao::tonline;
        bool resolvendo = false;
    };

    void carregarConfiguracao();
    bool buscarRecurso(const QString& nome);
    void criarHttpClient();
    // The exchange of an operation (online only); meanwhile runs once, during it if there is one.
    QString trocar(const Envio& envio, const std::function<void()>& meanwhile);
    QString executarRequisicao(const Envio& envio, const std::function<void()>& meanwhile);
    void gravarLog(const Envio& envio, const TResultado& resultado);
    void setModoOperacao(int modo);
    void buscarContingencia(const velta::data::Variant& idLinhaProducao);
    // The line of a slaughter day's orders, when it uses the API: its mode and open contingency
    // period are adopted and true is returned.
    bool linhaDoAbateUsaApi(const velta::data::DateTime& data_abate);
    // The mode and the open contingency period of the line checked.
    void adotarLinha(velta::data::Query& linha);

    // The operation skeleton: resource and document (operacao), then the exchange (online), the
    // judgement, the log and the raise (executar, or trocar and concluir apart).
    Envio operacao(const QString& recurso, const QByteArray& metodo, const QString& identificador,
                   const QString& chave, const std::function<JsonValue()>& documento);
    TResultado executar(const Envio& envio);
    TResultado concluir(const Envio& envio, const QString& resposta);
    // The replay of a log made ready: online, resolving, in the log's period.
    Envio prepararResolucao(const LogIntegracao& log);

    // The six operations, made ready.
    Envio enviarEscalaAbate(const velta::data::DateTime& dataAbate);
    Envio excluirEscalaAbate(const velta::data::DateTime& dataAbate);
    Envio enviarPesagensAbate(double idLoteAbate);
    Envio excluirPesagensAbate(double idLoteAbate);
    Envio enviarRecebimento(double idOrdemCompraGado);
    Envio excluirRecebimento(double idOrdemCompraGado);

    velta::data::Database* FDataBase;
    std::unique_ptr<HttpClient> FHttpClient;
    // The connection to the endpoint, kept open across exchanges (the client object above is not).
    std::unique_ptr<HttpConnection> conexao_;
    QString FHost;
    int FPorta = 0;
    QString FUsuario;
    QString FSenha;
    QString FServico;
    QString FServicoHost;
    std::int64_t FServicoIdRecurso = 0;
    bool FResolve = false;
    velta::data::Variant FidCorvinelAPIContingencia;
    ExchangeRunner runner_;
    struct Recurso {
        std::int64_t id;
        QString servico;
    };
    bool lembrarRecursos_ = false;
    std::map<QString, Recurso> recursos_;
    int readTimeoutMs_ = 120000;
    LimitesResposta limites_;
};

// The judgement of an answer (tCorvinelApi::tratarRetorno): a JSON object with the members
// "result" (not null) and "status" is judged by them (success when result is the number 1; the
// status as the message, its JSON text when it is not a string); any other answer (empty, not
// JSON, another shape, one JSON value followed by anything but blanks, a NUL anywhere) is a
// failure with the answer as the message. An answer past its bounds is a failure too, judged
// before it is parsed: its message says which bound, and jsonRetorno keeps only its beginning
// and says it was truncated. The situation follows (Executada, or Resolvido while resolving;
// Falha na Execução); offline everything is a success logged as Offline. The document sent is kept
// as given, and so is the answer within its bounds.
TResultado tratarRetorno(const TResultado& resultado, tModoOperacao modo, bool resolvendo,
                         const LimitesResposta& limites = {});

// The key of a log row as the operations write it: a date as dd/mm/yyyy, an identifier as
// decimal text (no exponent, no fraction when whole).
QString chaveData(const velta::data::DateTime& data);
QString chaveNumero(double id);

}  // namespace velta::api
