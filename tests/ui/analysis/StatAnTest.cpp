// The older analysis window driven as a user drives it: the options it
// shows and sets, identification through the engine, anomalous
// observations saved apart from their source, and the window while the
// engine works.

#include "ui/analysis/StatAn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "core/GuiThread.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "criteria/framework/CompositeLimitingLaw.h"
#include "engine/CompositeLimitDistribution.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "distributions/D14Weibull.h"
#include "distributions/DScale.h"
#include "tests/samples/LungData.h"
#include "tests/ui/analysis/AnalysisFixtures.h"
#include "ui/analysis/StatisticalAnalysis.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MainWindowEngineUi.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "StatAn";

class StatAnTest : public shelltest::ShellWindowTest {
protected:
    StatAnTest() {
        SetIdent(new Ident);
        GetNullEngineUi().Reset();
    }
    ~StatAnTest() override {
        delete GetIdent();
        SetIdent(nullptr);
        GetNullEngineUi().Reset();
    }
    Distribution* AddLaw(const std::string& text, const std::string& name) {
        Distribution* law = DistrManagerImpl::Instance()->CreateAndAdd(text, name, "");
        EXPECT_NE(law, nullptr) << text;
        return law;
    }
    TStatAn* Open() {
        form_ = new TStatAn;
        form_->Show();
        driver.RunUntilIdle();
        return form_;
    }
    // "Оценить и проверить", then the run's end as the status bar says it.
    void EstimateAndTest() {
        driver.Click(kForm, "StatCommand");
        driver.RunUntil([&] { return form_->StatCommand->Enabled(); }, 60000, "the identification's end");
    }
    // The worker's thread gone from the registry.
    void ExpectNoThreadLeft() {
        driver.RunUntil([] { return ThreadRegistrator::Instance().Count() == 0; }, 5000, "the worker's end");
    }
    TStatAn* form_ = nullptr;
};

// Activation shows the options; the boxes and the method list set them.
// An option the list has no item for leaves the item shown.
TEST_F(StatAnTest, TheOptionsShownAndSet) {
    Sample* sample = analysistest::AddSample("a.dat", analysistest::kSampleA);
    Distribution* law = AddLaw("Laplace(0,1)", "Лап");
    DistrManagerImpl::Instance()->SetCurrent(law);
    GlobalOptions.EstimateMethod = 4;
    Open();
    EXPECT_EQ(form_->Caption(), "Оценивание параметров и проверка согласия");
    EXPECT_EQ(form_->ClientWidth(), 565);
    EXPECT_EQ(form_->ClientHeight(), 327);
    // The default weights 0.3, 0.3, 0.1, 0.1, 0.1, 0.1 and 0.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(form_->W[k]->Checked(), k < 6) << k;
    EXPECT_EQ(form_->W[6]->Caption(), "Реньи");
    driver.Click(kForm, "W6");
    EXPECT_EQ(GlobalOptions.W6, 1.0);
    driver.Click(kForm, "W0");
    EXPECT_EQ(GlobalOptions.W0, 0.0);

    EXPECT_EQ(form_->EstimateMethod->ItemIndex(), 2);
    EXPECT_EQ(form_->EstimateMethod->ItemText(4), "По порядковым статистикам (L-оценки)");
    driver.Choose(kForm, "EstimateMethod", 4);
    EXPECT_EQ(GlobalOptions.EstimateMethod, 6);
    GlobalOptions.EstimateMethod = 1;
    auto* other = new Form("Other");
    other->Show();
    driver.ActivateWindow("Other");
    driver.ActivateWindow(kForm);
    EXPECT_EQ(form_->EstimateMethod->ItemIndex(), 4);
    EXPECT_TRUE(form_->W[6]->Checked());
    EXPECT_FALSE(form_->W[0]->Checked());

    // Descriptions in the law list; the sample's name and folder; no
    // sample made current.
    EXPECT_EQ(form_->DistrList->ItemText(0), law->GetDescription(0));
    EXPECT_EQ(form_->SampleList->ItemText(0), analysisui::SampleItemText(sample->FileName()));
    EXPECT_EQ(form_->SampleList->ItemIndex(), -1);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
    EXPECT_EQ(analysisui::SampleItemText("/data/set.v2/s.dat"), "s.dat (/data/set.v2/)");
    form_->Close();
}

