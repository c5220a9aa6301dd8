#include "label_preview/zpl_render.h"
#include "label_preview/code128.h"
#include "label_preview/gs1_check.h"
#include "label_preview/primitivas.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTransform>

#include <zint.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace velta::label_preview {

namespace {

// Limits that keep a malformed program from asking for unbounded work or memory (the program's
// own bounds are in zpl_render.h).
constexpr int kMaxDimensao = 8000;         // dots, a field block's width
constexpr int kMaxAlturaFonte = 2000;      // dots
constexpr int kMaxLinhasBloco = 200;       // ^FB lines
constexpr int kMaxBytesGrafico = 4 << 20;  // one ^GF or ~DG
constexpr int kMaxGraficos = 64;           // ~DG stored graphics

int clampi(int v, int lo, int hi) {
    return std::max(lo, std::min(hi, v));
}

// The number a parameter starts with, as the printer reads it: "28\n" is 28. False when it does
// not start with one; resto tells whether text follows the number.
bool numeroInicial(const QString& p, double& v, bool& resto) {
    const QString t = p.trimmed();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'-' || t[fim] == u'+')) {
        ++fim;
    }
    const qsizetype digitos = fim;
    while (fim < t.size() && (t[fim].isDigit() || t[fim] == u'.')) {
        ++fim;
    }
    if (fim == digitos) {
        return false;
    }
    bool ok = false;
    v = t.left(fim).toDouble(&ok);
    resto = fim < t.size();
    return ok && std::isfinite(v);
}

QChar letra(const QStringList& p, int i, QChar padrao) {
    if (i >= p.size() || p[i].trimmed().isEmpty()) {
        return padrao;
    }
    return p[i].trimmed().at(0).toUpper();
}

struct Fonte {
    QChar nome = u'A';
    int altura = 0;  // 0: the font's own
    int largura = 0;
    bool soLargura = false;  // sized by width only: the height follows it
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
    if (ft) {
        t.translate(x, y);
        t.rotate(anguloDe(o));
        t.translate(-ancora.x(), -ancora.y());
        return t;
    }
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
    bool escuro(int l, int c) const { return modulos[static_cast<std::size_t>(l * colunas + c)] != 0; }
};

Simbolo codificar(int simbologia, const QByteArray& dados, int modoEntrada, int opcao1 = -1, int opcao2 = 0,
                  int opcao3 = 0) {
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
    z->option_3 = opcao3;
    const int r = ZBarcode_Encode(z.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
                                  static_cast<int>(dados.size()));
    if (r >= ZINT_ERROR) {
        s.erro = QString::fromLatin1(z->errtxt);
        return s;
    }
    s.linhas = z->rows;
    s.colunas = z->width;
    s.modulos.resize(static_cast<std::size_t>(s.linhas * s.colunas));
    for (int l = 0; l < s.linhas; ++l) {
        for (int c = 0; c < s.colunas; ++c) {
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
    const int n = s.left(2).toInt();
    if (n <= 2 || (n >= 10 && n <= 22) || n == 30 || n == 37 || n >= 90) {
        return 2;
    }
    if ((n >= 23 && n <= 25) || (n >= 40 && n <= 42) || n == 71) {
        return 3;
    }
    return 4;
}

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

QString parentesesGs1(const QString& colchetes) {
    QString t = colchetes;
    return t.replace(u'[', u'(').replace(u']', u')');
}

// GS1 mod 10 check digit of a digit string.
int digitoGs1(const QString& d) {
    int soma = 0;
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
    QByteArray anterior(bytesLinha, '\0');
    auto fechar = [&]() {
        QByteArray bytes = QByteArray::fromHex(linha.leftJustified(nibbles, '0', true));
        out += bytes;
        anterior = bytes;
        linha.clear();
    };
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
            linha = linha.leftJustified(nibbles, c == ',' ? '0' : 'F');
            fechar();
            repete = 0;
        } else if (c == ':') {
            if (!linha.isEmpty()) {
                fechar();
            }
            out += anterior;
            repete = 0;
        } else if (std::isxdigit(c < 128 ? static_cast<int>(c) : 0)) {
            const int n = std::max(1, repete);
            repete = 0;
            for (int k = 0; k < n; ++k) {
                linha += static_cast<char>(c);
                if (linha.size() >= nibbles) {
                    fechar();
                }
            }
        }
    }
    if (!linha.isEmpty() && out.size() < totalBytes) {
        fechar();
    }
    out.truncate(totalBytes);
    return out;
}

// A picture of bytesLinha bytes per row, 1 bits dark.
QImage imagemBits(const QByteArray& bytes, int bytesLinha) {
    if (bytesLinha <= 0 || bytes.isEmpty()) {
        return {};
    }
    const int linhas = static_cast<int>(bytes.size() / bytesLinha);
    if (linhas <= 0) {
        return {};
    }
    QImage img(bytesLinha * 8, linhas, QImage::Format_Mono);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    for (int l = 0; l < linhas; ++l) {
        std::memcpy(img.scanLine(l), bytes.constData() + static_cast<qsizetype>(l) * bytesLinha,
                    static_cast<std::size_t>(bytesLinha));
    }
    return img;
}

// zlib data inflated to at most limite bytes: the declared size bounds what a picture may
// cost, whatever the compressed data would grow to. Empty when unreadable; alem set when the
// data holds more than the limit.
QByteArray inflar(const QByteArray& comprimido, int limite, bool& alem) {
    alem = false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return {};
    }
    QByteArray out(limite, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.constData()));
    z.avail_in = static_cast<uInt>(comprimido.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(limite);
    const int r = inflate(&z, Z_FINISH);
    const auto escritos = static_cast<qsizetype>(z.total_out);
    inflateEnd(&z);
    if (r != Z_STREAM_END && !(r == Z_BUF_ERROR && z.avail_out == 0)) {
        return {};
    }
    alem = r != Z_STREAM_END;
    out.truncate(escritos);
    return out;
}

