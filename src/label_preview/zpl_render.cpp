/*
 * Interprets a ZPL label program, paints each label into an image at the printer's dots and saves
 * the images as PDF or PNG. A scanner cuts the text into commands; settings and the current field
 * build up as state until ^FS turns the field into a recorded element and a deferred drawing. The
 * drawings run when the format ends, once the label's width and length can be settled, and the
 * finished label moves into the result. Problems met on the way become notes on the label, or on
 * the program when no format is open. Fonts and bitmaps come from Qt, so a QGuiApplication has to
 * exist first; barcodes are encoded by libzint and drawn here.
 */
#include "label_preview/zpl_render.h"

#include <QBitmap>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace velta::label_preview {

namespace {

// Limits that keep a malformed program from asking for unbounded work or memory.
constexpr int kMaxDimensao = 8000;         // dots, each side of a label
constexpr int kMaxAlturaFonte = 2000;      // dots
constexpr int kMaxLinhasBloco = 200;       // ^FB lines
// 4 << 20 is 4,194,304 bytes, compared with the declared total size of a graphic before its data
// is decoded.
constexpr int kMaxBytesGrafico = 4 << 20;  // ^GF, ~DG
constexpr int kMaxGraficos = 64;           // ~DG stored graphics

int clampi(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

// A parameter as a whole number; the default when missing or not a number.
int inteiro(const QStringList& p, int i, int padrao) {
    if (i >= p.size()) {
        return padrao;
    }
    bool ok = false;
    const double v = p[i].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        return padrao;
    }
    // The clamp to a million either way keeps the value inside int's range, outside which the cast
    // would be undefined. The cast then drops decimals: "12.7" gives 12.
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

// First character of a parameter in upper case; the rest is ignored, so "yes" reads as Y. A null
// QChar as the default lets the caller tell a missing value from a given one, and
// orientacaoValida() rejects it.
QChar letra(const QStringList& p, int i, QChar padrao) {
    if (i >= p.size() || p[i].trimmed().isEmpty()) {
        return padrao;
    }
    return p[i].trimmed().at(0).toUpper();
}

// A height or width of 0 is a marker, not a size: face() resolves it from ^CF, from the other
// dimension or from a default.
struct Fonte {
    QChar nome = u'A';
    int altura = 0;  // 0: the font's own
    int largura = 0;
};

// Base cell of the bitmap fonts (height, width in dots, gap included).
bool celulaBitmap(QChar nome, int& h, int& w) {
    switch (nome.unicode()) {
        case 'A':
            h = 9, w = 5;
            return true;
        case 'B':
            h = 11, w = 7;
            return true;
        case 'C':
        case 'D':
            h = 18, w = 10;
            return true;
        case 'E':
            h = 28, w = 15;
            return true;
        case 'F':
            h = 26, w = 13;
            return true;
        case 'G':
            h = 60, w = 40;
            return true;
        case 'H':
            h = 21, w = 13;
            return true;
        default:
            return false;
    }
}

// Clockwise degrees, the way QTransform::rotate() turns with y pointing down. An unknown letter
// means no rotation.
qreal anguloDe(QChar o) {
    switch (o.unicode()) {
        case 'R':
            return 90;
        case 'I':
            return 180;
        case 'B':
            return 270;
        default:
            return 0;
    }
}

bool orientacaoValida(QChar o) {
    return o == u'N' || o == u'R' || o == u'I' || o == u'B';
}

// Where the field's unrotated box (w x h) lands: ^FO puts the rotated box's top left corner at
// (x, y); ^FT puts the local anchor point (the baseline's start, a barcode's bottom left) there.
QTransform colocar(int x, int y, QChar o, qreal w, qreal h, bool ft, QPointF ancora) {
    QTransform t;
    // The calls take effect on a point in reverse order: the anchor moves to the local origin, is
    // turned there and then placed, so it lands on (x, y) in every orientation.
    if (ft) {
        t.translate(x, y);
        t.rotate(anguloDe(o));
        t.translate(-ancora.x(), -ancora.y());
        return t;
    }
    // The turn is about the local origin, so each case first shifts by the side that would swing
    // to negative coordinates. A 100 x 30 box at (10, 20) with R has its origin moved to (40, 20)
    // and then covers x 10 to 40 and y 20 to 120.
    switch (o.unicode()) {
        case 'R':
            t.translate(x + h, y), t.rotate(90);
            break;
        case 'I':
            t.translate(x + w, y + h), t.rotate(180);
            break;
        case 'B':
            t.translate(x, y + w), t.rotate(270);
            break;
        default:
            t.translate(x, y);
            break;
    }
    return t;
}

// The module matrix of a symbol encoded by libzint.
struct Simbolo {
    int linhas = 0;
    int colunas = 0;
    std::vector<unsigned char> modulos;  // linhas * colunas, 1 = dark
    QString texto;                       // libzint's human-readable text
    QString erro;
    // No bounds check: callers stay below linhas and colunas, which are both 0 after a failed
    // encoding.
    bool escuro(int l, int c) const { return modulos[static_cast<std::size_t>(l * colunas + c)] != 0; }
};

// Encodes the bytes and copies the matrix out, so nothing refers to the zint_symbol after the
// return. The two options mean what the symbology makes of them: the error correction level for
// QR, a check digit request for 2 of 5 and Code 39. On failure erro is set and the size stays 0.
Simbolo codificar(int simbologia, const QByteArray& dados, int modoEntrada, int opcao1 = -1, int opcao2 = 0) {
    Simbolo s;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> z(ZBarcode_Create(), ZBarcode_Delete);
    if (!z) {
        s.erro = QStringLiteral("sem memória");
        return s;
    }
    z->symbology = simbologia;
    z->input_mode = modoEntrada;
    z->option_1 = opcao1;
    z->option_2 = opcao2;
    const int r = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                  static_cast<int>(dados.size()));
    // Codes below ZINT_ERROR are warnings: a symbol was still made, so it is used.
    if (r >= ZINT_ERROR) {
        s.erro = QString::fromLatin1(z->errtxt);
        return s;
    }
    s.linhas = z->rows;
    s.colunas = z->width;
    s.modulos.resize(static_cast<std::size_t>(s.linhas * s.colunas));
    for (int l = 0; l < s.linhas; ++l) {
        for (int c = 0; c < s.colunas; ++c) {
            // libzint packs eight modules to a byte, lowest bit first: module 10 is bit 2 of byte
            // 1.
            s.modulos[static_cast<std::size_t>(l * s.colunas + c)] =
                (z->encoded_data[l][c >> 3] >> (c & 7)) & 1;
        }
    }
    s.texto = QString::fromUtf8(reinterpret_cast<const char*>(z->text));
    return s;
}

// GS1 application identifiers in data without brackets: the identifier's length by its first
// two digits, and the data length of the identifiers of predefined length (the others run to
// the next FNC1 or the end).
int tamanhoAi(const QString& s) {
    // "3103..." starts with 31, which neither test below catches, so its identifier has 4
    // characters; "10..." has 2. Text that is not a number reads as 0 and also gives 2.
    const int n = s.left(2).toInt();
    if (n <= 2 || (n >= 10 && n <= 22) || n == 30 || n == 37 || n >= 90) {
        return 2;
    }
    if ((n >= 23 && n <= 25) || (n >= 40 && n <= 42) || n == 71) {
        return 3;
    }
    return 4;
}

// A result of -1 marks data of variable length, which runs to the end of its segment. The first
// two digits decide: "3103" is found under 31 and gives 6.
int dadosFixosAi(const QString& ai) {
    const int n = ai.left(2).toInt();
    if (n == 0)
        return 18;
    if (n >= 1 && n <= 3)
        return 14;
    if (n == 4)
        return 16;
    if (n >= 11 && n <= 19)
        return 6;
    if (n == 20)
        return 2;
    if (n >= 31 && n <= 36)
        return 6;
    if (n == 41)
        return 13;
    return -1;
}

// The element strings of FNC1-separated segments, bracketed for libzint ("[01]...[10]...").
QString colchetesGs1(const QStringList& segmentos) {
    QString out;
    for (const QString& seg : segmentos) {
        int i = 0;
        // Both lengths are cut to what the segment still holds, so truncated data gives a shorter
        // last element instead of reading past the end. The identifier takes at least one
        // character per turn, which ends the loop. Example: "011234567890123110AB" gives
        // "[01]12345678901231[10]AB".
        while (i < seg.size()) {
            const int la = std::min<int>(tamanhoAi(seg.mid(i)), static_cast<int>(seg.size()) - i);
            const QString ai = seg.mid(i, la);
            i += la;
            const int fixo = dadosFixosAi(ai);
            const int ld = fixo < 0 ? static_cast<int>(seg.size()) - i
                                    : std::min<int>(fixo, static_cast<int>(seg.size()) - i);
            out += u'[' + ai + u']' + seg.mid(i, ld);
            i += ld;
        }
    }
    return out;
}

// The form printed under the bars: "[10]AB" becomes "(10)AB".
QString parentesesGs1(const QString& colchetes) {
    QString t = colchetes;
    return t.replace(u'[', u'(').replace(u']', u')');
}

// GS1 mod 10 check digit of a digit string.
int digitoGs1(const QString& d) {
    int soma = 0;
    // Weights run 3, 1, 3, 1 from the rightmost digit. For "123456789012" the sum is 92 and the
    // check digit 8. The outer modulo in the return turns 10 into 0 when the sum is already a
    // multiple of ten.
    for (int i = 0; i < d.size(); ++i) {
        const int v = d[d.size() - 1 - i].digitValue();
        soma += (i % 2 == 0) ? 3 * v : v;
    }
    return (10 - soma % 10) % 10;
}

// Hexadecimal picture rows (^GF A, ~DG) with the printer's compression: G-Y repeat the next digit
// 1-19 times, g-z 20-400 times, ',' fills the row with 0, '!' with 1, ':' repeats the last row.
QByteArray linhasHex(const QString& dados, int bytesLinha, int totalBytes) {
    QByteArray out;
    if (bytesLinha <= 0 || totalBytes <= 0) {
        return out;
    }
    const int nibbles = bytesLinha * 2;
    QByteArray linha;
    // Zeros stand in for the row before the first one, so a leading ':' gives a blank row.
    QByteArray anterior(bytesLinha, '\0');
    // Closes the current row: fills it with 0 up to its full width, converts it and remembers it
    // for a later ':'.
    auto fechar = [&]() {
        QByteArray bytes = QByteArray::fromHex(linha.leftJustified(nibbles, '0', true));
        out += bytes;
        anterior = bytes;
        linha.clear();
    };
    // Counts add up until a digit uses them: "hKF" is 40 + 5, that is 45 digits F.
    int repete = 0;
    for (QChar ch : dados) {
        if (out.size() >= totalBytes) {
            break;
        }
        const char16_t c = ch.unicode();
        if (c >= 'G' && c <= 'Y') {
            repete += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            repete += (c - 'g' + 1) * 20;
        } else if (c == ',' || c == '!') {
            // A fill character completes the row at hand; at the start of a row it makes a whole
            // one.
            linha = linha.leftJustified(nibbles, c == ',' ? '0' : 'F');
            fechar();
            repete = 0;
        } else if (c == ':') {
            // An unfinished row is closed first and so becomes the row that is repeated: digits
            // followed by ':' give that row twice.
            if (!linha.isEmpty()) {
                fechar();
            }
            out += anterior;
            // isxdigit() is defined only for unsigned char values and EOF, so wider characters are
            // passed as 0 and skipped.
            repete = 0;
        } else if (std::isxdigit(c < 128 ? static_cast<int>(c) : 0)) {
            const int n = std::max(1, repete);
            repete = 0;
            for (int k = 0; k < n; ++k) {
                linha += static_cast<char>(c);
                // A run may cross rows: a full row is closed at once and the rest of the count
                // goes on in the next.
                if (linha.size() >= nibbles) {
                    fechar();
                }
            }
        }
    }
    if (!linha.isEmpty() && out.size() < totalBytes) {
        fechar();
    }
    // The last row added can pass the declared total, so the excess is cut. A result that is too
    // short is filled up in graficoDe().
    out.truncate(totalBytes);
    return out;
}

// A picture of bytesLinha bytes per row, 1 bits dark.
QImage imagemBits(const QByteArray& bytes, int bytesLinha) {
    if (bytesLinha <= 0 || bytes.isEmpty()) {
        return {};
    }
    // Integer division drops a trailing partial row.
    const int linhas = static_cast<int>(bytes.size() / bytesLinha);
    if (linhas <= 0) {
        return {};
    }
    // The mono format holds eight dots per byte with the highest bit on the left, as the graphic
    // data does, so bytes can be copied as they are. The copy goes row by row because QImage pads
    // scan lines to 4 bytes: a 3-byte row occupies 4.
    QImage img(bytesLinha * 8, linhas, QImage::Format_Mono);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    for (int l = 0; l < linhas; ++l) {
        std::memcpy(img.scanLine(l), bytes.constData() + static_cast<qsizetype>(l) * bytesLinha,
                    static_cast<std::size_t>(bytesLinha));
    }
    return img;
}

// The data of a ^GF or ~DG in any of its forms; an empty picture and a reason when unreadable.
QImage graficoDe(QChar formato, int totalBytes, int bytesLinha, const QString& dados, QString& motivo) {
    // The declared sizes are tested before data is decoded with them. On a refusal motivo gets the
    // reason, and the null image tells the caller to report it.
    if (totalBytes <= 0 || bytesLinha <= 0 || totalBytes > kMaxBytesGrafico || bytesLinha > 4000) {
        motivo = QStringLiteral("tamanho inválido");
        return {};
    }
    QByteArray bytes;
    const QString d = dados.trimmed();
    if (d.startsWith(QLatin1String(":Z64:")) || d.startsWith(QLatin1String(":B64:"))) {
        // The marker takes five characters; whatever follows the next colon is left out of the
        // decoding.
        const QString corpo = d.mid(5).section(u':', 0, 0);
        bytes = QByteArray::fromBase64(corpo.toLatin1());
        if (d.startsWith(QLatin1String(":Z64:"))) {
            // qUncompress() expects the expanded size as four big-endian bytes ahead of the zlib
            // stream, so they are built from the declared total: 1000 becomes 00 00 03 E8.
            QByteArray comTamanho(4, '\0');
            const quint32 n = static_cast<quint32>(totalBytes);
            comTamanho[0] = char(n >> 24), comTamanho[1] = char(n >> 16), comTamanho[2] = char(n >> 8),
            comTamanho[3] = char(n);
            bytes = qUncompress(comTamanho + bytes);
        }
        if (bytes.isEmpty()) {
            motivo = QStringLiteral("dados comprimidos ilegíveis");
            return {};
        }
    } else if (formato == u'A') {
        bytes = linhasHex(d, bytesLinha, totalBytes);
    } else if (formato == u'B') {
        bytes = d.toLatin1();
    } else {
        motivo = QStringLiteral("formato ") + formato + QStringLiteral(" não suportado");
        return {};
    }
    // Brings the data to exactly the declared size: extra bytes are cut and missing ones become
    // light dots.
    bytes.truncate(totalBytes);
    if (bytes.size() < totalBytes) {
        bytes.append(QByteArray(totalBytes - bytes.size(), '\0'));
    }
    return imagemBits(bytes, bytesLinha);
}

// One spelling per graphic, so that ~DG, ^XG and ^IM meet on the same key: "r:logo" and "LOGO.GRF"
// both become "LOGO.GRF". The device letter is dropped, so equal names on two devices share a key.
QString nomeGrafico(QString nome) {
    nome = nome.trimmed().toUpper();
    if (nome.size() > 2 && nome[1] == u':') {
        nome = nome.mid(2);
    }
    if (!nome.contains(u'.')) {
        nome += QStringLiteral(".GRF");
    }
    return nome;
}

using Desenho = std::function<void(QPainter&)>;

// What the commands say about one field, gathered until ^FS. Nothing is drawn while it fills, so a
// later command overwrites the values of an earlier one, except for dados, which grows.
struct Campo {
    int x = 0, y = 0;
    bool ft = false;
    QChar orientacao;  // null: the ^FW default
    bool temFonte = false;
    Fonte fonte;
    bool bloco = false;
    int blocoLargura = 0, blocoLinhas = 1, blocoEspaco = 0, blocoRecuo = 0;
    QChar blocoJustifica = u'L';
    bool reverso = false;
    bool hex = false;
    QChar escape = u'_';
    QString tipo;  // "" text; a barcode ("BC"...) or graphic ("GB"...) command
    QStringList parametros;
    bool temDados = false;
    QString dados;
};

// Interpreter for a single program: executar() moves its result out and leaves the settings
// changed, so each program needs a new object. Parsing writes into campo_, fimCampo() turns that
// into entries of etiqueta_ and desenhos_, and fimFormato() paints them and passes the label to
// saida_.
class Renderizador {
  public:
    explicit Renderizador(const OpcoesRender& op) : op_(op) {
        // Any density other than 12 or 24 becomes 8, so the later division by it cannot meet a
        // zero.
        op_.pontosPorMm = op_.pontosPorMm == 12 || op_.pontosPorMm == 24 ? op_.pontosPorMm : 8;
    }

