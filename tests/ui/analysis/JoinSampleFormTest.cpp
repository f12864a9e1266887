/*
 * Drives the window that joins checked samples into one file, then judges it by the file written
 * or by the text of the message box. Each test writes small sample files, and most register them
 * with the sample manager before the window opens, since its list, title and file name are filled
 * from there. The steps run inside the modal window and the written file is read back after it has
 * closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/JoinSampleForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

constexpr char kForm[] = "JoinSampleForm";

class JoinSampleFormTest : public shelltest::ShellWindowTest {
protected:
    // The text goes to disk first, because the manager is given just the file name. The returned
    // pointer is the registered sample itself, so a weight changed through it reaches the join
    // while the file on disk keeps the old one.
    Sample* Add(const std::string& file, const std::string& text) {
        shelltest::WriteFile(file, text);
        return samples.CreateAndAdd(file, "", true, "");
    }
    void Run(const std::function<void(TJoinSampleForm&)>& steps) {
        // The steps are queued before ShowModal, which does not return until the window closes. A
        // failed ASSERT leaves the steps' own lambda alone, so Close still runs and the modal loop
        // ends.
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<TJoinSampleForm&>(f));
            f.Close();
        });
        TJoinSampleForm form;
        form.ShowModal();
    }

    SampleManagerImpl& samples = SampleManagerImpl::Instance();
};

// Every record keeps its weight: the volume is the sum of the weights.
TEST_F(JoinSampleFormTest, TheCheckedSamplesAreJoinedWithTheirWeights) {
    Sample* ten = Add("a.dat", "A\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    Add("b.dat", "B\n0 3\n100 200 300\n");
    Sample* fifteen = Add("c.dat", "C\n0 15\n11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n");
    ten->xs(0, 4);  // 1 seen four times
    fifteen->xs(14, 2);
    samples.SetCurrent(ten);
    Run([&](TJoinSampleForm& form) {
        EXPECT_EQ(form.Caption(), "Объединение точечных выборок в одну");
        ASSERT_EQ(form.SampleList->Count(), 3);
        EXPECT_EQ(form.SampleList->ItemText(2), "c.dat");
        EXPECT_EQ(form.SampleList->ItemIndex(), 0);
        EXPECT_EQ(driver.Text(kForm, "Title"), "A");
        EXPECT_EQ(driver.Text(kForm, "FileName"), "a_join.dat");
        driver.Check(kForm, "SampleList", 0);
        driver.Check(kForm, "SampleList", 2);
        driver.Click(kForm, "Button1");
    });
    Sample joined("a_join.dat", true);
    ASSERT_TRUE(joined.IsLoaded());
    EXPECT_EQ(joined.Type(), 0);
    // a.dat gives 13 (ten values, the first counted four times) and c.dat gives 16 (fifteen, the
    // last counted twice), 29 together; with the weights lost it would be 25.
    EXPECT_EQ(joined.Volume(), 25 + 3 + 1);
    std::int64_t ones = 0, last = 0;
    for (int i = 0; i < joined.Count(); ++i) {
        if (joined.xa(i) == 1) ones += joined.xs(i);
        if (joined.xa(i) == 25) last += joined.xs(i);
        EXPECT_LT(joined.xa(i), 100) << "b.dat was not checked";
    }
    EXPECT_EQ(ones, 4);
    EXPECT_EQ(last, 2);
}

// No reader takes a sample of no observations: the window says why and
// writes nothing, as it does when the file cannot be written.
TEST_F(JoinSampleFormTest, NothingToJoinOrNowhereToWriteIsSaid) {
    struct Case {
        const char* what;
        int checked;  // -1: none
        const char* fileName;
        std::string message;
    };
    const Case cases[] = {
        {"nothing checked", -1, "a_join.dat", "Не отмечено ни одной выборки!"},
        {"only observations of weight 0", 1, "a_join.dat", "В отмеченных выборках нет наблюдений!"},
        {"a missing folder", 0, "missing/a_join.dat", "Не удалось записать выборку в файл missing/a_join.dat!"},
    };
    for (const Case& c : cases) {
        // The registry outlives a round, so it is emptied to keep a.dat at list index 0 and
        // zero.dat at 1, as the checked column expects.
        samples.Clear();
        samples.SetCurrent(Add("a.dat", "A\n0 2\n1 2\n"));
        Add("zero.dat", "Z\n0 1\n5\n")->xs(0, 0);
        Run([&](TJoinSampleForm&) {
            if (c.checked >= 0) driver.Check(kForm, "SampleList", c.checked);
            if (driver.Text(kForm, "FileName") != c.fileName) {
                // One Backspace for each byte of the proposed name, ten for a_join.dat; bytes and
                // characters agree because the name is ASCII.
                for (std::size_t i = driver.Text(kForm, "FileName").size(); i > 0; --i) driver.Key(kForm, "FileName", 8);
                driver.Type(kForm, "FileName", c.fileName);
            }
            driver.ExpectMessage();
            driver.Click(kForm, "Button1");
            ASSERT_FALSE(driver.Messages().empty()) << c.what;
            EXPECT_EQ(driver.Messages().back().text, c.message) << c.what;
        });
        EXPECT_FALSE(std::filesystem::exists(c.fileName)) << c.what;
    }
}

// A censored record has no value to join: the sample is refused by name.
TEST_F(JoinSampleFormTest, ASampleThatIsNotExactIsRefused) {
    Add("a.dat", "A\n0 2\n1 2\n");
    Sample* censored = Add("cens.dat", "C\n0 3\n1 2 3\n");
    censored->xa(0, -1e100);  // censored on the left
    samples.SetCurrent(censored);
    Run([&](TJoinSampleForm&) {
        driver.Check(kForm, "SampleList", 0);
        driver.Check(kForm, "SampleList", 1);
        driver.ExpectMessage();
        driver.Click(kForm, "Button1");
        EXPECT_EQ(driver.Messages().back().text, "Выборка cens.dat не является точечной!");
    });
    // The proposed name follows the current sample, so an accepted join would have gone here.
    EXPECT_FALSE(std::filesystem::exists("cens_join.dat"));
}

TEST_F(JoinSampleFormTest, LoadedFilesJoinTheList) {
    shelltest::WriteFile("x.dat", "X\n0 2\n1 2\n");
    shelltest::WriteFile("y.dat", "Y\n0 2\n3 4\n");
    Run([&](TJoinSampleForm& form) {
        // The answer to the file dialog must be queued before the click that opens it.
        driver.ExpectFiles({"x.dat", "y.dat"});
        driver.Click(kForm, "LoadSampl");
        EXPECT_TRUE(driver.FileRequests().back().multiSelect);
        EXPECT_EQ(driver.FileRequests().back().filter, "Файл с выборкой|*.dat|Все файлы |*.*");
        ASSERT_EQ(form.SampleList->Count(), 2);
        EXPECT_EQ(form.SampleList->ItemText(1), "y.dat");
    });
    // The loaded files are registered with the manager too, so they outlast the window.
    EXPECT_EQ(samples.Count(), 2);
}

}  // namespace
