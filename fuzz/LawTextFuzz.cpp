// Fuzz entry of the law text, as settings files, tables, parameter sets and
// peers give it. A text is refused (null, and LawTextFault says why) or built
// into a law whose parameters are finite and accepted by its own check, and
// whose own text either reads back to a law writing the very same text or is
// one of the texts laws write but the reader does not build ("Empty(...)",
// "D99()").

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    const std::string input(fuzzsupport::Bytes(data, size));
    const std::unique_ptr<Distribution> law(ParseDistribution(input, nullptr));
    if (LawTextFault(input).empty() != (law != nullptr)) std::abort();
    if (law == nullptr) return 0;
    if (!InvalidParametersText(*law).empty()) std::abort();
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        law->ParameterValid(i);
        law->GetParameter(i);
        law->GetEstimated(i);
    }
    law->GetDescription(1);
    const std::string text = law->GetText();
    const std::unique_ptr<Distribution> again(ParseDistribution(text, nullptr));
    if (again != nullptr && again->GetText() != text) std::abort();
    return 0;
}
