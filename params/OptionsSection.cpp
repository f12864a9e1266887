/*
 * Applies the key and value pairs of an options section to GlobalOptions, one pair per call.
 * ReadOptionsSection first tries the keys with rules of their own, then the tables of words,
 * integers and reals, and logs a key that nothing matches. A refused value leaves its field
 * unchanged, so an earlier setting or the default survives. The two grouping bounds depend on each
 * other, so KeepOrderedGroupingBounds has to run after the last pair, with the bounds that held
 * before the first.
 */
#include <atomic>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/LogExcerpt.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "params/GlobalOptions.h"
#include "params/OptionsSection.h"

namespace {

// Null until SetLawLogThresholdSetter installs a function; atomic, so that it can be replaced
// while another thread reads it.
std::atomic<LawLogThresholdSetter> g_thresholdSetter{nullptr};

// The threshold falls as the trace level rises: 0 gives 6, 3 gives 3, and 4 or anything outside 0
// to 3 gives 2.
int ThresholdOfTrace(int trace) {
    switch (trace) {
        case 0: return 6;
        case 1: return 5;
        case 2: return 4;
        case 3: return 3;
        default: return 2;
    }
}

void SetLawThreshold(int threshold) {
    // The pointer is loaded once into a local, so the function tested for null is the same one
    // that is called.
    if (const LawLogThresholdSetter setter = g_thresholdSetter.load()) setter(threshold);
}

// A negative result from ParseOptionValue means the word gave no usable number; the field then
// stays as it is, and nothing is logged here.
void ReadWord(int& field, const std::string& value) {
    const int number = ParseOptionValue(value);
    if (number >= 0) field = number;
}

// Only writes the message. The old value is kept because the callers do not assign after a
// refusal; kept is passed as text so that integers and reals can share this function.
void Refuse(const std::string& key, const std::string& value, const std::string& kept) {
    Logger::Instance()->Log("Параметр " + key + ": недопустимое значение \"" + LogExcerpt(value) + "\", оставлено " +
                            kept);
}

// A whole number from min to max, the bounds the settings window sets.
bool ReadInteger(const std::string& key, const std::string& value, int min, int max, int kept, int& number) {
    // An unparsable text and a number out of range both fall through to the one refusal below.
    // number may already hold the rejected value by then, so callers may use it only when the
    // answer is true.
    try {
        number = ParseInteger(value);
        if (number >= min && number <= max) return true;
    } catch (const ConversionError&) {
    }
    Refuse(key, value, ToString(kept));
    return false;
}

enum class Range {
    Finite,       // any number
    NonNegative,  // from 0 on
    Positive,     // above 0
    Fraction,     // between 0 and 1, both excluded
};

bool InRange(double x, Range range) {
    // Infinities and NaN are turned away first, which is why Finite has nothing left to test.
    if (!std::isfinite(x)) return false;
    switch (range) {
        case Range::Finite: return true;
        case Range::NonNegative: return x >= 0;
        case Range::Positive: return x > 0;
        case Range::Fraction: return x > 0 && x < 1;
    }
    return false;
}

// A real with "." as the program writes it, or with a decimal comma.
bool ReadReal(const std::string& key, const std::string& value, Range range, double kept, double& number) {
    // The comma is tried only when parsing with the point throws. A number that parses but is out
    // of range ends the loop: "1.5" for SignLevel is read, fails Fraction and is refused without a
    // second attempt.
    for (const char separator : {'.', ','}) {
        try {
            number = ParseReal(value, separator);
            if (InRange(number, range)) return true;
            break;
        } catch (const ConversionError&) {
        }
    }
    Refuse(key, value, FormatGeneral(kept));
    return false;
}

struct WordKey {
    const char* key;
    int GlobalOptionsRecord::*field;
};
// Both min and max are accepted values: GroupNumb takes 3 and 5000 but not 2.
struct IntegerKey {
    const char* key;
    int GlobalOptionsRecord::*field;
    int min, max;
};
struct RealKey {
    const char* key;
    double GlobalOptionsRecord::*field;
    Range range;
};

// "Trace", "MaxIteration", "Echo", "Robust", "NuclearFunction", "Port",
// "NetSecret", "NetListenAddress" and "NetBroadcastAddress" are handled
// apart.
constexpr WordKey kWordKeys[] = {
    {"IdentCrit", &GlobalOptionsRecord::IdentCrit},
    {"IdentGraph", &GlobalOptionsRecord::IdentGraph},
    {"IdentPcx", &GlobalOptionsRecord::IdentPcx},
    {"EstimateMethod", &GlobalOptionsRecord::EstimateMethod},
    {"EstimateType", &GlobalOptionsRecord::EstimateType},
    {"EstPointType", &GlobalOptionsRecord::EstPointType},
    {"EstimateShift", &GlobalOptionsRecord::EstimateShift},
    {"Fixed", &GlobalOptionsRecord::Fixed},
    {"L-Estimate", &GlobalOptionsRecord::LEstimate},
    {"GroupType", &GlobalOptionsRecord::GroupType},
    {"Hypothesis", &GlobalOptionsRecord::Hypothesis},
    {"Nik", &GlobalOptionsRecord::Nik},
    {"GenTestDistr", &GlobalOptionsRecord::GenTestDistr},
    {"SearchMeth", &GlobalOptionsRecord::SearchMeth},
    {"VisualSearch", &GlobalOptionsRecord::VisualSearch},
    {"Newton", &GlobalOptionsRecord::Newton},
    {"Approximate", &GlobalOptionsRecord::Approximate},
    {"NuclearEstimate", &GlobalOptionsRecord::NuclearEstimate},
    {"NetTaskService", &GlobalOptionsRecord::NetTaskService},
    {"NetServiceDiscover", &GlobalOptionsRecord::NetServiceDiscover},
};
// The bounds of the settings window's spin edits ("Trace" and
// "MaxIteration" are handled apart).
constexpr IntegerKey kIntegerKeys[] = {
    {"GroupNumb", &GlobalOptionsRecord::GroupNumb, 3, 5000},
    {"NumberSamples", &GlobalOptionsRecord::NumberSamples, 10, 1000},
    {"MaxSampleSize", &GlobalOptionsRecord::MaxSampleSize, 10, 200},
};
// MaxIteration is read through load(), so it is not a plain int field and cannot be a row of
// kIntegerKeys, whose member pointers are to int.
constexpr int kMaxIterationMin = 10, kMaxIterationMax = 1000;
constexpr int kTraceMax = 4;
// The order of the grouping bounds is checked once the whole file is read.
constexpr RealKey kRealKeys[] = {
    {"GrLeft", &GlobalOptionsRecord::GrLeft, Range::Finite},
    {"GrRight", &GlobalOptionsRecord::GrRight, Range::Finite},
    {"GrDelta", &GlobalOptionsRecord::GrDelta, Range::Positive},
    {"SignLevel", &GlobalOptionsRecord::SignLevel, Range::Fraction},
    {"EpsilonVariable", &GlobalOptionsRecord::EpsilonVariable, Range::Fraction},
    {"EpsilonFunction", &GlobalOptionsRecord::EpsilonFunction, Range::Fraction},
    // "Wi" and "Ci" alike name the weight of statistic i.
    {"W0", &GlobalOptionsRecord::W0, Range::NonNegative}, {"C0", &GlobalOptionsRecord::W0, Range::NonNegative},
    {"W1", &GlobalOptionsRecord::W1, Range::NonNegative}, {"C1", &GlobalOptionsRecord::W1, Range::NonNegative},
    {"W2", &GlobalOptionsRecord::W2, Range::NonNegative}, {"C2", &GlobalOptionsRecord::W2, Range::NonNegative},
    {"W3", &GlobalOptionsRecord::W3, Range::NonNegative}, {"C3", &GlobalOptionsRecord::W3, Range::NonNegative},
    {"W4", &GlobalOptionsRecord::W4, Range::NonNegative}, {"C4", &GlobalOptionsRecord::W4, Range::NonNegative},
    {"W5", &GlobalOptionsRecord::W5, Range::NonNegative}, {"C5", &GlobalOptionsRecord::W5, Range::NonNegative},
    {"W6", &GlobalOptionsRecord::W6, Range::NonNegative}, {"C6", &GlobalOptionsRecord::W6, Range::NonNegative},
};

}  // namespace

