// The file viewer driven as a user does: a file of the current directory
// given without folder, changed and saved through the button under its own
// name or another, then closed with or without the question; a file that
// cannot be read; edits that survive the window being activated again; and
// large files, whole up to the part's size and in parts beyond it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/support/SaveTrouble.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/shell/FileViewer.h"
#include "ui/shell/WindowTable.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using shellui::TFileViewer;
using varko::test::WindowTest;

class FileViewerTest : public WindowTest {
protected:
    // The file and an open viewer on it, given by name only.
    TFileViewer& Open(const std::string& content, const std::string& name = "выборка.dat") {
        std::FILE* out = platform::OpenFile(name, "wb");
        EXPECT_NE(out, nullptr);
        std::fputs(content.c_str(), out);
        std::fclose(out);
        auto* viewer = new TFileViewer;
        viewer->FileName = name;
        viewer->Show();
        driver.RunUntilIdle();
        return *viewer;
    }
    // Lines "1.5", "2.5", ... from `from`, each ended by the break.
    static std::string Values(std::size_t from, std::size_t to, const std::string& lineBreak) {
        std::string text;
        for (std::size_t i = from; i <= to; ++i) text.append(std::to_string(i)).append(".5").append(lineBreak);
        return text;
    }
    // Large texts compared without the diff of every line a failure would
    // print: the first place they part and what follows there.
    static ::testing::AssertionResult Same(const std::string& actual, const std::string& expected) {
        if (actual == expected) return ::testing::AssertionSuccess();
        std::size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                             << ", part at " << at << ": \"" << actual.substr(at, 40) << "\" for \""
                                             << expected.substr(at, 40) << "\"";
    }
    std::string Content(const std::string& name) { return varko::test::ReadFileBytes(platform::ToOsPath(name)); }
    std::string Full(const std::string& name) { return platform::Utf8ToCp1251(varko::test::WorkDir()) + "/" + name; }
};

TEST_F(FileViewerTest, ShowsTheFileUnderTheNameAsGivenAndOffersItsNameToTheSave) {
    TFileViewer& viewer = Open("1.5\r\n2.5\r\n-3\r\n");
    EXPECT_EQ(viewer.Caption(), "выборка.dat");
    EXPECT_EQ(driver.Text("FileViewer", "FileMemo"), "1.5\n2.5\n-3\n");
    EXPECT_EQ(shellui::FileViewer, &viewer);
    driver.ExpectFiles({});
    driver.Click("FileViewer", "BB_save");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_TRUE(driver.FileRequests()[0].save);
    EXPECT_EQ(driver.FileRequests()[0].fileName, "выборка.dat");
    EXPECT_EQ(driver.FileRequests()[0].filter, "файлы с выборкой|*.dat|все файлы|*.*");
    // Unchanged: closes without a question (an unexpected box fails).
    viewer.Close();
    driver.RunUntilIdle();
    EXPECT_FALSE(viewer.Visible());
    EXPECT_EQ(Content("выборка.dat"), "1.5\r\n2.5\r\n-3\r\n");
}

TEST_F(FileViewerTest, ClosingAsksUnlessTheChangesWereSavedUnderTheFilesOwnName) {
    struct Case {
        std::string what;
        std::string savedAs;     // empty: no save through the button
        bool editAfterSave;
        int answer;              // 0: no question expected
        std::string first;       // the shown file afterwards
        std::string other;       // "другой.dat" afterwards, empty when absent
    };
    const std::string before = "1\n2\n", changed = "1\n2\n9\n", twice = "1\n2\n98\n";
    const Case cases[] = {
        {"own name", "OWN", false, 0, changed, ""},
        {"other name, yes", "другой.dat", false, idYes, changed, changed},
        {"other name, no", "другой.dat", false, idNo, before, changed},
        {"no save, no", "", false, idNo, before, ""},
        // A change after the save under the own name is asked for again.
        {"own name, changed again", "OWN", true, idYes, twice, ""},
    };
    for (const Case& c : cases) {
        fs::remove(platform::ToOsPath("другой.dat"));
        TFileViewer& viewer = Open(before);
        driver.Type("FileViewer", "FileMemo", "9");
        if (!c.savedAs.empty()) {
            driver.ExpectFiles({c.savedAs == "OWN" ? Full("выборка.dat") : c.savedAs});
            driver.Click("FileViewer", "BB_save");
            EXPECT_EQ(viewer.SavedUnderOwnName(), c.savedAs == "OWN") << c.what;
        }
        if (c.editAfterSave) driver.Type("FileViewer", "FileMemo", "8");
        if (c.answer) driver.ExpectMessage(c.answer);
        const std::size_t boxes = driver.Messages().size();
        viewer.Close();
        driver.RunUntilIdle();
        EXPECT_FALSE(viewer.Visible()) << c.what;
        ASSERT_EQ(driver.Messages().size(), boxes + (c.answer ? 1 : 0)) << c.what;
        if (c.answer) {
            EXPECT_EQ(driver.Messages().back().text, "Сохранить изменения в файле?");
            EXPECT_EQ(driver.Messages().back().buttons, mbYesNo);
        }
        EXPECT_EQ(Content("выборка.dat"), c.first) << c.what;
        EXPECT_EQ(fs::exists(platform::ToOsPath("другой.dat")) ? Content("другой.dat") : "", c.other) << c.what;
        viewer.Free();
    }
}

