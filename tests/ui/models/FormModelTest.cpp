// The model editor driven through the main window's "new" and "edit"
// buttons: adding and deleting variables, inclusion marks, and what closing
// does with the model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/FormModel.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using varko::test::ModelsWindowTest;

// Tests drive the real windows: the editor is opened from the main window, worked in and closed as
// a modal window, and then its message boxes and the models left in the SEM_Manager singleton are
// checked. InEditor wraps that cycle, while the Add helpers set the inputs first and press the add
// button last. Items turns a list control into strings, so one comparison covers content, order
// and length. Each expected box is announced to the driver before the click that raises it. The
// registry outlives a single editor window, so the table test empties it after each case.
std::vector<std::string> Items(const ItemList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    return items;
}

class FormModelTest : public ModelsWindowTest {
public:
    // Opens the editor by a main-window button and runs the steps in it;
    // the steps close it.
    void InEditor(const std::function<void(TFormModel&)>& steps, const char* button = "SpeedButton1") {
        // The main window is made on the first call only. Later calls in the same test reuse it,
        // and with it the model chosen in its list.
        if (!app.FindForm("FormMainSEM")) (new TFormMainSEM)->Show();
        // The steps are handed over before the click, since the click is what opens the modal
        // window they run in. They are held by reference, which works because they finish before
        // this method returns.
        driver.ExpectModal("FormModel", [&steps](Form& form) { steps(static_cast<TFormModel&>(form)); });
        driver.Click("FormMainSEM", button);
    }
    // The radio button gives the kind of variable: RadioButton1 endogenous, RadioButton2
    // exogenous, RadioButton5 lagged. Button1 adds from what the inputs hold at that moment, so
    // the helpers below fill them before calling this.
    void Add(const char* radio) {
        driver.Click("FormModel", radio);
        driver.Click("FormModel", "Button1");
    }
    // An exogenous variable takes two choices: RadioButton3 for bounds here or RadioButton4 for a
    // formula, then RadioButton2 for the kind. The bounds are text, so a case can also type one
    // that is no number.
    void AddRange(const std::string& lower, const std::string& upper) {
        driver.Click("FormModel", "RadioButton3");
        Retype("FormModel", "Edit1", lower);
        Retype("FormModel", "Edit2", upper);
        Add("RadioButton2");
    }
    void AddExpression(const std::string& formula) {
        driver.Click("FormModel", "RadioButton4");
        Retype("FormModel", "Edit3", formula);
        Add("RadioButton2");
    }
    void AddLag(int endogenousLine, const std::string& lag) {
        driver.Click("FormModel", "RadioButton5");
        if (endogenousLine >= 0) driver.Choose("FormModel", "ComboBox1", endogenousLine);
        Retype("FormModel", "Edit4", lag);
        Add("RadioButton5");
    }
    // Closing can raise a box of its own, for a refused name or for dropped variables, so a test
    // that leaves variables unused must announce one more message.
    void Close() { driver.Click("FormModel", "Button3"); }
};

