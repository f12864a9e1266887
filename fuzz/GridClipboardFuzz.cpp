// Fuzz entry of the grids' clipboard text, which other programs put there:
// splitting any bytes into rows and cells gives rows that joined again with
// tabs and CR LF are the text up to its last CR LF, and the widest row is
// the count of cells of the longest row.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/shell/GridClipboardText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int widest = -1;
    const auto rows = shellui::SplitClipboardText(text, widest);
    std::string joined;
    std::size_t most = 0;
    for (const auto& row : rows) {
        if (row.empty()) std::abort();
        most = std::max(most, row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) joined += '\t';
            joined += row[i];
        }
        joined += "\r\n";
    }
    const std::size_t end = text.rfind("\r\n");
    const std::string kept = end == std::string::npos ? std::string() : text.substr(0, end + 2);
    if (joined != kept || widest != static_cast<int>(most)) std::abort();
    return 0;
}
