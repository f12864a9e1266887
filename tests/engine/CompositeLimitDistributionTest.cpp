// The lookup of limiting laws of composite hypotheses in "NPCS.xml", on
// small fixture tables written in code page 1251.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/CompositeLimitDistribution.h"
#include "tests/engine/EngineTestUtil.h"

using namespace enginetest;

namespace {

// A law of four parameters of given kinds and a name with blanks and brackets.
class ShapedLaw : public esttest::FreeLaw {
public:
    // The values go to the base constructor, while kinds and flags are inherited members and so
    // can only be assigned in the body. The three vectors run in parallel: entry i of each
    // describes parameter i.
    ShapedLaw(std::vector<int> kinds_, std::vector<int> flags_, std::vector<double> values_)
        : FreeLaw(std::move(values_)) {
        kinds = std::move(kinds_);
        flags = std::move(flags_);
    }
    // The table's element for this law is the same text with each blank and each bracket turned
    // into one underscore, so " (" and ") " both become "__". The two spellings must change
    // together.
    std::string GetName(int) const override { return "Модуль (многомерного) нормального распределения"; }
    // Differs from the name, so a lookup keyed by the description would miss the table's element.
    std::string GetDescription(int) const override { return "Модуль-описание"; }
};

// Nested as statistic, estimation method, law, then the set of estimated parameters. The order of
// entries matters: the FormForm1 without "Form" stands between 2.0 and 3.0, and the plain All
// comes before the one with 0.5.
const char kTable[] =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<NPCS>\n"
    " <Kolm>\n"
    "  <OMP>\n"
    "   <Нормальное><Both>kolm-omp-both</Both><Scale>kolm-omp-scale</Scale></Нормальное>\n"
    "   <Модуль__многомерного__нормального_распределения>\n"
    "    <ShiftScaleForm1>ssf1</ShiftScaleForm1>\n"
    "    <FormForm1 Form=\"1.0\">ff-1</FormForm1>\n"
    "    <FormForm1 Form=\"2.0\">ff-2</FormForm1>\n"
    "    <FormForm1>ff-none</FormForm1>\n"
    "    <FormForm1 Form=\"3.0\">ff-3</FormForm1>\n"
    "    <All>all-plain</All>\n"
    "    <All Form=\"0.5\">all-0.5</All>\n"
    "   </Модуль__многомерного__нормального_распределения>\n"
    "  </OMP>\n"
    "  <MD><Нормальное><Both>kolm-md-both</Both></Нормальное></MD>\n"
    " </Kolm>\n"
    " <Smirn><MD><Нормальное><Both>smirn-md-both</Both></Нормальное></MD></Smirn>\n"
    "</NPCS>\n";

class NpcsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing slash is required, since Write appends the file name directly.
        folder_ = (std::filesystem::current_path() / "npcs").string() + "/";
        std::filesystem::create_directories(folder_);
        SetCompositeLimitDistributionFolder(folder_);
        savedMethod_ = GlobalOptions.EstimateMethod;
        GlobalOptions.EstimateMethod = 0;
    }
    // The method and the folder are global settings that outlive the fixture, so both are changed
    // back here to keep later tests from depending on this one.
    void TearDown() override {
        GlobalOptions.EstimateMethod = savedMethod_;
        std::filesystem::remove_all(folder_);
        SetCompositeLimitDistributionFolder("");
    }
    // Binary mode keeps the bytes exactly as in the literal. The reload is part of writing,
    // because a table already read would otherwise go on answering.
    void Write(const char* text) {
        std::FILE* f = std::fopen((folder_ + kCompositeLimitDistributionsFile).c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
        ReloadCompositeLimitDistributions();
    }

    std::string folder_;
    int savedMethod_ = 0;
};

}  // namespace

