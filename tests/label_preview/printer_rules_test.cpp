// The printer's rules where the ZPL programming guide gives one (each test quotes it), the
// bounds on what one program may cost, the settings that leave no mark, and the GS1 check of the
// carton codes, in the renderer and in the preview dialog as a person sees it.

#include "label_preview/comparacao.h"
#include "label_preview/decoders.h"
#include "label_preview/f_visualiza_etiqueta.h"
#include "label_preview/zpl_render.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>

namespace velta::label_preview {
namespace {

EtiquetaRenderizada uma(const QString& zpl, int ppm = 8) {
    ProgramaRenderizado r = renderizarZpl(zpl, OpcoesRender{ppm});
    EXPECT_EQ(r.etiquetas.size(), 1u)
        << zpl.toStdString() << " " << r.todosNaoDesenhados().join(u'|').toStdString();
    return r.etiquetas.empty() ? EtiquetaRenderizada{} : r.etiquetas.front();
}

QString juntas(const QStringList& l) {
    return l.join(QStringLiteral(" | "));
}

// ---- Code 128 ----------------------------------------------------------------------------------

// "Because Code 128 Subset B is the most commonly used subset, ZPL II defaults to Subset B if no
// start character is specified in the data string." (^BC) - and in subset C "nonintegers
// programmed as the first character of a digit pair (D2) are ignored. However, nonintegers
// programmed as the second character of a digit pair (2D) invalidate the entire digit pair";
// mode A: "A string of four or more numeric digits causes an automatic shift to Subset C."
TEST(PrinterRules, Code128SubsetsAreTheOnesTheDataAsksFor) {
    struct Caso {
        const char* dados;  // after ^BY2^BCN,80,N,N,N (and the mode)
        const char* modo;
        const char* lido;  // what zbar reads from the picture
        int largura;       // dots at ^BY2: 11 modules a character, 13 the stop
        int ignorados;     // lines listed as not printed
    } casos[] = {
        // The demo box label's number: 11 digits in subset B, 14 characters with start and check.
        {"20261215001", "N", "20261215001", 2 * (14 * 11 + 2), 0},
        {">:20261215001", "N", "20261215001", 2 * (14 * 11 + 2), 0},
        // Subset C by its start code: five pairs, the unpaired last digit dropped.
        {">;20261215001", "N", "2026121500", 2 * (8 * 11 + 2), 1},
        {">;12D3456", "N", "123456", 2 * (6 * 11 + 2), 1},
        {">;122D34", "N", "1234", 2 * (5 * 11 + 2), 1},
        // ">4" shifts one character to the other subset: lower case in subset A.
        {">9AB>4cD", "N", "ABcD", 2 * (8 * 11 + 2), 0},
        // ">5" is Code C in subsets A and B; in C it stands for nothing and is dropped.
        {">;12>534", "N", "1234", 2 * (5 * 11 + 2), 1},
        // Subsets switched only where the data says: C, then B for the letters.
        {">;1234>6AB", "N", "1234AB", 2 * (8 * 11 + 2), 0},
        // Automatic: one digit in B, then subset C for the other ten.
        {"20261215001", "A", "20261215001", 2 * (10 * 11 + 2), 0},
        {"AB123", "A", "AB123", 2 * (8 * 11 + 2), 0},
        {"AB1234", "A", "AB1234", 2 * (8 * 11 + 2), 0},
    };
    // No data, or none the subset takes: no symbol, and the list says why.
    for (const char* vazio : {"", ">;AB"}) {
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^FO20,20^BCN,80,N,N,N^FD%1^FS^XZ").arg(QLatin1String(vazio)));
        EXPECT_TRUE(e.elementos.empty()) << vazio;
        EXPECT_EQ(e.naoDesenhados.filter(QStringLiteral("dados não codificáveis (sem dados)")).size(), 1)
            << vazio << ": " << juntas(e.naoDesenhados).toStdString();
    }
    for (const Caso& c : casos) {
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^PW800^LL300^FO20,20^BY2^BCN,80,N,N,N,%1^FD%2^FS^XZ")
                    .arg(QLatin1String(c.modo), QLatin1String(c.dados)));
        ASSERT_EQ(e.elementos.size(), 1u) << c.dados;
        EXPECT_EQ(e.elementos[0].area.width(), c.largura) << c.dados << " mode " << c.modo;
        EXPECT_EQ(e.elementos[0].dados, QLatin1String(c.lido)) << c.dados;
        EXPECT_EQ(e.naoDesenhados.size(), c.ignorados)
            << c.dados << ": " << juntas(e.naoDesenhados).toStdString();
        const QList<test::Lido> lidos = test::lerZbar(e.imagem);
        ASSERT_EQ(lidos.size(), 1) << c.dados;
        EXPECT_EQ(lidos[0].dados, QLatin1String(c.lido)) << c.dados;
    }
}

// Mode D: "The printer automatically determines if a check digit is required, calculate it, and
// print it." e: "Mod 10 and 103 appear together with e turned on." (^BC)
TEST(PrinterRules, Code128ModeDAndTheUccCheckDigitAreComputedAsThePrinterDoes) {
    struct Caso {
        const char* campo;
        const char* lido;
        const char* legenda;  // the element's data: GS1 identifiers in brackets
    } casos[] = {
        // An SSCC with a placeholder digit, and one without it.
        {"^BCN,80,Y,N,N,D^FD(00)12345678901234567 0^FS", "00123456789012345675", "[00]123456789012345675"},
        {"^BCN,80,Y,N,N,D^FD(00)12345678901234567^FS", "00123456789012345675", "[00]123456789012345675"},
        // Chained identifiers with >8 between them, as the guide's example writes them.
        {"^BCN,80,Y,N,N,D^FD(01)07891234567890>8(10)L7^FS", "010789123456789510L7",
         "[01]07891234567895[10]L7"},
        // Mode N with FNC1 after a variable field: the element strings split where it stands.
        {"^BCN,80,Y,N,N^FD>;>810>6LOTE12>8>50107891234567895^FS",
         "10LOTE12\x1d"
         "0107891234567895",
         "[10]LOTE12[01]07891234567895"},
        // Without parentheses: the identifiers by their lengths, FNC1 after a variable one.
        {"^BCN,80,Y,N,N,D^FD>;>80107891234567890>810L7^FS", "010789123456789510L7",
         "[01]07891234567895[10]L7"},
        // e=Y in mode N: the 20th digit of an SSCC is added.
        {"^BCN,80,Y,N,Y^FD>;>80012345678901234567^FS", "00123456789012345675", "[00]123456789012345675"},
    };
    for (const Caso& c : casos) {
        const EtiquetaRenderizada e = uma(QStringLiteral("^XA^PW900^LL300^FO20,20^BY2") +
                                          QLatin1String(c.campo) + QStringLiteral("^XZ"));
        ASSERT_EQ(e.elementos.size(), 1u) << c.campo;
        EXPECT_EQ(e.elementos[0].dados, QLatin1String(c.legenda)) << c.campo;
        EXPECT_TRUE(e.problemasGs1.isEmpty()) << c.campo << ": " << juntas(e.problemasGs1).toStdString();
        const QList<test::Lido> lidos = test::lerZbar(e.imagem);
        ASSERT_EQ(lidos.size(), 1) << c.campo;
        EXPECT_EQ(lidos[0].dados, QLatin1String(c.lido)) << c.campo;
    }
}

// ^BC f: "The interpretation line can be printed in any font by placing the font command before
// the bar code command."
TEST(PrinterRules, InterpretationLineTakesTheFontPlacedBeforeTheBarCode) {
    const EtiquetaRenderizada padrao = uma(QStringLiteral("^XA^FO20,20^BY2^BCN,60,Y,N,N^FD123^FS^XZ"));
    const EtiquetaRenderizada grande =
        uma(QStringLiteral("^XA^FO20,20^A0N,40,40^BY2^BCN,60,Y,N,N^FD123^FS^XZ"));
    ASSERT_EQ(grande.elementos.size(), 1u);
    EXPECT_EQ(grande.elementos[0].area.height(), 60 + 2 + 40);
    EXPECT_LT(padrao.elementos[0].area.height(), grande.elementos[0].area.height());
}

// ---- fields -------------------------------------------------------------------------------------

// ^FS: "The ^FS command denotes the end of the field definition." A field left open when the next
// ^FO comes is drawn where it was, and the list says so.
TEST(PrinterRules, FieldNotClosedBeforeTheNextOriginIsDrawnAndListed) {
    const EtiquetaRenderizada e =
        uma(QStringLiteral("^XA^FO10,10^GFA,4,4,1,FF00FF00^FO100,100^A0N,30,30^FDXYZ^FS^XZ"));
    ASSERT_EQ(e.elementos.size(), 2u) << juntas(e.naoDesenhados).toStdString();
    EXPECT_EQ(e.elementos[0].comando, QStringLiteral("GF"));
    EXPECT_EQ(e.elementos[0].area, QRect(10, 10, 8, 4));
    EXPECT_EQ(e.elementos[1].dados, QStringLiteral("XYZ"));
    ASSERT_EQ(e.naoDesenhados.size(), 1);
    EXPECT_TRUE(e.naoDesenhados[0].contains(QStringLiteral("sem ^FS"))) << e.naoDesenhados[0].toStdString();
    // A field still open at ^XZ is drawn too, and said so.
    const EtiquetaRenderizada fim = uma(QStringLiteral("^XA^FO10,10^GB50,50,50^XZ"));
    ASSERT_EQ(fim.elementos.size(), 1u) << juntas(fim.naoDesenhados).toStdString();
    EXPECT_EQ(fim.elementos[0].area, QRect(10, 10, 50, 50));
    EXPECT_EQ(fim.naoDesenhados.filter(QStringLiteral("sem ^FS no fim do formato")).size(), 1)
        << juntas(fim.naoDesenhados).toStdString();
    // Two field commands in one field: the one replaced is listed.
    const EtiquetaRenderizada d = uma(QStringLiteral("^XA^FO10,10^GB50,50,50^BCN,40^FD12^FS^XZ"));
    EXPECT_EQ(d.naoDesenhados.filter(QStringLiteral("^GB")).size(), 1)
        << juntas(d.naoDesenhados).toStdString();
}

// ^A: a size given by width only takes the height from it (the scalable font's matrix is
// square unless both are given; a bitmap font's magnification is the same both ways), in ^A and
// in ^CF.
TEST(PrinterRules, FontSizeByWidthOnlySetsTheHeightToo) {
    const EtiquetaRenderizada ref = uma(QStringLiteral("^XA^FO10,10^A0N,28,28^FDHEH^FS^XZ"));
    for (const char* campo : {"^A0N,,28^FDHEH^FS", "^CF0,,28^FO10,10^FDHEH^FS"}) {
        QString zpl = QStringLiteral("^XA^FO10,10") + QLatin1String(campo) + QStringLiteral("^XZ");
        const EtiquetaRenderizada e = uma(zpl);
        ASSERT_EQ(e.elementos.size(), 1u) << campo;
        EXPECT_EQ(e.elementos[0].area, ref.elementos[0].area) << campo;
    }
    // Bitmap font D (18 x 10 dots) magnified twice by its width: twice as tall too.
    const EtiquetaRenderizada d = uma(QStringLiteral("^XA^FO10,10^ADN,,20^FD00^FS^XZ"));
    EXPECT_EQ(d.elementos.at(0).area, QRect(10, 10, 40, 36));
}

// A numeric parameter is the number it starts with: "^CI28" followed by other text is still
// UTF-8, and the text after the number is listed.
TEST(PrinterRules, NumericParameterFollowedByTextKeepsItsNumber) {
    const EtiquetaRenderizada e =
        uma(QStringLiteral("^XA^CI28\\n^FO10,10^A0N,30,30^FH^FD_C4_B0stanbul _C5_9F_C4_9F^FS^XZ"));
    ASSERT_EQ(e.elementos.size(), 1u);
    EXPECT_EQ(e.elementos[0].dados, QString::fromUtf8("İstanbul şğ"));
    ASSERT_EQ(e.naoDesenhados.size(), 1);
    EXPECT_TRUE(e.naoDesenhados[0].startsWith(QStringLiteral("^CI: parâmetro \"28\\n\" lido como 28")))
        << e.naoDesenhados[0].toStdString();
    // The note names the command whose parameter it is, also a field's read at ^FS.
    const EtiquetaRenderizada g = uma(QStringLiteral("^XA^FO10,10^GB50x,20,2^FS^XZ"));
    EXPECT_EQ(g.elementos.at(0).area, QRect(10, 10, 50, 20));
    EXPECT_EQ(g.naoDesenhados, QStringList{QStringLiteral("^GB: parâmetro \"50x\" lido como 50")});
    // ^CI without its parameter is the default set 0: escapes read as Latin-1, no note.
    const EtiquetaRenderizada ci = uma(QStringLiteral("^XA^CI28^CI^FO10,10^A0N,30^FH^FD_C3_A7^FS^XZ"));
    EXPECT_EQ(ci.elementos.at(0).dados, QString::fromLatin1("\xC3\xA7"));
    EXPECT_TRUE(ci.naoDesenhados.isEmpty()) << juntas(ci.naoDesenhados).toStdString();
}

// ^FW without a parameter changes nothing; ^FB: lines beyond the block's count print over its
// last line, and a trailing \& starts no line; ^FT without coordinates: after the last field.
TEST(PrinterRules, FieldDefaultsBlockOverflowAndTypesetWithoutCoordinates) {
    const EtiquetaRenderizada fw = uma(QStringLiteral("^XA^FWR^FW^FO100,100^A0,40,40^FDROTACIONADO^FS^XZ"));
    EXPECT_GT(fw.elementos.at(0).area.height(), 3 * fw.elementos.at(0).area.width());

    const EtiquetaRenderizada fb =
        uma(QStringLiteral("^XA^FO50,50^A0N,40,40^FB120,1,0,L^FDMMMM NNNN OOOO^FS^XZ"));
    ASSERT_EQ(fb.elementos.size(), 1u);
    EXPECT_EQ(fb.elementos[0].area.height(), 40);
    // Nothing below the block's one line: the other lines are on top of it.
    bool abaixo = false;
    for (int y = 95; y < fb.imagem.height(); ++y) {
        for (int x = 0; x < fb.imagem.width(); ++x) {
            abaixo = abaixo || qGray(fb.imagem.pixel(x, y)) < 128;
        }
    }
    EXPECT_FALSE(abaixo);
    EXPECT_EQ(fb.naoDesenhados.size(), 1);
    EXPECT_TRUE(
        uma(QStringLiteral("^XA^FO50,50^A0N,40,40^FB600,1,0,L^FDUM\\&^FS^XZ")).naoDesenhados.isEmpty());

    const EtiquetaRenderizada ft =
        uma(QStringLiteral("^XA^FT50,100^A0N,30,30^FDAB^FS^FT^A0N,30,30^FDCD^FS^XZ"));
    ASSERT_EQ(ft.elementos.size(), 2u);
    EXPECT_NEAR(ft.elementos[1].area.left(), ft.elementos[0].area.right() + 1, 1);
    EXPECT_EQ(ft.elementos[1].area.top(), ft.elementos[0].area.top());
}

// A format without fields prints no label; ^XA inside a format does not end it.
TEST(PrinterRules, EmptyFormatsPrintNoLabelAndANestedStartKeepsTheFormat) {
    ProgramaRenderizado r = renderizarZpl(QStringLiteral("^XA^XZ^XA^CI28^XZ^XA^FO10,10^GB20,20,20^FS^XZ"));
    EXPECT_EQ(r.formatos, 3);
    ASSERT_EQ(r.etiquetas.size(), 1u);
    EXPECT_EQ(r.naoDesenhados.filter(QStringLiteral("sem campos")).size(), 2)
        << juntas(r.naoDesenhados).toStdString();
    // A format begins with no field open: what a format left unfinished (origin, reverse, block)
    // does not move or change the next one's field.
    const EtiquetaRenderizada fresco =
        uma(QStringLiteral("^XA^FO200,200^FR^FB300,3^XZ^XA^A0N,30^FDABC^FS^XZ"));
    ASSERT_EQ(fresco.elementos.size(), 1u);
    EXPECT_EQ(fresco.elementos[0].origem, QPoint(0, 0));
    EXPECT_EQ(fresco.elementos[0].area.topLeft(), QPoint(0, 0));
    r = renderizarZpl(QStringLiteral("^XA^FO10,10^GB20,20,20^FS^XA^FO50,50^GB20,20,20^FS^XZ"));
    ASSERT_EQ(r.etiquetas.size(), 1u);
    EXPECT_EQ(r.etiquetas[0].elementos.size(), 2u);
}

// ---- Data Matrix --------------------------------------------------------------------------------

// ^BX: square symbols unless the aspect ratio asks for a rectangle, the columns and rows the
// command gives, and with quality 200 the escape character g: "_1" (g = _) is FNC1, so a GS1
// Data Matrix encodes its element strings, not the text "_1".
TEST(PrinterRules, DataMatrixSquareForcedSizeAndEscapes) {
    // Five letters fit a rectangle of 8 x 18 smaller than the square: the printer keeps squares.
    const EtiquetaRenderizada q = uma(QStringLiteral("^XA^FO20,20^BXN,4,200^FDABCDE^FS^XZ"));
    ASSERT_EQ(q.elementos.size(), 1u);
    EXPECT_EQ(q.elementos[0].area.width(), q.elementos[0].area.height());
    // The columns and rows forced, down to the smallest square.
    for (int lado : {24, 10}) {
        const EtiquetaRenderizada f = uma(QStringLiteral("^XA^FO20,20^BXN,4,200,%1,%1^FDAB^FS^XZ").arg(lado));
        EXPECT_EQ(f.elementos.at(0).area.size(), QSize(lado * 4, lado * 4)) << lado;
    }
    const EtiquetaRenderizada r = uma(QStringLiteral("^XA^FO20,20^BXN,4,200,18,8,,,2^FDABCDE^FS^XZ"));
    EXPECT_EQ(r.elementos.at(0).area.size(), QSize(18 * 4, 8 * 4));
    // More data than the size given holds: the size the data needs, and a note.
    const EtiquetaRenderizada grande =
        uma(QStringLiteral("^XA^FO20,20^BXN,4,200,10,10^FDUMA FRASE LONGA DEMAIS^FS^XZ"));
    ASSERT_EQ(grande.elementos.size(), 1u);
    EXPECT_GT(grande.elementos[0].area.width(), 10 * 4);
    EXPECT_EQ(grande.naoDesenhados.filter(QStringLiteral("não cabem em 10 x 10")).size(), 1);
    EXPECT_EQ(test::lerDataMatrix(grande.imagem).value(0).dados, QStringLiteral("UMA FRASE LONGA DEMAIS"));

    const EtiquetaRenderizada g =
        uma(QStringLiteral("^XA^FO20,20^BXN,6,200,,,,_^FD_1010789123456789510_d049L7_1213X^FS^XZ"));
    ASSERT_EQ(g.elementos.size(), 1u) << juntas(g.naoDesenhados).toStdString();
    EXPECT_EQ(g.elementos[0].gs1, QStringLiteral("[01]07891234567895[10]1L7[21]3X"));
    const QList<test::Lido> lidos = test::lerDataMatrix(g.imagem);
    ASSERT_EQ(lidos.size(), 1);
    // libdmtx reads FNC1 as nothing; the element strings above show where it stands.
    EXPECT_EQ(lidos[0].dados, QStringLiteral("0107891234567895101L7213X")) << lidos[0].dados.toStdString();
}

// ---- GS1 check ----------------------------------------------------------------------------------

TEST(PrinterRules, Gs1SymbolsAreCheckedAndEachProblemListed) {
    struct Caso {
        const char* campo;
        QStringList problemas;
    } casos[] = {
        {"^BCN,80,Y,N,N^FD>;>801078912345678941725023110>6L1^FS",
         {QStringLiteral("(01) dígito verificador inválido: 4, o certo é 5"),
          QStringLiteral("(17) data inexistente 250231")}},
        {"^BCN,80,Y,N,N,D^FD(01)07891234567895(11)251301(3103)001250^FS",
         {QStringLiteral("(11) data inexistente 251301")}},
        {"^BXN,6,200,,,,_^FD_10107891234567894_1^FS",
         {QStringLiteral("(01) dígito verificador inválido: 4, o certo é 5")}},
        // Mode D computes a check digit over digits only: a letter in its place stays and is flagged.
        {"^BCN,80,Y,N,N,D^FD(01)0789123456789X^FS", {QStringLiteral("(01) caractere inválido 'X'")}},
        // A valid carton code: GTIN, net weight, production date, batch.
        {"^BCN,80,Y,N,N^FD>;>8010789123456789531030012501126121510>6L0T-7^FS", {}},
        // Not a GS1 symbol: nothing to check.
        {"^BCN,80,Y,N,N^FD0107891234567894^FS", {}},
    };
    for (const Caso& c : casos) {
        const ProgramaRenderizado r = renderizarZpl(QStringLiteral("^XA^PW1000^FO30,40^BY2") +
                                                    QLatin1String(c.campo) + QStringLiteral("^XZ"));
        ASSERT_EQ(r.etiquetas.size(), 1u);
        const EtiquetaRenderizada& e = r.etiquetas[0];
        ASSERT_EQ(e.elementos.size(), 1u) << c.campo;
        EXPECT_EQ(e.elementos[0].problemasGs1, c.problemas)
            << c.campo << ": " << juntas(e.elementos[0].problemasGs1).toStdString();
        ASSERT_EQ(e.problemasGs1.size(), c.problemas.size()) << c.campo;
        for (const QString& p : e.problemasGs1) {
            EXPECT_TRUE(p.startsWith(u'^' + e.elementos[0].comando + QStringLiteral(" em 30,40: ")))
                << p.toStdString();
        }
        EXPECT_EQ(r.todosProblemasGs1(), e.problemasGs1);
    }
}

// ---- what a program may cost --------------------------------------------------------------------

TEST(PrinterRules, HostileProgramsAreDrawnWithinTheirBoundsAndTheRestListed) {
    // 20,000 formats: the first kMaxEtiquetas are drawn, the rest counted.
    QString muitos;
    for (int i = 0; i < 20000; ++i) {
        muitos += QStringLiteral("^XA^FO0,0^GB9,9,9^FS^XZ");
    }
    ProgramaRenderizado r = renderizarZpl(muitos);
    EXPECT_EQ(r.formatos, 20000);
    EXPECT_EQ(r.etiquetas.size(), std::size_t(kMaxEtiquetas));
    EXPECT_EQ(r.naoDesenhados.filter(QStringLiteral("19800 formato(s) além dos 200")).size(), 1)
        << juntas(r.naoDesenhados).toStdString();
    EXPECT_FALSE(r.limite.isEmpty());
    // 20,001 fields on one label: the first kMaxElementos are drawn.
    const EtiquetaRenderizada campos =
        uma(QStringLiteral("^XA") + QStringLiteral("^FO0,0^GB1,1,1^FS").repeated(kMaxElementos + 1) +
            QStringLiteral("^XZ"));
    EXPECT_EQ(campos.elementos.size(), std::size_t(kMaxElementos));
    EXPECT_EQ(
        campos.naoDesenhados,
        QStringList{QStringLiteral("1 campo(s) além dos 20000 primeiros não desenhado(s): limite de campos "
                                   "por etiqueta")});
    // Empty ones draw nothing and their notes stop at kMaxNotas, with how many more.
    r = renderizarZpl(QStringLiteral("^XA^XZ").repeated(20000));
    EXPECT_TRUE(r.etiquetas.empty());
    ASSERT_EQ(r.naoDesenhados.size(), kMaxNotas + 1);
    EXPECT_EQ(r.naoDesenhados.last(), QStringLiteral("... e mais 19000"));

    // 40 labels of 99999 x 99999 dots: each cut to the largest label a printer prints, the
    // program to its dots; kept at one bit a dot.
    r = renderizarZpl(QStringLiteral("^XA^PW99999^LL99999^FO0,0^GB9,9,9^FS^XZ").repeated(40));
    qint64 pontos = 0;
    for (const EtiquetaRenderizada& e : r.etiquetas) {
        EXPECT_EQ(e.larguraPontos, int(kMaxLarguraMm * 8));
        EXPECT_EQ(e.comprimentoPontos, int(kMaxComprimentoMm * 8));
        EXPECT_EQ(e.imagem.format(), QImage::Format_Mono);
        EXPECT_EQ(e.naoDesenhados.filter(QStringLiteral("cortada")).size(), 1);
        pontos += qint64(e.larguraPontos) * e.comprimentoPontos;
    }
    EXPECT_LE(pontos, kMaxPontosPrograma);
    ASSERT_GT(r.etiquetas.size(), 0u);
    EXPECT_EQ(r.naoDesenhados.filter(QStringLiteral("passa de 128 milhões de pontos")).size(),
              40 - qsizetype(r.etiquetas.size()));
    // At 24 dots/mm the largest label passes the dots one label may take: drawn as far as they go.
    const EtiquetaRenderizada alta = uma(QStringLiteral("^XA^PW99999^LL99999^FO0,0^GB9,9,9^FS^XZ"), 24);
    EXPECT_LE(qint64(alta.larguraPontos) * alta.comprimentoPontos, kMaxPontosEtiqueta);
    EXPECT_EQ(alta.imagem.size(), QSize(alta.larguraPontos, alta.comprimentoPontos));
    EXPECT_EQ(alta.naoDesenhados.filter(QStringLiteral("desenhada até")).size(), 1);
    // The largest label a printer prints is drawn whole with no note; a dot more either way is cut.
    const int maxL = int(kMaxLarguraMm * 8), maxC = int(kMaxComprimentoMm * 8);
    const struct {
        int largura, comprimento;
        bool cortada;
    } tamanhos[] = {{maxL, maxC, false}, {maxL + 1, maxC, true}, {maxL, maxC + 1, true}};
    for (const auto& t : tamanhos) {
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^PW%1^LL%2^FO0,0^GB9,9,9^FS^XZ").arg(t.largura).arg(t.comprimento));
        EXPECT_EQ(e.imagem.size(), QSize(maxL, maxC)) << t.largura << "x" << t.comprimento;
        EXPECT_EQ(e.naoDesenhados.filter(QStringLiteral("cortada")).size(), t.cortada ? 1 : 0)
            << t.largura << "x" << t.comprimento << " " << juntas(e.naoDesenhados).toStdString();
    }

    // Graphics: the program's 32 MiB to the byte (33 of a million and one of the rest), then one
    // byte more, which is listed.
    const QString mais = QStringLiteral("^FO0,0^GFA,1000000,1000000,125,00^FS").repeated(33) +
                         QStringLiteral("^FO0,0^GFA,554432,554432,128,00^FS");
    const EtiquetaRenderizada cheia = uma(QStringLiteral("^XA") + mais + QStringLiteral("^XZ"));
    EXPECT_EQ(cheia.elementos.size(), 34u);
    EXPECT_EQ(cheia.naoDesenhados.filter(QStringLiteral("MiB de gráficos")).size(), 0);
    const EtiquetaRenderizada g =
        uma(QStringLiteral("^XA") + mais + QStringLiteral("^FO0,0^GFA,1,1,1,00^FS^XZ"));
    EXPECT_EQ(g.elementos.size(), 34u);
    EXPECT_EQ(g.naoDesenhados.filter(QStringLiteral("32 MiB de gráficos")).size(), 1)
        << juntas(g.naoDesenhados).toStdString();
}

// A :Z64: graphic inflates to the size its ^GF declares, whatever its data would grow to.
TEST(PrinterRules, CompressedGraphicInflatesToItsDeclaredSizeOnly) {
    const QByteArray escuro(8 << 20, '\xff');
    const QByteArray z = qCompress(escuro, 9).mid(4);  // the zlib stream, without Qt's size prefix
    const EtiquetaRenderizada e = uma(QStringLiteral("^XA^FO0,0^GFA,8000,8000,10,:Z64:") +
                                      QString::fromLatin1(z.toBase64()) + QStringLiteral(":a1b2^FS^XZ"));
    ASSERT_EQ(e.elementos.size(), 1u);
    EXPECT_EQ(e.elementos[0].area, QRect(0, 0, 80, 800));
    EXPECT_EQ(qGray(e.imagem.pixel(79, 799)), 0);
    ASSERT_EQ(e.naoDesenhados.size(), 1);
    EXPECT_TRUE(e.naoDesenhados[0].contains(QStringLiteral("8000 bytes declarados")))
        << e.naoDesenhados[0].toStdString();
}

// ---- settings without a mark; the dialog ----------------------------------------------------------

TEST(PrinterRules, SettingsWithoutAMarkAreListedApartFromWhatIsNotDrawn) {
    const ProgramaRenderizado r = renderizarZpl(
        QStringLiteral("~JO^XA^MUD^MCY^CVY^DNA^XB^IDR:X.GRF^SZ2^PR4^FO10,10^GB20,20,20^FS^MUM^XZ~ZZ"));
    ASSERT_EQ(r.etiquetas.size(), 1u);
    EXPECT_EQ(r.todosSemEfeito(),
              (QStringList{QStringLiteral("~JO"), QStringLiteral("^MU"), QStringLiteral("^MC"),
                           QStringLiteral("^CV"), QStringLiteral("^DN"), QStringLiteral("^XB"),
                           QStringLiteral("^ID"), QStringLiteral("^SZ"), QStringLiteral("^PR")}));
    // Units other than dots do change the picture, and an unknown command may: real omissions.
    ASSERT_EQ(r.todosNaoDesenhados().size(), 2) << juntas(r.todosNaoDesenhados()).toStdString();
    EXPECT_TRUE(r.todosNaoDesenhados()[0].startsWith(QStringLiteral("~ZZ: comando não desenhado")));
    EXPECT_TRUE(r.todosNaoDesenhados()[1].startsWith(QStringLiteral("^MU: unidades M")));
}

// ---- two programs side by side ----------------------------------------------------------------

TEST(PrinterRules, ComparisonShowsBothTheDifferenceAndWhatMoved) {
    const EtiquetaRenderizada a =
        uma(QStringLiteral("^XA^PW400^LL200^FO10,10^GB50,50,50^FS^FO100,10^A0N,30,30^FDPESO^FS^FO200,10^A0N,"
                           "30,30^FDLOTE^FS^XZ"));
    const EtiquetaRenderizada b = uma(QStringLiteral(
        "^XA^PW400^LL200^FO10,10^GB50,50,50^FS^FO100,60^A0N,30,30^FDPESO^FS^FO200,10^A0N,30,30^FDLOTE 2^FS"
        "^FO10,120^GB80,20,20^FS^XZ"));
    const Comparacao c = compararEtiquetas(a, b);
    EXPECT_EQ(c.diferencas, (QStringList{QStringLiteral("^A0 \"PESO\": movido de 100,10 para 100,60"),
                                         QStringLiteral("^A0 \"LOTE\" em 200,10: dados \"LOTE 2\" em B"),
                                         QStringLiteral("só em B: ^GB em 10,120")}));
    ASSERT_EQ(c.imagem.size(), QSize(3 * 400 + 2 * 16, 200));
    const int d = 2 * (400 + 16);                          // the difference picture
    EXPECT_EQ(c.imagem.pixel(d + 30, 30), qRgb(0, 0, 0));  // the box in both
    // Every dot of the difference: black in both, red in A only, blue in B only, else white.
    qint64 errados = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool emA = qGray(a.imagem.pixel(x, y)) < 128, emB = qGray(b.imagem.pixel(x, y)) < 128;
            const QRgb esperado = emA && emB ? qRgb(0, 0, 0)
                                  : emA      ? qRgb(220, 0, 0)
                                  : emB      ? qRgb(0, 70, 230)
                                             : qRgb(255, 255, 255);
            errados += c.imagem.pixel(d + x, y) != esperado;
        }
    }
    EXPECT_EQ(errados, 0);
    EXPECT_EQ(c.imagem.pixel(d + 50, 130), qRgb(0, 70, 230));      // B's new box
    EXPECT_EQ(c.imagem.pixel(30, 30), qRgb(0, 0, 0));              // A as drawn
    EXPECT_EQ(c.imagem.pixel(400 + 16 + 50, 130), qRgb(0, 0, 0));  // B as drawn
    EXPECT_GT(c.pontosDiferentes, 80 * 20);
    EXPECT_TRUE(compararEtiquetas(a, a).diferencas.isEmpty());
    // A smaller B: its panel is white beyond its picture, and the sizes are named.
    const EtiquetaRenderizada menor = uma(QStringLiteral("^XA^PW300^LL150^FO10,10^GB50,50,50^FS^XZ"));
    const Comparacao m = compararEtiquetas(a, menor);
    EXPECT_EQ(m.diferencas.value(0), QStringLiteral("etiqueta: 400 x 200 pontos em A, 300 x 150 em B"));
    EXPECT_EQ(m.imagem.pixel(400 + 16 + 350, 0), qRgb(255, 255, 255));
    EXPECT_EQ(m.imagem.pixel(400 + 16 + 350, 199), qRgb(255, 255, 255));
    EXPECT_EQ(m.imagem.pixel(400 + 8, 100), qRgb(160, 160, 160));  // the grey between them
    EXPECT_EQ(compararEtiquetas(a, a).pontosDiferentes, 0);
}

