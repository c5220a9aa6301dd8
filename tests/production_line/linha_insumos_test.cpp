// Input accounts of a line: the checks before posting in order, the family, group and debit
// account fields, against the demo database.

#include "production_line/linha_insumos.h"
#include "linha_sub_fixture.h"

#include <vector>

namespace velta::production_line::test {
namespace {

using data::Variant;

class InsumosTest : public LinhaSubTest {
  protected:
    InsumosLinha& insumos(int idLinha) {
        abreLinha(idLinha);
        i = std::make_unique<InsumosLinha>(base, linha);
        i->abrir();
        return *i;
    }
    data::Field& f(const char* name) { return i->Q_Insumos.fieldByName(QString::fromLatin1(name)); }
    std::vector<std::string> lista(const Pesquisa& p) {
        std::vector<std::string> out;
        data::withQuery(base, p.sql, p.parametros, [&](data::Query& q) {
            for (q.first(); !q.eof(); q.next()) {
                out.push_back(q.field(0).asString().toStdString());
            }
        });
        return out;
    }
    std::unique_ptr<InsumosLinha> i;
};

TEST_F(InsumosTest, ChecksBeforePostingRefuseInOrderWithErrorDialogs) {
    const struct {
        Variant familia, grupo, conta;
        const char* mensagem;
        const char* campo;
    } casos[] = {
        {Variant(), Variant(), Variant(), "É obrigatório informar o grupo! Por favor verifique!", ""},
        {Variant(), Variant(3), Variant(), "É obrigatório informar a família! Por favor verifique!", ""},
        {Variant(1), Variant(3), Variant(),
         "É obrigatório informar a conta contábil de débito! Por favor verifique!", ""},
        {Variant(2), Variant(1), Variant(4),
         "Atenção! O grupo informado não está ativo! Por favor verifique!", "CODIGO_FAMILIA"},
        {Variant(1), Variant(9), Variant(4),
         "Atenção! O grupo informado não está ativo! Por favor verifique!", "CODIGO_FAMILIA"},
        {Variant(2), Variant(3), Variant(21), "", ""},
    };
    InsumosLinha& il = insumos(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        il.Q_Insumos.insert();
        EXPECT_GE(f("id_linha_producao_contabil").asFloat(), 1000);
        EXPECT_EQ(f("id_linha_producao").asFloat(), 1);
        f("CODIGO_FAMILIA").setValue(c.familia);
        f("CODIGO_GRUPO").setValue(c.grupo);
        f("CODIGO_CONTA_DEBITO").setValue(c.conta);
        const Recusa r = recusaDe([&] { il.Q_Insumos.post(); });
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        if (!r.mensagem.isEmpty()) {
            EXPECT_EQ(r.forma, FormaAviso::Erro);
            il.Q_Insumos.cancel();
        }
    }
    il.Q_Insumos.applyUpdates();
    EXPECT_EQ(
        scalar("select codigo_familia || '/' || codigo_grupo || '/' || codigo_conta_debito"
               "  from velta_pcp.linha_producao_contabil where id_linha_producao = 1 and codigo_familia = 2"),
        "2/3/21");
}

TEST_F(InsumosTest, FamilyAndGroupFields) {
    InsumosLinha& il = insumos(1);
    il.Q_Insumos.insert();
    EXPECT_FALSE(il.pesquisaGrupo());  // no family: the group lookup does not open
    f("CODIGO_FAMILIA").setValue(7);
    auto r = il.familiaExit();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QStringLiteral("Família não está cadastrada."));
    EXPECT_TRUE(f("CODIGO_FAMILIA").isNull());
    f("CODIGO_FAMILIA").setValue(1);
    EXPECT_FALSE(il.familiaExit());
    EXPECT_EQ(f("DESC_FAMILIA").asString(), QStringLiteral("Embalagens"));

