// The production API client against the real database and the fake API over loopback.

#include "api/corvinel_api.h"
#include "api_fixture.h"
#include "data/query.h"
#include "frame/settings.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace velta::api::test {
namespace {

using velta::data::DateTime;
using velta::tools::FakeApi;
using Json = nlohmann::ordered_json;

// Returns the keys in document order. Json is the ordered variant, which keeps members as they
// were parsed, so comparing this list checks the order of the members as well as their names; the
// default nlohmann type would sort them.
std::vector<std::string> memberNames(const Json& j) {
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it) {
        names.push_back(it.key());
    }
    return names;
}

// One row of integracao_log, with each column read as text. An empty contingencia stands for a row
// without a period.
struct Log {
    std::string situacao, identificador, chave, envio, retorno, mensagem, contingencia;
};

// Adds reading access to the integration log, since most checks compare what the fake API received
// with what the client logged.
class CorvinelApiTest : public ApiTest {
  protected:
    // The newest row is the one with the highest key. Each column is fetched by a query of its
    // own, so the result is one consistent row as long as nothing logs in between; the tests call
    // this after the operation has returned.
    Log lastLog() const {
        Log l;
        l.situacao =
            scalar("select situacao from velta_mat.integracao_log order by id_integracao_log desc limit 1");
        l.identificador = scalar(
            "select identificador from velta_mat.integracao_log order by id_integracao_log desc limit 1");
        // The key sits in one of two columns: the text key is taken when there is one (a date such
        // as 12/06/2024), otherwise the numeric key as text (a lot such as 501).
        l.chave = scalar(
            "select coalesce(chave_caracter, chave::text) from velta_mat.integracao_log order by "
            "id_integracao_log desc "
            "limit 1");
        l.envio =
            scalar("select json_envio from velta_mat.integracao_log order by id_integracao_log desc limit 1");
        l.retorno = scalar(
            "select json_retorno from velta_mat.integracao_log order by id_integracao_log desc limit 1");
        l.mensagem = scalar(
            "select mensagem_retorno from velta_mat.integracao_log order by id_integracao_log desc limit 1");
        l.contingencia = scalar(
            "select id_corvinelapi_contingencia from velta_mat.integracao_log order by id_integracao_log "
            "desc limit 1");
        return l;
    }
    // Taken before and after an operation to prove how many rows it added.
    long long logs() const { return count("select count(*) from velta_mat.integracao_log"); }
};

