// The time-series list and editor driven as a user drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/TSMFormEdit.h"
#include "ui/models/TSMFormMainList.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/ListControls.h"

namespace {

using namespace toolkit;
using varko::test::ModelsWindowTest;

// Variable positions count from 1 and the last one is VariableCount() itself, hence the <= in the
// loop. Row 0 is asked for the names, and their order is the model's own, so a comparison with
// this list checks order as well as content.
std::vector<std::string> Variables(const SEM& model) {
    std::vector<std::string> names;
    for (int p = 1; p <= model.VariableCount(); ++p) names.push_back(model.VariableNameOf(0, p));
    return names;
}

// The helpers work on the one TSM_Manager instance that the windows also use. A model registered
// here directly is therefore what the list and editor act on, and what a test reads back after the
// clicks. Registry numbers start at 1 and 0 means no current model, while list rows start at 0 and
// -1 means none chosen.
class TSMFormsTest : public ModelsWindowTest {
protected:
    // An open list is reused, so a test may keep the reference from its own call while InEditor
    // calls this again. The cast relies on the form name belonging to this one type.
    TTSMFormMainList& OpenList() {
        if (auto* open = app.FindForm("TSMFormMainList")) return static_cast<TTSMFormMainList&>(*open);
        auto* form = new TTSMFormMainList;
        form->Show();
        return *form;
    }
    // The editor by a list button; the steps close it.
    void InEditor(const char* button, const std::function<void()>& steps) {
        // The list must be open before its button can be clicked. The steps are queued before the
        // click because the editor is modal and they have to run while that click is still in
        // progress; for the same reason holding them by reference is enough.
        OpenList();
        driver.ExpectModal("TSMFormEdit", [&steps](Form&) { steps(); });
        driver.Click("TSMFormMainList", button);
    }
    // A registered model of that order, with a trend when one is given,
    // current.
    TSM& Registered(const std::string& name, int order, const std::string& trend = {}) {
        // The reference is taken before the move. Moving a unique_ptr hands over ownership and
        // leaves the object where it is, so the returned model stays valid for as long as the
        // registry keeps it. AddModel's result is the number SetCurrent needs.
        auto model = std::make_unique<TSM>();
        for (int i = 0; i < order; ++i) model->IncreaseOrder();
        if (!trend.empty()) model->SetTrend(trend);
        model->SetName(name);
        TSM& kept = *model;
        TSM_Manager::Instance()->SetCurrent(TSM_Manager::Instance()->AddModel(std::move(model)));
        return kept;
    }
};

TEST_F(TSMFormsTest, ANewModelIsRegisteredButNotChosen) {
    Registered("AR1", 1);
    TTSMFormMainList& list = OpenList();
    // Registered made AR1 current, number 1 in the registry, which the list shows as row 0.
    EXPECT_EQ(list.ListBox1->ItemIndex(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(startDir / "ModelsTS"));
    InEditor("SpeedButton1", [this] {
        EXPECT_EQ(driver.Text("TSMFormEdit", "edName"), "Untitled");
        EXPECT_EQ(driver.Text("TSMFormEdit", "edAutoreg"), "0");
        EXPECT_EQ(driver.Text("TSMFormEdit", "edTrend"), "1+0.9*t");
        Retype("TSMFormEdit", "edName", "AR2");
        // Each press adds one to the box: from "0", two presses give order 2 and so the lags
        // y[1](t-1) and y[1](t-2) expected below. The trend box starts cleared for a new model,
        // and the click on AddTrend is what brings in z[1](t).
        driver.Key("TSMFormEdit", "edAutoreg", vkUp);
        driver.Key("TSMFormEdit", "edAutoreg", vkUp);
        driver.Click("TSMFormEdit", "AddTrend");
        driver.Shot(driver.FormNamed("TSMFormEdit"));
        driver.Click("TSMFormEdit", "butOK");
    });
    TSM_Manager* registry = TSM_Manager::Instance();
    ASSERT_EQ(registry->Count(), 2);
    EXPECT_EQ(Variables(*registry->ModelAt(2)),
              (std::vector<std::string>{"y[1](t)", "y[1](t-1)", "y[1](t-2)", "z[1](t)"}));
    EXPECT_EQ(registry->ModelAt(2)->TrendExpression(), "1+0.9*t");
    // AR1 was current before the editor opened. Adding AR2 leaves nobody current, and the list
    // follows: two rows, none of them selected.
    EXPECT_EQ(registry->Current(), 0);
    EXPECT_EQ(list.ListBox1->Count(), 2);
    EXPECT_EQ(list.ListBox1->ItemText(1), "AR2");
    EXPECT_EQ(list.ListBox1->ItemIndex(), -1);
}

// What OK does to a model it edits in place: the order only grows, a kept
// trend keeps its formula, a cleared one goes with every coefficient.
TEST_F(TSMFormsTest, EditingRaisesTheOrderOnlyAndKeepsACheckedTrend) {
    // The order is the text typed into the box, so a negative one can be tried too. A null formula
    // means the trend box is left untouched. Every case starts from the same model of order 3 with
    // the trend cos(t).
    struct Case {
        const char* what;
        const char* order;
        bool uncheckTrend;
        const char* formula;
        int expectedOrder;
        std::string expectedTrend;
    } cases[] = {
        {"a lower order is ignored", "1", false, nullptr, 3, "cos(t)"},
        {"a checked trend keeps its formula", "3", false, "t*t", 3, "cos(t)"},
        {"a cleared trend is removed", "4", true, nullptr, 4, ""},
        {"a negative order counts as 0", "-2", false, nullptr, 3, "cos(t)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSM& model = Registered("Ряд", 3, "cos(t)");
        // Three lags and the trend make four coefficients. They are set to 0.5 so that a reset to
        // 0 can be told from values left alone.
        model.SetParameters(std::vector<double>(4, 0.5));
        InEditor("SpeedButton2", [&] {
            EXPECT_EQ(driver.Text("TSMFormEdit", "edAutoreg"), "3");
            EXPECT_EQ(driver.Text("TSMFormEdit", "edTrend"), "cos(t)");
            Retype("TSMFormEdit", "edAutoreg", c.order);
            if (c.formula) Retype("TSMFormEdit", "edTrend", c.formula);
            // The trend box is already checked for a model that has a trend, so this click clears
            // it.
            if (c.uncheckTrend) driver.Click("TSMFormEdit", "AddTrend");
            driver.Click("TSMFormEdit", "butOK");
        });
        EXPECT_EQ(model.Order(), c.expectedOrder);
        EXPECT_EQ(model.TrendExpression(), c.expectedTrend);
        std::vector<double> values = model.ParameterValues();
        // Coefficients survive only when the structure does. Typing "1" or "-2" against order 3
        // changes nothing and the four 0.5 stay; order 4 with the trend cleared must leave only
        // zeros, however many coefficients there are.
        const bool changed = c.expectedOrder != 3 || c.uncheckTrend;
        EXPECT_EQ(values, changed ? std::vector<double>(values.size(), 0.0) : std::vector<double>(4, 0.5));
        // The registry outlives a loop pass, so it is emptied for the next case to start alone.
        // The model reference of this pass must not be used after this.
        varko::test::EmptyRegistry(TSM_Manager::Instance());
    }
}

TEST_F(TSMFormsTest, CancelLeavesTheRegistryAsItWas) {
    TTSMFormMainList& list = OpenList();
    InEditor("SpeedButton1", [this] {
        // The order is changed first, so that Cancel has an edit to throw away.
        driver.Key("TSMFormEdit", "edAutoreg", vkUp);
        driver.Click("TSMFormEdit", "butCancel");
    });
    EXPECT_EQ(TSM_Manager::Instance()->Count(), 0);
    EXPECT_EQ(list.ListBox1->Count(), 0);

    TSM& model = Registered("AR1", 1);
    InEditor("SpeedButton2", [this] {
        Retype("TSMFormEdit", "edName", "другое");
        driver.Key("TSMFormEdit", "edAutoreg", vkUp);
        driver.Click("TSMFormEdit", "butCancel");
    });
    EXPECT_EQ(model.Name(), "AR1");
    EXPECT_EQ(model.Order(), 1);
}

// A name no folder can bear is refused with why before the model changes;
// the window stays open for a better one.
TEST_F(TSMFormsTest, AFolderlessNameIsRefusedAtOK) {
    TSM& model = Registered("AR1", 1);
    OpenList();
    InEditor("SpeedButton2", [this, &model] {
        // The order box keeps its value between refusals, so the presses add up: 2, 3, 4. The
        // model must still be at 1 after each refusal, which shows that the name is checked before
        // the order is applied. The final OK with a usable name then takes the 4 that the box has
        // reached.
        for (const char* name : {"", ".", ".."}) {
            Retype("TSMFormEdit", "edName", name);
            driver.Key("TSMFormEdit", "edAutoreg", vkUp);
            driver.ExpectMessage();
            driver.Click("TSMFormEdit", "butOK");
            EXPECT_TRUE(driver.FormNamed("TSMFormEdit").Visible()) << name;
            EXPECT_EQ(model.Order(), 1) << name;
        }
        Retype("TSMFormEdit", "edName", "AR3");
        driver.Click("TSMFormEdit", "butOK");
    });
    const std::string why = "Название модели не может быть пустым, \".\" или \"..\": им названы папка и файлы модели";
    ASSERT_EQ(driver.Messages().size(), 3u);
    for (const auto& message : driver.Messages()) EXPECT_EQ(message.text, why);
    EXPECT_EQ(model.Name(), "AR3");
    EXPECT_EQ(model.Order(), 4);
}

TEST_F(TSMFormsTest, DeleteAsksForARowAndTheCurrentModelGoes) {
    Registered("AR1", 1);
    Registered("AR2", 2);
    // With nobody current the list opens without a selected row, which is the state in which the
    // delete button must ask for one.
    TSM_Manager::Instance()->SetCurrent(0);
    TTSMFormMainList& list = OpenList();
    driver.ExpectMessage();
    driver.Click("TSMFormMainList", "SpeedButton3");
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"Выберите модель"}));
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(TSM_Manager::Instance()->Count(), 2);

