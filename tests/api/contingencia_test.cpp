// The contingency of a line: going offline and going online with the replays, in one
// transaction, against the real database and the fake API.

#include "api/contingencia.h"
#include "api_fixture.h"

#include <thread>

namespace velta::api::test {
namespace {

using velta::data::DateTime;
using velta::tools::FakeApi;

class Progresso : public ReplayProgress {
  public:
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override {
        positions.push_back(p);
        if (onPosition) {
            onPosition(p);
        }
    }
    void replayFailed(int p, const QString& identificador, const QString& chave,
                      const QString& motivo) override {
        failures.push_back(
            QStringLiteral("%1|%2|%3|%4").arg(p).arg(identificador, chave, motivo).toStdString());
    }
    int maximum = -1;
    std::vector<int> positions;
    std::vector<std::string> failures;
    std::function<void(int)> onPosition;
};

class ContingenciaTest : public ApiTest {
  protected:
    std::string linha(const std::string& column) const {
        return scalar("select " + column + " from velta_pcp.linha_producao where id_linha_producao = 3");
    }
    // Goes offline through the use case and logs n operations while offline.
    long long offlineComLogs(int n) {
        CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
        c.abrir();
        c.QCorvinelAPIContingencia()
            .fieldByName(QStringLiteral("motivo"))
            .setValue(QStringLiteral("rede caiu"));
        EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
        tCorvinelApi client(*base);
        const std::vector<std::function<void()>> ops = {
            [&] { client.integrarEscalaAbate(kDia, tOperacao::tInsere); },
            [&] { client.integrarPesagensAbate(501, kDia, tOperacao::tInsere); },
            [&] { client.integrarRecebimentoGado(501, tOperacao::tInsere); },
        };
        for (int i = 0; i < n; ++i) {
            ops[static_cast<std::size_t>(i) % ops.size()]();
        }
        return std::stoll(
            scalar("select max(id_corvinelapi_contingencia) from velta_pcp.corvinelapi_contingencia"));
    }
};

TEST_F(ContingenciaTest, ALineWithoutPeriodGoesOfflineWithAReason) {
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    EXPECT_FALSE(c.femContingencia());
    velta::data::Query& p = c.QCorvinelAPIContingencia();
    EXPECT_EQ(p.fieldByName(QStringLiteral("descricao_linha")).asString(), QStringLiteral("3-Abate Bovinos"));
    EXPECT_EQ(p.fieldByName(QStringLiteral("usuario_contingencia")).asString(), QStringLiteral("velta"));
    const std::int64_t id = p.fieldByName(QStringLiteral("id_corvinelapi_contingencia")).asInteger();
    EXPECT_GT(id, 1000);

    // Without a reason (blanks only) nothing is stored.
    p.fieldByName(QStringLiteral("motivo")).setValue(QStringLiteral("   "));
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::SemMotivo);
    EXPECT_EQ(count("select count(*) from velta_pcp.corvinelapi_contingencia"), 0);
    EXPECT_EQ(linha("modo_operacao_integracao"), "0");

    p.fieldByName(QStringLiteral("motivo")).setValue(QStringLiteral("Internet fora do ar"));
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
    EXPECT_TRUE(c.femContingencia());
    EXPECT_FALSE(base->inTransaction());
    EXPECT_EQ(scalar("select concat_ws('|', id_corvinelapi_contingencia, id_linha_producao, motivo, "
                     "usuario_contingencia,"
                     " data_fim is null, data_inicio is not null) from velta_pcp.corvinelapi_contingencia"),
              std::to_string(id) + "|3|Internet fora do ar|velta|t|t");
    EXPECT_EQ(linha("modo_operacao_integracao"), "1");

