/*
 * Holds the process-wide options record and converts between option words, numeric codes and
 * display texts. ParseOptionValue turns a settings word into a number, and the name functions turn
 * a code into text through NameOf. Two of those also read GlobalOptions, so the same code can
 * yield different names as the options change. SetDefaultOptions resets chosen fields in place and
 * leaves the others alone.
 */
#include "params/GlobalOptions.h"

#include <cstring>

#include "core/Log.h"
#include "core/LogExcerpt.h"

GlobalOptionsRecord GlobalOptions;

// The fields are assigned one by one because some must keep their values, the network secret and
// addresses among them; the atomic members also rule out assigning a whole record. The start
// values repeat the header's initialisers, so a default changed there has to be changed here too.
void SetDefaultOptions() {
    GlobalOptionsRecord& o = GlobalOptions;
    o.Trace = 1;
    o.MaxIteration = 100;
    o.IdentGraph = 1;
    o.EstimateMethod = 0;
    o.GroupType = 1;
    o.GroupNumb = 7;
    o.GrLeft = -35;
    o.GrRight = 35;
    o.GrDelta = 100;
    o.Robust = 0;
    o.Hypothesis = 0;
    o.W0 = 0.3;
    o.W1 = 0.3;
    o.W2 = 0.1;
    o.W3 = 0.1;
    o.W4 = 0.1;
    o.W5 = 0.1;
    o.W6 = 0;
    o.Nik = 0;
    o.GenTestDistr = 0;
    o.NumberSamples = 100;
    o.MaxSampleSize = 200;
    o.SignLevel = 0.01;
    o.SearchMeth = 4;
    o.EpsilonVariable = 1e-11;
    o.EpsilonFunction = 1e-11;
    o.Newton = 0;
    o.Approximate = 1;
    o.NuclearEstimate = 1;
    o.NuclearFunction = "D31()";
    o.KernelRatioMaxSize = 100;
    o.QuadrupleSumMaxSize = 100;
    o.NetTaskService = 0;
    o.NetServiceDiscover = 0;
    o.Port = 18999;
    o.GroupForEstimate = 0;
    o.OwnGroupNumb = 0;
    // Cleared together with OwnGroupNumb, since zero intervals and no points are one state.
    o.OwnGroupPoints.clear();
    o.UseSmirnovTransform = 0;
    // A new record carries the header's initial tables, so their numbers need not be repeated
    // here. The tables are plain arrays of double, which memcpy may copy bytewise.
    const GlobalOptionsRecord fresh;
    std::memcpy(o.ProcentTable, fresh.ProcentTable, sizeof o.ProcentTable);
    std::memcpy(o.QuantilTable, fresh.QuantilTable, sizeof o.QuantilTable);
    std::memcpy(o.FrequencyTable, fresh.FrequencyTable, sizeof o.FrequencyTable);
    std::memcpy(o.ProbabilityTable, fresh.ProbabilityTable, sizeof o.ProbabilityTable);
}

void SetOwnGroupPoints(const std::vector<double>& points) {
    GlobalOptions.OwnGroupPoints = points;
    // Points are inner boundaries: three of them separate four intervals.
    GlobalOptions.OwnGroupNumb = points.empty() ? 0 : static_cast<int>(points.size()) + 1;
}

int GetTraceLevel() { return GlobalOptions.Trace; }
void SetTraceLevel(int level) { GlobalOptions.Trace = level; }

// Numbers repeat across the words and mean something only together with a key: "KOLM", "OPTIMIST",
// "GR_EPG" and "MHG" all give 2. Keep kOptionValueWordCount equal to the number of entries: a
// larger count would leave null words at the end, which ParseOptionValue would then compare with a
// string.
const OptionValueWord OptionValueWords[kOptionValueWordCount] = {
    {"ON", 1},       {"OFF", 0},        {"GOODNESS_OF_FIT", 1}, {"STATISTICS", 0}, {"OMP", 0},
    {"KOLM", 2},     {"MISES", 4},      {"MISES_B", 5},         {"QUANTIL", 6},    {"POINT", 0},
    {"INTERVAL", 1}, {"CENTER", 1},     {"RULE", 0},            {"PESSIMIST", 3},  {"OPTIMIST", 2},
    {"SIMPLE", 0},   {"COMPLEX", 1},    {"GR_NONE", 0},         {"GR_AOG", 1},     {"GR_EPG", 2},
    {"GR_EFG", 3},   {"GR_EG0", 4},     {"GR_EG1", 5},          {"GR_MIN", 7},     {"GR_OWN", 6},
    {"VAR", 0},      {"DIR", 1},        {"MHG", 2},             {"SG1", 4},        {"SG2", 5},
    {"MGS", 3},
};

