// Evaluation of parsed formulas over bound rows, counts and time.
#include "core/Parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Two rows, their counts and a time, bound the way the criterion and the
// equation models bind them.
class ParserEval : public ::testing::Test {
protected:
    void SetUp() override { BindAll(); }
    void BindAll() {
        parser.BindRows(rows, lengths, 2);
        parser.BindCounts(counts, 2);
        parser.BindTime(2.5);
    }
    double Eval(const std::string& formula) {
        parser.Parse(formula);
        return parser.Evaluate();
    }
    TError EvalError(const std::string& formula) {
        parser.Parse(formula);
        try {
            parser.Evaluate();
        } catch (const TError& e) {
            return e;
        }
        ADD_FAILURE() << "no error for: " << formula;
        return TError(-1, "", -1);
    }

    double row0[4] = {10, 11, 12, 13};
    double row1[3] = {20, 21, 22};
    const double* rows[2] = {row0, row1};
    std::size_t lengths[2] = {4, 3};
    int64_t counts[2] = {4, 3};
    CParser parser;
};

struct ValueCase {
    const char* formula;
    double value;  // NaN: the result must be NaN
};

TEST_F(ParserEval, ValuesOfOperatorsFunctionsAndAggregates) {
    // Exact values are worked by hand; transcendental ones come from Python's
    // math module (math.sinh, math.atan, ...), which uses the same C library.
    const ValueCase cases[] = {
        // operators and precedence
        {"2+3*4", 14}, {"(2+3)*4", 20}, {"2*3^2", 18}, {"1-2-3", -4}, {"8/4/2", 1},
        {"2^3^2", 512}, {"-2^2", 4}, {"2^-1", 0.5}, {"2*-3", -6}, {"+5", 5}, {"-(1+2)*[2]", -6},
        {"7 % 2.9", 1}, {"-7 % 2", -1}, {"7.9 % -2", 1}, {"10000000000 % 3", 1}, {"1+7%3*2", 3},
        // numbers and constants
        {"5.", 5}, {".5", 0.5}, {".", 0}, {"30", 30}, {"e", 2.718281828459045}, {"PI", 3.141592653589793},
        // functions
        {"sin(pi/2)", 1}, {"cos(0)", 1}, {"tg(0)", 0}, {"ctg(pi/4)", 1.0000000000000002},
        {"arcsin(1)", 1.5707963267948966}, {"arccos(1)", 0}, {"arctg(1)", 0.7853981633974483},
        {"arcctg(-1)", 2.356194490192345}, {"sh(1)", 1.1752011936438014}, {"ch(0)", 1},
        {"th(1)", 0.7615941559557649}, {"cth(1)", 1.3130352854993312}, {"exp(0)", 1}, {"lg(1000)", 3},
        {"ln(e)", 1}, {"sqrt(16)", 4}, {"abs(-3)", 3},
        // bound data
        {"t", 2.5}, {"x[2]", 12}, {"x[1,2]", 22}, {"x[1.9]", 11}, {"x(2]", 12}, {"x[-0.5]", 10},
        {"n(0)", 4}, {"n(1)", 3}, {"x[n(1)]", 13},
        // aggregates
        {"sum(i(1), i(1)=1:4)", 10}, {"avg(i(1), i(1)=1:4)", 2.5}, {"max(-i(1), i(1)=1:3)", -1},
        {"min(i(1)*i(1)-4*i(1), i(1)=0:5)", -4}, {"sum(1, i(1)=3:2)", 0}, {"max(i(1), i(1)=3:2)", 3},
        {"min(i(1), i(1)=3:2)", 3}, {"sum(sum(i(1)*i(2), i(2)=1:2), i(1)=1:3)", 18},
        {"sum(sum(1, i(2)=1:i(1)), i(1)=1:3)", 6},  // bounds read the enclosing index
        {"sum(x[i(1)], i(1)=0:n(0)-1)", 46}, {"max(x[1,i(1)], i(1)=0:n(1)-1)", 22},
        {"avg(x[i(1)], i(1)=0:3)", 11.5}, {"sum(i(1), i(1)=-2.9:2.9)", 0},
        {"sum(i(1), i(1)=2147483646:2147483647)", 4294967293.0},  // the loop does not overflow
        {"max(0/0, i(1)=1:3)", kNaN}, {"avg(1, i(1)=3:1)", -0.0},
        // what floating point gives
        {"1/0", kInf}, {"0/0", kNaN}, {"ctg(0)", kInf}, {"th(800)", kNaN}, {"sqrt(-1)", kNaN},
        {"ln(0)", -kInf}, {"ln(-1)", kNaN}, {"arcsin(2)", kNaN}, {"avg(1, i(1)=3:2)", kNaN},
        {"5 % 0", kNaN}, {"5 % 0.5", kNaN}, {"(0/0) % 2", kNaN}, {"(1/0) % 2", kNaN},
        {"7 % (1/0)", kNaN}, {"7 % -(1/0)", kNaN},
    };
    for (const ValueCase& c : cases) {
        const double v = Eval(c.formula);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(v)) << c.formula << " = " << v;
        } else {
            if (std::isinf(c.value) || c.value == 0) {
                EXPECT_EQ(v, c.value) << c.formula;
            } else {
                EXPECT_DOUBLE_EQ(v, c.value) << c.formula;
            }
            EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.formula;
        }
        EXPECT_TRUE(std::isnan(v) ? std::isnan(parser.LastResult()) : parser.LastResult() == v) << c.formula;
    }
}