    // Choosing row 1 also makes model 2 current. Deleting it leaves AR1 in the registry, but AR1
    // does not become current in its place.
    driver.Choose("TSMFormMainList", "ListBox1", 1);
    EXPECT_EQ(TSM_Manager::Instance()->Current(), 2);
    driver.Click("TSMFormMainList", "SpeedButton3");
    EXPECT_EQ(TSM_Manager::Instance()->Count(), 1);
    EXPECT_EQ(TSM_Manager::Instance()->Current(), 0);
    EXPECT_EQ(list.ListBox1->Count(), 1);
    EXPECT_EQ(list.ListBox1->ItemIndex(), -1);
}

// A trend formula that does not parse: the parser's message and place in a
// box, the editor stays open with the order raised, and OK after the
// formula is mended completes the steps.
TEST_F(TSMFormsTest, AMalformedTrendIsShownAndCanBeMended) {
    driver.ExpectMessage();
    InEditor("SpeedButton1", [this] {
        Retype("TSMFormEdit", "edAutoreg", "2");
        driver.Click("TSMFormEdit", "AddTrend");
        // The star is the third character, and the parser counts from 1, hence position 3 in the
        // message.
        Retype("TSMFormEdit", "edTrend", "1+*t");
        driver.Click("TSMFormEdit", "butOK");
        // A failed ASSERT inside a lambda leaves only the lambda, so the checks after InEditor
        // would still run.
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_NE(driver.Messages()[0].text.find("(позиция 3)"), std::string::npos) << driver.Messages()[0].text;
        EXPECT_EQ(driver.Messages()[0].icon, miError);
        // A new model enters the registry only when OK goes through, so the failed attempt must
        // not have added one.
        EXPECT_EQ(TSM_Manager::Instance()->Count(), 0);
        EXPECT_TRUE(driver.FormNamed("TSMFormEdit").IsModal());
        Retype("TSMFormEdit", "edTrend", "1+t");
        driver.Click("TSMFormEdit", "butOK");
    });
    ASSERT_EQ(TSM_Manager::Instance()->Count(), 1);
    const TSM& model = *TSM_Manager::Instance()->ModelAt(1);
    // OK was pressed twice with 2 in the box. The order is still 2 and not 4, because the order is
    // raised up to the number typed and not by it.
    EXPECT_EQ(model.Order(), 2);
    EXPECT_EQ(model.TrendExpression(), "1+t");
    EXPECT_EQ(model.Name(), "Untitled");
}

