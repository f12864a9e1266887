#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/Sort.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

constexpr char kForm[] = "Sort";
constexpr char kSource[] = "Опыт\n0 5\n3 1 4 1 5\n";

class SortTest : public shelltest::ShellWindowTest {
protected:
    void Run(const std::function<void(TSort&)>& steps) {
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<TSort&>(f));
            driver.Click(kForm, "Button1");
        });
        TSort form;
        form.ShowModal();
    }
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
};

// The values in either order under the title that names the order.
TEST_F(SortTest, AscendingAndDescendingFilesBesideTheSource) {
    shelltest::WriteFile("s.dat", kSource);
    samples.SetCurrent(samples.CreateAndAdd("s.dat", "", true, ""));
    struct Case {
        const char* order;
        const char* file;
        const char* title;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"по возрастанию", "s_sort.dat", "Выборка  \"Опыт\",  упорядоченная по возрастанию", {1, 1, 3, 4, 5}},
        {"по убыванию", "down.dat", "Выборка  \"Опыт\",  упорядоченная по убыванию", {5, 4, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        Run([&](TSort& form) {
            EXPECT_EQ(form.Caption(), "Запись отсортированной выборки в файл");
            EXPECT_EQ(driver.Text(kForm, "E_sort"), "s_sort.dat");
            EXPECT_EQ(driver.Text(kForm, "Title"), "Опыт");
            driver.Choose(kForm, "RG_Ord", c.order);
            driver.ExpectFiles({c.file});
            driver.Click(kForm, "Save");
            EXPECT_EQ(driver.FileRequests().back().fileName, "s_sort.dat");
        });
        // The title line, the type and count line, then a value a line.
        std::istringstream text(varko::test::ReadFileBytes(c.file));
        std::string title, counts, line;
        std::getline(text, title);
        std::getline(text, counts);
        EXPECT_EQ(title, std::string(c.title) + "\r") << c.order;
        EXPECT_EQ(counts, "0 5\r") << c.order;
        std::vector<double> values;
        while (std::getline(text, line)) values.push_back(std::stod(line));
        EXPECT_EQ(values, c.values) << c.order;
    }
    EXPECT_EQ(varko::test::ReadFileBytes("s.dat"), kSource);
}

// A name in capitals gets its result name too, and the source itself is
// never written over: neither chosen as it is nor by a name that is written
// as ".dat" in the end.
TEST_F(SortTest, TheSourceIsNeverTheTarget) {
    shelltest::WriteFile("S.DAT", kSource);
    samples.SetCurrent(samples.CreateAndAdd("S.DAT", "", true, ""));
    Run([&](TSort&) { EXPECT_EQ(driver.Text(kForm, "E_sort"), "S_sort.dat"); });

    shelltest::WriteFile("s.dat", kSource);
    samples.SetCurrent(samples.CreateAndAdd("s.dat", "", true, ""));
    Run([&](TSort&) {
        driver.ExpectFiles({"s.dat"});
        driver.ExpectMessage(idYes);  // the dialog's question: it exists
        driver.ExpectMessage();
        driver.Click(kForm, "Save");
        EXPECT_EQ(driver.Messages().back().text, "Файл результатов совпадает с файлом выборки!");
        driver.ExpectFiles({"s.txt"});
        driver.ExpectMessage();
        driver.Click(kForm, "Save");
        EXPECT_EQ(driver.Messages().back().text, "Файл результатов совпадает с файлом выборки!");
    });
    EXPECT_EQ(varko::test::ReadFileBytes("s.dat"), kSource);
}

// A sample not written is said, and a file already there stays as it was:
// into a missing folder, or with no observation to announce (every value is
// the missing-value mark, so the sample loads with no record).
TEST_F(SortTest, AFailedSaveIsSaidAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        const char* source;
        const char* target;
    };
    const Case cases[] = {
        {"a missing folder", kSource, "missing/s_sort.dat"},
        {"no observation", "Пусто\n0 2\n2e100 2e100\n", "old.dat"},
    };
    for (const Case& c : cases) {
        samples.Clear();
        shelltest::WriteFile("s.dat", c.source);
        samples.SetCurrent(samples.CreateAndAdd("s.dat", "", true, ""));
        shelltest::WriteFile("old.dat", "old");
        Run([&](TSort&) {
            driver.ExpectFiles({c.target});
            if (std::filesystem::exists(c.target)) driver.ExpectMessage(idYes);  // the dialog's question
            driver.ExpectMessage();
            driver.Click(kForm, "Save");
            ASSERT_FALSE(driver.Messages().empty()) << c.what;
            EXPECT_EQ(driver.Messages().back().text,
                      std::string("Не удалось записать выборку в файл ") + c.target + "!")
                << c.what;
        });
        EXPECT_EQ(varko::test::ReadFileBytes("old.dat"), "old") << c.what;
        EXPECT_FALSE(std::filesystem::exists("missing")) << c.what;
    }
}

TEST_F(SortTest, WithoutASampleNothingIsWritten) {
    Run([&](TSort&) { driver.Click(kForm, "Save"); });
    EXPECT_TRUE(driver.FileRequests().empty());
}

}  // namespace
