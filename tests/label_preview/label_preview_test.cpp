// The preview over the demo database: every demo layout expanded by the engine's own expansion,
// drawn, and its barcodes read back to the data the database holds; refusals; the program
// velta-label-preview; and the pre-label preview, which keeps nothing and reaches no printer.

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "label_preview/decoders.h"
#include "label_preview/gui_env.h"
#include "label_preview/previsao_layout.h"
#include "label_preview/zpl_render.h"
#include "labels/layout_registro_campo.h"
#include "labels/printer_routes.h"
#include "prelabels/prelabel_core.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace velta::label_preview {
namespace {

// The initializer runs before main, so the environment is already registered when googletest
// starts. Googletest then owns and deletes the object, which is why the pointer is not used again.
[[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new test::GuiEnv);

using Parametros = std::vector<std::pair<const char*, QString>>;

// Turns name and value pairs into the parameter source that expandirLayout calls. The lambda
// ignores its argument and captures the pairs by copy, so it stays valid after the caller's table
// is gone. The names are held as bare pointers, so they must be string literals or live as long.
ParametrosDoLayout lista(const Parametros& valores) {
    // Each call builds a new list, because the list owns its parameters through unique_ptr and
    // could not be handed out twice.
    return [valores](const QString&) {
        labels::TParametrosEtiquetaList l;
        for (const auto& [nome, valor] : valores) {
            l.Add(std::make_unique<labels::TParametrosEtiqueta>(
                labels::TParametrosEtiqueta{QString::fromLatin1(nome), data::Variant(valor), 0}));
        }
        return l;
    };
}

// The tests work over two separate paths to one database. The previews run on base, while db
// prepares rows and reads the state back. Work that base has not committed is therefore invisible
// to estado(), whereas a committed row or a moved sequence shows up in it.
class PreviewTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base = std::make_unique<data::Database>(QStringLiteral("Data_Base"));
        base->open(QString::fromStdString(db.conninfo()));
        data::executeSql(*base, QStringLiteral("select velta.pkg_velta__set_empresa(1)"));
    }
    void TearDown() override { base.reset(); }

    // Everything a preview could touch: pre-label rows and their balance, boxes, the layouts'
    // dates of use, the pre-label sequence.
    std::string estado() const {
        // Five parts are joined with '|'. Rows are ordered by their own text before hashing, so
        // physical order does not matter. The coalesce calls keep empty tables and null dates in
        // the result: concat_ws skips a null part, and string_agg would drop a layout whose text
        // became null. The sequence part needs both values, because the first nextval on a fresh
        // sequence changes is_called but leaves last_value alone. Since nextval survives a
        // rollback, this part also reveals a number taken in a transaction that was undone.
        return db.scalar(
            "select concat_ws('|',"
            " (select md5(coalesce(string_agg(t::text, ',' order by t::text), '')) from "
            "velta_pcp.pre_etiqueta t),"
            " (select md5(coalesce(string_agg(t::text, ',' order by t::text), '')) from "
            "velta_pcp.pre_etiqueta_saldo t),"
            " (select md5(coalesce(string_agg(t::text, ',' order by t::text), '')) from "
            "velta_pcp.lote_entrada t),"
            " (select md5(string_agg(id_layout_exp || '=' || coalesce(data_utilizacao::text, ''), ',' "
            "   order by id_layout_exp)) from velta_ven.layout_exp),"
            " (select last_value || '/' || is_called from velta_pcp.sq_pre_etiqueta))");
    }

    std::unique_ptr<data::Database> base;
};

