// The shared database routines over a real session of the demo database.

#include "frame/db_routines.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/data_module.h"
#include "frame_fixture.h"
#include "ui/data_controls.h"
#include "ui/db_grid.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>

namespace velta::test {
namespace {

using velta::data::Database;
using velta::data::Variant;
using namespace velta::frame;

using DbRoutinesTest = FrameTest;

// The company is set once through the host's connection and once through DataModule_Library, and
// each time read back from the other side. That agrees only while both work in one database
// session.
TEST_F(DbRoutinesTest, CompanyNameAndCurrentCompany) {
    sync();
    execOn(host, "select velta.pkg_velta__set_empresa(2)");
    EXPECT_EQ(EmpresaAtual(), Variant(2));
    // The type is checked apart from the value, so a company delivered as text fails here even if
    // the comparison above would accept it.
    EXPECT_EQ(EmpresaAtual().type(), Variant::Type::Integer);
    // Only a to z are upper-cased: the accented letter stays as stored.
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("FRIGORíFICO MODELO LTDA"));
    // A code without a row gives an empty name, not an error. QString equality does not tell null
    // from empty, so either passes.
    EXPECT_EQ(NomeEmpresa(999), QString());

    // The count is taken after the lookups above, so it covers just the two calls that follow. If
    // it stays equal, codes 0 and -1 were answered without a statement to the database.
    const auto before = Database::totalStatementCount();
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_EQ(Database::totalStatementCount(), before);

    EXPECT_EQ(UsuarioBanco(), QStringLiteral("velta"));

    DataModule_Library->SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual(), Variant(3));
    EXPECT_EQ(scalarOn(host, "select velta.pkg_velta__get_empresa()"), "3");  // the host's session
}

TEST_F(DbRoutinesTest, ServerClockFollowsTheDatabase) {
    sync();
    // One day of offset tells the two clocks apart: a time taken from this computer would miss the
    // database's by about 86400 seconds, far outside the tolerance below.
    db.setClockOffsetSeconds(86400);
    const auto expected = velta::data::DateTime::parseIso(scalarOn(host, "select velta.sysdate()"));
    const auto server = DataHoraServidor();
    // The expected time is read first, so the second reading can only be equal or later. One
    // second is allowed because the clock may tick between the two statements.
    EXPECT_LE(expected.secondsTo(server), 1);
    EXPECT_GE(expected.secondsTo(server), 0);
    // The time comes in whole seconds, without a fraction.
    EXPECT_EQ(server.msecs() % 1000, 0);
}

TEST_F(DbRoutinesTest, BuscaValor) {
    sync();
    // Company 3 exists but loses its trade name, so the table below can show that a null value and
    // a missing row give the same null Variant. A caller cannot tell the two apart from the
    // result.
    execOn(host, "update velta_fis.empresa set nome_fantasia = null where codigo_empresa = 3");
    const QString table = QStringLiteral("VELTA_FIS.EMPRESA");
    const QString key = QStringLiteral("CODIGO_EMPRESA");
    struct Case {
        const char* column;
        const char* condition;
        Variant keyValue;
        Variant expected;
    };
    // The key may come as text: "2" finds the row whose numeric code is 2. The condition narrows
    // the search in addition to the key, so company 1 is found with ATIVA = 1 and lost with ATIVA
    // = 0, while an empty condition restricts nothing.
    const Case cases[] = {
        {"RAZAO_SOCIAL", "", Variant(1), Variant("Velta Alimentos S.A.")},
        {"RAZAO_SOCIAL", "", Variant("2"), Variant("Frigorífico Modelo Ltda")},
        {"RAZAO_SOCIAL", "", Variant(404), Variant()},  // no row
        {"NOME_FANTASIA", "", Variant(3), Variant()},   // the value is null
        {"RAZAO_SOCIAL", "ATIVA = 1", Variant(1), Variant("Velta Alimentos S.A.")},
        {"RAZAO_SOCIAL", "ATIVA = 0", Variant(1), Variant()},  // the condition excludes the row
        {"RAZAO_SOCIAL", "", Variant(), Variant()},            // a null key matches nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " / " + c.condition + " / " +
                     c.keyValue.toString().toStdString());
        EXPECT_EQ(BuscaValor(table, QString::fromLatin1(c.column), key, QString::fromLatin1(c.condition),
                             c.keyValue),
                  c.expected);
    }
    // An expression as key column, compared with the key as text.
    EXPECT_EQ(BuscaValor(table, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("upper(NOME_FANTASIA)"), {},
                         Variant("VELTA ALIMENTOS"))
                  .toInt(),
              1);
}

