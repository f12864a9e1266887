// The statistical analysis window driven as a user drives it: what
// activation shows, the grouping controls, the batch of every chosen law on
// every chosen sample with every checked criterion and its results window,
// estimates going back into the registered laws, runs that stop, and
// deleting the samples under another open window.

#include "ui/analysis/StatisticalAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/D14Weibull.h"
#include "distributions/DLn.h"
#include "distributions/DScale.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/samples/EstimationTestUtil.h"
#include "tests/samples/LungData.h"
#include "tests/ui/analysis/AnalysisFixtures.h"
#include "ui/analysis/IdentificationResults.h"
#include "ui/analysis/IdentificationSimDialog.h"
#include "ui/analysis/StatAn.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "StatisticalAnalysisF";
constexpr char kResults[] = "IdentificationResultsForm";

class AnalysisWindowTest : public shelltest::ShellWindowTest {
protected:
    // Samples A and B; Laplace, normal and Cauchy laws, the normal one
    // current, their shifts estimated.
    void Register() {
        a_ = analysistest::AddSample("a.dat", analysistest::kSampleA);
        b_ = analysistest::AddSample("b.dat", analysistest::kSampleB);
        for (const char* text : {"Laplace(0,0.5)", "Normal(0,2)", "Cauchy(0,1)"})
            laws_.push_back(DistrManagerImpl::Instance()->CreateAndAdd(text, "N" + std::to_string(laws_.size()), ""));
        for (Distribution* law : laws_) ASSERT_NE(law, nullptr);
        for (Distribution* law : laws_) law->SetEstimated(1, 1);
        DistrManagerImpl::Instance()->SetCurrent(laws_[1]);
    }
    TStatisticalAnalysisF* Open() {
        form_ = new TStatisticalAnalysisF;
        form_->Show();
        driver.RunUntilIdle();
        return form_;
    }
    // "Оценить и проверить", then the run's end (the results window shown).
    void EstimateAndTest() {
        driver.Click(kForm, "EstimateAndTestBtn");
        driver.RunUntil([&] { return form_->EstimateAndTestBtn->Enabled(); }, 60000, "the run's end");
    }
    // The user goes to another window of the program and comes back.
    void Reactivate() {
        if (!app.FindForm("Other")) {
            auto* other = new Form("Other");
            other->SetClientSize(100, 50);
            other->Show();
        }
        driver.ActivateWindow("Other");
        driver.ActivateWindow(kForm);
    }
    int Criterion(int i) { return form_->CriteriaList->IndexOf(analysistest::kTitles[i]); }
    // The laws' names down the results grid (laws as rows).
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (int row = 1; row < 4; ++row) names.push_back(driver.CellText(kResults, "grid", 0, row));
        return names;
    }

    Sample* a_ = nullptr;
    Sample* b_ = nullptr;
    std::vector<Distribution*> laws_;
    TStatisticalAnalysisF* form_ = nullptr;
};

