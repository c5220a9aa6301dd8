#include "labels/text_helpers.h"

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velta::labels {

QString upperAscii(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
    return r;
}

namespace {

// Converts with iconv; an input sequence the target lacks becomes '?' and is skipped
// (one UTF-8 character or one byte).
QByteArray convert(const char* to, const char* from, const QByteArray& in, bool utf8Input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    QByteArray out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.constData());
    std::size_t srcLeft = static_cast<std::size_t>(in.size());
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<qsizetype>(dst - buf));
        if (r != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: replace one character and go on.
        out.append('?');
        std::size_t skip = 1;
        if (utf8Input) {
            auto lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            skip = std::min(skip, srcLeft);
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray toWindows1252(const QString& s) {
    return convert("WINDOWS-1252", "UTF-8", s.toUtf8(), true);
}

QString fromWindows1252(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "WINDOWS-1252", bytes, false));
}

QString HexParaString(const QByteArray& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        int hi = digit(hex[i]);
        int lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
            break;
        }
        bytes.append(static_cast<char>(hi * 16 + lo));
    }
    QString r;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        r.append(QChar(unit));
    }
    return r;
}

QString NomeEstacao() {
    QString client = qEnvironmentVariable("ClientName");
    QString trimmed = client.trimmed();
    bool useHost = trimmed.isEmpty() || trimmed == QLatin1String("Console") ||
                   trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 || client.contains(u'?') ||
                   client.contains(QChar(0xFF));
    if (!useHost) {
        return upperAscii(client);
    }
    char host[16] = {};
    if (gethostname(host, sizeof host - 1) != 0) {
        host[0] = '\0';
    }
    host[15] = '\0';
    return upperAscii(QString::fromLocal8Bit(host));
}

}  // namespace velta::labels
