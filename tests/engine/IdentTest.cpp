// Identification of the best-fitting law and its report "ident.res".

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/D13Logistic.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/DistrManager.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "tests/engine/EngineRunTestUtil.h"
#include "tests/engine/EngineTestUtil.h"

using namespace enginetest;

namespace {

// The options identification copies, set for one test.
class OptionsScope {
public:
    // The initialisers save the options before the body overwrites them. SignLevel is saved but
    // not set, because the tests choose it themselves. Being the first member, run_ is built
    // before the options are read and destroyed after they are restored.
    OptionsScope()
        : method_(GlobalOptions.EstimateMethod), hypothesis_(GlobalOptions.Hypothesis),
          level_(GlobalOptions.SignLevel), type_(GlobalOptions.GroupType), count_(GlobalOptions.GroupNumb),
          robust_(GlobalOptions.Robust),
          w_{GlobalOptions.W0, GlobalOptions.W1, GlobalOptions.W2, GlobalOptions.W3, GlobalOptions.W4, GlobalOptions.W5,
             GlobalOptions.W6} {
        GlobalOptions.EstimateMethod = 0;
        GlobalOptions.Hypothesis = 0;
        GlobalOptions.GroupType = 3;
        GlobalOptions.GroupNumb = 7;
        GlobalOptions.Robust = 0;
        GlobalOptions.IdentGraph = 0;
        // Only the Kolmogorov statistic: its level is checked with scipy.
        GlobalOptions.W0 = GlobalOptions.W1 = GlobalOptions.W3 = GlobalOptions.W4 = GlobalOptions.W5 =
            GlobalOptions.W6 = 0;
        GlobalOptions.W2 = 1;
        // The report is appended to, so text left by an earlier test would spoil the comparisons
        // of the whole file.
        std::remove(Ident::kReportFileName);
    }
    ~OptionsScope() {
        GlobalOptions.EstimateMethod = method_;
        GlobalOptions.Hypothesis = hypothesis_;
        GlobalOptions.SignLevel = level_;
        GlobalOptions.GroupType = type_;
        GlobalOptions.GroupNumb = count_;
        GlobalOptions.Robust = robust_;
        // The pointers must stand in the same order as the values in the initialiser of w_, since
        // the loop pairs them by index.
        double* w[] = {&GlobalOptions.W0, &GlobalOptions.W1, &GlobalOptions.W2, &GlobalOptions.W3,
                       &GlobalOptions.W4, &GlobalOptions.W5, &GlobalOptions.W6};
        for (int i = 0; i < 7; ++i) *w[i] = w_[i];
        // Identification leaves its sample and law current. The tests own these objects, and the
        // registries must not keep pointing to them once the test is over.
        SampleManagerImpl::Instance().SetCurrent(nullptr);
        DistrManagerImpl::Instance()->SetCurrent(nullptr);
    }

private:
    RunScope run_;
    int method_, hypothesis_;
    double level_;
    int type_, count_, robust_;
    double w_[7];
};

// Fills up with blanks on the right and never cuts: Pad("N", 25) is the letter and 24 blanks,
// while a longer text comes back whole. The width counts bytes, as size() does.
std::string Pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Six decimals, as %f prints them: 0.5 becomes "0.500000".
std::string Fixed(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", x);
    return text;
}

// The parts of a sample block that Part of the sample's own services make.
std::string Summary(const Sample& s) {
    const std::string name = "summary_probe.txt";
    // Removed first so that the bytes read back come from this call alone. As the expected text is
    // made by the sample itself, the tests check where the summary stands in the report, not what
    // it says.
    std::remove(name.c_str());
    s.WriteSummary(name);
    return varko::test::ReadFileBytes(name);
}

std::string Points(const Sample& s) {
    // The separators are not uniform: a blank precedes the line break after most values, but not
    // after those of 0.99 and 0.1, the last but one in each list.
    auto Q = [&s](double p) { return Fixed(s.IntervalQuantile(p)); };
    return "\nВерхние Процентные точки:\n 0.85\t " + Q(0.85) + " \n 0.9\t " + Q(0.9) + " \n 0.95\t " + Q(0.95) +
           " \n 0.975\t " + Q(0.975) + " \n 0.99\t " + Q(0.99) + "\n 0.995\t " + Q(0.995) +
           "\nНижние Процентные точки:\n 0.005\t " + Q(0.005) + " \n 0.01\t " + Q(0.01) + " \n 0.025\t " + Q(0.025) +
           " \n 0.05\t " + Q(0.05) + " \n 0.1\t " + Q(0.1) + "\n 0.15\t " + Q(0.15);
}

// The measure must come already padded to eight characters, as in "0.28569 " or "0       ". The
// name takes 30 places and the law's text 100.
std::string PairLine(const Distribution& law, const std::string& measure, const char* verdict) {
    return "\n" + Pad(law.GetName(1), 30) + " \t" + measure + " \t" + verdict + "\t\t" + Pad(law.GetText(), 100);
}

// The scale is applied inside the shift, so a value is 10 + 2z; the other nesting would shift
// first and give a mean of 20. The closing zeros keep scale and shift from being estimated.
std::unique_ptr<Distribution> FixedNormal() { return std::make_unique<DShift>(new DScale(new D9(), 2, 0), 10, 0); }
std::unique_ptr<Distribution> FixedLogistic() {
    return std::make_unique<DShift>(new DScale(new D13(), 1.1, 0), 10, 0);
}

// Levels of the Kolmogorov statistic (6 N D + 1) / (6 sqrt N) on kTwenty: scipy
// 1.11, kstest(x, 'norm', args=(10, 2)) and kstest(x, 'logistic', args=(10, 1.1)),
// then kstwobign.sf: 0.28568972861498476 and 0.3367753164774678.
const std::string kNormalLevel = "0.28569 ";
const std::string kLogisticLevel = "0.33678 ";

}  // namespace

