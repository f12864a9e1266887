// The simulation settings windows of both kinds of model and the time-series
// parameter window, opened by name through the window table as the
// simulation-study window opens them, and driven as a user drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ErrorNoise.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"

namespace {

using namespace toolkit;
using varko::test::ModelsWindowTest;

// Opens the settings and parameter windows through their openers in the window table, edits them
// as a user would, and compares what the model holds after the close. ThreeEquations and Series
// put a current model in its registry, with settings unlike those the windows store, and
// OpenByName runs the test's steps inside the window's modal loop. Items and Rows read an open
// window, so they belong inside those steps. The laws offered in the windows come from the
// process-wide law registry, which the tests fill and the fixture clears.
class SettingsWindowsTest : public ModelsWindowTest {
protected:
    // The base class empties the model registries but not the law registry, so laws left here
    // would show up in the lists of a later test. The destructor runs after TearDown, when the
    // models are already gone.
    ~SettingsWindowsTest() override { laws.Clear(); }

    // The window of a table name, opened from a form of the test's own; the
    // steps run inside its modal loop when it opens.
    void OpenByName(const std::string& item, const std::string& form, const std::function<void(Form&)>& steps) {
        const shellui::WindowOpener* open = shellui::FindWindowItem(item);
        ASSERT_NE(open, nullptr) << item;
        // Null steps mean that no window is expected; the form name is then unused.
        if (steps) driver.ExpectModal(form, steps);
        (*open)(host);
    }

    // Three equations: y[1] on y[2] and z[1], y[2] on y[3], y[3] on z[1].
    SEM& ThreeEquations() {
        auto model = std::make_unique<SEM>();
        for (int i = 0; i < 3; ++i) model->AddEndogenous();
        model->AddExogenousRange(0, 10);
        // Positions 1 to 3 are y[1] to y[3] and 4 is z[1]. Taken equation by equation, the four
        // inclusions give the parameters g(1,2), h(1,1), g(2,3) and h(3,1), the order in which
        // ComboBox3 lists them.
        model->SetIncluded(1, 2, true);
        model->SetIncluded(1, 4, true);
        model->SetIncluded(2, 3, true);
        model->SetIncluded(3, 4, true);
        // Settings unlike those the window stores, so that storing shows.
        model->SetModelingParameters(7, "M_GKE", 0, 5, 6, 9, 3, 4);
        // Taken before the move: the registry receives the pointer and the model stays at its
        // address, so the reference holds until the model is deleted.
        SEM& kept = *model;
        SEM_Manager::Instance()->SetCurrent(SEM_Manager::Instance()->AddModel(std::move(model)));
        return kept;
    }

    // A current time-series model with the given order, and a trend unless the text is empty. The
    // whole trend expression counts as one parameter, so order 2 with "1+0.9*t" has three: h(1,1),
    // h(1,2) and h(1,3).
    TSM& Series(int order, const std::string& trend) {
        auto model = std::make_unique<TSM>();
        for (int i = 0; i < order; ++i) model->IncreaseOrder();
        if (!trend.empty()) model->SetTrend(trend);
        model->SetModelingParameters(7, "M_GKE", 5);
        model->SetName("Ряд");
        TSM& kept = *model;
        TSM_Manager::Instance()->SetCurrent(TSM_Manager::Instance()->AddModel(std::move(model)));
        return kept;
    }

    // The combo's lines in order, read from the form while it is open.
    std::vector<std::string> Items(const std::string& form, const std::string& combo) {
        auto* box = driver.FormNamed(form).Find<ComboBox>(combo);
        std::vector<std::string> items;
        for (int i = 0; i < box->Count(); ++i) items.push_back(box->ItemText(i));
        return items;
    }

    // Each data row as "key=value", starting at 1 because row 0 is the header. An editor without
    // parameters still counts one blank data row, which comes out as "=".
    std::vector<std::string> Rows(const std::string& form) {
        auto* grid = driver.FormNamed(form).Find<ValueListEditor>("ValueListEditor1");
        std::vector<std::string> rows;
        for (int r = 1; r <= grid->DataRows(); ++r) rows.push_back(grid->Key(r) + "=" + grid->Value(r));
        return rows;
    }