// The estimation methods end with "L-оценки" and show the option's method
// (item 0 for the codes without an item); the grouping type's item enables
// the bounds ("Равномерное") or puts the "..." button, captioned with the
// options' number of own intervals, in the interval count's place.
TEST_F(AnalysisWindowTest, ActivationShowsMethodsGroupingAndOptions) {
    struct Case {
        int method, item;
    };
    GlobalOptions.OwnGroupNumb = 4;
    GlobalOptions.OwnGroupPoints = {-1, 0, 1};
    GlobalOptions.VisualSearch = 1;
    Register();
    Open();
    EXPECT_EQ(form_->Caption(), "Оценивание параметров и проверка согласия");
    ASSERT_EQ(form_->EstimationMethodList->Count(), 5);
    EXPECT_EQ(form_->EstimationMethodList->ItemText(4), "L-оценки");
    EXPECT_EQ(form_->EstimationMethodList->ItemText(0), "Максимального правдоподобия (ОМП)");
    for (const Case& k : {Case{5, 3}, Case{1, 0}, Case{6, 4}, Case{3, 0}}) {
        GlobalOptions.EstimateMethod = k.method;
        Reactivate();
        EXPECT_EQ(form_->EstimationMethodList->ItemIndex(), k.item) << k.method;
    }
    EXPECT_TRUE(form_->VisualSearch->Checked());
    driver.Click(kForm, "VisualSearch");
    EXPECT_EQ(GlobalOptions.VisualSearch, 0);
    EXPECT_EQ(driver.Text(kForm, "CountSample"), "2");
    // The first sample became current; the current law is selected.
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), a_);
    EXPECT_EQ(form_->DistrList->ItemIndex(), 1);
    EXPECT_EQ(form_->Parameters->Count(), 2);
    EXPECT_EQ(form_->Parameters->ItemText(0).rfind("t[0] = 2 ", 0), 0u) << form_->Parameters->ItemText(0);
    EXPECT_TRUE(form_->Parameters->Checked(1));

    driver.Choose(kForm, "GrType", "Равномерное");
    EXPECT_TRUE(form_->GroupingLeftBound->Enabled());
    EXPECT_TRUE(form_->GroupingRightBound->Enabled());
    EXPECT_TRUE(form_->IntervalsCount->Visible());
    driver.Choose(kForm, "GrType", "По заданным граничным точкам...");
    EXPECT_FALSE(form_->GroupingLeftBound->Enabled());
    EXPECT_FALSE(form_->IntervalsCount->Visible());
    EXPECT_TRUE(form_->OwnerPoints->Visible());
    EXPECT_EQ(form_->OwnerPoints->Caption(), "4...");
    EXPECT_EQ(form_->OwnPoints(), (std::vector<double>{-1, 0, 1}));

    // Points chosen in the window's own dialog (Enter answers "OK", the
    // default button) outlive the activation that follows it.
    driver.ExpectModal("OwnerPointsForm", [&](Form&) {
        driver.TypeCell("OwnerPointsForm", "grid", 0, 3, "2");
        driver.Key("OwnerPointsForm", "grid", 13);
    });
    driver.Click(kForm, "OwnerPoints");
    Reactivate();
    EXPECT_EQ(form_->OwnPoints(), (std::vector<double>{-1, 0, 1, 2}));
    EXPECT_EQ(form_->OwnerPoints->Caption(), "5...");
    form_->Close();
}

