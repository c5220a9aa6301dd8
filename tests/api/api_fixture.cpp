/*
 * Prepares the process and the database for the API tests. A global test environment writes a
 * small settings file and points VELTA_PCP_SETTINGS at it before the first test. SetUp then starts
 * the fake API, opens a connection, lets the database component adopt it and stores the fake API's
 * address in the integration row; the server has to start first because the address needs its
 * port. TearDown releases these in reverse order. The two helpers below change the same database
 * while a test runs.
 */
#include "api_fixture.h"

#include "frame/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace velta::api::test {

namespace {

// The application object (translations, the screens' tests) and a settings file without one.
class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        const QString path = dir_->filePath(QStringLiteral("velta_pcp.ini"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[api]\nread_timeout_ms=120000\n");
        }
        f.close();
        ::setenv("VELTA_PCP_SETTINGS", path.toLocal8Bit().constData(), 1);
        // Comes last: the file must be closed, and so flushed, and the variable set before the
        // settings are read again.
        velta::frame::Settings::reload();
    }

  private:
    // Held as a member because QTemporaryDir deletes its directory when destroyed, and the
    // settings file must last as long as the tests.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Runs during static initialisation, before main starts the tests, which is when an environment
// has to be registered. The framework takes ownership of the pointer, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

void ApiTest::SetUp() {
    api.start();
    conn = db.connect();
    base = std::make_unique<velta::data::Database>(QStringLiteral("Data_Base"));
    // The connection stays the test's own: base works on it, but TearDown detaches it and closes
    // it separately.
    base->adopt(conn);
    setUrl("http://127.0.0.1:" + std::to_string(api.port()));
    // The line starts without contingency history (the demo plant has some).
    exec("delete from velta_mat.integracao_log; delete from velta_pcp.corvinelapi_contingencia");
    // A slaughter day of line 3: two lots of orders with API identifiers (two corrals on the
    // first), a lot of an order without one, carcass weighings, a receiving with its item, scale
    // weighing and producer invoice.
    exec(R"sql(
insert into velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_ordem_compra_integracao, data_abate)
values (501, 1, 3, 88501, '2024-06-12'), (502, 1, 3, 88502, '2024-06-12'), (503, 1, 3, null, '2024-06-12'),
       (123, 1, 3, 88123, '2024-06-12');
insert into velta_pec.pesagem_gado (id_pesagem_gado, data_pesagem, placa, peso_bruto, peso_tara, peso_liquido)
values (501, '2024-06-11 08:30:00', 'XYZ9A87', 30000, 13000, 17000);
insert into velta_pec.recebimento_gado (id_recebimento_gado, data_emissao, conferente, id_ordem_compra_gado,
    id_pesagem_gado, meio_transporte, observacao, km_recebimento, uf_placa, cabecas_negociada)
values (501, '2024-06-11 09:00:00', 'Ana "Conferente"', 501, 501, 'Rodoviário', null, 85.5, 'GO', 38);
insert into velta_pec.item_recebimento_gado (id_item_recebimento_gado, id_especie_gado, id_recebimento_gado, quantidade, id_raca)
values (501, 1, 501, 38, 2);
insert into velta_pec.lote_abate (id_lote_abate, data, sequencia, numero_lote, id_ordem_compra_gado, integral,
    situacao_lote, rastreado, habilitado_ue, qtde_graxa_boi, qtde_graxa_vaca, data_fechamento, usuario_fechamento)
values (501, '2024-06-12', 1, 7001, 501, 1, 'F', 1, 0, 12.5, 7, '2024-06-12 17:45:10', 'supervisor'),
       (502, '2024-06-12 10:00:00', 2, 7002, 502, 1, 'A', 0, 0, null, null, null, null),
       (503, '2024-06-12', 3, 7003, 503, 1, 'A', 0, 0, null, null, null, null),
       (123, '2024-05-01', 1, 123, 123, 1, 'A', 0, 0, null, null, null, null);
insert into velta_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral,
    quantidade, quantidade_morto, quantidade_rejeitado, quantidade_emergencia, situacao)
values (501, 501, 501, 4, 20, 0, 1, 0, 'A'), (502, 501, 501, 5, 18, 1, 0, 0, 'A'), (503, 503, null, 6, 10, 0, 0, 0, 'A');
insert into velta_pec.carcaca_pesagem (id_carcaca_pesagem, carcaca1, carcaca2, peso1, peso2, id_lote_abate,
    id_especie_gado, origem, modificado, tara, nome_terminal)
values (501, 1, 2, 131.25, 129.5, 501, 1, 'B', 0, 1.2, 'BALANCA01'), (502, 3, 4, 120, null, 501, 1, 'B', 0, 1.2, 'BALANCA01'),
       (503, 1, 2, 100, 99, 503, 1, 'B', 0, 1.2, 'BALANCA02');
insert into velta_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, serie, data_emissao, valor_total)
values (501, 501, 9901, '1', '2024-06-10', 170000);
insert into velta_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, peso, valor_unitario)
values (501, 501, 1, 38, 17000, 10);
)sql");
}

// The framework calls this even when SetUp stopped halfway, so base and conn are checked before
// use.
void ApiTest::TearDown() {
    if (base) {
        // A test may end inside a transaction; it is rolled back while base still holds the
        // connection.
        if (base->inTransaction()) {
            base->rollback();
        }
        // Must come before the reset and before PQfinish, so that base no longer holds the
        // connection when it is closed.
        base->detach();
        base.reset();
    }
    if (conn) {
        PQfinish(conn);
    }
    api.stop();
}

// Writes user and password together with the address, so a test that changed the credentials has
// the fixture's own again after this call.
void ApiTest::setUrl(const std::string& url) const {
    exec("update velta_mat.integracao_api set url = '" + url + "', usuario = '" + kUsuario + "', senha = '" +
         kSenha + "' where nome = 'CORVINELAPI'");
}

// Being offline takes both statements: mode 1 on the line, and a period row without data_fim,
// which is the open period that the logs refer to. The caller's id is used as the key, so a test
// can place other periods below and above it.
long long ApiTest::abrirContingencia(long long id) const {
    exec(
        "insert into velta_pcp.corvinelapi_contingencia (id_corvinelapi_contingencia, id_linha_producao, "
        "data_inicio,"
        " motivo, usuario_contingencia) values (" +
        std::to_string(id) +
        ", 3, '2024-06-12 06:00:00', 'rede fora', 'velta');"
        "update velta_pcp.linha_producao set modo_operacao_integracao = 1 where id_linha_producao = 3");
    return id;
}

}  // namespace velta::api::test
