// The reader's graphic, image and text fields: each into its element and the primitive that paints it.
#include "label_preview/colocacao.h"
#include "label_preview/forma_grafica.h"
#include "label_preview/grafico_zpl.h"
#include "label_preview/leitor_zpl.h"
#include "label_preview/parametros_zpl.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velta::label_preview {

void LeitorZpl::grafico(const Campo& c) {
    const QStringList& a = c.parametros;
    const QString& t = c.tipo;
    // ^GC has a single measure, the diameter, before thickness and colour; the other shapes have
    // width and height, so their indexes are one higher.
    const int esp = clampi(inteiro(a, t == QLatin1String("GC") ? 1 : 2, 1), 1, 32000);
    const QChar cor = letra(a, t == QLatin1String("GC") ? 2 : 3, u'B');
    int w = 0, h = 0;
    if (t == QLatin1String("GC")) {
        w = h = clampi(inteiro(a, 0, 3), 3, 4095);
    } else {
        // A missing side takes the thickness, and neither side may be smaller than it: ^GB200,,3
        // is a bar 200 wide and 3 high, and ^GB0,5,10 becomes 10 x 10.
        w = clampi(inteiro(a, 0, esp), 1, 32000);
        h = clampi(inteiro(a, 1, esp), 1, 32000);
        w = std::max(w, esp);
        h = std::max(h, esp);
    }
    // Parameter 4 is the corner rounding for ^GB but the lean of the line for ^GD, hence the tests
    // on the type.
    const int arred = t == QLatin1String("GB") ? clampi(inteiro(a, 4, 0), 0, 8) : 0;
    const bool direita = t != QLatin1String("GD") || letra(a, 4, u'R') != u'L';
    const QPainterPath forma = formaGrafica(t, w, h, esp, arred, direita);
    QColor cinta = cor == u'W' ? QColor(Qt::white) : QColor(Qt::black);
    // Reversal wins over the colour parameter, as tinta does for text and bars.
    if (c.reverso || lr_) {
        cinta = Qt::white;
    }
    const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
    registrar(t, tr, QRectF(0, 0, w, h), QString(), Forma{forma, cinta}, c.reverso);
}

// Stores a graphic under its name for later ^XG and ^IM fields. comando calls it before testing
// for an open format, so it works outside ^XA too, and the store is kept from one format to the
// next.
void LeitorZpl::guardarGrafico(const QString& p) {
    const QStringList a = dividir(p);
    if (a.size() < 4) {
        naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("parâmetros incompletos"));
        return;
    }
    QString motivo, aviso;
    // A comma can be part of the compressed hex data, so the pieces from the fourth on are joined
    // again with the delimiter that split them.
    const QString dados = QStringList(a.mid(3)).join(delimitador_);
    qint64 restante = kMaxBytesGraficos - bytesGraficos_;
    QImage img = graficoDe(u'A', inteiro(a, 1, 0), inteiro(a, 2, 0), dados, motivo, restante, aviso);
    if (!aviso.isEmpty()) {
        naoDesenhado(u'~', QStringLiteral("DG"), aviso);
    }
    if (img.isNull()) {
        naoDesenhado(u'~', QStringLiteral("DG"), motivo);
        return;
    }
    bytesGraficos_ = kMaxBytesGraficos - restante;
    // At the limit a name already stored may still be replaced, since the count does not grow.
    if (graficos_.size() >= kMaxGraficos && !graficos_.contains(nomeGrafico(a[0]))) {
        naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("gráficos demais"));
        return;
    }
    graficos_.insert(nomeGrafico(a[0]), img);
}

// ^GF brings its own data, while ^XG and ^IM fetch a graphic that an earlier ~DG stored. Only ^XG
// reads magnifications; the others stay at 1 x 1.
void LeitorZpl::imagem(const Campo& c) {
    QImage img;
    int mx = 1, my = 1;
    if (c.tipo == QLatin1String("GF")) {
        // comando keeps the whole ^GF text as one parameter, so it is split here; the data start
        // at the fifth piece and get back the delimiters they held.
        const QStringList a = c.parametros.value(0).split(delimitador_);
        QString motivo, aviso;
        const QString dados = QStringList(a.mid(4)).join(delimitador_);
        qint64 restante = kMaxBytesGraficos - bytesGraficos_;
        img =
            graficoDe(letra(a, 0, u'A'), inteiro(a, 2, 0), inteiro(a, 3, 0), dados, motivo, restante, aviso);
        bytesGraficos_ = kMaxBytesGraficos - restante;
        if (!aviso.isEmpty()) {
            naoDesenhado(u'^', QStringLiteral("GF"), aviso);
        }
        if (img.isNull()) {
            naoDesenhado(u'^', QStringLiteral("GF"), motivo);
            return;
        }
    } else {
        const QString nome = nomeGrafico(c.parametros.value(0));
        img = graficos_.value(nome);
        if (img.isNull()) {
            naoDesenhado(u'^', c.tipo,
                         QStringLiteral("gráfico ") + nome + QStringLiteral(" não carregado (~DG)"));
            return;
        }
        if (c.tipo == QLatin1String("XG")) {
            mx = clampi(inteiro(c.parametros, 1, 1), 1, 10);
            my = clampi(inteiro(c.parametros, 2, 1), 1, 10);
        }
    }
    const qreal w = img.width() * mx, h = img.height() * my;
    const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
    registrar(c.tipo, tr, QRectF(0, 0, w, h), QString(), PontosBitmap{img, mx, my, tinta(c.reverso)},
              c.reverso);
}

