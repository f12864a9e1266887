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

TEST_F(SortTest, WithoutASampleNothingIsWritten) {
    Run([&](TSort&) { driver.Click(kForm, "Save"); });
    EXPECT_TRUE(driver.FileRequests().empty());
}

}  // namespace