TEST_F(CorvinelApiTest, HostAndPortAreSplitAtTheSecondColonAndEveryTcpPortWorks) {
    struct Case {
        std::string url;
        bool ok;
        QString host;
        int port;
    } cases[] = {
        {"http://corvinel.example:8080", true, "http://corvinel.example", 8080},
        {"http://127.0.0.1:1", true, "http://127.0.0.1", 1},
        {"http://127.0.0.1:32768", true, "http://127.0.0.1", 32768},
        {"https://api.example:65535", true, "https://api.example", 65535},
        {"http://api.example:0", false, {}, 0},
        {"http://api.example:65536", false, {}, 0},
        {"http://api.example:8080/", false, {}, 0},
        {"http://api.example", false, {}, 0},
        {"http://api.example:80a", false, {}, 0},
        {"http://api.example:-80", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The address must be stored before the client is built, because the constructor reads and
        // checks it.
        setUrl(c.url);
        if (c.ok) {
            tCorvinelApi client(*base);
            EXPECT_EQ(client.host(), c.host);
            EXPECT_EQ(client.porta(), c.port);
            EXPECT_EQ(client.usuario(), QString::fromLatin1(kUsuario));
        } else {
            // Construction alone has to throw; reaching the line after it is the failure.
            try {
                tCorvinelApi client(*base);
                ADD_FAILURE() << "no port error";
            } catch (const ApiError& e) {
                EXPECT_EQ(e.technicalText(),
                          QStringLiteral(
                              "Porta de comunicação não detectada na url CorvinelAPI\" Por favor verifique"));
            }
        }
    }
}

// Basic authentication joins user and password with ":" in one header line: a user name with ":"
// and credentials with a line break are refused when the configuration is read, before anything
// is sent; a ":" in the password is no harm.
TEST_F(CorvinelApiTest, CredentialsThatWouldBreakBasicAuthenticationAreRefusedWhenRead) {
    const QString dois =
        QStringLiteral("O usuário da CorvinelAPI não pode conter \":\". Por favor verifique");
    const QString quebra = QStringLiteral(
        "O usuário e a senha da CorvinelAPI não podem conter quebras de linha. Por favor verifique");
    // The line breaks are real characters by the time the SQL text is built, since C++ resolves
    // the escapes. The carriage return is tried alone as well as in a pair, so a check for the
    // line feed alone would not pass.
    struct Case {
        const char* usuario;
        const char* senha;
        QString erro;  // empty: accepted
    } cases[] = {
        {"velta:api", "segredo", dois},     {"velta\napi", "segredo", quebra},
        {"velta\rapi", "segredo", quebra},  {"velta_api", "seg\r\nredo", quebra},
        {"velta_api", "seg\nredo", quebra}, {"velta_api", "seg:redo", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usuario + std::string("/") + c.senha);
        exec(std::string("update velta_mat.integracao_api set usuario = '") + c.usuario + "', senha = '" +
             c.senha + "'");
        api.clear();
        QString erro;
        // Building and sending share one try block, so the request count below tells when a
        // refusal came: 0 requests for refused credentials, 1 for the accepted ones.
        try {
            tCorvinelApi client(*base);
            client.integrarEscalaAbate(kDia, tOperacao::tInsere);
        } catch (const ApiError& e) {
            erro = e.userText();
        }
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(api.requestCount(), c.erro.isEmpty() ? 1u : 0u);
    }
}

// The read time-out is the settings file's "api/read_timeout_ms", else two minutes; the bounds of
// an answer are "api/max_answer_bytes" (else 1 MiB) and "api/max_answer_depth" (else 64).
TEST_F(CorvinelApiTest, TheReadTimeOutAndTheAnswersBoundsAreSettings) {
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
    const QByteArray antes = qgetenv("VELTA_PCP_SETTINGS");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velta_pcp.ini"));
    // The defaults of the last two members are the expected fallbacks, 1 << 20 = 1048576 bytes and
    // 64 levels. The first case has no settings at all, and the third has values that cannot be
    // used (text, a negative and zero); both must end at the fallbacks.
    struct Case {
        const char* conteudo;
        int ms;
        qsizetype bytes = 1 << 20;
        int niveis = 64;
    } cases[] = {
        {"", 120000},
        {"[api]\nread_timeout_ms=2500\nmax_answer_bytes=5000\nmax_answer_depth=3\n", 2500, 5000, 3},
        {"[api]\nread_timeout_ms=abc\nmax_answer_bytes=-1\nmax_answer_depth=0\n", 120000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conteudo);
        QFile f(path);
        // Every case writes to the same path, and the third text is shorter than the second, so
        // the old content has to go or its tail would remain.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        qputenv("VELTA_PCP_SETTINGS", path.toLocal8Bit());
        // The variable alone changes nothing for settings already loaded; the client is therefore
        // built after this reload.
        velta::frame::Settings::reload();
        tCorvinelApi client(*base);
        EXPECT_EQ(client.readTimeoutMs(), c.ms);
        EXPECT_EQ(client.limitesResposta().bytes, c.bytes);
        EXPECT_EQ(client.limitesResposta().niveis, c.niveis);
    }
    // Both steps are needed again: the old path back in the variable, then a reload so that later
    // clients stop using this test's values.
    qputenv("VELTA_PCP_SETTINGS", antes);
    velta::frame::Settings::reload();
}

TEST_F(CorvinelApiTest, ARequestGoesThroughTheEndpointWithTheAbsoluteUrlAndBasicAuthentication) {
    tCorvinelApi client(*base);
    const TResultado r = client.integrarEscalaAbate(kDia, tOperacao::tInsere);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Executada"));
    EXPECT_EQ(r.mensagemRetorno, QStringLiteral("OK"));
    ASSERT_EQ(api.requestCount(), 1u);
    const FakeApi::Request req = api.requests()[0];
    EXPECT_EQ(req.method, "PUT");
    EXPECT_EQ(req.target, "http://127.0.0.1/api/escala-abate");
    EXPECT_EQ(client.servicoHost(), QStringLiteral("http://127.0.0.1/api/escala-abate"));
    EXPECT_EQ(req.header("Content-Type"), "application/json");
    EXPECT_EQ(req.header("REMOTE_ADDR"), "");  // recorded as sent: no address of the server's own
    EXPECT_EQ(req.header("Authorization"),
              "Basic " + QByteArray(QByteArray(kUsuario) + ":" + kSenha).toBase64().toStdString());
    // The body is the logged document, in the fixed layout.
    const Log l = lastLog();
    // Compared as raw text, not as parsed JSON, so a difference in spacing or member order between
    // the wire and the log would show.
    EXPECT_EQ(req.body, l.envio);
    EXPECT_EQ(l.situacao, "Executada");
    EXPECT_EQ(l.identificador, "enviarEscalaAbate (Data Abate)");
    EXPECT_EQ(l.chave, "12/06/2024");
    EXPECT_EQ(l.retorno, R"({"result":1,"status":"OK"})");
    EXPECT_EQ(l.contingencia, "");  // no period: 0 sent, stored as none
    // The 19 characters are the brace, the line break of two characters, two spaces, the quoted
    // name of 12, the colon and the bracket. This pins the indentation and the CR LF line ends.
    EXPECT_EQ(req.body.substr(0, 19), "{\r\n  \"lote_abate\":[");
}

// Every kind of answer: how it is judged, what is logged and whether it is raised. No pending
// log is lost: every failure leaves its "Falha na Execução" row.
TEST_F(CorvinelApiTest, EachAnswerIsJudgedLoggedAndRaisedAsRuled) {
    // One answer and what must come of it. Either mensagem holds the exact text or, where part of
    // the text depends on the system, it stays empty and mensagemStart gives the beginning.
    struct Case {
        const char* name;
        // Runs after the answer is scripted and before the client is built, so a case can also
        // change the surroundings, as the last one does by stopping the API.
        std::function<void()> prepare;
        FakeApi::Answer answer;
        bool result;
        std::string situacao;
        std::optional<std::string> mensagem;  // exact, when known
        std::string mensagemStart;            // prefix otherwise
        bool raised;
    };
    // Failures of the exchange itself begin with this text, and the detail follows without a
    // separator. An HTTP 500 with the body {"erro":"falhou"} therefore gives Erro na
    // requisição/api/pesagem-abate{"erro":"falhou"}.
    const std::string prefixo = "Erro na requisição/api/pesagem-abate";
    // Success needs a numeric result equal to 1 and a status member, which may be null: 1.0
    // passes, while true, "1" and 2 do not. The message is the status as text, so 42 becomes "42";
    // an answer of another shape (an array, a null result, no status, text after the object) gives
    // its whole body instead. A failure is raised when it has a message and merely returned when
    // the message is empty, as for a blank answer or a null status.
    std::vector<Case> cases = {
        {"accepted", {}, FakeApi::Answer::accepted(), true, "Executada", "OK", {}, false},
        {"result 1 without status",
         {},
         FakeApi::Answer::custom(200, R"({"result":1})"),
         false,
         "Falha na Execução",
         R"({"result":1})",
         {},
         true},
        {"result 1, status null",
         {},
         FakeApi::Answer::custom(200, R"({"result":1,"status":null})"),
         true,
         "Executada",
         "",
         {},
         false},
        {"refused",
         {},
         FakeApi::Answer::refused("Lote já integrado"),
         false,
         "Falha na Execução",
         "Lote já integrado",
         {},
         true},
        {"result 2",
         {},
         FakeApi::Answer::custom(200, R"({"result":2,"status":"x"})"),
         false,
         "Falha na Execução",
         "x",
         {},
         true},
        {"result null",
         {},
         FakeApi::Answer::custom(200, R"({"result":null,"status":"x"})"),
         false,
         "Falha na Execução",
         R"({"result":null,"status":"x"})",
         {},
         true},
        {"array",
         {},
         FakeApi::Answer::custom(200, R"([1,2])"),
         false,
         "Falha na Execução",
         "[1,2]",
         {},
         true},
        {"not JSON",
         {},
         FakeApi::Answer::notJson("<html>manutenção</html>"),
         false,
         "Falha na Execução",
         "<html>manutenção</html>",
         {},
         true},
        {"empty", {}, FakeApi::Answer::empty(), false, "Falha na Execução", "", {}, false},
        // One JSON value and nothing after it but blanks.
        {"junk after the object",
         {},
         FakeApi::Answer::custom(200, R"({"result":1,"status":"OK"} {"result":0})"),
         false,
         "Falha na Execução",
         R"({"result":1,"status":"OK"} {"result":0})",
         {},
         true},
        {"blanks after the object",
         {},
         FakeApi::Answer::custom(200, "{\"result\":1,\"status\":\"OK\"} \r\n\t"),
         true,
         "Executada",
         "OK",
         {},
         false},
        {"only blanks and line breaks",
         {},
         FakeApi::Answer::custom(200, " \r\n\t \n"),
         false,
         "Falha na Execução",
         "",
         {},
         false},
        {"result true",
         {},
         FakeApi::Answer::custom(200, R"({"result":true,"status":"OK"})"),
         false,
         "Falha na Execução",
         "OK",
         {},
         true},
        {"result \"1\"",
         {},
         FakeApi::Answer::custom(200, R"({"result":"1","status":"OK"})"),
         false,
         "Falha na Execução",
         "OK",
         {},
         true},
        {"result 1.0",
         {},
         FakeApi::Answer::custom(200, R"({"result":1.0,"status":"OK"})"),
         true,
         "Executada",
         "OK",
         {},
         false},
        {"numeric status",
         {},
         FakeApi::Answer::custom(200, R"({"result":0,"status":42})"),
         false,
         "Falha na Execução",
         "42",
         {},
         true},
        {"result 0, status null",
         {},
         FakeApi::Answer::custom(200, R"({"result":0,"status":null})"),
         false,
         "Falha na Execução",
         "",
         {},
         false},
        {"HTTP 500",
         {},
         FakeApi::Answer::httpError(R"({"erro":"falhou"})"),
         false,
         "Falha na Execução",
         prefixo + R"({"erro":"falhou"})",
         {},
         true},
        {"no answer in time",
         {},
         FakeApi::Answer::noAnswer(std::chrono::milliseconds(4000)),
         false,
         "Falha na Execução",
         std::nullopt,
         prefixo + "Read timed out",
         true},
        {"connection refused", [this] { api.stop(); }, FakeApi::Answer::accepted(), false,
         "Falha na Execução", std::nullopt, prefixo, true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets a case that stops the API stand anywhere in the table. The server comes back on its
        // earlier port, because the address stored in the database still names that one.
        if (!api.running()) {
            api.start(api.port());
        }
        api.script({c.answer});
        if (c.prepare) {
            c.prepare();
        }
        tCorvinelApi client(*base);
        // Far below the 4000 ms the silent answer takes, so that case ends in the read time-out
        // and not in a late reply, and the test does not wait the full time.
        client.setReadTimeoutMs(700);
        const long long antes = logs();
        // Stays empty when the call throws, which is how the checks below tell a raised failure
        // from a returned one.
        std::optional<TResultado> r;
        QString erro;
        try {
            r = client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);
        } catch (const ApiError& e) {
            erro = e.technicalText();
        }
        // Exactly one row, whether the operation succeeded, failed quietly or threw.
        EXPECT_EQ(logs(), antes + 1);
        const Log l = lastLog();
        EXPECT_EQ(l.situacao, c.situacao);
        EXPECT_EQ(l.identificador, "enviarPesagensAbate (id_lote_abate)");
        EXPECT_EQ(l.chave, "501");
        // The log keeps the body untrimmed: the answer made of blanks and line breaks is stored
        // with them, although its message is empty.
        if (c.answer.kind == FakeApi::Answer::Kind::Custom) {
            EXPECT_EQ(l.retorno, c.answer.text);  // as received
        }
        if (c.mensagem) {
            EXPECT_EQ(l.mensagem, *c.mensagem);
        } else {
            // Searching backwards from position 0 can match at the very start and nowhere else, so
            // 0 means that the message begins with the expected text.
            EXPECT_EQ(l.mensagem.rfind(c.mensagemStart, 0), 0u) << l.mensagem;
        }
        EXPECT_EQ(!erro.isEmpty(), c.raised) << erro.toStdString();
        if (c.raised) {
            // The exception and the log row must tell the same story, so the raised text is
            // compared with the logged message.
            EXPECT_EQ(erro.toStdString(), l.mensagem);
        } else {
            // Has to stop the test when empty, since the next lines read the value.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->result, c.result);
            EXPECT_EQ(r->situacaoIntegracao.toStdString(), c.situacao);
        }
        EXPECT_EQ(client.resolvendo(), false);
    }
}

// The six documents: method, resource, members in order, rows, keys.
TEST_F(CorvinelApiTest, TheSixDocumentsCarryTheirRowsAndKeys) {
    // Declared before the table because the lambdas refer to it. The schedule withdrawal is asked
    // for at 15:00 of the day (3600 * 15 seconds later) and must still send midnight and log the
    // plain date.
    tCorvinelApi client(*base);
    struct Case {
        const char* name;
        // The operation is held as a call and not run while the table is built, so each one starts
        // after the recorded requests have been cleared.
        std::function<TResultado()> run;
        std::string method, target, identificador, chave;
        // Receives the parsed body that arrived at the fake API, so it checks what was sent and
        // not what the client returned.
        std::function<void(const Json&)> check;
    } cases[] = {
        {"schedule send", [&] { return client.integrarEscalaAbate(kDia, tOperacao::tInsere); }, "PUT",
         "http://127.0.0.1/api/escala-abate", "enviarEscalaAbate (Data Abate)", "12/06/2024",
         [](const Json& j) {
             // The day is matched on the lot's own date: lot 123 is left out because it is dated 1
             // May, although its order names 12 June. That leaves lots 501 and 502.
             EXPECT_EQ(memberNames(j), (std::vector<std::string>{"lote_abate", "lote_abate_curral"}));
             ASSERT_EQ(j["lote_abate"].size(), 2u);  // lot 503's order has no API identifier
             const Json& lote = j["lote_abate"][0];
             // Lot 501 has all of these columns filled. The full list can be checked on it alone,
             // because null columns are left out of a row.
             EXPECT_EQ(memberNames(lote),
                       (std::vector<std::string>{
                           "id_ordem_compra_integracao", "id_lote_abate", "data", "sequencia", "numero_lote",
                           "id_ordem_compra_gado", "integral", "situacao_lote", "rastreado", "habilitado_ue",
                           "qtde_graxa_boi", "qtde_graxa_vaca", "data_fechamento", "usuario_fechamento"}));
             // Decimals travel as JSON numbers, not as text, and a whole value such as 7 compares
             // equal with or without decimals.
             EXPECT_EQ(lote["qtde_graxa_boi"], 12.5);
             EXPECT_EQ(lote["qtde_graxa_vaca"], 7);
             EXPECT_EQ(lote["id_ordem_compra_integracao"], 88501);
             // Dates in the document are year first and carry a time even at midnight, unlike the
             // log's key for the same day, which is 12/06/2024.
             EXPECT_EQ(lote["data"], "2024-06-12 00:00:00");
             EXPECT_EQ(lote["data_fechamento"], "2024-06-12 17:45:10");
             EXPECT_EQ(lote["situacao_lote"], "F");
             EXPECT_FALSE(j["lote_abate"][1].contains("data_fechamento"));  // null: left out
             // This lot was stored with a time of day and still belongs to the schedule, so the
             // day is matched without its time, while the document keeps the time.
             EXPECT_EQ(j["lote_abate"][1]["data"], "2024-06-12 10:00:00");
             // Both corrals are those of lot 501. The third corral of the fixture belongs to lot
             // 503 and is left out together with it.
             ASSERT_EQ(j["lote_abate_curral"].size(), 2u);
             EXPECT_EQ(j["lote_abate_curral"][1]["numero_curral"], 5);
         }},
        {"schedule withdraw",
         [&] { return client.integrarEscalaAbate(kDia.addSecs(3600 * 15), tOperacao::tDelete); }, "POST",
         "http://127.0.0.1/api/escala-abate", "excluirEscalaAbate (Data Abate)", "12/06/2024",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"data_abate":"2024-06-12 00:00:00"})")); }},
        {"weighing send", [&] { return client.integrarPesagensAbate(501, kDia, tOperacao::tInsere); }, "PUT",
         "http://127.0.0.1/api/pesagem-abate", "enviarPesagensAbate (id_lote_abate)", "501",
         [](const Json& j) {
             EXPECT_EQ(memberNames(j), (std::vector<std::string>{"cnpj", "lote_abate", "carcaca_pesagem"}));
             EXPECT_EQ(j["cnpj"], Json::parse(R"([{"cnpj":"12345678000190"}])"));
             // Just the two identifiers travel here, as an array of one row, linking the weighings
             // to the order known to the API.
             EXPECT_EQ(j["lote_abate"],
                       Json::parse(R"([{"id_ordem_compra_integracao":88501,"id_lote_abate":501}])"));
             ASSERT_EQ(j["carcaca_pesagem"].size(), 2u);
             EXPECT_EQ(j["carcaca_pesagem"][0]["peso1"], 131.25);
             EXPECT_EQ(j["carcaca_pesagem"][0]["nome_terminal"], "BALANCA01");
             // The second weighing has one half weighed; the null peso2 is left out and not sent
             // as null or 0.
             EXPECT_FALSE(j["carcaca_pesagem"][1].contains("peso2"));
         }},
        {"weighing send, order without API identifier",
         [&] { return client.integrarPesagensAbate(503, kDia, tOperacao::tInsere); }, "PUT",
         "http://127.0.0.1/api/pesagem-abate", "enviarPesagensAbate (id_lote_abate)", "503",
         [](const Json& j) {
             // An order without an API identifier gives an empty array, not a missing member, and
             // the lot's one weighing is still sent.
             EXPECT_EQ(j["lote_abate"], Json::array());
             EXPECT_EQ(j["carcaca_pesagem"].size(), 1u);
         }},
        {"weighing withdraw", [&] { return client.integrarPesagensAbate(501, kDia, tOperacao::tDelete); },
         "POST", "http://127.0.0.1/api/pesagem-abate", "excluirPesagensAbate (id_lote_abate)", "501",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"id_lote_abate":501})")); }},
        {"receiving send", [&] { return client.integrarRecebimentoGado(501, tOperacao::tInsere); }, "PUT",
         "http://127.0.0.1/api/recebimento", "enviarRecebimento (Ordem Compra Gado)", "501",
         [](const Json& j) {
             // Seven members in a fixed order, which the list checks together with the names.
             EXPECT_EQ(memberNames(j), (std::vector<std::string>{"cnpj", "recebimento", "recebimento_item",
                                                                 "recebimento_curral", "recebimento_pesagens",
                                                                 "recebimento_npr", "recebimento_npr_item"}));
             ASSERT_EQ(j["recebimento"].size(), 1u);
             // The fixture's name contains double quotes on purpose, so this proves that they are
             // escaped in the body and come back unchanged after parsing.
             EXPECT_EQ(j["recebimento"][0]["conferente"], "Ana \"Conferente\"");
             EXPECT_EQ(j["recebimento"][0]["km_recebimento"], 85.5);
             // This and the slaughter date come from the purchase order, not from the receiving
             // row, so the document joins the two.
             EXPECT_EQ(j["recebimento"][0]["id_ordem_compra_integracao"], 88501);
             EXPECT_EQ(j["recebimento"][0]["data_abate"], "2024-06-12 00:00:00");
             EXPECT_FALSE(j["recebimento"][0].contains("observacao"));
             EXPECT_EQ(j["recebimento_item"].size(), 1u);
             // Found through the receiving's item: two corrals refer to item 501, while the corral
             // of lot 503 refers to none.
             EXPECT_EQ(j["recebimento_curral"].size(), 2u);
             EXPECT_EQ(j["recebimento_pesagens"][0]["placa"], "XYZ9A87");
             EXPECT_EQ(j["recebimento_npr"][0]["numero_nota"], 9901);
             EXPECT_EQ(j["recebimento_npr_item"][0]["peso"], 17000);
         }},
        {"receiving withdraw", [&] { return client.integrarRecebimentoGado(501, tOperacao::tDelete); },
         "POST", "http://127.0.0.1/api/recebimento", "excluirRecebimento (Ordem Compra Gado)", "501",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"id_ordem_compra_gado":88501})")); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list of recorded requests, so that the count of 1 and the index 0 below
        // belong to this case.
        api.clear();
        const TResultado r = c.run();
        EXPECT_TRUE(r.result);
        ASSERT_EQ(api.requestCount(), 1u);
        const FakeApi::Request req = api.requests()[0];
        EXPECT_EQ(req.method, c.method);
        EXPECT_EQ(req.target, c.target);
        const Log l = lastLog();
        EXPECT_EQ(l.identificador, c.identificador);
        // Key and document can differ. The receiving withdrawal logs the order's own key, 501,
        // while its body carries the API's identifier of that order, 88501.
        EXPECT_EQ(l.chave, c.chave);
        // With the next check, this holds the wire, the log row and the returned result to one and
        // the same text.
        EXPECT_EQ(req.body, l.envio);
        EXPECT_EQ(r.jsonEnvio.toStdString(), req.body);
        c.check(Json::parse(req.body));
    }
}

