/*
 * Turns a text such as T3(T1(1,2),5) into nested transform objects by recursive descent. Parse
 * splits one call into name and arguments; Create picks the class and has the first argument of a
 * rounding parsed one level deeper. The rounding then takes over the inner transform, so the
 * caller receives a single object to own. The outcome travels back up with the object, and a step
 * that refuses once the inner transform exists frees it first.
 */
#include "transforms/TransformText.h"

#include <cmath>

#include "core/TextUtils.h"
#include "transforms/T0NoTransform.h"
#include "transforms/T1Trend.h"
#include "transforms/T2Significant.h"
#include "transforms/T3Multiple.h"
#include "transforms/T4MultipleRange.h"
#include "transforms/TransformManager.h"

namespace {

constexpr int kArgumentSlots = 16;

// Why a text gave no transform: an inner text that merely does not read
// leaves its rounding without inner transform, while a refusal voids the
// whole text.
enum class Outcome { Read, Unreadable, Refused };

struct Result {
    Transform* transform;
    Outcome outcome;
};

Result Parse(const std::string& text, int depth);

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at text[at]: sign, digits with an optional
// point, optional exponent; 0 when there is none.
std::size_t NumberLength(const std::string& text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so 5. and .5 are numbers while a lone sign
    // or point is not.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // The exponent counts only with a digit in it: 2e+3 has length 4, but 2e+ has length 1 and
        // ends before the e.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i - at;
}

Result Refused() { return {nullptr, Outcome::Refused}; }

Result Create(const std::string& name, const std::vector<std::string>& args, int count, int depth) {
    TransformManagerImpl* registry = TransformManagerImpl::Instance();
    // Cloned, since the registry keeps its own object and the caller owns the result; arguments
    // after a registered name are ignored.
    if (Transform* registered = registry->FindByCode(name); registered != nullptr)
        return {registered->Clone(), Outcome::Read};

    if (name == "T0") return {new TNoTransform(), Outcome::Read};

    if (name == "T1") {
        double p[TTrend::kParamCount] = {};
        if (count >= 1 && count <= TTrend::kParamCount) {
            for (int j = 0; j < count; ++j) {
                int flag = 0;
                ParseTransformArg(args[static_cast<std::size_t>(j)], p[j], flag);
            }
        } else {
            // No arguments, or more than there are parameters: p stays zero except for p[1].
            p[1] = 100;
        }
        return {new TTrend(p), Outcome::Read};
    }

    // Tested before the inner text is parsed, so that an unknown name leaves nothing to free.
    if (name != "T2" && name != "T3" && name != "T4") return {nullptr, Outcome::Unreadable};

    // The inner transform of a rounding.
    Transform* inner = nullptr;
    if (count >= 1 && !args[0].empty()) {
        const Result r = Parse(args[0], depth + 1);
        if (r.outcome == Outcome::Refused) return Refused();
        inner = r.transform;
    }

    if (name == "T2") {
        double k = 0;
        int flag = 0;
        if (count == 2) ParseTransformArg(args[1], k, flag);
        k = std::trunc(k);
        // The negated form also refuses a NaN. The fraction is already cut off, so 20.7 passes as
        // 20, and the cast below stays in range.
        if (!(k >= -20 && k <= 20)) {
            delete inner;
            return Refused();
        }
        return {new TSignificant(inner, static_cast<int>(k)), Outcome::Read};
    }

    double h = 0;
    int flag = 0;
    if (name == "T3") {
        if (count == 2) ParseTransformArg(args[1], h, flag);
        if (!(h >= 0)) {
            delete inner;
            return Refused();
        }
        return {new TMultiple(inner, h), Outcome::Read};
    }

    double a = 0, b = 0;
    int aActive = 0, bActive = 0;
    if (count >= 2 && count <= 4) {
        // A bound left out or empty counts as active at 0, while one written without the mark does
        // not count as active: T4(,5,1?,9) gives h = 5, a = 1 active and b = 9 fixed.
        aActive = 1;
        bActive = 1;
        ParseTransformArg(args[1], h, flag);
        if (count >= 3) ParseTransformArg(args[2], a, aActive);
        if (count >= 4) ParseTransformArg(args[3], b, bActive);
    }
    if (!(h >= 0)) {
        delete inner;
        return Refused();
    }
    return {new TMultipleRange(inner, h, a, aActive, b, bActive), Outcome::Read};
}

Result Parse(const std::string& text, int depth) {
    // The outermost call has depth 0, so 64 roundings may stand around an innermost transform at
    // depth 64.
    if (depth > kMaxTransformNesting) return Refused();
    std::string name;
    std::vector<std::string> args(kArgumentSlots);
    int count = 0;
    if (!SplitCall(text, name, args, count)) return {nullptr, Outcome::Unreadable};
    return Create(name, args, count, depth);
}

}  // namespace

void ParseTransformArg(const std::string& arg, double& value, int& flag) {
    if (arg.empty()) return;
    const std::size_t mark = arg.find('?');
    flag = mark != std::string::npos && mark + 1 == arg.size() ? 1 : 0;
    std::size_t at = 0;
    while (at < arg.size() && (arg[at] == ' ' || arg[at] == '\t' || arg[at] == '\n' || arg[at] == '\r' ||
                               arg[at] == '\v' || arg[at] == '\f'))
        ++at;
    const std::size_t length = NumberLength(arg, at);
    value = length == 0 ? 0.0 : ToDouble(arg.substr(at, length));
}

Transform* ParseTransform(const std::string& text) {
    // Refuse a text nested too deep before splitting it level by level, which
    // would copy it once per level.
    int depth = 0;
    for (const char c : text) {
        // The one level more is for the parentheses of the innermost transform, as in T0(): the
        // 65th open one passes, the 66th ends the reading.
        if (c == '(' && ++depth > kMaxTransformNesting + 1) return nullptr;
        if (c == ')') --depth;
    }
    return Parse(text, 0).transform;
}

Transform* CreateTransform(const std::string& name, const std::vector<std::string>& args, int count) {
    // Create indexes args up to count without a check of its own.
    if (count < 0 || static_cast<std::size_t>(count) > args.size()) return nullptr;
    return Create(name, args, count, 0).transform;
}
