#pragma once
// A double as %.17g, which reads back to the same bits: for the failure
// messages of tests that pin a value to its last bit.
#include <cstdio>
#include <string>

namespace varko::test {

inline std::string ExactText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace varko::test
