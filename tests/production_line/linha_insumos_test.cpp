// Input accounts of a line: the checks before posting in order, the family, group and debit
// account fields, against the demo database.

#include "production_line/linha_insumos.h"
#include "linha_sub_fixture.h"

#include <vector>

namespace velta::production_line::test {
namespace {

using data::Variant;

// Opens a line and its input accounts over it. Calling insumos again replaces the previous object,
// so f always reads the row of the latest one.
class InsumosTest : public LinhaSubTest {
  protected:
    InsumosLinha& insumos(int idLinha) {
        abreLinha(idLinha);
        i = std::make_unique<InsumosLinha>(base, linha);
        i->abrir();
        return *i;
    }
    data::Field& f(const char* name) { return i->Q_Insumos.fieldByName(QString::fromLatin1(name)); }
    std::unique_ptr<InsumosLinha> i;
};

// The order is group, family, debit account, then whether the group is active. The first case
// lacks all three values and still gets only the group message; the second lacks family and
// account and gets the family message. Only the last case, 2/4/21, is stored.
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
        {Variant(2), Variant(4), Variant(21), "", ""},
    };
    InsumosLinha& il = insumos(1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        il.Q_Insumos.insert();
        // The insert itself fills in the key and the line, so both are there before any field is
        // typed.
        EXPECT_GE(f("id_linha_producao_contabil").asFloat(), 1000);
        EXPECT_EQ(f("id_linha_producao").asFloat(), 1);
        f("CODIGO_FAMILIA").setValue(c.familia);
        f("CODIGO_GRUPO").setValue(c.grupo);
        f("CODIGO_CONTA_DEBITO").setValue(c.conta);
        const Recusa r = recusaDe([&] { il.Q_Insumos.post(); });
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        if (!r.mensagem.isEmpty()) {
            EXPECT_EQ(r.forma, MessageStyle::Error);
            // Cancelling drops the refused row, so the next case starts from a new one instead of
            // leftover values.
            il.Q_Insumos.cancel();
        }
    }
    // The accepted row is applied explicitly here before it is read back from the table.
    il.Q_Insumos.applyUpdates();
    EXPECT_EQ(
        scalar("select codigo_familia || '/' || codigo_grupo || '/' || codigo_conta_debito"
               "  from velta_pcp.linha_producao_contabil where id_linha_producao = 1 and codigo_familia = 2"),
        "2/4/21");
}

// The family, group and debit account are coded fields of the line; over this line's rows the
// group lookup lists only the active groups not configured yet, and the debit account takes the
// branch company's accounts.
TEST_F(InsumosTest, CodedFieldsOfTheRowOverTheLineAndItsBranchCompany) {
    // Stands in for the message dialogs: texts are collected in order and every question is
    // answered with yes, so runExit needs no user.
    struct Anotadas : Messages {
        void show(MessageStyle, const QString& text) override { textos.push_back(text); }
        bool confirm(const QString&) override { return true; }
        std::vector<QString> textos;
    } mensagens;
    InsumosLinha& il = insumos(1);
    il.Q_Insumos.insert();
    // Built once, but the lookups below still follow the family set later through f, because the
    // record refers to the query's current row and not to a snapshot of it.
    const CodedFieldRecord registro{il.Q_Insumos, linha};
    LookupRequest r;
    // The group list depends on the family, so without one there is no lookup to run and lookupFor
    // returns false.
    EXPECT_FALSE(lookupFor(codedField(CodedFieldId::InsumoGrupo), registro, &r));  // no family yet
    // Runs the lookup's statement with its own parameters and returns the first column of every
    // row, which is the code, in the order the statement gives.
    const auto lista = [&](CodedFieldId id) {
        EXPECT_TRUE(lookupFor(codedField(id), registro, &r));
        std::vector<std::string> out;
        data::withQuery(base, r.sql, r.params, [&](data::Query& q) {
            for (q.first(); !q.eof(); q.next()) {
                out.push_back(q.field(0).asString().toStdString());
            }
        });
        return out;
    };
    f("CODIGO_FAMILIA").setValue(1);
    EXPECT_EQ(lista(CodedFieldId::InsumoGrupo), (std::vector<std::string>{"3"}));
    f("CODIGO_FAMILIA").setValue(2);
    // Group 1 of family 2 is missing because it is inactive. Group 4 is listed only while the line
    // has no 2/4 row, so this test must not see the row that the test above stores.
    EXPECT_EQ(lista(CodedFieldId::InsumoGrupo), (std::vector<std::string>{"4", "2"}));  // by name

    const auto contas = lista(CodedFieldId::InsumoContaDebito);
    EXPECT_NE(std::find(contas.begin(), contas.end(), "21"), contas.end());  // the branch company's
    EXPECT_EQ(std::find(contas.begin(), contas.end(), "22"), contas.end());  // inactive
    EXPECT_EQ(std::find(contas.begin(), contas.end(), "9"), contas.end());   // company 2
    // The user types the account code, and runExit turns it into the key 21 and the description.
    f("CONTA").setValue(QStringLiteral("3.2.01"));
    runExit(codedField(CodedFieldId::InsumoContaDebito), base, registro, mensagens);
    EXPECT_EQ(f("CODIGO_CONTA_DEBITO").asFloat(), 21);
    EXPECT_EQ(f("DESC_CONTA").asString(), QStringLiteral("Consumo de Embalagens - Filial Sul"));
    f("CONTA").setValue(QStringLiteral("3.2.02"));
    runExit(codedField(CodedFieldId::InsumoContaDebito), base, registro, mensagens);
    // A code that is not accepted clears the key, so the row cannot keep account 21 beside a
    // different code.
    EXPECT_TRUE(f("CODIGO_CONTA_DEBITO").isNull());
    // Exactly one text in all, which also shows that the successful exit before it stayed silent.
    EXPECT_EQ(
        mensagens.textos,
        (std::vector<QString>{QStringLiteral("Conta Contabil não está ativa ou não está cadastrada.")}));
}

}  // namespace
}  // namespace velta::production_line::test
