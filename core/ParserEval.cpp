// Evaluation of a parsed formula over the data bound by the caller. A recursive
// walk of the tree that allocates nothing unless it fails.

#include "core/Parser.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Where a subtree's text begins, for the position of an error about its value.
int32_t StartOf(const TParserNode* node) {
    // A binary operator's node holds the position of the operator itself, so the walk goes down
    // the left operands to the first one: for a bound written 2+3 it ends at the 2, not the +.
    // Negate and function nodes stop it, because their own token already comes before their
    // operand.
    while (node->left && (node->kind == TNodeKind::Plus || node->kind == TNodeKind::Minus ||
                          node->kind == TNodeKind::Times || node->kind == TNodeKind::Divide ||
                          node->kind == TNodeKind::Remainder || node->kind == TNodeKind::Power))
        node = node->left;
    return node->position;
}

// Whole values print without a decimal point, so an index of 3 reads as 3 in a message. Fifteen
// digits with sign, point and exponent fit well within the buffer.
std::string Number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

// True when the truncated value t names one of `size` slots.
bool Inside(double t, std::size_t size) {
    // NaN fails the first comparison, so callers may cast to an index once this returns true. A
    // value such as -0.5 arrives truncated to -0.0, which passes and names slot 0.
    return t >= 0 && t <= static_cast<double>(INT32_MAX) && t < static_cast<double>(size);
}

}  // namespace

void CParser::BindRows(const double* const* rows, const std::size_t* rowLengths, std::size_t rowCount) {
    rows_ = rows;
    rowLengths_ = rowLengths;
    // If either array is null the row count is zero, so element reads fail the range check before
    // touching a pointer.
    rowCount_ = rows && rowLengths ? rowCount : 0;
}

void CParser::BindRow(const double* row, std::size_t length) {
    singleRow_ = row;
    singleLength_ = row ? length : 0;
    // The row table points at this object's own members, so single-row and multi-row data share
    // one read path. A bitwise copy of the parser would still point into the original.
    rows_ = &singleRow_;
    rowLengths_ = &singleLength_;
    rowCount_ = 1;
}

void CParser::BindCounts(const int64_t* counts, std::size_t count) {
    counts_ = counts;
    countCount_ = counts ? count : 0;
}

void CParser::BindTime(double t) {
    tValue_ = t;
    timeBound_ = true;
}

// The old time value stays in place but cannot be read while the flag is down.
void CParser::ClearBindings() {
    rows_ = nullptr;
    rowLengths_ = nullptr;
    rowCount_ = 0;
    singleRow_ = nullptr;
    singleLength_ = 0;
    counts_ = nullptr;
    countCount_ = 0;
    timeBound_ = false;
}

// Budget and level start afresh on each call, so a previous evaluation that threw has no effect on
// this one. When this one throws, lastResult_ keeps its earlier value.
double CParser::Evaluate() {
    if (!root_) throw TError(TError::NoFormula, "Формула не разобрана", 0);
    stepsLeft_ = stepBudget_;
    aggregateLevel_ = 0;
    lastResult_ = EvaluateNode(root_);
    return lastResult_;
}

// The truncated value of an aggregate bound, which must fit 32 bits.
int32_t CParser::Bound(const TParserNode* node) {
    const double t = std::trunc(EvaluateNode(node));
    // Written as a negated range test so that NaN fails too; casting NaN or an out-of-range double
    // to int32_t would be undefined.
    if (!(t >= static_cast<double>(INT32_MIN) && t <= static_cast<double>(INT32_MAX)))
        Fail(TError::BoundOutside, node, t, 0);
    return static_cast<int32_t>(t);
}

// Takes the work of the aggregate's passes from the budget before the first.
// An aggregate with numbers for bounds inside another was charged with it.
void CParser::Charge(int64_t passes, const TParserNode* aggregate) {
    if (aggregate->fixedPasses && aggregateLevel_ > 0) return;
    const int64_t cost = aggregate->left->cost;
    // Dividing avoids the overflow that passes * cost could cause. With 1000 steps left and 300
    // passes, 1000 / 300 is 3: a cost of 4 (1200 steps) fails, while a cost of 3 passes and leaves
    // 100. Testing passes first also keeps zero out of the divisor.
    if (passes > 0 && (stepsLeft_ < 0 || cost > stepsLeft_ / passes))
        Fail(TError::TooMuchWork, aggregate, static_cast<double>(stepBudget_), 0);
    stepsLeft_ -= passes * cost;
}