// "Идентификация" over two laws for the chosen sample runs the engine's
// identification, which plots each fit (recorded by the engine's null
// interface) and writes its report; then "Идентификация" is unchecked and
// the first law is current.
TEST_F(StatAnTest, IdentificationOfOneSampleOverTwoLaws) {
    Sample* sample = analysistest::AddSample("a.dat", analysistest::kSampleA);
    Distribution* normal = AddLaw("Normal(0,1)", "Норм");
    Distribution* laplace = AddLaw("Laplace(0,1)", "Лап");
    for (Distribution* law : {normal, laplace})
        for (int i = 0; i < law->GetParameterCount(); ++i) law->SetEstimated(i, 1);
    GlobalOptions.IdentGraph = 1;
    Open();
    driver.Choose(kForm, "SampleList", 0);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), sample);
    driver.ExpectModal("DistrList", [&](Form&) { driver.Click("DistrList", "BClose"); });
    driver.Click(kForm, "AllDistr");
    EXPECT_EQ(form_->IdentificationLaws(), (std::vector<Distribution*>{normal, laplace}));
    EstimateAndTest();
    ExpectNoThreadLeft();

    const std::vector<NullEngineUi::Fit>& fits = GetNullEngineUi().fits;
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_NE(fits[0].law, fits[1].law);
    // The registered laws take the estimates, the normal one the mean 0.34.
    bool mean = false;
    for (int i = 0; i < normal->GetParameterCount(); ++i) mean = mean || std::fabs(normal->GetParameter(i) - 0.34) < 1e-6;
    EXPECT_TRUE(mean) << normal->GetText();
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), sample);
    EXPECT_TRUE(std::filesystem::exists(Ident::kReportFileName));
    EXPECT_FALSE(form_->AllDistr->Checked());
    EXPECT_EQ(DistrManagerImpl::Instance()->GetCurrent(), normal);
    EXPECT_EQ(form_->StatusBar1->PanelText(0), "Готово");
    EXPECT_TRUE(form_->StatCommand->Enabled());
    form_->Close();
}

// A Weibull fit of a censored sample stopped on the iteration limit: the
// results file, the log and "ident.res" say so, and the values the sample
// leaves open or uncomputed (percentage points in its censored tail, Rényi's
// statistic) are words there, never numbers.
TEST_F(StatAnTest, AFitStoppedShortAndTheOpenValuesAreSaidAsSuch) {
    lungdata::SaveFile("lung.dat");
    Sample* sample = SampleManagerImpl::Instance().CreateAndAdd("lung.dat", "", true, "");
    ASSERT_NE(sample, nullptr);
    DScale weibull(new D14(1, 1), 1, 1);
    AddLaw(weibull.GetText(), "Вей");
    GlobalOptions.MaxIteration = 3;
    GlobalOptions.W6 = 1;
    GlobalOptions.IdentGraph = 0;
    Open();
    driver.Choose(kForm, "SampleList", 0);
    driver.Choose(kForm, "DistrList", 0);
    EstimateAndTest();
    form_->Close();

    const std::string results = varko::test::ReadFileBytes(sample->ResultsFileName());
    const std::string report = varko::test::ReadFileBytes(Ident::kReportFileName);
    const std::string log = LogFile();
    EXPECT_NE(results.find("Внимание: оценка не сошлась за 3 итерации"), std::string::npos) << results;
    EXPECT_NE(log.find("Внимание: оценка не сошлась за 3 итерации"), std::string::npos) << log;
    EXPECT_NE(report.find("оценка не сошлась за 3 итерации"), std::string::npos) << report;
    EXPECT_NE(results.find("* Реньи S=не вычислена P=не вычислена"), std::string::npos) << results;
    EXPECT_NE(report.find("0.995\t +infty"), std::string::npos) << report;
    for (const std::string* text : {&results, &report, &log}) {
        EXPECT_EQ(text->find("e+100"), std::string::npos) << *text;
        EXPECT_EQ(text->find("0000000000000"), std::string::npos) << *text;
    }
}

