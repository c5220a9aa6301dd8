// The renderer of label programs: barcodes read back by independent decoders, element geometry
// at the three printer resolutions, field blocks, rotation, ^FH and ^CI28, graphics, what is
// listed as not drawn, malformed programs, PDF and PNG output, and reference pictures.

#include "label_preview/zpl_render.h"
#include "label_preview/decoders.h"
#include "label_preview/gui_env.h"
#include "labels/layout_zpl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace velta::label_preview {
namespace {

// Initialising this namespace-scope pointer registers GuiEnv before RUN_ALL_TESTS runs, which is
// when GoogleTest calls an environment's SetUp. GoogleTest takes ownership of the object, so it
// must not be deleted here; the name exists just to give the call a place to run.
[[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new test::GuiEnv);

// The fixture holds no state. Tests render a program with uma, then measure the picture with preto
// and tinta, so geometry is judged by the dots themselves and not by what the renderer reports
// about them.
class RenderTest : public ::testing::Test {
  protected:
    // Renders a program that must give exactly one label. The check is an EXPECT because
    // GoogleTest's ASSERT macros need a void function; on an empty result a default label is
    // returned and the calling test goes on to its own checks. The default of 8 dots per
    // millimetre is about 203 dpi (8 x 25.4 = 203.2).
    static EtiquetaRenderizada uma(const QString& zpl, int ppm = 8) {
        ProgramaRenderizado r = renderizarZpl(zpl, OpcoesRender{ppm});
        EXPECT_EQ(r.etiquetas.size(), 1u) << zpl.toStdString();
        return r.etiquetas.empty() ? EtiquetaRenderizada{} : r.etiquetas.front();
    }
    // The threshold at mid-grey turns smoothed glyph edges into a plain dark or light answer. The
    // point must lie inside the image, since QImage::pixel has no valid result outside it.
    static bool preto(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }
    // The dark dots' bounding box inside a region.
    static QRect tinta(const QImage& img, QRect regiao = {}) {
        // A default QRect is null and stands for the whole picture. This must be tested before the
        // clipping below, because clipping a region that misses the picture also gives an empty
        // rectangle, and that one must find no ink.
        if (regiao.isNull()) {
            regiao = img.rect();
        }
        // Clipping lets callers pass regions that run past the edge, as the line check in the box
        // test does with the full image height.
        regiao &= img.rect();
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        for (int y = regiao.top(); y <= regiao.bottom(); ++y) {
            for (int x = regiao.left(); x <= regiao.right(); ++x) {
                if (preto(img, x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        }
        // x1 is still -1 when no dark dot was met, and the null rectangle returned then fails
        // isValid. The two-point constructor counts both corners as inside, so a single dark dot
        // gives a 1 x 1 rectangle.
        return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
    }
};

// ---- barcodes -----------------------------------------------------------------------------------

struct CasoBarras {
    const char* nome;
    const char* zpl;       // field commands after ^FO
    const char* esperado;  // what the decoder must read
    // The symbology name as the decoder reports it, so a symbol that carries the right data in the
    // wrong code still fails.
    const char* tipo;
};

TEST_F(RenderTest, BarcodesReadBackByAnIndependentDecoderAtEveryResolutionAndOrientation) {
    // The expected strings include check digits that the input lacks. For 789123456789 the EAN-13
    // sum is 36 + 3 x 33 = 135, so 5 is appended. The U case pads its 16 digits with zeros to 19,
    // sums to 3 x 22 + 18 = 84 and appends 6. The separator \x1d stands in a literal of its own
    // because the digits after it would otherwise be read as part of the hex escape.
    const CasoBarras casos[] = {
        {"code128", "^BY2^BCN,80,Y,N,N^FD0001234567^FS", "0001234567", "CODE-128"},
        {"code128 text", "^BY2^BCN,80,Y,N,N^FDCX-2026/15 ab^FS", "CX-2026/15 ab", "CODE-128"},
        {"code128 subsets", "^BY2^BCN,80,Y,N,N^FD>;1234>6AB^FS", "1234AB", "CODE-128"},
        // GS1-128 carton code: GTIN, net weight, production date, lot (variable, last; subset B
        // by >6, for subset C takes pairs of digits only).
        {"gs1-128", "^BY2^BCN,80,Y,N,N^FD>;>8010789123456789531030012501126121510>6L0T-7^FS",
         "010789123456789531030012501126121510L0T-7", "CODE-128"},
        {"gs1-128 fnc1 after a variable field", "^BY2^BCN,80,Y,N,N^FD>;>810>6LOTE12>8>50107891234567895^FS",
         "10LOTE12\x1d"
         "0107891234567895",
         "CODE-128"},
        // Mode D: the printer computes the GTIN's check digit (the 3 given is replaced by 5).
        {"gs1 mode D", "^BY2^BCN,80,Y,N,N,D^FD(01)07891234567893(10)A1^FS", "010789123456789510A1",
         "CODE-128"},
        {"ucc case mode", "^BY2^BCN,80,Y,N,N,U^FD0078912345000001^FS", "00789123450000010006", "CODE-128"},
        {"ean-13", "^BY2^BEN,80,Y,N^FD789123456789^FS", "7891234567895", "EAN-13"},
        {"interleaved 2 of 5", "^BY2,3^B2N,80,Y,N,N^FD12345678^FS", "12345678", "I2/5"},
        {"code 39", "^BY2,3^B3N,N,80,Y,N^FDCAIXA-42^FS", "CAIXA-42", "CODE-39"},
        {"qr", "^BQN,2,4^FDQA,https://velta.example/c?n=42^FS", "https://velta.example/c?n=42", "QR-Code"},
    };
    for (const CasoBarras& c : casos) {
        for (int ppm : {8, 12, 24}) {
            for (QChar o : {u'N', u'R'}) {
                QString campo = QString::fromUtf8(c.zpl);
                if (o == u'R') {
                    campo.prepend(QStringLiteral("^FWR"));
                }
                const EtiquetaRenderizada e =
                    uma(QStringLiteral("^XA^PW1200^LL1200^FO60,60") + campo + QStringLiteral("^XZ"), ppm);
                const QList<test::Lido> lidos = test::lerZbar(e.imagem);
                // Exactly one symbol is required, and the test stops here otherwise, since the
                // checks below index the first entry. The message adds the list of elements not
                // drawn, which often tells why nothing could be read.
                ASSERT_EQ(lidos.size(), 1) << c.nome << " at " << ppm << " " << o.toLatin1() << ": "
                                           << e.naoDesenhados.join(u'|').toStdString();
                EXPECT_EQ(lidos[0].dados, QString::fromUtf8(c.esperado)) << c.nome << " at " << ppm;
                EXPECT_EQ(lidos[0].tipo, QString::fromLatin1(c.tipo)) << c.nome;
                EXPECT_TRUE(e.naoDesenhados.isEmpty())
                    << c.nome << ": " << e.naoDesenhados.join(u'|').toStdString();
            }
        }
    }
}

TEST_F(RenderTest, DataMatrixReadBack) {
    for (int ppm : {8, 12, 24}) {
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^PW600^LL600^FO100,100^BXN,8,200^FDLOTE 2026-12-15 Nº7^FS^XZ"), ppm);
        const QList<test::Lido> lidos = test::lerDataMatrix(e.imagem);
        ASSERT_EQ(lidos.size(), 1) << ppm;
        // The ordinal sign comes back as the single byte BA, so the expected text is built from
        // Latin-1. The literal is split because the 7 would otherwise join the hex escape.
        EXPECT_EQ(lidos[0].dados, QString::fromLatin1("LOTE 2026-12-15 N\xba"
                                                      "7"))
            << ppm;
    }
}

TEST_F(RenderTest, Code128InterpretationLineShowsTheDataAndGs1Parentheses) {
    EtiquetaRenderizada e = uma(QStringLiteral("^XA^FO40,40^BY2^BCN,60,Y,N,N^FD>;>80107891234567895^FS^XZ"));
    ASSERT_EQ(e.elementos.size(), 1u);
    // The reported area takes in the text line as well as the bars. The bars fill rows 40 to 99
    // and the search starts at row 102, so bar ink cannot satisfy it. An area of just the bars' 60
    // rows would make the search region empty and fail the check.
    const QRect barras = e.elementos[0].area;
    // The line sits under the bars: ink below the 60 dots of bars.
    EXPECT_TRUE(
        tinta(e.imagem, QRect(barras.left(), 40 + 62, barras.width(), barras.height() - 62)).isValid());
    e = uma(QStringLiteral("^XA^FO40,40^BY2^BCN,60,N,N,N^FD123^FS^XZ"));
    // With the interpretation line switched off, the area shrinks to the bar height given in ^BC.
    EXPECT_EQ(e.elementos[0].area.height(), 60);
}

// ---- geometry -----------------------------------------------------------------------------------

TEST_F(RenderTest, BoxesAndLinesLandOnTheDotsTheCommandsGive) {
    for (int ppm : {8, 12, 24}) {
        const int k = ppm / 8;  // the same box in mm at each resolution
        const int x = 40 * k, y = 30 * k, w = 200 * k, h = 100 * k, t = 4 * k;
        // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the
        // order of the markers, with %10 and %11 last. The second ^GB has height 0 and becomes a
        // horizontal line, placed 20 * k below the box.
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^LH%1,%2^FO%3,%4^GB%5,%6,%7^FS^FO%8,%9^GB%10,0,%11^FS^XZ")
                    .arg(5 * k)
                    .arg(7 * k)
                    .arg(x)
                    .arg(y)
                    .arg(w)
                    .arg(h)
                    .arg(t)
                    .arg(x)
                    .arg(y + h + 20 * k)
                    .arg(w)
                    .arg(3 * k),
                ppm);
        // With k = 1 the field origin 40,30 plus the label home 5,7 gives 45,37. The box then
        // covers columns 45 to 244 and rows 37 to 136, which is why the last dark dot is at X + w
        // - 1 and the dot at X + w is already white.
        const int X = x + 5 * k, Y = y + 7 * k;  // ^LH added
        const QImage& img = e.imagem;
        EXPECT_TRUE(preto(img, X, Y)) << ppm;
        EXPECT_TRUE(preto(img, X + w - 1, Y + h - 1)) << ppm;
        EXPECT_FALSE(preto(img, X - 1, Y)) << ppm;
        EXPECT_FALSE(preto(img, X, Y - 1)) << ppm;
        EXPECT_FALSE(preto(img, X + w, Y + h / 2)) << ppm;
        EXPECT_TRUE(preto(img, X + t - 1, Y + h / 2)) << ppm;
        EXPECT_FALSE(preto(img, X + t, Y + h / 2)) << ppm;  // the inside stays empty
        // The ink runs from the top of the box to the bottom of the line: 100 + 20 + 3 = 123 rows
        // with k = 1. Stray ink elsewhere on the label would enlarge this rectangle.
        EXPECT_EQ(tinta(img), QRect(X, Y, w, h + 20 * k + 3 * k)) << ppm;
        // The horizontal line: its thickness is its height.
        EXPECT_EQ(tinta(img, QRect(0, Y + h + 1, img.width(), img.height())),
                  QRect(X, Y + h + 20 * k, w, 3 * k))
            << ppm;
        // The program has no ^PW, so this checks the default label width of 100 mm.
        EXPECT_NEAR(e.larguraMm(), 100.0, 0.01);
    }
}

TEST_F(RenderTest, LabelSizeFromWidthAndLengthInMillimetres) {
    for (int ppm : {8, 12, 24}) {
        // Sizes are given in dots, so 100 mm is 800 dots at 8 per millimetre and 2400 at 24, while
        // the reported millimetres stay the same. ^PQ3 is recorded as a copy count; it does not
        // yield three labels, which uma would reject.
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA^PW%1^LL%2^FO0,0^GB10,10,10^FS^PQ3^XZ").arg(100 * ppm).arg(60 * ppm), ppm);
        EXPECT_EQ(e.imagem.size(), QSize(100 * ppm, 60 * ppm));
        EXPECT_DOUBLE_EQ(e.larguraMm(), 100);
        EXPECT_DOUBLE_EQ(e.comprimentoMm(), 60);
        EXPECT_EQ(e.copias, 3);
    }
}

TEST_F(RenderTest, FieldTypesetPutsTheBaselineAndTheBarsBottomOnTheOrigin) {
    // ^FT text: the baseline at y, so capitals end on the row above y; ^FO: the cell starts at y.
    EtiquetaRenderizada ft = uma(QStringLiteral("^XA^FT50,200^A0N,50,50^FDHEH^FS^XZ"));
    EtiquetaRenderizada fo = uma(QStringLiteral("^XA^FO50,200^A0N,50,50^FDHEH^FS^XZ"));
    const QRect a = tinta(ft.imagem), b = tinta(fo.imagem);
    // H and E have flat feet and no descenders, so their last inked row marks the baseline. One
    // dot is allowed for edge smoothing, and five below at the left for the blank margin a glyph
    // carries.
    EXPECT_NEAR(a.bottom(), 199, 1);
    EXPECT_GE(b.top(), 200);
    EXPECT_LE(b.bottom(), 250);
    EXPECT_NEAR(a.left(), 50, 5);
    // ^FT barcode: the bars end at y.
    const EtiquetaRenderizada bc = uma(QStringLiteral("^XA^FT60,300^BY2^BCN,80,N,N,N^FD12345^FS^XZ"));
    // The 80 rows of bars end just above y = 300 and so start at 220. The width is taken from the
    // picture itself, because this check is about position and height.
    EXPECT_EQ(tinta(bc.imagem), QRect(60, 220, tinta(bc.imagem).width(), 80));
    // ^FO barcode: the bars start at y, at the first module.
    const EtiquetaRenderizada bo = uma(QStringLiteral("^XA^FO60,300^BY2^BCN,80,N,N,N^FD12345^FS^XZ"));
    EXPECT_EQ(tinta(bo.imagem).topLeft(), QPoint(60, 300));
}

TEST_F(RenderTest, RotatedFieldsKeepTheirCornerOnTheOrigin) {
    // The same bar code in the four orientations: the rotated box's top left corner at ^FO.
    const EtiquetaRenderizada n =
        uma(QStringLiteral("^XA^PW800^LL800^FO100,120^BY2^BCN,60,N,N,N^FD4242^FS^XZ"));
    const QRect rn = tinta(n.imagem);
    // A quarter turn swaps width and height, while a half turn keeps them. The upright picture rn
    // serves as the measure, so no symbol width has to be written down here.
    for (QChar o : {u'R', u'I', u'B'}) {
        const EtiquetaRenderizada e = uma(QStringLiteral("^XA^PW800^LL800^FO100,120^BY2^BC") + o +
                                          QStringLiteral(",60,N,N,N^FD4242^FS^XZ"));
        const QRect r = tinta(e.imagem);
        EXPECT_EQ(r.topLeft(), QPoint(100, 120)) << o.toLatin1();
        if (o == u'I') {
            EXPECT_EQ(r.size(), rn.size());
        } else {
            EXPECT_EQ(r.size(), rn.size().transposed()) << o.toLatin1();
        }
    }
    // Text rotated by ^FWR: taller than wide.
    const QRect t = tinta(uma(QStringLiteral("^XA^FWR^FO100,100^A0,40,40^FDROTACIONADO^FS^XZ")).imagem);
    EXPECT_GT(t.height(), 3 * t.width());
    EXPECT_NEAR(t.left(), 100, 8);
}

TEST_F(RenderTest, FieldBlockWrapsAndJustifies) {
    // Two long words with a short one between them, in a block a little wider than a long word:
    // one word per line.
    const QString longa = QStringLiteral("MMMMMMMMMM");
    // The long word is measured with the renderer's own font, so the block width follows the font
    // metrics and not a fixed number.
    const int wLonga =
        uma(QStringLiteral("^XA^FO0,0^A0N,40,40^FD%1^FS^XZ").arg(longa)).elementos.at(0).area.width();
    // Ten spare dots are too few for a space and the short word at this size, which forces a break
    // after each word.
    const int bw = wLonga + 10;
    const QString palavras = longa + QStringLiteral(" II ") + longa;
    for (const char* just : {"L", "C", "R"}) {
        // The last two values go in through one arg call, which replaces both markers in a single
        // pass and does not scan the inserted text for markers.
        const EtiquetaRenderizada e = uma(QStringLiteral("^XA^FO100,50^A0N,40,40^FB%1,3,10,%2^FD%3^FS^XZ")
                                              .arg(bw)
                                              .arg(QLatin1String(just), palavras));
        QList<QRect> linhas;
        // The pitch is the 40-dot font plus the 10 extra dots given in ^FB, so the lines are
        // sought in rows 50-99, 100-149 and 150-199.
        for (int l = 0; l < 3; ++l) {
            linhas << tinta(e.imagem, QRect(0, 50 + l * 50, e.imagem.width(), 50));
        }
        for (const QRect& r : linhas) {
            ASSERT_TRUE(r.isValid()) << just;
            EXPECT_GE(r.left(), 100 - 2);
            EXPECT_LE(r.right(), 100 + bw + 2) << just;
        }
        // The short word shows the justification. The long ones nearly fill the block and would
        // sit in almost the same place under all three settings.
        const QRect curta = linhas[1];
        EXPECT_LT(curta.width(), wLonga / 2);
        if (*just == 'L') {
            EXPECT_NEAR(curta.left(), 100, 6);
        } else if (*just == 'R') {
            EXPECT_NEAR(curta.right(), 100 + bw, 6);
        } else {
            EXPECT_NEAR(curta.center().x(), 100 + bw / 2, 6);
        }
        EXPECT_TRUE(e.naoDesenhados.isEmpty());
    }
    // More text than lines: what does not fit is listed.
    const EtiquetaRenderizada e =
        uma(QStringLiteral("^XA^FO100,50^A0N,40,40^FB%1,1,0,L^FD%2^FS^XZ").arg(bw).arg(palavras));
    // Two of the three words find no line, yet the field gives a single entry and not one per lost
    // word.
    ASSERT_EQ(e.naoDesenhados.size(), 1);
    EXPECT_TRUE(e.naoDesenhados[0].startsWith(QLatin1String("^FB"))) << e.naoDesenhados[0].toStdString();
    // \& breaks a line.
    const EtiquetaRenderizada q = uma(QStringLiteral("^XA^FO100,50^A0N,40,40^FB600,2,0,L^FDUM\\&DOIS^FS^XZ"));
    // The first line takes rows 50 to 89, so ink from row 90 on can come only from the text after
    // the break.
    EXPECT_TRUE(tinta(q.imagem, QRect(0, 90, 800, 50)).isValid());
}

TEST_F(RenderTest, ReversedFieldInvertsWhatIsUnderIt) {
    const EtiquetaRenderizada e =
        uma(QStringLiteral("^XA^FO50,50^GB200,100,100^FS^FO60,60^FR^GB50,50,50^FS^XZ"));
    // The first box is solid, as its thickness equals its height, and covers 50,50 to 249,149. The
    // reversed box covers 60,60 to 109,109, so 70,70 lies in both and turns white, while 150,120
    // lies in the first alone.
    EXPECT_FALSE(preto(e.imagem, 70, 70));   // white inside the black box
    EXPECT_TRUE(preto(e.imagem, 150, 120));  // the box elsewhere
}

// ---- text -------------------------------------------------------------------------------------

TEST_F(RenderTest, HexEscapesAndUtf8RenderAsTheCharactersTheyStandFor) {
    struct Caso {
        const char* zpl;
        const char* texto;
    } casos[] = {
        {"^CI28^FO10,10^A0N,30,30^FH^FDA_C3_A7_C3_A3o do p_C3_A3o^FS", "Ação do pão"},
        {"^CI28^FO10,10^A0N,30,30^FDAção, Peças: ún^FS", "Ação, Peças: ún"},
        {"^CI0^FO10,10^A0N,30,30^FH^FDA_E7_E3o^FS", "Açãо"},
        {"^FO10,10^A0N,30,30^FH#^FD50#25 #5E_^FS", "50% ^_"},
    };
    // The same letters come from different bytes: under ^CI28 the pair C3 A7 is one UTF-8
    // character, under ^CI0 the single byte E7 gives it. In the last case ^FH# makes # the escape
    // sign, so the underscore stays plain text.
    for (const Caso& c : casos) {
        const EtiquetaRenderizada e =
            uma(QStringLiteral("^XA") + QString::fromUtf8(c.zpl) + QStringLiteral("^XZ"));
        ASSERT_EQ(e.elementos.size(), 1u) << c.zpl;
        EXPECT_EQ(e.elementos[0].dados, QString::fromUtf8(c.texto).replace(QChar(0x43e), u'o')) << c.zpl;
    }
    // What the engine writes for values that carry printer commands reads back as the value.
    const QString valor = QStringLiteral("Picanha ^FS~JA 100%_café");
    // The value holds a field end, a tilde command and the default ^FH escape sign. Written raw,
    // ^FS would cut the field short, so getting two elements with unchanged data shows that the
    // expansion and the renderer agree on the escaping, in text and in a barcode.
    const QString programa = labels::expandirTemplate(
        QStringLiteral(
            "^XA^CI28^FO10,10^A0N,30,30^FD<<DESCRICAO>>^FS^FO10,60^BCN,60,Y,N,N^FD<<NUMERO>>^FS^XZ"),
        {{QStringLiteral("DESCRICAO"), valor}, {QStringLiteral("NUMERO"), QStringLiteral("A^1~2_3")}});
    const EtiquetaRenderizada e = uma(programa);
    ASSERT_EQ(e.elementos.size(), 2u) << programa.toStdString();
    EXPECT_EQ(e.elementos[0].dados, valor);
    EXPECT_EQ(e.elementos[1].dados, QStringLiteral("A^1~2_3"));
    EXPECT_TRUE(e.naoDesenhados.isEmpty()) << e.naoDesenhados.join(u'|').toStdString();
}

TEST_F(RenderTest, BitmapFontsTakeTheirCellSize) {
    // Font D: 18 x 10 dots a character; magnified twice by its height.
    const EtiquetaRenderizada e = uma(QStringLiteral("^XA^FO20,20^ADN,36,20^FD00000^FS^XZ"));
    ASSERT_EQ(e.elementos.size(), 1u);
    // The height 36 is twice the font's 18, so each character is 2 x 10 = 20 dots wide and five of
    // them take 100.
    EXPECT_EQ(e.elementos[0].area, QRect(20, 20, 100, 36));
    const QRect t = tinta(e.imagem);
    EXPECT_GE(t.left(), 20);
    EXPECT_LE(t.right(), 120);
    EXPECT_GT(t.height(), 18);
}

// ---- graphics ---------------------------------------------------------------------------------

TEST_F(RenderTest, GraphicFieldsAndStoredGraphics) {
    // 2 bytes a row, 3 rows: a full row, the left half (compressed), the previous row again.
    const EtiquetaRenderizada e = uma(QStringLiteral("^XA^FO100,100^GFA,6,6,2,FFFF\nHF,\n:^FS^XZ"));
    // In the compressed row, H repeats the next digit twice, making FF, and the comma fills the
    // rest with zeros; the colon copies that row. Row 100 is therefore dark over columns 100 to
    // 115, rows 101 and 102 over 100 to 107.
    EXPECT_EQ(tinta(e.imagem), QRect(100, 100, 16, 3));
    EXPECT_TRUE(preto(e.imagem, 115, 100));
    EXPECT_FALSE(preto(e.imagem, 108, 101));
    EXPECT_TRUE(preto(e.imagem, 107, 102));
    // Stored once, recalled twice, the second magnified.
    const ProgramaRenderizado r = renderizarZpl(
        QStringLiteral("~DGR:LOGO.GRF,2,1,F0F0\n^XA^FO10,10^XGR:LOGO.GRF,1,1^FS^FO50,50^XGLOGO,2,2^FS^XZ"));
    ASSERT_EQ(r.etiquetas.size(), 1u);
    EXPECT_TRUE(r.todosNaoDesenhados().isEmpty()) << r.todosNaoDesenhados().join(u'|').toStdString();
    // Each stored row is F0, four dark dots then four white, over two rows. That is 4 x 2 dots of
    // ink, and 8 x 4 when recalled at twice the size. The second recall leaves out the device and
    // the extension and must still find the graphic.
    EXPECT_EQ(tinta(r.etiquetas[0].imagem, QRect(0, 0, 40, 40)), QRect(10, 10, 4, 2));
    EXPECT_EQ(tinta(r.etiquetas[0].imagem, QRect(40, 40, 40, 40)), QRect(50, 50, 8, 4));
}

TEST_F(RenderTest, CirclesEllipsesAndDiagonals) {
    const EtiquetaRenderizada e =
        uma(QStringLiteral("^XA^FO100,100^GC80,4^FS^FO300,100^GE120,60,60^FS^FO500,100^GD60,60,4,B,R^FS^XZ"));
    // The search region stops at column 189, short of the ellipse, so the circle is measured
    // alone.
    EXPECT_EQ(tinta(e.imagem, QRect(90, 90, 100, 100)), QRect(100, 100, 80, 80));
    EXPECT_FALSE(preto(e.imagem, 140, 140));  // the circle is a ring
    EXPECT_TRUE(preto(e.imagem, 360, 130));   // a filled ellipse
    EXPECT_TRUE(preto(e.imagem, 501, 158));   // the diagonal rises to the right
    EXPECT_TRUE(preto(e.imagem, 558, 101));
    EXPECT_FALSE(preto(e.imagem, 501, 101));
}

// ---- what is not drawn; malformed programs -------------------------------------------------------

TEST_F(RenderTest, WhatIsNotDrawnIsListedAndTheRestIsDrawn) {
    const ProgramaRenderizado r = renderizarZpl(QStringLiteral(
        "^XA^MMT^PR4^FO10,10^GB50,50,50^FS^FO100,10^BKN,N,50^FD123^FS^ZZ1^FO200,10^AQN,30^FDX^FS"
        "^FO900,10^GB200,20,20^FS^XZ"));
    ASSERT_EQ(r.etiquetas.size(), 1u);
    const QStringList n = r.todosNaoDesenhados();
    // The exact count matters as much as the names: ^MMT and ^PR4 do not affect the picture and
    // must not be listed. The last box starts at column 900, beyond the 800 dots of the default
    // width.
    EXPECT_EQ(n.size(), 4) << n.join(u'|').toStdString();
    EXPECT_TRUE(n.filter(QStringLiteral("^BK")).size() == 1);
    EXPECT_TRUE(n.filter(QStringLiteral("^ZZ")).size() == 1);
    EXPECT_TRUE(n.filter(QStringLiteral("fonte Q")).size() == 1);
    EXPECT_TRUE(n.filter(QStringLiteral("fora da etiqueta")).size() == 1);
    EXPECT_TRUE(preto(r.etiquetas[0].imagem, 30, 30));
}

TEST_F(RenderTest, MalformedProgramsNeverCrash) {
    // The inputs cover commands cut off midway, negative and huge numbers, graphic byte counts
    // that disagree with their data, and programs that change their own prefix and delimiter
    // characters.
    const char* programas[] = {
        "",
        "^",
        "^X",
        "^XA",
        "^XZ^XZ",
        "texto solto ^XA^FD^XZ",
        "^XA^FO-99999,99999^GB99999,99999,99999^FS^XZ",
        "^XA^PW999999^LL999999^XZ",
        "^XA^FO0,0^BCN,99999,Y,N,N^FD>>>;>8>8^FS^XZ",
        "^XA^FO0,0^BEN,10^FDabc^FS^XZ",
        "^XA^FO0,0^BQN,2,99^FDQA,^FS^XZ",
        "^XA^FO0,0^GFA,99999999,1,0,FF^FS^XZ",
        "^XA^FO0,0^GFA,4,4,1,zzzzzz!!!::::^FS^XZ",
        "^XA^FO0,0^GFZ,4,4,1,:Z64:eJzz:1234^FS^XZ",
        "~DG,,,\n^XA^XG^FS^XZ",
        "^XA^CC^^CT~^CD,^FO1,1^FD^FS^XZ",
        "^XA^FO0,0^A0N,999999,0^FB0,9999999,-5,Q^FDa b c^FS^XZ",
        "^XA^FO0,0^FH^FD_^FS^FH_^FD__ZZ_^FS^XZ",
        "^XA^CCA^XA^XZ",
    };
    for (const char* p : programas) {
        const ProgramaRenderizado r = renderizarZpl(QString::fromLatin1(p));
        for (const EtiquetaRenderizada& e : r.etiquetas) {
            // What a malformed program draws is left open, but its picture must stay within 8000
            // dots a side, so that ^PW999999 cannot ask for an enormous image.
            EXPECT_LE(e.imagem.width(), 8000) << p;
            EXPECT_LE(e.imagem.height(), 8000) << p;
        }
    }
    // A width over the limit is reported once. The small box at the origin still fits and adds no
    // entry.
    EXPECT_EQ(renderizarZpl(QStringLiteral("^XA^PW999999^FO0,0^GB9,9,9^FS^XZ")).todosNaoDesenhados().size(),
              1);
}

// ---- output -------------------------------------------------------------------------------------

TEST_F(RenderTest, PdfPagesHaveTheLabelsSizeInMillimetresAndPngTheirDots) {
    QTemporaryDir dir;
    const ProgramaRenderizado r = renderizarZpl(
        QStringLiteral("^XA^PW800^LL400^FO50,50^GB300,100,4^FS^XZ^XA^PW480^LL240^FO20,20^GB40,40,40^FS^XZ"));
    ASSERT_EQ(r.etiquetas.size(), 2u);
    const QString pdf = dir.filePath(QStringLiteral("e.pdf"));
    ASSERT_TRUE(salvarPdf(r, pdf));
    QProcess info;
    // With a page range, pdfinfo prints one size line per page, in the form the expression below
    // reads. If the tool cannot be started, waitForFinished returns false and the test stops at
    // the assertion.
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    QList<QSizeF> paginas;
    static const QRegularExpression re(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // PDF sizes are in points of 1/72 inch, hence 25.4 / 72 for millimetres. At 8 dots per
        // millimetre the 800 x 400 label must give 100 x 50 mm.
        paginas << QSizeF(m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72);
    }
    ASSERT_EQ(paginas.size(), 2) << out.toStdString();
    EXPECT_NEAR(paginas[0].width(), 100, 0.2);
    EXPECT_NEAR(paginas[0].height(), 50, 0.2);
    EXPECT_NEAR(paginas[1].width(), 60, 0.2);
    EXPECT_NEAR(paginas[1].height(), 30, 0.2);
    // A label without a picture (memory ran out drawing it) is told, and no file is begun.
    ProgramaRenderizado semImagem = r;
    // The change is made on a copy, as r is still needed complete for the PNG output. Index 1 is
    // the second label, which the message counts from one.
    semImagem.etiquetas[1].imagem = QImage();
    const QString incompleto = dir.filePath(QStringLiteral("incompleto.pdf"));
    QString erroPdf;
    EXPECT_FALSE(salvarPdf(semImagem, incompleto, &erroPdf));
    EXPECT_TRUE(erroPdf.startsWith(QStringLiteral("Memória insuficiente para gravar a etiqueta 2")))
        << erroPdf.toStdString();
    EXPECT_FALSE(QFileInfo::exists(incompleto));

    const QString png = dir.filePath(QStringLiteral("e.png"));
    // The first label takes the given name and the next one gets -2 before the extension.
    ASSERT_TRUE(salvarPng(r, png));
    const QImage a(png), b(dir.filePath(QStringLiteral("e-2.png")));
    EXPECT_EQ(a.size(), QSize(800, 400));
    EXPECT_EQ(b.size(), QSize(480, 240));
    EXPECT_EQ(a.dotsPerMeterX(), 8000);
    // The three files are the PDF and the two PNG pictures, so a partial file left behind by the
    // failed PDF would show here too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    QString erro;
    EXPECT_FALSE(salvarPng(r, QStringLiteral("/nonexistent/folder/e.png"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// ---- reference pictures -------------------------------------------------------------------------

// The demo layouts as the engine expands them, with fixed data. The pictures are kept under
// tests/label_preview/reference; VELTA_UPDATE_REFERENCES=1 writes them anew.
struct Referencia {
    const char* arquivo;
    int ppm;
    const char* zpl;
};

// The 600 dpi carton is the 203 dpi one with its dots scaled by about three, as 24 / 8 = 3: font
// height 36 becomes 108, ^BY2 becomes ^BY6 and the 80-dot bars become 240.
const Referencia kReferencias[] = {
    {"caixa_203dpi.png", 8,
     "^XA^CI28\n^FO30,20^A0N,36,36^FD1001 - Picanha Bovina^FS\n^FO30,70^A0N,30,30^FDPeso: 18,45 kg   Peças: "
     "12^FS\n"
     "^FO30,110^A0N,24,24^FDProdução: 15/12/2026   Validade: 14/02/2027^FS\n^FO30,145^A0N,24,24^FDOP 7 - "
     "Cortes^FS\n"
     "^FO30,185^BY2^BCN,80,Y,N,N^FD202612150001^FS\n^XZ"},
    {"caixa_600dpi.png", 24,
     "^XA^CI28\n^FO90,60^A0N,108,108^FD1001 - Picanha Bovina^FS\n^FO90,210^A0N,90,90^FDPeso: 18,45 kg   "
     "Peças: 12^FS\n"
     "^FO90,330^A0N,72,72^FDProdução: 15/12/2026   Validade: 14/02/2027^FS\n^FO90,436^A0N,72,72^FDOP 7 - "
     "Cortes^FS\n"
     "^FO90,556^BY6^BCN,240,Y,N,N^FD202612150001^FS\n^XZ"},
    {"pre_etiqueta_produto_203dpi.png", 8,
     "^XA^CI28\n^FO30,20^A0N,28,28^FDFrigorífico Demonstração^FS\n^FO30,60^A0N,36,36^FD1001 - Picanha "
     "Bovina^FS\n"
     "^FO30,105^A0N,24,24^FDPicanha Bovina^FS\n^FO30,140^A0N,24,24^FDPeças: 12   Data: 15/12/2026^FS\n"
     "^FO30,180^BY2^BCN,80,Y,N,N^FD0000042^FS\n^FO400,180^A0N,30,30^FDNº 42^FS\n^XZ"},
};

TEST_F(RenderTest, DemoLabelsMatchTheirReferencePictures) {
    // Font 0 is drawn in DejaVu Sans Condensed Bold; without it fontconfig draws a wider face.
    QFont condensada(QStringLiteral("DejaVu Sans"));
    condensada.setStretch(QFont::Condensed);
    condensada.setBold(true);
    // QFontInfo describes the font actually chosen, not the one asked for, so a substitute is
    // caught here with a clear message and not as a puzzling picture difference later.
    ASSERT_EQ(QFontInfo(condensada).styleName().toStdString(), "Condensed Bold")
        << "DejaVu Sans Condensed Bold is not installed (Debian package fonts-dejavu-extra)";
    // VELTA_SOURCE_DIR must name the source root. When it is unset the path starts at /tests, and
    // a comparison run then stops at the null-image check.
    const QString pasta =
        qEnvironmentVariable("VELTA_SOURCE_DIR") + QStringLiteral("/tests/label_preview/reference/");
    const bool atualizar = qEnvironmentVariableIntValue("VELTA_UPDATE_REFERENCES") == 1;
    for (const Referencia& ref : kReferencias) {
        const EtiquetaRenderizada e = uma(QString::fromUtf8(ref.zpl), ref.ppm);
        const QImage atual = e.imagem.convertToFormat(QImage::Format_Grayscale8);
        // In update mode the pictures are written and nothing is compared or decoded, so a pass in
        // that mode says nothing about the rendering.
        if (atualizar) {
            ASSERT_TRUE(atual.save(pasta + QLatin1String(ref.arquivo)));
            continue;
        }
        const QImage esperado =
            QImage(pasta + QLatin1String(ref.arquivo)).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(esperado.isNull()) << ref.arquivo;
        // The loops below use one set of bounds for both pictures, so unequal sizes have to stop
        // the test first.
        ASSERT_EQ(atual.size(), esperado.size()) << ref.arquivo;
        // Dots whose ink differs; a font's hinting may move a glyph edge, not a field.
        qint64 diferentes = 0, tinta = 0;
        // Both pictures are in 8-bit grey, one byte a dot. The loop goes by width and not by line
        // length, because scan lines may end in padding bytes.
        for (int y = 0; y < atual.height(); ++y) {
            const uchar* a = atual.constScanLine(y);
            const uchar* b = esperado.constScanLine(y);
            for (int x = 0; x < atual.width(); ++x) {
                diferentes += (a[x] < 128) != (b[x] < 128);
                tinta += b[x] < 128;
            }
        }
        // The limit is relative to the reference's dark dots, not to the whole area, since a
        // mostly white label would hide a missing field: with 10000 dark dots, at most 200 may
        // differ.
        EXPECT_LE(double(diferentes), 0.02 * double(tinta))
            << ref.arquivo << ": " << diferentes << " of " << tinta;
        EXPECT_EQ(test::lerZbar(atual).size(), 1) << ref.arquivo;
    }
}

}  // namespace
}  // namespace velta::label_preview