// Each add, its boxes (closing's included) and the variables it leaves.
TEST_F(FormModelTest, AddsWhatIsReadableAndRefusesTheRest) {
    // The variables are those listed before closing, so one that closing drops afterwards still
    // counts. Equal bounds 3 and 3 are accepted: z[1](t) is listed, and the single box comes from
    // closing, because no equation includes it. A refused input leaves only y[1](t), and its box
    // comes from the add.
    struct Case {
        const char* what;
        std::function<void(FormModelTest&)> steps;
        std::vector<std::string> boxes;
        std::vector<std::string> variables;
    } cases[] = {
        {"bounds in the wrong order", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddRange("5", "-5"); },
         {"Ошибка ввода"}, {"y[1](t)"}},
        {"equal bounds", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddRange("3", "3"); },
         {"Неиспользуемые переменные были удалены"}, {"y[1](t)", "z[1](t)"}},
        {"a bound that is no number", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddRange("3,5", "4"); },
         {"Ошибка ввода"}, {"y[1](t)"}},
        {"a formula that does not parse", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddExpression("cos(t"); },
         {"Ошибка ввода"}, {"y[1](t)"}},
        {"a lag without endogenous variables", [](FormModelTest& t) { t.AddLag(-1, "1"); }, {}, {}},
        {"the same lag twice",
         [](FormModelTest& t) { t.Add("RadioButton1"), t.AddLag(0, "1"), t.AddLag(0, "1"); },
         {"Неиспользуемые переменные были удалены"}, {"y[1](t)", "y[1](t-1)"}},
        // A lag below 1 would read the row being made.
        {"a lag of 0", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddLag(0, "0"); }, {"Ошибка ввода"},
         {"y[1](t)"}},
        {"a lag of -1", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddLag(0, "-1"); }, {"Ошибка ввода"},
         {"y[1](t)"}},
        {"a lag that is no number", [](FormModelTest& t) { t.Add("RadioButton1"), t.AddLag(0, "один"); },
         {"Ошибка ввода"}, {"y[1](t)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The driver keeps the messages of the whole test, so each case compares only those from
        // this index on.
        const std::size_t before = driver.Messages().size();
        // Boxes may come from the steps or from closing, so all of them are announced before the
        // window opens.
        for (std::size_t i = 0; i < c.boxes.size(); ++i) driver.ExpectMessage();
        std::vector<std::string> shown;
        InEditor([&](TFormModel& form) {
            c.steps(*this);
            // Read before Close, while the list still shows what the adds left.
            shown = Items(*form.ListBox1);
            Close();
        });
        EXPECT_EQ(shown, c.variables);
        std::vector<std::string> boxes;
        for (std::size_t i = before; i < driver.Messages().size(); ++i) boxes.push_back(driver.Messages()[i].text);
        EXPECT_EQ(boxes, c.boxes);
        // A case with an endogenous variable leaves its model registered; without this the models
        // would pile up from case to case.
        varko::test::EmptyRegistry(SEM_Manager::Instance());
    }
}

// Equation 2 of y[1], y[2], z[1], z[2], y[1](t-1): the other endogenous
// variable, the exogenous ones, then the lagged ones; marks reach the model,
// and the next add clears them all.
TEST_F(FormModelTest, CheckListFollowsTheOrderAndAnAddClearsTheMarks) {
    InEditor([this](TFormModel& form) {
        Add("RadioButton1");
        Add("RadioButton1");
        AddRange("-1", "1");
        AddExpression("sin(t)");
        AddLag(0, "1");
        driver.Choose("FormModel", "ListBox2", 1);
        driver.Shot(form);
        EXPECT_EQ(Items(*form.CheckListBox1),
                  (std::vector<std::string>{"y[1](t)", "z[1](t)", "z[2](t)", "y[1](t-1)"}));
        driver.Check("FormModel", "CheckListBox1", 1);
        driver.Check("FormModel", "CheckListBox1", 3);
        driver.Choose("FormModel", "ListBox2", 0);
        driver.Check("FormModel", "CheckListBox1", 0);
        driver.Check("FormModel", "CheckListBox1", 2);
        driver.Choose("FormModel", "ListBox2", 1);
        EXPECT_TRUE(form.CheckListBox1->Checked(1));
        EXPECT_FALSE(form.CheckListBox1->Checked(2));
        EXPECT_TRUE(form.CheckListBox1->Checked(3));

        // The marks are set after the last add, or they are lost.
        AddRange("0", "2");
        driver.Choose("FormModel", "ListBox2", 1);
        for (int i = 0; i < form.CheckListBox1->Count(); ++i) EXPECT_FALSE(form.CheckListBox1->Checked(i)) << i;
        driver.Check("FormModel", "CheckListBox1", 1);
        driver.Check("FormModel", "CheckListBox1", 3);
        driver.Check("FormModel", "CheckListBox1", 4);
        driver.Choose("FormModel", "ListBox2", 0);
        driver.Check("FormModel", "CheckListBox1", 2);
        Close();
    });
    ASSERT_EQ(SEM_Manager::Instance()->Count(), 1);
    const SEM& model = *SEM_Manager::Instance()->ModelAt(1);
    // The expected model is built by hand and compared through its description. SetIncluded takes
    // the equation, then the variable, both from 1, counting endogenous, exogenous and lagged ones
    // in that order; the range added after the lag is therefore variable 5 and the lag 6.
    EXPECT_EQ(model.Description(), [] {
        SEM expected;
        expected.AddEndogenous();
        expected.AddEndogenous();
        expected.AddExogenousRange(-1, 1);
        expected.AddExogenousExpression("sin(t)");
        expected.AddLaggedEndogenous(1, 1);
        expected.AddExogenousRange(0, 2);
        expected.SetIncluded(2, 3, true);
        expected.SetIncluded(2, 5, true);
        expected.SetIncluded(2, 6, true);
        expected.SetIncluded(1, 4, true);
        return expected.Description();
    }());
}