    // The program may change its own prefixes and delimiter on the way, so the text is cut while
    // it runs, not in advance. A command is a prefix, two code characters and all up to the next
    // prefix: "^FO50,30" gives the code FO and the parameters "50,30".
    ProgramaRenderizado executar(const QString& programa) {
        qsizetype i = 0;
        const qsizetype n = programa.size();
        while (i < n) {
            const QChar c = programa[i];
            if (c != prefixo_ && c != til_) {
                qsizetype fim = i;
                while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
                    ++fim;
                }
                const QString solto = programa.mid(i, fim - i).trimmed();
                if (!solto.isEmpty()) {
                    nota(QStringLiteral("texto fora de um comando: \"") + solto.left(30) + u'"');
                }
                i = fim;
                continue;
            }
            // A prefix needs two more characters: "^XZ" at the very end passes, a lone "^X" does
            // not.
            if (i + 2 >= n) {
                nota(QStringLiteral("comando incompleto no fim do programa"));
                break;
            }
            const bool tilde = c == til_;
            QString codigo = programa.mid(i + 1, 2).toUpper();
            qsizetype inicio = i + 3;
            // ^CC, ^CT and ^CD take their one character even when it is a prefix.
            if (codigo == QLatin1String("CC") || codigo == QLatin1String("CT") ||
                codigo == QLatin1String("CD")) {
                if (inicio < n) {
                    const QChar novo = programa[inicio];
                    if (codigo == QLatin1String("CC")) {
                        prefixo_ = novo;
                    } else if (codigo == QLatin1String("CT")) {
                        til_ = novo;
                    } else {
                        delimitador_ = novo;
                    }
                    ++inicio;
                }
                i = inicio;
                continue;
            }
            qsizetype fim = inicio;
            while (fim < n && programa[fim] != prefixo_ && programa[fim] != til_) {
                ++fim;
            }
            QString parametros = programa.mid(inicio, fim - inicio);
            // Line breaks would otherwise end up in numbers, field text and picture rows.
            parametros.remove(u'\r').remove(u'\n');
            comando(tilde, codigo, parametros);
            i = fim;
        }
        // An open format still holds its drawings; without closing it here its label would be
        // lost.
        if (emFormato_) {
            nota(QStringLiteral("^XA sem ^XZ: o último formato foi desenhado mesmo assim"));
            fimFormato();
        }
        return std::move(saida_);
    }

