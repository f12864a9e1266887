// Fuzz entry of the table of limiting laws "NPCD.xml". The input is a law
// text line, a criterion name line, an estimation method line and then the
// table; the lookup answers a text (empty for none), which the caller reads
// as a law.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/CompositeLimitingLaw.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "fuzz/FuzzSupport.h"
#include "params/StatOpt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::Folder folder("npcd");
    static const bool once = (SetCompositeLimitingLawsFolder(folder.Path()), true);
    (void)once;
    fuzzsupport::TrimLog();
    std::vector<std::string> lines;
    const std::string_view table = fuzzsupport::TakeLines(fuzzsupport::Bytes(data, size), 3, lines);
    const std::unique_ptr<Distribution> law(ParseDistribution(lines[0], nullptr));
    if (law == nullptr) return 0;
    folder.Write(kCompositeLimitingLawsFile, table);
    ForgetCompositeLimitingLaws();
    StatOpt options;
    options.est_meth = lines[2].empty() ? 0 : lines[2][0] - '0';
    const std::string text = FindCompositeLimitingLaw(law.get(), lines[1], &options, nullptr);
    delete ParseDistribution(text, nullptr);
    return 0;
}
