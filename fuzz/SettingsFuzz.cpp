// Fuzz entry of the "[Options]" section of the settings file: each line
// "key=value", blanks removed, applied over the defaults. Whatever the
// lines, an option named by a word holds the number of a word, Robust and
// GroupForEstimate move together, and the own grouping (not an option of
// the section) stays as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "params/GlobalOptions.h"

namespace {

bool IsWordNumber(int value) {
    for (const OptionValueWord& w : OptionValueWords)
        if (w.number == value) return true;
    return false;
}

constexpr int GlobalOptionsRecord::*kWordOptions[] = {
    &GlobalOptionsRecord::Echo,          &GlobalOptionsRecord::IdentCrit,       &GlobalOptionsRecord::IdentGraph,
    &GlobalOptionsRecord::IdentPcx,      &GlobalOptionsRecord::EstimateMethod,  &GlobalOptionsRecord::EstimateType,
    &GlobalOptionsRecord::EstPointType,  &GlobalOptionsRecord::EstimateShift,   &GlobalOptionsRecord::Fixed,
    &GlobalOptionsRecord::LEstimate,     &GlobalOptionsRecord::GroupType,       &GlobalOptionsRecord::Hypothesis,
    &GlobalOptionsRecord::Nik,           &GlobalOptionsRecord::GenTestDistr,    &GlobalOptionsRecord::SearchMeth,
    &GlobalOptionsRecord::VisualSearch,  &GlobalOptionsRecord::Newton,          &GlobalOptionsRecord::Approximate,
    &GlobalOptionsRecord::NuclearEstimate, &GlobalOptionsRecord::NetTaskService, &GlobalOptionsRecord::NetServiceDiscover,
    &GlobalOptionsRecord::Robust,
};

}  // namespace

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
    const GlobalOptionsRecord& o = GlobalOptions;
    for (const auto field : kWordOptions)
        if (!IsWordNumber(o.*field)) std::abort();
    if (o.Robust != o.GroupForEstimate || o.OwnGroupNumb != 0 || !o.OwnGroupPoints.empty()) std::abort();
    return 0;
}
