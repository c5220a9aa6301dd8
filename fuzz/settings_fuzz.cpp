// The settings reader over any file: it never crashes, and every value it keeps is the rest of
// one line of the file, exactly as written.

#include "frame/settings.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file = velta::fuzz::bytes(data, size);
    const QMap<QString, QString> values = velta::frame::parseIni(file);
    const QString whole = QString::fromUtf8(file);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().isEmpty() || it.value().contains(QLatin1Char('\n')) || !whole.contains(it.value())) {
            std::abort();
        }
    }
    return 0;
}
