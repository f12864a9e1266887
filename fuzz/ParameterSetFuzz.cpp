// Fuzz entry of a parameter set's one-line text, the body of the network
// messages (and the XML it holds). A text is refused whole, the set left
// empty, or read; a set read prints a text that reads back, if at all, to
// the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "params/ParametersSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    ParametersSet set;
    if (set.ReadText(std::string(fuzzsupport::Bytes(data, size))) == nullptr) {
        if (!set.IsEmpty()) std::abort();
        return 0;
    }
    std::string text;
    try {
        text = set.ToText();
    } catch (const IllegalOperationException&) {
        return 0;  // a parameter without an XML form
    }
    // Laws of statistics write texts the law reader does not build
    // ("Empty(...)"): such a set does not read back.
    ParametersSet again;
    if (again.ReadText(text) != nullptr && (again.Size() != set.Size() || again.ToText() != text)) std::abort();
    return 0;
}