// A name no folder can bear is refused with why, the window staying open;
// closing then drops the variables no equation uses, with one box, and
// stores the name as typed.
TEST_F(FormModelTest, ClosingRefusesAFolderlessNameThenDropsUnusedVariables) {
    // A close is handled once the step that asked for it returns, so each
    // name is tried in a step of its own, the window open again before it.
    const std::vector<std::string> names = {"", ".", "..", " Спрос "};
    // The function holds a copy of the pointer to itself so that posted steps can call it again.
    // That is a reference cycle, broken by the reset to nullptr once the editor has closed.
    auto tryName = std::make_shared<std::function<void(std::size_t)>>();
    *tryName = [this, &names, tryName](std::size_t i) {
        // From the second name on, this shows that the refusal before it left the window open.
        EXPECT_TRUE(driver.FormNamed("FormModel").IsModal()) << names[i];
        Retype("FormModel", "Edit5", names[i]);
        // One box per name: three refusals, then the notice about the unused variables.
        driver.ExpectMessage();
        Close();
        // The last name posts nothing, as its close is accepted and no window remains for a
        // further step.
        if (i + 1 < names.size()) TheGuiThread().Post([tryName, i] { (*tryName)(i + 1); });
    };
    InEditor([&](TFormModel&) {
        Add("RadioButton1");
        AddRange("0", "1");
        AddExpression("t");
        (*tryName)(0);
    });
    *tryName = nullptr;
    const std::string why = "Название модели не может быть пустым, \".\" или \"..\": им названы папка и файлы модели";
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{why, why, why, "Неиспользуемые переменные были удалены"}));
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(driver.Messages()[3].icon, miInformation);
    ASSERT_EQ(SEM_Manager::Instance()->Count(), 1);
    const SEM& model = *SEM_Manager::Instance()->ModelAt(1);
    // Only y[1] is left: the range and the formula were in no equation.
    EXPECT_EQ(model.VariableCount(), 1);
    EXPECT_EQ(model.Name(), " Спрос ");
}

TEST_F(FormModelTest, AModelLeftWithoutEquationsIsNotKept) {
    // A new one is never registered.
    InEditor([this](TFormModel&) { Close(); });
    EXPECT_EQ(SEM_Manager::Instance()->Count(), 0);

    InEditor([this](TFormModel&) {
        Add("RadioButton1");
        Add("RadioButton1");
        Retype("FormModel", "Edit5", "Два");
        Close();
    });
    ASSERT_EQ(SEM_Manager::Instance()->Count(), 1);
    // The edit button works on the model chosen in the main window's list.
    driver.Choose("FormMainSEM", "ListBox1", 0);
    InEditor(
        [this](TFormModel& form) {
            EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"y[1](t)", "y[2](t)"}));
            driver.Choose("FormModel", "ListBox1", 0);
            driver.Click("FormModel", "Button2");
            driver.Choose("FormModel", "ListBox1", 0);
            driver.Click("FormModel", "Button2");
            EXPECT_EQ(form.ListBox1->Count(), 0);
            EXPECT_EQ(form.ComboBox1->Count(), 0);
            Close();
        },
        "SpeedButton2");
    // The edited model goes from the registry.
    EXPECT_EQ(SEM_Manager::Instance()->Count(), 0);
    // Models are numbered from 1, so 0 means that none is current.
    EXPECT_EQ(SEM_Manager::Instance()->Current(), 0);
}

