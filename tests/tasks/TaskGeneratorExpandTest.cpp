// The expansion of a simulation request: the job split, the penalty, the
// names of the statistic samples byte for byte, unique file names, the saved
// files, and the requests it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "distributions/D22BetaThirdKind.h"
#include "platform/TextEncoding.h"
#include "tests/tasks/GeneratorTestUtil.h"

using namespace gentest;

namespace {

using Split = std::vector<std::pair<int, int>>;  // (first index, size)

// Reduces a generator's job table to (first, size) pairs in table order. A null generator gives an
// empty split, the same answer as N = 0.
Split SplitOf(int n, int e) {
    auto g = Expanded(n, e);
    Split jobs;
    if (!g) return jobs;
    for (const auto& job : g->Jobs()) jobs.emplace_back(job.first, job.size);
    return jobs;
}

// c is the position of the criterion in the request. It is not range-checked, so it must be below
// the number of statistic samples.
std::string TitleOf(const TaskGenerator& g, int c = 0) { return std::string(g.StatisticSamples()[c]->Header().Title()); }
std::string FileOf(const TaskGenerator& g, int c = 0) { return g.StatisticSamples()[c]->FileName(); }

// Expand answers 1 on success; any other answer drops the generator and gives null, so callers
// assert the pointer before using it. The request stays with the caller.
std::unique_ptr<TaskGenerator> ExpandedFrom(ParametersSet& request) {
    auto g = std::make_unique<TaskGenerator>();
    if (g->Expand(&request) != 1) return nullptr;
    return g;
}

}  // namespace

TEST(TaskGeneratorExpand, SplitsSamplesIntoJobs) {
    // n is the number of samples, e the job size asked for. For 1050 and 200 the first job holds
    // 200 and the remaining 850 are spread over four jobs: 3 * 213 + 211. For 450 and 200 three
    // equal jobs of 150 come out, with no small one left at the end.
    const struct {
        int n, e;
        Split jobs;
    } cases[] = {
        {1000, 200, {{0, 200}, {200, 200}, {400, 200}, {600, 200}, {800, 200}}},
        {1050, 200, {{0, 200}, {200, 213}, {413, 213}, {626, 213}, {839, 211}}},
        {1999, 200, {{0, 200}, {200, 200}, {400, 200}, {600, 200}, {800, 200},
                     {1000, 250}, {1250, 250}, {1500, 250}, {1750, 249}}},
        {450, 200, {{0, 150}, {150, 150}, {300, 150}}},
        {100, 200, {{0, 100}}},
        {9, 2, {{0, 3}, {3, 3}, {6, 3}}},
        {0, 200, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitOf(c.n, c.e), c.jobs) << c.n << "/" << c.e;

    // Without "ElementsPerThread" jobs hold 200.
    EXPECT_EQ(SplitOf(1000, 0).size(), 5u);
    EXPECT_EQ(Expanded(1000, 0)->ElementsPerJob(), 200);

    // Any N and E: the jobs cover every index once, in order; all but at
    // most four hold E.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // n runs from 0 to 4999 and e from 1 to 700. e must not be 0 here, because SplitOf takes 0
        // as "no job size given" and the jobs would then hold 200.
        const int n = int(random() % 5000), e = 1 + int(random() % 700);
        const Split jobs = SplitOf(n, e);
        // next is the index at which the following job must begin; other counts the jobs whose
        // size is not e.
        int next = 0, other = 0;
        for (const auto& [first, size] : jobs) {
            // Equality rules out a gap and an overlap alike. The assertion ends the test at once,
            // since after one wrong start the later comparisons would mean nothing.
            ASSERT_EQ(first, next) << n << "/" << e;
            ASSERT_GT(size, 0) << n << "/" << e;
            next += size;
            if (size != e) ++other;
        }
        // Catches a split that stops early, and a refused expansion too: its empty split leaves
        // next at 0.
        EXPECT_EQ(next, n) << n << "/" << e;
        EXPECT_LE(other, 4) << n << "/" << e;
    }
}

