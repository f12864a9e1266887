#include "distributions/LawText.h"

#include "core/TextUtils.h"
#include "distributions/Cauchy.h"
#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D12Cauchy.h"
#include "distributions/D18Nakagami.h"
#include "distributions/D19Gamma.h"
#include "distributions/D26ExponentialPower.h"
#include "distributions/D27HDistribution.h"
#include "distributions/D28GeneralizedGamma.h"
#include "distributions/D13Logistic.h"
#include "distributions/D14Weibull.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D17GeneralizedMinExtreme.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D29LDistribution.h"
#include "distributions/D2HalfNormal.h"
#include "distributions/D30Sine.h"
#include "distributions/D31Quadratic.h"
#include "distributions/D32InverseGaussian.h"
#include "distributions/D3Rayleigh.h"
#include "distributions/D4Maxwell.h"
#include "distributions/D50GeneralizedWeibull.h"
#include "distributions/D51Geometric.h"
#include "distributions/D52Binomial.h"
#include "distributions/D53Logarithmic.h"
#include "distributions/D54Poisson.h"
#include "distributions/D6Pareto.h"
#include "distributions/D7Erlang.h"
#include "distributions/D55NegativeBinomial.h"
#include "distributions/D5Chi.h"
#include "distributions/D8Laplace.h"
#include "distributions/D9Normal.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DChi_ncNoncentralChiSquare.h"
#include "distributions/DFunction.h"
#include "distributions/DJ_Sb.h"
#include "distributions/DJ_Sl.h"
#include "distributions/DJ_Su.h"
#include "distributions/DKolm_censCensoredKolmogorov.h"
#include "distributions/DKuiper.h"
#include "distributions/DLeft.h"
#include "distributions/DLg.h"
#include "distributions/DLn.h"
#include "distributions/DMixtMixture.h"
#include "distributions/DMultProduct.h"
#include "distributions/DReflection.h"
#include "distributions/DReni1RenyiExact.h"
#include "distributions/DReniRenyi.h"
#include "distributions/DRight.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/DStudent.h"
#include "distributions/WrappedLaw.h"
#include "distributions/DWatson.h"
#include "distributions/Da1CramerMises.h"
#include "distributions/Da2AndersonDarling.h"
#include "distributions/DistrManager.h"
#include "distributions/Guarded.h"
#include "distributions/ExpClass.h"
#include "distributions/Exponential.h"
#include "distributions/Laplace.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "distributions/Maxwell.h"
#include "distributions/Normal.h"
#include "distributions/Rayleigh.h"
#include "distributions/Seminormal.h"

#include <cmath>
#include <iterator>
#include <memory>

