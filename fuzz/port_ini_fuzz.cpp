// The "PORT.INI" line reader over any first line: it never crashes and gives a trimmed port no
// longer than the line.

#include "fuzz_input.h"
#include "prelabels/port_ini.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = velta::fuzz::text(data, size);
    const QString port = velta::prelabels::portFromIniLine(line);
    if (port.size() > line.size() || port != port.trimmed()) {
        std::abort();
    }
    return 0;
}