TEST_F(CorvinelApiTest, OfflineLinesOnlyLogWithTheOpenPeriod) {
    // Opens period 900. With closed periods 800 and 950 on either side, neither the lowest nor the
    // highest key would give the right one; the missing end date decides.
    const long long periodo = abrirContingencia();
    // A closed period of the line does not count, even one with a higher key.
    exec(
        "insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, id_linha_producao, "
        "data_inicio,"
        " data_fim) values (800, 3, '2024-06-01', '2024-06-02'), (950, 3, '2024-06-03', '2024-06-04')");
    tCorvinelApi client(*base);
    const std::vector<std::function<TResultado()>> ops = {
        [&] { return client.integrarEscalaAbate(kDia, tOperacao::tInsere); },
        [&] { return client.integrarEscalaAbate(kDia, tOperacao::tDelete); },
        [&] { return client.integrarPesagensAbate(501, kDia, tOperacao::tInsere); },
        [&] { return client.integrarPesagensAbate(501, kDia, tOperacao::tDelete); },
        [&] { return client.integrarRecebimentoGado(501, tOperacao::tInsere); },
        [&] { return client.integrarRecebimentoGado(501, tOperacao::tDelete); },
    };
    for (const auto& op : ops) {
        const TResultado r = op();
        // Offline counts as success for the caller: the document is built and logged for a later
        // replay, while answer and message stay empty because nothing was sent.
        EXPECT_TRUE(r.result);
        EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Offline"));
        EXPECT_TRUE(r.jsonRetorno.isEmpty());
        EXPECT_TRUE(r.mensagemRetorno.isEmpty());
        EXPECT_FALSE(r.jsonEnvio.isEmpty());
    }
    EXPECT_EQ(api.requestCount(), 0u);
    // The log started empty, so six rows mean one for each operation, all of them tied to the open
    // period and not to a closed one.
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log where situacao = 'Offline' and "
                    "id_corvinelapi_contingencia = " +
                    std::to_string(periodo)),
              6);
}