    // End puts the caret behind the last digit before the text is retyped.
    void SetSpin(const std::string& form, const std::string& spin, const std::string& value) {
        driver.Key(form, spin, vkEnd);
        Retype(form, spin, value);
    }

    Form& host = *new Form("SettingsHost");
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
};

// The time-series windows' places are checked with the list window's.
TEST_F(SettingsWindowsTest, TheSimultaneousSettingsWindowIsStartupWindowSeven) {
    // Counting the matches makes a missing entry fail as well as a duplicate one; the loop alone
    // would pass if the name never came up.
    int found = 0;
    for (const shellui::StartupWindow& window : shellui::StartupWindows()) {
        if (window.formName != "FormModelingParameters") continue;
        ++found;
        EXPECT_EQ(window.order, 7);
        // Making the window must not show it, since a startup window is created ahead of its use.
        Form* made = window.make(host);
        EXPECT_EQ(made->Name(), "FormModelingParameters");
        EXPECT_FALSE(made->Visible());
    }
    EXPECT_EQ(found, 1);
}

// Without a current model the openers show nothing.
TEST_F(SettingsWindowsTest, NothingOpensWithoutACurrentModel) {
    // The base constructor has emptied both registries, so the openers find neither a simultaneous
    // nor a time-series model. The names must still be in the table, which OpenByName asserts.
    for (const char* item : {"FormModelingParameters", "TSMFormModParameters", "TSMFormParameters"})
        OpenByName(item, "", nullptr);
    EXPECT_TRUE(driver.Messages().empty());
}

// Every case changes at most a few controls and compares all eight stored fields, so a control
// that wrote to a neighbouring field would show.
TEST_F(SettingsWindowsTest, SimultaneousSettingsAreStoredOnEveryClose) {
    struct Case {
        const char* what;
        std::function<void()> act;
        // Initialised in the order simN, method, estReduceForm, xi1, xi2, depth, equation,
        // parameter. The depth case "3x", for example, differs from the untouched one only in the
        // sixth value, 3.
        ModelingParam stored;
    } cases[] = {
        {"untouched", [] {}, {100, "M_OLS", 1, 1, 1, 1, 1, 1}},
        {"a depth with letters after it",
         [this] { Retype("FormModelingParameters", "Edit1", "3x"); },
         {100, "M_OLS", 1, 1, 1, 3, 1, 1}},
        {"the reduced form from the structural estimates",
         [this] { driver.Click("FormModelingParameters", "CheckBox1"); },
         {100, "M_OLS", 0, 1, 1, 1, 1, 1}},
        {"every choice",
         [this] {
             SetSpin("FormModelingParameters", "CSpinEdit2", "250");
             driver.Choose("FormModelingParameters", "ComboBox1", "Обобщенный класс K оценок (GKE)");
             Retype("FormModelingParameters", "Edit2", "0.5");
             // Letters after the number are dropped: "2x" is stored as xi2 = 2, just as "3x" gives
             // depth 3.
             Retype("FormModelingParameters", "Edit3", "2x");
             driver.Choose("FormModelingParameters", "ComboBox2", "3");
             // The parameter is stored as its place in the list counted from 1; h(3,1) is the last
             // of four, hence 4.
             driver.Choose("FormModelingParameters", "ComboBox3", "h(3,1)");
         },
         {250, "M_GKE", 1, 0.5, 2, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so that values stored by the case before cannot satisfy this
        // one.
        SEM& model = ThreeEquations();
        OpenByName("FormModelingParameters", "FormModelingParameters", [&](Form& form) {
            EXPECT_EQ(form.Caption(), "Параметры моделирования");
            EXPECT_EQ(Items("FormModelingParameters", "ComboBox2"), (std::vector<std::string>{"1", "2", "3"}));
            EXPECT_EQ(Items("FormModelingParameters", "ComboBox3"),
                      (std::vector<std::string>{"g(1,2)", "h(1,1)", "g(2,3)", "h(3,1)"}));
            // The window does not start from the model's settings: it shows its own defaults, and
            // closing it untouched writes 100, "M_OLS" and ones over what ThreeEquations set.
            EXPECT_EQ(driver.Text("FormModelingParameters", "Edit1"), "1");
            c.act();
            driver.Shot(form);
            driver.Click("FormModelingParameters", "Button1");
        });
        const ModelingParam got = model.GetModelingParameters();
        EXPECT_EQ(got.simN, c.stored.simN);
        EXPECT_EQ(got.method, c.stored.method);
        EXPECT_EQ(got.estReduceForm, c.stored.estReduceForm);
        EXPECT_EQ(got.xi1, c.stored.xi1);
        EXPECT_EQ(got.xi2, c.stored.xi2);
        EXPECT_EQ(got.depth, c.stored.depth);
        EXPECT_EQ(got.equation, c.stored.equation);
        EXPECT_EQ(got.parameter, c.stored.parameter);
        // Removes this case's model; the reference above must not be used after this.
        varko::test::EmptyRegistry(SEM_Manager::Instance());
    }
}

// A depth below 1 would make every replicate of the Hotelling criterion
// fail: the window stays open with "Ошибка ввода" and stores nothing.
TEST_F(SettingsWindowsTest, ADepthBelowOneKeepsTheWindowOpen) {
    SEM& model = ThreeEquations();
    OpenByName("FormModelingParameters", "FormModelingParameters", [&](Form& form) {
        // "x" has no number at all and "0" is a number below the limit; both are refused.
        for (const char* depth : {"x", "0"}) {
            Retype("FormModelingParameters", "Edit1", depth);
            driver.ExpectMessage();
            driver.Click("FormModelingParameters", "Button1");
            EXPECT_TRUE(form.IsModal()) << depth;
            // 7 is the value from ThreeEquations. A store would have written the window's 100, so
            // 7 shows that the refused close left the settings alone.
            EXPECT_EQ(model.GetModelingParameters().simN, 7) << depth;
        }
        // A valid depth lets the close go through and ends the modal loop.
        Retype("FormModelingParameters", "Edit1", "2");
        driver.Click("FormModelingParameters", "Button1");
    });
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка ввода", "Ошибка ввода"}));
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(model.GetModelingParameters().depth, 2);
}

// An AR(2) model with a trend: the settings window lists its parameters,
// its button opens the parameter window, which writes the values and the
// chosen law (index -1: the study draws from it, the model does not).
TEST_F(SettingsWindowsTest, TimeSeriesSettingsAndParameters) {
    TSM& model = Series(2, "1+0.9*t");
    laws.CreateAndAdd("D9(0,1)", "первый", "");
    Distribution* second = laws.CreateAndAdd("Shift(Scale(D9(),2),1.5)", "второй", "");
    // With no current law the parameter window opens with nothing chosen in DistrList, which the
    // index -1 below checks.
    laws.SetCurrent(nullptr);
    OpenByName("TSMFormModParameters", "TSMFormModParameters", [&](Form& form) {
        EXPECT_EQ(form.Caption(), "Параметры моделирования");
        EXPECT_EQ(form.ClientWidth(), 263);
        EXPECT_EQ(Items("TSMFormModParameters", "ComboBox1"),
                  (std::vector<std::string>{"Метод наименьших квадратов (МНК,OLS)"}));
        EXPECT_EQ(Items("TSMFormModParameters", "ComboBox3"),
                  (std::vector<std::string>{"h(1,1)", "h(1,2)", "h(1,3)"}));
        driver.Shot(form);
        // Expected from inside the settings window's steps: SpeedButton1 opens the parameter
        // window on top, and its steps finish before the settings window is closed by its own
        // button.
        driver.ExpectModal("TSMFormParameters", [&](Form& parameters) {
            EXPECT_EQ(parameters.Caption(), "Ввод значений параметров");
            EXPECT_EQ(Rows("TSMFormParameters"), (std::vector<std::string>{"h(1,1)=0", "h(1,2)=0", "h(1,3)=0"}));
            EXPECT_EQ(Items("TSMFormParameters", "DistrList"),
                      (std::vector<std::string>{laws.FindByName("первый")->GetDescription(0),
                                                second->GetDescription(0)}));
            EXPECT_EQ(driver.FormNamed("TSMFormParameters").Find<ComboBox>("DistrList")->ItemIndex(), -1);
            EXPECT_EQ(parameters.Find<Control>("DistrBox")->HelpContext(), 102);
            // Row 1 is left untouched, so its 0 must come back unchanged beside the two typed
            // values: {0, 0.5, -0.3}.
            driver.TypeCell("TSMFormParameters", "ValueListEditor1", 1, 2, "0.5");
            driver.TypeCell("TSMFormParameters", "ValueListEditor1", 1, 3, "-0.3");
            driver.Choose("TSMFormParameters", "DistrList", 1);
            // Choosing a law fills this list with one line for each of its parameters.
            auto* list = parameters.Find<CheckListBox>("Parameters");
            ASSERT_EQ(list->Count(), second->GetParameterCount());
            ASSERT_GT(list->Count(), 0);
            const std::string first = list->ItemText(0);
            // rfind from position 0 tests only the start of the text, so 0 means that the line
            // begins with "t[0] = ".
            EXPECT_EQ(first.rfind("t[0] = ", 0), 0u) << first;
            // The tail as long as the kind's name is compared, which tests that the line ends with
            // it.
            EXPECT_EQ(first.substr(first.size() - ParameterKindName(*second, 0).size()),
                      ParameterKindName(*second, 0));
            driver.Shot(parameters);
            driver.Click("TSMFormParameters", "Button1");
        });
        driver.Click("TSMFormModParameters", "SpeedButton1");
        driver.Click("TSMFormModParameters", "Button1");
    });
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0, 0.5, -0.3}));
    ASSERT_EQ(model.NoiseItems().size(), 1u);
    const Error* item = model.NoiseItems()[0];
    EXPECT_EQ(item->Index(), -1);
    ASSERT_NE(item->Law(), nullptr);
    // The item holds a law object of its own: another address than the registered one, but the
    // same description.
    EXPECT_NE(item->Law(), second);
    EXPECT_EQ(item->Law()->GetDescription(0), second->GetDescription(0));
    const ModParam stored = model.GetModelingParameters();
    // The settings window's defaults have replaced the 7, "M_GKE" and 5 from Series.
    EXPECT_EQ(stored.modN, 100);
    EXPECT_EQ(stored.modMethod, "M_OLS");
    EXPECT_EQ(stored.modParameter, 1);
}