// Deleting an endogenous variable takes its lags with it, from every list.
TEST_F(FormModelTest, DeletingTakesTheLagsOfTheVariableAlong) {
    // For the delete pressed with nothing chosen, the first step below. Closing adds no box,
    // because the one lag left is marked.
    driver.ExpectMessage();
    InEditor([this](TFormModel& form) {
        driver.Click("FormModel", "Button2");
        Add("RadioButton1");
        Add("RadioButton1");
        AddLag(0, "2");
        AddLag(1, "1");
        EXPECT_EQ(Items(*form.ListBox1),
                  (std::vector<std::string>{"y[1](t)", "y[2](t)", "y[1](t-2)", "y[2](t-1)"}));
        driver.Choose("FormModel", "ListBox1", 0);
        driver.Click("FormModel", "Button2");
        // Deleting y[1] took y[1](t-2) along, and the former y[2] is renumbered: it is now
        // y[1](t), and its lag y[1](t-1).
        EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"y[1](t)", "y[1](t-1)"}));
        EXPECT_EQ(Items(*form.ListBox2), (std::vector<std::string>{"y[1](t)"}));
        EXPECT_EQ(Items(*form.ComboBox1), (std::vector<std::string>{"y[1](t)"}));
        driver.Choose("FormModel", "ListBox2", 0);
        driver.Check("FormModel", "CheckListBox1", 0);
        Close();
    });
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Выберите переменную"}));
    EXPECT_EQ(SEM_Manager::Instance()->ModelAt(1)->VariableCount(), 2);
}

// A chosen variable shows itself in the inputs by its kind.
TEST_F(FormModelTest, AChosenVariableFillsTheInputs) {
    // For closing: the variables added here are never marked in an equation.
    driver.ExpectMessage();
    InEditor([this](TFormModel& form) {
        Add("RadioButton1");
        AddRange("0.5", "2.25");
        AddExpression("1+0.9*t");
        AddLag(0, "3");
        driver.Choose("FormModel", "ListBox1", 1);
        EXPECT_TRUE(form.RadioButton2->Checked());
        EXPECT_TRUE(form.RadioButton3->Checked());
        // Emptied so that the formula found below must come from choosing the variable, not from
        // what AddExpression typed.
        Retype("FormModel", "Edit3", "");
        driver.Choose("FormModel", "ListBox1", 2);
        EXPECT_TRUE(form.RadioButton4->Checked());
        EXPECT_EQ(driver.Text("FormModel", "Edit3"), "1+0.9*t");
        driver.Choose("FormModel", "ListBox1", 1);
        EXPECT_EQ(driver.Text("FormModel", "Edit1"), "0.5");
        EXPECT_EQ(driver.Text("FormModel", "Edit2"), "2.25");
        driver.Choose("FormModel", "ListBox1", 3);
        EXPECT_TRUE(form.RadioButton5->Checked());
        EXPECT_EQ(driver.Text("FormModel", "Edit4"), "3");
        EXPECT_EQ(form.ComboBox1->ItemIndex(), 0);
        driver.Choose("FormModel", "ListBox1", 0);
        EXPECT_TRUE(form.RadioButton1->Checked());
        Close();
    });
}

}  // namespace
