/*
 * Drives the windows that show and edit laws and transforms through a scripted user, then compares
 * grid cells with the registered objects. A test registers its objects, makes one of them current
 * where the window depends on that, opens the window and acts on it by control name. Edits are
 * checked on both sides, in the cell and in the object, because refused text may stay visible
 * while the object keeps its old value. Modal windows get their script through ExpectModal before
 * they are shown, since the showing call returns only after the window has closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/shell/DistrList.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/SetParmForm.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TreeView.h"

namespace {

using namespace toolkit;
using namespace shellui;
using varko::test::WindowTest;

// Registries of laws and transforms emptied around each test.
class ParameterWindowsTest : public WindowTest {
protected:
    // The registries are process-wide singletons. Clearing them here removes what an earlier test
    // left, and clearing them in the destructor keeps this test's objects from the next one.
    ParameterWindowsTest() { ClearRegistries(); }
    ~ParameterWindowsTest() override { ClearRegistries(); }
    static void ClearRegistries() {
        DistrManagerImpl::Instance()->Clear();
        TransformManagerImpl::Instance()->Clear();
    }
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
};

TEST_F(ParameterWindowsTest, LawWindowShowsTheCurrentLawAndTakesTypedValues) {
    // Registered first but not current, so the selection checked below cannot pass merely because
    // the window picked the first node.
    Distribution* other = laws.CreateAndAdd("D1()", "Равн", "");
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    ASSERT_NE(normal, nullptr);
    laws.SetCurrent(normal);
    auto* form = new TDistrPar;
    form->Show();
    StringGrid& par = *form->Par;
    // The current law is chosen and shown whole.
    ASSERT_NE(form->TreeDistr->Selected(), nullptr);
    EXPECT_EQ(form->TreeDistr->Selected()->Data(), normal);
    EXPECT_EQ(form->TreeDistr->Top(0)->Text(), "Распределения");
    EXPECT_EQ(form->TreeDistr->Top(0)->Item(0)->Data(), other);
    const int n = normal->GetParameterCount();
    // Eight fixed rows, 0 to 7, come before the parameters, so parameter i stands in row 8 + i:
    // GetParameter(0) is row 8 and GetParameter(1) is row 9.
    ASSERT_EQ(par.RowCount(), n + 8);
    const std::pair<int, std::string> rows[] = {
        {0, "Параметры"}, {1, "Идентификатор"}, {2, "Наименование"}, {3, "Тип"},
        {4, "Область определения"}, {5, "Граница слева"}, {6, "Граница справа"}, {7, "Число параметров"},
    };
    for (const auto& [row, caption] : rows) EXPECT_EQ(par.Cells(0, row), caption);
    EXPECT_EQ(par.Cells(1, 0), "Значения");
    EXPECT_EQ(par.Cells(1, 1), normal->GetCode());
    EXPECT_EQ(par.Cells(1, 2), normal->GetName(0));
    // The normal law has no finite left end; the cell shows a very large negative number in its
    // place.
    EXPECT_EQ(par.Cells(1, 5), "-1E100");
    EXPECT_EQ(par.Cells(1, 7), std::to_string(n));
    // Normal(0, 1) keeps its scale first, then its shift.
    EXPECT_EQ(par.Cells(0, 8),
              "t[0] Параметр " + ParameterKindName(*normal, 0) + ", " + ParameterStateName(*normal, 0));
    EXPECT_EQ(par.Cells(1, 8), "1");
    EXPECT_EQ(par.Cells(1, 9), "0");

    // A value typed in changes the law at once; a rejected one leaves the
    // old value in the law and the typed text in the cell.
    driver.TypeCell("DistrPar", "Par", 1, 8, "2.5");
    EXPECT_EQ(normal->GetParameter(0), 2.5);
    // Neither keystroke is taken: "-" alone is no number, and -3 is no admissible scale.
    driver.TypeCell("DistrPar", "Par", 1, 8, "-3");
    EXPECT_EQ(normal->GetParameter(0), 2.5);
    EXPECT_EQ(par.Cells(1, 8), "-3");
    // Keystroke by keystroke: "2" is taken, "2," is no number.
    driver.TypeCell("DistrPar", "Par", 1, 8, "2,75");
    EXPECT_EQ(normal->GetParameter(0), 2);
    // Column 0 and the other rows change nothing.
    driver.TypeCell("DistrPar", "Par", 0, 8, "7");
    // Row 7 holds the parameter count and row 5 the left bound. Text typed there must not reach
    // the law: counted from the first parameter row, row 7 would be index -1.
    driver.TypeCell("DistrPar", "Par", 1, 7, "7");
    driver.TypeCell("DistrPar", "Par", 1, 5, "7");
    EXPECT_EQ(normal->GetParameter(0), 2);
    EXPECT_EQ(normal->GetParameter(1), 0);
    EXPECT_EQ(normal->GetParameterCount(), n);

    // A parameter node shows that parameter; its value is row 5.
    driver.ChooseNode("DistrPar", "TreeDistr", ParameterKindName(*normal, 1));
    // With a parameter node chosen the grid has another layout, so the index comes from the chosen
    // node and no longer from the row: row 5 is parameter 1 here, while in the law's view it is
    // the left bound.
    ASSERT_EQ(par.RowCount(), 6);
    EXPECT_EQ(par.Cells(0, 4), "Индикатор");
    EXPECT_EQ(par.Cells(1, 1), normal->GetName(0));
    // The index is shown counted from zero, as GetParameter takes it.
    EXPECT_EQ(par.Cells(1, 2), "1");
    driver.TypeCell("DistrPar", "Par", 1, 5, "1.25");
    EXPECT_EQ(normal->GetParameter(1), 1.25);

    // The root keeps the grid's text, and typing then changes no law.
    driver.ChooseNode("DistrPar", "TreeDistr", "Распределения");
    EXPECT_EQ(par.RowCount(), 6);
    EXPECT_EQ(par.Cells(1, 5), "1.25");
    driver.TypeCell("DistrPar", "Par", 1, 5, "9");
    EXPECT_EQ(normal->GetParameter(1), 1.25);

    // Laws taken from the registry while the window is open (a settings
    // file re-read) are not touched through the tree or the grid.
    driver.ChooseNode("DistrPar", "TreeDistr", normal->GetName(0));
    // The tree nodes were built for laws that are now out of the registry. From here on the test
    // does not read through normal either: the next node is named by a literal text, and the last
    // check looks at a grid cell only.
    laws.Clear();
    driver.TypeCell("DistrPar", "Par", 1, 8, "3");
    driver.ChooseNode("DistrPar", "TreeDistr", "масштаба");
    // The typed 3 is still in row 8, which shows that choosing the parameter node did not refill
    // the grid with its six-row view.
    EXPECT_EQ(par.Cells(1, 8), "3");
    form->Free();
}

TEST_F(ParameterWindowsTest, CurrentLawFormEditsColumnOneOnly) {
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    laws.SetCurrent(normal);
    // The script is registered first and runs inside ShowModal below. It has to close the form
    // itself, here with OkButton, or ShowModal would not return.
    driver.ExpectModal("SetParmForm", [&](Form& f) {
        auto& form = static_cast<TSetParmForm&>(f);
        // One header row and two parameters, so parameter i is in row i + 1: row 1 is the scale
        // and row 2 the shift.
        ASSERT_EQ(form.Par->RowCount(), 3);
        EXPECT_EQ(form.Par->Cells(0, 0), "Параметры");
        EXPECT_EQ(form.Par->Cells(1, 1), "1");
        EXPECT_EQ(form.Par->Cells(1, 2), "0");
        // Editing is on at first; a click ends it and a double click begins it.
        driver.TypeCell("SetParmForm", "Par", 1, 2, "2.5");
        driver.TypeCell("SetParmForm", "Par", 0, 1, "3");
        driver.ClickCell("SetParmForm", "Par", 1, 1);
        EXPECT_FALSE(form.Par->Editing());
        // With editing ended the driver refuses to type and throws, so the 5 does not reach the
        // law.
        EXPECT_THROW(driver.TypeCell("SetParmForm", "Par", 1, 1, "5"), DriverError);
        driver.DoubleClickCell("SetParmForm", "Par", 1, 1);
        // A scale of 0 is refused. The click on OkButton still closes the form with mrOk, and the
        // law keeps the scale 1.
        driver.TypeCell("SetParmForm", "Par", 1, 1, "0");
        driver.Click("SetParmForm", "OkButton");
    });
    // The same form object is shown twice. The first showing has three rows and the second only
    // one, so the grid must be filled on showing and not just once at construction.
    TSetParmForm form;
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(normal->GetParameter(1), 2.5);
    EXPECT_EQ(normal->GetParameter(0), 1) << "column 0 and a rejected scale change nothing";

    // Without a current law only the header row shows.
    laws.SetCurrent(nullptr);
    driver.ExpectModal("SetParmForm", [&](Form& f) {
        EXPECT_EQ(static_cast<TSetParmForm&>(f).Par->RowCount(), 1);
        f.Close();
    });
    // Closing without a button gives mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(ParameterWindowsTest, TransformStateFlipsOnDoubleClickOfItsIndicator) {
    TransformManagerImpl& registry = *TransformManagerImpl::Instance();
    Transform* trend = registry.CreateAndAdd("T1(10,20)", "Тр", "");
    Transform* range = registry.CreateAndAdd("T4(T0(),0.5,0,10)", "Окр", "");
    ASSERT_NE(range, nullptr);
    registry.SetCurrent(trend);
    auto* form = new TTransformParametersForm;
    form->Show();
    StringGrid& par = *form->Par;
    EXPECT_EQ(form->TreeTransform->Top(0)->Text(), "Преобразования");
    // Four fixed rows come first here, so parameter i is in row 4 + i: the 10 of T1(10,20) is in
    // row 4 and the 20 in row 5.
    ASSERT_EQ(par.RowCount(), trend->ParamCount() + 4);
    EXPECT_EQ(par.Cells(1, 1), trend->Code());
    EXPECT_EQ(par.Cells(1, 2), trend->Name(0));
    EXPECT_EQ(par.Cells(1, 4), "10");
    driver.TypeCell("TransformParametersForm", "Par", 1, 5, "30");
    EXPECT_EQ(trend->GetParam(1), 30);
    // Each keystroke counts: "-" is no number, -5 no admissible end.
    driver.TypeCell("TransformParametersForm", "Par", 1, 5, "-5");
    EXPECT_EQ(trend->GetParam(1), 30);
    EXPECT_EQ(par.Cells(1, 5), "-5");

    driver.ChooseNode("TransformParametersForm", "TreeTransform", range->Name(0));
    ASSERT_EQ(par.RowCount(), range->ParamCount() + 4);
    driver.ChooseNode("TransformParametersForm", "TreeTransform", "усечения слева");
    ASSERT_EQ(par.RowCount(), 6);
    // The index is read from the grid, so the test does not depend on where the transform keeps
    // its left truncation parameter.
    const int i = std::stoi(par.Cells(1, 2));
    EXPECT_EQ(par.Cells(1, 4), "фиксирован");
    // Row 4 of a parameter's view is its state. The double click takes it from 0 (fixed) to 1
    // (estimated), and the second one below takes it back, so the flip works in both directions.
    driver.DoubleClickCell("TransformParametersForm", "Par", 1, 4);
    EXPECT_EQ(range->GetParamState(i), 1);
    EXPECT_EQ(par.Cells(1, 4), "оценивается");
    // Code 27 is Escape, pressed after each double click before the grid is used again.
    driver.Key("TransformParametersForm", "Par", 27);
    driver.DoubleClickCell("TransformParametersForm", "Par", 1, 4);
    EXPECT_EQ(range->GetParamState(i), 0);
    EXPECT_EQ(par.Cells(1, 4), "фиксирован");
    driver.Key("TransformParametersForm", "Par", 27);
    // Elsewhere a double click flips nothing.
    driver.DoubleClickCell("TransformParametersForm", "Par", 1, 3);
    driver.Key("TransformParametersForm", "Par", 27);
    EXPECT_EQ(range->GetParamState(i), 0);
    form->Free();
}

TEST_F(ParameterWindowsTest, LawPickerChecksTheChoiceAndReturnsItOnApply) {
    Distribution* a = laws.CreateAndAdd("Normal(0,1)", "A", "");
    Distribution* b = laws.CreateAndAdd("D1()", "B", "");
    Distribution* c = laws.CreateAndAdd("Normal(1,2)", "C", "");
    // Given as c, b on purpose, while the items stand in registration order a, b, c. The result
    // {b, c} then shows that the choice is rebuilt from the items and not handed back as it came.
    std::vector<Distribution*> chosen = {c, b};
    driver.ExpectModal("DistrList", [&](Form& f) {
        auto& picker = static_cast<TDistrList&>(f);
        EXPECT_EQ(picker.Caption(), "Список распределений");
        ASSERT_EQ(picker.Distributions->Count(), 3);
        EXPECT_EQ(picker.Distributions->ItemText(0), a->GetName(0));
        EXPECT_FALSE(picker.Distributions->Checked(0));
        EXPECT_TRUE(picker.Distributions->Checked(1));
        EXPECT_TRUE(picker.Distributions->Checked(2));
        // Two of three items are checked, which is neither all nor none.
        EXPECT_EQ(picker.SelectAll->State(), CheckState::Grayed);
        driver.Click("DistrList", "BClose");
    });
    EXPECT_TRUE(PickDistributions(chosen));
    EXPECT_EQ(chosen, (std::vector<Distribution*>{b, c})) << "in item order";

    // The close box leaves the choice; the tri-state box follows the items.
    driver.ExpectModal("DistrList", [&](Form& f) {
        auto& picker = static_cast<TDistrList&>(f);
        // Check toggles an item. Item 0 was the only clear one, so all three are now checked;
        // toggling item 1 then clears it and the box turns gray again.
        driver.Check("DistrList", "Distributions", 0);
        EXPECT_EQ(picker.SelectAll->State(), CheckState::Checked);
        driver.Check("DistrList", "Distributions", 1);
        EXPECT_EQ(picker.SelectAll->State(), CheckState::Grayed);
        // A click on the gray box checks every item; only the next click, from the checked state,
        // clears them all.
        driver.Click("DistrList", "SelectAll");
        EXPECT_EQ(picker.SelectAll->State(), CheckState::Checked);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(picker.Distributions->Checked(i));
        driver.Click("DistrList", "SelectAll");
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(picker.Distributions->Checked(i));
        f.Close();
    });
    // All items were cleared before the close box was used, yet the vector still holds {b, c}: a
    // false result means it was not written.
    EXPECT_FALSE(PickDistributions(chosen));
    EXPECT_EQ(chosen, (std::vector<Distribution*>{b, c}));

    // Nothing checked comes back as an empty choice.
    driver.ExpectModal("DistrList", [&](Form&) {
        // Items 1 and 2 start checked because chosen still holds b and c, so one toggle each
        // clears them. The result is true with an empty vector, which a caller can tell from the
        // false of a closed window.
        driver.Check("DistrList", "Distributions", 1);
        driver.Check("DistrList", "Distributions", 2);
        driver.Click("DistrList", "BClose");
    });
    EXPECT_TRUE(PickDistributions(chosen));
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