// Order 0 without a trend leaves no parameter to choose, so modParameter is stored as 0 and not as
// the first place, 1. The other settings are stored as usual.
TEST_F(SettingsWindowsTest, AnOrderZeroSeriesHasNoRowsAndParameterZero) {
    TSM& model = Series(0, "");
    OpenByName("TSMFormModParameters", "TSMFormModParameters", [&](Form&) {
        EXPECT_TRUE(Items("TSMFormModParameters", "ComboBox3").empty());
        SetSpin("TSMFormModParameters", "CSpinEdit2", "40");
        driver.ExpectModal("TSMFormParameters", [&](Form&) {
            EXPECT_EQ(Rows("TSMFormParameters"), (std::vector<std::string>{"="}));
            driver.Click("TSMFormParameters", "Button1");
        });
        driver.Click("TSMFormModParameters", "SpeedButton1");
        driver.Click("TSMFormModParameters", "Button1");
    });
    EXPECT_TRUE(model.ParameterValues().empty());
    // No law current: the item has none.
    EXPECT_EQ(model.NoiseItems()[0]->Law(), nullptr);
    EXPECT_EQ(model.GetModelingParameters().modN, 40);
    EXPECT_EQ(model.GetModelingParameters().modParameter, 0);
}

// A value that is no number keeps the window open with the conversion's
// message and the model unchanged; corrected, the close goes through.
TEST_F(SettingsWindowsTest, AValueThatIsNoNumberKeepsTheParameterWindowOpen) {
    TSM& model = Series(1, "");
    // A value other than 0 lets the check tell an unchanged model from one reset to zeros.
    model.SetParameters({0.25});
    OpenByName("TSMFormParameters", "TSMFormParameters", [&](Form& form) {
        driver.TypeCell("TSMFormParameters", "ValueListEditor1", 1, 1, "abc");
        driver.ExpectMessage();
        driver.Click("TSMFormParameters", "Button1");
        EXPECT_TRUE(form.IsModal());
        // Checked while the window is still open: the failed conversion must come before anything
        // is written to the model.
        EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0.25}));
        driver.TypeCell("TSMFormParameters", "ValueListEditor1", 1, 1, "0.75");
        driver.Click("TSMFormParameters", "Button1");
    });
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"'abc' не является вещественным числом"}));
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0.75}));
}