TEST_F(ParserEval, OneParseServesManyBindings) {
    parser.Parse("x[0]*x[1]+t");
    double a[2] = {2, 3};
    double b[3] = {5, 7, 100};
    parser.BindRow(a, 2);
    parser.BindTime(1);
    EXPECT_EQ(parser.Evaluate(), 7);
    parser.BindRow(b, 3);
    EXPECT_EQ(parser.Evaluate(), 36);
    b[1] = 8;  // the binding reads the caller's array as it stands
    parser.BindTime(0);
    EXPECT_EQ(parser.Evaluate(), 40);
    EXPECT_EQ(parser.LastResult(), 40);
}

TEST_F(ParserEval, IndexSlotsPersistBetweenEvaluations) {
    // a slot no aggregate has written reads 0; afterwards it keeps the last
    // value assigned, from one evaluation to the next
    parser.Parse("i(1)+sum(0, i(1)=1:3)");
    EXPECT_EQ(parser.Evaluate(), 0);
    EXPECT_EQ(parser.Evaluate(), 3);
    // max over an empty range leaves a in its slot, sum leaves it alone
    parser.Parse("max(0, i(1)=7:2)*0+i(1)");
    EXPECT_EQ(parser.Evaluate(), 7);
    parser.Parse("sum(i(1), i(1)=1:2)*0 + sum(0, i(1)=9:2)*0 + i(1)");
    EXPECT_EQ(parser.Evaluate(), 2);
}

// Aggregates write their index slots, so the order in which operands are
// evaluated shows in the value: the left operand first, except that a power
// evaluates its exponent before its base; an element its row before its
// column; an aggregate its first bound before its last.
TEST_F(ParserEval, OperandsAreEvaluatedInTheirOrder) {
    const ValueCase cases[] = {
        {"i(1)+sum(1, i(1)=5:5)", 1},           // left first: 0 + 1
        {"sum(1, i(1)=5:5)+i(1)", 6},           // 1 + 5
        {"i(1)-sum(1, i(1)=5:5)", -1},
        {"i(1)*sum(1, i(1)=5:5)+1", 1},
        {"i(1)^sum(1, i(1)=2:2)", 2},           // exponent first: 2^1, not 0^1
        {"sum(2, i(1)=3:3)^i(1)", 1},           // 2^0: the slot is read before the base writes it
        {"x[i(1), sum(0, i(1)=1:1)]", 10},      // row 0 read before the column sets the slot
        {"x[sum(0, i(1)=1:1), i(1)]", 11},
        {"sum(i(2), i(1)=i(2):sum(0, i(2)=3:3))", 3},  // a = 0 before b sets slot 2 to 3
    };
    for (const ValueCase& c : cases) {
        CParser fresh;  // slots start at 0 for each case
        fresh.BindRows(rows, lengths, 2);
        ASSERT_TRUE(fresh.Parse(c.formula)) << c.formula;
        EXPECT_EQ(fresh.Evaluate(), c.value) << c.formula;
    }
}