// The data of a ^GF or ~DG in any of its forms; an empty picture and a reason when unreadable.
// restante: the graphics bytes the program may still decode.
QImage graficoDe(QChar formato, int totalBytes, int bytesLinha, const QString& dados, QString& motivo,
                 qint64& restante, QString& aviso) {
    if (totalBytes <= 0 || bytesLinha <= 0 || totalBytes > kMaxBytesGrafico || bytesLinha > 4000) {
        motivo = QStringLiteral("tamanho inválido");
        return {};
    }
    if (totalBytes > restante) {
        motivo =
            QStringLiteral("o programa passa do limite de %1 MiB de gráficos").arg(kMaxBytesGraficos >> 20);
        return {};
    }
    QByteArray bytes;
    const QString d = dados.trimmed();
    if (d.startsWith(QLatin1String(":Z64:")) || d.startsWith(QLatin1String(":B64:"))) {
        const QString corpo = d.mid(5).section(u':', 0, 0);
        bytes = QByteArray::fromBase64(corpo.toLatin1());
        if (d.startsWith(QLatin1String(":Z64:"))) {
            bool alem = false;
            bytes = inflar(bytes, totalBytes, alem);
            if (alem) {
                aviso = QStringLiteral("dados comprimidos maiores que os %1 bytes declarados: cortados")
                            .arg(totalBytes);
            }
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
    bytes.truncate(totalBytes);
    if (bytes.size() < totalBytes) {
        bytes.append(QByteArray(totalBytes - bytes.size(), '\0'));
    }
    restante -= totalBytes;
    return imagemBits(bytes, bytesLinha);
}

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

class Renderizador {
  public:
    explicit Renderizador(const OpcoesRender& op) : op_(op) {
        op_.pontosPorMm = op_.pontosPorMm == 12 || op_.pontosPorMm == 24 ? op_.pontosPorMm : 8;
    }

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
            parametros.remove(u'\r').remove(u'\n');
            comando(tilde, codigo, parametros);
            i = fim;
        }
        if (emFormato_) {
            nota(QStringLiteral("^XA sem ^XZ: o último formato foi desenhado mesmo assim"));
            fimFormato();
        }
        alemDoLimite(saida_.naoDesenhados, formatosAlem_, kMaxEtiquetas, QStringLiteral("formato(s)"),
                     QStringLiteral("etiquetas por programa"));
        fecharNotas(saida_.naoDesenhados, notasAlem_);
        fecharNotas(saida_.semEfeito, semEfeitoAlem_);
        return std::move(saida_);
    }

  private:
    // A list of notes stops at kMaxNotas; its last line says how many more there were.
    static void anotar(QStringList& lista, int& alem, const QString& texto) {
        if (lista.size() < kMaxNotas) {
            lista << texto;
        } else {
            ++alem;
        }
    }
    static void fecharNotas(QStringList& lista, int& alem) {
        if (alem > 0) {
            lista << QStringLiteral("... e mais %1").arg(alem);
            alem = 0;
        }
    }
    // What a count bound left out: one note with how many, and the program's notice.
    void alemDoLimite(QStringList& lista, int& alem, int maximo, const QString& oQue,
                      const QString& limiteDe) {
        if (alem > 0) {
            limite(QStringLiteral("limite de %1 ").arg(maximo) + limiteDe);
            lista << QStringLiteral("%1 %2 além dos %3 primeiros não desenhado(s): limite de %4")
                         .arg(alem)
                         .arg(oQue)
                         .arg(maximo)
                         .arg(limiteDe);
            alem = 0;
        }
    }
    void limite(const QString& texto) {
        if (saida_.limite.isEmpty()) {
            saida_.limite = texto;
        }
    }
    void nota(const QString& texto) {
        if (emFormato_) {
            anotar(etiqueta_.naoDesenhados, notasEtiquetaAlem_, texto);
        } else {
            anotar(saida_.naoDesenhados, notasAlem_, texto);
        }
    }
    // A setting read that leaves no mark on the picture.
    void semEfeito(const QString& comando) {
        QStringList& lista = emFormato_ ? etiqueta_.semEfeito : saida_.semEfeito;
        int& alem = emFormato_ ? semEfeitoEtiquetaAlem_ : semEfeitoAlem_;
        if (!lista.contains(comando)) {
            anotar(lista, alem, comando);
        }
    }
    // A parameter as a whole number; the default when missing or not a number. Text after a
    // number is listed and the number kept, as the printer reads it.
    int inteiro(const QStringList& p, int i, int padrao) {
        if (i >= p.size() || p[i].trimmed().isEmpty()) {
            return padrao;
        }
        double v = 0;
        bool resto = false;
        if (!numeroInicial(p[i], v, resto)) {
            nota(cmd_ + QStringLiteral(": parâmetro \"") + p[i].trimmed().left(20) +
                 QStringLiteral("\" não é um número: lido como ausente"));
            return padrao;
        }
        if (resto) {
            nota(cmd_ + QStringLiteral(": parâmetro \"") + p[i].trimmed().left(20) +
                 QStringLiteral("\" lido como %1").arg(static_cast<long long>(v)));
        }
        return static_cast<int>(std::clamp(v, -1e6, 1e6));
    }
    void naoDesenhado(QChar pre, const QString& codigo, const QString& motivo) {
        nota(pre + codigo + QStringLiteral(": ") + motivo);
    }

    QStringList dividir(const QString& p) const { return p.split(delimitador_); }

    void comando(bool tilde, const QString& codigo, const QString& p) {
        const QChar pre = tilde ? u'~' : u'^';
        cmd_ = pre + codigo;
        if (tilde) {
            if (codigo == QLatin1String("DG")) {
                guardarGrafico(p);
            } else if (codigo == QLatin1String("SD") || codigo == QLatin1String("TA") ||
                       codigo == QLatin1String("JS") || codigo == QLatin1String("JA") ||
                       codigo == QLatin1String("JO") || codigo == QLatin1String("JC") ||
                       codigo == QLatin1String("JD") || codigo == QLatin1String("JE") ||
                       codigo == QLatin1String("PS") || codigo == QLatin1String("HS")) {
                // darkness, tear-off, backfeed, cancel, status: nothing on the picture
                semEfeito(cmd_);
            } else {
                naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
            }
            return;
        }
        if (codigo == QLatin1String("XA")) {
            if (emFormato_) {
                // The format already open goes on: its fields are not lost to an empty picture.
                nota(QStringLiteral("^XA dentro de um formato: ignorado, o formato continua"));
                return;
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
            if (campo_.temDados || !campo_.tipo.isEmpty()) {
                // A field not closed by ^FS: drawn where it was, and said so.
                nota(cmd_ + QStringLiteral(": campo anterior sem ^FS, fechado aqui"));
                fimCampo();
                cmd_ = pre + codigo;
            }
            campo_.ft = codigo == QLatin1String("FT");
            // ^FT without a coordinate: after the last field, as the printer places it.
            const bool ft = campo_.ft;
            campo_.x = clampi(inteiro(a, 0, ft ? proximoX_ : 0), -32000, 32000);
            campo_.y = clampi(inteiro(a, 1, ft ? proximoY_ : 0), -32000, 32000);
            if (inteiro(a, 2, 0) == 1) {
                naoDesenhado(pre, codigo, QStringLiteral("justificação à direita desenhada à esquerda"));
            }
        } else if (codigo == QLatin1String("FD") || codigo == QLatin1String("FV")) {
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
            // Without a parameter ^FW changes nothing.
            const QChar o = letra(a, 0, QChar());
            fw_ = orientacaoValida(o) ? o : fw_;
        } else if (codigo == QLatin1String("CF")) {
            if (!a.value(0).trimmed().isEmpty()) {
                cf_.nome = a[0].trimmed().at(0).toUpper();
            }
            const bool temAltura = !a.value(1).trimmed().isEmpty();
            const bool temLargura = !a.value(2).trimmed().isEmpty();
            cf_.altura = clampi(inteiro(a, 1, cf_.altura), 0, kMaxAlturaFonte);
            cf_.largura = clampi(inteiro(a, 2, temAltura ? 0 : cf_.largura), 0, kMaxAlturaFonte);
            if (!temAltura && temLargura) {
                cf_.altura = cf_.largura;  // a size by width only: the height follows it
                cf_.soLargura = true;
            } else if (temAltura) {
                cf_.soLargura = false;
            }
        } else if (codigo.at(0) == u'A' && codigo != QLatin1String("A@")) {
            campo_.temFonte = true;
            campo_.fonte.nome = codigo.at(1);
            const QChar o = letra(a, 0, QChar());
            if (orientacaoValida(o)) {
                campo_.orientacao = o;
            }
            campo_.fonte.altura = clampi(inteiro(a, 1, 0), 0, kMaxAlturaFonte);
            campo_.fonte.largura = clampi(inteiro(a, 2, 0), 0, kMaxAlturaFonte);
            if (campo_.fonte.altura == 0 && campo_.fonte.largura > 0) {
                campo_.fonte.altura = campo_.fonte.largura;  // by width only: the height follows it
                campo_.fonte.soLargura = true;
            }
        } else if (codigo == QLatin1String("CI")) {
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
            byRazao_ = ok && r >= 2.0 && r <= 3.0 ? r : byRazao_;
            byAltura_ = clampi(inteiro(a, 2, byAltura_), 1, 32000);
        } else if (codigo == QLatin1String("BC") || codigo == QLatin1String("BE") ||
                   codigo == QLatin1String("B2") || codigo == QLatin1String("B3") ||
                   codigo == QLatin1String("BQ") || codigo == QLatin1String("BX") ||
                   codigo == QLatin1String("GB") || codigo == QLatin1String("GC") ||
                   codigo == QLatin1String("GD") || codigo == QLatin1String("GE") ||
                   codigo == QLatin1String("GF") || codigo == QLatin1String("XG") ||
                   codigo == QLatin1String("IM")) {
            if (!campo_.tipo.isEmpty()) {
                nota(cmd_ + QStringLiteral(": o campo já tinha ^") + campo_.tipo +
                     QStringLiteral(", que não é desenhado (falta ^FS)"));
            }
            campo_.tipo = codigo;
            campo_.parametros = codigo == QLatin1String("GF") ? QStringList{p} : a;
            if (codigo.at(0) == u'B') {
                const QChar o = letra(a, 0, QChar());
                if (orientacaoValida(o)) {
                    campo_.orientacao = o;
                }
            }
        } else if (codigo == QLatin1String("MU")) {
            // Units: in dots nothing changes; other units are not converted.
            if (letra(a, 0, u'D') == u'D') {
                semEfeito(cmd_);
            } else {
                naoDesenhado(pre, codigo,
                             QStringLiteral("unidades ") + letra(a, 0, u'D') +
                                 QStringLiteral(" não convertidas: medidas lidas em pontos"));
            }
        } else if (codigo == QLatin1String("PR") || codigo == QLatin1String("MD") ||
                   codigo == QLatin1String("MM") || codigo == QLatin1String("MN") ||
                   codigo == QLatin1String("MT") || codigo == QLatin1String("JU") ||
                   codigo == QLatin1String("PM") || codigo == QLatin1String("MF") ||
                   codigo == QLatin1String("JM") || codigo == QLatin1String("MC") ||
                   codigo == QLatin1String("CV") || codigo == QLatin1String("DN") ||
                   codigo == QLatin1String("XB") || codigo == QLatin1String("ID") ||
                   codigo == QLatin1String("SZ") || codigo == QLatin1String("PF") ||
                   codigo == QLatin1String("JZ") || codigo == QLatin1String("KL") ||
                   codigo == QLatin1String("MP") || codigo == QLatin1String("JJ")) {
            // print rate, darkness, media, memory and host settings: nothing on the picture
            semEfeito(cmd_);
        } else if (codigo.at(0) == u'B') {
            campo_.tipo = codigo;  // a barcode kind not drawn: its field is listed at ^FS
            campo_.parametros = a;
        } else {
            naoDesenhado(pre, codigo, QStringLiteral("comando não desenhado"));
        }
    }

    void inicioFormato() {
        emFormato_ = true;
        ++saida_.formatos;
        etiqueta_ = EtiquetaRenderizada{};
        etiqueta_.pontosPorMm = op_.pontosPorMm;
        primitivas_.clear();
        campo_ = Campo{};
        po_ = false;
        campos_ = 0;
        proximoX_ = proximoY_ = 0;
    }

    void fimFormato() {
        if (campo_.temDados || !campo_.tipo.isEmpty()) {
            nota(QStringLiteral("campo sem ^FS no fim do formato: desenhado mesmo assim"));
            fimCampo();
        }
        fecharNotas(etiqueta_.naoDesenhados, notasEtiquetaAlem_);
        fecharNotas(etiqueta_.semEfeito, semEfeitoEtiquetaAlem_);
        alemDoLimite(etiqueta_.naoDesenhados, elementosAlem_, kMaxElementos, QStringLiteral("campo(s)"),
                     QStringLiteral("campos por etiqueta"));
        emFormato_ = false;
        const int numero = saida_.formatos;
        if (saida_.etiquetas.size() >= static_cast<std::size_t>(kMaxEtiquetas)) {
            ++formatosAlem_;
            descartarFormato();
            return;
        }
        if (campos_ == 0) {
            // A format without fields prints no label: its settings stay for the next one.
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 sem campos: nenhuma etiqueta").arg(numero));
            for (const QString& n : std::as_const(etiqueta_.naoDesenhados)) {
                anotar(saida_.naoDesenhados, notasAlem_, QStringLiteral("formato %1: ").arg(numero) + n);
            }
            for (const QString& n : std::as_const(etiqueta_.semEfeito)) {
                if (!saida_.semEfeito.contains(n)) {
                    anotar(saida_.semEfeito, semEfeitoAlem_, n);
                }
            }
            descartarFormato();
            return;
        }
        const int ppm = op_.pontosPorMm;
        int largura = pw_ > 0 ? pw_ : static_cast<int>(std::lround(op_.larguraPadraoMm * ppm));
        int fundo = 0;
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            fundo = std::max(fundo, e.area.bottom() + 1);
        }
        int comprimento = ll_;
        if (comprimento <= 0) {
            const int minimo = static_cast<int>(std::lround(op_.comprimentoMinimoMm * ppm));
            const int mm = (fundo + 2 * ppm + ppm - 1) / ppm;
            comprimento = std::max(minimo, mm * ppm);
        }
        // The printer's own limits: the widest head and the longest label; then the dots one
        // label may take.
        const int maxLargura = static_cast<int>(kMaxLarguraMm * ppm);
        const int maxComprimento = static_cast<int>(kMaxComprimentoMm * ppm);
        if (largura > maxLargura || comprimento > maxComprimento) {
            limite(QStringLiteral("etiqueta além da maior que uma impressora imprime"));
            etiqueta_.naoDesenhados << QStringLiteral(
                                           "etiqueta de %1 x %2 pontos passa da maior que uma "
                                           "impressora imprime (%3 x %4 mm): cortada")
                                           .arg(largura)
                                           .arg(comprimento)
                                           .arg(kMaxLarguraMm)
                                           .arg(kMaxComprimentoMm);
        }
        largura = clampi(largura, 1, maxLargura);
        comprimento = clampi(comprimento, 1, maxComprimento);
        if (qint64(largura) * comprimento > kMaxPontosEtiqueta) {
            limite(QStringLiteral("limite de %1 milhões de pontos por etiqueta")
                       .arg(kMaxPontosEtiqueta / 1'000'000));
            const int cabe = static_cast<int>(kMaxPontosEtiqueta / largura);
            etiqueta_.naoDesenhados << QStringLiteral(
                                           "etiqueta de %1 x %2 pontos passa de %3 milhões de pontos: "
                                           "desenhada até o ponto %4 do comprimento")
                                           .arg(largura)
                                           .arg(comprimento)
                                           .arg(kMaxPontosEtiqueta / 1'000'000)
                                           .arg(cabe);
            comprimento = cabe;
        }
        if (pontosPrograma_ + qint64(largura) * comprimento > kMaxPontosPrograma) {
            limite(QStringLiteral("limite de %1 milhões de pontos por programa")
                       .arg(kMaxPontosPrograma / 1'000'000));
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 não desenhado: o programa passa de %2 milhões de pontos")
                       .arg(numero)
                       .arg(kMaxPontosPrograma / 1'000'000));
            descartarFormato();
            return;
        }
        etiqueta_.larguraPontos = largura;
        etiqueta_.comprimentoPontos = comprimento;
        verificarGs1DoFormato();
        const QRect rotulo(0, 0, largura, comprimento);
        for (const ElementoDesenhado& e : etiqueta_.elementos) {
            if (!rotulo.contains(e.area)) {
                etiqueta_.naoDesenhados << u'^' + e.comando +
                                               QStringLiteral(" em %1,%2: em parte fora da etiqueta")
                                                   .arg(e.area.x())
                                                   .arg(e.area.y());
            }
        }
        QImage img(largura, comprimento, QImage::Format_RGB32);
        if (img.isNull()) {
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 não desenhado: memória insuficiente").arg(numero));
            descartarFormato();
            return;
        }
        img.fill(Qt::white);
        {
            QPainter p(&img);
            for (const Primitiva& pr : primitivas_) {
                pintar(p, pr);
            }
        }
        primitivas_.clear();
        if (po_) {
            img = img.transformed(QTransform().rotate(180));
        }
        // Kept at one bit a dot, as the printer prints: a dot is dark or it is not.
        etiqueta_.imagem = img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        if (etiqueta_.imagem.isNull()) {
            anotar(saida_.naoDesenhados, notasAlem_,
                   QStringLiteral("formato %1 não desenhado: memória insuficiente").arg(numero));
            descartarFormato();
            return;
        }
        pontosPrograma_ += qint64(largura) * comprimento;
        saida_.etiquetas.push_back(std::move(etiqueta_));
        etiqueta_ = EtiquetaRenderizada{};
    }

    // A format read (its settings stay) but not drawn: nothing of it is kept.
    void descartarFormato() {
        primitivas_.clear();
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
            if (d[i] == c.escape && i + 2 < d.size()) {
                bool ok = false;
                const int v = d.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    bytes.append(static_cast<char>(v));
                    i += 2;
                    continue;
                }
            }
            despeja();
            out += d[i];
        }
        despeja();
        return out;
    }

    // An element of the format and what paints it, in the element's frame tr.
    ElementoDesenhado* registrar(const QString& comando, const QTransform& tr, const QRectF& caixa,
                                 const QString& dados, decltype(Primitiva::conteudo) conteudo, bool reverso) {
        if (etiqueta_.elementos.size() >= static_cast<std::size_t>(kMaxElementos)) {
            ++elementosAlem_;
            return nullptr;
        }
        etiqueta_.elementos.push_back({comando, tr.mapRect(caixa).toAlignedRect(), origem_, dados, {}, {}});
        primitivas_.push_back({tr, reverso || lr_, std::move(conteudo)});
        return &etiqueta_.elementos.back();
    }

    // Where a following ^FT without coordinates goes: the end of this field along its writing
    // direction, before ^LH.
    void depoisDoCampo(const QTransform& tr, qreal w, qreal base) {
        const QPointF fim = tr.map(QPointF(w, base));
        proximoX_ = static_cast<int>(std::lround(fim.x())) - lhx_ + ls_;
        proximoY_ = static_cast<int>(std::lround(fim.y())) - lhy_;
    }

    QColor tinta(bool reverso) const { return reverso || lr_ ? QColor(Qt::white) : QColor(Qt::black); }

    void fimCampo() {
        Campo c = std::move(campo_);
        campo_ = Campo{};
        if (c.temDados || !c.tipo.isEmpty()) {
            ++campos_;
        }
        if (!c.tipo.isEmpty()) {
            cmd_ = u'^' + c.tipo;
        }
        c.x += lhx_ - ls_;
        c.y += lhy_;
        origem_ = QPoint(c.x, c.y);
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
        const int esp = clampi(inteiro(a, t == QLatin1String("GC") ? 1 : 2, 1), 1, 32000);
        const QChar cor = letra(a, t == QLatin1String("GC") ? 2 : 3, u'B');
        int w = 0, h = 0;
        if (t == QLatin1String("GC")) {
            w = h = clampi(inteiro(a, 0, 3), 3, 4095);
        } else {
            w = clampi(inteiro(a, 0, esp), 1, 32000);
            h = clampi(inteiro(a, 1, esp), 1, 32000);
            w = std::max(w, esp);
            h = std::max(h, esp);
        }
        QPainterPath forma;
        forma.setFillRule(Qt::OddEvenFill);
        if (t == QLatin1String("GB")) {
            const int arred = clampi(inteiro(a, 4, 0), 0, 8);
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
        if (c.reverso || lr_) {
            cinta = Qt::white;
        }
        const QTransform tr = colocar(c.x, c.y, u'N', w, h, c.ft, QPointF(0, h));
        registrar(t, tr, QRectF(0, 0, w, h), QString(), Forma{forma, cinta}, c.reverso);
    }

    void guardarGrafico(const QString& p) {
        const QStringList a = dividir(p);
        if (a.size() < 4) {
            naoDesenhado(u'~', QStringLiteral("DG"), QStringLiteral("parâmetros incompletos"));
            return;
        }
        QString motivo, aviso;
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
            const QStringList a = c.parametros.value(0).split(delimitador_);
            QString motivo, aviso;
            const QString dados = QStringList(a.mid(4)).join(delimitador_);
            qint64 restante = kMaxBytesGraficos - bytesGraficos_;
            img = graficoDe(letra(a, 0, u'A'), inteiro(a, 2, 0), inteiro(a, 3, 0), dados, motivo, restante,
                            aviso);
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

    // ---- text -------------------------------------------------------------------------------
    FaceTexto face(const Campo& c, QString* nota) const {
        // ^A without a height takes the ^CF size; a width of 0 follows the height.
        Fonte f = c.temFonte ? c.fonte : cf_;
        if (c.temFonte && f.altura == 0) {
            f.altura = cf_.altura;
            f.largura = f.largura == 0 ? cf_.largura : f.largura;
            f.soLargura = cf_.soLargura;
        }
        FaceTexto r;
        int bh = 0, bw = 0;
        if (celulaBitmap(f.nome, bh, bw)) {
            int mh = f.altura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.altura) / bh))) : 1;
            const int mw =
                f.largura > 0 ? std::max(1, static_cast<int>(std::lround(double(f.largura) / bw))) : mh;
            if (f.soLargura) {
                mh = mw;  // a bitmap font magnified by width only: the same factor for its height
            }
            r.celula = bh * mh;
            r.fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
            r.fonte.setPixelSize(std::max(1, static_cast<int>(r.celula * 0.86)));
            const QFontMetricsF m(r.fonte);
            r.escalaX = bw * mw / std::max<qreal>(0.1, m.horizontalAdvance(u'0'));
            r.ascent = m.ascent();
            return r;
        }
        if (f.nome != u'0' && nota) {
            *nota = QStringLiteral("fonte ") + f.nome + QStringLiteral(" desenhada como a fonte 0");
        }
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
        auto largura = [&](const QString& s) { return m.horizontalAdvance(s) * f.escalaX; };
        QStringList linhas;
        qreal w = 0, h = f.celula;
        const qreal passo = f.celula + c.blocoEspaco;
        std::vector<qreal> deslocamentos;
        std::vector<int> linhaDe;  // the block line each text line is printed on
        if (c.bloco) {
            w = c.blocoLargura;
            QStringList paragrafos = conteudo.split(QStringLiteral("\\&"));
            if (paragrafos.size() > 1 && paragrafos.last().isEmpty()) {
                paragrafos.removeLast();  // a break at the end starts no line
            }
            for (const QString& par : paragrafos) {
                QString atual;
                for (const QString& palavra : par.split(u' ')) {
                    const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
                    const qreal disponivel = w - (linhas.isEmpty() ? 0 : c.blocoRecuo);
                    if (!atual.isEmpty() && largura(tentativa) > disponivel) {
                        linhas << atual;
                        atual = palavra;
                    } else {
                        atual = tentativa;
                    }
                    if (linhas.size() > kMaxLinhasBloco) {
                        break;
                    }
                }
                linhas << atual;
            }
            if (linhas.size() > c.blocoLinhas) {
                // The printer prints the lines beyond the block's count over its last line.
                naoDesenhado(u'^', QStringLiteral("FB"),
                             QStringLiteral("texto além de %1 linha(s) impresso sobre a última: \"")
                                     .arg(c.blocoLinhas) +
                                 linhas.mid(c.blocoLinhas).join(u' ').left(30) + u'"');
            }
            if (c.blocoJustifica == u'J') {
                naoDesenhado(u'^', QStringLiteral("FB"),
                             QStringLiteral("justificação J desenhada à esquerda"));
            }
            for (int i = 0; i < linhas.size(); ++i) {
                const qreal lw = largura(linhas[i]);
                qreal dx = i > 0 ? c.blocoRecuo : 0;
                linhaDe.push_back(std::min(i, c.blocoLinhas - 1));
                if (c.blocoJustifica == u'C') {
                    dx = (w - lw) / 2;
                } else if (c.blocoJustifica == u'R') {
                    dx = w - lw;
                }
                deslocamentos.push_back(dx);
            }
            h = c.blocoLinhas * f.celula + (c.blocoLinhas - 1) * c.blocoEspaco;
        } else {
            linhas << conteudo;
            deslocamentos.push_back(0);
            linhaDe.push_back(0);
            w = largura(conteudo);
        }
        // ^FT: the baseline of the last line of the block at the origin.
        const qreal baseUltima = (linhaDe.back()) * passo + f.ascent;
        const QTransform tr =
            colocar(c.x, c.y, c.orientacao, w, h, c.ft,
                    QPointF(0, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima));
        const QColor cor = tinta(c.reverso);
        const bool rev = c.reverso || lr_;
        depoisDoCampo(tr, w, c.bloco ? (c.blocoLinhas - 1) * passo + f.ascent : baseUltima);
        registrar(c.temFonte ? QStringLiteral("A") + c.fonte.nome : QStringLiteral("A") + cf_.nome, tr,
                  QRectF(0, 0, std::max<qreal>(w, 1), h), conteudo,
                  LinhasTexto{f, linhas, deslocamentos, linhaDe, passo, cor, !rev}, c.reverso);
    }

    // ---- barcodes ---------------------------------------------------------------------------
    // The segments of ^BC mode D data without parentheses, split where FNC1 (">8") stands.
    static QStringList segmentosGs1(const QString& d) {
        QStringList segmentos;
        QString atual;
        for (const Item128& it : itens128(d)) {
            if (!it.valor) {
                atual += QChar(it.codigo);
            } else if (it.codigo == kFnc1 && !atual.isEmpty()) {
                segmentos << atual;
                atual.clear();
            }
        }
        if (!atual.isEmpty()) {
            segmentos << atual;
        }
        return segmentos;
    }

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
        QString colchetes;   // a GS1 symbol's element strings, for the GS1 check
        if (t == QLatin1String("BC")) {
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
                    for (const Item128& it : itens) {
                        if (!it.valor && it.codigo >= '0' && it.codigo <= '9') {
                            dig += QChar(it.codigo);
                        }
                    }
                    itens.push_back({false, u'0' + digitoGs1(dig)});
                }
                k = modo == u'A' ? codificar128Automatico(itens) : codificar128Manual(itens);
                const QString texto = ci_ == 28 ? QString::fromUtf8(k.texto.toLatin1()) : k.texto;
                if (k.gs1) {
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
            modulo = clampi(inteiro(a, 2, op_.pontosPorMm >= 24 ? 6 : op_.pontosPorMm >= 12 ? 3 : 2), 1, 10);
            // Field data: error correction, input mode, ',' and the data.
            QChar nivel = u'Q';
            QString resto = dados;
            const qsizetype virgula = dados.indexOf(u',');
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
            const int larguraLargo = static_cast<int>(std::lround(modulo * byRazao_));
            qreal x = 0;
            int col = 0;
            while (col < s.colunas) {
                const bool escuro = s.escuro(0, col);
                int fim = col;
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
        const qreal topo = legenda && acima ? alturaLegenda + 2 : 0;
        const qreal h = hBarras + (legenda ? alturaLegenda + 2 : 0);
        const QTransform tr = colocar(c.x, c.y, c.orientacao, w, h, c.ft, QPointF(0, topo + hBarras));
        const QColor cor = tinta(c.reverso);
        const qreal yLegenda = acima ? 0 : hBarras + 2;
        depoisDoCampo(tr, w, topo + hBarras);
        ElementoDesenhado* e = registrar(
            t, tr, QRectF(0, 0, w, h), dadosCodificados,
            Barras{std::move(barras), topo, cor, legenda, fl, legendaTexto, w, yLegenda, alturaLegenda},
            c.reverso);
        if (e) {
            e->gs1 = colchetes;
        }
    }

    // The GS1 check of the format's GS1 symbols, before they are painted.
    void verificarGs1DoFormato() {
        for (ElementoDesenhado& e : etiqueta_.elementos) {
            if (e.gs1.isEmpty()) {
                continue;
            }
            e.problemasGs1 = verificarGs1(e.gs1);
            const QString onde =
                u'^' + e.comando + QStringLiteral(" em %1,%2: ").arg(e.origem.x()).arg(e.origem.y());
            for (const QString& pr : std::as_const(e.problemasGs1)) {
                etiqueta_.problemasGs1 << onde + pr;
            }
        }
    }

    // The GS1 element strings of ^BC mode D: identifiers in parentheses (spaces and ">8" left out)
    // or run together, the check digit of the identifiers that carry one computed by the printer
    // (a placeholder in its place is replaced; a missing one added).
    static QString colchetesModoD(const QString& dados) {
        QString d = dados;
        d.remove(u' ');
        QString colchetes;
        if (d.contains(u'(')) {
            d.replace(QStringLiteral(">8"), QString());
            colchetes = d.replace(u'(', u'[').replace(u')', u']');
        } else {
            colchetes = colchetesGs1(segmentosGs1(d));
        }
        static const QRegularExpression elemento(QStringLiteral("\\[([^\\]]*)\\]([^\\[]*)"));
        QString out;
        for (auto it = elemento.globalMatch(colchetes); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString ai = m.captured(1);
            QString valor = m.captured(2);
            const int n = ai == QLatin1String("00")                                               ? 18
                          : ai == QLatin1String("01") || ai == QLatin1String("02")                ? 14
                          : ai.size() == 3 && ai.startsWith(QLatin1String("41")) && ai[2] <= u'7' ? 13
                                                                                                  : 0;
            bool digitos = true;
            for (QChar ch : valor) {
                digitos = digitos && ch.isDigit();
            }
            if (n > 0 && digitos && (valor.size() == n || valor.size() == n - 1)) {
                valor = valor.left(n - 1);
                valor += QString::number(digitoGs1(valor));
            }
            out += u'[' + ai + u']' + valor;
        }
        return out.isEmpty() ? colchetes : out;
    }

    // Code 128 items of GS1 element strings: FNC1 first, and after each element of variable
    // length that is not the last.
    static std::vector<Item128> itensGs1(const QString& colchetes) {
        std::vector<Item128> itens{{true, kFnc1}};
        static const QRegularExpression elemento(QStringLiteral("\\[([^\\]]*)\\]([^\\[]*)"));
        QList<QRegularExpressionMatch> elementos;
        for (auto it = elemento.globalMatch(colchetes); it.hasNext();) {
            elementos << it.next();
        }
        for (qsizetype i = 0; i < elementos.size(); ++i) {
            for (QChar ch : elementos[i].captured(1) + elementos[i].captured(2)) {
                itens.push_back({false, ch.unicode()});
            }
            if (i + 1 < elementos.size() && dadosFixosAi(elementos[i].captured(1)) < 0) {
                itens.push_back({true, kFnc1});
            }
        }
        return itens;
    }

    // ^BX with quality 200: square unless the aspect ratio asks for a rectangle, the rows and
    // columns the command forces, and the escapes of the field data (escape character g, "~" by
    // default): g1 FNC1 (first: a GS1 symbol), gdNNN a byte by its decimal value, g and a letter
    // a control character, gg the escape character itself.
    Simbolo dataMatrix(const Campo& c, const QString& dados, bool ecc200, QString& colchetes) {
        const QStringList& a = c.parametros;
        const int colunas = inteiro(a, 3, 0), linhas = inteiro(a, 4, 0);
        const QString g = a.value(6).trimmed();
        const QChar escape = g.isEmpty() ? QChar(u'~') : g[0];
        const bool retangular = inteiro(a, 7, 1) == 2;
        QString texto;
        QStringList segmentos;
        bool gs1 = false;
        for (qsizetype i = 0; i < dados.size(); ++i) {
            const QChar ch = dados[i];
            if (!ecc200 || ch != escape || i + 1 >= dados.size()) {
                texto += ch;
                continue;
            }
            const QChar k = dados[++i];
            if (k == u'1') {
                if (texto.isEmpty() && segmentos.isEmpty()) {
                    gs1 = true;
                } else if (gs1) {
                    segmentos << texto;
                    texto.clear();
                } else {
                    texto += QChar(0x1d);
                }
            } else if (k == u'd') {
                bool ok = false;
                const QString n = dados.mid(i + 1, 3);
                const int v = n.toInt(&ok);
                if (ok && n.size() == 3 && v <= 255) {
                    texto += QChar(v);
                    i += 3;
                } else {
                    naoDesenhado(u'^', QStringLiteral("BX"),
                                 QStringLiteral("sequência de escape ") + escape +
                                     QStringLiteral("d sem valor: ignorada"));
                }
            } else if (k == escape) {
                texto += escape;
            } else if (k.unicode() >= '@' && k.unicode() <= '_') {
                texto += QChar(k.unicode() - 64);
            } else {
                naoDesenhado(
                    u'^', QStringLiteral("BX"),
                    QStringLiteral("sequência de escape ") + escape + k + QStringLiteral(" ignorada"));
            }
        }
        // Symbol sizes by libzint's index: the squares, then the rectangles (rows x columns).
        static const int quadrados[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                                        44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
        static const int retangulos[][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
        int tamanho = 0;
        if (colunas > 0 || linhas > 0) {
            if (retangular && colunas != linhas) {
                for (int i = 0; i < 6; ++i) {
                    if (retangulos[i][0] == linhas && retangulos[i][1] == colunas) {
                        tamanho = 25 + i;
                    }
                }
            }
            const int lado = std::max(colunas, linhas);
            for (int i = 0; tamanho == 0 && i < 24; ++i) {
                if (quadrados[i] >= lado) {
                    tamanho = i + 1;
                }
            }
        }
        QByteArray bytes;
        int modo = DATA_MODE;
        if (gs1) {
            segmentos << texto;
            colchetes = colchetesGs1(segmentos);
            bytes = colchetes.toLatin1();
            modo = GS1_MODE | GS1NOCHECK_MODE;
        } else {
            bytes = ci_ == 28 ? texto.toUtf8() : texto.toLatin1();
        }
        const int forma = retangular ? 0 : DM_SQUARE;
        Simbolo s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, tamanho, forma);
        if (!s.erro.isEmpty() && tamanho > 0) {
            naoDesenhado(u'^', QStringLiteral("BX"),
                         QStringLiteral("os dados não cabem em %1 x %2: tamanho escolhido pelos dados")
                             .arg(linhas)
                             .arg(colunas));
            s = codificar(BARCODE_DATAMATRIX, bytes, modo, -1, 0, forma);
        }
        return s;
    }

    OpcoesRender op_;
    QString cmd_;     // the command being read, for notes
    QPoint origem_;   // the origin of the field being drawn
    int campos_ = 0;  // fields of the format
    int proximoX_ = 0, proximoY_ = 0;
    qint64 pontosPrograma_ = 0, bytesGraficos_ = 0;
    int formatosAlem_ = 0, elementosAlem_ = 0;
    int notasAlem_ = 0, notasEtiquetaAlem_ = 0, semEfeitoAlem_ = 0, semEfeitoEtiquetaAlem_ = 0;
    ProgramaRenderizado saida_;
    EtiquetaRenderizada etiqueta_;
    std::vector<Primitiva> primitivas_;  // what paints each element, in step with etiqueta_.elementos
    Campo campo_;
    bool emFormato_ = false;
    QChar prefixo_ = u'^', til_ = u'~', delimitador_ = u',';
    // Settings kept from one format to the next, as the printer keeps them.
    int ci_ = 0;
    Fonte cf_;
    QChar fw_ = u'N';
    int lhx_ = 0, lhy_ = 0, ls_ = 0, pw_ = 0, ll_ = 0;
    int byLargura_ = 2;
    double byRazao_ = 3.0;
    int byAltura_ = 10;
    bool lr_ = false;
    bool po_ = false;
    QHash<QString, QImage> graficos_;
};

}  // namespace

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