// Eight cases run at three printer resolution codes, giving 24 expansions. Each one is expanded
// without writing, drawn, and compared with values that were read from the database or passed as
// parameters. Database state and label files are compared once, after all the runs.
TEST_F(PreviewTest, EveryDemoLayoutExpandsDrawsAndItsBarcodesReadBackAtEveryResolution) {
    const QString caixa = QString::fromStdString(
        db.scalar("select numero_caixa from velta_pcp.lote_entrada where id_lote_entrada = 1"));
    // When id_alfa is null the label is expected to carry the number itself, padded to seven
    // digits: pre-label 3 becomes 0000003.
    const QString alfa = QString::fromStdString(
        db.scalar("select coalesce(id_alfa, lpad(id_pre_etiqueta::text, 7, '0')) from velta_pcp.pre_etiqueta "
                  "where id_pre_etiqueta = 3"));
    // The left join keeps the product row even when it has no text in language 3; the coalesce
    // then falls back to the product's own description.
    const QString descricaoEn =
        QString::fromStdString(db.scalar("select coalesce(pp.descricao, p.descricao) from velta_ven.produto "
                                         "p left join velta_ven.produto_pcp pp "
                                         "on pp.sequencial_produto = p.sequencial_produto and pp.id_idioma = "
                                         "3 where p.sequencial_produto = 1"));
    // An empty box number must stop the test here, because an empty barras below means "no barcode
    // expected" and would turn four cases into a different check.
    ASSERT_FALSE(caixa.isEmpty());
    struct Caso {
        int layout;
        Parametros parametros;
        QString barras;  // empty: the layout has no barcode
        QString texto;   // a text field the label must hold, when given
    };
    // The expected barcode is either the number given as a parameter or one looked up from the row
    // that the parameter points to. Layout 5, for example, receives the id of box row 1 and must
    // show that row's numero_caixa.
    const Caso casos[] = {
        {1, {{"NUMERO_CAIXA", "3"}, {"ID_IDIOMA", "1"}, {"CODIGO_EMPRESA", "1"}}, alfa, {}},
        {2,
         {{"NUMERO_CAIXA", "42"}, {"QUANTIDADE", "15"}, {"CODIGO_EMPRESA", "1"}},
         QStringLiteral("42"),
         QStringLiteral("Qtd: 15")},
        {3, {{"NUMERO_CAIXA", "42"}}, {}, QStringLiteral("ERRO")},
        {5, {{"ID_LOTE_ENTRADA", "1"}, {"ID_IDIOMA", "1"}}, caixa, {}},
        {7, {{"NUMERO_CAIXA", caixa}, {"ID_IDIOMA", "1"}}, caixa, {}},
        {21, {{"NUMERO_CAIXA", caixa}, {"ID_IDIOMA", "1"}}, caixa, {}},
        {8, {{"SEQUENCIAL_PRODUTO", "1"}, {"ID_IDIOMA", "3"}}, {}, descricaoEn},
        {20, {{"NUMERO_CAIXA", caixa}, {"ID_IDIOMA", "1"}}, caixa, {}},
    };
    const std::string antes = estado();
    // The print of a record-and-field layout writes a label file there; the preview writes none.
    // A temporary folder of this test's own, so that labels printed by tests running beside it
    // do not show up in it.
    QTemporaryDir tmp;
    // If the folder could not be created, its path would be useless as TMPDIR, so the test ends
    // before touching the environment.
    ASSERT_TRUE(tmp.isValid());
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing. The destructor below relies on that difference.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // A destructor does the restoring because a failed ASSERT returns from the middle of the
    // loops. Being declared after tmp, this object is destroyed first, so TMPDIR stops naming the
    // folder before the folder is deleted.
    struct RestauraTmp {
        QByteArray valor;
        ~RestauraTmp() {
            if (valor.isNull()) {
                qunsetenv("TMPDIR");
            } else {
                qputenv("TMPDIR", valor);
            }
        }
    } restaura{tmpAntes};
    // The label folder is asked for after TMPDIR has been changed; the order matters if the path
    // is to follow the new value.
    const QDir pastaEtiquetas(labels::pastaArquivosEtiqueta());
    const QStringList arquivosAntes = pastaEtiquetas.entryList(QDir::Files);
    for (const Caso& c : casos) {
        for (const char* codigo : {"1", "2", "3"}) {
            ProgramasLayout p;
            // The result is stored in p, outside the lambda, because drawing and checking take
            // place after semGravar has returned.
            semGravar(*base, true, [&] {
                p = expandirLayout(*base, c.layout, lista(c.parametros), QString::fromLatin1(codigo));
            });
            // This has to be an ASSERT, since the lines below index the first program.
            ASSERT_EQ(p.programas.size(), 1) << c.layout;
            // The drawing scale comes from the same code that was given to the expansion. A
            // program written for one resolution and drawn at another would have the wrong size.
            const ProgramaRenderizado r =
                renderizarZpl(p.programas[0], OpcoesRender{pontosPorMm(QString::fromLatin1(codigo))});
            ASSERT_EQ(r.etiquetas.size(), 1u)
                << c.layout << " " << codigo << ": " << p.programas[0].toStdString();
            const EtiquetaRenderizada& e = r.etiquetas[0];
            // Whatever the renderer could not draw is listed rather than silently dropped, so an
            // unsupported command in a demo layout fails here with its text.
            EXPECT_TRUE(r.todosNaoDesenhados().isEmpty())
                << c.layout << " " << codigo << ": " << r.todosNaoDesenhados().join(u'|').toStdString();
            const QList<test::Lido> lidos = test::lerZbar(e.imagem);
            if (c.barras.isEmpty()) {
                // A symbol found on a layout without a barcode is also a failure, for example when
                // lines or text are mistaken for bars.
                EXPECT_TRUE(lidos.isEmpty()) << c.layout;
            } else {
                ASSERT_EQ(lidos.size(), 1) << c.layout << " " << codigo;
                EXPECT_EQ(lidos[0].dados, c.barras) << c.layout << " " << codigo;
                EXPECT_EQ(lidos[0].tipo, QStringLiteral("CODE-128"));
                // No start code in the data: subset B, as printed, (n + 3) x 11 + 2 modules long.
                static const QRegularExpression bc(QStringLiteral("\\^BY(\\d+).*\\^BC([NRIB]?)"),
                                                   QRegularExpression::DotMatchesEverythingOption);
                // Group 1 is the module width and group 2 the orientation, so ^BY2^BCN gives 2 and
                // N. The dot has to match line breaks because the two commands may stand on
                // different lines of the program.
                const QRegularExpressionMatch m = bc.match(p.programas[0]);
                ASSERT_TRUE(m.hasMatch()) << p.programas[0].toStdString();
                for (const ElementoDesenhado& el : e.elementos) {
                    // In ^BC data, '>' introduces start codes and subset changes, which take a
                    // symbol of their own or pack digits in pairs. The length formula counts one
                    // symbol per character, so a program containing '>' anywhere skips this check.
                    if (el.comando == QLatin1String("BC") && !p.programas[0].contains(u'>')) {
                        // R and B turn the symbol by a quarter, so its length runs along the
                        // height of the drawn area instead of the width.
                        const bool deitado =
                            m.captured(2) == QLatin1String("R") || m.captured(2) == QLatin1String("B");
                        // The three extra symbols are start, check and stop, and the stop is two
                        // modules longer than the others. The data 42 gives (2 + 3) x 11 + 2 = 57
                        // modules, or 114 dots at a module width of 2.
                        EXPECT_EQ(deitado ? el.area.height() : el.area.width(),
                                  m.captured(1).toInt() * ((el.dados.size() + 3) * 11 + 2))
                            << c.layout << " " << codigo << ": " << el.dados.toStdString();
                    }
                }
            }
            if (!c.texto.isEmpty()) {
                // The text may sit in any drawn element and may be only part of its data, hence
                // the search through all of them with contains.
                bool achou = false;
                for (const ElementoDesenhado& el : e.elementos) {
                    achou = achou || el.dados.contains(c.texto);
                }
                EXPECT_TRUE(achou) << c.layout << ": " << c.texto.toStdString() << " in "
                                   << p.programas[0].toStdString();
            }
        }
    }
    // The snapshot is compared after the loops, so a difference says that some run left a trace
    // but not which one.
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(pastaEtiquetas.entryList(QDir::Files), arquivosAntes);
}