TEST(TaskGeneratorExpand, PenaltyFromThreadsAndPeers) {
    // The expected values fit 11 for each thread plus 6 for each peer, and at least 1: 4 * 11 + 2
    // * 6 = 56, 4 * 11 = 44, 0 + 6 = 6.
    const struct {
        int threads;
        std::vector<std::string> peers;
        bool withList;
        int penalty;
    } cases[] = {
        {4, {"10.0.0.1", "10.0.0.2"}, true, 56},
        {4, {}, false, 44},
        {0, {"10.0.0.1"}, true, 6},
        // No worker at all, or a negative count: a job must still age back.
        {0, {}, false, 1},
        {-3, {}, false, 1},
    };
    for (const auto& c : cases) {
        auto request = Request(10, 5);
        request->Set(NewParameterInt("NumberOfThreads", c.threads));
        // The table is const, so the parameter gets a heap copy of the peers. With withList false
        // this loop adds no "NetIpList" at all, which is a different input from an empty list.
        if (c.withList) request->Set(NewParameterVectorString("NetIpList", new std::vector<std::string>(c.peers)));
        auto g = ExpandedFrom(*request);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Penalty(), c.penalty) << c.threads;
    }
}

TEST(TaskGeneratorExpand, NamesOfTheStatisticSamples) {
    // Goodness of fit, one law with both parameters estimated (the example
    // of the name grammar).
    auto example = Request(10000, 0);
    auto g = ExpandedFrom(*example);
    ASSERT_TRUE(g);
    // The double blanks belong to the expected name and must be kept when this is edited. Title
    // and file name share this tail; the file name only adds ".dat".
    const std::string gofTail = " N=10000 G(SlH0) H0 N SH SC  n=50  OMP  ГСЧ=100";
    EXPECT_EQ(FileOf(*g), "Критерий Смирнова" + gofTail + ".dat");
    EXPECT_EQ(TitleOf(*g), "Критерий Смирнова" + gofTail);
    // The sample has its full N records right after the expansion, before any job has been handed
    // out.
    EXPECT_EQ(g->StatisticSamples()[0]->Count(), 10000);
    EXPECT_EQ(g->StatisticSamples()[0]->Header().type, 0);

    // Another category, parameters fixed, grouped.
    auto request = Request(10000, 0, {Criterion("Шапиро", "Критерий Шапиро-Уилка", 0)});
    // The list holds raw pointers, so the old law is deleted before its slot is overwritten;
    // otherwise it would leak.
    delete (*request->Get("DistributionsList")->GetDistributions())[0];
    (*request->Get("DistributionsList")->GetDistributions())[0] = new NamedLaw("N", "Norm", {1, 2}, {0, 0});
    request->Set(new ParameterGroupingSettings("GroupingSettings", new GroupingSettings(2, 10)));
    g = ExpandedFrom(*request);
    ASSERT_TRUE(g);
    // The title begins with the criterion's first name and the file name with its second. Both
    // estimated flags are 0, so neither SH nor SC follows the law's "N".
    EXPECT_EQ(TitleOf(*g), "Шапиро N=10000 N  n=50  EPG k=10 ГСЧ=100");
    EXPECT_EQ(FileOf(*g), "Критерий Шапиро-Уилка N=10000 N  n=50  EPG k=10 ГСЧ=100.dat");

    // The goodness-of-fit pieces one at a time: a shape parameter at
    // position 2 is "F", nine blanks and "2 "; no hypothesis prefix for
    // index -1; the estimation method's suffix; grouping type 0 has no k.
    struct Case {
        const char* what;
        // Parallel lists: estimated[i] tells whether the parameter of kinds[i] is estimated. The
        // pieces follow the order of the list, not the numeric value: {4, 2, 32} gives "L SC F".
        std::vector<int> kinds, estimated;
        // 0 and 1 give "G(SlH0)" and "G(SlH1)", and a missing index counts as 0. Both -1 and 2
        // give no prefix.
        int hypothesis;  // -2: no "SampleToTestIndex"
        // A missing entry gives "OMP", the same as method 0 in the last case. Method 3 adds no
        // suffix.
        int method;      // -1: no "StatisticOptions"
        int grouping;    // -1: no "GroupingSettings"
        std::string tail;
    } cases[] = {
        {"shape token", {4, 2, 32}, {1, 1, 1}, -2, -1, -1, " N=20 G(SlH0) H0 N L SC F         2  n=50  OMP  ГСЧ=100"},
        {"kinds", {1, 8, 16, 64, 128, 256, 512}, {1, 1, 1, 1, 1, 1, 1}, -2, -1, -1,
         " N=20 G(SlH0) H0 N SH R M SHL SHR SCR  n=50  OMP  ГСЧ=100"},
        {"fixed ones add nothing", {1, 2, 32}, {0, 1, 0}, 1, -1, -1, " N=20 G(SlH1) H0 N SC  n=50  OMP  ГСЧ=100"},
        {"index -1", {1, 2}, {1, 1}, -1, 6, -1, " N=20 H0 N SH SC  n=50  QUANTIL  ГСЧ=100"},
        {"index 2, method 11", {1, 2}, {1, 1}, 2, 11, -1, " N=20 H0 N SH SC  n=50  MD  ГСЧ=100"},
        {"method 3", {1, 2}, {1, 1}, 0, 3, 0, " N=20 G(SlH0) H0 N SH SC  n=50  NONGROUP ГСЧ=100"},
        {"grouping 7", {}, {}, 0, 0, 7, " N=20 G(SlH0) H0 N  n=50  OMP MIN k=5 ГСЧ=100"},
    };
    for (const Case& c : cases) {
        auto r = Request(20, 0);
        auto& laws = *r->Get("DistributionsList")->GetDistributions();
        delete laws[0];
        laws[0] = new NamedLaw("N", "Norm", c.kinds, c.estimated);
        // -2 marks the missing entry because -1 is itself a value under test.
        if (c.hypothesis != -2) r->Set(NewParameterInt("SampleToTestIndex", c.hypothesis));
        if (c.method >= 0) {
            auto* options = new StatOpt();
            options->est_meth = c.method;
            r->Set(new ParameterStatisticOptions("StatisticOptions", options));
        }
        if (c.grouping >= 0) {
            r->Set(new ParameterGroupingSettings("GroupingSettings", new GroupingSettings(c.grouping, 5)));
        }
        auto gen = ExpandedFrom(*r);
        ASSERT_TRUE(gen) << c.what;
        EXPECT_EQ(TitleOf(*gen), "Критерий Смирнова" + c.tail) << c.what;
    }

    // Three laws: short names; two: short descriptions; ten: "very long".
    // The other form reads neither the index nor the options.
    const struct {
        int laws;
        std::string tail;
    } counts[] = {
        {2, " N=20 N SH SC  n=1 N SH SC  n=2   ГСЧ=100"},
        {3, " N=20 Norm SH SC  n=1 Norm SH SC  n=2 Norm SH SC  n=3   ГСЧ=100"},
        {10, " N=20 very long  ГСЧ=100"},
    };
    for (const auto& c : counts) {
        std::vector<int> volumes;
        // Volumes 1, 2, 3 and so on differ for each law, so the title shows which volume went with
        // which law.
        for (int i = 1; i <= c.laws; ++i) volumes.push_back(i);
        auto r = Request(20, 0, {Criterion("Имя", "Полное", 1)}, volumes);
        // Set on purpose: the expected tails hold no "G(SlH1)", which shows that this form ignores
        // the index.
        r->Set(NewParameterInt("SampleToTestIndex", 1));
        auto gen = ExpandedFrom(*r);
        ASSERT_TRUE(gen) << c.laws;
        EXPECT_EQ(TitleOf(*gen), "Имя" + c.tail) << c.laws;
    }
}