// The lung data in units of 1e-5 day, of a day and of a thousand days,
// fitted by a Weibull law through the window: every unit reaches survreg's
// maximum, brought back to days, and no warning is written.
TEST_F(StatAnTest, LungFitsMatchSurvregInEveryUnit) {
    // Rscript with R 4.2.2: survreg(Surv(time, status) ~ 1, lung, dist = "weibull", control =
    // survreg.control(rel.tolerance = 1e-13)): scale exp(coef) 417.758665374246, shape 1/scale
    // 1.3168401715777.
    GlobalOptions.IdentGraph = 0;
    const double units[] = {1e-5, 1, 1e3};
    std::vector<Sample*> samples;
    std::vector<Distribution*> laws;
    for (int k = 0; k < 3; ++k) {
        const std::string file = "lung" + std::to_string(k) + ".dat";
        lungdata::SaveFile(file, units[k]);
        samples.push_back(SampleManagerImpl::Instance().CreateAndAdd(file, "", true, ""));
        ASSERT_NE(samples.back(), nullptr);
        DScale weibull(new D14(1, 1), 1, 1);
        laws.push_back(AddLaw(weibull.GetText(), "Вей" + std::to_string(k)));
    }
    Open();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(units[k]);
        driver.Choose(kForm, "SampleList", k);
        driver.Choose(kForm, "DistrList", k);
        EstimateAndTest();
        EXPECT_NEAR(laws[k]->GetParameter(0), 1.3168401715777, 1e-6 * 1.3168401715777);
        EXPECT_NEAR(laws[k]->GetParameter(1) * units[k], 417.758665374246, 1e-6 * 417.758665374246);
        const std::string results = varko::test::ReadFileBytes(samples[k]->ResultsFileName());
        EXPECT_NE(results.find("# Результаты оценивания параметров распределения:"), std::string::npos) << results;
        EXPECT_EQ(results.find("Внимание"), std::string::npos) << results;
    }
    form_->Close();
}

// Anomalous observations removed with OK: the save dialog offers a name
// of the cleaned sample's own, and choosing the source's file still leaves
// the source as it was.
TEST_F(StatAnTest, ACleanedSampleIsSavedApartFromItsSource) {
    std::vector<double> values = analysistest::kSampleA;
    values.push_back(40);
    Sample* sample = analysistest::AddSample("a.dat", values);
    const std::string source = varko::test::ReadFileBytes("a.dat");
    Distribution* law = AddLaw("Normal(0,1)", "Норм");
    SampleManagerImpl::Instance().SetCurrent(sample);
    DistrManagerImpl::Instance()->SetCurrent(law);
    shellui::WindowEngineUi ui;
    SetEngineUi(&ui);
    Open();
    driver.ExpectMessage(idOK);
    driver.ExpectFiles({sample->FileName()});
    driver.Click(kForm, "Button2");
    SetEngineUi(nullptr);

    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_NE(driver.Messages()[0].text.find("аномальных наблюдений"), std::string::npos) << driver.Messages()[0].text;
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    const FileRequest& request = driver.FileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Сохранение чистой выборки");
    EXPECT_EQ(request.fileName, analysisui::CleanSampleFileName(sample->FileName()));
    EXPECT_EQ(varko::test::ReadFileBytes("a.dat"), source);
    ASSERT_TRUE(std::filesystem::exists("a_clean.dat"));
    EXPECT_EQ(form_->FindComponent("SaveClr"), nullptr);  // made for the call
    form_->Close();

    struct Case {
        const char* source;
        const char* clean;
    };
    for (const Case& k : {Case{"a.dat", "a_clean.dat"}, Case{"dir.v2/s", "dir.v2/s_clean"},
                          Case{"dir\\s.x.obs", "dir\\s.x_clean.obs"}})
        EXPECT_EQ(analysisui::CleanSampleFileName(k.source), k.clean);
}

// From a working folder of a Russian name, the dialog's full name of the
// source (as a file dialog gives it) is still the source's file.
TEST_F(StatAnTest, ACleanedSampleStaysApartFromItsSourceNamedInFullInACyrillicFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    fs::create_directory(platform::ToOsPath("Выборки"));
    fs::current_path(platform::ToOsPath("Выборки"));
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{home};
    std::vector<double> values = analysistest::kSampleA;
    values.push_back(40);
    Sample* sample = analysistest::AddSample("a.dat", values);
    const std::string source = varko::test::ReadFileBytes("a.dat");
    SampleManagerImpl::Instance().SetCurrent(sample);
    DistrManagerImpl::Instance()->SetCurrent(AddLaw("Normal(0,1)", "Норм"));
    shellui::WindowEngineUi ui;
    SetEngineUi(&ui);
    Open();
    driver.ExpectMessage(idOK);
    driver.ExpectFiles({platform::Utf8ToCp1251(fs::current_path().string()) + "/a.dat"});
    driver.Click(kForm, "Button2");
    SetEngineUi(nullptr);
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_EQ(varko::test::ReadFileBytes("a.dat"), source);
    EXPECT_TRUE(fs::exists("a_clean.dat"));
    form_->Close();
}

