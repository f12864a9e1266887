// Rows simulated through the engine, stored, and assembled into table files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "criteria/framework/TestManager.h"
#include "platform/TextEncoding.h"
#include "tests/criteria/FakeCriteria.h"
#include "tests/support/TestSupport.h"
#include "tools/tables/RowSimulation.h"
#include "tools/tables/TableBuild.h"
#include "tools/tables/TableRows.h"

using namespace tables;

namespace {

// Follows a row of percentage points from simulation to the loaded table. Statistics of simulated
// samples are sorted, the replications are doubled in rounds until the error is small enough, the
// finished row is kept as text, and the rows of several criteria are joined into one file that the
// tables manager reads. The tests hold the steps to one rule: seed, sizes and replication count
// decide the numbers, while threads, ranges, workers and the order of criteria do not.
constexpr char kWilk[] = "Criterion_NormalityShapiroWilk";

// Makes a fresh instance that the caller owns. The check is an EXPECT because a fatal ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<CriterionBase> Criterion(const std::string& name) {
    std::unique_ptr<CriterionBase> c(TestManager::Instance()->CreateByName(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(TableBuild, SimulationDoesNotDependOnThreads) {
    const auto wilk = Criterion(kWilk);
    const RowRun one = SimulateRow(*wilk, "D9()", {12}, 3000, 77, 1);
    const RowRun three = SimulateRow(*wilk, "D9()", {12}, 3000, 77, 3);
    ASSERT_TRUE(one.ok) << one.message;
    ASSERT_TRUE(three.ok) << three.message;
    ASSERT_EQ(one.sorted.size(), 3000u);
    // Equal to the last bit, not merely close: with the same seed the split over threads must not
    // change which values go into which sample.
    EXPECT_EQ(one.sorted, three.sorted);
    EXPECT_TRUE(std::is_sorted(one.sorted.begin(), one.sorted.end()));
    EXPECT_GT(one.sorted.front(), 0.3);
    // W is a ratio that cannot exceed 1.
    EXPECT_LE(one.sorted.back(), 1.0);
    // Another seed has to give other values, or the equality above would also hold for a
    // simulation that ignores its seed.
    EXPECT_NE(SimulateRow(*wilk, "D9()", {12}, 3000, 78, 2).sorted, one.sorted);

    const RowRun bad = SimulateRow(*wilk, "NoSuchLaw(", {12}, 100, 1, 1);
    EXPECT_FALSE(bad.ok);
    // An unreadable law comes back as ok = false with the law quoted in the message.
    EXPECT_EQ(bad.message, "cannot read the law \"NoSuchLaw(\"");
}

// A study grown by ranges holds the statistics of the whole study; two
// samples of other sizes, so the skip of the random stream counts them both.
TEST(TableBuild, RangesOfAStudyMakeUpTheWholeStudy) {
    const auto ab = Criterion("Criterion_HomogeneityAnsariBradley");
    const RowRun whole = SimulateRow(*ab, "D9()", {7, 12}, 1000, 5, 2);
    const RowRun head = SimulateRange(*ab, "D9()", {7, 12}, 0, 300, 5);
    // The arguments are the first replication and the number of them, so 300 and 700 complete the
    // 1000. Before this range lie 300 replications of 7 + 12 values, 5700 in all, which it has to
    // pass over.
    const RowRun tail = SimulateRange(*ab, "D9()", {7, 12}, 300, 700, 5);
    ASSERT_TRUE(whole.ok && head.ok && tail.ok);
    std::vector<double> joined = head.sorted;
    joined.insert(joined.end(), tail.sorted.begin(), tail.sorted.end());
    // Each range is sorted by itself, so the joined list needs sorting again before it can equal
    // the whole study.
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, whole.sorted);
    EXPECT_NE(head.sorted, std::vector<double>(tail.sorted.begin(), tail.sorted.begin() + 300));
    EXPECT_FALSE(SimulateRange(*ab, "NoSuchLaw(", {7, 12}, 0, 10, 5).ok);
}

// A statistic that cannot be computed (-1e100) when the first value of the
// sample lies above the normal law's 80% quantile, and +1e100 below its 10%
// quantile: the engine leaves the first out and counts them, the row drops
// the second as well; a study counts as many as its ranges.
TEST(TableBuild, FailedStatisticsAreCountedWhicheverWayTheyAreSimulated) {
    class FirstValue : public crittest::FakeCriterion {
    public:
        // Returns a copy of this same class, so that a cloned criterion still computes the
        // statistic below.
        CriterionBase* Clone() const override { return new FirstValue(*this); }
        double Statistic(ParametersSet* request) override {
            // The value itself is the statistic, which lets the test tell from the cutoffs alone
            // which replications must fail.
            const double x = request->Get("SamplesList")->GetSamples()->front()->xa(0);
            // scipy.stats.norm.ppf(0.8) and norm.ppf(0.1)
            return x > 0.8416212335729143 ? -1e100 : x < -1.2815515655446004 ? 1e100 : x;
        }
    };
    const FirstValue first;
    const RowRun whole = SimulateRow(first, "D9()", {5}, 2000, 11, 3);
    const RowRun head = SimulateRange(first, "D9()", {5}, 0, 800, 11);
    const RowRun tail = SimulateRange(first, "D9()", {5}, 800, 1200, 11);
    ASSERT_TRUE(whole.ok && head.ok && tail.ok);
    EXPECT_EQ(whole.failures, head.failures + tail.failures);
    // Each replication is either kept or counted as a failure; none is lost and none is counted
    // twice.
    EXPECT_EQ(whole.sorted.size() + static_cast<std::size_t>(whole.failures), 2000u);
    // About three tenths fail.
    EXPECT_GT(whole.failures, 500);
    // One fifth fails high and one tenth low, so 600 of 2000 are expected with a standard
    // deviation of about 20. The bounds lie some five deviations away, and with a fixed seed the
    // count does not vary between runs.
    EXPECT_LT(whole.failures, 700);
    std::vector<double> joined = head.sorted;
    joined.insert(joined.end(), tail.sorted.begin(), tail.sorted.end());
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, whole.sorted);
    // No kept value lies outside the two cutoffs, so neither the -1e100 nor the 1e100 has reached
    // the sorted list.
    EXPECT_GE(whole.sorted.front(), -1.2815515655446004);
    EXPECT_LE(whole.sorted.back(), 0.8416212335729143);
}

TEST(TableBuild, RoundsDoubleUntilPreciseEnough) {
    const auto wilk = Criterion(kWilk);
    RoundSettings settings;
    settings.firstReplications = 1000;
    settings.maxReplications = 4000;
    settings.threads = 2;
    RowResult row;
    std::string message;
    // Out of reach: the rounds stop at the most replications.
    settings.targetError = 1e-9;
    ASSERT_TRUE(BuildRow(*wilk, "D9()", {15}, settings, row, message)) << message;
    EXPECT_EQ(row.replications, 4000);
    // The seed follows from the criterion's name and the sizes, so a row can be simulated again
    // without a seed being handed in.
    EXPECT_EQ(row.seed, RowSeed(kWilk, {15}));
    EXPECT_EQ(row.points.size(), 9u);
    EXPECT_GT(row.error, 0);
    // The error is still above the target, but the limit of 4000 is reached, and that alone ends
    // the work.
    EXPECT_FALSE(NeedsMoreReplications(row, settings));
    // An earlier run of 4000 goes on at 8000 when more are allowed.
    settings.maxReplications = 8000;
    EXPECT_TRUE(NeedsMoreReplications(row, settings));
    RowResult more;
    // The last argument is the number of replications an earlier run reached.
    ASSERT_TRUE(BuildRow(*wilk, "D9()", {15}, settings, more, message, 4000)) << message;
    EXPECT_EQ(more.replications, 8000);
    // Doubling the replications should shrink a Monte Carlo error by about the square root of 2,
    // to 0.71 of its value; 0.9 leaves room for noise in the error estimate.
    EXPECT_LT(more.error, row.error * 0.9);
    // Met at once: one round.
    settings.targetError = 0.5;
    ASSERT_TRUE(BuildRow(*wilk, "D9()", {15}, settings, row, message)) << message;
    EXPECT_EQ(row.replications, 1000);
    EXPECT_FALSE(NeedsMoreReplications(row, settings));
    // A size the statistic is not defined at is left out after the probe.
    EXPECT_FALSE(BuildRow(*wilk, "D9()", {60}, settings, row, message));
    // The 400 of the probe is below the 1000 of the first round, so an undefined size is given up
    // before a full round is spent on it.
    EXPECT_EQ(message, "400 of 400 statistics failed");
    // Workers sharing a row's rounds give the very same row.
    settings.targetError = 1e-9;
    RowResult shared;
    settings.rowWorkers = 3;
    ASSERT_TRUE(BuildRow(*wilk, "D9()", {15}, settings, shared, message)) << message;
    EXPECT_EQ(shared.replications, more.replications);
    // This run starts from the first round, while the other was told of 4000 earlier replications.
    // Equal points show that neither the workers nor the way to 8000 matters.
    EXPECT_EQ(shared.points, more.points);
    EXPECT_EQ(shared.error, more.error);
}

TEST(TableBuild, StoredRowsReadBackExactly) {
    RowResult row;
    row.sizes = {10, 20};
    row.seed = 123;
    row.replications = 160000;
    row.failures = 2;
    row.error = 0.0031234567890123;
    // Values such as 1.0 / 3 have no short decimal form, so they return unchanged only if the text
    // carries enough digits. The comparisons below are exact for that reason.
    row.points = {0.1, 1.0 / 3, -2.5e-7, 1e20, 5, 6, 7, 8, 9};
    const std::string text = RowText(row);
    RowResult back;
    // The text does not hold the sizes; the caller sets them, and in the store they stand in the
    // file name.
    back.sizes = row.sizes;
    ASSERT_TRUE(ReadRowText(text, 9, back));
    EXPECT_EQ(back.points, row.points);
    EXPECT_EQ(back.error, row.error);
    EXPECT_EQ(back.seed, 123u);
    EXPECT_EQ(back.replications, 160000);
    EXPECT_EQ(back.failures, 2);
    EXPECT_EQ(back.sizes, row.sizes);
    // A row cut short, of another layout, or not a row at all is not taken.
    RowResult untouched;
    // The second argument is the number of points the caller expects. The text has 9, so asking
    // for the 18 of a two-tailed row fails.
    EXPECT_FALSE(ReadRowText(text, 18, untouched));
    EXPECT_FALSE(ReadRowText(text.substr(0, text.size() / 2), 9, untouched));
    EXPECT_FALSE(ReadRowText("", 9, untouched));
    // Well formed, but a row of zero replications is refused.
    EXPECT_FALSE(ReadRowText("seed 1 replications 0 failures 0 error 0\n1 2 3 4 5 6 7 8 9\n", 9, untouched));
    EXPECT_FALSE(ReadRowText("seed 1 replications 5 failures 0 error 0\n1 2 3 4 x 6 7 8 9\n", 9, untouched));
    // After these refusals the row passed in still has no points, so a caller does not pick up
    // half a row.
    EXPECT_TRUE(untouched.points.empty());
    EXPECT_EQ(RowPath("store", "Criterion_A(2)", {10, 20}), "store/Criterion_A(2)/10_20.row");
}

TEST(TableBuild, FamilyFilesLoadAndDoNotDependOnOrder) {
    auto row = [](VolumeList sizes, double shift) {
        RowResult r;
        r.sizes = std::move(sizes);
        // The parameter has been moved from, so the seed must be taken from r.sizes.
        r.seed = RowSeed("x", r.sizes);
        r.replications = 20000;
        r.error = 0.004;
        for (int i = 0; i < 9; ++i) r.points.push_back(shift + i);
        return r;
    };
    CriterionRows a{"Criterion_B", kRightTail, {row({10}, 0), row({20}, 1)}};
    CriterionRows b{"Criterion_A", kTwoTails, {}};
    RowResult two = row({10, 20}, -9);
    // The second tail goes on from 0.5 to 8.5 after the first tail's -9 to -1, so the 18 points
    // ascend through the whole row.
    for (int i = 9; i < 18; ++i) two.points.push_back(i - 9 + 0.5);
    b.rows.push_back(two);
    const std::string text = FamilyText({a, b});
    // Criteria are put in order of name, so the same rows give the same bytes however they were
    // collected.
    EXPECT_EQ(text, FamilyText({b, a}));
    EXPECT_NE(text.find("<!-- seed " + std::to_string(RowSeed("x", {10})) +
                        ", 20000 replications, error of the 5% points 0.40% -->"),
              std::string::npos);
    EXPECT_LT(text.find("Criterion_A"), text.find("Criterion_B"));

    const std::string path = varko::test::WorkDir() + "/family.qtx";
    {
        // Binary mode keeps the bytes as they are, and the block closes the file before the
        // manager opens it.
        std::FILE* f = platform::OpenFile(path, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // The logger is brought up before the size is taken, so that anything it writes at its start
    // is not blamed on the load.
    Logger::Instance();
    const std::size_t logBefore = varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log").size();
    QuantilesTablesManager tables;
    ASSERT_EQ(tables.LoadFile(path), 0);
    EXPECT_EQ(varko::test::ReadFileBytes(varko::test::WorkDir() + "/main.log").size(), logBefore);
    svector *levels = nullptr, *points = nullptr;
    ASSERT_EQ(tables.Find("Criterion_B", {15}, &levels, &points), 0);
    EXPECT_EQ(*levels, RowLevels(kRightTail));
    // Size 15 is not stored. Halfway between the rows of 10 and 20, whose first points are 0 and
    // 1, it gives 0.5.
    EXPECT_DOUBLE_EQ((*points)[0], 0.5);
    // Find hands over two vectors that the caller must delete, and this has to happen before the
    // next call overwrites the pointers.
    delete levels;
    delete points;
    // Asked for as 20 and 10, the row stored under 10 and 20 is found, and its points come back
    // unchanged.
    ASSERT_EQ(tables.Find("Criterion_A", {20, 10}, &levels, &points), 0);
    EXPECT_EQ(levels->size(), 18u);
    EXPECT_EQ(*points, two.points);
    delete levels;
    delete points;
}

}  // namespace