namespace {

struct NumericArgument {
    double value;
    int estimated;
};

// Thrown while a text is read, before the law it would give is built: a
// number that is not finite. Laws compute with their parameters as they are
// built (a truncated mixture at NaN throws), so the check cannot wait for
// the law.
struct NonFiniteArgument {};

void RequireFinite(double value) {
    if (!std::isfinite(value)) throw NonFiniteArgument();
}

using Builder = Distribution* (*)(const NumericArgument* a);

// A law class built from its (value, flag) pairs in parameter order.
template <class L, int N>
Distribution* Build(const NumericArgument* a) {
    if constexpr (N == 0)
        return new L();
    else if constexpr (N == 1)
        return new L(a[0].value, a[0].estimated);
    else if constexpr (N == 2)
        return new L(a[0].value, a[0].estimated, a[1].value, a[1].estimated);
    else
        return new L(a[0].value, a[0].estimated, a[1].value, a[1].estimated, a[2].value, a[2].estimated);
}

// Shift(Scale(L(), s), m) from (m, s).
template <class L>
Distribution* ShiftScaleOf(const NumericArgument* a) {
    return new DShift(new DScale(new L(), a[1].value, a[1].estimated), a[0].value, a[0].estimated);
}

template <class Log, class L>
Distribution* LogShiftScaleOf(const NumericArgument* a) {
    return new Log(ShiftScaleOf<L>(a));
}

Distribution* Smirnov(const NumericArgument*) { return new DScale(new D1(), 2.0, 0); }

// One row of the codes table. The arguments are read only when their number
// is `count` (or 1 where oneAlso says so); otherwise every parameter keeps its
// default, estimated.
struct CodeEntry {
    const char* code;
    const char* alias;  // null when there is none
    int count;
    double defaults[3];
    Builder build;
    bool oneAlso = false;
};

// "D0" to "D19" with their aliases.
// clang-format off
const CodeEntry kCodes[] = {
    {"D0", "UNIFORME", 0, {}, &Build<D0, 0>},
    {"D1", "EXP", 0, {}, &Build<D1, 0>},
    {"D2", "SEMI_NORM", 0, {}, &Build<D2, 0>},
    {"D3", "RELEY", 0, {}, &Build<D3, 0>},
    {"D4", "MAXWELL", 0, {}, &Build<D4, 0>},
    {"D5", "CHI", 1, {1}, &Build<D5, 1>},
    {"D6", "PARETO", 2, {2, 2}, &Build<D6, 2>, true},
    {"D7", "ERL", 1, {2}, &Build<D7, 1>},
    {"D8", "LAPLACE", 0, {}, &Build<D8, 0>},
    {"D9", "NORM", 0, {}, &Build<D9, 0>},
    {"D10", "LN_NORM", 2, {0, 1}, &LogShiftScaleOf<DLn, D9>},
    {"D11", "LG_NORM", 2, {0, 1}, &LogShiftScaleOf<DLg, D9>},
    {"D12", "CAUCHIE", 0, {}, &Build<D12, 0>},
    {"D13", "LOGIST", 0, {}, &Build<D13, 0>},
    {"D14", "VEI", 1, {1}, &Build<D14, 1>},
    {"D15", "MIN", 0, {}, &Build<D15, 0>},
    {"D16", "MAX", 0, {}, &Build<D16, 0>},
    {"D17", "G_MIN", 1, {1}, &Build<D17, 1>},
    {"D18", "NAK", 1, {1}, &Build<D18, 1>},
    {"D19", "GAMMA", 1, {1}, &Build<D19, 1>},
};
// clang-format on

// Every other code and alias.
// clang-format off
const CodeEntry kCodes2[] = {
    {"D20", "BETA_I", 2, {1, 1}, &Build<D20, 2>},
    {"D21", "BETA_II", 2, {1, 1}, &Build<D21, 2>},
    {"D22", "BETA_III", 3, {1, 1, 1}, &Build<D22, 3>},
    {"D23", "SB_J", 2, {0, 1}, &Build<DJ_Sb, 2>},
    {"D24", "SL_J", 2, {0, 1}, &Build<DJ_Sl, 2>},
    {"D25", "SU_J", 2, {0, 1}, &Build<DJ_Su, 2>},
    {"D26", "DEXP", 1, {2}, &Build<D26, 1>},
    {"D27", "H", 2, {1, 1}, &Build<D27, 2>},
    {"D28", "G", 2, {1, 1}, &Build<D28, 2>},
    {"D29", "L", 2, {1, 1}, &Build<D29, 2>},
    {"D30", "SIN", 0, {}, &Build<D30, 0>},
    {"D31", nullptr, 0, {}, &Build<D31, 0>},
    {"D32", "INVGAUSS", 2, {1, 1}, &Build<D32, 2>},
    {"D33", nullptr, 2, {0, 1}, &LogShiftScaleOf<DLn, D13>},
    {"D50", "PGW", 2, {1, 1}, &Build<D50, 2>},
    // p = 1 would be a law of a sure value, which these laws refuse.
    {"D51", "GEOMETRIC", 1, {0.5}, &Build<D51, 1>},
    {"D52", "BINOMIAL", 1, {0.5}, &Build<D52, 1>},
    {"D53", "LOGARIFM", 1, {0.5}, &Build<D53, 1>},
    {"D54", "POISSON", 1, {1}, &Build<D54, 1>},
    {"D55", "NEGATIV", 2, {0.5, 1}, &Build<D55, 2>},
    {"Chi_nc", nullptr, 2, {1, 1}, &Build<DChi_nc, 2>},
    {"KOLM", "Kolmogorov", 0, {}, &Build<D99, 0>},
    {"KOLM_CENS", "Kolm_cens", 1, {0.5}, &Build<DKolm_cens, 1>},
    {"SMIR", "Smirnov", 0, {}, &Smirnov},
    {"a1", "A1", 0, {}, &Build<Da1, 0>},
    {"a2", "A2", 0, {}, &Build<Da2, 0>},
    {"RENI", "Reni", 0, {}, &Build<DReni, 0>},
    {"RENI1", "Reni1", 2, {0.5, 10}, &Build<DReni1, 2>},
    {"KUIPER", "Kuiper", 0, {}, &Build<DKuiper, 0>},
    {"WATSON", "Watson", 0, {}, &Build<DWatson, 0>},
    {"DStudent", nullptr, 1, {2}, &Build<DStudent, 1>},
};
// clang-format on

// The named location-scale laws, built from (m, s).
struct NamedEntry {
    const char* word;
    Builder build;
    // (a, m, s), fixed by default: a = 2 (the normal law) and s = 1, since a
    // shape or a scale of 0 is no law.
    bool exactlyThree = false;
};

// clang-format off
const NamedEntry kNamed[] = {
    {"Cauchy", &Build<Cauchy, 2>},     {"Exp", &Build<Exponential, 2>}, {"Laplace", &Build<Laplace, 2>},
    {"LnNormal", &Build<LnNormal, 2>}, {"Logistic", &Build<Logistic, 2>}, {"Maxwell", &Build<Maxwell, 2>},
    {"Normal", &Build<Normal, 2>},     {"Rayleigh", &Build<Rayleigh, 2>}, {"Seminormal", &Build<Seminormal, 2>},
    {"ExpClass", &Build<ExpClass, 3>, true},
};
// clang-format on

const char* const kWrapperWords[] = {"Ln",    "Lg",   "Reflection", "Shift", "Scale",   "Left",
                                     "Right", "Mixt", "Mixt1",      "Mult",  "Function"};

// Codes that laws write but the reader does not take.
const char* const kWrittenOnlyCodes[] = {"Empty", "D99", "DFunction"};

Distribution* ParseAt(const std::string& text, void* context, int level, std::string* why);
Distribution* ByName(const std::string& word, const std::vector<std::string>& slots, int count, void* context,
                     int level, std::string* why);

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

// The law, or null (deleting it) when InvalidParametersText finds fault.
Distribution* Checked(Distribution* law, const std::string& text, std::string* why) {
    if (law == nullptr) return nullptr;
    const std::string fault = InvalidParametersText(*law);
    if (fault.empty()) return law;
    delete law;
    if (why != nullptr && why->empty()) *why = "закон " + text + ": " + fault;
    return nullptr;
}

template <std::size_t K>
Distribution* FromCodes(const CodeEntry (&table)[K], const std::string& word, const std::vector<std::string>& slots,
                        int count) {
    for (const CodeEntry& e : table) {
        if (word != e.code && (e.alias == nullptr || word != e.alias)) continue;
        NumericArgument a[3];
        for (int i = 0; i < 3; ++i) a[i] = {e.defaults[i], 1};
        if (count == e.count || (e.oneAlso && count == 1))
            for (int i = 0; i < count; ++i) {
                ParseNumericArgument(slots[static_cast<std::size_t>(i)], a[i].value, a[i].estimated);
                RequireFinite(a[i].value);
            }
        return e.build(a);
    }
    return nullptr;
}

// A nested law text of this level, owned.
std::unique_ptr<Distribution> Inner(const std::string& text, void* context, int level, std::string* why) {
    return std::unique_ptr<Distribution>(ParseAt(text, context, level + 1, why));
}

Distribution* FunctionLaw(const std::vector<std::string>& slots, void* context, int level, std::string* why) {
    // Only the members closed within the first 255 characters of the list
    // count.
    constexpr std::size_t kListLimit = 255;
    const std::string& list = slots[1];
    std::vector<std::unique_ptr<Distribution>> members;
    std::string member;
    auto close = [&]() {
        std::unique_ptr<Distribution> law = Inner(member, context, level, why);
        member.clear();
        if (!law) return false;
        members.push_back(std::move(law));
        return true;
    };
    const std::size_t limit = list.size() < kListLimit ? list.size() : kListLimit;
    for (std::size_t i = 0; i < limit; ++i) {
        if (list[i] != ';')
            member += list[i];
        else if (!close())
            return nullptr;
    }
    if (list.size() <= kListLimit && !close()) return nullptr;
    std::vector<Distribution*> laws;
    for (auto& m : members) laws.push_back(m.release());
    auto law = std::make_unique<DFunction>(laws, slots[0]);
    if (!law->IsComplete()) return nullptr;
    return law.release();
}

Distribution* ByName(const std::string& word, const std::vector<std::string>& slots, int count, void* context,
                     int level, std::string* why) {
    if (Distribution* registered = DistrManagerImpl::Instance()->CloneByName(word)) return registered;

    for (const NamedEntry& e : kNamed) {
        if (word != e.word) continue;
        // (m, s) from at most two arguments, estimated by default.
        if (e.exactlyThree != (count == 3)) return nullptr;
        NumericArgument a[3] = {{0, 1}, {1, 1}, {0, 0}};
        if (e.exactlyThree) {
            a[0] = {2, 0};
            a[1] = {0, 0};
            a[2] = {1, 0};
        }
        for (int i = 0; i < count; ++i) {
            ParseNumericArgument(slots[static_cast<std::size_t>(i)], a[i].value, a[i].estimated);
            RequireFinite(a[i].value);
        }
        return e.build(a);
    }

    const bool log = word == "Ln" || word == "Lg";
    if (log || word == "Reflection") {
        if (count == 0) return nullptr;
        std::unique_ptr<Distribution> inner = Inner(slots[0], context, level, why);
        if (!inner) return nullptr;
        if (word == "Ln") return new DLn(inner.release());
        if (word == "Lg") return new DLg(inner.release());
        return new DReflection(inner.release());
    }

    if (word == "Shift" || word == "Scale" || word == "Left" || word == "Right") {
        if (count == 0) return nullptr;
        // The default, estimated, for no value, an empty one or a lone "?";
        // three arguments give 0, fixed.
        double value = word == "Scale" ? 1.0 : 0.0;
        int flag = 1;
        if (count == 2) {
            ParseNumericArgument(slots[1], value, flag);
        } else if (count == 3) {
            value = 0;
            flag = 0;
        }
        RequireFinite(value);
        std::unique_ptr<Distribution> inner = Inner(slots[0], context, level, why);
        if (!inner) return nullptr;
        if (word == "Shift") return new DShift(inner.release(), value, flag);
        if (word == "Scale") return new DScale(inner.release(), value, flag);
        if (word == "Left") return new DLeft(inner.release(), value, flag);
        return new DRight(inner.release(), value, flag);
    }

    if (word == "Mixt" || word == "Mixt1" || word == "Mult") {
        if (count < 2) return nullptr;
        std::unique_ptr<Distribution> first = Inner(slots[0], context, level, why);
        if (!first) return nullptr;
        std::unique_ptr<Distribution> second = Inner(slots[1], context, level, why);
        if (!second) return nullptr;
        if (word == "Mult") return new DMult(first.release(), second.release());
        // The double nearest to 0.49, estimated.
        double weight = 0.49;
        int flag = 1;
        if (count == 3) ParseNumericArgument(slots[2], weight, flag);
        RequireFinite(weight);
        // Every mixture writes "Mixt": a weight outside [0, 1] was written by
        // one in mode 1, the only mode that holds it, and is read so.
        const bool weightInMode0 = weight >= 0 && weight <= 1;
        const int mode = word == "Mixt1" || !weightInMode0 ? 1 : 0;
        return new DMixt(first.release(), second.release(), weight, flag, mode);
    }

    if (word == "Function") return count < 2 ? nullptr : FunctionLaw(slots, context, level, why);

    if (Distribution* law = FromCodes(kCodes, word, slots, count)) return law;
    return FromCodes(kCodes2, word, slots, count);
}

// A law built by build, or null with why set (when still empty) for a number
// that is not finite or a law that gives no number as it is built.
template <class Build>
Distribution* Refusing(const std::string& text, std::string* why, Build build) {
    const char* fault = nullptr;
    try {
        return build();
    } catch (const NonFiniteArgument&) {
        fault = ": значение параметра не является конечным числом";
    } catch (const FloatingPointFault&) {
        fault = ": закон не определен при этих значениях параметров";
    }
    if (why != nullptr && why->empty()) *why = "закон " + text + fault;
    return nullptr;
}

// Each level checks the law it built, so that a refusal names the innermost
// law text at fault.
Distribution* ParseAt(const std::string& text, void* context, int level, std::string* why) {
    if (level > kMaxLawNesting) return nullptr;
    std::string word;
    std::vector<std::string> slots(3);
    int count = 0;
    if (!SplitCall(text, word, slots, count)) return nullptr;
    return Refusing(text, why, [&] { return Checked(ByName(word, slots, count, context, level, why), text, why); });
}

// The factory's word and arguments put back into a text, for a message.
std::string CallText(const std::string& word, const std::vector<std::string>& slots, int count) {
    std::string joined;
    for (int i = 0; i < count; ++i) joined += (i == 0 ? "" : ",") + slots[static_cast<std::size_t>(i)];
    return word + "(" + joined + ")";
}

}  // namespace

