/*
 * Checks the process-wide options record, from its start values through the reset to defaults and
 * the reading of key and value lines to the display names that depend on it. The tests share one
 * GlobalOptions object and one main.log: those that write options declare an OptionsGuard first,
 * and those that read the log note its size beforehand and look at what was added.
 * ReadOptionsSection turns words into numbers, holds numbers to bounds and logs what it refuses.
 * Trace and Echo lines also pass a threshold to a setter that a test can install.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "OptionsTestUtil.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "params/GlobalOptions.h"
#include "tests/support/TestSupport.h"

using params_test::OptionsGuard;

namespace {

// Runs without a guard and writes nothing, so it passes only while the record is still in its
// start state: a test that leaves a changed option behind in the same process makes it fail.
TEST(GlobalOptions, StartValues) {
    const GlobalOptionsRecord& o = GlobalOptions;
    EXPECT_EQ(o.Echo, 1);
    EXPECT_EQ(o.Trace, 1);
    EXPECT_EQ(o.MaxIteration, 100);
    EXPECT_EQ(o.IdentCrit, 1);
    EXPECT_EQ(o.EstimateMethod, 0);
    EXPECT_EQ(o.EstPointType, 1);
    EXPECT_EQ(o.Fixed, 1);
    EXPECT_EQ(o.LEstimate, 1);
    EXPECT_EQ(o.GroupType, 1);
    EXPECT_EQ(o.GroupNumb, 7);
    EXPECT_EQ(o.GrLeft, -35);
    EXPECT_EQ(o.GrRight, 35);
    EXPECT_EQ(o.GrDelta, 100);
    // The seven weights are separate fields, gathered here so that one loop can compare them and
    // print the index of a wrong one. The expected values add up to 1.
    const double w[] = {o.W0, o.W1, o.W2, o.W3, o.W4, o.W5, o.W6};
    const double expectedW[] = {0.3, 0.3, 0.1, 0.1, 0.1, 0.1, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(w[i], expectedW[i]) << i;
    EXPECT_EQ(o.NumberSamples, 100);
    EXPECT_EQ(o.MaxSampleSize, 200);
    EXPECT_EQ(o.SignLevel, 0.01);
    EXPECT_EQ(o.SearchMeth, 4);
    EXPECT_EQ(o.EpsilonVariable, 1e-11);
    EXPECT_EQ(o.EpsilonFunction, 1e-11);
    EXPECT_EQ(o.Approximate, 1);
    EXPECT_EQ(o.NuclearEstimate, 1);
    EXPECT_EQ(o.NuclearFunction, "D31()");
    EXPECT_EQ(o.Port, 18999);
    EXPECT_EQ(o.OwnGroupNumb, 0);
    EXPECT_TRUE(o.OwnGroupPoints.empty());
    EXPECT_EQ(o.ProcentTable[3], 0.975);
    EXPECT_EQ(o.FrequencyTable[4], 5);
    EXPECT_EQ(o.ProbabilityTable[0], 0.1);
}

// The fields get values away from their start so that a reset shows. EstPointType goes from 1 to 3
// and Echo from 1 to 0, and both must survive; MaxIteration goes from 100 to 7 and must come back
// to 100.
TEST(GlobalOptions, DefaultsResetOnlyTheResettableFields) {
    OptionsGuard guard;
    GlobalOptionsRecord& o = GlobalOptions;
    o.EstimateType = 1;
    o.EstPointType = 3;
    o.Fixed = 0;
    o.VisualSearch = 1;
    o.Echo = 0;
    o.GroupType = 6;
    o.MaxIteration = 7;
    o.W6 = 1;
    o.Port = 1;
    o.NuclearFunction = "D9()";
    o.QuantilTable[2] = 0.5;
    // Three boundary points cut the line into four intervals, hence OwnGroupNumb 4 below. The
    // reset has to clear the number and the points together, or the two would disagree.
    SetOwnGroupPoints({-1, 0, 1});
    EXPECT_EQ(o.OwnGroupNumb, 4);

    SetDefaultOptions();
    EXPECT_EQ(o.EstimateType, 1);
    EXPECT_EQ(o.EstPointType, 3);
    EXPECT_EQ(o.Fixed, 0);
    EXPECT_EQ(o.VisualSearch, 1);
    EXPECT_EQ(o.Echo, 0);
    EXPECT_EQ(o.GroupType, 1);
    EXPECT_EQ(o.MaxIteration, 100);
    EXPECT_EQ(o.W6, 0);
    EXPECT_EQ(o.Port, 18999);
    EXPECT_EQ(o.NuclearFunction, "D31()");
    EXPECT_EQ(o.QuantilTable[2], 0.95);
    EXPECT_EQ(o.OwnGroupNumb, 0);
    EXPECT_TRUE(o.OwnGroupPoints.empty());
}

// ParseOptionValue takes no key, so a word has one number wherever it is used, and different words
// may share one: ON and GOODNESS_OF_FIT are both 1, QUANTIL and GR_OWN both 6.
TEST(GlobalOptions, ValueWordsServeEveryKey) {
    struct Case {
        const char* word;
        int number;
    } cases[] = {
        {"ON", 1}, {"OFF", 0}, {"KOLM", 2}, {"MISES_B", 5}, {"QUANTIL", 6}, {"PESSIMIST", 3},
        {"GR_MIN", 7}, {"GR_OWN", 6}, {"MGS", 3}, {"SG2", 5}, {"GOODNESS_OF_FIT", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseOptionValue(c.word), c.number) << c.word;

    // The log may already hold lines from earlier tests, so the search below starts at the size it
    // had here.
    const std::size_t before = varko::test::ReadFileBytes("main.log").size();
    EXPECT_EQ(ParseOptionValue("kolm"), -1);
    // Words must match exactly: lower case is unknown, and a trailing space is not trimmed. Both
    // give -1.
    EXPECT_EQ(ParseOptionValue("ON "), -1);
    const std::string log = varko::test::ReadFileBytes("main.log").substr(before);
    EXPECT_NE(log.find("Неизвестное значение: kolm"), std::string::npos) << log;
}

using varko::test::LogGrowth;
using varko::test::LogSize;

TEST(GlobalOptions, OptionsLinesSetTheirFields) {
    OptionsGuard guard;
    const GlobalOptionsRecord& o = GlobalOptions;
    ReadOptionsSection("EstimateMethod", "KOLM");
    EXPECT_EQ(o.EstimateMethod, 2);
    ReadOptionsSection("EstimateMethod", "ON");  // one word table for every key
    EXPECT_EQ(o.EstimateMethod, 1);
    // The weights answer to two spellings: C3 and W3 write the same field, so the next line
    // overwrites the 0.5 with 0.
    ReadOptionsSection("C3", "0.5");
    EXPECT_EQ(o.W3, 0.5);
    ReadOptionsSection("W3", "0");
    EXPECT_EQ(o.W3, 0);
    ReadOptionsSection("L-Estimate", "OFF");
    EXPECT_EQ(o.LEstimate, 0);
    ReadOptionsSection("GroupType", "GR_OWN");
    EXPECT_EQ(o.GroupType, 6);
    ReadOptionsSection("GroupNumb", "12");
    EXPECT_EQ(o.GroupNumb, 12);
    ReadOptionsSection("EpsilonVariable", "1e-7");
    EXPECT_EQ(o.EpsilonVariable, 1e-7);
    ReadOptionsSection("SignLevel", "0.05");
    EXPECT_EQ(o.SignLevel, 0.05);
    ReadOptionsSection("MaxIteration", "250");
    EXPECT_EQ(o.MaxIteration, 250);
    ReadOptionsSection("NuclearFunction", "Scale(D9(),2)");
    EXPECT_EQ(o.NuclearFunction, "Scale(D9(),2)");
    ReadOptionsSection("Port", "65535");
    EXPECT_EQ(o.Port, 65535);

    // Turning Robust on also turns on GroupForEstimate, and that second field is what changes the
    // name of method 0.
    ReadOptionsSection("Robust", "ON");
    EXPECT_EQ(o.Robust, 1);
    EXPECT_EQ(o.GroupForEstimate, 1);
    EXPECT_STREQ(EstimationMethodName(0), "Метод максимального правдоподобия по группированной выборке");
}

// A number outside what the settings window allows, or no number, keeps the
// field and logs one line naming key and value; a decimal comma reads as the
// point the program writes.
TEST(GlobalOptions, NumbersOutsideTheWindowsBoundsKeepTheFieldAndAreLogged) {
    OptionsGuard guard;
    const GlobalOptionsRecord& o = GlobalOptions;
    // Maps a key to a getter for its field, which reads the live record at the moment of the call.
    // Returning double lets whole and fractional options go through one comparison. A key used in
    // the cases below needs an entry here, since at() throws for an unknown one; note that C2
    // reads W2.
    const std::map<std::string, std::function<double()>> field = {
        {"SignLevel", [&] { return o.SignLevel; }},
        {"GroupNumb", [&] { return o.GroupNumb; }},
        {"MaxIteration", [&] { return o.MaxIteration.load(); }},
        {"NumberSamples", [&] { return o.NumberSamples; }},
        {"MaxSampleSize", [&] { return o.MaxSampleSize; }},
        {"Trace", [&] { return o.Trace; }},
        {"EpsilonFunction", [&] { return o.EpsilonFunction; }},
        {"GrDelta", [&] { return o.GrDelta; }},
        {"GrLeft", [&] { return o.GrLeft; }},
        {"C2", [&] { return o.W2; }},
        {"Port", [&] { return o.Port; }},
    };
    struct Case {
        const char* key;
        const char* value;
        double taken;  // NAN: refused
    };
    // The cases sit on and around the bounds. SignLevel refuses both 0 and 1, Trace takes 4 but
    // not 5, and Port takes 1 and 65535. A number followed by other characters is refused whole,
    // not read up to them. The value -1e400 is too large for a double, so it must be refused like
    // inf.
    const Case cases[] = {
        {"SignLevel", "0,05", 0.05},       {"SignLevel", "nan", NAN},          {"SignLevel", "0", NAN},
        {"SignLevel", "1", NAN},           {"SignLevel", "0.05x", NAN},        {"SignLevel", "", NAN},
        {"GroupNumb", "2000000000", NAN},  {"GroupNumb", "2", NAN},            {"GroupNumb", "5000", 5000},
        {"GroupNumb", "12abc", NAN},       {"GroupNumb", "99999999999", NAN},  {"MaxIteration", "-1", NAN},
        {"MaxIteration", "1000", 1000},    {"NumberSamples", "-5", NAN},       {"NumberSamples", "10", 10},
        {"MaxSampleSize", "201", NAN},     {"Trace", "5", NAN},                {"Trace", "4", 4},
        {"EpsilonFunction", "0", NAN},     {"EpsilonFunction", "1E-9", 1e-9},  {"GrDelta", "-1", NAN},
        {"GrDelta", "0,5", 0.5},           {"GrLeft", "inf", NAN},             {"GrLeft", "-1e400", NAN},
        {"GrLeft", "-100", -100},          {"C2", "-0.1", NAN},                {"C2", "0,25", 0.25},
        // Port 0 would let the system choose a port no peer knows.
        {"Port", "abc", NAN},              {"Port", "", NAN},                  {"Port", "12abc", NAN},
        {"Port", "0", NAN},                {"Port", "70000", NAN},             {"Port", "-1", NAN},
        {"Port", "1", 1},                  {"Port", "65535", 65535},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because accepted values stay in the record: GroupNumb "12abc"
        // must keep the 5000 taken just before it, not the start value 7.
        const double before = field.at(c.key)();
        const std::size_t from = LogSize();
        ReadOptionsSection(c.key, c.value);
        const std::string log = LogGrowth(from);
        // NAN marks a refusal and compares unequal even to itself, so it has to be found with
        // isnan.
        if (std::isnan(c.taken)) {
            EXPECT_EQ(field.at(c.key)(), before) << c.key << "=" << c.value;
            // Comparing the whole growth proves that exactly one line was written, with the value
            // quoted as it was typed and the number that stayed in force.
            EXPECT_EQ(log, std::string("Параметр ") + c.key + ": недопустимое значение \"" + c.value +
                               "\", оставлено " + FormatGeneral(before) + "\n")
                << c.key << "=" << c.value;
        } else {
            EXPECT_EQ(field.at(c.key)(), c.taken) << c.key << "=" << c.value;
            EXPECT_EQ(log, "") << c.key << "=" << c.value;
        }
    }
    // A huge value is quoted by its beginning only.
    const std::size_t from = LogSize();
    // A million digits must not flood the log: the line stays under 200 bytes, key and message
    // included.
    ReadOptionsSection("SignLevel", std::string(1000000, '7'));
    EXPECT_LT(LogGrowth(from).size(), 200u);
}

// A mistyped word would leave -1, which counts as on for a switch: it keeps
// the old value.
TEST(GlobalOptions, BadValuesAreLoggedAndChangeNothing) {
    OptionsGuard guard;
    const GlobalOptionsRecord& o = GlobalOptions;
    const std::size_t from = LogSize();
    ReadOptionsSection("EstimateMethod", "kolm");
    ReadOptionsSection("NetTaskService", "YES");
    ReadOptionsSection("Robust", "yes");
    ReadOptionsSection("Colour", "1");
    // Keys are case sensitive too: signlevel is an unknown constant, so the valid number 0.5 does
    // not reach SignLevel.
    ReadOptionsSection("signlevel", "0.5");
    EXPECT_EQ(o.EstimateMethod, 0);
    EXPECT_EQ(o.NetTaskService, 0);
    EXPECT_EQ(o.Robust, 0);
    // A refused Robust must not touch the field that it sets along with its own when it is
    // accepted.
    EXPECT_EQ(o.GroupForEstimate, 0);
    EXPECT_EQ(o.SignLevel, 0.01);
    const std::string log = LogGrowth(from);
    EXPECT_NE(log.find("Неизвестное значение: kolm"), std::string::npos) << log;
    EXPECT_NE(log.find("Неизвестное значение: YES"), std::string::npos) << log;
    EXPECT_NE(log.find("Константа Colour не найдена"), std::string::npos) << log;
    EXPECT_NE(log.find("Константа signlevel не найдена"), std::string::npos) << log;
}

// RecordThreshold is a plain function without captures, so what it hears goes into a global list,
// which the test empties before installing it.
std::vector<int> g_thresholds;
void RecordThreshold(int threshold) { g_thresholds.push_back(threshold); }

// The recorded list follows the lines in order: Trace 3 gives 3, Trace 0 gives 6, Echo ON repeats
// 6, Trace 2 gives 4 and Echo OFF repeats 4. For these levels the threshold is 6 minus the level,
// so more tracing means a lower threshold.
TEST(GlobalOptions, TraceSetsTheLawRegistryThreshold) {
    OptionsGuard guard;
    g_thresholds.clear();
    SetLawLogThresholdSetter(&RecordThreshold);
    ReadOptionsSection("Trace", "3");
    ReadOptionsSection("Trace", "0");
    ReadOptionsSection("Trace", "9");  // beyond the levels: refused, no threshold set
    EXPECT_EQ(GetTraceLevel(), 0);
    // An Echo line reports the threshold of the current trace level again, even here, where Echo
    // already has the value being set.
    ReadOptionsSection("Echo", "ON");
    ReadOptionsSection("Trace", "2");
    ReadOptionsSection("Echo", "OFF");
    // With no setter installed, the Trace line that follows must still work and adds nothing to
    // the list.
    SetLawLogThresholdSetter(nullptr);
    ReadOptionsSection("Trace", "1");
    EXPECT_EQ(g_thresholds, (std::vector<int>{3, 6, 6, 4, 4}));
    EXPECT_EQ(GlobalOptions.Echo, 0);
    SetTraceLevel(4);
    EXPECT_EQ(GetTraceLevel(), 4);
}

// Some names depend on flags in the record as well as on the code: Nik changes the name of
// statistic 1, and GroupForEstimate that of method 0, while statistic 6 and method 6 are checked
// with the flag on and have names of their own.
TEST(GlobalOptions, DisplayNames) {
    OptionsGuard guard;
    EXPECT_STREQ(GoodnessOfFitStatisticName(1), "Хи-квадрат Пирсона");
    GlobalOptions.Nik = 1;
    EXPECT_STREQ(GoodnessOfFitStatisticName(1), "Хи-квадрат Пирсона c попр.Никулина");
    EXPECT_STREQ(GoodnessOfFitStatisticName(6), "Реньи");
    EXPECT_STREQ(EstimationMethodName(0), "Метод максимального правдоподобия");
    GlobalOptions.GroupForEstimate = 1;
    EXPECT_STREQ(EstimationMethodName(0), "Метод максимального правдоподобия по группированной выборке");
    EXPECT_STREQ(EstimationMethodName(6), "По порядковым статистикам (L-оценки)");
    EXPECT_STREQ(EstimatePointTypeName(0), "по вероятностям интервалов");
    EXPECT_STREQ(GroupingMethodName(6), "По заданным граничным точкам");
    EXPECT_STREQ(SearchMethodName(2), "Хука-Дживса");
    EXPECT_STREQ(IdentificationGoalName(1), "Максимум вероятности согласия");
    EXPECT_STREQ(HypothesisKindName(1), "сложная");
    // Codes without a name.
    EXPECT_STREQ(GoodnessOfFitStatisticName(7), "?");
    // Unnamed codes can lie below the range or in gaps inside it, as methods 1 and 3 do between 0
    // and 6, so a check of the upper end alone would not be enough.
    EXPECT_STREQ(GroupingMethodName(-1), "?");
    EXPECT_STREQ(EstimationMethodName(1), "?");
    EXPECT_STREQ(EstimationMethodName(3), "?");
    EXPECT_STREQ(SearchMethodName(6), "?");
}

}  // namespace
