// Formulas are outside input: random and mutated texts must give a value or a
// TError, never a crash, a hang or a read outside the bound data.
#include "core/Parser.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

// Valid formulas of every construct, kept small so that aggregates stay cheap.
class FormulaGenerator {
public:
    // A fixed seed repeats the same formulas for a given build. The order in which the operands of
    // + are evaluated is left to the compiler, so another one may build different texts.
    explicit FormulaGenerator(uint32_t seed) : rng_(seed) {}

    std::string Formula() { return Sum(0); }

    uint32_t Next(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }

private:
    // Recurses through Sum, one level deeper each time. From depth 4 on only cases 0 to 5 can be
    // drawn, and these call nothing further, so the recursion ends.
    std::string Operand(int depth) {
        static const char* const functions[] = {"sin", "cos", "tg", "ctg", "arcsin", "arccos", "arctg", "arcctg",
                                                "sh", "ch", "th", "cth", "exp", "lg", "ln", "sqrt", "abs"};
        static const char* const aggregates[] = {"sum", "max", "min", "avg"};
        const uint32_t choice = depth > 3 ? Next(6) : Next(13);
        switch (choice) {
            case 0: return std::to_string(Next(10));
            case 1: return std::to_string(Next(10)) + "." + std::to_string(Next(100));
            case 2: return Next(2) ? "pi" : "E";
            case 3: return "t";
            case 4: return "i(" + std::to_string(Next(3)) + ")";
            case 5: return "x[" + std::to_string(Next(7)) + "]";
            case 6: return "x(" + Sum(depth + 1) + "," + Sum(depth + 1) + "]";
            case 7: return "n[" + Sum(depth + 1) + ")";
            case 8: return "(" + Sum(depth + 1) + ")";
            // The operand drawn here can carry a sign of its own, and two signs in a row are a
            // syntax error, so unmutated formulas can be refused too.
            case 9: return std::string(Next(2) ? "-" : "+") + Operand(depth + 1);
            case 10:
            case 11: return std::string(functions[Next(17)]) + "(" + Sum(depth + 1) + ")";
            // The bounds are drawn separately, so 3:1 can come up as well as 1:3. A range covers
            // at most the six values 0 to 5 and aggregates nest at most four deep (depths 0 to 3),
            // so an innermost body runs at most 6^4 = 1296 times.
            default: {
                const std::string k = std::to_string(Next(3));
                return std::string(aggregates[Next(4)]) + "(" + Sum(depth + 1) + ", i(" + k +
                       ")=" + std::to_string(Next(4)) + ":" + std::to_string(Next(6)) + ")";
            }
        }
    }

    std::string Sum(int depth) {
        static const char ops[] = {'+', '-', '*', '/', '%', '^'};
        std::string s = Operand(depth);
        const uint32_t terms = depth > 3 ? 0 : Next(3);
        for (uint32_t n = 0; n < terms; ++n) {
            s += ops[Next(6)];
            s += Operand(depth + 1);
        }
        return s;
    }

    std::mt19937 rng_;
};

int DigitRun(const std::string& s) {
    int longest = 0, run = 0;
    for (char c : s) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    return longest;
}

// Mutated texts may turn a small range into a huge one; only those whose
// ranges stay small are evaluated.
bool CheapToEvaluate(const std::string& s) {
    // Two digits keep the whole part of a literal at 99 or less, yet 9^9 = 387420489 would pass
    // that test, hence the separate bar on '^'.
    return DigitRun(s) <= 2 && s.find('^') == std::string::npos;
}

