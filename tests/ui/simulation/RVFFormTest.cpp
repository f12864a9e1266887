// The window of functions of random variables driven as a user drives it:
// assigning laws to variables and their seeds, simulating, refusing bad
// input, saving the values.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "platform/TextEncoding.h"
#include "tests/support/SaveTrouble.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "ui/shell/MainWindow.h"
#include "ui/simulation/RVFForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

// The name under which the driver finds the window; `Run` waits for a modal of this name, and the
// helpers below send their clicks and keys to it.
constexpr char kForm[] = "RVFForm";

// Copies the item texts in list order, so that one comparison checks content, order and length
// together.
std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.ItemText(i));
    return out;
}

// Binary mode keeps line ends as they are in the file: a stray carriage return would stay in the
// line and fail the comparisons. A final newline adds no empty line, and a file that cannot be
// opened gives an empty vector.
std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RVFFormTest : public shelltest::ShellWindowTest {
protected:
    // The order of registration matters: the tests take the first law as item 0 and the second as
    // item 1, and expect the window to open with the second one selected.
    RVFFormTest() {
        laws.CreateAndAdd("D1()", "Равн", "");
        normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    }
    // Opens the window from the main window and runs the steps in it.
    void Run(const std::function<void(simui::TRVFForm&)>& steps) {
        // The steps run inside the modal handler, which therefore has to be set before the click
        // that opens the window. A failed ASSERT in the steps returns from the steps alone, so the
        // window is still closed afterwards.
        auto* main = new shellui::TMain;
        main->Show();
        driver.RunUntilIdle();
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<simui::TRVFForm&>(f));
            f.Close();
        });
        driver.Click("Main", "RandomVariableFunctions");
    }
    // The user's choice of a law for a free variable.
    void Assign(const std::string& law, const std::string& variable) {
        // The variable is chosen by its text because an assigned variable leaves the free list and
        // shifts the indices of the rest. It must still be free when this is called.
        driver.Choose(kForm, "Distributions", law);
        driver.Choose(kForm, "RandomVariables", variable);
        driver.Click(kForm, "add");
    }
    // Replaces the whole text of a control. Typing an empty string sends nothing that could
    // displace the old text, hence the separate Backspace for that case.
    void Retype(const std::string& control, const std::string& text) {
        driver.Key(kForm, control, 1);
        if (text.empty()) driver.Key(kForm, control, vkBack);
        driver.Type(kForm, control, text);
    }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    Distribution* normal = nullptr;
};

TEST_F(RVFFormTest, AssignedVariablesAndTheirSeeds) {
    Run([&](simui::TRVFForm& form) {
        EXPECT_EQ(form.Caption(), "Моделирование функций от случайных величин");
        EXPECT_EQ(Items(*form.RandomVariables), (std::vector<std::string>{"X[0]", "X[1]", "X[2]", "X[3]", "X[4]",
                                                                          "X[5]", "X[6]", "X[7]", "X[8]", "X[9]"}));
        EXPECT_EQ(form.Correspondence->Count(), 0);
        EXPECT_EQ(form.Distributions->ItemIndex(), 1) << "the current law";
        const std::string normalText = form.Distributions->ItemText(1);
        Assign(normalText, "X[1]");
        // The number after the arrow is the law's place in the list counted from one: item 1 shows
        // as 2.
        EXPECT_EQ(Items(*form.Correspondence), (std::vector<std::string>{"X[1] -> 2"}));
        ASSERT_NE(form.SeedEditor(1), nullptr);
        EXPECT_EQ(form.SeedEditor(1)->Value(), 100);
        EXPECT_EQ(form.RandomVariables->Count(), 9);
        EXPECT_EQ(form.RandomVariables->ItemText(0), "X[0]");

        Assign(form.Distributions->ItemText(0), "X[0]");
        Assign(normalText, "X[3]");
        // The pairs are ordered by variable, not by time of assignment: X[0] came after X[1] yet
        // stands first.
        EXPECT_EQ(Items(*form.Correspondence), (std::vector<std::string>{"X[0] -> 1", "X[1] -> 2", "X[3] -> 2"}));
        const int seeds[] = {100, 101, 102};
        // Default seeds follow the same order, so X[1], which had 100 while alone, now has 101.
        // The index 2 is mapped to variable 3, the third one assigned.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(form.SeedEditor(k == 2 ? 3 : k)->Value(), seeds[k]) << k;
        driver.Choose(kForm, "Correspondence", "X[0] -> 1");
        driver.Click(kForm, "back");
        // Taking X[0] back removes its editor and renumbers the others: X[1] returns to 100 and
        // X[3] goes from 102 to 101, its editor now in the second place.
        EXPECT_EQ(form.SeedEditor(0), nullptr);
        EXPECT_EQ(form.SeedEditor(1)->Value(), 100);
        EXPECT_EQ(form.SeedEditor(3)->Value(), 101);
        EXPECT_EQ(form.SeedEditor(3)->Top(), 22);
        // The freed variable returns to its place at the head of the list, not to the end.
        EXPECT_EQ(Items(*form.RandomVariables).front(), "X[0]");

        // Another number of variables drops every assignment.
        driver.Key(kForm, "NumberVariables", vkUp);
        EXPECT_EQ(form.NumberVariables->Value(), 11);
        EXPECT_EQ(form.Correspondence->Count(), 0);
        EXPECT_EQ(form.RandomVariables->Count(), 11);
        EXPECT_EQ(form.SeedEditor(1), nullptr);
    });
}

