// The study window's model buttons and its hidden trial run, with stand-in
// workbench windows registered in the window table as the workbench does.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Thread.h"
#include "criteria/framework/CriterionInfo.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "models/ErrorNoise.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "tasks/TaskThread.h"
#include "tests/models/statistics/ModelFixtures.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/WindowTable.h"
#include "ui/simulation/CompleteModelingForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "CompleteModelingFormF";
constexpr int kTrialCategory = 10;

// The sample mean, standard normal under N(0, 1) after scaling; quick
// enough for a trial run of a few samples.
class TrialCriterion : public Criterion_StatisticDistributionBased {
public:
    TrialCriterion() {
        info.name = "Пробный прогон";
        info.filename = "Пробный прогон";
        info.group = kTrialCategory;
    }
    std::string GetName() const override { return "Criterion_TrialRun"; }
    CriterionBase* Clone() const override { return new TrialCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        Sample* sample = request->GetSampleToTest("SamplesList");
        if (!sample || sample->Count() == 0) return -1e100;
        double sum = 0;
        for (int i = 0; i < sample->Count(); ++i) sum += sample->xa(i);
        return sum / std::sqrt(static_cast<double>(sample->Count()));
    }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

const CriterionRegistrar trial(new TrialCriterion);

// Puts a stand-in for a workbench window into the table for the test's
// lifetime; an empty one takes the item out.
class StandIn {
public:
    StandIn(std::string item, shellui::WindowOpener open)
        : item_(std::move(item)), before_(shellui::ReplaceWindowItem(item_, std::move(open))) {}
    ~StandIn() { shellui::ReplaceWindowItem(item_, before_); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    std::string item_;
    shellui::WindowOpener before_;
};

// Three equations; the second has no noise law.
std::unique_ptr<SEM> ThreeEquations() {
    auto m = std::make_unique<SEM>();
    m->SetName("Три");
    for (int i = 0; i < 3; ++i) m->AddEndogenous();
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    items.push_back(std::make_unique<Error>());
    items.push_back(std::make_unique<Error>(D9(), "N5", 1));
    m->SetNoiseItems(std::move(items));
    return m;
}

class ModelButtonsTest : public shelltest::ShellWindowTest {
protected:
    ModelButtonsTest() {
        auto* law = new D9;
        DistrManagerImpl::Instance()->Add(law, "Нормальное", "");
        DistrManagerImpl::Instance()->SetCurrent(law);
    }
    TCompleteModelingFormF& Open() {
        form_ = new TCompleteModelingFormF;
        form_->Show();
        driver.RunUntilIdle();
        return *form_;
    }
    void CheckCriterion(int category, const std::string& title) {
        driver.Choose(kForm, "GroupListBox", category);
        const int i = form_->CriterionCheckListBox->IndexOf(title);
        ASSERT_GE(i, 0) << title;
        driver.Check(kForm, "CriterionCheckListBox", i);
    }
    // The value shown in the criteria's editor for the parameter, and
    // whether it has a row at all.
    std::string Row(const std::string& name, bool* present = nullptr) {
        for (int row = 1; row <= form_->ValuesList->DataRows(); ++row)
            if (ParameterKey(form_->ValuesList->Key(row)) == name) {
                if (present) *present = true;
                return form_->ValuesList->Value(row);
            }
        if (present) *present = false;
        return {};
    }
    std::vector<int> Volumes() {
        Parameter* p = form_->JobSet() ? form_->JobSet()->Get("sampleVolumeList") : nullptr;
        return p ? *p->GetVectorInt() : std::vector<int>{};
    }
    TCompleteModelingFormF* form_ = nullptr;
};

TEST_F(ModelButtonsTest, ButtonsStayDisabledUntilTheWorkbenchWindowsAreRegistered) {
    StandIn a("N38", {}), b("TSMFormMainList", {}), c("FormModelingParameters", {}), d("TSMFormModParameters", {});
    TCompleteModelingFormF& form = Open();
    for (Button* button : {form.Button8, form.Button9, form.Button2, form.Button4})
        EXPECT_FALSE(button->Enabled()) << button->Name();
    EXPECT_FALSE(form.Button1->Visible());
    EXPECT_FALSE(form.Button3->Visible());
    EXPECT_EQ(form.Button1->Hint(), "Ну собственно поджигаю...");
    EXPECT_EQ(form.Button3->HelpContext(), 49);
}

// The model's settings reach the sample size (n plus the forecast depth),
// the rows its criteria declare and the job set; its two noise laws are
// added with that size, again at every press.
TEST_F(ModelButtonsTest, EquationModelSettingsAndNoiseLawsReachTheStudy) {
    modeltest::CurrentModel model(ThreeEquations());
    SEM_Manager::Instance()->SetCurrent(0);
    int listShown = 0, settingsShown = 0;
    StandIn list("N38", [&](Form&) {
        ++listShown;
        SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->NumberOf(&*model));
    });
    StandIn settings("FormModelingParameters", [&](Form&) {
        ++settingsShown;
        SEM_Manager::Instance()->CurrentModel()->SetModelingParameters(50, "M_FULLER", 1, 0.1, 1.0 / 3, 3, 1, 2);
    });
    TCompleteModelingFormF& form = Open();
    EXPECT_EQ(driver.Text(kForm, "GroupBox1"), "Модели в виде СОУ") << "no current model";
    // Without a current model the settings window is not even shown.
    driver.Click(kForm, "Button9");
    EXPECT_EQ(settingsShown, 0);