Distribution* ParseDistribution(const std::string& text, void* context) { return ParseAt(text, context, 1, nullptr); }

std::string LawTextFault(const std::string& text) {
    std::string why;
    const std::unique_ptr<Distribution> law(ParseAt(text, nullptr, 1, &why));
    if (law) return std::string();
    return why.empty() ? "закон " + text + " не распознан" : why;
}

namespace {

// Student's law is computed exactly for any positive degrees of freedom. Its
// check keeps the criteria that build it below 250, but the model statistics
// write it with as many as their samples give, and those texts must read.
// A wrapper answers for its inner law's parameters, which come first.
bool ValidBeyondItsCheck(const Distribution& law, int i, double value) {
    const Distribution* owner = &law;
    while (const auto* wrapper = dynamic_cast<const WrappedLaw*>(owner)) {
        if (i >= wrapper->Inner().GetParameterCount()) return false;
        owner = &wrapper->Inner();
    }
    return dynamic_cast<const DStudent*>(owner) != nullptr && value > 0;
}

}  // namespace

std::string InvalidParametersText(const Distribution& law) {
    std::vector<std::string> refused;
    for (int i = 0; i < law.GetParameterCount(); ++i) {
        const double value = law.GetParameter(i);
        if (!std::isfinite(value) || (law.ParameterValid(i) == 0 && !ValidBeyondItsCheck(law, i, value)))
            refused.push_back(ToString(i + 1) + " (" + ToString(value) + ")");
    }
    return refused.empty() ? std::string() : "недопустимые значения параметров " + Join(refused);
}