// Two samples, three laws and two criteria: twelve results, each logged
// with its fitted law; the results window shows the first sample's, ranked
// by the first criterion. "Идентификация" writes the first sample's
// estimates by the first criterion into the registered laws and unchecks
// itself, leaving the first law current.
TEST_F(AnalysisWindowTest, IdentificationOverAllSamplesAndLaws) {
    Register();
    Open();
    driver.Check(kForm, "CriteriaList", Criterion(0));
    driver.Check(kForm, "CriteriaList", Criterion(1));
    driver.Click(kForm, "AllSamples");
    EXPECT_EQ(form_->SamplesList->ItemIndex(), -1);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
    driver.ExpectModal("DistrList", [&](Form&) {
        driver.Click("DistrList", "BClose");
    });
    driver.Click(kForm, "Identification");
    EXPECT_EQ(form_->IdentificationLaws(), laws_);
    EXPECT_EQ(form_->DistrList->ItemIndex(), -1);

    std::vector<std::string> rows;
    std::vector<std::string> cells;
    // The results window asks at once about the missing p-values.
    driver.ExpectModal("IdentificationSimDialog", [&](Form&) { driver.Click("IdentificationSimDialog", "CancelBtn"); });
    driver.ExpectModal(kResults, [&](Form& f) {
        rows = Rows();
        for (int row = 1; row < 4; ++row)
            for (int col = 1; col < 5; ++col) cells.push_back(driver.CellText(kResults, "grid", col, row));
        f.Close();
    });
    EstimateAndTest();

    // Python 3 math: S = sqrt(120) (mean of F((x - 0.34) / s) - 0.5), p =
    // erfc(|S| / sqrt(2)) over sample A, with F normal (s = 2, erfc),
    // Cauchy (s = 1, 0.5 + atan(z) / pi) and Laplace (s = 0.5).
    EXPECT_EQ(rows, (std::vector<std::string>{"Нормальное", "Коши", "Лапласа"}));
    const std::vector<std::string> expected = {
        "0.993", "0.00917049", "Неизвестно предельное распределение для данного критерия",
        "Неизвестно предельное распределение для данного критерия",
        "0.966", "0.04228633", "Неизвестно предельное распределение для данного критерия",
        "Неизвестно предельное распределение для данного критерия",
        "0.889", "0.13993143", "Неизвестно предельное распределение для данного критерия",
        "Неизвестно предельное распределение для данного критерия"};
    EXPECT_EQ(cells, expected);
    const std::string log = LogFile();
    std::size_t fitted = 0;
    for (std::size_t at = log.find("Распределение с оцененными параметрами: "); at != std::string::npos;
         at = log.find("Распределение с оцененными параметрами: ", at + 1))
        ++fitted;
    EXPECT_EQ(fitted, 12u);
    for (Distribution* law : laws_) EXPECT_DOUBLE_EQ(law->GetParameter(1), 0.34);
    EXPECT_FALSE(form_->Identification->Checked());
    EXPECT_EQ(DistrManagerImpl::Instance()->GetCurrent(), laws_[0]);  // the first registered
    EXPECT_EQ(form_->DistrList->ItemIndex(), 0);
    form_->Close();
}

// Without "Идентификация" the selected law alone is tested on the selected
// sample and takes the first result's estimates.
TEST_F(AnalysisWindowTest, OneLawTakesTheFirstResultsEstimates) {
    Register();
    Open();
    driver.Check(kForm, "CriteriaList", Criterion(0));
    driver.Choose(kForm, "SamplesList", 1);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), b_);
    EXPECT_EQ(driver.Text(kForm, "Title"), b_->GetName(0));
    driver.ExpectModal(kResults, [&](Form& f) {
        auto& results = static_cast<TIdentificationResultsForm&>(f);
        EXPECT_EQ(results.Layout(), 2);
        EXPECT_EQ(driver.CellText(kResults, "grid", 2, 1), "1.000");
        f.Close();
    });
    EstimateAndTest();
    EXPECT_DOUBLE_EQ(laws_[1]->GetParameter(1), 10.5);
    EXPECT_DOUBLE_EQ(laws_[0]->GetParameter(1), 0);
    form_->Close();
}

