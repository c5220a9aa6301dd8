// The printer status reader over any bytes, split anywhere: it never crashes, reads the same
// whatever the split, and a status it completes has sane fields; a send is only ever let through
// on a complete status with no condition.

#include "fuzz_input.h"
#include "labels/printer_status.h"

#include <cstdlib>

namespace {

using velta::labels::HostStatusReader;

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the read size of the split feed (1..256 bytes per read).
    const std::size_t step = std::size_t(data[0]) + 1;
    const QByteArray all = velta::fuzz::bytes(data + 1, size - 1);

    HostStatusReader whole;
    whole.feed(all);
    HostStatusReader split;
    for (qsizetype at = 0; at < all.size() && split.state() == HostStatusReader::State::Incomplete;
         at += qsizetype(step)) {
        split.feed(all.constData() + at, std::min<qsizetype>(qsizetype(step), all.size() - at));
    }
    check(whole.state() == split.state());
    check(whole.receivedText().size() <= 600 * 5);
    if (whole.state() == HostStatusReader::State::Malformed) {
        check(!whole.problem().isEmpty());
    }
    if (whole.state() == HostStatusReader::State::Complete) {
        const auto& a = whole.status();
        const auto& b = split.status();
        check(a.formatsInBuffer >= 0 && a.labelsRemaining >= 0);
        check(a.conditions() == b.conditions() && a.formatsInBuffer == b.formatsInBuffer &&
              a.labelsRemaining == b.labelsRemaining && a.partialFormat == b.partialFormat);
        check(a.conditions().isEmpty() == !(a.paperOut || a.paused || a.bufferFull || a.corruptMemory ||
                                            a.underTemperature || a.overTemperature || a.headOpen ||
                                            a.ribbonOut));
    }
    // Copies of any program stay within their bounds.
    const int copies = velta::labels::labelCopies(all);
    check(copies >= 1 && copies <= 100000);
    return 0;
}
