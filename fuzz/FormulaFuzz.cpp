// Fuzz entry of the formula language. A formula is refused (TError) or
// parsed into a tree that prints and evaluates over a small bound sample
// within a step budget, failing only with TError.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Parser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const double row0[] = {1.5, -2, 0, 4, 1e300};
    static const double row1[] = {3, 0.25};
    static const double* const rows[] = {row0, row1};
    static const std::size_t lengths[] = {5, 2};
    static const std::int64_t counts[] = {5, 2};
    CParser parser;
    try {
        parser.Parse(std::string(fuzzsupport::Bytes(data, size)));
        parser.TreeToText(-1);
        parser.TreeToText(20);
        parser.SetStepBudget(200000);
        parser.BindRows(rows, lengths, 2);
        parser.BindCounts(counts, 2);
        parser.BindTime(0.5);
        parser.Evaluate();
        parser.BindRow(row0, 5);
        parser.Evaluate();
    } catch (const TError&) {
    }
    return 0;
}