// Each case must fail with a LayoutError whose message contains the given fragment. The last case
// calls layout 5 without ID_LOTE_ENTRADA, a parameter that the same layout accepts in the test
// above, so the missing value is what triggers the refusal.
TEST_F(PreviewTest, InactiveMissingOrEmptyLayoutsAreRefusedWithTheOperatorsMessage) {
    struct Caso {
        int layout;
        Parametros parametros;
        const char* mensagem;
    } casos[] = {
        {6, {{"NUMERO_CAIXA", "1"}}, "encontra-se inativo"},
        {9, {}, "encontra-se inativo"},
        {999, {}, "não localizado"},
        {5, {{"ID_LOTE_ENTRADA", "999999"}, {"ID_IDIOMA", "1"}}, "não retornou linhas"},
        {7, {{"NUMERO_CAIXA", "9999999"}, {"ID_IDIOMA", "1"}}, "não retornou linhas"},
        {5, {{"ID_IDIOMA", "1"}}, "não previsto na Rotina de Impressão"},
    };
    for (const Caso& c : casos) {
        try {
            semGravar(*base, true,
                      [&] { expandirLayout(*base, c.layout, lista(c.parametros), QStringLiteral("1")); });
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << c.layout << " expanded";
        } catch (const labels::LayoutError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        // The exception passes through semGravar, which must still end its transaction; otherwise
        // the next case would start inside the one left open.
        EXPECT_FALSE(base->inTransaction());
    }
}

// Runs velta-label-preview; its exit code, output and errors.
struct Saida {
    int codigo = -1;
    QString texto;
};
// Waits at most 60 seconds for the program. Standard output comes first in the text and standard
// error after it, so the order of lines does not show which was written first.
Saida executar(const QStringList& argumentos) {
    QProcess p;
    p.setProgram(qEnvironmentVariable("VELTA_BINARY_DIR") + QStringLiteral("/tools/velta-label-preview"));
    p.setArguments(argumentos);
    p.start();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// The program says what the GS1 check found, and its exit status tells a script: 3 when a GS1
// symbol has a problem (the picture is written all the same), 0 when every one passes.
TEST_F(PreviewTest, TheProgramReportsGs1ProblemsInItsOutputAndExitStatus) {
    QTemporaryDir dir;
    // In the first case the 13 digits 0789123456789, weighted 3, 1, 3 and so on, add up to 135, so
    // the check digit is 5 and the given 4 is wrong. The second case carries 31 February 2025. The
    // third has the right digit and a real date, so linha is null and no GS1 line may appear.
    struct Caso {
        const char* dados;
        int codigo;
        const char* linha;
    } casos[] = {
        {">;>80107891234567894>6>8"
         "10L1",
         3, "GS1: ^BC em 40,40: (01) dígito verificador inválido: 4, o certo é 5"},
        {">;>81725023110>6L1", 3, "GS1: ^BC em 40,40: (17) data inexistente 250231"},
        {">;>801078912345678951725123110>6L1", 0, nullptr},
    };
    for (const Caso& c : casos) {
        QFile f(dir.filePath(QStringLiteral("gs1.zpl")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("^XA^PW900^FO40,40^BY2^BCN,80,Y,N,N^FD") + c.dados + "^FS^XZ");
        // Closing flushes the data to disk before the separate process reads the file.
        f.close();
        const QString png = dir.filePath(QStringLiteral("gs1.png"));
        // All cases write to the same picture name. Without removing it, a picture left by the
        // previous case would satisfy the existence check below.
        QFile::remove(png);
        const Saida s = executar({QStringLiteral("--file"), f.fileName(), QStringLiteral("--png"), png});
        EXPECT_EQ(s.codigo, c.codigo) << c.dados << ": " << s.texto.toStdString();
        EXPECT_TRUE(QFile::exists(png)) << c.dados;
        if (c.linha) {
            // The output is split so that the expected text must be a complete line, not just a
            // fragment of one.
            EXPECT_TRUE(s.texto.split(u'\n').contains(QString::fromUtf8(c.linha))) << s.texto.toStdString();
        } else {
            EXPECT_FALSE(s.texto.contains(QStringLiteral("GS1:"))) << s.texto.toStdString();
        }
    }
}

// --compare: a supervisor runs it on the layout before and after a change.
TEST_F(PreviewTest, TheProgramComparesTwoProgramsSideBySide) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.zpl")), b = dir.filePath(QStringLiteral("b.zpl"));
    // The two programs differ only in the vertical origin, 10 against 60, so the single expected
    // difference is a move. Each QFile closes at the end of its pass, before the program is
    // started.
    for (const auto& [nome, zpl] :
         {std::pair{a, QByteArray("^XA^PW400^LL200^FO100,10^A0N,30,30^FDPESO^FS^XZ")},
          std::pair{b, QByteArray("^XA^PW400^LL200^FO100,60^A0N,30,30^FDPESO^FS^XZ")}}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zpl);
    }
    const QString png = dir.filePath(QStringLiteral("diff.png"));
    const Saida s = executar({QStringLiteral("--compare"), a, b, QStringLiteral("--png"), png});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("label 1: ^A0 \"PESO\": movido de 100,10 para 100,60")))
        << s.texto.toStdString();
    // The picture holds three panels as wide as the label and two gaps of 16 dots: 3 x 400 + 2 x
    // 16 = 1232 wide, at the label's own height of 200.
    EXPECT_EQ(QImage(png).size(), QSize(3 * 400 + 2 * 16, 200));
    // A comparison with a single program is a usage error, reported as exit status 2.
    EXPECT_EQ(executar({QStringLiteral("--compare"), a, QStringLiteral("--png"), png}).codigo, 2);
    // B with a second label: the counts are named and the second picture has its own file.
    QFile f(b);
    // Appending keeps the first label of B as it was, so the new label has no partner in A and
    // must be reported as existing in B alone.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("^XA^PW400^LL200^FO10,10^GB50,50,50^FS^XZ");
    f.close();
    const Saida duas = executar({QStringLiteral("--compare"), a, b, QStringLiteral("--png"), png});
    EXPECT_TRUE(duas.texto.contains(QStringLiteral("labels: 1 in A, 2 in B"))) << duas.texto.toStdString();
    EXPECT_TRUE(duas.texto.contains(QStringLiteral("label 2: só em B: ^GB em 10,10")))
        << duas.texto.toStdString();
    // The number goes before the extension: diff.png is the name asked for, and the second label's
    // picture becomes diff-2.png.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("diff-2.png"))));

    // Two layouts with the same parameters: both expanded read-only, then compared.
    const std::string antes = estado();
    const QString caixa = QString::fromStdString(
        db.scalar("select numero_caixa from velta_pcp.lote_entrada where id_lote_entrada = 1"));
    const QString layouts = dir.filePath(QStringLiteral("layouts.png"));
    // The parameters are given once and serve both layouts, so each side is expanded for the same
    // box.
    const Saida l = executar(
        {QStringLiteral("--compare"), QStringLiteral("--conninfo"), QString::fromStdString(db.conninfo()),
         QStringLiteral("--layout"), QStringLiteral("20"), QStringLiteral("--layout"), QStringLiteral("21"),
         QStringLiteral("--param"), QStringLiteral("NUMERO_CAIXA=") + caixa, QStringLiteral("--param"),
         QStringLiteral("ID_IDIOMA=1"), QStringLiteral("--png"), layouts});
    EXPECT_EQ(l.codigo, 0) << l.texto.toStdString();
    EXPECT_TRUE(l.texto.contains(QStringLiteral("layout 20 - "))) << l.texto.toStdString();
    EXPECT_TRUE(l.texto.contains(QStringLiteral("layout 21 - "))) << l.texto.toStdString();
    EXPECT_TRUE(l.texto.contains(QStringLiteral("label 1: "))) << l.texto.toStdString();
    const QImage lado(layouts);
    EXPECT_FALSE(lado.isNull());
    // The barcode of the same box on both sides of the picture.
    EXPECT_EQ(test::lerZbar(lado.copy(0, 0, lado.width() / 3, lado.height())).value(0).dados, caixa);
    EXPECT_EQ(estado(), antes);
}