TEST_F(FileViewerTest, EditsSurviveTheWindowBeingActivatedAgain) {
    TFileViewer& viewer = Open("1\n2\n");
    auto* other = new Form("Other");
    driver.Type("FileViewer", "FileMemo", "7");
    other->Show();
    driver.ActivateWindow("Other");
    driver.ActivateWindow("FileViewer");
    EXPECT_EQ(driver.Text("FileViewer", "FileMemo"), "1\n2\n7");
    // Shown for another file, the window shows that one.
    std::FILE* out = platform::OpenFile("второй.dat", "wb");
    std::fputs("5\n", out);
    std::fclose(out);
    viewer.Hide();
    viewer.FileName = "второй.dat";
    viewer.Show();
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Text("FileViewer", "FileMemo"), "5\n");
    EXPECT_EQ(viewer.Caption(), "второй.dat");
    driver.Shot(viewer);
}

TEST_F(FileViewerTest, AFileThatCannotBeReadIsReportedOnceAndLeavesTheCaption) {
    auto* viewer = new TFileViewer;
    viewer->FileName = "нет.dat";
    driver.ExpectMessage(idOK);
    viewer->Show();
    driver.RunUntilIdle();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_NE(driver.Messages()[0].text.find("нет.dat"), std::string::npos);
    EXPECT_EQ(viewer->Caption(), "Просмотр файла");
    EXPECT_EQ(driver.Text("FileViewer", "FileMemo"), "");
    // Activated again after the box: no second box; closing asks nothing.
    driver.ActivateWindow("FileViewer");
    viewer->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(driver.Messages().size(), 1u);
}

// Start-up makes the viewer once, hidden, as the fourth long-lived window.
TEST_F(FileViewerTest, StartUpMakesTheViewerAfterTheSettingsWindow) {
    std::vector<std::string> order;
    for (const shellui::StartupWindow& window : shellui::StartupWindows()) order.push_back(window.formName);
    const auto viewer = std::find(order.begin(), order.end(), "FileViewer");
    ASSERT_NE(viewer, order.end());
    const auto settings = std::find(order.begin(), order.end(), "Parameters");
    ASSERT_NE(settings, order.end());
    EXPECT_LT(settings - order.begin(), viewer - order.begin());
    Form main("Main");
    Form* made = shellui::StartupWindows()[viewer - order.begin()].make(main);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "FileViewer");
    EXPECT_FALSE(made->Visible());
    EXPECT_EQ(shellui::FileViewer, made);
    made->Free();
    EXPECT_EQ(shellui::FileViewer, nullptr);
}

// A save the system refuses leaves the old file whole and says why.
TEST_F(FileViewerTest, ARefusedSaveKeepsTheOldFileAndSaysWhy) {
    std::string lines;
    for (int i = 0; i < 20; ++i) lines += "1.5\r\n";
    TFileViewer& viewer = Open(lines);
    driver.Type("FileViewer", "FileMemo", "9");
    const std::string file = Full("выборка.dat");
    varko::test::ExpectEachTroubleKeepsTheFile("file viewer: Сохранить", platform::ToOsPath(file), file, [&] {
        driver.ExpectFiles({file});
        return varko::test::ClickSave(driver, "FileViewer", "BB_save");
    });
    driver.ExpectMessage(idNo);
    viewer.Close();
    driver.RunUntilIdle();
}

