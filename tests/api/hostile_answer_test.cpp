// Answers no real API gives, from a hostile server over loopback: every operation and going back
// online judge them as failures with a clear message, log them and go on; the process lives.

#include "api/contingencia.h"
#include "api/corvinel_api.h"
#include "api_fixture.h"
#include "hostile_api.h"

#include <functional>

namespace velta::api::test {
namespace {

using std::chrono::milliseconds;
using velta::data::DateTime;

const std::string kFalha = "Falha na Execução";
const std::string kTamanho = "Resposta da API maior que o limite de 1048576 bytes";
const std::string kNiveis = "Resposta da API com mais de 64 níveis de aninhamento";

// One hostile answer and what the log and the error say of it.
struct Hostil {
    const char* nome;
    HostileApi::Answer answer;
    std::string mensagem;     // exact, or after the request's prefix when porPrefixo
    bool porPrefixo = false;  // the message starts with "Erro na requisição" and the resource's path
    bool truncada = false;    // the logged answer is its beginning and says so
};

std::vector<Hostil> hostis() {
    return {
        {"nested a million deep", HostileApi::Answer::nestedStatus(1'000'000), kTamanho, false, true},
        {"nested 100,000 deep (195 KB)", HostileApi::Answer::nestedStatus(100'000), kNiveis, false, true},
        {"100 MB", HostileApi::Answer::huge(100), kTamanho, false, true},
        // The NUL is logged as its JSON escape: the database cannot hold it.
        {"NUL then junk",
         HostileApi::Answer::raw(std::string(R"({"result":1,"status":"OK"})") + '\0' + "lixo"),
         R"({"result":1,"status":"OK"}\u0000lixo)"},
        {"a byte every 700 ms", HostileApi::Answer::trickle(milliseconds(700)), "Read timed out (1500 ms)",
         true},
        {"reset mid-body", HostileApi::Answer::resetMidBody(), "", true},
    };
}

class HostileAnswerTest : public ApiTest {
  protected:
    void SetUp() override {
        ApiTest::SetUp();
        hostile.start();
        setUrl("http://127.0.0.1:" + std::to_string(hostile.port()));
    }
    void TearDown() override {
        hostile.stop();
        ApiTest::TearDown();
    }
    // The line's state and its periods, as one text.
    std::string estado() const {
        return scalar(
            "select concat_ws('|', (select modo_operacao_integracao from velta_pcp.linha_producao"
            " where id_linha_producao = 3), (select string_agg(concat_ws(',', id_corvinelapi_contingencia,"
            " data_fim, usuario_online), ';' order by 1) from velta_pcp.corvinelapi_contingencia))");
    }
    std::string ultimo(const std::string& coluna) const {
        return scalar("select " + coluna +
                      " from velta_mat.integracao_log order by id_integracao_log desc limit 1");
    }
    void esperaMensagem(const Hostil& h, const std::string& caminho, const std::string& mensagem) const {
        if (h.porPrefixo) {
            const std::string prefixo = "Erro na requisição" + caminho + h.mensagem;
            EXPECT_EQ(mensagem.rfind(prefixo, 0), 0u) << mensagem;
        } else {
            EXPECT_EQ(mensagem, h.mensagem);
        }
    }

    HostileApi hostile;
};

// Each of the six operations against each hostile answer: an error with a clear message, a log
// row of the failure (the answer past a bound kept short, saying it was truncated), the line's
// state as it was.
TEST_F(HostileAnswerTest, EveryOperationFailsClearlyLogsAndLeavesTheLineAsItWas) {
    struct Operacao {
        const char* nome;
        std::string caminho;
        std::function<TResultado(tCorvinelApi&)> run;
    };
    const std::vector<Operacao> operacoes = {
        {"schedule send", "/api/escala-abate",
         [](tCorvinelApi& c) { return c.integrarEscalaAbate(kDia, tOperacao::tInsere); }},
        {"schedule withdraw", "/api/escala-abate",
         [](tCorvinelApi& c) { return c.integrarEscalaAbate(kDia, tOperacao::tDelete); }},
        {"weighing send", "/api/pesagem-abate",
         [](tCorvinelApi& c) { return c.integrarPesagensAbate(501, kDia, tOperacao::tInsere); }},
        {"weighing withdraw", "/api/pesagem-abate",
         [](tCorvinelApi& c) { return c.integrarPesagensAbate(501, kDia, tOperacao::tDelete); }},
        {"receiving send", "/api/recebimento",
         [](tCorvinelApi& c) { return c.integrarRecebimentoGado(501, tOperacao::tInsere); }},
        {"receiving withdraw", "/api/recebimento",
         [](tCorvinelApi& c) { return c.integrarRecebimentoGado(501, tOperacao::tDelete); }},
    };
    const std::string antes = estado();
    tCorvinelApi client(*base);
    client.setReadTimeoutMs(1500);
    for (const Operacao& op : operacoes) {
        for (Hostil& h : hostis()) {
            SCOPED_TRACE(std::string(op.nome) + ", " + h.nome);
            hostile.script({h.answer});
            const long long logs = count("select count(*) from velta_mat.integracao_log");
            std::string erro;
            try {
                op.run(client);
                ADD_FAILURE() << "no error";
            } catch (const ApiError& e) {
                erro = e.technicalText().toStdString();
            }
            EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), logs + 1);
            EXPECT_EQ(ultimo("situacao"), kFalha);
            const std::string mensagem = ultimo("mensagem_retorno");
            esperaMensagem(h, op.caminho, mensagem);
            EXPECT_EQ(erro, mensagem);
            if (h.truncada) {
                const std::string retorno = ultimo("json_retorno");
                EXPECT_LT(retorno.size(), 4200u);
                EXPECT_NE(retorno.find("(resposta truncada: guardados os primeiros 4096 de "),
                          std::string::npos);
                EXPECT_EQ(retorno.rfind(h.answer.prefix.substr(0, 20), 0), 0u);
            }
            EXPECT_EQ(estado(), antes);
        }
    }
    // The client still works with a sound answer.
    EXPECT_TRUE(client.integrarEscalaAbate(kDia, tOperacao::tInsere).result);
    EXPECT_EQ(ultimo("situacao"), "Executada");
}

// The bounds are the client's: the exchange stops reading one byte past the byte bound (the log
// says how much came), and a nesting bound of 2 refuses a status of three arrays that 64 admits.
TEST_F(HostileAnswerTest, TheClientsBoundsDecideWhatIsRead) {
    tCorvinelApi client(*base);
    client.setLimitesResposta({1000, 2});
    hostile.script({HostileApi::Answer::huge(3), HostileApi::Answer::nestedStatus(3)});
    EXPECT_THROW(client.integrarEscalaAbate(kDia, tOperacao::tInsere), ApiError);
    EXPECT_EQ(ultimo("mensagem_retorno"), "Resposta da API maior que o limite de 1000 bytes");
    EXPECT_NE(
        ultimo("json_retorno").find("(resposta truncada: guardados os primeiros 1001 de 1001 caracteres"),
        std::string::npos);
    EXPECT_THROW(client.integrarEscalaAbate(kDia, tOperacao::tInsere), ApiError);
    EXPECT_EQ(ultimo("mensagem_retorno"), "Resposta da API com mais de 2 níveis de aninhamento");

    client.setLimitesResposta({});
    hostile.script({HostileApi::Answer::nestedStatus(3)});
    EXPECT_THROW(client.integrarEscalaAbate(kDia, tOperacao::tInsere), ApiError);
    EXPECT_EQ(ultimo("mensagem_retorno"), "[[[]]]");  // refused, judged by its status
}

// Going back online through the same answers: each replay fails with its clear cause and the next
// one runs; the switch ends with the pending logs counted, and nothing of it stays.
TEST_F(HostileAnswerTest, GoingOnlineThroughThemFailsEachReplayAndUndoesTheSwitch) {
    abrirContingencia();
    {
        tCorvinelApi offline(*base);
        for (int i = 0; i < 6; ++i) {
            offline.integrarPesagensAbate(501 + i % 3, kDia, tOperacao::tInsere);
        }
    }
    const std::string antes = estado();
    const long long logs = count("select count(*) from velta_mat.integracao_log");
    std::vector<HostileApi::Answer> answers;
    for (const Hostil& h : hostis()) {
        answers.push_back(h.answer);
    }
    hostile.script(answers);
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.corvinelapi().setReadTimeoutMs(1500);
    c.corvinelapi().setExchangeRunner(offThreadRunner({}));
    c.abrir();
    ASSERT_EQ(c.QLogsContingencia().recordCount(), 6);

    struct Causas : ReplayProgress {
        void setMaximum(int) override {}
        void setPosition(int) override {}
        void replayFailed(int, const QString&, const QString&, const QString& motivo) override {
            motivos.push_back(motivo.toStdString());
        }
        std::vector<std::string> motivos;
    } progresso;
    std::string erro;
    try {
        c.trocarModo(&progresso);
        ADD_FAILURE() << "the switch went through";
    } catch (const ApiError& e) {
        erro = e.technicalText().toStdString();
    }
    // Six offline rows and the six failure rows the replays logged before the rollback.
    EXPECT_EQ(erro, "Não foi possível ativar o modo Online, existem 12 logs pendentes");
    EXPECT_EQ(hostile.requests().size(), 6u);
    const std::vector<Hostil> h = hostis();
    ASSERT_EQ(progresso.motivos.size(), h.size());
    for (std::size_t i = 0; i < h.size(); ++i) {
        SCOPED_TRACE(h[i].nome);
        esperaMensagem(h[i], "/api/pesagem-abate", progresso.motivos[i]);
    }
    EXPECT_FALSE(base->inTransaction());
    EXPECT_TRUE(c.femContingencia());
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), logs);
}

}  // namespace
}  // namespace velta::api::test