QStringList itens(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) {
        out << l->item(i)->text();
    }
    return out;
}

TEST(PrinterRules, DialogShowsTheGs1ProblemsTheSettingsApartAndTheBounds) {
    TF_VisualizaEtiqueta d(
        nullptr,
        QStringLiteral("^XA^MUD^FO30,40^BY2^BCN,80,Y,N,N^FD>;>801078912345678941725023110>6L1^FS^XZ"),
        QStringLiteral("1"));
    d.show();
    EXPECT_TRUE(d.lstGs1->isVisible());
    EXPECT_TRUE(d.lblGs1->isVisible());
    EXPECT_EQ(itens(d.lstGs1),
              (QStringList{QStringLiteral("^BC em 30,40: (01) dígito verificador inválido: 4, o certo é 5"),
                           QStringLiteral("^BC em 30,40: (17) data inexistente 250231")}));
    EXPECT_TRUE(d.lstSemEfeito->isVisible());
    EXPECT_EQ(itens(d.lstSemEfeito), QStringList{QStringLiteral("^MU")});
    EXPECT_EQ(itens(d.lstNaoDesenhados), QStringList{QStringLiteral("Tudo foi desenhado.")});
    EXPECT_FALSE(d.lblLimite->isVisible());
    // The picture on the left, wider than the lists beside it; each list under its caption.
    EXPECT_GT(d.lblSemEfeito->geometry().top(), d.lstNaoDesenhados->geometry().bottom());
    EXPECT_LT(d.lblSemEfeito->geometry().bottom(), d.lstSemEfeito->geometry().top());
    EXPECT_LT(d.lblGs1->geometry().bottom(), d.lstGs1->geometry().top());
    EXPECT_LT(d.scrEtiqueta->geometry().right(), d.lstGs1->geometry().left());
    EXPECT_GT(d.scrEtiqueta->width(), d.lstGs1->width());
    // VELTA_SCREENSHOT_DIR=folder keeps a picture of the dialog, for the documentation.
    if (const QString pasta = qEnvironmentVariable("VELTA_SCREENSHOT_DIR"); !pasta.isEmpty()) {
        d.resize(1000, 420);
        ASSERT_TRUE(d.grab().save(pasta + QStringLiteral("/preview_gs1_digito_invalido.png")));
    }

    TF_VisualizaEtiqueta muitos(nullptr, QStringLiteral("^XA^FO0,0^GB9,9,9^FS^XZ").repeated(300),
                                QStringLiteral("1"));
    muitos.show();
    EXPECT_FALSE(muitos.lstGs1->isVisible());
    EXPECT_FALSE(muitos.lblGs1->isVisible());
    EXPECT_FALSE(muitos.lstSemEfeito->isVisible());
    ASSERT_TRUE(muitos.lblLimite->isVisible());
    EXPECT_EQ(muitos.lblLimite->text(),
              QStringLiteral(
                  "A visualização não desenhou o programa inteiro (limite de 200 etiquetas por programa): "
                  "200 de 300 formato(s) desenhado(s); o resto está em \"Não desenhado\"."));
    EXPECT_EQ(itens(muitos.lstNaoDesenhados).filter(QStringLiteral("100 formato(s) além")).size(), 1);
    // Both warnings are written in red, as a person sees them.
    for (QLabel* aviso : {d.lblGs1, muitos.lblLimite}) {
        const QImage visto = aviso->grab().toImage();
        bool vermelho = false;
        for (int y = 0; y < visto.height() && !vermelho; ++y) {
            for (int x = 0; x < visto.width() && !vermelho; ++x) {
                const QColor c = visto.pixelColor(x, y);
                vermelho = c.red() > 120 && c.green() < 60 && c.blue() < 60;
            }
        }
        EXPECT_TRUE(vermelho) << aviso->text().toStdString();
    }
}

}  // namespace
}  // namespace velta::label_preview