TEST_F(PreviewTest, TheProgramWritesTheAskedFilesOnlyAndNothingInTheDatabase) {
    QTemporaryDir dir;
    const QString conninfo = QString::fromStdString(db.conninfo());
    const std::string antes = estado();
    const QString caixa = QString::fromStdString(
        db.scalar("select numero_caixa from velta_pcp.lote_entrada where id_lote_entrada = 1"));
    // Resolution code 2 must be reported as 12 dots per millimetre in the program's output.
    Saida s =
        executar({QStringLiteral("--conninfo"), conninfo, QStringLiteral("--layout"), QStringLiteral("20"),
                  QStringLiteral("--param"), QStringLiteral("NUMERO_CAIXA=") + caixa,
                  QStringLiteral("--param"), QStringLiteral("ID_IDIOMA=1"), QStringLiteral("--resolution"),
                  QStringLiteral("2"), QStringLiteral("--png"), dir.filePath(QStringLiteral("caixa.png")),
                  QStringLiteral("--pdf"), dir.filePath(QStringLiteral("caixa.pdf"))});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("12 dots/mm"))) << s.texto.toStdString();
    // entryList sorts by name, which puts the PDF before the PNG. Comparing the full list also
    // proves that no further file was written to the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("caixa.pdf"), QStringLiteral("caixa.png")}));
    const QImage png(dir.filePath(QStringLiteral("caixa.png")));
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(test::lerZbar(png).size(), 1);
    EXPECT_EQ(test::lerZbar(png)[0].dados, caixa);
    EXPECT_EQ(estado(), antes);

    // A program file, as the printer would receive it.
    QFile f(dir.filePath(QStringLiteral("p.zpl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes e7 and e3 are not valid UTF-8 here, so the file has to be read as the printer's
    // single-byte text. The second escape ends at 'o' because that is not a hexadecimal digit; a
    // following letter from a to f would be taken into it.
    f.write("^XA^PW400^LL200^FO20,20^A0N,30,30^FDA\xe7\xe3o^FS^XZ");  // Windows-1252
    f.close();
    s = executar({QStringLiteral("--file"), f.fileName(), QStringLiteral("--png"),
                  dir.filePath(QStringLiteral("p.png"))});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The size follows from ^PW400 and ^LL200 in the file.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("p.png"))).size(), QSize(400, 200));

    // A data query that would write is refused by the read-only transaction; nothing is kept.
    db.exec(
        "insert into velta_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, tipo, id_idioma, "
        "sql, "
        "layout_etiqueta) values (77, 'Grava', 1, 1, 'ZPL', 1, "
        "'with n as (insert into velta_pcp.pre_etiqueta (id_pre_etiqueta, usuario_criacao, data_criacao, "
        "sequencial_produto, id_linha_producao) values (9999, session_user, now(), 1, 1) returning "
        "id_pre_etiqueta) select id_pre_etiqueta as \"N\" from n', '^XA^FO10,10^A0N,30,30^FD<<N>>^FS^XZ')");
    // A new snapshot is needed because the layout just inserted is itself part of the state; the
    // earlier one no longer matches.
    const std::string semGravacao = estado();
    s = executar({QStringLiteral("--conninfo"), conninfo, QStringLiteral("--layout"), QStringLiteral("77"),
                  QStringLiteral("--png"), dir.filePath(QStringLiteral("grava.png"))});
    // Status 1 marks a failed run, as opposed to 2 for wrong usage and 3 for a GS1 problem.
    EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("read-only"))) << s.texto.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("grava.png"))));
    EXPECT_EQ(estado(), semGravacao);

    // Usage errors.
    EXPECT_EQ(executar({QStringLiteral("--layout"), QStringLiteral("20"), QStringLiteral("--png"),
                        QStringLiteral("x.png")})
                  .codigo,
              2);
    // The call above names a layout without a connection; this one has a program but asks for no
    // output file. Both count as wrong usage.
    EXPECT_EQ(executar({QStringLiteral("--file"), f.fileName()}).codigo, 2);
}