  private:
    // The target depends on whether a format is open: etiqueta_ is replaced at the next ^XA, so a
    // note made between formats has to go to the program to survive.
    void nota(const QString& texto) {
        if (emFormato_) {
            etiqueta_.naoDesenhados << texto;
        } else {
            saida_.naoDesenhados << texto;
        }
    }
    void naoDesenhado(QChar pre, const QString& codigo, const QString& motivo) {
        nota(pre + codigo + QStringLiteral(": ") + motivo);
    }

    QStringList dividir(const QString& p) const { return p.split(delimitador_); }

    // The order of the tests matters: tilde commands work anywhere, then comes ^XA, then a guard
    // that turns away other commands outside a format, and only then the rest. A ^CF or ^BY before
    // the first ^XA is therefore noted and not applied.
    void comando(bool tilde, const QString& codigo, const QString& p) {
        const QChar pre = tilde ? u'~' : u'^';
        if (tilde) {
            if (codigo == QLatin1String("DG")) {
                guardarGrafico(p);
            } else if (codigo == QLatin1String("SD") || codigo == QLatin1String("TA") ||
                       codigo == QLatin1String("JS") || codigo == QLatin1String("JA")) {
                // darkness, tear-off, backfeed, cancel: nothing on the picture
            } else {
                naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
            }
            return;
        }
        if (codigo == QLatin1String("XA")) {
            if (emFormato_) {
                nota(QStringLiteral("^XA dentro de um formato: o anterior termina aqui"));
                fimFormato();
            }
            inicioFormato();
            return;
        }
        if (!emFormato_) {
            if (codigo == QLatin1String("XZ")) {
                nota(QStringLiteral("^XZ sem ^XA"));
            } else if (codigo != QLatin1String("FX")) {
                naoDesenhado(pre, codigo, QStringLiteral("fora de um formato ^XA...^XZ"));
            }
            return;
        }
        const QStringList a = dividir(p);
        if (codigo == QLatin1String("XZ")) {
            fimFormato();
        } else if (codigo == QLatin1String("FO") || codigo == QLatin1String("FT")) {
            campo_.ft = codigo == QLatin1String("FT");
            campo_.x = clampi(inteiro(a, 0, 0), -32000, 32000);
            campo_.y = clampi(inteiro(a, 1, 0), -32000, 32000);
            if (inteiro(a, 2, 0) == 1) {
                naoDesenhado(pre, codigo, QStringLiteral("justificação à direita desenhada à esquerda"));
            }
        } else if (codigo == QLatin1String("FD") || codigo == QLatin1String("FV")) {
            // The raw text is taken instead of the split list, so delimiters inside the data
            // survive. Several ^FD or ^FV in one field are joined.
            campo_.temDados = true;
            campo_.dados += p;
        } else if (codigo == QLatin1String("FS")) {
            fimCampo();
        } else if (codigo == QLatin1String("FH")) {
            campo_.hex = true;
            campo_.escape = p.isEmpty() ? QChar(u'_') : p[0];
        } else if (codigo == QLatin1String("FR")) {
            campo_.reverso = true;
        } else if (codigo == QLatin1String("FB")) {
            campo_.bloco = true;
            campo_.blocoLargura = clampi(inteiro(a, 0, 0), 0, kMaxDimensao);
            campo_.blocoLinhas = clampi(inteiro(a, 1, 1), 1, kMaxLinhasBloco);
            campo_.blocoEspaco = clampi(inteiro(a, 2, 0), -9999, 9999);
            campo_.blocoJustifica = letra(a, 3, u'L');
            campo_.blocoRecuo = clampi(inteiro(a, 4, 0), 0, 9999);
        } else if (codigo == QLatin1String("FX")) {
            // comment
        } else if (codigo == QLatin1String("FW")) {
            const QChar o = letra(a, 0, u'N');
            fw_ = orientacaoValida(o) ? o : fw_;
        } else if (codigo == QLatin1String("CF")) {
            if (!a.value(0).trimmed().isEmpty()) {
                cf_.nome = a[0].trimmed().at(0).toUpper();
            }
            cf_.altura = clampi(inteiro(a, 1, cf_.altura), 0, kMaxAlturaFonte);
            // When a height is given, a missing width becomes 0 and will follow the height; a font
            // letter alone keeps both sizes. "^CF0,40" gives 40 and 0, "^CF0" changes only the
            // font.
            cf_.largura = clampi(inteiro(a, 2, a.size() > 1 ? 0 : cf_.largura), 0, kMaxAlturaFonte);
        } else if (codigo.at(0) == u'A' && codigo != QLatin1String("A@")) {
            // The font letter is part of the code: "^A0N,30,20" arrives as A0 with the parameters
            // N, 30 and 20. An invalid orientation leaves the field's orientation as it was.
            campo_.temFonte = true;
            campo_.fonte.nome = codigo.at(1);
            const QChar o = letra(a, 0, QChar());
            if (orientacaoValida(o)) {
                campo_.orientacao = o;
            }
            campo_.fonte.altura = clampi(inteiro(a, 1, 0), 0, kMaxAlturaFonte);
            campo_.fonte.largura = clampi(inteiro(a, 2, 0), 0, kMaxAlturaFonte);
        } else if (codigo == QLatin1String("CI")) {
            // Read when a field ends, so a ^CI between ^FD and ^FS still decides how that field is
            // decoded.
            ci_ = inteiro(a, 0, 0);
            if (ci_ != 0 && ci_ != 28) {
                naoDesenhado(
                    pre, codigo,
                    QStringLiteral("conjunto ") + QString::number(ci_) + QStringLiteral(" lido como 0"));
            }
        } else if (codigo == QLatin1String("LH")) {
            lhx_ = clampi(inteiro(a, 0, 0), -32000, 32000);
            lhy_ = clampi(inteiro(a, 1, 0), -32000, 32000);
        } else if (codigo == QLatin1String("LS")) {
            ls_ = clampi(inteiro(a, 0, 0), -9999, 9999);
        } else if (codigo == QLatin1String("PW")) {
            pw_ = inteiro(a, 0, 0);
        } else if (codigo == QLatin1String("LL")) {
            ll_ = inteiro(a, 0, 0);
        } else if (codigo == QLatin1String("PQ")) {
            etiqueta_.copias = std::max(1, inteiro(a, 0, 1));
        } else if (codigo == QLatin1String("PO")) {
            po_ = letra(a, 0, u'N') == u'I';
        } else if (codigo == QLatin1String("LR")) {
            lr_ = letra(a, 0, u'N') == u'Y';
        } else if (codigo == QLatin1String("BY")) {
            byLargura_ = clampi(inteiro(a, 0, byLargura_), 1, 10);
            bool ok = false;
            const double r = a.value(1).toDouble(&ok);
            // A ratio outside 2.0 to 3.0 is ignored and the earlier one stays.
            byRazao_ = ok && r >= 2.0 && r <= 3.0 ? r : byRazao_;
            byAltura_ = clampi(inteiro(a, 2, byAltura_), 1, 32000);
        } else if (codigo == QLatin1String("BC") || codigo == QLatin1String("BE") ||
                   codigo == QLatin1String("B2") || codigo == QLatin1String("B3") ||
                   codigo == QLatin1String("BQ") || codigo == QLatin1String("BX") ||
                   codigo == QLatin1String("GB") || codigo == QLatin1String("GC") ||
                   codigo == QLatin1String("GD") || codigo == QLatin1String("GE") ||
                   codigo == QLatin1String("GF") || codigo == QLatin1String("XG") ||
                   codigo == QLatin1String("IM")) {
            campo_.tipo = codigo;
            // ^GF keeps its parameters as one string, which imagem() splits; the others store the
            // list.
            campo_.parametros = codigo == QLatin1String("GF") ? QStringList{p} : a;
            if (codigo.at(0) == u'B') {
                const QChar o = letra(a, 0, QChar());
                if (orientacaoValida(o)) {
                    campo_.orientacao = o;
                }
            }
        } else if (codigo == QLatin1String("PR") || codigo == QLatin1String("MD") ||
                   codigo == QLatin1String("MM") || codigo == QLatin1String("MN") ||
                   codigo == QLatin1String("MT") || codigo == QLatin1String("JU") ||
                   codigo == QLatin1String("PM") || codigo == QLatin1String("MF") ||
                   codigo == QLatin1String("JM")) {
            // print rate, darkness, media and memory settings: nothing on the picture
        } else if (codigo.at(0) == u'B') {
            // This branch has to come after ^BY and the supported kinds, whose codes begin with B
            // too.
            campo_.tipo = codigo;  // a barcode kind not drawn: its field is listed at ^FS
            campo_.parametros = a;
        } else {
            naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
        }
    }