double CParser::Aggregate(const TParserNode* node) {
    const TParserNode* body = node->left;
    const TParserNode* index = node->right;
    // Both bounds are evaluated before the slot is written and before the level rises, so they see
    // the index values of the enclosing aggregates, and an aggregate inside a bound is charged at
    // the outer level.
    const int32_t a = Bound(index->right->left);
    const int32_t b = Bound(index->right->right);
    // Needs 64 bits: the full 32-bit range holds 2^32 values. Bounds 5:3 give -1, an empty range.
    const int64_t span = static_cast<int64_t>(b) - a + 1;
    const bool extremum = node->kind == TNodeKind::Max || node->kind == TNodeKind::Min;
    Charge(span > 0 ? span : (extremum ? 1 : 0), node);
    struct Level {
        int32_t& level;
        explicit Level(int32_t& l) : level(l) { ++level; }
        // Runs on a throw from the body as well, so the level stays balanced.
        ~Level() { --level; }
    } inside(aggregateLevel_);
    int32_t& slot = indexTable_[static_cast<std::size_t>(index->index)];
    if (node->kind == TNodeKind::Sum || node->kind == TNodeKind::Avg) {
        double total = 0;
        // The 64-bit counter can step past b when b is INT32_MAX, where a 32-bit one would
        // overflow. It is separate from the slot, so nothing the body writes there changes the
        // number of passes.
        for (int64_t v = a; v <= b; ++v) {
            slot = static_cast<int32_t>(v);
            total += EvaluateNode(body);
        }
        if (node->kind == TNodeKind::Sum) return total;
        return total / static_cast<double>(static_cast<int64_t>(b) - a + 1);
    }
    // max and min take the body at a even over an empty range
    slot = a;
    double best = EvaluateNode(body);
    const bool max = node->kind == TNodeKind::Max;
    for (int64_t v = static_cast<int64_t>(a) + 1; v <= b; ++v) {
        slot = static_cast<int32_t>(v);
        const double value = EvaluateNode(body);
        // Comparisons with NaN are false, so a NaN from the first pass remains the result, while
        // one from a later pass is skipped.
        if (max ? value > best : value < best) best = value;
    }
    return best;
}