TEST_F(NpcsFixture, LookupByStatisticMethodLawAndEstimatedParameters) {
    Write(kTable);
    struct Case {
        const char* name;
        int method;
        int statistic;
        std::vector<int> kinds, flags;
        std::vector<double> values;
        // An empty string means that no entry is found.
        const char* expected;
    };
    // The arguments come as shift, scale, but the vectors hold scale first, the parameter order of
    // the normal law: normal(0, 1) gives flags {1, 0}, only the scale estimated.
    auto normal = [](int shift, int scale) {
        return std::make_pair(std::vector<int>{kScaleKind, kShiftKind}, std::vector<int>{scale, shift});
    };
    // The table does hold a Smirn entry for MD, yet methods 2 and 4 with statistic 3 must not
    // return it. For "Form", 2.4 lies 0.4 from 2.0 and 0.6 from 3.0, 2.5 is a tie, and -7 still
    // takes the nearest, 1.0. In the All case the shape 0.5 matches the second entry exactly, and
    // the first is still the one returned.
    const Case cases[] = {
        {"normal ML Kolm Both", 0, 2, normal(1, 1).first, normal(1, 1).second, {1, 0}, "kolm-omp-both"},
        {"normal ML scale only", 0, 2, normal(0, 1).first, normal(0, 1).second, {1, 0}, "kolm-omp-scale"},
        {"KOLM with Kolmogorov", 2, 2, normal(1, 1).first, normal(1, 1).second, {1, 0}, "kolm-md-both"},
        {"KOLM with Smirnov", 2, 3, normal(1, 1).first, normal(1, 1).second, {1, 0}, ""},
        {"MISES with Smirnov", 4, 3, normal(1, 1).first, normal(1, 1).second, {1, 0}, ""},
        {"statistic 6", 0, 6, normal(1, 1).first, normal(1, 1).second, {1, 0}, ""},
        {"nothing estimated", 0, 2, normal(0, 0).first, normal(0, 0).second, {1, 0}, ""},
        {"ShiftScaleForm1", 0, 2, {kShiftKind, kScaleKind, kShapeKind, kShapeKind}, {1, 1, 0, 1}, {0, 1, 2, 5},
         "ssf1"},
        // FormForm1 with phi the first shape: the nearest "Form", the earlier on a tie, the
        // entry without "Form" passed over.
        {"FormForm1 2.4", 0, 2, {kShapeKind, kShapeKind}, {1, 1}, {2.4, 9}, "ff-2"},
        {"FormForm1 2.5", 0, 2, {kShapeKind, kShapeKind}, {1, 1}, {2.5, 9}, "ff-2"},
        {"FormForm1 2.6", 0, 2, {kShapeKind, kShapeKind}, {1, 1}, {2.6, 9}, "ff-3"},
        {"FormForm1 -7", 0, 2, {kShapeKind, kShapeKind}, {1, 1}, {-7, 9}, "ff-1"},
        // A first entry without "Form" is taken as it stands.
        {"All", 0, 2, {kLowerThresholdKind, kBoundedScaleKind, kShapeKind}, {1, 1, 1}, {0, 1, 0.5}, "all-plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalOptions.EstimateMethod = c.method;
        // Only the rows built by normal() have two kinds with the scale first; the others go
        // through ShapedLaw.
        if (c.kinds.size() == 2 && c.kinds[0] == kScaleKind) {
            // Normal takes the shift first, hence values[1] before values[0].
            auto law = Normal(c.values[1], c.values[0]);
            law->SetEstimated(esttest::kScale, c.flags[0]);
            law->SetEstimated(esttest::kShift, c.flags[1]);
            EXPECT_EQ(LookupCompositeLimitDistribution(*law, c.statistic, nullptr), c.expected);
        } else {
            ShapedLaw law(c.kinds, c.flags, c.values);
            EXPECT_EQ(LookupCompositeLimitDistribution(law, c.statistic, nullptr), c.expected);
        }
    }
}

TEST_F(NpcsFixture, MissingFileOrEntry) {
    LogConfig log;
    auto law = Normal(0, 1);
    // The log's size serves as a starting offset, so that the counts below see only text added
    // after it.
    auto logged = [] { return sampletest::LogText().size(); };
    // No file: nothing found and nothing logged.
    ReloadCompositeLimitDistributions();
    std::size_t from = logged();
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 2, &log), "");
    EXPECT_EQ(logged(), from);

    // A table without the law: its description and the message, at level 3.
    Write(kTable);
    ShapedLaw other({kShapeKind}, {1}, {1});
    from = logged();
    // The normal law has entries under Kolm and Smirn, but statistic 4 leads to none of them.
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 4, &log), "");
    EXPECT_EQ(sampletest::LogCount("Нормальное", from), 1);
    EXPECT_EQ(sampletest::LogCount("Для проверяемой сложной гипотезы нет предельного распределения!", from), 1);
    LogConfig quiet;
    // A level above that of the messages silences them, while the result stays empty.
    quiet.SetLevel(4);
    from = logged();
    EXPECT_EQ(LookupCompositeLimitDistribution(other, 2, &quiet), "");
    EXPECT_EQ(logged(), from);

    // The table is read once: a changed file counts after a reload only.
    std::FILE* f = std::fopen((folder_ + kCompositeLimitDistributionsFile).c_str(), "wb");
    // Written by hand, because Write would reload at once and hide that the old table is still in
    // use.
    std::fputs("<NPCS><Kolm><OMP><Нормальное><Both>new</Both></Нормальное></OMP></Kolm></NPCS>", f);
    std::fclose(f);
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 2, nullptr), "kolm-omp-both");
    ReloadCompositeLimitDistributions();
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 2, nullptr), "new");
    // Not XML: nothing.
    Write("<NPCS><Kolm>");
    EXPECT_EQ(LookupCompositeLimitDistribution(*law, 2, nullptr), "");
}
