// The parameter parser over any statement text: it never crashes, every name it reports is one
// it numbered, and it never finds more markers than the text has colons.

#include "data/sql_params.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString sql = velta::fuzz::text(data, size);
    const velta::data::ParsedSql parsed = velta::data::parseParameters(sql);
    if (parsed.names.size() > sql.count(QLatin1Char(':'))) {
        std::abort();
    }
    for (qsizetype i = 0; i < parsed.names.size(); ++i) {
        if (parsed.names[i].isEmpty() || !parsed.text.contains(QLatin1Char('$') + QString::number(i + 1))) {
            std::abort();
        }
        for (qsizetype j = 0; j < i; ++j) {
            if (velta::data::sameName(parsed.names[i], parsed.names[j])) {
                std::abort();  // one name, one number
            }
        }
    }
    return 0;
}