TEST_F(CorvinelApiTest, LinesWithoutTheApiOrDaysWithoutLotsDoNothing) {
    tCorvinelApi client(*base);
    const long long antes = count("select count(*) from velta_mat.integracao_log");
    // A day without lots.
    TResultado r = client.integrarEscalaAbate(DateTime::fromParts(2024, 6, 13), tOperacao::tInsere);
    EXPECT_FALSE(r.result);
    EXPECT_TRUE(r.situacaoIntegracao.isEmpty());
    // The line stops using the API.
    exec("update velta_pcp.linha_producao set utiliza_integ_api_corvinel = 0 where id_linha_producao = 3");
    r = client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);
    EXPECT_FALSE(r.result);
    // Order 503 lacks the identifier that the send needs. Whether the line uses the API is settled
    // first, so this returns quietly; the same call throws below once the line uses it again.
    r = client.integrarRecebimentoGado(503,
                                       tOperacao::tInsere);  // no identifier, but the line is not using it
    EXPECT_FALSE(r.result);
    EXPECT_EQ(api.requestCount(), 0u);
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), antes);

    exec("update velta_pcp.linha_producao set utiliza_integ_api_corvinel = 1 where id_linha_producao = 3");
    try {
        client.integrarRecebimentoGado(503, tOperacao::tInsere);
        ADD_FAILURE() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.technicalText(), QStringLiteral("Ordem de Compra Integração não Informada!"));
    }
    // The missing identifier is found before anything is sent or logged, so no pending row is left
    // that a replay would meet again.
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), antes);

    // No API configured: nothing; a configured API without the resource: the resource error.
    exec("delete from velta_mat.integracao_recurso where nome_recurso = 'EscalaAbate'");
    try {
        // The API row is still there and just the resource is gone, so this is reported as a setup
        // error and not passed over.
        client.integrarEscalaAbate(kDia, tOperacao::tInsere);
        ADD_FAILURE() << "no error";
    } catch (const ApiError& e) {
        EXPECT_EQ(
            e.technicalText(),
            QStringLiteral("Recurso EscalaAbate não parametrizado na CorvinelAPI! Por forvor verifique"));
    }
    exec("delete from velta_mat.integracao_recurso; delete from velta_mat.integracao_api");
    // A new client, built after the API row has gone. Unlike an address without a port, a missing
    // row does not make the constructor throw; operations then return the empty result.
    tCorvinelApi semApi(*base);
    r = semApi.integrarEscalaAbate(kDia, tOperacao::tInsere);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(api.requestCount(), 0u);
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), antes);
}