// While the engine works the commands are disabled and closing waits for
// the run's end.
TEST_F(StatAnTest, CommandsWaitForTheEngine) {
    Open();
    {
        EngineBusyScope busy;
        driver.RunUntilIdle();
        EXPECT_FALSE(form_->StatCommand->Enabled());
        EXPECT_FALSE(form_->Button6->Enabled());
        EXPECT_THROW(driver.Click(kForm, "StatCommand"), DriverError);
        form_->Close();
        driver.RunUntilIdle();
        EXPECT_TRUE(form_->Visible());
    }
    driver.RunUntil([&] { return !form_->Visible(); }, 5000, "the put-off close");
    EXPECT_TRUE(form_->StatCommand->Enabled());
}

// The work held at its first fit (the graph the engine shows on the GUI
// thread) while the user acts: the window answers, "Отмена" stops the run,
// and nothing of it reaches the laws, the reports or the results file.
class StatAnRunTest : public StatAnTest {
protected:
    // Shows each fit by running the test's step on the GUI thread.
    class HeldUi : public EngineUi {
    public:
        void ShowFit(Sample&, Distribution&, bool) override {
            if (++fits == 1 && atFirstFit) atFirstFit();
        }
        bool ConfirmRemoval(const std::string&, std::string&, int&) override { return false; }
        void ProcessMessages() override {}
        int fits = 0;
        std::function<void()> atFirstFit;
    };

    void SetUp() override {
        StatAnTest::SetUp();
        SetEngineUi(&ui);
        sample = analysistest::AddSample("a.dat", analysistest::kSampleA);
        sample->SetResultsFileName("a.res");
        for (int k = 0; k < 5; ++k) {
            Distribution* law = AddLaw("Normal(0,1)", "Норм" + ToString(k));
            for (int i = 0; i < law->GetParameterCount(); ++i) law->SetEstimated(i, 1);
            laws.push_back(law);
        }
        texts = laws.front()->GetText();
        report = Contents(Ident::kReportFileName);
        results = Contents("a.res");
        GlobalOptions.IdentGraph = 1;
        Open();
        driver.Choose(kForm, "SampleList", 0);
        driver.ExpectModal("DistrList", [&](Form&) { driver.Click("DistrList", "BClose"); });
        driver.Click(kForm, "AllDistr");
    }
    void TearDown() override {
        SetEngineUi(nullptr);
        StatAnTest::TearDown();
    }

    static std::string Contents(const char* file) {
        return std::filesystem::exists(file) ? varko::test::ReadFileBytes(file) : "(none)";
    }
    // Nothing of the stopped run kept.
    void ExpectNothingWritten() {
        EXPECT_LT(ui.fits, 5);
        EXPECT_EQ(form_->StatusBar1->PanelText(0), "Идентификация остановлена до конца; результаты не записаны");
        EXPECT_EQ(Contents(Ident::kReportFileName), report);
        EXPECT_EQ(Contents("a.res"), results);
        for (Distribution* law : laws) EXPECT_EQ(law->GetText(), texts);
        // Nor its temporaries.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_NE(entry.path().extension(), ".run") << entry.path();
    }

    HeldUi ui;
    Sample* sample = nullptr;
    std::vector<Distribution*> laws;
    std::string texts, report, results;
};