// The lung data in units of 1e-5 day, of a day and of a thousand days,
// tested by Kolmogorov's criterion with a Weibull law fitted: every unit
// reaches survreg's maximum, brought back to days. With ten iterations a
// log-normal fit stops short, and the results grid and the log say so
// beside the result (which has no limiting law for censored data).
TEST_F(AnalysisWindowTest, LungFitsMatchSurvregInEveryUnitOrSayTheyStoppedShort) {
    // Rscript with R 4.2.2: survreg(Surv(time, status) ~ 1, lung, dist = "weibull", control =
    // survreg.control(rel.tolerance = 1e-13)): scale exp(coef) 417.758665374246, shape 1/scale
    // 1.3168401715777.
    const double units[] = {1e-5, 1, 1e3};
    std::vector<Distribution*> laws;
    for (int k = 0; k < 3; ++k) {
        const std::string file = "lung" + std::to_string(k) + ".dat";
        lungdata::SaveFile(file, units[k]);
        ASSERT_NE(SampleManagerImpl::Instance().CreateAndAdd(file, "", true, ""), nullptr);
        const DScale weibull(new D14(1, 1), 1, 1);
        laws.push_back(DistrManagerImpl::Instance()->CreateAndAdd(weibull.GetText(), "Вей" + std::to_string(k), ""));
        ASSERT_NE(laws.back(), nullptr);
    }
    const DLn logNormal(esttest::Normal(0, 1).release());
    laws.push_back(DistrManagerImpl::Instance()->CreateAndAdd(logNormal.GetText(), "Лог", ""));
    ASSERT_NE(laws.back(), nullptr);
    for (Distribution* law : laws)
        for (int i = 0; i < law->GetParameterCount(); ++i) law->SetEstimated(i, 1);
    Open();
    driver.Check(kForm, "CriteriaList", form_->CriteriaList->IndexOf("Критерий Колмогорова"));
    auto run = [&](int sample, int law, std::string* cell) {
        driver.Choose(kForm, "SamplesList", sample);
        driver.Choose(kForm, "DistrList", law);
        // A censored sample has no limiting law for the statistic: the results window asks about
        // simulating it.
        driver.ExpectModal("IdentificationSimDialog", [&](Form&) { driver.Click("IdentificationSimDialog", "CancelBtn"); });
        driver.ExpectModal(kResults, [&](Form& f) {
            if (cell != nullptr) *cell = driver.CellText(kResults, "grid", 1, 1);
            f.Close();
        });
        EstimateAndTest();
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(units[k]);
        run(k, k, nullptr);
        EXPECT_NEAR(laws[k]->GetParameter(0), 1.3168401715777, 1e-6 * 1.3168401715777);
        EXPECT_NEAR(laws[k]->GetParameter(1) * units[k], 417.758665374246, 1e-6 * 417.758665374246);
    }
    EXPECT_EQ(LogFile().find("оценка не сошлась"), std::string::npos);

    GlobalOptions.MaxIteration = 10;
    std::string cell;
    run(1, 3, &cell);
    EXPECT_NE(cell.find(": оценка не сошлась за 10 итераций"), std::string::npos) << cell;
    EXPECT_NE(LogFile().find(": оценка не сошлась за 10 итераций"), std::string::npos);
    form_->Close();
}

// A missing sample, law or criterion stops the run before anything is
// computed, with no message; no grouping type stops it with one.
TEST_F(AnalysisWindowTest, RunsThatStopBeforeComputing) {
    Register();
    Open();
    const std::size_t logged = LogFile().size();
    driver.Click(kForm, "EstimateAndTestBtn");  // no criterion checked
    driver.Check(kForm, "CriteriaList", Criterion(0));
    DistrManagerImpl::Instance()->SetCurrent(nullptr);
    Reactivate();
    EXPECT_EQ(form_->DistrList->ItemIndex(), -1);
    driver.Click(kForm, "EstimateAndTestBtn");  // no law
    driver.Choose(kForm, "DistrList", 0);
    driver.Click(kForm, "CleanSamples");
    driver.Click(kForm, "EstimateAndTestBtn");  // no sample
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(LogFile().size(), logged);

    analysistest::AddSample("a.dat", analysistest::kSampleA);
    GlobalOptions.GroupType = 5;  // no item
    Reactivate();
    EXPECT_EQ(form_->GrType->ItemIndex(), -1);
    driver.Check(kForm, "CriteriaList", Criterion(0));  // activation took the check
    driver.ExpectMessage();
    driver.Click(kForm, "EstimateAndTestBtn");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Тип группирования не известен обработчику");
    form_->Close();
}