// Loading a law list clears the registry: the rows are rebuilt once with
// the values typed before, and a model whose noise held a law of the old
// registry keeps a law of its own.
TEST_F(SettingsWindowsTest, LoadingALawListKeepsTypedValuesAndNoFreedLaw) {
    // Order 2 without a trend gives two rows: one is typed over later and the other has to keep
    // its 0.
    TSM& model = Series(2, "");
    laws.CreateAndAdd("D9(5,3)", "старый", "");
    OpenByName("TSMFormParameters", "TSMFormParameters", [&](Form&) {
        // The first opening gives the model's noise its copy of the old law, which must outlive
        // the registry's entry.
        driver.Choose("TSMFormParameters", "DistrList", 0);
        driver.Click("TSMFormParameters", "Button1");
    });
    // Kept as text, because the registered law will no longer exist when it is compared.
    const std::string oldDescription = model.NoiseItems()[0]->Law()->GetDescription(0);

    const std::filesystem::path list = startDir / "settings_windows_test.dst";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the window reads it.
    std::ofstream(list) << "[Distributions]\nновый1=D9(0,1)\nновый2=D9(2,4)\n";
    OpenByName("TSMFormParameters", "TSMFormParameters", [&](Form& form) {
        driver.TypeCell("TSMFormParameters", "ValueListEditor1", 1, 1, "0.4");
        // The file dialog's answer is queued before the click that asks for it, converted to
        // cp1251 from the path's UTF-8.
        driver.ExpectFiles({platform::Utf8ToCp1251(list.string())});
        driver.Click("TSMFormParameters", "BitBtn1");
        ASSERT_FALSE(driver.FileRequests().empty());
        EXPECT_EQ(driver.FileRequests().back().filter,
                  "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*");
        // 0.4 was only typed, not yet stored in the model, so it can survive the rebuilding of the
        // rows only if the window carries it over.
        EXPECT_EQ(Rows("TSMFormParameters"), (std::vector<std::string>{"h(1,1)=0.4", "h(1,2)=0"}));
        // The old law is gone; the last one read is current and chosen.
        EXPECT_EQ(laws.FindByName("старый"), nullptr);
        EXPECT_EQ(Items("TSMFormParameters", "DistrList").size(), 2u);
        // Index 1 is "новый2", the second of the two laws in the file.
        EXPECT_EQ(form.Find<ComboBox>("DistrList")->ItemIndex(), 1);
        // The model's item still holds its own law.
        EXPECT_EQ(model.NoiseItems()[0]->Law()->GetDescription(0), oldDescription);
        driver.Click("TSMFormParameters", "Button1");
    });
    std::filesystem::remove(list);
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0.4, 0}));
    // Loading alone left the model's noise as it was; closing the window replaces it with the law
    // now chosen, "новый2".
    EXPECT_EQ(model.NoiseItems()[0]->Law()->GetDescription(0), laws.FindByName("новый2")->GetDescription(0));
}

}  // namespace