TEST(Identification, ReportOfOneSampleAndTwoLawsByTheLevelOfFitAppendedRunAfterRun) {
    OptionsScope options;
    // The value 1 chooses by the level of fit, where the greatest level wins.
    GlobalOptions.IdentCrit = 1;
    GlobalOptions.SignLevel = 0.05;
    auto sample = NamedExact("ident_one.dat", kTwenty);
    auto normal = FixedNormal();
    auto logistic = FixedLogistic();
    Ident ident;
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(ident.WriteIdentificationReport({sample.get()}, {normal.get(), logistic.get()}), Ident::kDone);

    // The header repeats the settings of OptionsScope; in the list of criteria only the Kolmogorov
    // statistic appears, as the other weights are 0.
    const std::string header = "\nИдентификация\n-------------\n"
                               "\nОценивание:             Метод максимального правдоподобия"
                               "\nКритерий идентификации: Максимум вероятности согласия"
                               "\nГипотеза:               простая"
                               "\nУровень значимости:     0.05"
                               "\nКритерии согласия:\n" +
                               Pad("Колмогорова", 30) + "  1.000 \n\n";
    // Blocks are numbered by the sample's place in the list, from 0. Both levels are above 0.05,
    // so neither law is rejected.
    const std::string block = "\n--- 0 ---\n" + Summary(*sample) + Points(*sample) + "\n" + Pad("Распределение", 30) +
                              " \tЗначение критерия\tГипотеза\n\nident_one.dat" +
                              PairLine(*normal, kNormalLevel, "не отвергается") +
                              PairLine(*logistic, kLogisticLevel, "не отвергается") + "\n\n";
    // Two tables close a run. The first names the best law of each sample, here the logistic with
    // 0.33678 against 0.28569. The second names the best sample of each law, so with a single
    // sample both laws show the same one.
    const std::string results = "\nРезультаты идентификации\n--------------------------\n\n\n" + Pad("Выборка", 25) +
                                " " + Pad("Распределение", 25) + " \tКритерий\n" + "\n" + Pad("ident_one.dat", 25) +
                                " " + Pad("Лог", 25) + " \t" + kLogisticLevel + "\n\n" + Pad("Распределение", 25) +
                                " " + Pad("Выборка", 25) + " \tКритерий\n" + "\n" + Pad("N", 25) + " " +
                                Pad("ident_one.dat", 25) + " \t" + kNormalLevel + "\n" + Pad("Лог", 25) + " " +
                                Pad("ident_one.dat", 25) + " \t" + kLogisticLevel;
    const std::string once = header + block + results;
    // Equality of the whole file shows that the second run adds the same text and leaves the first
    // untouched.
    EXPECT_EQ(varko::test::ReadFileBytes(Ident::kReportFileName), once + once);

    // The best law closes the sample's results file, and stays current.
    const std::vector<std::string> lines = Lines(Results(*sample));
    // Stepping back seven lines from the end is valid only if there are that many.
    ASSERT_GE(lines.size(), 7u);
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "ident_one.dat", "Наилучшее :", logistic->GetDescription(1),
                                              "Имя для .ini-файла:", logistic->GetText(), std::string(38, '=')}));
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), sample.get());
    // One sample, two laws and two runs make the four message passes expected below.
    EXPECT_EQ(DistrManagerImpl::Instance()->GetCurrent(), logistic.get());
    // One pass of the window messages per pair and run.
    EXPECT_EQ(GetNullEngineUi().messagePasses, 4);
}