TEST_F(DbRoutinesTest, ProximaSequencia) {
    sync();
    // The blanks around the name are dropped: this call and the next, without blanks, draw from
    // the same sequence. The second result is first + 1 only as long as nothing else draws a
    // number in between.
    const double first = ProximaSequencia(QStringLiteral("  velta_pcp.sq_processo  "));
    EXPECT_EQ(ProximaSequencia(QStringLiteral("velta_pcp.sq_processo")), first + 1);

    // A try block is used because the text matters as well as the throw: the message carries the
    // name without its blanks. FAIL() leaves the test at once if no exception comes.
    try {
        ProximaSequencia(QStringLiteral("  velta_pcp.sq_que_nao_existe "));
        FAIL() << "a missing sequence must fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Sequence velta_pcp.sq_que_nao_existe não existe!");
    }

    // Inside a transaction the failure does not spoil it.
    Database& base = Database::byAlias(QStringLiteral("data_base"));
    base.startTransaction();
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back. The next call therefore gets a number only if the failed lookup left the transaction
    // usable.
    EXPECT_THROW(ProximaSequencia(QStringLiteral("velta_pcp.sq_que_nao_existe")), std::exception);
    // The earlier calls gave first and first + 1, so first + 2 also shows that the failed calls
    // consumed no number.
    EXPECT_EQ(ProximaSequencia(QStringLiteral("velta_pcp.sq_processo")), first + 2);
    base.rollback();
}