TEST(ParserFuzz, RandomAndMutatedFormulasNeverCrash) {
    static const char alphabet[] = "0123456789.+-*/%^()[],=: xinteEpPsumaxvgcot\t\xE0\x01";
    FormulaGenerator gen(20261216);
    double row0[5] = {1.5, -2, 3, 0.25, 4};
    double row1[2] = {-1, 2};
    const double* rows[2] = {row0, row1};
    std::size_t lengths[2] = {5, 2};
    int64_t counts[1] = {5};

    // Of the 3000 rounds 1500 are unmutated, and 60 of those are replaced by noise. The final
    // check for more than 1500 parsed texts therefore needs some mutated or noise texts that still
    // parse.
    int parsed = 0, evaluated = 0, failedEvaluations = 0;
    CParser parser;  // one parser across all inputs, as callers reuse theirs
    for (int round = 0; round < 3000; ++round) {
        std::string formula = gen.Formula();
        const bool mutated = round % 2 == 1;
        if (mutated) {
            const uint32_t edits = 1 + gen.Next(4);
            for (uint32_t e = 0; e < edits; ++e) {
                // An earlier edit may have erased the last character. Next(0) would divide by
                // zero, while position 0 is still valid for the insertion.
                const uint32_t at = formula.empty() ? 0 : gen.Next(static_cast<uint32_t>(formula.size()));
                const char c = alphabet[gen.Next(sizeof alphabet - 1)];
                switch (gen.Next(3)) {
                    case 0: formula.insert(formula.begin() + at, c); break;
                    case 1: if (!formula.empty()) formula.erase(formula.begin() + at); break;
                    default: if (!formula.empty()) formula[at] = c; break;
                }
            }
        }
        if (round % 50 == 0) {  // pure noise too
            formula.clear();
            const uint32_t length = gen.Next(40);
            for (uint32_t n = 0; n < length; ++n) formula += static_cast<char>(gen.Next(256));
        }
        // Bindings change with period 3 and mutation with period 2, so within six rounds each kind
        // of text meets each set of bindings.
        if (round % 3 == 0) parser.ClearBindings();
        else if (round % 3 == 1) parser.BindRows(rows, lengths, 2);
        else parser.BindRow(row0, 5);
        if (round % 3 != 0) {
            parser.BindCounts(counts, 1);
            parser.BindTime(0.5);
        }
        try {
            parser.Parse(formula);
        } catch (const TError& e) {
            // The position may equal the length, because a formula that ends too soon is reported
            // just past its last character: "2+" at 2.
            ASSERT_GE(e.position, 0) << formula;
            ASSERT_LE(e.position, static_cast<int32_t>(formula.size())) << formula;
            ASSERT_FALSE(e.message.empty());
            ASSERT_FALSE(parser.HasTree());
            continue;
        }
        ++parsed;
        const std::string text = parser.TreeToText(-1);
        EXPECT_EQ(parser.TreeToText(7), text.substr(0, 7));
        if (mutated && !CheapToEvaluate(formula)) continue;
        try {
            parser.Evaluate();
            ++evaluated;
        } catch (const TError& e) {
            ++failedEvaluations;
            ASSERT_GE(e.position, 0) << formula;
            // Strict here, unlike for syntax errors: an evaluation error must point at a character
            // of the formula.
            ASSERT_LT(e.position, static_cast<int32_t>(formula.size())) << formula;
        }
    }
    // the generator must exercise both outcomes, or the test proves little
    EXPECT_GT(parsed, 1500);
    EXPECT_GT(evaluated, 500);
    EXPECT_GT(failedEvaluations, 100);
}

// Worker threads run formulas on stacks of 100000 bytes; the deepest formulas
// accepted must parse, evaluate and print there.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Thread entry point. result points to an int of the caller, which must outlive the thread. An
// exception other than TError would leave the function and end the process.
void* RunDeepest(void* result) {
    // The nested formulas open 127 levels inside the outer expression, 128 in all. The chain of
    // 255 "+1" is a tree 256 high, and the last formula reaches the same height with 100 exp, 155
    // products and one constant.
    const std::string formulas[] = {
        Repeat("sin(", 127) + "1" + Repeat(")", 127),
        Repeat("(", 127) + "1" + Repeat(")", 127),
        Repeat("-(", 127) + "1" + Repeat(")", 127),
        Repeat("2^", 127) + "0",
        Repeat("x[", 127) + "0" + Repeat("]", 127),
        Repeat("sum(", 127) + "1" + Repeat(",i(1)=1:1)", 127),
        "1" + Repeat("+1", 255),
        Repeat("exp(", 100) + "0" + Repeat("*1", 155) + Repeat(")", 100),
    };
    int ok = 0;
    for (const std::string& f : formulas) {
        CParser parser;
        // The element is 0 so that each x[...] of the nested formula yields 0 again, the one index
        // this row has.
        const double row[1] = {0};
        parser.BindRow(row, 1);
        try {
            parser.Parse(f);
            parser.Evaluate();
            parser.TreeToText(-1);
            ++ok;
        } catch (const TError&) {
        }
        // one level more is refused, not overflowing the stack either
        try {
            parser.Parse("-(" + f + ")");
            parser.Parse("sin(" + f + ")");
        } catch (const TError&) {
        }
    }
    *static_cast<int*>(result) = ok;
    return nullptr;
}

TEST(ParserFuzz, DeepestFormulasFitAWorkerStack) {
#if defined(__SANITIZE_ADDRESS__)
    const std::size_t stack = 4 * 1024 * 1024;  // sanitizer frames are several times larger
#else
    const std::size_t stack = 100000;
#endif
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stack), 0);
    // Starts at -1 so that a thread that stored nothing cannot pass for one that counted.
    int ok = -1;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, RunDeepest, &ok), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(ok, 8);
}

}  // namespace