    // Shown again: the period is open, in edit, with its (empty) pending logs.
    CorvinelApiContingencia again(*base, 3, QStringLiteral("3-Abate Bovinos"));
    again.abrir();
    EXPECT_TRUE(again.femContingencia());
    EXPECT_EQ(again.QLogsContingencia().recordCount(), 0);
}

TEST_F(ContingenciaTest, TheLatestPeriodDecidesEvenWhenOlderOnesAreOpen) {
    exec(
        "insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, id_linha_producao, "
        "data_inicio,"
        " data_fim) values (800, 3, '2024-06-01', null), (801, 3, '2024-06-02', '2024-06-03')");
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    EXPECT_FALSE(c.femContingencia());
    // Leaving without switching: the prepared period is dropped.
    c.descartar();
    EXPECT_EQ(count("select count(*) from velta_pcp.corvinelapi_contingencia"), 2);
}

// Going online with zero, one and two logs left pending; a failure anywhere in the middle
// leaves the period open, the line offline and no log row of the replays.
TEST_F(ContingenciaTest, GoingOnlineCommitsOnlyWhenNoLogIsLeftPending) {
    // A replay that fails logs its own failure, which is pending too; a key that does not
    // convert fails before anything is sent or logged. The message counts the pending logs of
    // the list reloaded after the replays: a failed replay's row beside the row it replayed.
    struct Case {
        const char* name;
        int logs;
        std::vector<FakeApi::Answer> answers;
        bool stopApi;
        bool badKey;
        int left;
        int requests;
        int failed;  // replays whose failure the progress heard of
    } cases[] = {
        {"no pending log", 0, {}, false, false, 0, 0, 0},
        {"three accepted", 3, {}, false, false, 0, 3, 0},
        {"a key that does not convert", 2, {}, false, true, 1, 1, 1},
        {"the second refused",
         3,
         {FakeApi::Answer::accepted(), FakeApi::Answer::refused("Lote fechado")},
         false,
         false,
         2,
         3,
         1},
        {"refused and HTTP 500",
         3,
         {FakeApi::Answer::refused("x"), FakeApi::Answer::accepted(), FakeApi::Answer::httpError("erro")},
         false,
         false,
         4,
         3,
         2},
        {"three refused",
         3,
         {FakeApi::Answer::refused("a"), FakeApi::Answer::refused("b"), FakeApi::Answer::refused("c")},
         false,
         false,
         6,
         3,
         3},
        // An empty answer fails without a message: nothing to tell, but its failure row is pending.
        {"empty answer and not JSON",
         2,
         {FakeApi::Answer::empty(), FakeApi::Answer::notJson("<h1>")},
         false,
         false,
         4,
         2,
         1},
        {"API not reachable", 2, {}, true, false, 4, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(
            "delete from velta_mat.integracao_log; delete from velta_pcp.corvinelapi_contingencia;"
            " update velta_pcp.linha_producao set modo_operacao_integracao = 0 where id_linha_producao = 3");
        if (!api.running()) {
            api.start(api.port());
        }
        const long long periodo = offlineComLogs(k.logs);
        if (k.badKey) {
            exec(
                "update velta_mat.integracao_log set chave_caracter = '2024-06-12' where identificador like "
                "'enviarEscala%'");
        }
        const long long logsAntes = count("select count(*) from velta_mat.integracao_log");
        api.clear();
        api.script(k.answers);
        if (k.stopApi) {
            api.stop();
        }
        CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
        c.abrir();
        ASSERT_TRUE(c.femContingencia());
        ASSERT_EQ(c.QLogsContingencia().recordCount(), k.logs);
        Progresso progresso;
        QString erro;
        try {
            EXPECT_EQ(c.trocarModo(&progresso), CorvinelApiContingencia::Troca::Feita);
        } catch (const ApiError& e) {
            erro = e.technicalText();
        }
        EXPECT_FALSE(base->inTransaction());
        EXPECT_EQ(progresso.maximum, k.logs);
        std::vector<int> esperado;
        for (int i = 0; i <= k.logs; ++i) {
            esperado.push_back(i);
        }
        EXPECT_EQ(progresso.positions, esperado);
        EXPECT_EQ(progresso.failures.size(), static_cast<std::size_t>(k.failed));
        EXPECT_EQ(api.requestCount(), static_cast<std::size_t>(k.requests));
        const std::string fim = scalar(
            "select concat_ws('|', data_fim is not null, usuario_online) from "
            "velta_pcp.corvinelapi_contingencia where id_corvinelapi_contingencia = " +
            std::to_string(periodo));
        if (k.left == 0) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_FALSE(c.femContingencia());
            EXPECT_EQ(fim, "t|velta");
            EXPECT_EQ(linha("modo_operacao_integracao"), "0");
            EXPECT_EQ(count("select count(*) from velta_mat.integracao_log where situacao = 'Resolvido'"),
                      2 * k.logs);
        } else {
            EXPECT_EQ(
                erro.toStdString(),
                (k.left == 1
                     ? QStringLiteral("Não foi possível ativar o modo Online, existe 1 log pendente")
                     : QStringLiteral("Não foi possível ativar o modo Online, existem %1 logs pendentes")
                           .arg(k.left))
                    .toStdString());
            EXPECT_TRUE(c.femContingencia());
            EXPECT_EQ(fim, "f");
            EXPECT_EQ(linha("modo_operacao_integracao"), "1");
            EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), logsAntes);
            EXPECT_EQ(count("select count(*) from velta_mat.integracao_log where situacao = 'Offline'"),
                      k.logs);
            // The screen shows the period as stored again, with every log still pending.
            EXPECT_EQ(c.QLogsContingencia().recordCount(), k.logs);
            EXPECT_TRUE(c.QCorvinelAPIContingencia().fieldByName(QStringLiteral("data_fim")).isNull());
        }
    }
}