namespace {
QStringList todas(const ProgramaRenderizado& p, const QStringList& doPrograma,
                  QStringList EtiquetaRenderizada::*lista) {
    QStringList out = doPrograma;
    for (std::size_t i = 0; i < p.etiquetas.size(); ++i) {
        for (const QString& n : p.etiquetas[i].*lista) {
            out << (p.etiquetas.size() > 1 ? QStringLiteral("Etiqueta %1: ").arg(i + 1) + n : n);
        }
    }
    return out;
}
}  // namespace

QStringList ProgramaRenderizado::todosNaoDesenhados() const {
    return todas(*this, naoDesenhados, &EtiquetaRenderizada::naoDesenhados);
}

QStringList ProgramaRenderizado::todosSemEfeito() const {
    QStringList out = semEfeito;
    for (const EtiquetaRenderizada& e : etiquetas) {
        for (const QString& n : e.semEfeito) {
            if (!out.contains(n)) {
                out << n;
            }
        }
    }
    return out;
}

QStringList ProgramaRenderizado::todosProblemasGs1() const {
    return todas(*this, {}, &EtiquetaRenderizada::problemasGs1);
}

ProgramaRenderizado renderizarZpl(const QString& programa, const OpcoesRender& opcoes) {
    Renderizador r(opcoes);
    return r.executar(programa);
}