TEST(Identification, ByTheEstimationValueEqualMeasuresNameTheFirstLaw) {
    OptionsScope options;
    GlobalOptions.IdentCrit = 0;
    // Lies between the two levels, 0.28569 and 0.33678, so the normal law is rejected and the
    // logistic one is not.
    GlobalOptions.SignLevel = 0.3;
    auto sample = NamedExact("ident_goal0.dat", kTwenty);
    auto normal = FixedNormal();
    auto logistic = FixedLogistic();
    Ident ident;
    // Nothing is estimated, so both measures are 0; the verdicts still come
    // from the levels.
    EXPECT_EQ(ident.WriteIdentificationReport({nullptr, sample.get()}, {normal.get(), nullptr, logistic.get()}),
              Ident::kDone);
    const std::string report = varko::test::ReadFileBytes(Ident::kReportFileName);
    // The list of criteria is missing from the header when the choice is by the estimation value,
    // although the verdicts still use them.
    EXPECT_EQ(report.find("Критерии согласия"), std::string::npos);
    EXPECT_NE(report.find("\nКритерий идентификации: Максимум статистики\n"), std::string::npos);
    // The null sample at index 0 is passed over but keeps its number, so the first block is number
    // 1.
    EXPECT_NE(report.find("\n--- 1 ---\n"), std::string::npos);
    EXPECT_NE(report.find(PairLine(*normal, "0       ", "отвергается")), std::string::npos);
    EXPECT_NE(report.find(PairLine(*logistic, "0       ", "не отвергается")), std::string::npos);
    // Taken up to the end of the file, so the comparison also shows that no second table follows.
    // The normal law is named although it was rejected: the tie at 0 goes to the first law.
    const std::string results = report.substr(report.find("\nРезультаты идентификации\n"));
    EXPECT_EQ(results, "\nРезультаты идентификации\n--------------------------\n\n\n" + Pad("Выборка", 25) + " " +
                           Pad("Распределение", 25) + " \tКритерий\n\n" + Pad("ident_goal0.dat", 25) + " " +
                           Pad("N", 25) + " \t0       ");
    // The results file ends in a fixed tail in which the fourth line from the end describes the
    // best law.
    EXPECT_EQ(Lines(Results(*sample)).end()[-4], normal->GetDescription(1));
    EXPECT_EQ(DistrManagerImpl::Instance()->GetCurrent(), normal.get());
}

TEST(Identification, AnUnboundedMeasureGetsNoLineAndEmptyListsDoNothing) {
    OptionsScope options;
    GlobalOptions.IdentCrit = 0;
    // Values beyond the support of the beta law: every estimate has the
    // objective of an impossible sample.
    auto sample = NamedExact("ident_impossible.dat", {1.5, 2, 2.5, 3, 3.5});
    // Each value is followed by its flag, so unlike in FixedNormal both parameters, 2 and 3, are
    // to be estimated.
    D20 beta(2, 1, 3, 1);
    Ident ident;
    EXPECT_EQ(ident.WriteIdentificationReport({sample.get()}, {&beta}), Ident::kDone);
    const std::string report = varko::test::ReadFileBytes(Ident::kReportFileName);
    // The first 32 characters are the line break, the name padded to 30 and one blank, so the
    // search finds a line for this law whatever its measure would be.
    EXPECT_EQ(report.find(PairLine(beta, "", "").substr(0, 32)), std::string::npos);
    // The table of results has its heading but no row.
    EXPECT_TRUE(report.ends_with(" \tКритерий\n"));
    // The sample's own results file still names the law as best; only the report leaves it out.
    EXPECT_EQ(Lines(Results(*sample)).end()[-4], beta.GetDescription(1));

    // Removed so that the empty text read at the end proves that neither call wrote a report.
    std::remove(Ident::kReportFileName);
    EXPECT_EQ(ident.WriteIdentificationReport({}, {&beta}), Ident::kNothingToDo);
    // A list that holds nothing but null laws counts as empty.
    EXPECT_EQ(ident.WriteIdentificationReport({sample.get()}, {nullptr}), Ident::kNothingToDo);
    EXPECT_EQ(varko::test::ReadFileBytes(Ident::kReportFileName), "");
}