TEST_F(StatAnRunTest, CancelStopsTheRunAndKeepsNothingOfIt) {
    ui.atFirstFit = [&] {
        EXPECT_FALSE(form_->StatCommand->Enabled());
        EXPECT_TRUE(form_->CancelCommand->Enabled());
        // Another control works meanwhile.
        driver.Click(kForm, "W6");
        EXPECT_EQ(GlobalOptions.W6, 1.0);
        driver.Click(kForm, "CancelCommand");
        EXPECT_FALSE(form_->CancelCommand->Enabled());
    };
    driver.Click(kForm, "StatCommand");
    driver.RunUntil([&] { return form_->StatCommand->Enabled(); }, 60000, "the stopped run's end");
    ExpectNoThreadLeft();
    EXPECT_EQ(ui.fits, 1);
    ExpectNothingWritten();
    EXPECT_TRUE(form_->Visible());
    // A new run goes through to its end.
    ui.atFirstFit = nullptr;
    ui.fits = 0;
    driver.ExpectModal("DistrList", [&](Form&) { driver.Click("DistrList", "BClose"); });
    driver.Click(kForm, "AllDistr");
    EstimateAndTest();
    EXPECT_EQ(ui.fits, 5);
    EXPECT_EQ(form_->StatusBar1->PanelText(0), "Готово");
    EXPECT_GT(Contents(Ident::kReportFileName).size(), report.size());
    EXPECT_NE(Contents("a.res").find("Наилучшее"), std::string::npos);
    ExpectNoThreadLeft();
    form_->Close();
}

// Closing the window stops the run and its thread before the window hides.
TEST_F(StatAnRunTest, ClosingTheWindowStopsTheRun) {
    ui.atFirstFit = [&] { TheGuiThread().Post([&] { driver.Click(kForm, "Button6"); }); };
    driver.Click(kForm, "StatCommand");
    driver.RunUntil([&] { return !form_->Visible(); }, 60000, "the close");
    EXPECT_TRUE(form_->StatCommand->Enabled());
    ExpectNoThreadLeft();
    ExpectNothingWritten();
}

// The program's exit in the middle of the run: the registry stops the
// thread, then the window is freed (under the sanitizers: nothing touched
// after it went).
TEST_F(StatAnRunTest, ExitDuringTheRunIsSafe) {
    bool exited = false;
    ui.atFirstFit = [&] {
        TheGuiThread().Post([&] {
            ThreadRegistrator::Instance().StopAll();
            delete form_;
            form_ = nullptr;
            exited = true;
        });
    };
    driver.Click(kForm, "StatCommand");
    driver.RunUntil([&] { return exited; }, 60000, "the exit");
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
    driver.RunUntilIdle();
    EXPECT_LT(ui.fits, 5);
    EXPECT_EQ(Contents(Ident::kReportFileName), report);
}

// Made at start-up under its form name; the main window's item shows it.
TEST_F(StatAnTest, TheMainWindowItemShowsTheStartUpWindow) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    for (const shellui::StartupWindow& window : shellui::StartupWindows())
        if (window.formName == kForm) form_ = static_cast<TStatAn*>(window.make(*main));
    ASSERT_NE(form_, nullptr);
    EXPECT_FALSE(form_->Visible());
    driver.Click("Main", "StatAn");
    EXPECT_TRUE(form_->Visible());
    driver.Click(kForm, "Button6");
    EXPECT_FALSE(form_->Visible());
    main->Close();
    driver.RunUntilIdle();
}

}  // namespace

namespace {

// The level after "<label> S=... P=" of the older window's results file.
double ResultsLevel(const std::string& results, const std::string& label) {
    const std::size_t at = results.find("* " + label + " S=");
    if (at == std::string::npos) return -1;
    const std::size_t p = results.find(" P=", at);
    const std::string text = results.substr(p + 3, results.find('\n', p) - p - 3);
    return text.find_first_not_of("0123456789.e-+ ") == std::string::npos ? ToDouble(text) : -1;
}

// The level of the newer window's report line that follows the criterion's
// name in the log ("... НЕ отвергается при P = 0.4925.").
double ReportLevel(const std::string& log, const std::string& name) {
    const std::size_t at = log.find(name + "\n");
    if (at == std::string::npos) return -1;
    const std::size_t p = log.find(" при P = ", at);
    if (p == std::string::npos || p > log.find("\n\n", at)) return -1;
    return ToDouble(log.substr(p + 9, log.find(".\n", p + 9) - p - 9));
}

}  // namespace