// A database failure in one replay (its log row refused, or its document unreadable) is rolled
// back to that replay's savepoint: the replay stays pending and the loop goes on, so every other
// replay is sent and resolved. The switch then fails on the pending log, undoes everything, and
// the progress heard why. Once the database accepts again the same use case goes online.
TEST_F(ContingenciaTest, ADatabaseFailureInOneReplayLeavesItPendingAndTheLoopGoesOn) {
    struct Caso {
        const char* nome;
        const char* falha;
        const char* conserto;
        const char* mensagem;
        std::size_t enviados;  // requests of the three replays
        int posicao;           // the replay that failed
    };
    const Caso casos[] = {
        {"the weighings' log row is refused",
         "create function public.recusa_pesagem() returns trigger language plpgsql as $$ begin"
         " if new.situacao = 'Resolvido' and new.identificador like 'enviarPesagens%' then"
         " raise exception 'registro de pesagem bloqueado'; end if; return new; end $$;"
         "create trigger recusa_pesagem before insert on velta_mat.integracao_log"
         " for each row execute function public.recusa_pesagem()",
         "drop trigger recusa_pesagem on velta_mat.integracao_log", "registro de pesagem bloqueado", 3, 2},
        {"the receiving's invoices cannot be read",
         "alter table velta_pec.nota_fiscal_produtor rename to nota_fiscal_guardada",
         "alter table velta_pec.nota_fiscal_guardada rename to nota_fiscal_produtor", "nota_fiscal_produtor",
         2, 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        exec(
            "delete from velta_mat.integracao_log; delete from velta_pcp.corvinelapi_contingencia;"
            " update velta_pcp.linha_producao set modo_operacao_integracao = 0 where id_linha_producao = 3");
        const long long periodo = offlineComLogs(3);
        exec(caso.falha);
        const long long logsAntes = count("select count(*) from velta_mat.integracao_log");
        api.clear();
        CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
        c.corvinelapi().setExchangeRunner(offThreadRunner({}));
        c.abrir();
        Progresso progresso;
        QString erro;
        try {
            c.trocarModo(&progresso);
            ADD_FAILURE() << "the switch went through";
        } catch (const ApiError& e) {
            erro = e.technicalText();
        }
        EXPECT_EQ(erro, QStringLiteral("Não foi possível ativar o modo Online, existe 1 log pendente"));
        EXPECT_FALSE(base->inTransaction());
        EXPECT_EQ(api.requestCount(), caso.enviados);
        EXPECT_EQ(progresso.positions, (std::vector<int>{0, 1, 2, 3}));
        ASSERT_EQ(progresso.failures.size(), 1u);
        EXPECT_EQ(progresso.failures[0].rfind(std::to_string(caso.posicao) + "|", 0), 0u)
            << progresso.failures[0];
        EXPECT_NE(progresso.failures[0].find(caso.mensagem), std::string::npos) << progresso.failures[0];
        EXPECT_TRUE(c.femContingencia());
        EXPECT_EQ(linha("modo_operacao_integracao"), "1");
        EXPECT_EQ(scalar("select data_fim is null from velta_pcp.corvinelapi_contingencia where "
                         "id_corvinelapi_contingencia = " +
                         std::to_string(periodo)),
                  "t");
        EXPECT_EQ(count("select count(*) from velta_mat.integracao_log"), logsAntes);
        EXPECT_EQ(c.QLogsContingencia().recordCount(), 3);

        exec(caso.conserto);
        api.clear();
        EXPECT_EQ(c.trocarModo(&progresso), CorvinelApiContingencia::Troca::Feita);
        EXPECT_EQ(linha("modo_operacao_integracao"), "0");
        EXPECT_EQ(api.requestCount(), 3u);
    }
}

// The exchanges leave the calling thread while the statements stay on it; a second switch
// asked for while one runs does nothing.
TEST_F(ContingenciaTest, ExchangesRunAwayFromTheCallerAndNoSecondSwitchStarts) {
    offlineComLogs(2);
    api.setDefaultAnswer(FakeApi::Answer::noAnswer(std::chrono::milliseconds(150)));
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    int esperas = 0;
    const std::thread::id caller = std::this_thread::get_id();
    bool esperaNoChamador = true;
    c.corvinelapi().setExchangeRunner(offThreadRunner([&] {
        ++esperas;
        esperaNoChamador = esperaNoChamador && std::this_thread::get_id() == caller;
    }));
    c.abrir();
    Progresso progresso;
    std::vector<CorvinelApiContingencia::Troca> segundas;
    progresso.onPosition = [&](int) { segundas.push_back(c.trocarModo()); };
    EXPECT_EQ(c.trocarModo(&progresso), CorvinelApiContingencia::Troca::Feita);
    EXPECT_GE(esperas, 10);  // about 300 ms of answers awaited in 15 ms steps
    EXPECT_TRUE(esperaNoChamador);
    EXPECT_EQ(segundas,
              std::vector<CorvinelApiContingencia::Troca>(3, CorvinelApiContingencia::Troca::JaEmAndamento));
    EXPECT_EQ(linha("modo_operacao_integracao"), "0");
}

// Pending logs replay in the order they were logged, across days (the log's time is text in
// day/month/year form: 30 June comes before 1 July).
TEST_F(ContingenciaTest, PendingLogsReplayInTheOrderTheyWereLoggedAcrossDays) {
    const long long periodo = abrirContingencia();
    const std::string recurso = scalar(
        "select id_integracao_recurso from velta_mat.integracao_recurso where nome_recurso = 'PesagemAbate'");
    // Keys from the log's own sequence: a replay resolves only the rows logged before it.
    const std::string p = std::to_string(periodo);
    exec(
        "insert into velta_mat.integracao_log (id_integracao_recurso, timestamp_log, identificador, chave, "
        "situacao,"
        " id_corvinelapi_contingencia) values"
        " (" +
        recurso + ", '01/07/2024 09:00:00', 'enviarPesagensAbate (id_lote_abate)', 501, 'Offline', " + p +
        "),"
        " (" +
        recurso + ", '30/06/2024 10:00:00', 'enviarPesagensAbate (id_lote_abate)', 503, 'Offline', " + p +
        "),"
        " (" +
        recurso + ", '02/06/2024 08:00:00', 'excluirPesagensAbate (id_lote_abate)', 502, 'Offline', " + p +
        ")");
    const auto idDa = [&](const char* chave) {
        return scalar(std::string("select id_integracao_log from velta_mat.integracao_log where chave = ") +
                      chave);
    };
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    std::vector<std::string> ids;
    for (int r = 0; r < c.QLogsContingencia().recordCount(); ++r) {
        ids.push_back(c.QLogsContingencia().valueAt(r, 0).toString().toStdString());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{idDa("502"), idDa("503"), idDa("501")}));
    api.clear();
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
    const auto requests = api.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "POST");  // the withdrawal, as itself
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_NE(requests[1].body.find("503"), std::string::npos);
    EXPECT_NE(requests[2].body.find("501"), std::string::npos);
}