bool salvarPdf(const ProgramaRenderizado& programa, const QString& caminho, QString* erro) {
    if (programa.etiquetas.empty()) {
        if (erro) {
            *erro = QStringLiteral("O programa não tem etiquetas (^XA...^XZ).");
        }
        return false;
    }
    // A label without a picture (memory ran out drawing it) stops the file before it is begun.
    for (std::size_t i = 0; i < programa.etiquetas.size(); ++i) {
        if (programa.etiquetas[i].imagem.isNull()) {
            if (erro) {
                *erro = QStringLiteral("Memória insuficiente para gravar a etiqueta %1 em \"").arg(i + 1) +
                        caminho + u'"';
            }
            return false;
        }
    }
    QPdfWriter pdf(caminho);
    pdf.setCreator(QStringLiteral("Velta"));
    pdf.setTitle(QFileInfo(caminho).completeBaseName());
    QPainter p;
    bool primeira = true;
    for (const EtiquetaRenderizada& e : programa.etiquetas) {
        const QPageSize tamanho(QSizeF(e.larguraMm(), e.comprimentoMm()), QPageSize::Millimeter, QString(),
                                QPageSize::ExactMatch);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(tamanho);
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
        const QRectF pagina(0, 0, pdf.width(), pdf.height());
        p.drawImage(pagina, e.imagem);
    }
    p.end();
    if (!QFileInfo::exists(caminho)) {
        if (erro) {
            *erro = QStringLiteral("Não foi possível gravar o arquivo \"") + caminho + u'"';
        }
        return false;
    }
    return true;
}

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
        const QString nome = i == 0 ? caminho
                                    : info.path() + u'/' + info.completeBaseName() +
                                          QStringLiteral("-%1.").arg(i + 1) +
                                          (info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix());
        QImage img = e.imagem.convertToFormat(QImage::Format_Grayscale8);
        if (img.isNull()) {
            if (erro) {
                *erro = QStringLiteral("Memória insuficiente para gravar a etiqueta %1 em \"").arg(i + 1) +
                        nome + u'"';
            }
            return false;
        }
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