TEST(TaskGeneratorExpand, EveryStatisticSampleHasAFileOfItsOwn) {
    // Two values of one parametrised criterion share the full name; the
    // same criterion twice; a full name with separators.
    auto r = Request(3, 0,
                     {Criterion("A", "Критерий", 4, "Criterion_X(2)"), Criterion("B", "Критерий", 4, "Criterion_X(3)"),
                      Criterion("C", "Критерий", 4, "Criterion_X(3)"), Criterion("D", "a/b\\c", 4, "Criterion_Y")});
    auto g = ExpandedFrom(*r);
    ASSERT_TRUE(g);
    const std::string tail = " N=3 G(SlH0) H0 N SH SC  n=50  OMP  ГСЧ=100.dat";
    // Criteria that share a full name are told apart by their fourth argument. The third criterion
    // repeats that as well and gets " 2". The last has a full name of its own, so nothing is
    // appended and only its separators turn into "_".
    EXPECT_EQ(FileOf(*g, 0), "Критерий Criterion_X(2)" + tail);
    EXPECT_EQ(FileOf(*g, 1), "Критерий Criterion_X(3)" + tail);
    EXPECT_EQ(FileOf(*g, 2), "Критерий Criterion_X(3) 2" + tail);
    EXPECT_EQ(FileOf(*g, 3), "a_b_c" + tail);
    // Titles are not changed.
    EXPECT_EQ(TitleOf(*g, 1), "B" + tail.substr(0, tail.size() - 4));

    // Saved into the current directory under their UTF-8 names, one file
    // each, with the values returned so far.
    ManualClock clock;
    ParametersSet job;
    ASSERT_EQ(g->GetNewJob(&job), 0);
    Compute(job, 4);
    // N = 3 fits into one job, so this return completes the work. ReturnJob also answers 0 for a
    // return it ignores, so the answer alone does not show that the values were taken.
    ASSERT_EQ(g->ReturnJob(&job), 0);
    EXPECT_EQ(g->SaveResults(), 0);
    for (int c = 0; c < 4; ++c) {
        // The generator keeps names in Windows-1251, while the name on disk is UTF-8.
        const std::filesystem::path path(platform::Cp1251ToUtf8(FileOf(*g, c)));
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
        EXPECT_EQ(path.parent_path(), std::filesystem::path()) << path;
        std::ifstream in(path);
        std::string title;
        std::getline(in, title);
        // getline removes only the line feed, so a line ended by CR LF would keep its CR and never
        // equal the title.
        if (!title.empty() && title.back() == '\r') title.pop_back();
        EXPECT_EQ(title, TitleOf(*g, c));
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().extension() == ".dat") ++files;
    // Holds only if the working directory has no other .dat files when the test starts.
    EXPECT_EQ(files, 4u);
}