// The pending logs of a period are its "Offline" rows and its failures ("Falha..."), whatever the
// letter case; rows already executed or resolved are not replayed.
TEST_F(ContingenciaTest, OfflineAndFailedRowsArePendingAndNothingElse) {
    const long long periodo = abrirContingencia();
    const std::string p = std::to_string(periodo);
    exec(
        "insert into velta_mat.integracao_log (id_integracao_recurso, timestamp_log, identificador, chave,"
        " chave_caracter, situacao, id_corvinelapi_contingencia) values"
        " (1, '12/06/2024 08:00:00', 'enviarEscalaAbate (Data Abate)', null, '12/06/2024', 'Offline', " +
        p +
        "),"
        " (2, '12/06/2024 08:01:00', 'enviarPesagensAbate (id_lote_abate)', 501, null, 'Falha na "
        "Execução', " +
        p +
        "),"
        " (2, '12/06/2024 08:02:00', 'excluirPesagensAbate (id_lote_abate)', 503, null, 'FALHA', " +
        p +
        "),"
        " (3, '12/06/2024 08:03:00', 'enviarRecebimento (Ordem Compra Gado)', 501, null, 'Executada', " +
        p +
        "),"
        " (2, '12/06/2024 08:04:00', 'enviarPesagensAbate (id_lote_abate)', 502, null, 'Resolvido', " +
        p +
        "),"
        " (2, '12/06/2024 08:05:00', 'enviarPesagensAbate (id_lote_abate)', 501, null, 'Offline', null)");
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    std::vector<std::string> situacoes;
    for (int r = 0; r < c.QLogsContingencia().recordCount(); ++r) {
        situacoes.push_back(
            c.QLogsContingencia().fieldByName(QStringLiteral("situacao")).asString().toStdString());
        c.QLogsContingencia().next();
    }
    EXPECT_EQ(situacoes, (std::vector<std::string>{"Offline", "Falha na Execução", "FALHA"}));
    api.clear();
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
    const auto requests = api.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "http://127.0.0.1/api/escala-abate");
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(linha("modo_operacao_integracao"), "0");
}

