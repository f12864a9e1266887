// The power windows driven as a user drives them: levels, tails, ties at
// the critical values, the symmetric levels, the run over checked pairs and
// closing during it, a pasted column of levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/simulation/MassPowerCalc.h"
#include "ui/simulation/PowerCalc.h"
#include "ui/simulation/PowerShares.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;
using simui::TMassPowerCalc;
using simui::TPowerCalc;

namespace {

constexpr char kMass[] = "MassPowerCalc";

std::string DatText(const std::string& title, const std::vector<std::string>& values) {
    std::string text = title + "\n0 " + std::to_string(values.size()) + "\n";
    for (const std::string& v : values) text += v + "\n";
    return text;
}

// Two samples of a statistic: the values of both, unsorted as drawn.
const std::vector<std::string> kH0 = {"0.31", "1.72", "0.05", "2.9",  "1.1",  "0.64", "3.8", "0.22",
                                      "1.45", "0.9",  "2.2",  "0.48", "5.1",  "1.9",  "0.77"};
const std::vector<std::string> kH1 = {"1.2", "3.3", "0.4",  "4.6", "2.5", "6.2",
                                      "1.8", "0.15", "2.95", "3.9", "5.5", "2.05"};

class PowerWindowsTest : public shelltest::ShellWindowTest {
protected:
    Sample* Add(const std::string& file, const std::string& title, const std::vector<std::string>& values) {
        shelltest::WriteFile(file, DatText(title, values));
        Sample* s = samples.CreateAndAdd(file, "", true, "");
        EXPECT_NE(s, nullptr) << file;
        return s;
    }
    TMassPowerCalc& OpenMass() {
        main = new shellui::TMain;
        main->Show();
        driver.RunUntilIdle();
        driver.Click("Main", "N21");
        return static_cast<TMassPowerCalc&>(driver.FormNamed(kMass));
    }
    std::vector<std::string> Column(const std::string& form, int col, int rows) {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r) out.push_back(driver.CellText(form, "Table", col, r));
        return out;
    }
    void Levels(const std::string& form, const std::vector<std::string>& levels) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            driver.TypeCell(form, "Table", 0, static_cast<int>(i) + 1, levels[i]);
    }

    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    shellui::TMain* main = nullptr;
};

// Python 3 with numpy 1.24: for a in levels, with
//   q = lambda p: np.quantile(h0, p, method="averaged_inverted_cdf"),
// right np.mean(h1 >= q(1 - a)), left np.mean(h1 < q(a)),
// two-sided np.mean(h1 >= q(1 - a/2)) + np.mean(h1 < q(a/2)).
TEST_F(PowerWindowsTest, SharesAgreeWithNumpyForEachSideAndUndefinedLevels) {
    Add("h0.dat", "G0", kH0);
    Sample* h1 = Add("h1.dat", "G1", kH1);
    samples.SetCurrent(h1);
    TMassPowerCalc& form = OpenMass();
    EXPECT_EQ(form.Caption(), "Вычисление мощности");
    EXPECT_EQ(form.Owner(), main);
    EXPECT_EQ(driver.CellText(kMass, "Table", 0, 0), "А");
    EXPECT_EQ(driver.CellText(kMass, "Table", 1, 0), "1-B");
    EXPECT_EQ(Column(kMass, 0, 6), (std::vector<std::string>{"0.15", "0.1", "0.05", "0.025", "0.01", ""}));
    ASSERT_EQ(form.SampleListH0->ItemText(0), "G0");
    EXPECT_EQ(form.SampleListH0->ItemIndex(), 1) << "the current sample";
    driver.Choose(kMass, "SampleListH0", "G0");
    Levels(kMass, {"0.15", "0.1", "0.3", "0", "1", "-0.1", "1.5"});
    const struct {
        int side;
        std::vector<std::string> powers;
    } cases[] = {
        {0, {"0.5", "0.333333", "0.666667", "не опр.", "не опр.", "не опр.", "не опр."}},
        {1, {"0.0833333", "0.0833333", "0.166667", "не опр.", "не опр.", "не опр.", "не опр."}},
        {2, {"0.416667", "0.166667", "0.583333", "не опр.", "не опр.", "не опр.", "не опр."}},
    };
    for (const auto& c : cases) {
        driver.Choose(kMass, "OneTwoSidedTest", c.side);
        // Enter in the table presses "Вычислить", the default button.
        if (c.side == 2) driver.Key(kMass, "Table", 13);
        else driver.Click(kMass, "Calculate");
        std::vector<std::string> expected = c.powers;
        expected.insert(expected.end(), {"", "", ""});
        EXPECT_EQ(Column(kMass, 1, 10), expected) << "side " << c.side;
    }
}