    driver.Click(kForm, "Button8");
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(driver.Text(kForm, "GroupBox1"), "Модели в виде СОУ - Текущая: Три");
    // No job set yet: the size is taken, no law is.
    driver.Click(kForm, "Button9");
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(form.Volume->Value(), 53);
    EXPECT_EQ(form.ModelDistrList->Count(), 0);

    CheckCriterion(kCategoryEquationModels, "Статистика Хотеллинга");
    bool equationRow = false;
    const std::string equationBefore = Row("num_eq", &equationRow);
    driver.Click(kForm, "Button9");
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {{"estreduceform", "1"}, {"method", "M_FULLER"}, {"tau", "3"}, {"xi1", "0.1"},
                {"xi2", "0.3333333333333333"}};
    for (const auto& r : rows) EXPECT_EQ(Row(r.name), r.shown) << r.name;
    ParametersSet& set = *form.JobSet();
    EXPECT_EQ(set.Get("tau")->GetInt(), 3);
    EXPECT_EQ(set.Get("estreduceform")->GetInt(), 1);
    EXPECT_EQ(set.Get("method")->GetString(), "M_FULLER");
    EXPECT_DOUBLE_EQ(set.Get("xi2")->GetDouble(), 1.0 / 3);
    if (equationRow) {
        EXPECT_EQ(Row("num_eq"), equationBefore) << "not a setting taken over";
    }
    ASSERT_EQ(form.ModelDistrList->Count(), 2);
    EXPECT_EQ(Volumes(), (std::vector<int>{53, 53}));
    driver.Click(kForm, "Button9");
    EXPECT_EQ(form.ModelDistrList->Count(), 4);
    EXPECT_EQ(Volumes(), (std::vector<int>{53, 53, 53, 53}));
}

TEST_F(ModelButtonsTest, TimeSeriesModelSettingsReachTheStudy) {
    auto series = std::make_unique<TSM>();
    series->SetName("Ряд");
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    series->SetNoiseItems(std::move(items));
    modeltest::Current<TSM_Manager, TSM> model(std::move(series));
    StandIn list("TSMFormMainList", [](Form&) {});
    StandIn settings("TSMFormModParameters", [&](Form&) { model->SetModelingParameters(80, "M_OLS", 2); });
    TCompleteModelingFormF& form = Open();
    driver.Click(kForm, "Button2");
    EXPECT_EQ(driver.Text(kForm, "GroupBox2"), "Модели временных рядов - Текущая: Ряд");
    CheckCriterion(kCategoryEquationModels, "Статистика Хотеллинга");
    const std::string tau = Row("tau");
    driver.Click(kForm, "Button4");
    EXPECT_EQ(form.Volume->Value(), 80);
    EXPECT_EQ(Row("method"), "M_OLS");
    EXPECT_EQ(Row("tau"), tau) << "only the method is taken from a time series";
    EXPECT_EQ(Volumes(), (std::vector<int>{80}));
}

// A trial that has ended: "Уничтожить" waits in vain 300 times, writing a
// line each time, and then destroys the chain; a second press does nothing.
TEST_F(ModelButtonsTest, TrialRunWithoutTheQueue) {
    TCompleteModelingFormF& form = Open();
    form.Button1->Click();
    EXPECT_EQ(simui::TrialThread(), nullptr) << "no laws";
    form.Button3->Click();
    CheckCriterion(kTrialCategory, "Пробный прогон");
    driver.Click(kForm, "AddDistributionBtn");
    driver.Key(kForm, "Number", 1);
    driver.Type(kForm, "Number", "50");
    driver.Key(kForm, "ThreadsNumber", 1);
    driver.Type(kForm, "ThreadsNumber", "1");
    form.Button1->Click();
    TaskThread* trial = simui::TrialThread();
    ASSERT_NE(trial, nullptr);
    // The thread's end, not its running flag: the flag is raised only once
    // the new thread runs, and may still be down right after the press.
    driver.RunUntil([&] { return ThreadHasEnded(trial->GetHandle()); }, 120000, "the end of the trial");
    // The chain logs lines of its own: only what this press writes counts.
    const std::size_t before = LogFile().size();
    form.Button3->Click();
    EXPECT_EQ(simui::TrialThread(), nullptr);
    EXPECT_EQ(simui::ParkedTrialThreads(), 0u);
    const std::string log = LogFile();
    const std::string pressed = log.substr(before);
    std::vector<std::string> expected;
    for (int attempt = 0; attempt < 300; ++attempt)
        expected.push_back(" Счет завершен 0  попытка " + std::to_string(attempt));
    std::vector<std::string> written;
    for (std::size_t at = 0, end; (end = pressed.find('\n', at)) != std::string::npos; at = end + 1)
        if (pressed.find("  попытка ", at) < end) written.push_back(pressed.substr(at, end - at));
    EXPECT_EQ(written, expected);
    form.Button3->Click();
    EXPECT_EQ(LogFile().find("  попытка ", log.size()), std::string::npos) << "a second press writes nothing";
}

}  // namespace