// Installing a setter does not call it; it first hears of a threshold at the next "Echo" or
// "Trace" key.
void SetLawLogThresholdSetter(LawLogThresholdSetter setter) { g_thresholdSetter.store(setter); }

void ReadOptionsSection(const std::string& key, const std::string& value) {
    GlobalOptionsRecord& o = GlobalOptions;
    if (key == "Echo") {
        ReadWord(o.Echo, value);
        // Sends the threshold of the current trace level again, even when the Echo value itself
        // was not taken. A level outside 0 to 4 sends nothing.
        if (o.Trace >= 0 && o.Trace <= 4) SetLawThreshold(ThresholdOfTrace(o.Trace));
        return;
    }
    if (key == "Trace") {
        int number = 0;
        // The level is stored and passed on only after it was accepted, so a refused "5" changes
        // neither the field nor the threshold.
        if (!ReadInteger(key, value, 0, kTraceMax, o.Trace, number)) return;
        o.Trace = number;
        SetLawThreshold(ThresholdOfTrace(o.Trace));
        return;
    }
    if (key == "MaxIteration") {
        int number = 0;
        if (ReadInteger(key, value, kMaxIterationMin, kMaxIterationMax, o.MaxIteration.load(), number))
            o.MaxIteration = number;
        return;
    }
    if (key == "Robust") {
        const int number = ParseOptionValue(value);
        // One key drives two fields, Robust and GroupForEstimate, which is why it cannot be a row
        // of kWordKeys.
        if (number >= 0) o.Robust = o.GroupForEstimate = number;
        return;
    }
    if (key == "NuclearFunction") {
        o.NuclearFunction = value;
        return;
    }
    if (key == "NetSecret") {
        // Never quoted: the log may be read by others than the owner.
        if (value.size() < kMinNetSecretLength) {
            // The message gives the required length and whether a secret was set before, but
            // neither the refused text nor the kept one.
            Logger::Instance()->Log("Параметр NetSecret: общий секрет короче " + ToString(int(kMinNetSecretLength)) +
                                    " символов не принят, оставлен прежний" +
                                    (o.NetSecret.empty() ? std::string(" (секрет не задан)") : std::string()));
            return;
        }
        o.NetSecret = value;
        return;
    }
    if (key == "NetListenAddress") {
        o.NetListenAddress = value;
        return;
    }
    if (key == "NetBroadcastAddress") {
        o.NetBroadcastAddress = value;
        return;
    }
    if (key == "Port") {
        // Port 0 would have the system pick one that no peer knows.
        int number = 0;
        // The range check comes before the cast, so the number fits into 16 bits; 65536 would
        // otherwise wrap to 0.
        if (ReadInteger(key, value, 1, 65535, o.Port, number)) o.Port = static_cast<std::uint16_t>(number);
        return;
    }
    // The tables are searched in turn and the first match ends the call, so a key must stand in
    // one table only.
    for (const WordKey& k : kWordKeys)
        if (key == k.key) return ReadWord(o.*k.field, value);
    for (const IntegerKey& k : kIntegerKeys)
        if (key == k.key) {
            int number = 0;
            if (ReadInteger(key, value, k.min, k.max, o.*k.field, number)) o.*k.field = number;
            return;
        }
    for (const RealKey& k : kRealKeys)
        if (key == k.key) {
            double number = 0;
            // "W0" and "C0" write the same field, so if a section has both, the later accepted one
            // wins.
            if (ReadReal(key, value, k.range, o.*k.field, number)) o.*k.field = number;
            return;
        }
    // An unknown key is logged and otherwise ignored, so the remaining pairs can still be read.
    Logger::Instance()->Log("Константа " + key + " не найдена");
}

// left and right are the pair to fall back on. Each bound has passed only its own Finite check, so
// a section that sets just GrLeft to 40 while GrRight is 35 is caught here. Equal bounds are
// refused too.
void KeepOrderedGroupingBounds(double left, double right) {
    GlobalOptionsRecord& o = GlobalOptions;
    if (o.GrLeft < o.GrRight) return;
    Logger::Instance()->Log("Параметры GrLeft=" + FormatGeneral(o.GrLeft) + " и GrRight=" + FormatGeneral(o.GrRight) +
                            ": левая граница не меньше правой, оставлены " + FormatGeneral(left) + " и " +
                            FormatGeneral(right));
    // Both bounds go back together, since restoring one could leave another unordered pair. This
    // follows the message, which still quotes the refused values.
    o.GrLeft = left;
    o.GrRight = right;
}