// A file of as many lines as a part holds shows whole, and saves back
// byte for byte in its own breaks, with a line typed at its end.
TEST_F(FileViewerTest, AFileOfAPartsSizeShowsWholeAndSavesBackByteForByte) {
    const std::size_t n = TFileViewer::PageLines;
    for (const std::string lineBreak : {"\n", "\r\n"}) {
        const std::string content = Values(1, n, lineBreak);
        TFileViewer& viewer = Open(content);
        EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(1, n, "\n")));
        EXPECT_FALSE(viewer.BB_next->Visible());
        EXPECT_FALSE(viewer.LPart->Visible());
        EXPECT_EQ(driver.PanelText("FileViewer", "StatusBar1", 0), "");
        driver.ExpectFiles({"копия.dat"});
        driver.Click("FileViewer", "BB_save");
        EXPECT_TRUE(Same(Content("копия.dat"), content));
        driver.Type("FileViewer", "FileMemo", "9");
        driver.ExpectFiles({"копия.dat"});
        driver.Click("FileViewer", "BB_save");
        EXPECT_TRUE(Same(Content("копия.dat"), content + "9" + lineBreak));
        driver.ExpectMessage(idNo);
        viewer.Close();
        driver.RunUntilIdle();
        EXPECT_TRUE(Same(Content("выборка.dat"), content));
        viewer.Free();
    }
}

// A larger file shows in parts, each editable; the edits of every part are
// kept while turning and saved together on closing, in the file's breaks.
TEST_F(FileViewerTest, ALargerFileShowsInPartsAndSavesTheEditsOfEvery) {
    const std::size_t n = TFileViewer::PageLines;
    const std::string content = Values(1, 2 * n + 3, "\r\n");
    TFileViewer& viewer = Open(content);
    const auto part = [&] { return driver.Text("FileViewer", "LPart"); };
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(1, n, "\n")));
    EXPECT_EQ(part(), "Строки 1–100000 из 200003");
    EXPECT_EQ(driver.PanelText("FileViewer", "StatusBar1", 0),
              "Файл велик: он показан частями по 100000 строк; сохраняются все части с правками.");
    EXPECT_THROW(driver.Click("FileViewer", "BB_prev"), DriverError);
    driver.Click("FileViewer", "BB_next");
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(n + 1, 2 * n, "\n")));
    EXPECT_EQ(part(), "Строки 100001–200000 из 200003");
    driver.Type("FileViewer", "FileMemo", "9");
    // Activated again with changes, the part stays as it is.
    auto* other = new Form("Other");
    other->Show();
    driver.ActivateWindow("Other");
    driver.ActivateWindow("FileViewer");
    EXPECT_EQ(part(), "Строки 100001–200000 из 200003");
    driver.Click("FileViewer", "BB_next");
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(2 * n + 1, 2 * n + 3, "\n")));
    EXPECT_EQ(part(), "Строки 200002–200004 из 200004");
    EXPECT_THROW(driver.Click("FileViewer", "BB_next"), DriverError);
    driver.Type("FileViewer", "FileMemo", "7");
    driver.Click("FileViewer", "BB_prev");
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(n + 1, 2 * n, "\n") + "9\n"));
    driver.Shot(viewer);
    driver.ExpectMessage(idYes);
    viewer.Close();
    driver.RunUntilIdle();
    EXPECT_FALSE(viewer.Visible());
    EXPECT_TRUE(Same(Content("выборка.dat"), Values(1, 2 * n, "\r\n") + "9\r\n" + Values(2 * n + 1, 2 * n + 3, "\r\n") + "7\r\n"));
}

// The same file unchanged keeps its part when the window is activated
// again; changed on disk, it is read anew at that part.
TEST_F(FileViewerTest, ActivatedAgainAFileKeepsItsPartAndShowsWhatChangedOnDisk) {
    const std::size_t n = TFileViewer::PageLines;
    Open(Values(1, n + 1, "\n"));
    auto* other = new Form("Other");
    driver.Click("FileViewer", "BB_next");
    other->Show();
    driver.ActivateWindow("Other");
    driver.ActivateWindow("FileViewer");
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(n + 1, n + 1, "\n")));
    std::FILE* out = platform::OpenFile("выборка.dat", "ab");
    std::fputs("0\n", out);
    std::fclose(out);
    driver.ActivateWindow("Other");
    driver.ActivateWindow("FileViewer");
    EXPECT_TRUE(Same(driver.Text("FileViewer", "FileMemo"), Values(n + 1, n + 1, "\n") + "0\n"));
    EXPECT_EQ(driver.Text("FileViewer", "LPart"), "Строки 100001–100002 из 100002");
}

}  // namespace
