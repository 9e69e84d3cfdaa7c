// Fuzzes the splitting of a typed line into items: no crash, and an accepted
// line always gives one finite single-precision value or text per item.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/line_splitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte chooses the expected items: its bits, low to high, for up to 4 items.
    const int count = 1 + (data[0] & 3);
    std::vector<InputItem> items;
    for (int i = 0; i < count; ++i) items.push_back((data[0] >> (2 + i)) & 1 ? InputItem::Text : InputItem::Number);
    const Text line(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(size - 1, 255));
    const SplitResult result = splitLine(line, items);
    if (result.outcome == SplitOutcome::Accepted) {
        if (result.values.size() != items.size()) std::abort();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == InputItem::Number && !std::isfinite(result.values[i].number)) std::abort();
            if (result.values[i].text.size() > line.size()) std::abort();
        }
    } else if (result.outcome == SplitOutcome::Error) {
        if (result.error != 6 && result.error != 13) std::abort();
    }
    return 0;
}