// Going offline refused by the database: everything is rolled back (no period, the line online)
// and the reason typed stays for another try.
TEST_F(ContingenciaTest, ARefusedGoingOfflineLeavesNoPeriodAndKeepsTheReason) {
    exec(
        "create function velta_pcp.recusa_modo() returns trigger language plpgsql as $$"
        " begin raise exception 'modo recusado'; end $$;"
        "create trigger recusa_modo before update of modo_operacao_integracao on velta_pcp.linha_producao"
        " for each row execute function velta_pcp.recusa_modo()");
    CorvinelApiContingencia c(*base, 3, QStringLiteral("3-Abate Bovinos"));
    c.abrir();
    c.QCorvinelAPIContingencia().fieldByName(QStringLiteral("motivo")).setValue(QStringLiteral("rede caiu"));
    EXPECT_THROW(c.trocarModo(), velta::data::Error);
    EXPECT_FALSE(base->inTransaction());
    EXPECT_FALSE(c.femContingencia());
    EXPECT_EQ(count("select count(*) from velta_pcp.corvinelapi_contingencia"), 0);
    EXPECT_EQ(linha("modo_operacao_integracao"), "0");
    EXPECT_EQ(c.QCorvinelAPIContingencia().fieldByName(QStringLiteral("motivo")).asString(),
              QStringLiteral("rede caiu"));
    exec("drop trigger recusa_modo on velta_pcp.linha_producao");
    EXPECT_EQ(c.trocarModo(), CorvinelApiContingencia::Troca::Feita);
    EXPECT_EQ(scalar("select motivo from velta_pcp.corvinelapi_contingencia"), "rede caiu");
}

}  // namespace
}  // namespace velta::api::test
