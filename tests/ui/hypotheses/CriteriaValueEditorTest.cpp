// The criteria's extra parameters: rows for what the checked criteria
// declare, shared rows, the index of the true hypothesis limited to 0..1,
// edited values kept until the request, an emptied cell, and the lenient
// readings of the cells.

#include "ui/hypotheses/CriteriaValueEditor.h"

#include <gtest/gtest.h>

#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"

using namespace toolkit;

namespace {

using CriteriaEditorTest = shelltest::ShellWindowTest;
constexpr char kForm[] = "NormalityCriterianForm";
constexpr char kTrim[] = "Параметр усечения";
constexpr char kIndex[] = "Индекс распределения истинной гипотезы";

std::vector<std::string> Keys(const ValueListEditor& editor) {
    std::vector<std::string> keys;
    for (int r = 1; r < editor.RowCount(); ++r) keys.push_back(editor.Key(r));
    return keys;
}

int RowOf(const ValueListEditor& editor, const std::string& key) {
    int row = -1;
    editor.FindRow(key, row);
    return row;
}

// "Параметр усечения" shared by two criteria: one row, which stays while
// either is checked; the index row comes with the second.
TEST_F(CriteriaEditorTest, RowsFollowTheCheckedCriteria) {
    auto* form = TNormalityCriterianForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kForm, "CriterionCheckListBox", 0);
    EXPECT_EQ(Keys(*form->ValuesList), std::vector<std::string>{kTrim});
    EXPECT_EQ(driver.CellText(kForm, "ValuesList", 1, 1), "0");
    driver.Check(kForm, "CriterionCheckListBox", 1);
    EXPECT_EQ(form->ValuesList->RowCount(), 3);
    EXPECT_GT(RowOf(*form->ValuesList, kIndex), 0);
    EXPECT_EQ(form->ValuesList->Values(kIndex), "0");
    driver.Check(kForm, "CriterionCheckListBox", 0);
    EXPECT_GT(RowOf(*form->ValuesList, kTrim), 0);
    driver.Check(kForm, "CriterionCheckListBox", 1);
    EXPECT_EQ(form->ValuesList->RowCount(), 1);
    driver.Check(kForm, "CriterionCheckListBox", 2);
    EXPECT_EQ(form->ValuesList->RowCount(), 1);
}

// An edited 0.2 stays through later clicks of the list and reaches the
// request; 5 and -3 typed for the index become "1" and "0".
TEST_F(CriteriaEditorTest, EditedValuesReachTheRequest) {
    teststest::CurrentSample("a.dat", "А", {1, 2, 3});
    auto* form = TNormalityCriterianForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kForm, "CriterionCheckListBox", 1);
    const int trim = RowOf(*form->ValuesList, kTrim);
    const int index = RowOf(*form->ValuesList, kIndex);
    driver.TypeCell(kForm, "ValuesList", 1, trim, "0.2");
    driver.TypeCell(kForm, "ValuesList", 1, index, "5");
    driver.ClickCell(kForm, "ValuesList", 1, trim);
    EXPECT_EQ(driver.CellText(kForm, "ValuesList", 1, index), "1");
    driver.TypeCell(kForm, "ValuesList", 1, index, "-3");
    driver.ClickCell(kForm, "ValuesList", 1, trim);
    EXPECT_EQ(driver.CellText(kForm, "ValuesList", 1, index), "0");
    driver.Check(kForm, "CriterionCheckListBox", 0);
    driver.Check(kForm, "CriterionCheckListBox", 2);
    EXPECT_EQ(driver.CellText(kForm, "ValuesList", 1, trim), "0.2");
    driver.ExpectModal("TestHypothesisResultForm", [this](Form& window) { window.Close(); });
    driver.Click(kForm, "Check");
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Get("TrimmedMean")->GetDouble(), 0.2);
    EXPECT_EQ(request->Get("SampleToTestIndex")->GetInt(), 0);
}

// Without a window: an emptied cell stands for the value the row had when
// the editor was entered, and stays empty; the index read from any text is
// limited; a text value is kept as typed.
TEST_F(CriteriaEditorTest, ApplyReadsEveryRowByItsType) {
    Form form("Editor");
    auto* editor = new ValueListEditor(&form, "Values");
    ParametersSet parameters;
    parameters.Add(NewParameterDouble("TrimmedMean", 0.0));
    parameters.Add(NewParameterInt("SampleToTestIndex", 0));
    parameters.Add(NewParameterString("method", "M_OLS"));
    parameters.Add(NewParameterInt("num_eq", 1));
    editor->InsertRow(kTrim, "", true);
    editor->InsertRow(kIndex, " +7 штук", true);
    editor->InsertRow("Метод оценивания", "M_2SLS", true);
    editor->InsertRow("Номер уравнения", "3x", true);
    editor->InsertRow("Неизвестный", "1", true);
    hypothesesui::ApplyCriteriaValueEditor(&parameters, "0.3", editor);
    EXPECT_EQ(parameters.Get("TrimmedMean")->GetDouble(), 0.3);
    EXPECT_EQ(editor->Value(1), "");
    EXPECT_EQ(parameters.Get("SampleToTestIndex")->GetInt(), 1);
    EXPECT_EQ(editor->Value(2), "1");
    EXPECT_EQ(parameters.Get("method")->GetString(), "M_2SLS");
    EXPECT_EQ(parameters.Get("num_eq")->GetInt(), 3);
    EXPECT_EQ(parameters.Size(), 4u);
    hypothesesui::ApplyCriteriaValueEditor(nullptr, "", editor);
    hypothesesui::ApplyCriteriaValueEditor(&parameters, "", nullptr);
}

TEST(CellReadingTest, LeadingNumbersOrZero) {
    const struct {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"0.2", 0, 0.2},
        {" 12abc", 12, 12},
        {"-3", -3, -3},
        {"+7", 7, 7},
        {"x", 0, 0},
        {"", 0, 0},
        {" -1.5e2q", -1, -150},
        {".5", 0, 0.5},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e999", 1, 0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hypothesesui::ReadLeadingInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(hypothesesui::ReadLeadingReal(c.text), c.real) << c.text;
    }
}

}  // namespace
