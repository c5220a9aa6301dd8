// Box numbers: the sequence, the company's mask and the line's plant code.

#include "labels/box_number.h"
#include "labels/etiqueta.h"
#include "labels_fixture.h"

namespace velta::labels::test {
namespace {

class BoxNumberTest : public LabelsTest {
  protected:
    void SetUp() override {
        LabelsTest::SetUp();
        empresa = scalar("select codigo_empresa from velta_pcp.linha_producao where id_linha_producao = 1");
        db.exec("delete from velta_pcp.parametro_numero_etiqueta where codigo_empresa = " + empresa);
        // setval marks 1233 as already used, so the next number drawn is 1234.
        db.exec("select setval('velta_pcp.sq_numero_caixa', 1233)");
    }
    // The mask goes into the statement as SQL text, so callers pass null or a literal with its own
    // quotes.
    void parametros(const std::string& mascara, int imprimeEmpresa) {
        db.exec(
            "insert into velta_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, "
            "imprime_empresa) values (" +
            empresa + ", " + mascara + ", " + std::to_string(imprimeEmpresa) + ")");
    }
    QString numero() {
        TEtiqueta e;
        e.idLinhaProducao = 1;
        QString n = GerarNumeroCaixa(*dataBase, e);
        // Must be read after the call, which fills it in.
        codigoFabrica = e.codigoFabricaCodBar;
        return n;
    }
    std::string empresa;
    QString codigoFabrica;
};

TEST_F(BoxNumberTest, WithoutMaskEightDigits) {
    parametros("null", 0);
    EXPECT_EQ(numero(), QStringLiteral("00001234"));
}

TEST_F(BoxNumberTest, PlantCodeAppendedAsThreeDigits) {
    db.exec("update velta_pcp.linha_producao set codigo_fabrica = '7' where id_linha_producao = 1");
    parametros("''", 1);
    EXPECT_EQ(numero(), QStringLiteral("00001234007"));
    // The padding to 007 belongs to the box number only; the request keeps the code as stored.
    EXPECT_EQ(codigoFabrica, QStringLiteral("7"));
}

TEST_F(BoxNumberTest, EmptyPlantCodeGivesNoNumber) {
    db.exec("update velta_pcp.linha_producao set codigo_fabrica = null where id_linha_producao = 1");
    parametros("'000000'", 1);
    EXPECT_EQ(numero(), QString());
}

TEST_F(BoxNumberTest, CompanyMaskIsUsed) {
    parametros("'\"CX\"0000000'", 0);
    // The quoted part is copied literally and the seven zeros pad 1234 to 0001234.
    EXPECT_EQ(numero(), QStringLiteral("CX0001234"));
}

// Without a numbering row for the company the mask is the eight digits and no plant code is
// appended; a plant code that is not a number gives no number when it must be appended.
TEST_F(BoxNumberTest, NoParameterRowAndPlantCodeThatIsNotANumber) {
    struct Caso {
        const char* nome;
        const char* fabrica;
        const char* mascara;  // nullptr: no parameter row
        int imprimeEmpresa;
        QString esperado;
    } casos[] = {
        {"no parameter row", "'7'", nullptr, 0, QStringLiteral("00001234")},
        {"plant code not a number", "'7A'", "null", 1, QString()},
        {"plant code not a number, not appended", "'7A'", "null", 0, QStringLiteral("00001236")},
    };
    // The cases share one sequence, so their order matters: the first draws 1234, the second uses
    // up 1235 although it returns no number, and the third gets 1236.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec("delete from velta_pcp.parametro_numero_etiqueta where codigo_empresa = " + empresa +
                "; update velta_pcp.linha_producao set codigo_fabrica = " + c.fabrica +
                " where id_linha_producao = 1");
        if (c.mascara != nullptr) {
            parametros(c.mascara, c.imprimeEmpresa);
        }
        EXPECT_EQ(numero(), c.esperado);
    }
}

}  // namespace
}  // namespace velta::labels::test
