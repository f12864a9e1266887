/*
 * Drives the modal grouping window from opening to closing and judges it by the files on disk, the
 * global options and the messages shown. A case first sets GlobalOptions and, where needed, the
 * current sample and law in the shared registries, because the window works from these. Run then
 * shows the window, performs the steps inside its modal loop and closes it, after which written
 * results are loaded back. The naming rule is also checked alone, and the last cases cover the
 * main window's items and a registry emptied under an open window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/SShift.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/Group.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

constexpr char kForm[] = "Group";
// Also the reference for byte comparisons after grouping, which show that the source file was not
// rewritten.
constexpr char kTenValues[] = "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n";

TEST(ResultFileNameTest, OnlyTheExtensionOfTheNameIsReplaced) {
    // A dot counts as the start of an extension only after the last separator, either slash or
    // backslash: "dir.v2\\s" has none and just gets the suffix. Only the last dot of the name
    // counts, so "a.b.dat" keeps "a.b", and the case of the extension does not matter.
    const char* const cases[][2] = {
        {"a.dat", "a_group.dat"},
        {"dir.v2/s.dat", "dir.v2/s_group.dat"},
        {"dir.v2\\s", "dir.v2\\s_group.dat"},
        {"s", "s_group.dat"},
        {"../s.dat", "../s_group.dat"},
        {"a.b.dat", "a.b_group.dat"},
        {"a.DAT", "a_group.dat"},
    };
    for (const auto& [source, result] : cases) EXPECT_EQ(ResultFileName(source, "_group.dat"), result) << source;
}

class GroupTest : public shelltest::ShellWindowTest {
protected:
    // Writes the file first, then loads and selects it, since the window groups the registry's
    // current sample.
    Sample* Current(const std::string& file, const std::string& text = kTenValues) {
        shelltest::WriteFile(file, text);
        Sample* sample = samples.CreateAndAdd(file, "", true, "");
        samples.SetCurrent(sample);
        return sample;
    }
    // The window shown modally; the steps, then "Закрыть".
    void Run(const std::function<void(TGroup&)>& steps) {
        // The handler is registered before ShowModal, which does not return until the window
        // closes. The steps therefore run inside that call, and the form dies with Run, so no
        // control may be kept for later.
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<TGroup&>(f));
            driver.Click(kForm, "B_close");
        });
        TGroup form;
        form.ShowModal();
    }

    SampleManagerImpl& samples = SampleManagerImpl::Instance();
};

// Equal widths over the range 1..10 in three groups; each value is counted
// in the group it lies in, with its weight.
TEST_F(GroupTest, TheGroupedSampleIsWrittenBesideItsSource) {
    Current("a.dat", "S\n0 10\n1 2 3 4 5 6 7 8 9 10\n");
    // Changes the weight of the tenth record in memory only. The weights now add up to 9 + 3 = 12,
    // while the file still lists ten single values.
    samples.GetCurrent()->xs(9, 3);  // 10 seen three times
    GlobalOptions.GroupType = 4;
    GlobalOptions.GroupNumb = 3;
    Run([&](TGroup& form) {
        EXPECT_EQ(form.Caption(), "Группирование выборки");
        EXPECT_EQ(driver.Text(kForm, "FileResultsName"), "a_group.dat");
        EXPECT_EQ(form.FileResultsName->Hint(), "a_group.dat");
        EXPECT_EQ(driver.Text(kForm, "GroupType"), "Равномерное-1");
        driver.Click(kForm, "B_group");
        // Sample files are written as ".dat": "a.txt" would be the source.
        driver.Key(kForm, "FileResultsName", 1);
        driver.Type(kForm, "FileResultsName", "a.txt");
        driver.ExpectMessage();
        driver.Click(kForm, "B_group");
        EXPECT_EQ(driver.Messages().back().text, "Файл результатов совпадает с файлом выборки!");
    });
    Sample grouped("a_group.dat", true);
    ASSERT_TRUE(grouped.IsLoaded());
    EXPECT_EQ(grouped.Type(), 3);
    const int m = grouped.Count();
    // Two groups are enough although three are requested; the checks below take the bounds from
    // the file and work for whatever number was written.
    ASSERT_GE(m, 2);
    // The outermost bounds are opened to -1e100 and 1e100, so no value can fall outside the
    // groups.
    EXPECT_EQ(grouped.xa(0), -1e100);
    EXPECT_EQ(grouped.xb(m - 1), 1e100);
    std::int64_t total = 0;
    for (int i = 0; i < m; ++i) {
        // Values in [left, right), the last group closed.
        std::int64_t expected = 0;
        // Half-open intervals count a value lying on a border once, in the group to its right.
        // With bounds at 4 and 7, for instance, the groups would hold 3, 3 and 6: the last has 7,
        // 8, 9 and the 10 of weight three, 12 in all.
        for (int x = 1; x <= 10; ++x)
            if (x >= grouped.xa(i) && (x < grouped.xb(i) || i == m - 1)) expected += x == 10 ? 3 : 1;
        EXPECT_EQ(grouped.xs(i), expected) << i;
        total += grouped.xs(i);
    }
    EXPECT_EQ(total, 12);
    EXPECT_EQ(grouped.GetName(0).rfind("Группированная выборка,  Равномерное-1 группирование", 0), 0u);
    // Neither the grouping nor the weight changed in memory may reach the source file.
    EXPECT_EQ(varko::test::ReadFileBytes("a.dat"), kTenValues);
}

// The result never replaces its source, lands in the source's folder, and
// replaces another file only after a question.
TEST_F(GroupTest, TheResultNameKeepsFolderAndSource) {
    GlobalOptions.GroupType = 3;
    std::filesystem::create_directories("dir.v2");
    Current("dir.v2/s.dat");
    Run([&](TGroup&) { driver.Click(kForm, "B_group"); });
    EXPECT_TRUE(std::filesystem::exists("dir.v2/s_group.dat"));
    // This name would appear if the path were cut at its first dot, the one in the folder's name.
    EXPECT_FALSE(std::filesystem::exists("dir_group.dat"));

    Current("s");
    Run([&](TGroup&) {
        EXPECT_EQ(driver.Text(kForm, "FileResultsName"), "s_group.dat");
        driver.Click(kForm, "B_group");
    });
    EXPECT_EQ(varko::test::ReadFileBytes("s"), kTenValues);
    EXPECT_TRUE(std::filesystem::exists("s_group.dat"));

    // Overwrites the result of the previous step with a marker, so that a kept file and a replaced
    // one can be told apart.
    shelltest::WriteFile("s_group.dat", "old");
    Run([&](TGroup&) {
        driver.ExpectMessage(idNo);
        driver.Click(kForm, "B_group");
        EXPECT_EQ(driver.Messages().back().text, "Файл s_group.dat уже существует. Заменить?");
        EXPECT_EQ(varko::test::ReadFileBytes("s_group.dat"), "old");
        // The same window is asked again after the refusal, so answering "no" must leave it
        // usable.
        driver.ExpectMessage(idYes);
        driver.Click(kForm, "B_group");
    });
    EXPECT_NE(varko::test::ReadFileBytes("s_group.dat"), "old");

    // A view keeps its source's name: its result goes beside it, and the
    // source stays as it was.
    shelltest::WriteFile("a.dat", kTenValues);
    Sample* source = samples.Create("a.dat");
    ASSERT_NE(source, nullptr);
    auto* view = new SShift(source, 100, 0);
    ASSERT_TRUE(samples.Add(view, "Сдвиг", ""));
    samples.SetCurrent(view);
    Run([&](TGroup&) {
        EXPECT_EQ(driver.Text(kForm, "FileResultsName"), "a_group.dat");
        driver.Click(kForm, "B_group");
    });
    EXPECT_EQ(varko::test::ReadFileBytes("a.dat"), kTenValues);
    Sample grouped("a_group.dat", true);
    ASSERT_TRUE(grouped.IsLoaded());
    // The source's values end at 10, so a first right bound above 100 can only come from the
    // shifted ones.
    EXPECT_GT(grouped.xb(0), 100) << "the view's values are grouped";
}

TEST_F(GroupTest, TheMethodEditsTheOptionAndEnablesItsControls) {
    Current("a.dat");
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    laws.SetCurrent(laws.CreateAndAdd("Normal(0,1)", "Норм", ""));
    GlobalOptions.GroupType = 3;
    Run([&](TGroup& form) {
        EXPECT_EQ(driver.Text(kForm, "GroupType"), "Равночастотное");
        EXPECT_FALSE(form.DistrBox->Enabled());
        EXPECT_FALSE(form.GB_eg->Enabled());
        const char* const items[] = {"АОГ", "Равновероятное", "Равночастотное", "Равномерное-1", "Минимальное"};
        // The codes are not the positions in the list: the fifth item stands for 7, so the window
        // has to translate between them.
        const int codes[] = {1, 2, 3, 4, 7};
        for (int i = 0; i < 5; ++i) {
            driver.Choose(kForm, "GroupType", items[i]);
            EXPECT_EQ(GlobalOptions.GroupType, codes[i]) << items[i];
            // Codes 1 and 2 group by a law and open the law controls, code 4 opens the range
            // fields, and codes 3 and 7 open neither.
            EXPECT_EQ(form.DistrBox->Enabled(), codes[i] <= 2) << items[i];
            EXPECT_EQ(form.Parameters->Enabled(), codes[i] <= 2) << items[i];
            EXPECT_EQ(form.GB_eg->Enabled(), codes[i] == 4) << items[i];
            EXPECT_EQ(form.GrLeft->Enabled(), codes[i] == 4) << items[i];
        }
        // The loop ended on "Минимальное", which disables the range fields, so this method is
        // chosen again before typing into them.
        driver.Choose(kForm, "GroupType", "Равномерное-1");
        driver.Key(kForm, "GrLeft", 1);
        driver.Type(kForm, "GrLeft", "-2.5");
        EXPECT_EQ(GlobalOptions.GrLeft, -2.5);
        driver.Key(kForm, "GrRight", 1);
        driver.Type(kForm, "GrRight", "abc");
        // 35 is the value the option already had, since nothing in this test sets it; rejected
        // text must change neither the option nor what the field shows in the end.
        EXPECT_EQ(driver.Text(kForm, "GrRight"), "35") << "a text that is no number gives the option back";
        EXPECT_EQ(GlobalOptions.GrRight, 35);
        driver.Key(kForm, "GroupNumb", 1);
        driver.Type(kForm, "GroupNumb", "12");
        EXPECT_EQ(GlobalOptions.GroupNumb, 12);
    });
}

TEST_F(GroupTest, GroupingByTheLawNeedsALawAndNothingHappensWithoutASample) {
    GlobalOptions.GroupType = 2;
    // No message is announced here, as the click is expected to pass silently.
    Run([&](TGroup&) { driver.Click(kForm, "B_group"); });  // no sample: nothing
    Current("a.dat");
    Run([&](TGroup&) {
        driver.ExpectMessage();
        driver.Click(kForm, "B_group");
        EXPECT_EQ(driver.Messages().back().text, "Не задано распределение!");
    });
    EXPECT_FALSE(std::filesystem::exists("a_group.dat"));
}

// A grouped sample not written is said, and what held the name stays:
// into a missing folder, or over a folder of the file's name (answered
// "replace" to), which the new file cannot take the place of.
TEST_F(GroupTest, AFailedSaveIsSaidAndKeepsWhatWasThere) {
    GlobalOptions.GroupType = 3;
    const char* const targets[] = {"missing/a_group.dat", "a_group.dat"};
    std::filesystem::create_directories("a_group.dat");
    shelltest::WriteFile("a_group.dat/old", "old");
    for (const char* target : targets) {
        // Both rounds register the same "a.dat", so the sample of the previous round is removed
        // first.
        samples.Clear();
        Current("a.dat");
        Run([&](TGroup&) {
            driver.Key(kForm, "FileResultsName", 1);
            driver.Type(kForm, "FileResultsName", target);
            // exists() is true for folders too, so the second target brings the question and then
            // the failure, the first only the failure. The answers are queued in that order.
            if (std::filesystem::exists(target)) driver.ExpectMessage(idYes);  // replace it?
            driver.ExpectMessage();
            driver.Click(kForm, "B_group");
            // On failure this leaves only the lambda, and Run still closes the window.
            ASSERT_FALSE(driver.Messages().empty()) << target;
            EXPECT_EQ(driver.Messages().back().text, std::string("Не удалось записать выборку в файл ") + target + "!");
            EXPECT_EQ(driver.Text(kForm, "FileResultsName"), target);
        });
    }
    EXPECT_EQ(varko::test::ReadFileBytes("a_group.dat/old"), "old");
    // Saving must not create the folder that the name asks for.
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_EQ(varko::test::ReadFileBytes("a.dat"), kTenValues);
}

// The main window's items of this area open their windows.
TEST_F(GroupTest, TheMainWindowItemsAreEnabled) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    const char* const items[][2] = {{"BB_Group", "Group"}, {"N24", "JoinSampleForm"}, {"uporfile", "Sort"}};
    for (const auto& [item, form] : items) {
        EXPECT_TRUE(main->Find<MenuItem>(item)->Enabled()) << item;
        // Each window is closed by its own handler, because the click below stays inside the modal
        // loop until then.
        driver.ExpectModal(form, [&](Form& f) {
            EXPECT_EQ(f.Owner(), main) << item;
            f.Close();
        });
        driver.Click("Main", item);
    }
}

// Emptied under the window and refilled with laws of the same kind, which
// the allocator readily puts where the chosen one was, the registry's new
// law is not edited through the old law's parameter list.
TEST_F(GroupTest, ALawRegisteredWhereTheChosenOneWasIsNotEditedForIt) {
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    Current("a.dat");
    GlobalOptions.GroupType = 1;  // by the law: its parameters may be edited
    Run([&](TGroup& form) {
        ASSERT_GT(form.Parameters->Count(), 0);
        // The window still lists the parameters of the law removed here. The next one may get the
        // same address and, being of the same kind, also has a parameter 0, so comparing pointers
        // could not tell them apart.
        laws.Clear();
        Distribution* other = laws.CreateAndAdd("Normal(5,2)", "Другой", "");
        ASSERT_NE(other, nullptr);
        // Read before the click, so the comparison holds whatever the flag's initial value and
        // wherever the new law was placed.
        const int flag = other->GetEstimated(0);
        driver.Check(kForm, "Parameters", 0);
        EXPECT_EQ(other->GetEstimated(0), flag);
    });
}

}  // namespace