// The same normal sample fitted by maximum likelihood (mean and deviation)
// in both analysis windows: the older one takes the Kolmogorov, Smirnov,
// Cramer-von Mises-Smirnov and Anderson-Darling levels from the shipped
// "NPCS.xml", the newer one from "NPCD.xml", and the levels agree to the
// four digits the newer report prints. The sample: numpy
// default_rng(20261218).normal(5, 2, 60), three decimals.
TEST_F(StatAnTest, CompositeLevelsAgreeWithTheNewerWindow) {
    const std::vector<double> x = {
        7.951, 3.528, 3.567, 1.848, 4.213, 2.49,  5.909, 6.054, 2.467, 4.009, 5.485, 2.59,  7.576, 5.521, 6.413,
        3.605, 6.975, 5.439, 2.483, 5.22,  2.793, 6.999, 5.533, 7.041, 6.255, 8.972, 6.955, 9.402, 2.299, 6.746,
        4.924, 3.575, 5.482, 0.709, 7.306, 2.76,  7.667, 6.77,  1.82,  5.044, 5.365, 6.026, 6.172, 4.876, 4.538,
        4.431, 9.607, 9.111, 3.58,  9.421, 0.545, 6.365, 5.075, 2.321, 4.686, 3.642, 5.652, 4.709, 10.921, 8.709};
    const std::string tables = std::string(VARKO_SOURCE_DIR) + "/";
    SetCompositeLimitDistributionFolder(tables);
    SetCompositeLimitingLawsFolder(tables);
    Sample* sample = analysistest::AddSample("n.dat", x);
    Distribution* law = AddLaw("Normal(4?,1.5?)", "Норм");
    GlobalOptions.EstimateMethod = 0;
    GlobalOptions.GenTestDistr = 0;
    GlobalOptions.IdentGraph = 0;

    Open();
    for (const char* only : {"W0", "W1"}) driver.Click(kForm, only);  // the four statistics alone
    driver.Choose(kForm, "SampleList", 0);
    driver.Choose(kForm, "DistrList", 0);
    EstimateAndTest();
    form_->Close();
    ExpectNoThreadLeft();
    const std::string results = varko::test::ReadFileBytes(sample->ResultsFileName());
    const double mean = law->GetParameter(1), deviation = law->GetParameter(0);

    // The newer window on the same law, its estimates put back as given.
    law->SetParameter(1, 4);
    law->SetParameter(0, 1.5);
    const std::map<std::string, std::string> pairs = {
        {"Критерий Колмогорова", "Колмогорова"},
        {"Критерий Смирнова", "Смирнова"},
        {"Критерий Крамера–Мизеса–Смирнова", "Крамера-Мизеса-Смирнова"},
        {"Критерий Андерсона–Дарлинга", "Андерсона-Дарлинга"}};
    auto* newer = new TStatisticalAnalysisF;
    newer->Show();
    driver.RunUntilIdle();
    for (const auto& [criterion, statistic] : pairs) {
        const int item = newer->CriteriaList->IndexOf(criterion);
        ASSERT_GE(item, 0) << criterion;
        driver.Check("StatisticalAnalysisF", "CriteriaList", item);
    }
    driver.Choose("StatisticalAnalysisF", "SamplesList", 0);
    driver.Choose("StatisticalAnalysisF", "DistrList", 0);
    const std::size_t from = LogFile().size();
    driver.ExpectModal("IdentificationResultsForm", [&](Form& f) { f.Close(); });
    driver.Click("StatisticalAnalysisF", "EstimateAndTestBtn");
    driver.RunUntil([&] { return newer->EstimateAndTestBtn->Enabled(); }, 60000, "the newer window's run");
    newer->Close();
    const std::string log = LogFile().substr(from);
    EXPECT_NEAR(law->GetParameter(1), mean, 1e-6 * std::fabs(mean));
    EXPECT_NEAR(law->GetParameter(0), deviation, 1e-6 * deviation);

    for (const auto& [criterion, statistic] : pairs) {
        SCOPED_TRACE(criterion);
        const double older = ResultsLevel(results, statistic);
        const double fresh = ReportLevel(log, criterion);
        ASSERT_GT(older, 0) << results;
        ASSERT_GT(fresh, 0) << log;
        EXPECT_NEAR(fresh, older, 5e-5 + 1e-4 * older);
    }
    SetCompositeLimitDistributionFolder("");
    SetCompositeLimitingLawsFolder("");
}