TEST(Identification, WithoutASampleEveryRegisteredSampleInOrder) {
    OptionsScope options;
    GlobalOptions.IdentCrit = 1;
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // Samples left from elsewhere would be identified too and would shift the block numbers.
    registry.Clear();
    // release() gives up the test's ownership, so the sample must not be deleted here once it is
    // registered.
    ASSERT_TRUE(registry.Add(NamedExact("ident_reg0.dat", kTwenty).release(), "a", ""));
    std::vector<double> shifted;
    for (double v : kTwenty) shifted.push_back(v + 1);
    Sample* last = NamedExact("ident_reg1.dat", shifted).release();
    ASSERT_TRUE(registry.Add(last, "b", ""));
    auto normal = FixedNormal();
    Ident ident;
    EXPECT_EQ(ident.Identify(nullptr, {normal.get()}), Ident::kDone);
    const std::string report = varko::test::ReadFileBytes(Ident::kReportFileName);
    // The search text joins the block number to the file name, so it also fails when a sample gets
    // the wrong number.
    const std::size_t first = report.find("\n--- 0 ---\nИмя входного файла: ident_reg0.dat");
    const std::size_t second = report.find("\n--- 1 ---\nИмя входного файла: ident_reg1.dat");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(registry.GetCurrent(), last);
    // The current sample is one of those registered, so the pointer is reset before the registry
    // is emptied.
    registry.SetCurrent(nullptr);
    registry.Clear();
}

namespace {

// The main window as far as the status bar goes; the test thread is the GUI
// thread.
class StatusBar : public UiSink {
public:
    void AppendMessageLine(const std::string&) override {}
    void SetStatusPanelText(const std::string& text) override {
        // Keeps the names of the three stages and the empty text that clears the panel, and drops
        // other messages, whose number depends on the course of the estimation.
        if (text == "Оценивание" || text == "Проверка согласия" || text == "График" || text.empty())
            texts.push_back(text);
    }
    bool IsGuiThread() const override { return true; }
    void PostToGuiThread(std::function<void()> call) override { call(); }
    std::vector<std::string> texts;
};

// Windows that note whether the engine called itself busy.
class BusyWindows : public NullEngineUi {
public:
    void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) override {
        // The busy state is read inside the callback, as it is gone once the run has returned. The
        // call is then passed on, because the base class records the fits that the test examines.
        busyInShowFit = EngineBusy();
        NullEngineUi::ShowFit(sample, law, lawIntervals);
    }
    void ProcessMessages() override {
        busyInMessages = EngineBusy();
        NullEngineUi::ProcessMessages();
    }
    // Both start as false, so a window function that is never called fails the test as well.
    bool busyInShowFit = false, busyInMessages = false;
};

}  // namespace

TEST(Identification, StatusTextsGraphAndBusyWhileTheRunLetsMessagesThrough) {
    OptionsScope options;
    GlobalOptions.IdentCrit = 1;
    // Turns the graph on, which brings the call of ShowFit and the third status text.
    GlobalOptions.IdentGraph = 1;
    auto sample = NamedExact("ident_status.dat", kTwenty);
    auto normal = Normal(9, 2);
    BusyWindows windows;
    SetEngineUi(&windows);
    StatusBar bar;
    SetUiSink(&bar);
    Ident ident;
    EXPECT_FALSE(EngineBusy());
    EXPECT_EQ(ident.IdentifyOne(sample.get(), normal.get()), Ident::kDone);
    // Bar and windows are locals, so both are taken out before the checks; no later call can then
    // reach them after their end.
    SetUiSink(nullptr);
    SetEngineUi(nullptr);
    EXPECT_FALSE(EngineBusy());
    EXPECT_TRUE(windows.busyInShowFit);
    EXPECT_TRUE(windows.busyInMessages);
    ASSERT_EQ(windows.fits.size(), 1u);
    EXPECT_EQ(windows.fits[0].sample, sample.get());
    // The maximiser's own status lines come between; these four come in order.
    std::vector<std::string> driver;
    // Folds neighbouring repeats into one, so a stage that reports itself twice in a row counts
    // once. A stage that came back after another would still show.
    for (const std::string& t : bar.texts)
        if (driver.empty() || t != driver.back()) driver.push_back(t);
    EXPECT_EQ(driver, (std::vector<std::string>{"Оценивание", "Проверка согласия", "График", ""}));
}

TEST(Identification, TheEngineObjectOwnsItsThresholdsAndReleasesTheOwnGroupingPoints) {
    // Set before the Ident exists, to show that its constructor keeps the points and its
    // destructor drops them. Own points therefore have to be set again for the next Ident.
    SetOwnGroupPoints({1.0, 2.0});
    {
        Ident ident;
        EXPECT_EQ(ident.FirstThreshold()->GetLevel(), 2);
        EXPECT_EQ(ident.SecondThreshold()->GetLevel(), 5);
        EXPECT_EQ(ident.ThirdThreshold()->GetLevel(), 2);
        // Two inner points divide the line into three groups.
        EXPECT_EQ(GlobalOptions.OwnGroupNumb, 3);
    }
    EXPECT_EQ(GlobalOptions.OwnGroupNumb, 0);
    EXPECT_TRUE(GlobalOptions.OwnGroupPoints.empty());
}