TEST_F(CorvinelApiTest, AReplayRebuildsTheDocumentAndResolvesOnlyItsOwnOperation) {
    // With the line offline, the two calls below log their documents and send nothing, which
    // leaves two pending rows.
    const long long periodo = abrirContingencia();
    tCorvinelApi client(*base);
    // Lot 123 and order 123 share the key; the weighing send goes offline, the receiving too.
    client.integrarPesagensAbate(123, DateTime::fromParts(2024, 5, 1), tOperacao::tInsere);
    client.integrarRecebimentoGado(123, tOperacao::tInsere);
    const std::string pesagem = scalar(
        "select id_integracao_log from velta_mat.integracao_log where identificador like 'enviarPesagens%'");
    const std::string recebimento = scalar(
        "select id_integracao_log from velta_mat.integracao_log where identificador like "
        "'enviarRecebimento%'");
    // The weighing changed meanwhile: the replay sends the current rows.
    exec(
        "insert into velta_pec.carcaca_pesagem (id_carcaca_pesagem, peso1, id_lote_abate) values (777, 88.5, "
        "123)");
    // The log row supplies the operation and the key; the document is built again from the tables.
    const TResultado r = client.resolverIntegracao(std::stod(pesagem));
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Resolvido"));
    EXPECT_FALSE(client.resolvendo());
    ASSERT_EQ(api.requestCount(), 1u);  // forced online although the line is offline
    // The weighing of 88.5 was added after the operation was logged, so finding it here proves
    // that the stored document was not simply sent again.
    EXPECT_NE(api.requests()[0].body.find("\"peso1\":88.5"), std::string::npos);
    // A replay writes a row of its own, in the period of the log it replays, and also turns the
    // replayed row to "Resolvido". Both are checked, here and just below.
    const Log l = lastLog();
    EXPECT_EQ(l.situacao, "Resolvido");
    EXPECT_EQ(l.contingencia, std::to_string(periodo));
    EXPECT_EQ(scalar("select situacao from velta_mat.integracao_log where id_integracao_log = " + pesagem),
              "Resolvido");
    // The receiving of order 123 stays pending.
    EXPECT_EQ(
        scalar("select situacao from velta_mat.integracao_log where id_integracao_log = " + recebimento),
        "Offline");

    // Unknown identifier or log: nothing sent, nothing logged.
    exec(
        "update velta_mat.integracao_log set identificador = 'outraOperacao (x)' where id_integracao_log = " +
        recebimento);
    // Counted after the identifier was changed, as the starting point for the two calls that must
    // add nothing.
    const long long antes = count("select count(*) from velta_mat.integracao_log");
    api.clear();
    // The identifier selects the operation. One that matches none gives a false result without
    // throwing, and so does a key without a row on the next line.
    EXPECT_FALSE(client.resolverIntegracao(std::stod(recebimento)).result);
    EXPECT_FALSE(client.resolverIntegracao(999999).result);
    EXPECT_EQ(api.requestCount(), 0u);
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), antes);

    // A date key in another format: the conversion error, and the replay flag is reset.
    exec(
        "update velta_mat.integracao_log set identificador = 'enviarEscalaAbate (Data Abate)', chave = null,"
        " chave_caracter = '2024-06-12' where id_integracao_log = " +
        recebimento);
    // The numeric key was cleared, so the date has to come from the text key, which is expected as
    // day/month/year; 2024-06-12 does not convert.
    EXPECT_THROW(client.resolverIntegracao(std::stod(recebimento)), ApiError);
    // The flag has to be reset on the way out through the exception too, because the same client
    // object can be used for further operations.
    EXPECT_FALSE(client.resolvendo());
    EXPECT_EQ(api.requestCount(), 0u);
}