FaceTexto LeitorZpl::face(const Campo& c, QString* nota) const {
    // ^A without a height takes the ^CF size; a width of 0 follows the height.
    Fonte f = c.temFonte ? c.fonte : cf_;
    // After ^CF0,40,30 a bare ^A0N gives height 40 and width 30. An ^A with a width only does not
    // come here, as comando has already copied that width to the height.
    if (c.temFonte && f.altura == 0) {
        f.altura = cf_.altura;
        f.largura = f.largura == 0 ? cf_.largura : f.largura;
        f.soLargura = cf_.soLargura;
    }
    return faceTexto(f, nota);
}

// Lays the field out as one line, or as the wrapped lines of an ^FB block, and registers it with
// an offset and a printed row for each line.
void LeitorZpl::texto(const Campo& c) {
    QString notaFonte;
    const FaceTexto f = face(c, &notaFonte);
    if (!notaFonte.isEmpty()) {
        naoDesenhado(u'^', QStringLiteral("A") + (c.temFonte ? c.fonte.nome : cf_.nome), notaFonte);
    }
    const QString conteudo = textoCampo(c);
    const QFontMetricsF m(f.fonte);
    // escalaX stretches the text outside the font, so measured widths need the same factor.
    auto largura = [&](const QString& s) { return m.horizontalAdvance(s) * f.escalaX; };
    QStringList linhas;
    qreal w = 0, h = f.celula;
    const qreal passo = f.celula + c.blocoEspaco;
    std::vector<qreal> deslocamentos;
    std::vector<int> linhaDe;  // the block line each text line is printed on
    if (c.bloco) {
        w = c.blocoLargura;
        linhas = quebrarBloco(conteudo, f, w, c.blocoRecuo, kMaxLinhasBloco);
        if (linhas.size() > c.blocoLinhas) {
            // The printer prints the lines beyond the block's count over its last line.
            naoDesenhado(
                u'^', QStringLiteral("FB"),
                QStringLiteral("texto além de %1 linha(s) impresso sobre a última: \"").arg(c.blocoLinhas) +
                    linhas.mid(c.blocoLinhas).join(u' ').left(30) + u'"');
        }
        if (c.blocoJustifica == u'J') {
            naoDesenhado(u'^', QStringLiteral("FB"), QStringLiteral("justificação J desenhada à esquerda"));
        }
        for (int i = 0; i < linhas.size(); ++i) {
            const qreal lw = largura(linhas[i]);
            // The indent applies from the second line on, and only to left-aligned text: C and R
            // overwrite it.
            qreal dx = i > 0 ? c.blocoRecuo : 0;
            // With two lines allowed and four in the text, the rows are 0, 1, 1, 1.
            linhaDe.push_back(std::min(i, c.blocoLinhas - 1));
            if (c.blocoJustifica == u'C') {
                dx = (w - lw) / 2;
            } else if (c.blocoJustifica == u'R') {
                dx = w - lw;
            }
            deslocamentos.push_back(dx);
        }
        // The height follows the declared line count, not the text: 3 lines of 30 with a spacing
        // of 5 take 100 dots.
        h = c.blocoLinhas * f.celula + (c.blocoLinhas - 1) * c.blocoEspaco;
    } else {
        linhas << conteudo;
        deslocamentos.push_back(0);
        linhaDe.push_back(0);
        w = largura(conteudo);
    }
    // ^FT: the baseline of the last line of the block at the origin.
    const qreal baseUltima = (linhaDe.back()) * passo + f.ascent;
    // A block is anchored by its last declared line even when the text is shorter: with 3 lines, a
    // step of 35 and an ascent of 24, the anchor lies 94 dots below the top.
    const QTransform tr = colocar(c.x, c.y, c.orientacao, w, h, c.ft,
                                  QPointF(0, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima));
    const QColor cor = tinta(c.reverso);
    const bool rev = c.reverso || lr_;
    depoisDoCampo(tr, w, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima);
    registrar(c.temFonte ? QStringLiteral("A") + c.fonte.nome : QStringLiteral("A") + cf_.nome, tr,
              QRectF(0, 0, std::max<qreal>(w, 1), h), conteudo,
              LinhasTexto{f, linhas, deslocamentos, linhaDe, passo, cor, !rev}, c.reverso);
}

}  // namespace velta::label_preview