    // Clears what belongs to one label: its notes and elements, the drawings, the current field
    // and ^PO. The other settings carry over from the format before.
    void inicioFormato() {
        emFormato_ = true;
        etiqueta_ = EtiquetaRenderizada{};
        etiqueta_.pontosPorMm = op_.pontosPorMm;
        desenhos_.clear();
        campo_ = Campo{};
        po_ = false;
    }

    void fimFormato() {
        // A pending field is finished while emFormato_ is still true, so that its notes stay with
        // this label.
        if (campo_.temDados || !campo_.tipo.isEmpty()) {
            nota(QStringLiteral("campo sem ^FS no fim do formato: desenhado mesmo assim"));
            fimCampo();
        }
        emFormato_ = false;
        int largura = pw_ > 0 ? pw_ : static_cast<int>(std::lround(op_.larguraPadraoMm * op_.pontosPorMm));
        int fundo = 0;
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            // QRect::bottom() is the last row inside the rectangle, so one is added to get the
            // extent.
            fundo = std::max(fundo, e.area.bottom() + 1);
        }
        int comprimento = ll_;
        if (comprimento <= 0) {
            const int minimo = static_cast<int>(std::lround(op_.comprimentoMinimoMm * op_.pontosPorMm));
            // Without ^LL the length is the lowest element plus 2 mm, rounded up to a whole
            // millimetre and not below the minimum. At 8 dots per mm an extent of 100 gives (100 +
            // 16 + 7) / 8 = 15 mm, or 120 dots.
            const int mm = (fundo + 2 * op_.pontosPorMm + op_.pontosPorMm - 1) / op_.pontosPorMm;
            comprimento = std::max(minimo, mm * op_.pontosPorMm);
        }
        if (largura > kMaxDimensao || comprimento > kMaxDimensao) {
            etiqueta_.naoDesenhados
                << QStringLiteral("etiqueta maior que %1 pontos: cortada").arg(kMaxDimensao);
        }
        // Clamped only after the note above has looked at the size asked for. The lower limit of 1
        // keeps the image from being null.
        largura = clampi(largura, 1, kMaxDimensao);
        comprimento = clampi(comprimento, 1, kMaxDimensao);
        etiqueta_.larguraPontos = largura;
        etiqueta_.comprimentoPontos = comprimento;
        const QRect rotulo(0, 0, largura, comprimento);
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            // Tested before ^PO turns the image, so the positions in the notes are those of the
            // unturned label.
            if (!rotulo.contains(e.area)) {
                etiqueta_.naoDesenhados << u'^' + e.comando +
                                               QStringLiteral(" em %1,%2: em parte fora da etiqueta")
                                                   .arg(e.area.x())
                                                   .arg(e.area.y());
            }
        }
        QImage img(largura, comprimento, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is turned or moved away.
            QPainter p(&img);
            // Drawings run in the order in which the fields ended, which matters for white and
            // reversed fields laid over earlier ones. save() and restore() keep a field's
            // transform, pen and XOR mode from reaching the next.
            for (const Desenho& d : desenhos_) {
                p.save();
                d(p);
                p.restore();
            }
        }
        if (po_) {
            img = img.transformed(QTransform().rotate(180));
        }
        etiqueta_.imagem = std::move(img);
        desenhos_.clear();
        saida_.etiquetas.push_back(std::move(etiqueta_));
        etiqueta_ = EtiquetaRenderizada{};
    }

    // Field data as printed: ^FH escapes read as bytes, runs of them decoded by the ^CI set
    // (28: UTF-8; others as Latin-1); characters outside escapes stay as they are.
    QString textoCampo(const Campo& c) const {
        if (!c.hex) {
            return c.dados;
        }
        QString out;
        QByteArray bytes;
        auto despeja = [&]() {
            if (!bytes.isEmpty()) {
                out += ci_ == 28 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
                bytes.clear();
            }
        };
        const QString& d = c.dados;
        for (qsizetype i = 0; i < d.size(); ++i) {
            // The escape needs two hex digits after it; otherwise it is kept as text. Bytes are
            // collected first because one UTF-8 character may take several escapes: with ^CI28
            // "_C3_A9" is a single é.
            if (d[i] == c.escape && i + 2 < d.size()) {
                bool ok = false;
                const int v = d.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    bytes.append(static_cast<char>(v));
                    i += 2;
                    continue;
                }
            }
            // Pending bytes go out ahead of the plain character, which keeps the order of the
            // text.
            despeja();
            out += d[i];
        }
        despeja();
        return out;
    }

    // Records the field's area on the label and queues its drawing. Reverse is settled here, at
    // ^FS, by wrapping the drawing in XOR mode: white ink turns a white dot black and a black dot
    // white. A reversed drawing therefore has to paint in white.
    void registrar(const QString& comando, const QRectF& area, const QString& dados, Desenho d,
                   bool reverso) {
        etiqueta_.elementos.push_back({comando, area.toAlignedRect(), dados});
        if (reverso || lr_) {
            desenhos_.push_back([d = std::move(d)](QPainter& p) {
                p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                d(p);
            });
        } else {
            desenhos_.push_back(std::move(d));
        }
    }

    // XOR with black would leave the dots unchanged, hence white whenever registrar() is going to
    // use that mode.
    QColor tinta(bool reverso) const { return reverso || lr_ ? QColor(Qt::white) : QColor(Qt::black); }

    void fimCampo() {
        // The field is taken and campo_ reset before anything is drawn, so position, font, block
        // and reverse do not leak into the next field even when this one is refused. A field with
        // neither a type nor data draws nothing.
        Campo c = std::move(campo_);
        campo_ = Campo{};
        // Label home and shift are added here, so the values in force at ^FS count, not those at
        // ^FO.
        c.x += lhx_ - ls_;
        c.y += lhy_;
        if (c.orientacao.isNull()) {
            c.orientacao = fw_;
        }
        const QString& t = c.tipo;
        if (t == QLatin1String("GB") || t == QLatin1String("GC") || t == QLatin1String("GD") ||
            t == QLatin1String("GE")) {
            grafico(c);
        } else if (t == QLatin1String("GF") || t == QLatin1String("XG") || t == QLatin1String("IM")) {
            imagem(c);
        } else if (t.startsWith(u'B')) {
            if (!c.temDados) {
                naoDesenhado(u'^', t, QStringLiteral("código de barras sem ^FD"));
            } else {
                codigoBarras(c);
            }
        } else if (c.temDados) {
            texto(c);
        }
    }

    // ---- graphics ---------------------------------------------------------------------------
    void grafico(const Campo& c) {
        const QStringList& a = c.parametros;
        const QString& t = c.tipo;
        // ^GC has a single size, so its thickness and colour sit one place earlier than in the
        // other graphics.
        const int esp = clampi(inteiro(a, t == QLatin1String("GC") ? 1 : 2, 1), 1, 32000);
        const QChar cor = letra(a, t == QLatin1String("GC") ? 2 : 3, u'B');
        int w = 0, h = 0;
        if (t == QLatin1String("GC")) {
            w = h = clampi(inteiro(a, 0, 3), 3, 4095);
        } else {
            w = clampi(inteiro(a, 0, esp), 1, 32000);
            h = clampi(inteiro(a, 1, esp), 1, 32000);
            // A side is not allowed to be thinner than the line: "^GB200,1,3" becomes 200 x 3.
            w = std::max(w, esp);
            h = std::max(h, esp);
        }
        QPainterPath forma;
        // With odd-even filling a second outline inside the first cuts a hole and leaves the
        // border. "^GB200,100,3" gets an inner box of 194 x 94; once twice the thickness reaches a
        // side there is no inner outline and the shape is solid.
        forma.setFillRule(Qt::OddEvenFill);
        if (t == QLatin1String("GB")) {
            const int arred = clampi(inteiro(a, 4, 0), 0, 8);
            // Rounding 8 gives half the shorter side: 8 * 100 / 16 = 50. The inner radius is
            // smaller by the thickness, so the border keeps its width round the corner.
            const qreal raio = arred * std::min(w, h) / 16.0;
            forma.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
            if (2 * esp < w && 2 * esp < h) {
                const qreal ri = std::max<qreal>(0, raio - esp);
                forma.addRoundedRect(QRectF(esp, esp, w - 2 * esp, h - 2 * esp), ri, ri);
            }
        } else if (t == QLatin1String("GC") || t == QLatin1String("GE")) {
            forma.addEllipse(QRectF(0, 0, w, h));
            if (2 * esp < w && 2 * esp < h) {
                forma.addEllipse(QRectF(esp, esp, w - 2 * esp, h - 2 * esp));
            }
        } else {  // GD
            // The diagonal is a slanted band whose horizontal ends are esp dots wide. R, the
            // default, rises to the right and L falls to the right.
            const bool direita = letra(a, 4, u'R') != u'L';
            QPolygonF pol;
            if (direita) {
                pol << QPointF(0, h) << QPointF(esp, h) << QPointF(w, 0) << QPointF(w - esp, 0);
            } else {
                pol << QPointF(0, 0) << QPointF(esp, 0) << QPointF(w, h) << QPointF(w - esp, h);
            }
            forma.addPolygon(pol);
            forma.closeSubpath();
        }
        QColor cinta = cor == u'W' ? QColor(Qt::white) : QColor(Qt::black);
        // Under reverse the colour parameter is set aside, because the XOR needs white.
        if (c.reverso || lr_) {
            cinta = Qt::white;
        }
        // Graphics pass N, so ^FW does not turn them. With ^FT the lower left corner is the
        // anchor.
        const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
        registrar(
            t, tr.mapRect(QRectF(0, 0, w, h)), QString(),
            [forma, tr, cinta](QPainter& p) {
                // Runs later, from fimFormato(), when the field no longer exists; that is why the
                // lambda captures copies and no reference to c.
                p.setTransform(tr);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillPath(forma, cinta);
            },
            c.reverso);
    }

    void guardarGrafico(const QString& p) {
        const QStringList a = dividir(p);
        if (a.size() < 4) {
            naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("parâmetros incompletos"));
            return;
        }
        QString motivo;
        // By default the comma is both the delimiter and a fill character of the picture data, so
        // the pieces after the third parameter are joined again as they were.
        const QString dados = QStringList(a.mid(3)).join(delimitador_);
        QImage img = graficoDe(u'A', inteiro(a, 1, 0), inteiro(a, 2, 0), dados, motivo);
        if (img.isNull()) {
            naoDesenhado(u'~', QStringLiteral("DG"), motivo);
            return;
        }
        // At the limit only a new name is refused; a known name still replaces its picture.
        if (graficos_.size() >= kMaxGraficos && !graficos_.contains(nomeGrafico(a[0]))) {
            naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("gráficos demais"));
            return;
        }
        graficos_.insert(nomeGrafico(a[0]), img);
    }

    void imagem(const Campo& c) {
        QImage img;
        int mx = 1, my = 1;
        if (c.tipo == QLatin1String("GF")) {
            // The second parameter is not used: the total comes from the third and the row size
            // from the fourth. The data is joined again as in guardarGrafico().
            const QStringList a = c.parametros.value(0).split(delimitador_);
            QString motivo;
            const QString dados = QStringList(a.mid(4)).join(delimitador_);
            img = graficoDe(letra(a, 0, u'A'), inteiro(a, 2, 0), inteiro(a, 3, 0), dados, motivo);
            if (img.isNull()) {
                naoDesenhado(u'^', QStringLiteral("GF"), motivo);
                return;
            }
        } else {
            const QString nome = nomeGrafico(c.parametros.value(0));
            // A name that was not loaded gives a null image, which is reported below.
            img = graficos_.value(nome);
            if (img.isNull()) {
                naoDesenhado(u'^', c.tipo,
                             QStringLiteral("gráfico ") + nome + QStringLiteral(" não carregado (~DG)"));
                return;
            }
            if (c.tipo == QLatin1String("XG")) {
                // Only ^XG magnifies, 1 to 10 times in each direction; ^IM stays at 1.
                mx = clampi(inteiro(c.parametros, 1, 1), 1, 10);
                my = clampi(inteiro(c.parametros, 2, 1), 1, 10);
            }
        }
        const qreal w = img.width() * mx, h = img.height() * my;
        const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
        const bool rev = c.reverso || lr_;
        registrar(
            c.tipo, tr.mapRect(QRectF(0, 0, w, h)), QString(),
            [img, tr, mx, my, rev](QPainter& p) {
                p.setTransform(tr);
                // Scaling after the placement makes each picture dot mx by my label dots without
                // multiplying the position.
                p.scale(mx, my);
                // Only the dark dots print: the light ones leave what is underneath.
                const QBitmap bm = QBitmap::fromImage(img, Qt::MonoOnly);
                p.setPen(rev ? Qt::white : Qt::black);
                p.setBackgroundMode(Qt::TransparentMode);
                p.drawPixmap(0, 0, bm);
            },
            c.reverso);
    }

    // ---- text -------------------------------------------------------------------------------
    struct FaceTexto {
        QFont fonte;
        // Horizontal factor that brings Qt's glyph width to the printer's; it is applied both in
        // measuring and in drawing.
        qreal escalaX = 1;
        qreal celula = 0;  // line height in dots
        qreal ascent = 0;
    };

    FaceTexto face(const Campo& c, QString* nota) const {
        // ^A without a height takes the ^CF size; a width of 0 follows the height.
        Fonte f = c.temFonte ? c.fonte : cf_;
        // A width given in ^A is kept when only the height is missing.
        if (c.temFonte && f.altura == 0) {
            f.altura = cf_.altura;
            f.largura = f.largura == 0 ? cf_.largura : f.largura;
        }
        FaceTexto r;
        int bh = 0, bw = 0;
        if (celulaBitmap(f.nome, bh, bw)) {
            // Bitmap fonts grow by whole multiples. Font D (18 x 10) at height 30: 30 / 18 rounds
            // to 2, so the cell is 36 dots high and, with no width given, 20 wide.
            const int mh =
                f.altura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.altura) / bh))) : 1;
            const int mw =
                f.largura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.largura) / bw))) : mh;
            r.celula = bh * mh;
            r.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
            r.fonte.setPixelSize(std::max(1, static_cast<int>(r.celula * 0.86)));
            const QFontMetricsF m(r.fonte);
            // One digit's advance stands for all glyphs, the font asked for being monospaced. The
            // floor of 0.1 avoids a division by zero.
            r.escalaX = bw * mw / std::max<qreal>(0.1, m.horizontalAdvance(u'0'));
            r.ascent = m.ascent();
            return r;
        }
        if (f.nome != u'0' && nota) {
            *nota = QStringLiteral("fonte ") + f.nome + QStringLiteral(" desenhada como a fonte 0");
        }
        // With no height the scalable font takes 15 dots, and with no width it takes the height, a
        // factor of 1. A height of 40 with a width of 30 gives 0.75.
        const int h = f.altura > 0 ? f.altura : 15;
        const int w = f.largura > 0 ? f.largura : h;
        r.celula = h;
        r.fonte = QFont(QStringLiteral("DejaVu Sans"));
        r.fonte.setStretch(QFont::Condensed);
        r.fonte.setBold(true);
        r.fonte.setPixelSize(std::max(1, static_cast<int>(h * 0.86)));
        r.escalaX = double(w) / h;
        r.ascent = QFontMetricsF(r.fonte).ascent();
        return r;
    }

    void texto(const Campo& c) {
        QString notaFonte;
        const FaceTexto f = face(c, &notaFonte);
        if (!notaFonte.isEmpty()) {
            naoDesenhado(u'^', QStringLiteral("A") + (c.temFonte ? c.fonte.nome : cf_.nome), notaFonte);
        }
        const QString conteudo = textoCampo(c);
        const QFontMetricsF m(f.fonte);
        // Measures with the font and factor used for painting, so wrapping and alignment agree
        // with the picture.
        auto largura = [&](const QString& s) { return m.horizontalAdvance(s) * f.escalaX; };
        QStringList linhas;
        qreal w = 0, h = f.celula;
        const qreal passo = f.celula + c.blocoEspaco;
        std::vector<qreal> deslocamentos;
        if (c.bloco) {
            w = c.blocoLargura;
            const QStringList paragrafos = conteudo.split(QStringLiteral("\\&"));
            for (const QString& par : paragrafos) {
                QString atual;
                for (const QString& palavra : par.split(u' ')) {
                    const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
                    // The indent narrows each line but the block's first. The test looks at the
                    // whole block, so the first line of a later paragraph is indented too.
                    const qreal disponivel = w - (linhas.isEmpty() ? 0 : c.blocoRecuo);
                    // Breaks only when the line already has a word, so a word wider than the block
                    // is not split: it stands alone and runs over.
                    if (!atual.isEmpty() && largura(tentativa) > disponivel) {
                        linhas << atual;
                        atual = palavra;
                    } else {
                        atual = tentativa;
                    }
                    // blocoLinhas cannot exceed this limit, so the words dropped here belong to
                    // lines that would be cut below anyway.
                    if (linhas.size() > kMaxLinhasBloco) {
                        break;
                    }
                }
                // An empty paragraph adds an empty line: "A\&\&B" has three lines.
                linhas << atual;
            }
            if (linhas.size() > c.blocoLinhas) {
                naoDesenhado(
                    u'^', QStringLiteral("FB"),
                    QStringLiteral("texto além de %1 linha(s) não desenhado: \"").arg(c.blocoLinhas) +
                        linhas.mid(c.blocoLinhas).join(u' ').left(30) + u'"');
                linhas = linhas.mid(0, c.blocoLinhas);
            }
            if (c.blocoJustifica == u'J') {
                naoDesenhado(u'^', QStringLiteral("FB"),
                             QStringLiteral("justificação J desenhada à esquerda"));
            }
            for (int i = 0; i < linhas.size(); ++i) {
                const qreal lw = largura(linhas[i]);
                // Centre and right work on the full width and discard the indent. A line wider
                // than the block gets a negative offset and starts to the left of it.
                qreal dx = i > 0 ? c.blocoRecuo : 0;
                if (c.blocoJustifica == u'C') {
                    dx = (w - lw) / 2;
                } else if (c.blocoJustifica == u'R') {
                    dx = w - lw;
                }
                deslocamentos.push_back(dx);
            }
            // Counts the declared lines, not the filled ones, so the box does not change with the
            // length of the text. Three lines of 30 dots with spacing 5 give 100.
            h = c.blocoLinhas * f.celula + (c.blocoLinhas - 1) * c.blocoEspaco;
        } else {
            linhas << conteudo;
            deslocamentos.push_back(0);
            w = largura(conteudo);
        }
        // ^FT: the baseline of the last line of the block at the origin.
        const qreal baseUltima = (linhas.size() - 1) * passo + f.ascent;
        // For a block the ^FT anchor is the baseline of its last declared line, even when the text
        // fills fewer.
        const QTransform tr =
            colocar(c.x, c.y, c.orientacao, w, h, c.ft,
                    QPointF(0, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima));
        const QColor cor = tinta(c.reverso);
        const bool rev = c.reverso || lr_;
        registrar(
            c.temFonte ? QStringLiteral("A") + c.fonte.nome : QStringLiteral("A") + cf_.nome,
            tr.mapRect(QRectF(0, 0, std::max<qreal>(w, 1), h)), conteudo,
            [f, linhas, deslocamentos, tr, cor, passo, rev](QPainter& p) {
                p.setTransform(tr);
                // XOR works on exact colour values, so the grey edges of smoothed text are avoided
                // under reverse.
                p.setRenderHint(QPainter::TextAntialiasing, !rev);
                p.setFont(f.fonte);
                p.setPen(cor);
                for (int i = 0; i < linhas.size(); ++i) {
                    p.save();
                    // Offset and line step are applied before the scale, so only the glyphs are
                    // stretched.
                    p.translate(deslocamentos[static_cast<std::size_t>(i)], i * passo);
                    p.scale(f.escalaX, 1);
                    p.drawText(QPointF(0, f.ascent), linhas[i]);
                    p.restore();
                }
            },
            c.reverso);
    }

    // ---- barcodes ---------------------------------------------------------------------------
    // Code 128 data of ^BC mode N or A: the invocation codes (">" and a character) read; FNC1
    // makes it GS1-128. The subsets are left to libzint: the bars may differ from the printer's
    // choice of subsets, the data read from them does not.
    struct Dados128 {
        QString texto;
        QStringList segmentos;  // split at FNC1
        bool gs1 = false;
    };
    // Example: ">;>8011234567890123110AB" drops the subset choice, sets gs1 and leaves the single
    // segment "011234567890123110AB". A later ">8" would close that segment and begin another. An
    // unknown code is noted and both its characters are skipped.
    Dados128 lerInvocacoes(const QString& d, const QString& codigo) {
        Dados128 r;
        QString atual;
        for (qsizetype i = 0; i < d.size(); ++i) {
            // A '>' at the very end has no partner and is kept as data.
            if (d[i] == u'>' && i + 1 < d.size()) {
                const QChar k = d[i + 1];
                ++i;
                switch (k.unicode()) {
                    case '8':
                        r.gs1 = true;
                        if (!atual.isEmpty()) {
                            r.segmentos << atual;
                        }
                        atual.clear();
                        continue;
                    case '5':
                    case '6':
                    case '7':
                    case '9':
                    case ':':
                    case ';':
                        continue;
                    case '>':
                    case '0':
                        atual += u'>';
                        continue;
                    default:
                        naoDesenhado(
                            u'^', codigo,
                            QStringLiteral("código de invocação >") + k + QStringLiteral(" ignorado"));
                        continue;
                }
            }
            atual += d[i];
        }
        if (!atual.isEmpty()) {
            r.segmentos << atual;
        }
        r.texto = r.segmentos.join(QString());
        return r;
    }

    // Each branch sets the height, the caption and the symbol of its kind; the common part then
    // checks the symbol, turns modules into rectangles and records them. Missing heights fall back
    // on ^BY. What goes into the element's data and the caption may differ from the field's text,
    // for instance by brackets or a check digit.
    void codigoBarras(const Campo& c) {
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
        if (t == QLatin1String("BC")) {
            altura = inteiro(a, 1, byAltura_);
            legenda = letra(a, 2, u'Y') == u'Y';
            acima = letra(a, 3, u'N') == u'Y';
            const QChar modo = letra(a, 5, u'N');
            QString colchetes;
            if (modo == u'U') {
                QString dig;
                for (QChar ch : dados) {
                    if (ch.isDigit()) {
                        dig += ch;
                    }
                }
                // Mode U builds 20 digits: up to 19 from the data, filled with zeros on the right,
                // and the check digit. The first two become the identifier.
                dig = dig.left(19).leftJustified(19, u'0');
                dig += QString::number(digitoGs1(dig));
                colchetes = u'[' + dig.left(2) + u']' + dig.mid(2);
            } else if (modo == u'D') {
                QString d = dados;
                // Parentheses already mark the identifiers, so only the signs change: "(10)AB"
                // becomes "[10]AB". Other data is cut at FNC1 and split by the identifier tables.
                if (d.contains(u'(')) {
                    colchetes = d.replace(u'(', u'[').replace(u')', u']').remove(u' ');
                } else {
                    colchetes = colchetesGs1(lerInvocacoes(d, t).segmentos);
                }
            } else {
                const Dados128 d = lerInvocacoes(dados, t);
                if (d.gs1) {
                    colchetes = colchetesGs1(d.segmentos);
                } else {
                    dadosCodificados = d.texto;
                    // Plain Code 128 is encoded right here; the GS1 forms only fill colchetes and
                    // share the encoding below.
                    s = codificar(BARCODE_CODE128, ci_ == 28 ? d.texto.toUtf8() : d.texto.toLatin1(),
                                  DATA_MODE);
                    legendaTexto = d.texto;
                }
            }
            if (!colchetes.isEmpty()) {
                // GS1NOCHECK_MODE lets libzint accept element data that fails the GS1 content
                // checks, so such a label is still drawn.
                s = codificar(BARCODE_GS1_128, colchetes.toLatin1(), GS1_MODE | GS1NOCHECK_MODE);
                legendaTexto = parentesesGs1(colchetes);
                dadosCodificados = colchetes;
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
            // Cut to 12 digits, or filled with zeros on the left: "789" becomes "000000000789".
            // libzint adds the 13th digit, so the caption and the recorded data come from its
            // text.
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
            // The last argument asks libzint to add a check digit, only when the parameter says Y.
            s = codificar(BARCODE_C25INTER, bytes, DATA_MODE, -1, verifica ? 1 : 0);
            legendaTexto = s.texto;
        } else if (t == QLatin1String("B3")) {
            // ^B3 has its check digit parameter second, which moves height and caption one place
            // further than in ^BC.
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
            // The default module is 2, 3 or 6 dots at 8, 12 or 24 dots per millimetre.
            modulo = clampi(inteiro(a, 2, op_.pontosPorMm >= 24 ? 6 : op_.pontosPorMm >= 12 ? 3 : 2), 1, 10);
            // Field data: error correction, input mode, ',' and the data.
            QChar nivel = u'Q';
            QString resto = dados;
            const qsizetype virgula = dados.indexOf(u',');
            // A comma ends the switches only within the first three characters; otherwise the
            // whole text is data at level Q. "QA,123" gives level Q and "123". In manual mode the
            // letter before the data goes too: "MM,AHELLO" leaves "HELLO". After a B four more
            // characters go: "MM,B0003abc" leaves "abc".
            if (virgula >= 0 && virgula <= 2) {
                if (virgula >= 1) {
                    nivel = dados[0].toUpper();
                }
                const QChar modoEntrada = virgula >= 2 ? dados[1].toUpper() : QChar(u'A');
                resto = dados.mid(virgula + 1);
                if (modoEntrada == u'M' && !resto.isEmpty()) {
                    const QChar tipo = resto[0].toUpper();
                    resto = resto.mid(tipo == u'B' ? 5 : 1);
                }
            }
            // libzint numbers the levels 1 to 4 for L, M, Q and H; an unknown letter falls to Q.
            const int ec = nivel == u'L' ? 1 : nivel == u'M' ? 2 : nivel == u'H' ? 4 : 3;
            dadosCodificados = resto;
            s = codificar(BARCODE_QRCODE, ci_ == 28 ? resto.toUtf8() : resto.toLatin1(), DATA_MODE, ec);
        } else if (t == QLatin1String("BX")) {
            bidimensional = true;
            legenda = false;
            modulo = clampi(inteiro(a, 1, std::max(1, byLargura_)), 1, 50);
            if (inteiro(a, 2, 200) != 200) {
                naoDesenhado(u'^', t, QStringLiteral("qualidade diferente de 200 desenhada como ECC 200"));
            }
            s = codificar(BARCODE_DATAMATRIX, bytes, DATA_MODE);
        } else {
            naoDesenhado(u'^', t, QStringLiteral("código de barras não desenhado"));
            return;
        }
        // Zero columns also covers a branch that found nothing to encode, such as GS1 data without
        // a segment.
        if (!s.erro.isEmpty() || s.colunas <= 0) {
            naoDesenhado(u'^', t,
                         QStringLiteral("dados não codificáveis (") + s.erro + QStringLiteral("): \"") +
                             dados.left(30) + u'"');
            return;
        }
        altura = clampi(altura, 1, 32000);

        // The dark areas in module units: each run of the first row for linear symbols.
        std::vector<QRectF> barras;
        qreal w = 0, hBarras = 0;
        if (bidimensional) {
            for (int l = 0; l < s.linhas; ++l) {
                for (int col = 0; col < s.colunas; ++col) {
                    if (s.escuro(l, col)) {
                        barras.emplace_back(col * modulo, l * modulo, modulo, modulo);
                    }
                }
            }
            w = s.colunas * modulo;
            hBarras = s.linhas * modulo;
        } else {
            // Under the ratio a run longer than one module is a wide element, whatever its length
            // in libzint's matrix: module 3 at ratio 2.5 gives 7.5, rounded to 8 dots. Other kinds
            // keep exact multiples: a run of 3 at module 2 is 6 dots.
            const int larguraLargo = static_cast<int>(std::lround(modulo * byRazao_));
            qreal x = 0;
            int col = 0;
            while (col < s.colunas) {
                const bool escuro = s.escuro(0, col);
                int fim = col;
                // The first module matches itself, so a run has at least one and the outer loop
                // moves on.
                while (fim < s.colunas && s.escuro(0, fim) == escuro) {
                    ++fim;
                }
                const int run = fim - col;
                const qreal lw = razao ? (run > 1 ? larguraLargo : modulo) : run * modulo;
                if (escuro) {
                    barras.emplace_back(x, 0, lw, altura);
                }
                x += lw;
                col = fim;
            }
            w = x;
            hBarras = altura;
        }
        QFont fonteLegenda(QStringLiteral("DejaVu Sans Mono"));
        const int alturaLegenda = legenda ? std::max(9, 5 * modulo + 8) : 0;
        // Without a caption its height is 0; the floor of 1 keeps the pixel size valid.
        fonteLegenda.setPixelSize(std::max(1, static_cast<int>(alturaLegenda * 0.8)));
        const qreal topo = legenda && acima ? alturaLegenda + 2 : 0;
        const qreal h = hBarras + (legenda ? alturaLegenda + 2 : 0);
        // ^FT anchors at the foot of the bars, not of the box: bars of 100 dots with an 18-dot
        // caption below put the anchor at 100 of 120.
        const QTransform tr = colocar(c.x, c.y, c.orientacao, w, h, c.ft, QPointF(0, topo + hBarras));
        const QColor cor = tinta(c.reverso);
        const qreal yLegenda = acima ? 0 : hBarras + 2;
        registrar(
            t, tr.mapRect(QRectF(0, 0, w, h)), dadosCodificados,
            [barras, tr, cor, topo, legenda, fonteLegenda, legendaTexto, w, yLegenda,
             alturaLegenda](QPainter& p) {
                p.setTransform(tr);
                p.setRenderHint(QPainter::Antialiasing, false);
                for (const QRectF& b : barras) {
                    p.fillRect(b.translated(0, topo), cor);
                }
                if (legenda) {
                    p.setFont(fonteLegenda);
                    p.setPen(cor);
                    p.drawText(QRectF(0, yLegenda, w, alturaLegenda), Qt::AlignHCenter | Qt::AlignVCenter,
                               legendaTexto);
                }
            },
            c.reverso);
    }

    OpcoesRender op_;
    ProgramaRenderizado saida_;
    // The label being built, in use only while emFormato_ is true.
    EtiquetaRenderizada etiqueta_;
    // Filled by registrar() in field order and emptied by fimFormato().
    std::vector<Desenho> desenhos_;
    Campo campo_;
    bool emFormato_ = false;
    QChar prefixo_ = u'^', til_ = u'~', delimitador_ = u',';
    // Settings kept from one format to the next, as the printer keeps them.
    int ci_ = 0;
    // Starts as font A without a size, which face() draws at its base cell of 9 x 5.
    Fonte cf_;
    QChar fw_ = u'N';
    // Zero or less in pw_ or ll_ means not given: fimFormato() then takes the width from the
    // options and the length from the content.
    int lhx_ = 0, lhy_ = 0, ls_ = 0, pw_ = 0, ll_ = 0;
    int byLargura_ = 2;
    double byRazao_ = 3.0;
    int byAltura_ = 10;
    bool lr_ = false;
    bool po_ = false;
    // Lives as long as the renderer, so a graphic loaded before the first ^XA serves the later
    // formats of the program.
    QHash<QString, QImage> graficos_;
};

}  // namespace