TEST_F(DbRoutinesTest, RegistroAlterado) {
    sync();
    EXPECT_FALSE(RegistroAlterado(nullptr));
    velta::data::Query q(QStringLiteral("Data_Base"));
    // The cross join adds a date column that is null, so the comparison of old and current values
    // also meets a null field that is never assigned.
    q.setSql(
        QStringLiteral("select codigo_empresa, razao_social, nome_fantasia, data_cadastro\n"
                       "from velta_fis.empresa e cross join (select null::timestamp(0) data_cadastro) t\n"
                       "where codigo_empresa = 1"));
    EXPECT_FALSE(RegistroAlterado(&q));  // not open
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing

    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    // The field goes from "Velta Alimentos S.A." to "Outra" and back, and the answer goes from
    // true to false. It depends on the old and current values, not on whether a field was
    // assigned.
    q.fieldByName(QStringLiteral("razao_social")).setValue(Variant("Outra"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.fieldByName(QStringLiteral("razao_social")).setValue(Variant("Velta Alimentos S.A."));
    EXPECT_FALSE(RegistroAlterado(&q));  // the old value typed back
    q.cancel();

    // An appended record has no stored row to compare with. It counts as changed as soon as one
    // field has a value, here nome_fantasia.
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q));  // a new record with every field null
    q.fieldByName(QStringLiteral("nome_fantasia")).setValue(Variant("Nova"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
}

TEST_F(DbRoutinesTest, CompanyLogo) {
    sync();
    // LogotipoEmpresa takes no argument: the session's current company picks the row, so it must
    // be the same company 1 that the updates below change.
    execOn(host, "select velta.pkg_velta__set_empresa(1)");
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no logo stored

    QImage logo(12, 7, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The PNG bytes travel as hex digits and are decoded by the server, so binary data needs no
    // escaping inside the SQL text.
    execOn(host, "update velta_fis.empresa set logotipo = decode('" + png.toHex().toStdString() +
                     "', 'hex') where codigo_empresa = 1");
    const QImage read = LogotipoEmpresa();
    EXPECT_EQ(read.size(), QSize(12, 7));

    // Bytes that are no picture give no logo, never an error.
    execOn(host, "update velta_fis.empresa set logotipo = '\\x00ff00'::bytea where codigo_empresa = 1");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(DbRoutinesTest, LayoutDateOfUse) {
    sync();
    const std::string id = scalarOn(host, "select min(id_layout_exp) from velta_ven.layout_exp");
    // The date is cleared first. If the call changed nothing, the comparison below would give null
    // instead of "t", and an older date cannot pass by accident.
    execOn(host, "update velta_ven.layout_exp set data_utilizacao = null where id_layout_exp = " + id);
    SetarDataUtilizacaoLayout(QStringLiteral("data_base"), std::stod(id));
    // The clock may tick between the update and this check, so a date one second old is accepted
    // too.
    EXPECT_EQ(scalarOn(host,
                       "select data_utilizacao = velta.sysdate() or data_utilizacao = velta.sysdate() - "
                       "interval '1 second' from velta_ven.layout_exp where id_layout_exp = " +
                           id),
              "t");
}

TEST_F(DbRoutinesTest, IntegrationFieldsOfALine) {
    sync();
    velta::data::Query q(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("select 1 utiliza_integ_api_corvinel, 2 modo_operacao_integracao"));
    q.open();
    EXPECT_TRUE(UtilizaIntegApiCorvinel(q));
    EXPECT_EQ(ModoOperacaoIntegracao(q), 2);
    // A null flag reads as false. This row has no modo_operacao_integracao column, so only the
    // flag is asked for.
    q.setSql(QStringLiteral("select null::numeric utiliza_integ_api_corvinel"));
    q.open();
    EXPECT_FALSE(UtilizaIntegApiCorvinel(q));
}

TEST_F(DbRoutinesTest, SessionParametersKeepTheirOrderAndAreConsumed) {
    // Another session's rows are neither read nor deleted.
    PGconn* other = db.connect();
    // This row has the same name as one of the host's but the value 3. If rows were read across
    // sessions, it would show up as a second LANGUAGE line.
    execOn(other,
           "insert into velta.velta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    sync(
        "insert into velta.velta_session (name, c_value, n_value) values "
        "('*BDE*SERVER NAME', 'velta', 1), ('*BDE*LANGUAGE', '2', 2), ('*BDE*DEFAULT*BDE* COMPANY', '7', 3),"
        "('OUTRA', 'x', 0)");
    // The marker *BDE* is removed wherever it stands in a name, not only at the front:
    // "*BDE*DEFAULT*BDE* COMPANY" becomes "DEFAULT COMPANY". The row OUTRA has no marker and gives
    // no line.
    EXPECT_EQ(DataModule_Library->parameterLines(),
              (QStringList{QStringLiteral("SERVER NAME=velta"), QStringLiteral("LANGUAGE=2"),
                           QStringLiteral("DEFAULT COMPANY=7")}));
    EXPECT_EQ(DataModule_Library->Database1.params().value(QStringLiteral("DEFAULT COMPANY")),
              QStringLiteral("7"));
    // The rows are deleted once they are read. In LIKE the asterisks are plain characters and only
    // the percent sign is a wildcard.
    EXPECT_EQ(scalarOn(host, "select count(*) from velta.velta_session where name like '*BDE*%'"), "0");
    EXPECT_EQ(scalarOn(host, "select count(*) from velta.velta_session"), "1");  // not a hand-over row
    EXPECT_EQ(scalarOn(other, "select c_value from velta.velta_session"), "3");
    PQfinish(other);

    // A second hand-over without rows empties the list.
    sync();
    EXPECT_TRUE(DataModule_Library->parameterLines().isEmpty());
}

TEST_F(DbRoutinesTest, HabilitaControles) {
    sync();
    QWidget panel;
    auto* edit = new QLineEdit(&panel);
    auto* masked = new QLineEdit(&panel);
    // The input mask alone separates this edit from the one above: a plain edit becomes read-only,
    // a masked one is disabled.
    masked->setInputMask(QStringLiteral("99/99/9999"));
    auto* memo = new QPlainTextEdit(&panel);
    auto* button = new QPushButton(&panel);
    auto* label = new QLabel(&panel);
    auto* group = new QGroupBox(&panel);
    auto* check = new QCheckBox(group);
    auto* date = new QDateEdit(group);
    auto* combo = new QComboBox(group);  // not a kind the rules name: kept as it is
    auto* dataCombo = new velta::ui::DBComboBox(group);
    auto* view = new QTableView(group);
    auto* lookup = new velta::ui::DBLookupComboBox(group);
    auto* grid = new velta::ui::DBGrid(group);
    auto* radios = new velta::ui::DBRadioGroup(QStringLiteral("Tipo"), group);
    radios->setItems({QStringLiteral("A"), QStringLiteral("B")}, {Variant(1), Variant(2)});
    auto* drawnGroup = new QWidget(group);  // a control that chooses its rule
    // This dynamic property makes a plain QWidget follow the enabled rule, although its class
    // alone would not say how to treat it.
    drawnGroup->setProperty("habilitaControles", QStringLiteral("enabled"));

    HabilitaControles(&panel, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());  // text can still be selected and copied
    EXPECT_FALSE(masked->isEnabled());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    // The group must stay enabled itself, because Qt disables all children of a disabled widget.
    // The combo inside it would then report disabled too.
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(dataCombo->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_FALSE(lookup->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(drawnGroup->isEnabled());
    EXPECT_FALSE(radios->isEnabled());  // the group as a whole, not only its buttons

    HabilitaControles(&panel, true);
    EXPECT_FALSE(edit->isReadOnly());
    // The list also holds combo, dataCombo and view, which were never disabled: enabling must
    // leave them usable as well.
    for (QWidget* w : std::initializer_list<QWidget*>{masked, memo, button, check, date, combo, dataCombo,
                                                      view, lookup, grid, drawnGroup, radios}) {
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    }
    // The date edit's own line edit was never touched.
    EXPECT_FALSE(date->findChild<QLineEdit*>()->isReadOnly());
}

TEST(NomeEstacaoTest, ClientNameOrComputerName) {
    // The buffer starts zeroed and gethostname gets one byte less than its size, so the name is
    // terminated even if it was cut.
    char buffer[256] = {};
    ASSERT_EQ(gethostname(buffer, sizeof buffer - 1), 0);
    // The fallback is the computer's name cut to 15 characters, with only a to z upper-cased.
    const QString computer = upperAscii(QString::fromLocal8Bit(buffer).left(15));
    struct Case {
        const char* clientName;  // nullptr: not set
        QString expected;
    };
    // A client name is used only if it passes the checks, otherwise the computer's name is
    // returned. The checks see the trimmed text but the result is the untrimmed one: " pc12"
    // passes with four characters and returns with its leading blank, while "ab  " counts as two
    // and is refused.
    const Case cases[] = {
        {nullptr, computer},
        {"", computer},
        {"   ", computer},
        {"Console", computer},
        {"MS Sans Serif", computer},
        {"abc", computer},  // shorter than 4
        {"pc?01", computer},
        {"pc\xc3\xbf"
         "01",
         computer},                              // holds ÿ
        {"console", QStringLiteral("CONSOLE")},  // the comparison is exact
        {"caixa07", QStringLiteral("CAIXA07")},
        {"esta\xc3\xa7\xc3\xa3o1", QStringLiteral("ESTAçãO1")},  // a to z only are upper-cased
        {" pc12", QStringLiteral(" PC12")},                      // returned as read, not trimmed
        {" Console ", computer},                                 // the checks take the trimmed name
        {"MS Sans Serif  ", computer},
        {"ab  ", computer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clientName ? c.clientName : "(unset)");
        if (c.clientName) {
            // The last argument makes setenv overwrite the value left by the previous case.
            setenv("ClientName", c.clientName, 1);
        } else {
            unsetenv("ClientName");
        }
        EXPECT_EQ(NomeEstacao(), c.expected);
    }
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("ClientName");
}

TEST(HexParaStringTest, DecodesUtf16LittleEndian) {
    // Each character takes four digits, low byte first: in "E900ac20" the bytes E9 00 give U+00E9
    // (é) and AC 20 give U+20AC (€).
    const std::pair<const char*, QString> cases[] = {
        {"41004200", QStringLiteral("AB")},
        {"4100420", QStringLiteral("A")},  // seven digits: three bytes, one character
        {"410042", QStringLiteral("A")},   // an odd trailing byte
        {"e900", QStringLiteral("é")},     // either case
        {"E900ac20", QStringLiteral("é€")},
        {"", QString()},
        {"4100zz00", QStringLiteral("A")},  // decoding stops at the first pair that is not hex
    };
    for (const auto& [hex, expected] : cases) {
        EXPECT_EQ(HexParaString(QString::fromLatin1(hex)), expected) << hex;
    }
}

TEST(IifTest, ChoosesByCondition) {
    // The two choices differ in type as well as value, so returning the wrong one cannot pass.
    EXPECT_EQ(Iif(true, Variant(1), Variant("b")), Variant(1));
    EXPECT_EQ(Iif(false, Variant(1), Variant("b")), Variant("b"));
}

}  // namespace
}  // namespace velta::test