    // The lookup lists the active groups of the family that the line has not configured yet.
    EXPECT_EQ(lista(*il.pesquisaGrupo()), (std::vector<std::string>{"3"}));
    f("CODIGO_FAMILIA").setValue(2);
    il.familiaExit();
    EXPECT_EQ(lista(*il.pesquisaGrupo()), (std::vector<std::string>{"3", "2"}));  // by name

    // A typed group is checked for existence and activity only.
    const struct {
        int familia, grupo;
        const char* descricao;
    } casos[] = {{1, 1, "Caixas de Papelão"}, {2, 2, "Tripas"}, {2, 1, nullptr}, {1, 9, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo);
        f("CODIGO_FAMILIA").setValue(c.familia);
        f("CODIGO_GRUPO").setValue(c.grupo);
        r = il.grupoExit();
        if (c.descricao != nullptr) {
            EXPECT_FALSE(r);
            EXPECT_EQ(f("DESC_GRUPO").asString(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(f("CODIGO_GRUPO").asFloat(), c.grupo);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensagem, QStringLiteral("Grupo não está cadastrado ou não está ativo."));
            EXPECT_TRUE(f("CODIGO_GRUPO").isNull());
            EXPECT_TRUE(f("DESC_GRUPO").isNull());
        }
    }
    // Without a family the group is cleared.
    f("CODIGO_GRUPO").setValue(2);
    f("CODIGO_FAMILIA").setNull();
    EXPECT_FALSE(il.grupoExit());
    EXPECT_TRUE(f("CODIGO_GRUPO").isNull());
}

TEST_F(InsumosTest, DebitAccountOfTheLineCompanyOrItsBranchActiveOnly) {
    InsumosLinha& il = insumos(1);
    il.Q_Insumos.insert();
    // Chosen in the lookup: the key is stored and the account number shown.
    il.escolheDebito(Variant(21));
    EXPECT_EQ(f("CONTA").asString(), QStringLiteral("3.2.01"));
    EXPECT_FALSE(il.debitoExit());
    EXPECT_EQ(f("CODIGO_CONTA_DEBITO").asFloat(), 21);
    EXPECT_EQ(f("DESC_CONTA").asString(), QStringLiteral("Consumo de Embalagens - Filial Sul"));

    const struct {
        const char* conta;
        int chave;  // 0: refused
    } casos[] = {{"3.1.03", 4}, {"3.1", 1}, {"3.2.01", 21}, {"3.2.02", 0}, {"3.1.99", 0}, {"9.9", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        f("CONTA").setValue(QString::fromLatin1(c.conta));
        const auto r = il.debitoExit();
        if (c.chave != 0) {
            EXPECT_FALSE(r);
            EXPECT_EQ(f("CODIGO_CONTA_DEBITO").asFloat(), c.chave);
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensagem, QStringLiteral("Conta Contabil não está ativa ou não está cadastrada."));
            EXPECT_TRUE(f("CODIGO_CONTA_DEBITO").isNull());
            EXPECT_TRUE(f("DESC_CONTA").isNull());
            EXPECT_EQ(f("CONTA").asString(), QString::fromLatin1(c.conta));  // the typed number stays
        }
    }
    f("CONTA").setNull();
    il.escolheDebito(Variant(4));
    f("CONTA").setValue(QString());
    EXPECT_FALSE(il.debitoExit());
    EXPECT_TRUE(f("CODIGO_CONTA_DEBITO").isNull());

    // The lookup: active accounts of company 1 and of the branch company 3, the company bound.
    const Pesquisa p = il.pesquisaDebito();
    const auto contas = lista(p);
    EXPECT_NE(std::find(contas.begin(), contas.end(), "21"), contas.end());
    EXPECT_EQ(std::find(contas.begin(), contas.end(), "22"), contas.end());
    EXPECT_EQ(std::find(contas.begin(), contas.end(), "9"), contas.end());  // company 2
    EXPECT_EQ(std::find(contas.begin(), contas.end(), "8"), contas.end());  // inactive
}

}  // namespace
}  // namespace velta::production_line::test