// A code other than "2" or "3", a blank one included, gives 8, just as expandirLayout() reads a
// blank code as "1".
int pontosPorMm(const QString& codigoResolucao) {
    const QString c = codigoResolucao.trimmed();
    if (c == QLatin1String("2")) {
        return 12;
    }
    if (c == QLatin1String("3")) {
        return 24;
    }
    return 8;
}

// The program's own notes come first, then those of the labels in order. The prefix, counted from
// 1, appears only when there are several labels to tell apart.
QStringList ProgramaRenderizado::todosNaoDesenhados() const {
    QStringList out = naoDesenhados;
    for (std::size_t i = 0; i < etiquetas.size(); ++i) {
        for (const QString& n : etiquetas[i].naoDesenhados) {
            out << (etiquetas.size() > 1 ? QStringLiteral("Etiqueta %1: ").arg(i + 1) + n : n);
        }
    }
    return out;
}

// A new interpreter per call, so fonts, settings and stored graphics do not pass from one program
// to the next.
ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes) {
    Renderizador r(opcoes);
    return r.executar(programa);
}

// Writes one page per label at that label's own size; the number of copies is not consulted. erro
// may be null and is filled only on failure.
bool salvarPdf(const ProgramaRenderizado& programa, const QString& caminho, QString* erro) {
    if (programa.etiquetas.empty()) {
        if (erro) {
            *erro = QStringLiteral("O programa não tem etiquetas (^XA...^XZ).");
        }
        return false;
    }
    QPdfWriter pdf(caminho);
    pdf.setCreator(QStringLiteral("Velta"));
    pdf.setTitle(QFileInfo(caminho).completeBaseName());
    QPainter p;
    bool primeira = true;
    for (const EtiquetaRenderizada& e : programa.etiquetas) {
        const QPageSize tamanho(QSizeF(e.larguraMm(), e.comprimentoMm()), QPageSize::Millimeter, QString(),
                                QPageSize::ExactMatch);
        // QPdfWriter applies a change of layout to the page begun next, so margins and size are
        // set before begin() for the first label and before newPage() for the others.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(tamanho);
        // An inch has 25.4 mm: 8 dots per mm is 203.2, set as 203 dpi.
        pdf.setResolution(static_cast<int>(std::lround(e.pontosPorMm * 25.4)));
        if (primeira) {
            if (!p.begin(&pdf)) {
                if (erro) {
                    *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + u'"';
                }
                return false;
            }
            primeira = false;
        } else {
            pdf.newPage();
        }
        // The image is stretched over the page's full device size, which the rounded resolution
        // can make slightly different from the image's own.
        const QRectF pagina(0, 0, pdf.width(), pdf.height());
        p.drawImage(pagina, e.imagem);
    }
    p.end();
    // Looked for only after end(), which completes the document.
    if (!QFileInfo::exists(caminho)) {
        if (erro) {
            *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + u'"';
        }
        return false;
    }
    return true;
}

