// Fuzz entry of the table of limiting laws "NPCS.xml". The input is a law
// text line, a line whose first character is the statistic (2 to 5) and
// whose second is the estimation method, and then the table; the lookup
// answers a text (empty for none), which the caller reads as a law.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "engine/CompositeLimitDistribution.h"
#include "fuzz/FuzzSupport.h"
#include "params/GlobalOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("npcs");
    static const bool once = (SetCompositeLimitDistributionFolder(folder.Path()), true);
    (void)once;
    fuzzsupport::TrimLog();
    std::vector<std::string> lines;
    const std::string_view table = fuzzsupport::TakeLines(fuzzsupport::Bytes(data, size), 2, lines);
    const std::unique_ptr<Distribution> law(ParseDistribution(lines[0], nullptr));
    if (law == nullptr) return 0;
    folder.Write(kCompositeLimitDistributionsFile, table);
    ReloadCompositeLimitDistributions();
    const int statistic = lines[1].size() > 0 ? lines[1][0] - '0' : 2;
    GlobalOptions.EstimateMethod = lines[1].size() > 1 ? lines[1][1] - '0' : 0;
    const std::string text = LookupCompositeLimitDistribution(*law, statistic, nullptr);
    delete ParseDistribution(text, nullptr);
    return 0;
}