double CParser::EvaluateNode(const TParserNode* node) {
    switch (node->kind) {
        case TNodeKind::Constant: return node->value;
        // The left value is stored first because C++ leaves the order of operands open. When both
        // sides would fail, the error reported is thus the left one's.
        case TNodeKind::Plus: { const double l = EvaluateNode(node->left); return l + EvaluateNode(node->right); }
        case TNodeKind::Minus: { const double l = EvaluateNode(node->left); return l - EvaluateNode(node->right); }
        case TNodeKind::Times: { const double l = EvaluateNode(node->left); return l * EvaluateNode(node->right); }
        case TNodeKind::Divide: { const double l = EvaluateNode(node->left); return l / EvaluateNode(node->right); }
        case TNodeKind::Remainder: {
            // The remainder of the truncated operands with the dividend's sign;
            // fmod keeps it exact for any size and gives NaN for a zero divisor.
            // An infinite operand truncates to no integer: NaN, also as divisor,
            // where fmod would give the dividend.
            const double l = std::trunc(EvaluateNode(node->left));
            const double r = std::trunc(EvaluateNode(node->right));
            if (std::isinf(r)) return std::numeric_limits<double>::quiet_NaN();
            const double m = std::fmod(l, r);
            // Turns a negative zero into plain zero: -6 by 3 gives -0.0 from fmod. For -7.9 by 3
            // the operands become -7 and 3, and the result is -1.
            return m == 0 ? 0.0 : m;
        }
        case TNodeKind::Power: {
            // Here the exponent is evaluated before the base, so its error comes first.
            const double r = EvaluateNode(node->right);
            return std::pow(EvaluateNode(node->left), r);
        }
        case TNodeKind::Negate: return -EvaluateNode(node->left);
        // The mathematical functions throw no TError for arguments outside their domain: sqrt(-1)
        // yields NaN and ln(0) minus infinity. Such values flow on through the arithmetic, and
        // fail only where they serve as an index or an aggregate bound.
        case TNodeKind::Sin: return std::sin(EvaluateNode(node->left));
        case TNodeKind::Cos: return std::cos(EvaluateNode(node->left));
        case TNodeKind::Tg: return std::tan(EvaluateNode(node->left));
        case TNodeKind::Ctg: return 1.0 / std::tan(EvaluateNode(node->left));
        case TNodeKind::Arcsin: return std::asin(EvaluateNode(node->left));
        case TNodeKind::Arccos: return std::acos(EvaluateNode(node->left));
        case TNodeKind::Arctg: return std::atan(EvaluateNode(node->left));
        case TNodeKind::Arcctg: return 1.5707963267948966 - std::atan(EvaluateNode(node->left));
        case TNodeKind::Sh:
        case TNodeKind::Ch:
        case TNodeKind::Th:
        case TNodeKind::Cth: {
            // from the two exponentials, so th(800) is inf/inf, not 1
            const double v = EvaluateNode(node->left);
            const double p = std::exp(v);
            const double q = std::exp(-v);
            switch (node->kind) {
                case TNodeKind::Sh: return (p - q) * 0.5;
                case TNodeKind::Ch: return (p + q) * 0.5;
                case TNodeKind::Th: return (p - q) / (p + q);
                default: return (p + q) / (p - q);
            }
        }
        case TNodeKind::Exp: return std::exp(EvaluateNode(node->left));
        case TNodeKind::Lg: return std::log10(EvaluateNode(node->left));
        case TNodeKind::Ln: return std::log(EvaluateNode(node->left));
        case TNodeKind::Sqrt: return std::sqrt(EvaluateNode(node->left));
        case TNodeKind::Abs: return std::fabs(EvaluateNode(node->left));
        case TNodeKind::Element: {
            const double j = std::trunc(EvaluateNode(node->left));
            const double k = std::trunc(EvaluateNode(node->right));
            // The row's length may be read only once j is known to be inside. A null row pointer
            // counts as missing data and ends in the same error.
            if (Inside(j, rowCount_)) {
                const std::size_t row = static_cast<std::size_t>(j);
                const double* data = rows_[row];
                if (data && Inside(k, rowLengths_[row])) return data[static_cast<std::size_t>(k)];
            }
            Fail(TError::ElementOutside, node, j, k);
        }
        case TNodeKind::Count: {
            const double j = std::trunc(EvaluateNode(node->left));
            if (!Inside(j, countCount_)) Fail(TError::CountOutside, node, j, 0);
            return static_cast<double>(counts_[static_cast<std::size_t>(j)]);
        }
        case TNodeKind::Index: return indexTable_[static_cast<std::size_t>(node->index)];
        case TNodeKind::Time:
            // A separate flag marks the binding, so every double, zero included, is usable as a
            // time.
            if (!timeBound_) Fail(TError::TimeNotBound, node, 0, 0);
            return tValue_;
        case TNodeKind::Sum:
        case TNodeKind::Max:
        case TNodeKind::Min:
        case TNodeKind::Avg: return Aggregate(node);
        // Aggregate reads these two kinds directly and evaluates only the bounds beneath them.
        case TNodeKind::IndexRange:
        case TNodeKind::Range: break;
    }
    // only reachable through a damaged tree
    Fail(TError::NoFormula, node, 0, 0);
}

// What j and k carry depends on the code: the truncated indexes, the offending bound, or the whole
// step budget in j. Callers pass 0 where the message has no use for a value.
void CParser::Fail(int32_t code, const TParserNode* node, double j, double k) {
    switch (code) {
        case TError::ElementOutside:
            throw TError(code, "Элемент x[" + Number(j) + "," + Number(k) + "] вне заданных данных", node->position);
        case TError::CountOutside:
            throw TError(code, "Объём n(" + Number(j) + ") вне заданных объёмов", node->position);
        case TError::TimeNotBound: throw TError(code, "Время t не задано", node->position);
        case TError::TooMuchWork:
            throw TError(code, "Вычисление требует больше " + Number(j) + " шагов", node->position);
        case TError::BoundOutside:
            throw TError(code, "Граница диапазона " + Number(j) + " вне 32-битных целых чисел", StartOf(node));
        default: throw TError(code, "Испорченное дерево формулы", node->position);
    }
}