// A replayed log runs the operation it logged, with its own method, resource and document: a
// withdrawal replays as the withdrawal.
TEST_F(CorvinelApiTest, AReplaySendsTheLoggedOperationItself) {
    // The line stays offline for the whole test, so each replay also has to go out in spite of
    // that.
    const long long periodo = abrirContingencia();
    // Each pair shares resource, address and key, so the identifier alone tells a send from a
    // withdrawal; the method and the body show which one ran.
    struct Case {
        const char* identificador;
        const char* chave;
        int recurso;
        std::string method, target;
        std::function<void(const Json&)> check;
    } cases[] = {
        {"enviarEscalaAbate (Data Abate)", "12/06/2024", 1, "PUT", "http://127.0.0.1/api/escala-abate",
         [](const Json& j) { EXPECT_EQ(j["lote_abate"].size(), 2u); }},
        {"excluirEscalaAbate (Data Abate)", "12/06/2024", 1, "POST", "http://127.0.0.1/api/escala-abate",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"data_abate":"2024-06-12 00:00:00"})")); }},
        {"enviarPesagensAbate (id_lote_abate)", "501", 2, "PUT", "http://127.0.0.1/api/pesagem-abate",
         [](const Json& j) { EXPECT_EQ(j["carcaca_pesagem"].size(), 2u); }},
        {"excluirPesagensAbate (id_lote_abate)", "501", 2, "POST", "http://127.0.0.1/api/pesagem-abate",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"id_lote_abate":501})")); }},
        {"enviarRecebimento (Ordem Compra Gado)", "501", 3, "PUT", "http://127.0.0.1/api/recebimento",
         [](const Json& j) { EXPECT_EQ(j["recebimento"].size(), 1u); }},
        {"excluirRecebimento (Ordem Compra Gado)", "501", 3, "POST", "http://127.0.0.1/api/recebimento",
         [](const Json& j) { EXPECT_EQ(j, Json::parse(R"({"id_ordem_compra_gado":88501})")); }},
    };
    tCorvinelApi client(*base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identificador);
        // Writes the pending row directly, as if logged earlier. The key goes into the text column
        // in all six cases, so the lot and order numbers must be read from there as well as the
        // dates.
        exec(
            "insert into velta_mat.integracao_log (id_integracao_recurso, timestamp_log, identificador,"
            " chave_caracter, situacao, id_corvinelapi_contingencia) values (" +
            std::to_string(c.recurso) + ", '12/06/2024 08:00:00', '" + c.identificador + "', '" + c.chave +
            "', 'Offline', " + std::to_string(periodo) + ")");
        // Keys rise with each insert, so the highest one is the row just written.
        const std::string id = scalar("select max(id_integracao_log) from velta_mat.integracao_log");
        api.clear();
        EXPECT_EQ(client.resolverIntegracao(std::stod(id)).situacaoIntegracao, QStringLiteral("Resolvido"));
        ASSERT_EQ(api.requestCount(), 1u);
        const FakeApi::Request req = api.requests()[0];
        EXPECT_EQ(req.method, c.method);
        EXPECT_EQ(req.target, c.target);
        c.check(Json::parse(req.body));
        // The newest row is now the replay's own, logged under the same identifier as the row it
        // replayed, which the next check looks at.
        EXPECT_EQ(lastLog().identificador, c.identificador);
        EXPECT_EQ(scalar("select situacao from velta_mat.integracao_log where id_integracao_log = " + id),
                  "Resolvido");
    }
}