// H0 = 1..20: Q0(0.88) = 18 and Q0(0.12) = 3 (numpy as above); of H1 the
// two 18s and 25 reject, the two 3s do not.
TEST_F(PowerWindowsTest, ValuesAtTheCriticalValues) {
    std::vector<std::string> ones;
    for (int i = 1; i <= 20; ++i) ones.push_back(std::to_string(i));
    Sample* h0 = Add("h0.dat", "G0", ones);
    Sample* h1 = Add("h1.dat", "G1", {"3", "3", "10", "18", "18", "25"});
    const struct {
        double (*share)(double, const Sample&, const Sample&);
        double alpha;
        double expected;
    } cases[] = {{simui::UpperTailShare, 0.12, 0.5}, {simui::LowerTailShare, 0.12, 0.0}, {simui::TwoTailShare, 0.24, 0.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.share(c.alpha, *h0, *h1), c.expected) << c.alpha;
}

TEST_F(PowerWindowsTest, SymmetricLevelsAndMissingSamples) {
    TMassPowerCalc& form = OpenMass();
    driver.Click(kMass, "SymmetricPoints");
    EXPECT_EQ(Column(kMass, 0, 10), (std::vector<std::string>{"0.075", "0.925", "0.05", "0.95", "0.025", "0.975",
                                                              "0.0125", "0.9875", "0.005", "0.995"}));
    driver.ExpectMessage();
    driver.Click(kMass, "Calculate");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Не заданы выборки!");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(form.Table->Cells(1, 1), "");
    // A level that is no number stops at its row with the conversion error.
    Add("h0.dat", "G0", kH0);
    // Back from the main window, where the sample came in.
    driver.ActivateWindow("Main");
    driver.ActivateWindow(kMass);
    driver.Choose(kMass, "SampleListH0", 0);
    driver.Choose(kMass, "SampleListH1", 0);
    driver.TypeCell(kMass, "Table", 0, 2, "0,1");
    driver.ExpectMessage();
    driver.Click(kMass, "Calculate");
    EXPECT_NE(form.Table->Cells(1, 1), "");
    EXPECT_EQ(form.Table->Cells(1, 2), "");
    EXPECT_EQ(form.Table->Cells(0, 2), "0,1");
}

// Three H0 entries and two H1 entries checked: two pairs, one line each,
// the five results of the preset rows divided by ";".
TEST_F(PowerWindowsTest, AllCheckedPairsWriteOneLineEach) {
    Add("a.dat", "A", kH0);
    Add("b.dat", "B", kH1);
    Add("c.dat", "C", kH0);
    TMassPowerCalc& form = OpenMass();
    driver.Click(kMass, "ShowMore");
    EXPECT_EQ(form.Height(), 755);
    driver.Click(kMass, "CalcAll");
    EXPECT_EQ(form.Memo1->LineCount(), 0) << "nothing checked";
    for (int i : {0, 1, 2}) driver.Check(kMass, "ListH0", i);
    for (int i : {1, 2}) driver.Check(kMass, "ListH1", i);
    driver.Click(kMass, "CalcAll");
    ASSERT_EQ(form.Memo1->LineCount(), 2);
    // A against B, then B against C: kH0 never reaches the upper quantiles
    // of kH1 (numpy as above with the samples swapped, Q(0.85) = 5.5).
    EXPECT_EQ(form.Memo1->Line(0), "0.5;0.333333;0.166667;0.166667;0.166667");
    EXPECT_EQ(form.Memo1->Line(1), "0;0;0;0;0");
    driver.Click(kMass, "ShowMore");
    EXPECT_EQ(form.Height(), 350);
}

// Closing while the run goes on is refused; samples deleted under the run
// stop it before a listed sample is used; the lists then follow the
// registry.
TEST_F(PowerWindowsTest, ClosingOrDeletingSamplesDuringTheRun) {
    Add("a.dat", "A", kH0);
    Add("b.dat", "B", kH1);
    TMassPowerCalc& form = OpenMass();
    for (int i : {0, 1}) {
        driver.Check(kMass, "ListH0", i);
        driver.Check(kMass, "ListH1", i);
    }
    bool closedDuringRun = false;
    TheGuiThread().Post([&] {
        closedDuringRun = form.Running();
        form.Close();
    });
    driver.Click(kMass, "CalcAll");
    EXPECT_TRUE(closedDuringRun);
    ASSERT_TRUE(app.IsLive(&form));
    EXPECT_EQ(form.Memo1->LineCount(), 2);

    TheGuiThread().Post([&] { samples.Clear(); });
    driver.Click(kMass, "CalcAll");
    ASSERT_TRUE(app.IsLive(&form));
    EXPECT_EQ(form.Memo1->LineCount(), 2) << "no line after the samples went";
    EXPECT_EQ(form.ListH0->Count(), 0);
    EXPECT_EQ(form.SampleListH0->Count(), 0);
    form.Close();
    driver.RunUntilIdle();
    EXPECT_FALSE(app.IsLive(&form));
}

// The choices follow the registry's records, not the samples' addresses:
// once the registry is emptied, samples registered where the chosen ones
// were are neither checked nor selected.
TEST_F(PowerWindowsTest, ChoicesDoNotPassToSamplesAtTheFreedAddresses) {
    Sample* a = Add("a.dat", "A", kH0);
    Sample* b = Add("b.dat", "B", kH1);
    TMassPowerCalc& form = OpenMass();
    driver.Check(kMass, "ListH0", 0);
    driver.Check(kMass, "ListH1", 1);
    driver.Choose(kMass, "SampleListH0", 1);
    driver.Choose(kMass, "SampleListH1", 0);
    // The records go and the samples stay: the "new" samples are at the old
    // addresses for certain, not only when the allocator reuses them.
    samples.EraseAll();
    a->SetTitle("C");
    b->SetTitle("D");
    ASSERT_TRUE(samples.Add(a, "", ""));
    ASSERT_TRUE(samples.Add(b, "", ""));
    driver.ActivateWindow("Main");
    driver.ActivateWindow(kMass);
    ASSERT_EQ(form.ListH0->Count(), 2);
    EXPECT_EQ(form.ListH0->ItemText(0), "C");
    for (int i : {0, 1}) {
        EXPECT_FALSE(form.ListH0->Checked(i)) << i;
        EXPECT_FALSE(form.ListH1->Checked(i)) << i;
    }
    EXPECT_EQ(form.SampleListH0->ItemIndex(), -1);
    EXPECT_EQ(form.SampleListH1->ItemIndex(), -1);
    // A choice of a sample still registered stays.
    driver.Check(kMass, "ListH1", 1);
    driver.Choose(kMass, "SampleListH0", 1);
    Add("e.dat", "E", kH0);
    driver.ActivateWindow("Main");
    driver.ActivateWindow(kMass);
    ASSERT_EQ(form.ListH1->Count(), 3);
    EXPECT_TRUE(form.ListH1->Checked(1));
    EXPECT_EQ(form.SampleListH0->ItemIndex(), 1);
}

TEST_F(PowerWindowsTest, LoadedSamplesJoinEveryList) {
    shelltest::WriteFile("x.dat", DatText("X", kH0));
    shelltest::WriteFile("bad.dat", "no sample here");
    TMassPowerCalc& form = OpenMass();
    driver.ExpectFiles({folder_ + "/x.dat", folder_ + "/bad.dat"});
    driver.Click(kMass, "OpenSamples");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_EQ(driver.FileRequests()[0].filter, "Выборки в текстовом формате|*.dat|Все файлы|*.*");
    EXPECT_TRUE(driver.FileRequests()[0].multiSelect);
    EXPECT_EQ(samples.Count(), 1);
    for (ItemList* list : std::initializer_list<ItemList*>{form.SampleListH0, form.SampleListH1, form.ListH0, form.ListH1}) {
        ASSERT_EQ(list->Count(), 1) << list->Name();
        EXPECT_EQ(list->ItemText(0), "X");
    }
}

// The one-pair window: the list shows file names, a column of levels
// pasted from the clipboard, one- and two-sided power (numpy as above).
TEST_F(PowerWindowsTest, OnePairWindowWithPastedLevels) {
    Sample* h0 = Add("h0.dat", "G0", kH0);
    Add("h1.dat", "G1", kH1);
    auto* form = new TPowerCalc;
    form->Show();
    driver.RunUntilIdle();
    ASSERT_EQ(form->SampleListH0->Count(), 2);
    EXPECT_EQ(form->SampleListH0->ItemText(0), "h0.dat");
    driver.Choose("PowerCalc", "SampleListH0", 0);
    EXPECT_EQ(samples.GetCurrent(), h0);
    driver.Choose("PowerCalc", "SampleListH1", 1);
    SetClipboardText("0.3\r\n1.5\r\n");
    driver.ClickCell("PowerCalc", "Table", 0, 2);
    int x = 0, y = 0;
    ASSERT_TRUE(form->Table->CellPoint(0, 2, x, y));
    driver.ChoosePopupItem("PowerCalc", "Table", "Insert", x, y);
    EXPECT_EQ(Column("PowerCalc", 0, 5), (std::vector<std::string>{"0.15", "0.3", "1.5", "0.025", "0.01"}));
    driver.Click("PowerCalc", "CalcPower");
    EXPECT_EQ(Column("PowerCalc", 1, 5), (std::vector<std::string>{"0.5", "0.666667", "не опр.", "0.166667", "0.166667"}));
    driver.Choose("PowerCalc", "OneTwoSidedTest", 1);
    driver.Key("PowerCalc", "Table", 13);  // the default button
    EXPECT_EQ(Column("PowerCalc", 1, 5), (std::vector<std::string>{"0.416667", "0.583333", "не опр.", "0.166667", "0.166667"}));
    // An emptied level cell is no number: the rows above keep their results.
    driver.DoubleClickCell("PowerCalc", "Table", 0, 3);
    form->Table->SetCells(0, 3, "");
    driver.ExpectMessage();
    driver.Choose("PowerCalc", "OneTwoSidedTest", 0);
    driver.Click("PowerCalc", "CalcPower");
    EXPECT_EQ(Column("PowerCalc", 1, 3), (std::vector<std::string>{"0.5", "0.666667", "не опр."}));
}

}  // namespace