TEST_F(ParserEval, ReadsOutsideTheBoundDataAreRefused) {
    struct Case {
        const char* formula;
        int32_t code;
        int32_t position;
    };
    const Case cases[] = {
        {"x[4]", TError::ElementOutside, 0},        {"x[-1]", TError::ElementOutside, 0},
        {"1+x[1,3]", TError::ElementOutside, 2},     {"x[2,0]", TError::ElementOutside, 0},
        {"x[-1,0]", TError::ElementOutside, 0},      {"x[0/0]", TError::ElementOutside, 0},
        {"x[1/0]", TError::ElementOutside, 0},       {"x[99999999999]", TError::ElementOutside, 0},
        {"sum(x[i(1)], i(1)=0:n(0))", TError::ElementOutside, 4},
        {"n(2)", TError::CountOutside, 0},           {"2*n(-1)", TError::CountOutside, 2},
        {"n(0/0)", TError::CountOutside, 0},
        {"sum(1, i(1)=0:10000000000)", TError::BoundOutside, 14},
        {"sum(1, i(1)=-3000000000:0)", TError::BoundOutside, 12},
        {"max(1, i(1)=0:2*(0/0))", TError::BoundOutside, 14},
        {"avg(1, i(1)=(1/0):0)", TError::BoundOutside, 13},
    };
    for (const Case& c : cases) {
        const TError e = EvalError(c.formula);
        EXPECT_EQ(e.code, c.code) << c.formula << ": " << e.message;
        EXPECT_EQ(e.position, c.position) << c.formula << ": " << e.message;
    }
    EXPECT_EQ(EvalError("x[1,5]").message, "Элемент x[1,5] вне заданных данных");
    EXPECT_EQ(EvalError("n(7)").message, "Объём n(7) вне заданных объёмов");

    // nothing bound at all
    parser.ClearBindings();
    EXPECT_EQ(EvalError("x[0]").code, TError::ElementOutside);
    EXPECT_EQ(EvalError("n(0)").code, TError::CountOutside);
    const TError time = EvalError("1+t");
    EXPECT_EQ(time.code, TError::TimeNotBound);
    EXPECT_EQ(time.position, 2);
    EXPECT_EQ(Eval("30"), 30);

    // a single bound row is row 0 and nothing else
    parser.BindRow(row1, 3);
    EXPECT_EQ(Eval("x[0,2]"), 22);
    EXPECT_EQ(EvalError("x[1,0]").code, TError::ElementOutside);
    EXPECT_EQ(EvalError("x[3]").code, TError::ElementOutside);
    // a missing row pointer is an empty row
    const double* holes[2] = {row0, nullptr};
    parser.BindRows(holes, lengths, 2);
    EXPECT_EQ(Eval("x[0,3]"), 13);
    EXPECT_EQ(EvalError("x[1,0]").code, TError::ElementOutside);
}

TEST_F(ParserEval, WorkBeyondTheStepBudgetFailsBeforeItIsDone) {
    // Each fails at once, before any pass: 2^32 passes, and three nested
    // aggregates of 10^4 passes each (10^12 visits).
    const char* hopeless[] = {
        "sum(1,i(1)=-2147483648:2147483647)",
        "sum(sum(sum(1,i(3)=1:10000),i(2)=1:10000),i(1)=1:10000)",
        "2*max(avg(x[0,0],i(2)=1:2000000),i(1)=-1000000:1000000)",
    };
    for (const char* formula : hopeless) {
        const TError e = EvalError(formula);
        EXPECT_EQ(e.code, TError::TooMuchWork) << formula;
        EXPECT_EQ(e.message, "Вычисление требует больше 1000000000 шагов") << formula;
    }
    EXPECT_EQ(EvalError("1+sum(1,i(1)=-2147483648:2147483647)").position, 2);

    // A statistic over a sample of 10^6 stays well inside the budget.
    std::vector<double> sample(1000000, 0.5);
    parser.BindRow(sample.data(), sample.size());
    EXPECT_EQ(Eval("sum((x[i(1)]-0.5)^2+1, i(1)=0:999999)"), 1e6);

    // Bounds known only at run time are charged when the aggregate starts:
    // the budget counts the nodes of each pass (Python: the value is
    // sum(i+j for i in range(1,101) for j in range(1,i+1))).
    parser.BindCounts(counts, 2);
    parser.Parse("sum(sum(i(1)+i(2), i(2)=1:i(1)), i(1)=1:100)");
    EXPECT_EQ(parser.Evaluate(), 510050);
    // Outer passes: 100 x (the inner sum's node and its index range i(2)=1:i(1),
    // 5 nodes) = 500; inner passes: 1 + 2 + ... + 100 = 5050 of 3 nodes each,
    // 15150. 15650 in all.
    parser.SetStepBudget(15650);
    EXPECT_EQ(parser.Evaluate(), 510050);
    parser.SetStepBudget(15649);
    try {
        parser.Evaluate();
        ADD_FAILURE() << "no error one step short of the budget";
    } catch (const TError& e) {
        EXPECT_EQ(e.code, TError::TooMuchWork);
        EXPECT_EQ(e.position, 4);  // the inner sum that would overrun it
    }
    // The budget is the parser's own from one evaluation to the next.
    parser.SetStepBudget(15650);
    EXPECT_EQ(parser.Evaluate(), 510050);
}

}  // namespace