// The log routine gets its nine values in order: p_resolve_pendencia is always 0, and the
// contingency period is the operation's (0 when there is none), also while resolving. A recording
// routine of the same signature stands in front of the database's own and calls it.
TEST_F(CorvinelApiTest, TheLogRoutineGetsResolvePendingZeroAndThePeriodOrZero) {
    // The original routine is renamed first, so that its name is free for the recorder and calls
    // by that name reach it. The recorder notes the values and passes all nine on, so real log
    // rows still appear; the replay further down needs one. The serial column keeps the order of
    // the calls.
    exec(R"sql(
alter function velta_mat.pkg_integracao_log__inserir_log(numeric, text, text, text, text, text, text, numeric, numeric)
  rename to inserir_log_gravado;
create table public.chamada_log (n serial, recurso numeric, identificador text, chave text, situacao text,
    resolve numeric, contingencia numeric);
create function velta_mat.pkg_integracao_log__inserir_log(p_id_integracao_recurso numeric, p_identificador text,
    p_chave text, p_situacao text, p_jsonenvio text, p_jsonretorno text, p_mensagemretorno text,
    p_resolve_pendencia numeric, p_id_corvinelapi_contingencia numeric) returns void language plpgsql as $$
begin
  insert into public.chamada_log (recurso, identificador, chave, situacao, resolve, contingencia)
  values (p_id_integracao_recurso, p_identificador, p_chave, p_situacao, p_resolve_pendencia,
          p_id_corvinelapi_contingencia);
  perform velta_mat.inserir_log_gravado(p_id_integracao_recurso, p_identificador, p_chave, p_situacao,
      p_jsonenvio, p_jsonretorno, p_mensagemretorno, p_resolve_pendencia, p_id_corvinelapi_contingencia);
end $$;
)sql");
    tCorvinelApi client(*base);
    client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);  // online, no period
    // Opened between the calls, so the first one runs online without a period and the second one
    // offline in period 900.
    const long long periodo = abrirContingencia();
    client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);  // offline
    // The highest key is the offline row just logged, so that is the one replayed.
    client.resolverIntegracao(
        std::stod(scalar("select max(id_integracao_log) from velta_mat.integracao_log")));
    // One group per call, in call order, for example 2,enviarPesagensAbate
    // (id_lote_abate),501,Offline,0,900. concat_ws leaves nulls out, so a period passed as null
    // would shorten its group and fail here; the routine really has to receive 0.
    EXPECT_EQ(scalar("select string_agg(concat_ws(',', recurso, identificador, chave, situacao, resolve, "
                     "contingencia), '|' order by n) from public.chamada_log"),
              "2,enviarPesagensAbate (id_lote_abate),501,Executada,0,0|"
              "2,enviarPesagensAbate (id_lote_abate),501,Offline,0," +
                  std::to_string(periodo) + "|2,enviarPesagensAbate (id_lote_abate),501,Resolvido,0," +
                  std::to_string(periodo));
}

// The line of a slaughter day is checked over all lines of the day's orders with an API
// identifier: the highest of each setting. One of them offline puts the day offline, in the open
// period of the highest line.
TEST_F(CorvinelApiTest, TheLineCheckTakesTheHighestSettingsOfTheDaysLines) {
    exec(
        "insert into velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " id_ordem_compra_integracao, data_abate) values (504, 1, 4, 88504, '2024-06-12');"
        "insert into velta_pec.lote_abate (id_lote_abate, data, sequencia, numero_lote, id_ordem_compra_gado)"
        " values (504, '2024-06-12', 4, 7004, 504);"
        "update velta_pcp.linha_producao set modo_operacao_integracao = 1, utiliza_integ_api_corvinel = 0"
        " where id_linha_producao = 4;"
        "insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, id_linha_producao,"
        " data_inicio) values (940, 4, '2024-06-12 05:00:00')");
    tCorvinelApi client(*base);
    const TResultado r = client.integrarEscalaAbate(kDia, tOperacao::tInsere);
    EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Offline"));
    EXPECT_EQ(api.requestCount(), 0u);
    EXPECT_EQ(lastLog().contingencia, "940");
    // Both lines online: the day goes online (line 3 uses the API, line 4 does not).
    exec("update velta_pcp.linha_producao set modo_operacao_integracao = 0 where id_linha_producao = 4");
    EXPECT_EQ(client.integrarPesagensAbate(504, kDia, tOperacao::tInsere).situacaoIntegracao,
              QStringLiteral("Executada"));
    // Counts both calls of the test: the offline one sent nothing, so the one request is the
    // weighing.
    EXPECT_EQ(api.requestCount(), 1u);
}

