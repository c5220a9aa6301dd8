// The reader's barcode fields: the data encoded as the printer encodes it (Code 128 by its own
// encoder, the others by libzint), into its element and the bars that paint it.
#include "label_preview/code128.h"
#include "label_preview/colocacao.h"
#include "label_preview/datamatrix_zpl.h"
#include "label_preview/elementos_gs1.h"
#include "label_preview/leitor_zpl.h"
#include "label_preview/parametros_zpl.h"

#include <zint.h>

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

// Each branch reads its own parameters and sets the symbol, the height, the interpretation line
// and the data to record; the shared tail turns the modules into bars, places them and registers
// the element. A kind without a branch, or data that cannot be encoded, leaves a note and no
// element.
void LeitorZpl::codigoBarras(const Campo& c) {
    const QStringList& a = c.parametros;
    const QString& t = c.tipo;
    QString dados = textoCampo(c);
    const QByteArray bytes = ci_ == 28 ? dados.toUtf8() : dados.toLatin1();
    int altura = byAltura_;
    bool legenda = true, acima = false;
    Simbolo s;
    QString legendaTexto;
    QString dadosCodificados = dados;
    bool bidimensional = false;
    int modulo = byLargura_;
    bool razao = false;  // wide elements at ^BY's ratio (2 of 5, Code 39)
    QString colchetes;   // a GS1 symbol's element strings, for the GS1 check
    if (t == QLatin1String("BC")) {
        // Parameter 0 is the orientation, which comando has already put in the field, so the
        // branches read from index 1 on.
        altura = inteiro(a, 1, byAltura_);
        legenda = letra(a, 2, u'Y') == u'Y';
        acima = letra(a, 3, u'N') == u'Y';
        const bool ucc = letra(a, 4, u'N') == u'Y';
        const QChar modo = letra(a, 5, u'N');
        Codigo128 k;
        if (modo == u'U') {
            // UCC case mode: 19 digits (cut or padded with zeros on the right) and the check digit.
            QString dig;
            for (QChar ch : dados) {
                if (ch.isDigit()) {
                    dig += ch;
                }
            }
            // "123" becomes 123 and sixteen zeros; with the check digit the string has 20 digits,
            // of which the first two become the bracketed identifier.
            dig = dig.left(19).leftJustified(19, u'0');
            dig += QString::number(digitoGs1(dig));
            colchetes = u'[' + dig.left(2) + u']' + dig.mid(2);
            k = codificar128Automatico(itensGs1(colchetes));
            legendaTexto = parentesesGs1(colchetes);
        } else if (modo == u'D') {
            colchetes = colchetesModoD(dados);
            k = codificar128Automatico(itensGs1(colchetes));
            legendaTexto = parentesesGs1(colchetes);
        } else {
            // Modes N and A read the data as bytes (UTF-8 under ^CI28), with invocation codes.
            std::vector<Item128> itens = itens128(QString::fromLatin1(bytes));
            if (ucc) {
                QString dig;
                // Items with valor set are passed over even when their codigo falls between '0'
                // and '9'. The check digit comes from the digits among the others and is appended
                // as one more item, so it is encoded after the data.
                for (const Item128& it : itens) {
                    if (!it.valor && it.codigo >= '0' && it.codigo <= '9') {
                        dig += QChar(it.codigo);
                    }
                }
                itens.push_back({false, u'0' + digitoGs1(dig)});
            }
            k = modo == u'A' ? codificar128Automatico(itens) : codificar128Manual(itens);
            // The bytes went to the encoder one per character, so under ^CI28 its text has to be
            // decoded from UTF-8 again; otherwise an accented letter would show as two characters.
            const QString texto = ci_ == 28 ? QString::fromUtf8(k.texto.toLatin1()) : k.texto;
            if (k.gs1) {
                // 0x1d is the GS1 group separator. Empty parts are dropped, so a doubled or
                // leading separator adds no segment.
                colchetes = colchetesGs1(texto.split(QChar(0x1d), Qt::SkipEmptyParts));
                legendaTexto = parentesesGs1(colchetes);
            } else {
                legendaTexto = texto;
            }
            dadosCodificados = texto;
        }
        if (!colchetes.isEmpty()) {
            dadosCodificados = colchetes;
        }
        for (const QString& ig : std::as_const(k.ignorados)) {
            naoDesenhado(u'^', t, ig + QStringLiteral(": não impresso"));
        }
        if (k.valores.size() <= 1) {
            s.erro = QStringLiteral("sem dados");  // nothing but the start character
        } else {
            s.linhas = 1;
            s.colunas = static_cast<int>(k.modulos.size());
            s.modulos = std::move(k.modulos);
        }
    } else if (t == QLatin1String("BE")) {
        altura = inteiro(a, 1, byAltura_);
        legenda = letra(a, 2, u'Y') == u'Y';
        acima = letra(a, 3, u'N') == u'Y';
        QString dig;
        for (QChar ch : dados) {
            if (ch.isDigit()) {
                dig += ch;
            }
        }
        // Longer data loses its right end and shorter data gets zeros on the left: "123" becomes
        // 000000000123. A thirteenth digit in the data is dropped here, and libzint works out the
        // check digit from the twelve.
        dig = dig.left(12).rightJustified(12, u'0');
        s = codificar(BARCODE_EANX, dig.toLatin1(), DATA_MODE);
        legendaTexto = s.texto;
        dadosCodificados = s.texto;
    } else if (t == QLatin1String("B2")) {
        altura = inteiro(a, 1, byAltura_);
        legenda = letra(a, 2, u'Y') == u'Y';
        acima = letra(a, 3, u'N') == u'Y';
        const bool verifica = letra(a, 4, u'N') == u'Y';
        razao = true;
        s = codificar(BARCODE_C25INTER, bytes, DATA_MODE, -1, verifica ? 1 : 0);
        legendaTexto = s.texto;
    } else if (t == QLatin1String("B3")) {
        // Here the check digit flag comes before the height, so the height and line parameters sit
        // one index later than in the branches above.
        const bool verifica = letra(a, 1, u'N') == u'Y';
        altura = inteiro(a, 2, byAltura_);
        legenda = letra(a, 3, u'Y') == u'Y';
        acima = letra(a, 4, u'N') == u'Y';
        razao = true;
        s = codificar(BARCODE_CODE39, bytes, DATA_MODE, -1, verifica ? 1 : 0);
        legendaTexto = s.texto;
    } else if (t == QLatin1String("BQ")) {
        bidimensional = true;
        legenda = false;
        // The default magnification follows the density: 2 at 8 dots per mm, 3 at 12 and 6 at 24,
        // the three values the constructor lets through.
        modulo = clampi(inteiro(a, 2, op_.pontosPorMm >= 24 ? 6 : op_.pontosPorMm >= 12 ? 3 : 2), 1, 10);
        // Field data: error correction, input mode, ',' and the data.
        QChar nivel = u'Q';
        QString resto = dados;
        // "QA,TEXT" has its comma at index 2: level Q, input mode A, data TEXT. A comma further on
        // belongs to the data, which is then encoded whole at level Q.
        const qsizetype virgula = dados.indexOf(u',');
        if (virgula >= 0 && virgula <= 2) {
            if (virgula >= 1) {
                nivel = dados[0].toUpper();
            }
            const QChar modoEntrada = virgula >= 2 ? dados[1].toUpper() : QChar(u'A');
            resto = dados.mid(virgula + 1);
            if (modoEntrada == u'M' && !resto.isEmpty()) {
                const QChar tipo = resto[0].toUpper();
                // In manual mode the data opens with a character mode, which is not part of the
                // content. B also carries a four-digit count, so "B0003abc" loses five characters
                // and leaves abc.
                resto = resto.mid(tipo == u'B' ? 5 : 1);
            }
        }
        // libzint numbers the levels 1 to 4 for L, M, Q and H; an unknown letter ends at 3, like
        // Q.
        const int ec = nivel == u'L' ? 1 : nivel == u'M' ? 2 : nivel == u'H' ? 4 : 3;
        dadosCodificados = resto;
        s = codificar(BARCODE_QRCODE, ci_ == 28 ? resto.toUtf8() : resto.toLatin1(), DATA_MODE, ec);
    } else if (t == QLatin1String("BX")) {
        bidimensional = true;
        legenda = false;
        modulo = clampi(inteiro(a, 1, std::max(1, byLargura_)), 1, 50);
        const int qualidade = inteiro(a, 2, 200);
        if (qualidade != 200) {
            naoDesenhado(u'^', t, QStringLiteral("qualidade diferente de 200 desenhada como ECC 200"));
        }
        s = dataMatrix(c, dados, qualidade == 200, colchetes);
    } else {
        // comando gives a type to other ^B commands too, so their fields end here.
        naoDesenhado(u'^', t, QStringLiteral("código de barras não desenhado"));
        return;
    }
    if (!s.erro.isEmpty() || s.colunas <= 0) {
        naoDesenhado(u'^', t,
                     QStringLiteral("dados não codificáveis (") + s.erro + QStringLiteral("): \"") +
                         dados.left(30) + u'"');
        return;
    }
    altura = clampi(altura, 1, 32000);

    qreal w = 0, hBarras = 0;
    std::vector<QRectF> barras =
        barrasDoSimbolo(s, bidimensional, modulo, razao, byRazao_, altura, w, hBarras);
    // The interpretation line in the font the field names before the bar code; else a face
    // sized to the module.
    FaceTexto fl;
    if (c.temFonte) {
        fl = face(c, nullptr);
    } else {
        fl.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
        fl.celula = std::max(9, 5 * modulo + 8);
        fl.fonte.setPixelSize(std::max(1, static_cast<int>(fl.celula * 0.8)));
    }
    const qreal alturaLegenda = legenda ? fl.celula : 0;
    // With the line above, the bars start below it. For hBarras 100 and a cell of 18, topo is 20
    // and h is 120; with the line below, topo is 0, h is still 120 and the line starts at 102.
    const qreal topo = legenda && acima ? alturaLegenda + 2 : 0;
    const qreal h = hBarras + (legenda ? alturaLegenda + 2 : 0);
    // The last argument is the point that ^FT puts at the origin: the foot of the bars, whether or
    // not a line is printed under them.
    const QTransform tr = colocar(c.x, c.y, c.orientacao, w, h, c.ft, QPointF(0, topo + hBarras));
    const QColor cor = tinta(c.reverso);
    const qreal yLegenda = acima ? 0 : hBarras + 2;
    depoisDoCampo(tr, w, topo + hBarras);
    ElementoDesenhado* e =
        registrar(t, tr, QRectF(0, 0, w, h), dadosCodificados,
                  Barras{std::move(barras), topo, cor, legenda, fl, legendaTexto, w, yLegenda, alturaLegenda},
                  c.reverso);
    // registrar gives null once the label is full. The pointer leads into the label's own list, so
    // it is used at once, before another element is added.
    if (e) {
        e->gs1 = colchetes;
    }
}