// Stops at the first image that cannot be saved; the files of earlier labels stay on disk.
bool salvarPng(const ProgramaRenderizado& programa, const QString& caminho, QString* erro) {
    if (programa.etiquetas.empty()) {
        if (erro) {
            *erro = QStringLiteral("O programa não tem etiquetas (^XA...^XZ).");
        }
        return false;
    }
    const QFileInfo info(caminho);
    for (std::size_t i = 0; i < programa.etiquetas.size(); ++i) {
        const EtiquetaRenderizada& e = programa.etiquetas[i];
        // The first label takes the name as given and later ones a number: after "a/etq.png" comes
        // "a/etq-2.png". A missing extension is filled in only for the numbered names.
        const QString nome = i == 0 ? caminho
                                    : info.path() + u'/' + info.completeBaseName() +
                                          QStringLiteral("-%1.").arg(i + 1) +
                                          (info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix());
        QImage img = e.imagem.convertToFormat(QImage::Format_Grayscale8);
        // PNG stores density per metre, so 8 dots per mm becomes 8000. Programs that honour it
        // show the label at its real size.
        const int ppm = e.pontosPorMm * 1000;
        img.setDotsPerMeterX(ppm);
        img.setDotsPerMeterY(ppm);
        if (!img.save(nome, "PNG")) {
            if (erro) {
                *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + nome + u'"';
            }
            return false;
        }
    }
    return true;
}

}  // namespace velta::label_preview