// The default expression over two laws, 10000 values: the title, "0 10000"
// and one value a line with all 17 digits; an existing file is replaced
// only after a question.
TEST_F(RVFFormTest, SimulatedValuesAreSavedWholeAndOverwrittenOnlyWhenAsked) {
    Run([&](simui::TRVFForm& form) {
        // Both variables of the default expression need a law, otherwise the run is refused; they
        // may share the same one.
        Assign(form.Distributions->ItemText(1), "X[0]");
        Assign(form.Distributions->ItemText(1), "X[1]");
        EXPECT_FALSE(form.SaveToFile->Enabled());
        driver.Click(kForm, "run");
        ASSERT_TRUE(form.SaveToFile->Enabled());
        const std::string file = form.FileName->Text();
        EXPECT_EQ(file.substr(file.size() - 4), ".dat");
        driver.Click(kForm, "SaveToFile");
        const std::vector<std::string> lines = ReadLines(file);
        // Title, the line with the count, then 10000 values: 10002 lines.
        ASSERT_EQ(lines.size(), 10002u);
        EXPECT_EQ(lines[0], "X[0]+X[1]");
        EXPECT_EQ(lines[1], "0 10000");
        char shortest[40];
        // Seventeen significant digits identify a double exactly, so parsing the line and printing
        // it again must give the same text. A value written with fewer digits would generally come
        // back longer.
        const double first = std::stod(lines[2]);
        std::snprintf(shortest, sizeof shortest, "%.17g", first);
        EXPECT_EQ(lines[2], shortest);

        // Values far below 1e-15 keep their digits.
        Retype("Expression", "X[0]/1000000000000000000000");
        driver.Click(kForm, "run");
        const std::string tiny = form.FileName->Text();
        driver.Click(kForm, "SaveToFile");
        const std::vector<std::string> tinyLines = ReadLines(tiny);
        ASSERT_EQ(tinyLines.size(), 10002u);
        EXPECT_NE(std::stod(tinyLines[2]), 0.0);
        EXPECT_LT(std::abs(std::stod(tinyLines[2])), 1e-15);

        // Only the size changes, and the suggested file name stays that of the last save. The
        // question about overwriting depends on this, so the name is asserted before saving.
        Retype("SampleSize", "5");
        driver.Click(kForm, "run");
        ASSERT_EQ(form.FileName->Text(), tiny);
        driver.ExpectMessage(idNo);
        driver.Click(kForm, "SaveToFile");
        // Messages accumulate over the test, so a count of one also shows that the two earlier
        // saves, to new files, asked nothing.
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].buttons, mbYesNo);
        EXPECT_EQ(ReadLines(tiny).size(), 10002u) << "kept after No";
        driver.ExpectMessage(idYes);
        driver.Click(kForm, "SaveToFile");
        // Title, count line and the 5 new values make 7 lines: the old content is replaced, not
        // appended to.
        EXPECT_EQ(ReadLines(tiny).size(), 7u);
    });
}

// A save the system refuses leaves the old file whole and says why.
TEST_F(RVFFormTest, ARefusedSaveKeepsTheOldFileAndSaysWhy) {
    Run([&](simui::TRVFForm& form) {
        Assign(form.Distributions->ItemText(1), "X[0]");
        Assign(form.Distributions->ItemText(1), "X[1]");
        driver.Click(kForm, "run");
        // Read after the run, so that the path checked is the one the window will save to.
        const std::string file = form.FileName->Text();
        varko::test::ExpectEachTroubleKeepsTheFile(
            "function of random variables window: Сохранить", platform::ToOsPath(file), file,
            [&] { return varko::test::ClickSave(driver, kForm, "SaveToFile", idYes); });
    });
}

TEST_F(RVFFormTest, InputThatCannotBeSimulatedIsRefused) {
    // Each row has a single fault: nothing to parse, an unclosed bracket, a well-formed expression
    // using a variable without a law, and a valid expression with a size just below the minimum.
    const struct {
        const char* expression;
        const char* size;
        const char* message;
    } cases[] = {
        {"", "100", "Ошибка при разборе выражения"},
        {"(X[0]+X[1]", "100", "Ошибка при разборе выражения"},
        {"X[0]+X[5]", "100", "В выражении есть случайная величина без закона распределения"},
        {"X[0]+X[1]", "0", "Объем выборки должен быть не меньше 1"},
    };
    Run([&](simui::TRVFForm& form) {
        Assign(form.Distributions->ItemText(1), "X[0]");
        Assign(form.Distributions->ItemText(0), "X[1]");
        // The messages of earlier rows remain in the list, so each row must add exactly one; a row
        // refused silently or with two messages fails here.
        std::size_t seen = 0;
        for (const auto& c : cases) {
            Retype("Expression", c.expression);
            Retype("SampleSize", c.size);
            driver.ExpectMessage();
            driver.Click(kForm, "run");
            ASSERT_EQ(driver.Messages().size(), ++seen) << c.expression;
            EXPECT_EQ(driver.Messages().back().text, c.message) << c.expression;
            EXPECT_EQ(driver.Messages().back().caption, "Внимание");
            // No run has succeeded in this window, so there is nothing to save after any of the
            // rows.
            EXPECT_FALSE(form.SaveToFile->Enabled()) << c.expression;
        }
    });
}

}  // namespace
