// The integration log on a database in Windows-1252 (as many ERP databases are): an answer with
// characters that encoding lacks is still logged, with those characters escaped as JSON writes
// them, and judged as received; a line in contingency goes back online through such answers.

#include "api/contingencia.h"
#include "api/corvinel_api.h"
#include "api_fixture.h"

#include <libpq-fe.h>

namespace velta::api::test {
namespace {

using velta::data::DateTime;
using velta::tools::FakeApi;

class Win1252Test : public ApiTest {
  protected:
    void SetUp() override {
        db.recreate("WIN1252");
        ApiTest::SetUp();
    }
    std::string ultimo(const std::string& column) const {
        return scalar("select " + column +
                      " from velta_mat.integracao_log order by id_integracao_log desc limit 1");
    }
};

TEST_F(Win1252Test, AnAnswerWithCharactersTheDatabaseLacksIsLoggedEscapedAndJudgedAsReceived) {
    ASSERT_EQ(
        scalar("select pg_encoding_to_char(encoding) from pg_database where datname = current_database()"),
        "WIN1252");
    // The status holds a check mark and a Chinese character (not in Windows-1252), the euro sign
    // (in it) and an emoji (beyond U+FFFF).
    const std::string status = "Recebido \u2713 \u20ac \u732a \U0001F600";
    const std::string escapado = "Recebido \\u2713 \u20ac \\u732a \\ud83d\\ude00";
    struct Case {
        const char* clientEncoding;
        bool aceito;
    } cases[] = {{"WIN1252", true}, {"UTF8", true}, {"WIN1252", false}, {"UTF8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clientEncoding) + (c.aceito ? " accepted" : " refused"));
        ASSERT_EQ(PQsetClientEncoding(conn, c.clientEncoding), 0);
        const std::string resposta =
            std::string(R"({"result":)") + (c.aceito ? "1" : "0") + R"(,"status":")" + status + R"("})";
        api.script({FakeApi::Answer::custom(200, resposta)});
        tCorvinelApi client(*base);
        const long long antes = count("select count(*) from velta_mat.integracao_log");
        QString erro;
        TResultado r;
        try {
            r = client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);
        } catch (const ApiError& e) {
            erro = e.userText();
        }
        EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), antes + 1);
        EXPECT_EQ(ultimo("situacao"), c.aceito ? "Executada" : "Falha na Execução");
        EXPECT_EQ(ultimo("mensagem_retorno"), escapado);
        EXPECT_EQ(ultimo("json_retorno"), std::string(R"({"result":)") + (c.aceito ? "1" : "0") +
                                              R"(,"status":")" + escapado + R"("})");
        if (c.aceito) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_TRUE(r.result);
            EXPECT_EQ(r.mensagemRetorno.toStdString(), status);  // as received
            EXPECT_EQ(r.jsonRetorno.toStdString(), resposta);
        } else {
            EXPECT_EQ(erro.toStdString(), status);
        }
    }
}

TEST_F(Win1252Test, ALineInContingencyGoesBackOnlineThroughSuchAnswers) {
    ASSERT_EQ(PQsetClientEncoding(conn, "WIN1252"), 0);  // as a host on this database connects
    const long long periodo = abrirContingencia();
    {
        tCorvinelApi client(*base);
        client.integrarEscalaAbate(kDia, tOperacao::tInsere);
        client.integrarPesagensAbate(501, kDia, tOperacao::tInsere);
    }
    ASSERT_EQ(count("select count(*) from velta_mat.integracao_log where situacao = 'Offline'"), 2);
    api.setDefaultAnswer(FakeApi::Answer::custom(200, "{\"result\":1,\"status\":\"ok \u2713\"}"));
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    ASSERT_TRUE(c.femContingencia());
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
    EXPECT_FALSE(c.femContingencia());
    EXPECT_EQ(
        scalar("select modo_operacao_integracao from velta_pcp.linha_producao where id_linha_producao = 3"),
        "0");
    EXPECT_EQ(scalar("select data_fim is not null from velta_pcp.corvinelapi_contingencia"
                     " where id_corvinelapi_contingencia = " +
                     std::to_string(periodo)),
              "t");
    EXPECT_EQ(count("select count(*) from velta_mat.integracao_log where situacao = 'Resolvido'"
                    " and mensagem_retorno = 'ok \\u2713'"),
              2);
}

}  // namespace
}  // namespace velta::api::test