// An order past the arrows' limit is refused rather than built step by step.
TEST_F(TSMFormsTest, AnOrderPastTheLimitIsAnInputError) {
    driver.ExpectMessage();
    InEditor("SpeedButton1", [this] {
        // The number still fits a 32-bit int, whose largest value is 2147483647, so it is its size
        // and not its form that is refused. The editor stays open after the refusal and Cancel has
        // to close it.
        Retype("TSMFormEdit", "edAutoreg", "2000000000");
        driver.Click("TSMFormEdit", "butOK");
        driver.Click("TSMFormEdit", "butCancel");
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка ввода"}));
    EXPECT_EQ(TSM_Manager::Instance()->Count(), 0);
}

// The start-up makes both windows hidden, in their places of its list; made
// so they touch neither the registry nor the folders.
TEST_F(TSMFormsTest, StartUpMakesTheTimeSeriesWindowsHiddenAndIdle) {
    TSM& model = Registered("AR1", 1);
    // The folder is removed first, so that its absence at the end shows that making the windows
    // did not create it.
    std::filesystem::remove_all(startDir / "ModelsTS");
    Form main("Main");
    std::vector<std::pair<int, std::string>> made;
    for (const shellui::StartupWindow& window : shellui::StartupWindows()) {
        // Searching backwards from position 0 can match only at the very start, so this keeps just
        // the names that begin with "TSMForm".
        if (window.formName.rfind("TSMForm", 0) != 0) continue;
        Form* form = window.make(main);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Name(), window.formName);
        EXPECT_FALSE(form->Visible());
        // The name is copied before Free, after which the form must not be touched.
        made.emplace_back(window.order, form->Name());
        form->Free();
    }
    EXPECT_EQ(made, (std::vector<std::pair<int, std::string>>{
                        {8, "TSMFormMainList"}, {9, "TSMFormEdit"}, {11, "TSMFormModParameters"}, {12, "TSMFormParameters"}}));
    EXPECT_EQ(TSM_Manager::Instance()->Count(), 1);
    EXPECT_EQ(model.Order(), 1);
    EXPECT_FALSE(std::filesystem::exists(startDir / "ModelsTS"));
}

}  // namespace
