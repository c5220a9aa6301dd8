// Number masks over any mask and number: formatting never crashes.

#include "fuzz_input.h"
#include "labels/number_format.h"

#include <cstring>

// Takes the number's raw bits from the front of the input, so NaN and infinities occur too, and
// the mask from the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0;
    // An input shorter than a double leaves value at 0 and becomes mask entirely.
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QString mask = velta::fuzz::text(data, size);
    (void)velta::labels::formatarNumero(value, mask);
    (void)velta::labels::decimalPlano(value);
    return 0;
}