// Returns a reference into the record passed in, so a caller can write the weight as well as read
// it. The index is not checked and must be 0 to 6; k = 2 reaches W2.
double& FitWeight(GlobalOptionsRecord& options, int k) {
    static constexpr double GlobalOptionsRecord::*kWeights[kFitWeightCount] = {
        &GlobalOptionsRecord::W0, &GlobalOptionsRecord::W1, &GlobalOptionsRecord::W2, &GlobalOptionsRecord::W3,
        &GlobalOptionsRecord::W4, &GlobalOptionsRecord::W5, &GlobalOptionsRecord::W6};
    return options.*kWeights[k];
}

int ParseOptionValue(const std::string& word) {
    for (const OptionValueWord& entry : OptionValueWords)
        if (word == entry.word) return entry.number;
    Logger::Instance()->Log("Неизвестное значение: " + LogExcerpt(word));
    // No table entry has the number -1, so a caller can tell an unknown word from any valid value.
    return -1;
}

namespace {

// N is deduced from the table, so adding a name extends the range by itself. The range is tested
// before indexing, and a nullptr entry marks a code without a name: in a table of seven, code 7
// and a null slot both give "?".
template <std::size_t N>
const char* NameOf(const char* const (&names)[N], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < N && names[code] != nullptr ? names[code] : "?";
}

}  // namespace

const char* GoodnessOfFitStatisticName(int code) {
    // The "c" of "c попр." is the Latin letter.
    static const char* const names[] = {
        "Отношения правдоподобия", nullptr, "Колмогорова", "Смирнова", "Крамера-Мизеса-Смирнова",
        "Андерсона-Дарлинга", "Реньи",
    };
    // Code 1 is answered before the table because its text depends on the Nik option; slot 1 is
    // nullptr only to keep the later codes in position.
    if (code == 1) return GlobalOptions.Nik != 0 ? "Хи-квадрат Пирсона c попр.Никулина" : "Хи-квадрат Пирсона";
    return NameOf(names, code);
}

const char* EstimationMethodName(int code) {
    static const char* const names[] = {
        nullptr, nullptr, "Метод минимума статистики Колмогорова", nullptr,
        "Метод минимума статистики Крамера-Мизеса-Смирнова", "Метод минимума статистики Андерсона-Дарлинга",
        "По порядковым статистикам (L-оценки)",
    };
    // Code 0 depends on GroupForEstimate, and only the value 1 selects the grouped wording. Codes
    // 1 and 3 have no name and give "?".
    if (code == 0)
        return GlobalOptions.GroupForEstimate == 1 ? "Метод максимального правдоподобия по группированной выборке"
                                                   : "Метод максимального правдоподобия";
    return NameOf(names, code);
}

const char* HypothesisKindName(int code) {
    static const char* const names[] = {"простая", "сложная"};
    return NameOf(names, code);
}

const char* EstimatePointTypeName(int code) {
    // The rule takes each interval by its probability (the grouped likelihood).
    static const char* const names[] = {"по вероятностям интервалов", "по серединам интервалов", "крайнего оптимиста",
                                        "крайнего пессимиста"};
    return NameOf(names, code);
}

// The order follows the numbers of the GR_ words in OptionValueWords, where GR_OWN is 6 and GR_MIN
// is 7, so the own points come before the minimal grouping.
const char* GroupingMethodName(int code) {
    static const char* const names[] = {
        "Никакое",       "АОГ",           "Равновероятное",
        "Равночастотное", "Равномерное-1", "Равномерное-2",
        "По заданным граничным точкам", "Минимальное",
    };
    return NameOf(names, code);
}

// The positions match the words "STATISTICS" (0) and "GOODNESS_OF_FIT" (1).
const char* IdentificationGoalName(int code) {
    static const char* const names[] = {"Максимум статистики", "Максимум вероятности согласия"};
    return NameOf(names, code);
}

// The positions match the numbers of VAR, DIR, MHG, MGS, SG1 and SG2, in that order; the default
// SearchMeth of 4 is the first conjugate gradient.
const char* SearchMethodName(int code) {
    static const char* const names[] = {
        "случайное", "координата", "Хука-Дживса", "градиент", "сопряженный градиент(1)", "сопряженный градиент(2)",
    };
    return NameOf(names, code);
}