// The product preview runs once on its own and once inside a caller's transaction. The barcodes
// read from the two pictures are kept and compared at the end with the number the sequence really
// gives out.
TEST_F(PreviewTest, PreLabelPreviewShowsTheNextLabelKeepsNothingAndReachesNoPrinter) {
    // Every send of any port would pass here first.
    static std::atomic<int> envios{0};
    // The first function accepts every port and the second only counts, so a send that reaches
    // this route is recorded instead of leaving the process. The counter is static, so the lambda
    // needs no capture and does not depend on this test's stack, and atomic because labels may be
    // sent from other threads.
    labels::registerPrinterRoute({QStringLiteral("contador de testes"),
                                  [](const QString&, labels::SendKind) { return true; },
                                  [](const QString&, const QString&, labels::SendKind, int) { ++envios; }});
    qputenv("ClientName", "ESTACAO03");  // the workstation of resolution code 3
    prelabels::LinhaPreEtiqueta linha;
    linha.id = 1;
    linha.layoutProduto = data::Variant(1);
    linha.layoutQuantidade = data::Variant(2);
    linha.idAlfanumerico = true;
    prelabels::ProdutoPlanejado produto;
    produto.sequencialProduto = data::Variant(1);
    produto.idFamilia = data::Variant(1);
    produto.gerar = 1;
    const std::string antes = estado();
    QStringList lidosProduto;

    // The second pass covers a caller that already has a transaction open, where the preview has
    // to undo its own work without ending the caller's.
    for (bool emTransacao : {false, true}) {
        if (emTransacao) {
            base->startTransaction();
        }
        const prelabels::PreviaPreEtiqueta p = prelabels::previaPreEtiquetaProduto(*base, linha, produto);
        EXPECT_EQ(p.resolucao, QStringLiteral("3"));
        ASSERT_EQ(p.programas.size(), 1);
        const ProgramaRenderizado r = renderizarZpl(p.programas[0], OpcoesRender{pontosPorMm(p.resolucao)});
        ASSERT_EQ(r.etiquetas.size(), 1u);
        const QList<test::Lido> lidos = test::lerZbar(r.etiquetas[0].imagem);
        ASSERT_EQ(lidos.size(), 1);
        lidosProduto << lidos[0].dados;
        if (emTransacao) {
            // The caller's transaction must still be open after the preview. It is rolled back
            // here so that the checks below start with none.
            EXPECT_TRUE(base->inTransaction());
            base->rollback();
        }
    }
    const prelabels::PreviaPreEtiqueta n = prelabels::previaPreEtiquetaNumerada(*base, linha, 57, 1200);
    ASSERT_EQ(n.programas.size(), 1);
    // Here the scale is given directly as 24 dots per millimetre instead of being derived from the
    // preview's resolution code.
    const ProgramaRenderizado r = renderizarZpl(n.programas[0], OpcoesRender{24});
    // at() throws if no label was drawn, where plain indexing would be undefined; the next line
    // can then index freely.
    ASSERT_EQ(test::lerZbar(r.etiquetas.at(0).imagem).size(), 1);
    EXPECT_EQ(test::lerZbar(r.etiquetas[0].imagem)[0].dados, QStringLiteral("57"));

    // This comparison has to come before the nextval at the end of the test, which moves the
    // sequence and so changes the state.
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(envios.load(), 0);
    EXPECT_FALSE(base->inTransaction());

    // An inactive layout: the user's message, nothing kept.
    linha.layoutProduto = data::Variant(6);
    // Layout 6 is one of the inactive layouts from the refusal test. The message must be exactly
    // the one built for that number, and the state must again be unchanged after the exception.
    try {
        prelabels::previaPreEtiquetaProduto(*base, linha, produto);
        ADD_FAILURE() << "an inactive layout previewed";
    } catch (const labels::LayoutError& e) {
        EXPECT_EQ(e.message(), prelabels::mensagemLayoutInativo(data::Variant(6)));
    }
    EXPECT_EQ(estado(), antes);
    qunsetenv("ClientName");
    // The number shown is the one the next print takes.
    const QString proximo = QString::fromStdString(
        db.scalar("select velta_pcp.sequence_alphanumerico(nextval('velta_pcp.sq_pre_etiqueta'), 7)"));
    // Both previews must show the same number, since neither used it up, and that number must be
    // the one nextval has just returned.
    EXPECT_EQ(lidosProduto, (QStringList{proximo, proximo}));
}

}  // namespace
}  // namespace velta::label_preview