// "Удалить все выборки" frees every sample: the window says "0", its
// sample buttons find nothing, and an open test window that still lists
// the freed samples lists the registry's again before touching one; the
// same the other way round.
TEST_F(AnalysisWindowTest, DeletingAllSamplesUnderAnotherWindow) {
    Register();
    auto* normality = new TNormalityCriterianForm;
    normality->Show();
    driver.RunUntilIdle();
    ASSERT_EQ(normality->SampleList->Count(), 2);
    Open();
    driver.Click(kForm, "CleanSamples");
    EXPECT_EQ(driver.Text(kForm, "CountSample"), "0");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    for (const char* button : {"CDF", "Histogram", "NuclearEstimator", "CalcMoments", "ShowSample", "GraphCommand"})
        driver.Click(kForm, button);  // no window opens
    driver.Choose("NormalityCriterianForm", "SampleList", 1);
    EXPECT_EQ(normality->SampleList->Count(), 0);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);

    // The test window deletes; this one refills at the next choice.
    analysistest::AddSample("c.dat", analysistest::kSampleA);
    Reactivate();
    ASSERT_EQ(form_->SamplesList->Count(), 1);
    driver.ActivateWindow("NormalityCriterianForm");
    driver.Click("NormalityCriterianForm", "CleanSamplList");
    driver.Choose(kForm, "SamplesList", 0);
    EXPECT_EQ(form_->SamplesList->Count(), 0);
    form_->Close();
    normality->Close();
}

// A law list read from a file replaces every registered law, unchecking
// "Идентификация"; the older window, which still lists the freed laws,
// lists the registry's again before it touches one.
TEST_F(AnalysisWindowTest, ALawListReplacesTheLawsUnderTheOlderWindow) {
    Register();
    auto* older = new TStatAn;
    older->Show();
    driver.RunUntilIdle();
    ASSERT_EQ(older->DistrList->Count(), 3);
    Open();
    driver.ExpectModal("DistrList", [&](Form&) { driver.Click("DistrList", "BClose"); });
    driver.Click(kForm, "Identification");
    shelltest::WriteFile("laws.dst", "[Distributions]\nзакон1=D9(0,1)\nзакон2=Laplace(0,1)\n");
    driver.ExpectFiles({folder_ + "/laws.dst"});
    driver.Click(kForm, "BitBtn5");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_EQ(driver.FileRequests()[0].filter,
              "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*");
    EXPECT_FALSE(form_->Identification->Checked());
    EXPECT_EQ(form_->DistrList->Count(), 2);
    EXPECT_EQ(form_->IdentificationLaws().size(), 2u);
    driver.Choose("StatAn", "DistrList", 2);
    EXPECT_EQ(older->DistrList->Count(), 2);
    std::vector<Distribution*> registered;
    DistrManagerImpl::Instance()->GetAll(registered);
    Distribution* current = DistrManagerImpl::Instance()->GetCurrent();
    EXPECT_TRUE(!current || std::find(registered.begin(), registered.end(), current) != registered.end());
    form_->Close();
    older->Close();
}

// The main window's item makes the window once and shows it again.
TEST_F(AnalysisWindowTest, TheMainWindowItemOpensOneWindow) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "v21");
    driver.RunUntilIdle();
    Form* first = app.FindForm(kForm);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Owner(), main);
    driver.Click(kForm, "CloseBtn");
    EXPECT_FALSE(first->Visible());
    driver.Click("Main", "v21");
    EXPECT_EQ(app.FindForm(kForm), first);
    EXPECT_TRUE(first->Visible());
    main->Close();
    driver.RunUntilIdle();
}

// The batch held in a statistic that runs until stopped while the user
// acts: the window answers, "Отмена", closing or the program's exit stop
// it, no thread is left, and nothing of the stopped run is shown, logged as
// a result or given to a law.
class AnalysisRunTest : public AnalysisWindowTest {
protected:
    void SetUp() override {
        AnalysisWindowTest::SetUp();
        analysistest::Held().entered = 0;
        Register();
        Open();
        driver.Check(kForm, "CriteriaList", Criterion(0));
        driver.Check(kForm, "CriteriaList", Criterion(1));
        driver.Choose(kForm, "SamplesList", 0);
        shifts_ = laws_[1]->GetParameter(1);
        logged_ = LogFile().size();
    }
    void TearDown() override {
        analysistest::Held().holdFrom = 0;
        AnalysisWindowTest::TearDown();
    }
    // "Оценить и проверить" with the k-th statistic held.
    void StartHeldAt(int k) {
        analysistest::Held().holdFrom = k;
        driver.Click(kForm, "EstimateAndTestBtn");
        driver.RunUntil([&] { return analysistest::Held().entered >= k; }, 60000, "the held statistic");
    }
    void ExpectNoThreadLeft() {
        driver.RunUntil([] { return ThreadRegistrator::Instance().Count() == 0; }, 5000, "the worker's end");
    }
    // The window says the run stopped; no result reached the log or the law.
    void ExpectNothingShown() {
        EXPECT_EQ(form_->Results->Text(), analysisui::kRunStopped);
        const std::string log = LogFile().substr(logged_);
        EXPECT_NE(log.find(analysisui::kRunStopped), std::string::npos);
        EXPECT_EQ(log.find(FirstTitle()), std::string::npos) << log;
        EXPECT_EQ(laws_[1]->GetParameter(1), shifts_);
    }
    static std::string FirstTitle() { return analysistest::kTitles[0]; }