Distribution* CreateDistributionByName(const std::string& word, const std::vector<std::string>& slots, int count,
                                       void* context) {
    if (slots.size() < 3 || count < 0 || count > 3) return nullptr;
    const std::string text = CallText(word, slots, count);
    return Refusing(text, nullptr,
                    [&] { return Checked(ByName(word, slots, count, context, 1, nullptr), text, nullptr); });
}

Distribution* CreateDistributionByCode(const std::string& word, const std::vector<std::string>& slots, int count,
                                       void* context) {
    if (slots.size() < 3 || count < 0 || count > 3) return nullptr;
    const std::string text = CallText(word, slots, count);
    if (Distribution* law = Refusing(text, nullptr, [&] { return FromCodes(kCodes, word, slots, count); }))
        return Checked(law, text, nullptr);
    return CreateDistributionByCode2(word, slots, count, context);
}

Distribution* CreateDistributionByCode2(const std::string& word, const std::vector<std::string>& slots, int count,
                                        void*) {
    if (slots.size() < 3 || count < 0 || count > 3) return nullptr;
    const std::string text = CallText(word, slots, count);
    return Checked(Refusing(text, nullptr, [&] { return FromCodes(kCodes2, word, slots, count); }), text, nullptr);
}

void ParseNumericArgument(const std::string& argument, double& value, int& flag) {
    if (argument.empty()) return;
    flag = argument.find('?') == argument.size() - 1 ? 1 : 0;
    if (argument != "?") value = ToDouble(argument);
}