// The fake API refuses a port another server listens on, in-process and as a program.
TEST_F(CorvinelApiTest, TheFakeApiRefusesABusyPort) {
    FakeApi second;
    // The fixture's server already listens on this port, so starting must throw and not share the
    // port.
    EXPECT_THROW(second.start(api.port()), std::runtime_error);
    QTemporaryDir dir;
    QProcess tool;
    // The programs are found through VELTA_BINARY_DIR, which the environment of the test run has
    // to provide.
    tool.start(QString::fromLocal8Bit(qgetenv("VELTA_BINARY_DIR")) + QStringLiteral("/tools/velta-fake-api"),
               {QStringLiteral("--dir"), dir.path(), QStringLiteral("--port"), QString::number(api.port())});
    // On a free port the program would keep serving; here it has to give up and exit by itself
    // within 20 seconds.
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_NE(
        tool.readAllStandardError().indexOf("cannot listen on 127.0.0.1:" + QByteArray::number(api.port())),
        -1);
    // A start that failed must leave no port file in its directory, since a reader would take it
    // for a running server.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("port"))));
    // Every request still reaches the one server.
    tCorvinelApi client(*base);
    // Several requests, because with two listeners on one port a single one could reach the right
    // server by chance; all four must be counted by the fixture's server.
    for (int i = 0; i < 4; ++i) {
        client.integrarEscalaAbate(kDia, tOperacao::tInsere);
    }
    EXPECT_EQ(api.requestCount(), 4u);
}

// The password's only place is the Authorization header: the answers and their status are logged,
// returned and printed exactly as received, whatever the password is (one that equals a status or
// a number of the answer included), and nothing this client builds holds it.
TEST_F(CorvinelApiTest, AnswersAreKeptAsReceivedAndThePasswordOnlyTravelsInItsHeader) {
    // Kept as one string, so that the result and the log row are compared with exactly what was
    // sent.
    const std::string aceito = R"({"result":1,"status":"OK"})";
    // Two of the passwords also occur in the answers, as the status OK and as the number 1. If the
    // client masked the password in texts, those answers would come back changed; the third one
    // appears nowhere else and allows the search further down.
    for (const char* senha : {"OK", "1", kSenha}) {
        SCOPED_TRACE(senha);
        exec("update velta_mat.integracao_api set senha = '" + std::string(senha) + "'");
        // Leaves just the rows of this round, so the search for the password below cannot meet
        // those of another.
        exec("delete from velta_mat.integracao_log");
        api.clear();
        // Answers are used in this order: the first for the send, the second for the withdrawal.
        // The refusal contains a 1 of its own, so the second password would show there too.
        api.script({FakeApi::Answer::custom(200, aceito), FakeApi::Answer::refused("senha 1 recusada")});
        tCorvinelApi client(*base);
        const TResultado r = client.integrarEscalaAbate(kDia, tOperacao::tInsere);
        EXPECT_EQ(r.jsonRetorno.toStdString(), aceito);
        EXPECT_EQ(r.mensagemRetorno, QStringLiteral("OK"));
        Log l = lastLog();
        EXPECT_EQ(l.retorno, aceito);
        EXPECT_EQ(l.mensagem, "OK");
        // A refusal is raised, so its text is checked on the exception and then on the log row.
        QString erro;
        try {
            client.integrarEscalaAbate(kDia, tOperacao::tDelete);
        } catch (const ApiError& e) {
            erro = e.userText();
        }
        EXPECT_EQ(erro, QStringLiteral("senha 1 recusada"));
        EXPECT_EQ(lastLog().mensagem, "senha 1 recusada");
        // The header carries it; the documents and the log rows this client wrote do not.
        ASSERT_EQ(api.requestCount(), 2u);
        const std::string credenciais =
            QByteArray(QByteArray(kUsuario) + ":" + senha).toBase64().toStdString();
        EXPECT_EQ(api.requests()[0].header("Authorization"), "Basic " + credenciais);
        // The search makes sense just for the distinctive password: OK and 1 occur in documents
        // and answers for ordinary reasons. It has no SQL wildcard in it, so the pattern matches
        // it literally.
        if (std::string(senha) == kSenha) {
            EXPECT_EQ(
                count("select count(*) from velta_mat.integracao_log l where concat_ws('|', l.json_envio,"
                      " l.json_retorno, l.mensagem_retorno, l.identificador, l.chave_caracter) like '%" +
                      std::string(kSenha) + "%'"),
                0);
            for (const FakeApi::Request& request : api.requests()) {
                EXPECT_EQ(request.body.find(kSenha), std::string::npos);
            }
        }
    }
    // velta-api-send prints the outcome as received.
    exec("update velta_mat.integracao_api set senha = 'OK'");
    // Scripted here for a program in another process: it is given the test database's connection
    // and finds the fake API through the address stored there.
    api.script({FakeApi::Answer::custom(200, aceito)});
    QProcess tool;
    tool.start(QString::fromLocal8Bit(qgetenv("VELTA_BINARY_DIR")) + QStringLiteral("/tools/velta-api-send"),
               {QStringLiteral("--conninfo"), QString::fromStdString(db.conninfo()),
                QStringLiteral("--escala"), QStringLiteral("12/06/2024")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // On failure the program's error output is shown, as its own texts are otherwise lost to the
    // test.
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The program prints the situation, a colon and the message; the OK must appear although the
    // password was set to the same text just before.
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()), QStringLiteral("Executada: OK\n"));
}

}  // namespace
}  // namespace velta::api::test
