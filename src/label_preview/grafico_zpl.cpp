#include "label_preview/grafico_zpl.h"
#include "label_preview/opcoes_render.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace velta::label_preview {

namespace {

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

}  // namespace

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
}  // namespace velta::label_preview