void CopyParametersIfCompatible(const Distribution& source, Distribution& target) {
    const int n = source.GetParameterCount();
    if (target.GetParameterCount() != n) return;
    for (int i = 0; i < n; ++i)
        if (source.GetParameterKind(i) != target.GetParameterKind(i) ||
            source.GetEstimated(i) != target.GetEstimated(i))
            return;
    for (int i = 0; i < n; ++i) target.SetParameter(i, source.GetParameter(i));
}

bool IsReservedLawWord(const std::string& word) {
    for (const std::string& w : LawCodeWords())
        if (w == word) return true;
    for (const NamedEntry& e : kNamed)
        if (word == e.word) return true;
    for (const char* w : kWrapperWords)
        if (word == w) return true;
    for (const char* w : kWrittenOnlyCodes)
        if (word == w) return true;
    return false;
}

std::vector<std::string> LawCodeWords() {
    std::vector<std::string> words;
    for (const auto* table : {&kCodes[0], &kCodes2[0]}) {
        const std::size_t n = table == &kCodes[0] ? std::size(kCodes) : std::size(kCodes2);
        for (std::size_t i = 0; i < n; ++i) {
            words.emplace_back(table[i].code);
            if (table[i].alias != nullptr) words.emplace_back(table[i].alias);
        }
    }
    return words;
}
