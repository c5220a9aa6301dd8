#include "labels/text_helpers.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace velta::labels {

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

}  // namespace velta::labels