TEST(TaskGeneratorExpand, RequestsItCannotUseAreRefused) {
    struct Case {
        const char* what;
        void (*change)(ParametersSet&);
    } cases[] = {
        {"no criteria", [](ParametersSet& r) { r.Remove("CriteriaList"); }},
        {"empty criteria", [](ParametersSet& r) { r.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector)); }},
        {"null criterion",
         [](ParametersSet& r) { r.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{nullptr})); }},
        {"no laws", [](ParametersSet& r) { r.Remove("DistributionsList"); }},
        {"no N", [](ParametersSet& r) { r.Remove("SampleNumber"); }},
        {"negative N", [](ParametersSet& r) { r.Set(NewParameterInt("SampleNumber", -1)); }},
        {"N of another kind", [](ParametersSet& r) { r.Set(NewParameterDouble("SampleNumber", 10)); }},
        {"no volumes", [](ParametersSet& r) { r.Remove("sampleVolumeList"); }},
        {"fewer volumes than laws",
         [](ParametersSet& r) { r.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>)); }},
        {"no seed", [](ParametersSet& r) { r.Remove("RNGSeed"); }},
        {"no thread count", [](ParametersSet& r) { r.Remove("NumberOfThreads"); }},
        {"no free flag", [](ParametersSet& r) { r.Remove("FreeSamplesOnDestroy"); }},
        {"job size 0", [](ParametersSet& r) { r.Set(NewParameterInt("ElementsPerThread", 0)); }},
        {"grouping of another kind", [](ParametersSet& r) { r.Set(NewParameterInt("GroupingSettings", 2)); }},
        {"a law its own check refuses",
         [](ParametersSet& r) {
             r.Set(new ParameterDistributionsList("DistributionsList",
                                                  new DistributionsList{new D22(2, 0, 0.5, 0, 75, 0)}));
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh, usable request, so its one change is the only reason for
        // a refusal.
        auto request = Request(10, 5);
        c.change(*request);
        // Built directly, since ExpandedFrom would discard the refused generator that is
        // questioned below.
        TaskGenerator g;
        EXPECT_EQ(g.Expand(request.get()), 0) << c.what;
        ParametersSet job;
        // The same answer as from a generator that was never expanded.
        EXPECT_EQ(g.GetNewJob(&job), -1) << c.what;
        EXPECT_TRUE(g.Jobs().empty()) << c.what;
    }
    // Expanded once only.
    auto g = Expanded(10, 5);
    // The temporary request lives until the end of this statement, long enough for the call. The
    // refused second expansion must leave the first one intact: 10 / 5 = 2 jobs, not the 4 of the
    // new request.
    EXPECT_EQ(g->Expand(Request(20, 5).get()), 0);
    EXPECT_EQ(g->Jobs().size(), 2u);
    EXPECT_EQ(g->StatisticSamples().size(), 1u);
}