// Reads the ^BX parameters and encodes the data. colchetes is filled for GS1 data only; left
// empty, it keeps the element out of the GS1 check.
Simbolo LeitorZpl::dataMatrix(const Campo& c, const QString& dados, bool ecc200, QString& colchetes) {
    const QStringList& a = c.parametros;
    const int colunas = inteiro(a, 3, 0), linhas = inteiro(a, 4, 0);
    const QString g = a.value(6).trimmed();
    const QChar escape = g.isEmpty() ? QChar(u'~') : g[0];
    const bool retangular = inteiro(a, 7, 1) == 2;
    DadosDataMatrix d = lerDataMatrix(dados, escape, ecc200);
    for (const QString& aviso : std::as_const(d.avisos)) {
        naoDesenhado(u'^', QStringLiteral("BX"), aviso);
    }
    const int tamanho = tamanhoDataMatrix(linhas, colunas, retangular);
    QByteArray bytes;
    int modo = DATA_MODE;
    if (d.gs1) {
        d.segmentos << d.texto;
        colchetes = colchetesGs1(d.segmentos);
        bytes = colchetes.toLatin1();
        // GS1NOCHECK_MODE lets faulty GS1 content be drawn all the same; its faults are listed by
        // verificarGs1 when the format closes.
        modo = GS1_MODE | GS1NOCHECK_MODE;
    } else {
        bytes = ci_ == 28 ? d.texto.toUtf8() : d.texto.toLatin1();
    }
    // DM_SQUARE keeps libzint to square symbols when it picks the size itself.
    const int forma = retangular ? 0 : DM_SQUARE;
    Simbolo s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, tamanho, forma);
    // A failure at a fixed size is tried again with size 0, where the data decide. If that fails
    // too, the error stays in the symbol and codigoBarras lists it.
    if (!s.erro.isEmpty() && tamanho > 0) {
        naoDesenhado(u'^', QStringLiteral("BX"),
                     QStringLiteral("os dados não cabem em %1 x %2: tamanho escolhido pelos dados")
                         .arg(linhas)
                         .arg(colunas));
        s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, 0, forma);
    }
    return s;
}

}  // namespace velta::label_preview
