// Anomalous observations under a fitted law, and fitting a law to a law.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "distributions/D9Normal.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "tests/engine/EngineRunTestUtil.h"
#include "tests/engine/EngineTestUtil.h"

using namespace enginetest;

namespace {

class LevelScope {
public:
    explicit LevelScope(double level) : saved_(GlobalOptions.SignLevel) { GlobalOptions.SignLevel = level; }
    ~LevelScope() { GlobalOptions.SignLevel = saved_; }

private:
    double saved_;
};

constexpr double kInf = 1e100;

// Volume 100 under the standard normal law at alpha = 0.05: seven anomalous
// observations in five records of kinds 0, 1 and 4 below and 5 and 0 above;
// an interval reaching over a bound, two records on the bounds and the rest.
std::vector<Observation> Records(double L, double U) {
    return {
        {1, -4.0, -4.0, 3}, {2, -5.0, -3.5, 1}, {3, -kInf, -3.4, 1}, {4, 3.5, kInf, 1},  {5, 4.2, 4.2, 1},
        {6, 3.0, 4.0, 1},   {7, -4.0, -3.0, 1}, {8, 0.0, 0.0, 89},   {9, U, U, 1},       {10, L - 1, L, 1},
    };
}

}  // namespace

TEST(Anomalies, RecordsBeyondTheBoundsOfTheLargestAndSmallestOfNObservations) {
    RunScope run;
    LevelScope level(0.05);
    // The bounds as the detection takes them: q = 0.95^(1/100); scipy 1.11:
    // q = 0.9994871985837377, norm.ppf(q) = 3.2834075352738954.
    const double root = std::log1p(-0.05) / 100;
    D9 law;
    const double U = law.Quantile(std::exp(root)), L = law.Quantile(-std::expm1(root));
    EXPECT_NEAR(std::exp(root), 0.9994871985837377, 1e-15);
    EXPECT_NEAR(U, 3.2834075352738954, 1e-9);
    EXPECT_NEAR(L, -3.2834075352738954, 1e-9);

    const struct {
        bool ok;
        int filter;
        const char* name;
        bool written;
    } cases[] = {{true, 1, "clean1.dat", true}, {true, 2, "clean2.obs", true}, {true, 3, "clean3.dat", false},
                 {false, 1, "clean4.dat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = Named("anomalies.dat", Records(L, U), SampleType::Segment);
        ASSERT_EQ(sample->Volume(), 100);
        run.Ui().Reset();
        run.Ui().answerOk = c.ok;
        run.Ui().answerFileName = c.name;
        run.Ui().answerFilterIndex = c.filter;
        Ident ident;
        EXPECT_EQ(ident.DetectAnomalies(sample.get(), &law), 7);
        EXPECT_EQ(Lines(Results(*sample)),
                  (std::vector<std::string>{
                      "Определение аномальных наблюдений (значимость критерия =     0.05)",
                      "Нижняя критическая граница =  -3.2834",
                      "Верхняя критическая граница =   3.2834",
                      "Номер\t\tЗначение\tКол-во\tАномальность",
                      "1\t       -4\t\t 3\t снизу",
                      "2\t [      -5,    -3.5]\t 1\t снизу",
                      "3\t [-бескон,    -3.4]\t 1\t снизу",
                      "4\t [     3.5,+бескон]\t 1\t сверху",
                      "5\t      4.2\t\t 1\t сверху",
                      "Всего 7 аномальных наблюдений",
                  }));
        EXPECT_EQ(run.Ui().questions, std::vector<std::string>{"Обнаружено 7 аномальных наблюдений. Удалить их?"});
        EXPECT_EQ(std::filesystem::exists(c.name), c.written);
        EXPECT_EQ(sample->Count(), 10);
    }

    // The binary copy keeps the five records within the bounds, those on
    // the bounds included, with the volume less the seven.
    Sample cleaned("clean2.obs", true);
    ASSERT_TRUE(cleaned.IsLoaded());
    EXPECT_EQ(cleaned.Count(), 5);
    EXPECT_EQ(cleaned.Volume(), 93);
    std::vector<int> orders;
    for (int i = 0; i < cleaned.Count(); ++i) orders.push_back(cleaned.xm(i));
    EXPECT_EQ(orders, (std::vector<int>{6, 7, 8, 9, 10}));
}

TEST(Anomalies, NoneFoundAsksNothingAndMissingInputsGiveZero) {
    RunScope run;
    LevelScope level(0.05);
    D9 law;
    auto sample = NamedExact("no_anomalies.dat", {0, 0.5, -0.5});
    Ident ident;
    EXPECT_EQ(ident.DetectAnomalies(sample.get(), &law), 0);
    const std::vector<std::string> lines = Lines(Results(*sample));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "Всего 0 аномальных наблюдений");
    EXPECT_TRUE(run.Ui().questions.empty());

    EXPECT_EQ(ident.DetectAnomalies(nullptr, &law), 0);
    EXPECT_EQ(ident.DetectAnomalies(sample.get(), nullptr), 0);
    EXPECT_EQ(Lines(Results(*sample)).size(), 5u);
}

TEST(LawToLaw, ANormalLawFittedToTheQuantilesOfANormalLaw) {
    RunScope run;
    GlobalOptions.IdentGraph = 1;
    std::filesystem::remove("h1.res");
    auto source = Normal(5, 2, 0);
    auto target = Normal(1, 3);
    Ident ident;
    ident.FitLawToLaw(target.get(), source.get());
    // Maximum likelihood on 2 norm.ppf(0.005 i) + 5, i = 1..199 (numpy and
    // scipy 1.11): mean 5.000000000000001, population sd 1.9543797738763888.
    // The program's default options: numerical derivatives, so to about 1e-4.
    EXPECT_NEAR(target->GetParameter(esttest::kShift), 5, 1e-4);
    EXPECT_NEAR(target->GetParameter(esttest::kScale), 1.9543797738763888, 1e-4);
    EXPECT_EQ(source->GetParameter(esttest::kShift), 5);
    EXPECT_EQ(source->GetParameter(esttest::kScale), 2);
    ASSERT_EQ(run.Ui().fits.size(), 1u);
    EXPECT_NE(varko::test::ReadFileBytes("h1.res").find("# Результаты оценивания параметров распределения:"),
              std::string::npos);

    // A missing law does nothing.
    ident.FitLawToLaw(nullptr, source.get());
    ident.FitLawToLaw(target.get(), nullptr);
    EXPECT_EQ(run.Ui().fits.size(), 1u);
}
