// Fuzz entry of the "[Options]" section of the settings file: each line
// "key=value", blanks removed, applied over the defaults. Whatever the
// lines, the options stay within the ranges the program relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "params/GlobalOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    SetDefaultOptions();
    std::string_view input = fuzzsupport::Bytes(data, size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string line;
        for (const char c : input.substr(0, end))
            if (c != ' ' && c != '\t' && c != '\r') line.push_back(c);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        ReadOptionsSection(line.substr(0, equals), line.substr(equals + 1));
    }
    if (GlobalOptions.OwnGroupNumb != 0 &&
        static_cast<std::size_t>(GlobalOptions.OwnGroupNumb) != GlobalOptions.OwnGroupPoints.size() + 1)
        std::abort();
    return 0;
}