    double shifts_ = 0;
    std::size_t logged_ = 0;
};

TEST_F(AnalysisRunTest, CancelStopsTheRunAndShowsNothingOfIt) {
    StartHeldAt(2);
    // The first test done, the second held: the memo counts the tests.
    driver.RunUntil([&] { return form_->Results->Text() == "Оценивание и проверка: выполнено 1 из 2"; }, 5000,
                    "the progress");
    EXPECT_FALSE(form_->EstimateAndTestBtn->Enabled());
    EXPECT_TRUE(form_->CancelBtn->Enabled());
    // Another control works meanwhile; a second click starts nothing.
    driver.Click(kForm, "VisualSearch");
    EXPECT_EQ(GlobalOptions.VisualSearch, form_->VisualSearch->Checked() ? 1 : 0);
    driver.Click(kForm, "CancelBtn");
    EXPECT_FALSE(form_->CancelBtn->Enabled());
    driver.RunUntil([&] { return form_->EstimateAndTestBtn->Enabled(); }, 60000, "the stopped run's end");
    ExpectNoThreadLeft();
    EXPECT_EQ(analysistest::Held().entered, 2);
    ExpectNothingShown();
    EXPECT_TRUE(form_->Visible());

    // A new run goes through to its results and gives the law its estimate.
    analysistest::Held().holdFrom = 0;
    driver.ExpectModal("IdentificationSimDialog", [&](Form&) { driver.Click("IdentificationSimDialog", "CancelBtn"); });
    driver.ExpectModal(kResults, [&](Form& f) { f.Close(); });
    EstimateAndTest();
    EXPECT_TRUE(form_->Results->Text().empty());
    EXPECT_NEAR(laws_[1]->GetParameter(1), 0.34, 1e-12);
    EXPECT_NE(LogFile().find(FirstTitle(), logged_), std::string::npos);
    ExpectNoThreadLeft();
    form_->Close();
}

// Closing the window stops the run and its thread before the window hides.
TEST_F(AnalysisRunTest, ClosingTheWindowStopsTheRun) {
    StartHeldAt(1);
    driver.Click(kForm, "CloseBtn");
    EXPECT_FALSE(form_->Visible());
    EXPECT_TRUE(form_->EstimateAndTestBtn->Enabled());
    EXPECT_FALSE(form_->CancelBtn->Enabled());
    ExpectNoThreadLeft();
    ExpectNothingShown();
}

// The program's exit in the middle of the run: the registry stops the
// thread, then the window is freed (under the sanitizers: nothing touched
// after it went).
TEST_F(AnalysisRunTest, ExitDuringTheRunIsSafe) {
    StartHeldAt(1);
    ThreadRegistrator::Instance().StopAll();
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
    delete form_;
    form_ = nullptr;
    driver.RunUntilIdle();
    EXPECT_EQ(laws_[1]->GetParameter(1), shifts_);
    EXPECT_EQ(LogFile().find(FirstTitle(), logged_), std::string::npos);
}

}  // namespace
