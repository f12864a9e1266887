/*
 * Runs the simulation of test statistics as a whole and judges it by what it leaves behind: result
 * files, checkpoints and status texts. A test sets the global options, opens a folder, lets an
 * Ident draw the samples and looks for results under names rebuilt here. The names carry laws,
 * sizes, seed and grouping, so a wrong setting shows up as a missing file. SteppingClock and
 * StatusSink replace process-wide services, so they must be installed before a run and outlive it.
 * Runs that should draw the same random numbers are compared for exact equality.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ctime>
#include <fstream>
#include <functional>

#include "engine/Ident.h"
#include "engine/ParametrsForModeling.h"
#include "params/StatOpt.h"
#include "core/Log.h"
#include "tasks/TaskClock.h"
#include "tests/engine/SimulationTestUtil.h"

namespace {

using simtest::Bytes;
using simtest::Exists;

// The form that Normal(0,1) takes in file names and titles, with four decimals for each parameter.
constexpr char kN01[] = "N(0.0000,1.0000)";

// A calendar clock that moves on by a fixed step at every reading.
class SteppingClock : public TaskClock {
public:
    // Registers itself for the whole process; the destructor passes a null pointer to end that, so
    // the object's scope has to enclose the run it times.
    explicit SteppingClock(std::time_t step) : step_(step) { SetTaskClock(this); }
    ~SteppingClock() override { SetTaskClock(nullptr); }
    void Sleep(int) override {}
    // Moves on before it returns, so the first reading is already one step past the start:
    // 1800000001 with a step of 1. Time depends only on the number of readings, which makes
    // measured speed and expected end exact.
    std::time_t Now() override { return now_ += step_; }

private:
    std::time_t step_;
    std::time_t now_ = 1800000000;
};

// Only the Kolmogorov statistic, with the given weight; equal-frequency
// grouping of 7 intervals and likelihood estimation.
void KolmogorovOnly(double weight = 1) {
    // The third weight belongs to W2, the Kolmogorov statistic. It is a parameter because one test
    // needs a fraction to see how a checkpoint writes it.
    simtest::OptionsScope::Weights(0, 0, weight, 0, 0, 0);
    GlobalOptions.GroupType = 3;
    GlobalOptions.GroupNumb = 7;
    GlobalOptions.EstimateMethod = 0;
    GlobalOptions.Nik = 0;
}

// Rebuilds the expected result name. The text "EFG 7" is fixed here, so callers must keep the
// grouping that KolmogorovOnly sets. An empty kinds leaves two blanks after the comma, and last (a
// skip count or start number) stands directly before the extension: N=5, n=20, P=0 and seed 9 end
// in "N=5 ; n=20 ; P=0 ,  м.о. 0 RND 9 EFG 7 .dat".
std::string KolmogorovName(const std::string& h0, const std::string& h1, const char* hyp, int N, int n, int P,
                           const std::string& kinds, int seed, const std::string& last) {
    return "G[S_kolm;G(КолмогороваlH" + std::string(hyp) + "); H0 " + h0 + " H1 " + h1 + "  N=" + std::to_string(N) +
           " ; n=" + std::to_string(n) + " ; P=" + std::to_string(P) + " , " + kinds + " м.о. 0 RND " +
           std::to_string(seed) + " EFG 7 " + last + ".dat";
}

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<std::string> Lines(const std::string& cp1251Name) {
    std::vector<std::string> out;
    std::ifstream in(platform::ToOsPath(cp1251Name));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(SimulateStatistics, TitlesAndNamesUnderH0AndH1WithNikulin) {
    simtest::OptionsScope options;
    simtest::Folder folder("statistics-names");
    // Three weights are set, so a run writes three files, one for each selected statistic.
    simtest::OptionsScope::Weights(1, 1, 1, 0, 0, 0);
    GlobalOptions.GroupType = 3;
    GlobalOptions.GroupNumb = 7;
    GlobalOptions.EstimateMethod = 0;
    GlobalOptions.Nik = 1;
    Ident ident;
    auto h0 = simtest::Law("Normal(0,1)");
    auto h1 = simtest::Law("Normal(0.5,1)");
    // After the two laws come the number of samples, the sample size, the seed, the checkpoint
    // switch, the resume switch, the checkpoint name and the number of draws to skip. Passing one
    // law twice gives names marked lH0.
    ident.SimulateStatistics(h0.get(), h0.get(), 5, 20, 9, 0, 0, nullptr, 0);
    const std::string rest = " ; n=20 ; P=0 ,  м.о. 0 RND 9 EFG 7 .dat";
    const std::string laws = std::string(" H0 ") + kN01 + " H1 " + kN01;
    // The blanks before N are part of the names: one for the likelihood ratio under H0, but two
    // for the other statistics and for the likelihood ratio under H1.
    EXPECT_TRUE(Exists("G[S_lr;G(Отношения правдоподобияlH0);" + laws + " N=5" + rest));
    EXPECT_TRUE(Exists("G[S_chi2_Nik;G(Хи-квадрат Пирсона c попр.НикулинаlH0);" + laws + "  N=5" + rest));
    const std::string kolm = KolmogorovName(kN01, kN01, "0", 5, 20, 0, "", 9, "");
    ASSERT_TRUE(Exists(kolm));
    // The title in the file is its name without the leading "G[S_kolm;" and the extension,
    // including the blank at the end.
    EXPECT_EQ(simtest::FirstLine(kolm), "G(КолмогороваlH0);" + laws + "  N=5 ; n=20 ; P=0 ,  м.о. 0 RND 9 EFG 7 ");
    EXPECT_EQ(simtest::Folder::Files().size(), 3u);
    EXPECT_EQ(simtest::Values(kolm).size(), 5u);

    ident.SimulateStatistics(h0.get(), h1.get(), 5, 20, 9, 0, 0, nullptr, 0);
    const std::string laws1 = std::string(" H0 ") + kN01 + " H1 N(0.5000,1.0000)";
    EXPECT_TRUE(Exists("G[S_lr;G(Отношения правдоподобияlH1);" + laws1 + "  N=5" + rest));
    EXPECT_TRUE(Exists("G[S_chi2_Nik;G(Хи-квадрат Пирсона c попр.НикулинаlH1);" + laws1 + "  N=5" + rest));
    EXPECT_TRUE(Exists(KolmogorovName(kN01, "N(0.5000,1.0000)", "1", 5, 20, 0, "", 9, "")));
    // The second law changes the names, so the second run adds three files to the first three
    // instead of replacing them.
    EXPECT_EQ(simtest::Folder::Files().size(), 6u);
    // Both switches are on at the end when they were on before.
    EXPECT_EQ(GlobalOptions.Echo, 1);
    EXPECT_EQ(GlobalOptions.NuclearEstimate, 1);
}

TEST(SimulateStatistics, KindTokenOfAShapeAtIndexTwo) {
    simtest::OptionsScope options;
    simtest::Folder folder("statistics-kinds");
    KolmogorovOnly();
    Ident ident;
    // The question mark has the third parameter estimated, which gives P=1 and the token F2, as
    // indices count from 0.
    auto h0 = simtest::Law("D22(2,3,1.5?)");
    // Estimation changes parameter values, so the text is kept to show that the caller's law comes
    // through the run unchanged.
    const std::string before = h0->GetText();
    ident.SimulateStatistics(h0.get(), h0.get(), 2, 10, 3, 0, 0, nullptr, 0);
    const std::string d = "Бе-III (2.0000,3.0000,1.5000)";
    EXPECT_TRUE(Exists(KolmogorovName(d, d, "0", 2, 10, 1, "F2,", 3, ""))) << simtest::Folder::Files().at(0);
    EXPECT_EQ(h0->GetText(), before);

    // The batch writes the index in a field of ten.
    ParametrsForModeling record;
    record.sampleCount = 2;
    record.sampleSize = 10;
    record.seed = 3;
    record.options = std::make_unique<StatOpt>();
    // AddDistribution clones the law it is given, so this one entry can serve as both H0 and H1.
    ModDistrCont entry(h0->Clone());
    record.AddDistribution(entry);
    record.AddDistribution(entry);
    ident.SimulateStatisticsMulti(record);
    EXPECT_TRUE(Exists(KolmogorovName(d, d, "0", 2, 10, 1, "F         2,", 3, "")));
}

TEST(SimulateStatistics, CheckpointIntervalBySizeAndByMeasuredSpeed) {
    simtest::OptionsScope options;
    KolmogorovOnly(0.3);
    Ident ident;
    auto h0 = simtest::Law("Normal(0,1)");
    struct Case {
        const char* folder;
        int N;
        std::time_t secondsPerReading;
        int stopAtSample;
        const char* rndStep;
        const char* bkStep;
    };
    // One second per hundred samples leaves the interval alone; ten seconds
    // per sample make it the 360 samples of an hour.
    for (const Case c : {Case{"bk-20000", 20000, 1, 1002, "rnd_step=5005", "bk_step=1000"},
                         Case{"bk-20001", 20001, 1, 2002, "rnd_step=10005", "bk_step=2000"},
                         Case{"bk-speed", 20000, 1000, 400, "rnd_step=1805", "bk_step=360"}}) {
        // The checkpoint is later found by its extension alone, so each case gets its own folder.
        simtest::Folder folder(c.folder);
        SteppingClock clock(c.secondsPerReading);
        // The run must be cut off after the checkpoint is written but before the next is due. In
        // the first case the checkpoint follows the sample of index 1000 and the stop comes at
        // call 1003.
        simtest::StopAtCall(c.stopAtSample + 1);
        EXPECT_THROW(ident.SimulateStatistics(h0.get(), h0.get(), c.N, 5, 9, 1, 0, nullptr, 0), simtest::Stop);
        std::string checkpoint;
        // The listing is in UTF-8 while Lines expects a cp1251 name, hence the conversion.
        for (const auto& f : simtest::Folder::Files())
            if (f.size() > 6 && f.substr(f.size() - 6) == ".datsr") checkpoint = platform::Utf8ToCp1251(f);
        ASSERT_FALSE(checkpoint.empty()) << c.folder;
        const auto lines = Lines(checkpoint);
        // The checks below address lines by position, so the order and number of lines are part of
        // the checkpoint format. The assertion also keeps the indexing within bounds.
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[0], "N=" + std::to_string(c.N));
        EXPECT_EQ(lines[5], "true_H=0");
        // rnd_step counts the draws used so far. Samples 0 to 1000 are 1001 samples of 5 values,
        // which gives 5005; with an interval of 360 it is 361 * 5 = 1805.
        EXPECT_EQ(lines[7], c.rndStep) << c.folder;
        // The interval is 1000 for 20000 samples and 2000 for 20001. In the slow case 1000 seconds
        // per hundred samples are 10 seconds each, and 3600 / 10 = 360.
        EXPECT_EQ(lines[8], c.bkStep) << c.folder;
        // A weight of 0.3 selects its statistic and is written as 0.
        EXPECT_EQ(lines[11], "W2=0");
        // A statistic that was not selected has no result file, so its name stays empty.
        EXPECT_EQ(lines[16], "W0Sampl=");
        EXPECT_EQ(lines[18], "W2Sampl=" + KolmogorovName(kN01, kN01, "0", c.N, 5, 0, "", 9, ""));
        EXPECT_EQ(lines[22], "DH0=" + h0->GetText());
        EXPECT_EQ(lines[24], "ipDH0=00");
        // The stop is shared state; without this it would still be armed for later runs.
        simtest::StopNever();
    }
}

TEST(SimulateStatistics, SkipCountAdvancesTheGenerator) {
    simtest::OptionsScope options;
    simtest::Folder folder("statistics-skip");
    KolmogorovOnly();
    Ident ident;
    auto h0 = simtest::Law("Normal(0,1)");
    // The skip count ends up in the file name, so this run and the next one, with the same seed,
    // do not write to the same file.
    ident.SimulateStatistics(h0.get(), h0.get(), 3, 20, 9, 0, 0, nullptr, 500);
    // 28 samples are the 25 that the skip passes over plus the 3 to compare.
    ident.SimulateStatistics(h0.get(), h0.get(), 28, 20, 9, 0, 0, nullptr, 0);
    const auto skipped = simtest::Values(KolmogorovName(kN01, kN01, "0", 3, 20, 0, "", 9, "500"));
    const auto plain = simtest::Values(KolmogorovName(kN01, kN01, "0", 28, 20, 0, "", 9, ""));
    ASSERT_EQ(skipped.size(), 3u);
    ASSERT_EQ(plain.size(), 28u);
    // 500 draws are the 25 samples of 20 before.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(skipped[i], plain[i + 25]);
}

TEST(SimulateStatistics, ResumedRunEqualsUninterruptedAndRefusesTamperedCheckpoints) {
    simtest::OptionsScope options;
    KolmogorovOnly();
    Ident ident;
    auto h0 = simtest::Law("Normal(0,1)");
    const std::string name = KolmogorovName(kN01, kN01, "0", 1200, 20, 0, "", 9, "");
    // The numbers after the laws are padded to a fixed width: N first, then n, with the seed last.
    // One blank too few and the file is not found.
    const std::string checkpoint = std::string("SR Колмогорова EFG           7 ") + kN01 + " " + kN01 +
                                   "       1200         20          0          0          9.datsr";
    std::string whole;
    {
        // Both runs use the same file names, so the uninterrupted one gets an inner folder and its
        // bytes are kept in whole.
        simtest::Folder folder("resume-whole");
        ident.SimulateStatistics(h0.get(), h0.get(), 1200, 20, 9, 1, 0, nullptr, 0);
        whole = Bytes(name);
        // The checkpoint is still there after a run that reached its end.
        ASSERT_TRUE(Exists(checkpoint));
        // 1001 samples of 20 values, those of index 0 to 1000, make 20020 draws.
        EXPECT_EQ(Lines(checkpoint)[7], "rnd_step=20020");
    }
    simtest::Folder folder("resume-parts");
    // Call 1101 lies past the checkpoint at index 1000 and before the end at 1200, so samples
    // drawn after the checkpoint are lost and have to be drawn again on resumption.
    simtest::StopAtCall(1101);
    EXPECT_THROW(ident.SimulateStatistics(h0.get(), h0.get(), 1200, 20, 9, 1, 0, nullptr, 0), simtest::Stop);
    simtest::StopNever();
    const std::string good = Bytes(checkpoint);
    ASSERT_NE(Bytes(name), whole);  // the values after sample 1000 are still missing

    // Tampered copies are refused before any file is touched.
    auto tamper = [&](const std::string& from, const std::string& to, std::size_t cut = std::string::npos) {
        std::string text = good;
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        if (cut != std::string::npos) text = text.substr(0, cut);
        std::ofstream(platform::ToOsPath("t.datsr"), std::ios::binary) << text;
    };
    const std::string stored = Bytes(name);
    struct Case {
        const char* what;
        std::string from, to;
        std::size_t cut;
    };
    // In turn: a result name that leads out of the folder, an N that disagrees with the call, a
    // text that ends three characters after "DH1=", and an estimation flag that the law in the
    // call does not have.
    for (const Case& c : {Case{"name", "W2Sampl=G[", "W2Sampl=../x/G[", std::string::npos},
                          Case{"N", "N=1200\n", "N=1300\n", std::string::npos},
                          Case{"cut line", "", "", good.find("DH1=") + 7},
                          Case{"flags", "ipDH0=00", "ipDH0=01", std::string::npos}}) {
        tamper(c.from, c.to, c.cut);
        // Taken after t.datsr is written, so the changed copy itself does not count as a
        // difference.
        const auto files = simtest::Folder::Files();
        ident.SimulateStatistics(h0.get(), h0.get(), 1200, 20, 9, 0, 1, "t.datsr", 0);
        EXPECT_EQ(Bytes(name), stored) << c.what;
        EXPECT_EQ(Bytes(checkpoint), good) << c.what;
        EXPECT_EQ(simtest::Folder::Files(), files) << c.what;
    }
    // A checkpoint of another run is refused as well.
    ident.SimulateStatistics(h0.get(), h0.get(), 1200, 20, 10, 0, 1, checkpoint.c_str(), 0);
    EXPECT_EQ(Bytes(name), stored);

    // The same checkpoint with matching arguments is accepted after the refusals, and the
    // completed file equals the uninterrupted one byte for byte.
    ident.SimulateStatistics(h0.get(), h0.get(), 1200, 20, 9, 0, 1, checkpoint.c_str(), 0);
    EXPECT_EQ(Bytes(name), whole);
}

TEST(SimulateStatisticsMulti, TakesItsInputsFromTheRecordOnCopies) {
    simtest::OptionsScope options;
    simtest::Folder folder("multi");
    KolmogorovOnly();
    // Both switches are off beforehand, so the checks at the end show that the earlier setting
    // comes back and not simply the value 1.
    GlobalOptions.Echo = 0;
    GlobalOptions.NuclearEstimate = 0;
    Ident ident;
    auto h0 = simtest::Law("Normal(0?,1)");
    auto h1 = simtest::Law("Normal(0.5,1)");
    const std::string before = h0->GetText();
    // Builds a fresh record at each call. The laws are cloned into it, so h0 and h1 can be
    // compared with their earlier text afterwards.
    auto record = [&](int seed, std::int64_t start, int truth) {
        auto r = std::make_unique<ParametrsForModeling>();
        r->trueHypothesis = truth;
        r->sampleCount = 4;
        r->sampleSize = 10;
        r->seed = seed;
        r->startNumber = start;
        r->options = std::make_unique<StatOpt>();
        r->sampleType = std::make_unique<MPSampleType>();
        r->sampleType->type = 3;  // not read: the samples are exact all the same
        ModDistrCont e0(h0->Clone()), e1(h1->Clone());
        r->AddDistribution(e0);
        r->AddDistribution(e1);
        return r;
    };
    // A start number takes the place of the seed in the generator, while the name keeps seed 100
    // and adds 37 in a field of ten. The run with seed 37 and no start number must therefore give
    // the same values.
    ident.SimulateStatisticsMulti(*record(100, 37, 0));
    ident.SimulateStatisticsMulti(*record(37, 0, 0));
    // Under H0 the samples come from the first law, which the H1 field shows.
    const std::string started = KolmogorovName(kN01, kN01, "0", 4, 10, 1, "SH,", 100, "        37");
    const std::string plain = KolmogorovName(kN01, kN01, "0", 4, 10, 1, "SH,", 37, "");
    ASSERT_TRUE(Exists(started));
    ASSERT_TRUE(Exists(plain));
    EXPECT_EQ(simtest::Values(started), simtest::Values(plain));

    // With trueHypothesis at 1 the samples come from the second law, so the values differ from
    // those of the run above although the seed is the same.
    ident.SimulateStatisticsMulti(*record(37, 0, 1));
    EXPECT_TRUE(Exists(KolmogorovName(kN01, "N(0.5000,1.0000)", "1", 4, 10, 1, "SH,", 37, "")));
    EXPECT_NE(simtest::Values(KolmogorovName(kN01, "N(0.5000,1.0000)", "1", 4, 10, 1, "SH,", 37, "")),
              simtest::Values(plain));

    EXPECT_EQ(h0->GetText(), before);
    EXPECT_EQ(GlobalOptions.Echo, 0);
    EXPECT_EQ(GlobalOptions.NuclearEstimate, 0);

    // A resumption without a name, and a record of one law, are refused.
    const auto files = simtest::Folder::Files();
    auto noName = record(37, 0, 0);
    // The record has no checkpointName, so there is nothing to resume from.
    noName->resume = 1;
    ident.SimulateStatisticsMulti(*noName);
    auto oneLaw = record(37, 0, 0);
    oneLaw->distributions.pop_back();
    ident.SimulateStatisticsMulti(*oneLaw);
    EXPECT_EQ(simtest::Folder::Files(), files);
}

}  // namespace

namespace {

// Collects the status texts the runs show.
class StatusSink : public UiSink {
public:
    StatusSink() { SetUiSink(this); }
    ~StatusSink() override { SetUiSink(nullptr); }
    void AppendMessageLine(const std::string&) override {}
    void SetStatusPanelText(const std::string& text) override { texts.push_back(text); }
    bool IsGuiThread() const override { return true; }
    // Runs the call at once on the same thread, so texts arrive in the order in which the run
    // shows them.
    void PostToGuiThread(std::function<void()> call) override { call(); }
    std::vector<std::string> texts;
};

TEST(SimulateStatistics, StatusShowsEveryHundredWithTheExpectedEnd) {
    simtest::OptionsScope options;
    simtest::Folder folder("statistics-status");
    KolmogorovOnly();
    Ident ident;
    auto h0 = simtest::Law("Normal(0,1)");
    // Has to be installed before the run, whose first reading is the start time.
    SteppingClock clock(1);
    StatusSink sink;
    ident.SimulateStatistics(h0.get(), h0.get(), 250, 5, 9, 0, 0, nullptr, 0);
    // The clock read 1800000001 at the start and 1800000002 after the
    // sample of index 100: 0.01 s a sample, 150 samples to go.
    const std::time_t end = 1800000003;
    // Of 250 samples only the indices 100 and 200 are reported. The first text has no end time, as
    // the speed is measured only from there on.
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[0], "100");
    // 150 samples at 0.01 s are 1.5 s; added to 1800000002 and cut to whole seconds this gives
    // 1800000003. ctime ends its text with a line break, which is part of the expected status.
    EXPECT_EQ(sink.texts[1], std::string("200 Приблизительное время окончания ") + std::ctime(&end));

    sink.texts.clear();
    auto law = simtest::Law("Normal(0?,1)");
    ident.SimulateEstimates(law.get(), 100, 10, 100, 3, 0);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"100"});
}

}  // namespace
