#include <atomic>
#include <string>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "params/GlobalOptions.h"
#include "params/XmlText.h"

namespace {

std::atomic<LawLogThresholdSetter> g_thresholdSetter{nullptr};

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
    if (const LawLogThresholdSetter setter = g_thresholdSetter.load()) setter(threshold);
}

void ReadWord(int& field, const std::string& value) {
    const int number = ParseOptionValue(value);
    if (number >= 0) field = number;
}

int ReadInteger(const std::string& value) { return params_xml::ReadInt(value); }

struct WordKey {
    const char* key;
    int GlobalOptionsRecord::*field;
};
struct IntegerKey {
    const char* key;
    int GlobalOptionsRecord::*field;
};
struct RealKey {
    const char* key;
    double GlobalOptionsRecord::*field;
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
constexpr IntegerKey kIntegerKeys[] = {
    {"GroupNumb", &GlobalOptionsRecord::GroupNumb},
    {"NumberSamples", &GlobalOptionsRecord::NumberSamples},
    {"MaxSampleSize", &GlobalOptionsRecord::MaxSampleSize},
};
constexpr RealKey kRealKeys[] = {
    {"GrLeft", &GlobalOptionsRecord::GrLeft},
    {"GrRight", &GlobalOptionsRecord::GrRight},
    {"GrDelta", &GlobalOptionsRecord::GrDelta},
    {"SignLevel", &GlobalOptionsRecord::SignLevel},
    {"EpsilonVariable", &GlobalOptionsRecord::EpsilonVariable},
    {"EpsilonFunction", &GlobalOptionsRecord::EpsilonFunction},
    // "Wi" and "Ci" alike name the weight of statistic i.
    {"W0", &GlobalOptionsRecord::W0}, {"C0", &GlobalOptionsRecord::W0},
    {"W1", &GlobalOptionsRecord::W1}, {"C1", &GlobalOptionsRecord::W1},
    {"W2", &GlobalOptionsRecord::W2}, {"C2", &GlobalOptionsRecord::W2},
    {"W3", &GlobalOptionsRecord::W3}, {"C3", &GlobalOptionsRecord::W3},
    {"W4", &GlobalOptionsRecord::W4}, {"C4", &GlobalOptionsRecord::W4},
    {"W5", &GlobalOptionsRecord::W5}, {"C5", &GlobalOptionsRecord::W5},
    {"W6", &GlobalOptionsRecord::W6}, {"C6", &GlobalOptionsRecord::W6},
};

// The leading decimal integer, or false when it does not fit a port.
bool ReadPort(const std::string& value, std::uint16_t& port) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > 65535) return false;
    }
    if (negative && number != 0) return false;
    port = static_cast<std::uint16_t>(number);
    return true;
}

}  // namespace

void SetLawLogThresholdSetter(LawLogThresholdSetter setter) { g_thresholdSetter.store(setter); }

void ReadOptionsSection(const std::string& key, const std::string& value) {
    GlobalOptionsRecord& o = GlobalOptions;
    if (key == "Echo") {
        ReadWord(o.Echo, value);
        if (o.Trace >= 0 && o.Trace <= 4) SetLawThreshold(ThresholdOfTrace(o.Trace));
        return;
    }
    if (key == "Trace") {
        o.Trace = ReadInteger(value);
        SetLawThreshold(ThresholdOfTrace(o.Trace));
        return;
    }
    if (key == "MaxIteration") {
        o.MaxIteration = ReadInteger(value);
        return;
    }
    if (key == "Robust") {
        const int number = ParseOptionValue(value);
        if (number >= 0) o.Robust = o.GroupForEstimate = number;
        return;
    }
    if (key == "NuclearFunction") {
        o.NuclearFunction = value;
        return;
    }
    if (key == "NetSecret") {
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
        if (!ReadPort(value, o.Port)) Logger::Instance()->Log("Недопустимый номер порта: " + value);
        return;
    }
    for (const WordKey& k : kWordKeys)
        if (key == k.key) return ReadWord(o.*k.field, value);
    for (const IntegerKey& k : kIntegerKeys)
        if (key == k.key) {
            o.*k.field = ReadInteger(value);
            return;
        }
    for (const RealKey& k : kRealKeys)
        if (key == k.key) {
            o.*k.field = ToDouble(value);
            return;
        }
    Logger::Instance()->Log("Константа " + key + " не найдена");
}
