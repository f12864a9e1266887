// The workbench main window driven as a user drives it: the list of the
// registry's models, the description, new, edit, delete, load and save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/support/LogLines.h"
#include "tests/support/SaveTrouble.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/TextControls.h"

namespace {

using namespace toolkit;
using varko::test::ModelsWindowTest;
using FormMainSEMTest = ModelsWindowTest;

// y[1], y[2] and z[1], each equation with the other endogenous variable and z[1].
std::unique_ptr<SEM> TwoEquations(const std::string& name) {
    // Equations and variables count from 1, and the endogenous variables come before the exogenous
    // one. With two endogenous variables added, position 3 is z[1], so (1, 3) and (2, 3) put z[1]
    // into both equations.
    auto model = std::make_unique<SEM>();
    model->AddEndogenous();
    model->AddEndogenous();
    model->AddExogenousRange(0, 10);
    model->SetIncluded(1, 2, true);
    model->SetIncluded(1, 3, true);
    model->SetIncluded(2, 3, true);
    model->SetName(name);
    return model;
}

// Copies the memo line by line so that a test can compare it with the vector from Description() in
// one step, order and length included. An empty memo gives an empty vector.
std::vector<std::string> Lines(const TextLines& memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo.LineCount(); ++i) lines.push_back(memo.Line(i));
    return lines;
}

std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    return items;
}

// Shown without a modal loop, so control comes back to the test, which then drives the window by
// its name. Models put into the registry before this call are in the list from the start.
TFormMainSEM& OpenMain() {
    auto* form = new TFormMainSEM;
    form->Show();
    return *form;
}

TEST_F(FormMainSEMTest, OpensOnTheRegistryWithTheCurrentModelSelectedAndDescribed) {
    SEM_Manager* registry = SEM_Manager::Instance();
    registry->AddModel(TwoEquations("Спрос"));
    registry->AddModel(TwoEquations("Предложение"));
    // The registry counts models from 1 and the list counts rows from 0, so current model 2 must
    // appear as ItemIndex 1. A current model of 0 means none and matches ItemIndex -1.
    registry->SetCurrent(2);
    TFormMainSEM& form = OpenMain();
    driver.Shot(form);
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос", "Предложение"}));
    EXPECT_EQ(form.ListBox1->ItemIndex(), 1);
    EXPECT_EQ(Lines(*form.Info), registry->ModelAt(2)->Description());
    // Two empty descriptions would also compare equal, so the text is checked for content
    // separately.
    EXPECT_FALSE(form.Info->Text().empty());

    // Choosing the first line makes it current and describes it.
    driver.Choose("FormMainSEM", "ListBox1", 0);
    EXPECT_EQ(registry->Current(), 1);
    EXPECT_EQ(Lines(*form.Info), registry->ModelAt(1)->Description());
}

TEST_F(FormMainSEMTest, DeleteAndSaveWithoutASelectedLineAskForAModel) {
    SEM_Manager::Instance()->AddModel(TwoEquations("Спрос"));
    TFormMainSEM& form = OpenMain();
    // Adding a model does not make it current, so the window opens with a filled list and no
    // selected row. That is the state both buttons are tested in.
    ASSERT_EQ(form.ListBox1->ItemIndex(), -1);
    // SpeedButton5 saves and SpeedButton3 deletes. The answer to the box is arranged before the
    // click because the box opens while the click is being handled.
    for (const char* button : {"SpeedButton5", "SpeedButton3"}) {
        driver.ExpectMessage();
        driver.Click("FormMainSEM", button);
    }
    ASSERT_EQ(driver.Messages().size(), 2u);
    for (const MessageRequest& box : driver.Messages()) {
        EXPECT_EQ(box.text, "Выберите модель");
        EXPECT_EQ(box.icon, miError);
        EXPECT_EQ(box.buttons, mbOK);
    }
    // The missing selection must stop the save before its file dialog opens, and the delete before
    // it touches the registry.
    EXPECT_TRUE(driver.FileRequests().empty());
    EXPECT_EQ(SEM_Manager::Instance()->Count(), 1);
}

// After new, edit and delete no line is selected and Info is empty; new
// leaves no model current although the list holds the new one.
TEST_F(FormMainSEMTest, NewEditAndDeleteLeaveNoSelectionAndNoDescription) {
    SEM_Manager* registry = SEM_Manager::Instance();
    registry->AddModel(TwoEquations("Спрос"));
    registry->SetCurrent(1);
    TFormMainSEM& form = OpenMain();
    ASSERT_FALSE(form.Info->Text().empty());

    // The steps inside the editor run while the click on SpeedButton1 is still in progress, so
    // they are handed over beforehand. Button3 accepts the model and closes the editor, after
    // which the list is compared.
    driver.ExpectModal("FormModel", [this](Form&) {
        EXPECT_EQ(driver.Text("FormModel", "Edit5"), "Untitled");
        driver.Click("FormModel", "Button1");
        Retype("FormModel", "Edit5", "Новая");
        driver.Click("FormModel", "Button3");
    });
    driver.Click("FormMainSEM", "SpeedButton1");
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос", "Новая"}));
    EXPECT_EQ(registry->Current(), 0);
    EXPECT_EQ(form.ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(form.Info->Text().empty());

    // The new model left nothing current, and editing with no current model would start another
    // new one. Choosing row 0 first makes "Спрос" the model that is edited.
    driver.Choose("FormMainSEM", "ListBox1", 0);
    driver.ExpectModal("FormModel", [this](Form&) {
        EXPECT_EQ(driver.Text("FormModel", "Edit5"), "Спрос");
        Retype("FormModel", "Edit5", "Спрос 2");
        driver.Click("FormModel", "Button3");
    });
    driver.Click("FormMainSEM", "SpeedButton2");
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос 2", "Новая"}));
    // Unlike new and delete, edit keeps its model current while the list shows no selection. The
    // registry's current model and the selected row can therefore differ, and code must not derive
    // one from the other.
    EXPECT_EQ(registry->Current(), 1);
    EXPECT_EQ(form.ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(form.Info->Text().empty());

    // Row 1 is model 2, "Новая". Deleting it leaves one model, and the current number falls to 0
    // instead of passing to the neighbour.
    driver.Choose("FormMainSEM", "ListBox1", 1);
    driver.Click("FormMainSEM", "SpeedButton3");
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос 2"}));
    EXPECT_EQ(registry->Current(), 0);
    EXPECT_EQ(form.ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(form.Info->Text().empty());
}

TEST_F(FormMainSEMTest, EditWithoutACurrentModelMakesANewOne) {
    TFormMainSEM& form = OpenMain();
    // The registry is empty here, yet the edit button still opens the editor, with the default
    // name and an empty list. Accepting it appends a model, and as after the new button no model
    // becomes current.
    driver.ExpectModal("FormModel", [this](Form&) {
        EXPECT_EQ(driver.Text("FormModel", "Edit5"), "Untitled");
        EXPECT_EQ(driver.Text("FormModel", "ListBox1"), "");
        driver.Click("FormModel", "Button1");
        driver.Click("FormModel", "Button3");
    });
    driver.Click("FormMainSEM", "SpeedButton2");
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(SEM_Manager::Instance()->Current(), 0);
}

// Saved through the save dialog and loaded back through the open dialog,
// both starting in the absolute "Models" folder of the starting directory;
// the current directory never moves, so a second window does not nest.
TEST_F(FormMainSEMTest, SavesAndLoadsThroughTheDialogsInTheModelsFolder) {
    SEM_Manager* registry = SEM_Manager::Instance();
    registry->AddModel(TwoEquations("Спрос"));
    // The windows take paths in CP1251, while std::filesystem paths are converted from UTF-8 here.
    // Paths go through Utf8ToCp1251 on the way to a dialog and through ToOsPath when the test
    // reads the file itself.
    const std::string models = platform::Utf8ToCp1251((startDir / "Models").string());
    TFormMainSEM& form = OpenMain();
    // The folder must exist as soon as the window is open, before a dialog is asked to start in
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(startDir / "Models"));

    driver.Choose("FormMainSEM", "ListBox1", 0);
    const std::string file = models + "/спрос";
    driver.ExpectFiles({file});
    driver.Click("FormMainSEM", "SpeedButton5");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_TRUE(driver.FileRequests()[0].save);
    EXPECT_EQ(driver.FileRequests()[0].initialDir, models);
    EXPECT_EQ(driver.FileRequests()[0].filter, "Файлы модели (*.mdl)|*.mdl");
    // The default extension is added to a name typed without one.
    EXPECT_EQ(varko::test::ReadFileBytes(platform::ToOsPath(file + ".mdl")),
              std::string(reinterpret_cast<const char*>(registry->ModelAt(1)->FileBytes().data()),
                          registry->ModelAt(1)->FileBytes().size()));

    // The same file is loaded while its model is still registered. A repeated name is accepted:
    // the loaded model is appended as number 2, and equal FileBytes show that nothing was lost on
    // the way to disk and back.
    driver.ExpectFiles({file + ".mdl"});
    driver.Click("FormMainSEM", "SpeedButton4");
    EXPECT_FALSE(driver.FileRequests()[1].save);
    EXPECT_EQ(driver.FileRequests()[1].initialDir, models);
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос", "Спрос"}));
    EXPECT_EQ(registry->ModelAt(2)->FileBytes(), registry->ModelAt(1)->FileBytes());
    // Loading does not switch to the loaded model: number 1 stays current, although the selection
    // and the description are cleared.
    EXPECT_EQ(registry->Current(), 1);
    EXPECT_EQ(form.ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(form.Info->Text().empty());

    // The first window goes before the second opens, so that "FormMainSEM" names one window for
    // the driver.
    form.Free();
    TFormMainSEM& again = OpenMain();
    // An empty file list stands for a cancelled dialog. The request is still recorded, which is
    // enough to check its starting folder.
    driver.ExpectFiles({});
    driver.Click("FormMainSEM", "SpeedButton4");
    EXPECT_EQ(driver.FileRequests()[2].initialDir, models);
    EXPECT_FALSE(std::filesystem::exists(startDir / "Models" / "Models"));
    EXPECT_EQ(again.ListBox1->Count(), 2);
}

TEST_F(FormMainSEMTest, AFailedLoadOrSaveShowsItsBoxAndChangesNothing) {
    SEM_Manager* registry = SEM_Manager::Instance();
    registry->AddModel(TwoEquations("Спрос"));
    // With a current model the window opens on a selected row. The save further down needs that
    // row, since without it the box would ask for a model instead of reporting a failed save.
    registry->SetCurrent(1);
    TFormMainSEM& form = OpenMain();
    const std::filesystem::path junk = startDir / "junk.mdl";
    std::ofstream(junk) << "not a model";

    driver.ExpectFiles({platform::Utf8ToCp1251(junk.string())});
    driver.ExpectMessage();
    driver.Click("FormMainSEM", "SpeedButton4");
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка открытия"}));
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_EQ(registry->Count(), 1);
    EXPECT_EQ(Items(*form.ListBox1), (std::vector<std::string>{"Спрос"}));
    // A successful load clears the selection, a failed one must keep it.
    EXPECT_EQ(form.ListBox1->ItemIndex(), 0);

    // A folder that does not exist cannot take the file.
    driver.ExpectFiles({platform::Utf8ToCp1251((startDir / "нет" / "a.mdl").string())});
    driver.ExpectMessage();
    driver.Click("FormMainSEM", "SpeedButton5");
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка открытия", "Ошибка сохранения"}));
    EXPECT_EQ(registry->Count(), 1);

    // Cancelled dialogs do nothing.
    driver.ExpectFiles({});
    driver.Click("FormMainSEM", "SpeedButton4");
    driver.ExpectFiles({});
    driver.Click("FormMainSEM", "SpeedButton5");
    EXPECT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(registry->Count(), 1);
}

// A model file naming its model "", "." or "..": the editor's reason at
// opening, and nothing enters the registry.
TEST_F(FormMainSEMTest, AModelFileWithANameTheEditorRefusesIsNotOpened) {
    SEM_Manager* registry = SEM_Manager::Instance();
    TFormMainSEM& form = OpenMain();
    const std::string reason = "Название модели не может быть пустым, \".\" или \"..\": им названы папка и файлы модели";
    int boxes = 0;
    for (const char* name : {"", ".", ".."}) {
        const std::string file = platform::Utf8ToCp1251((startDir / "bad.mdl").string());
        // Save writes such a name without complaint, which is how the test gets a file whose name
        // has to be refused at opening. Each pass overwrites the same file.
        TwoEquations(name)->Save(file);
        driver.ExpectFiles({file});
        driver.ExpectMessage();
        driver.Click("FormMainSEM", "SpeedButton4");
        // The driver keeps the boxes of earlier passes, so the expected count grows 1, 2, 3. The
        // check is an ASSERT because back() on an empty list would be undefined.
        ASSERT_EQ(driver.Messages().size(), static_cast<std::size_t>(++boxes)) << name;
        EXPECT_EQ(driver.Messages().back().text, reason) << name;
        EXPECT_EQ(registry->Count(), 0) << name;
        EXPECT_EQ(form.ListBox1->Count(), 0) << name;
    }
    // A name it takes opens.
    const std::string file = platform::Utf8ToCp1251((startDir / "good.mdl").string());
    // The rule concerns the whole name: one that merely begins with two dots is accepted, and the
    // count of boxes stays at 3.
    TwoEquations("..модель")->Save(file);
    driver.ExpectFiles({file});
    driver.Click("FormMainSEM", "SpeedButton4");
    EXPECT_EQ(registry->Count(), 1);
    EXPECT_EQ(driver.Messages().size(), 3u);
}

// A legal file name of 250 bytes (125 Cyrillic letters on disk) is saved:
// the temporary beside it is named to fit.
TEST_F(FormMainSEMTest, AModelIsSavedUnderAName250BytesLong) {
    SEM_Manager::Instance()->AddModel(TwoEquations("Спрос"));
    OpenMain();
    driver.Choose("FormMainSEM", "ListBox1", 0);
    std::string stem;
    // Each letter is one byte in CP1251 and two in the name on disk. 121 letters and ".mdl" make
    // 121 * 2 + 4 = 246 bytes, and two more letters make 123 * 2 + 4 = 250.
    for (int i = 0; i < 121; ++i) stem += "м";
    const std::string file = platform::Utf8ToCp1251((startDir / "Models").string()) + "/" + stem + ".mdl";
    ASSERT_EQ(platform::ToOsPath(stem + ".mdl").size(), 246u);
    const std::string longer = platform::Utf8ToCp1251((startDir / "Models").string()) + "/" + stem + "мм.mdl";
    // The row is chosen once before the loop, so the second save also relies on the first one
    // leaving the selection in place.
    for (const std::string& name : {file, longer}) {
        driver.ExpectFiles({name});
        driver.Click("FormMainSEM", "SpeedButton5");
        EXPECT_EQ(varko::test::ReadFileBytes(platform::ToOsPath(name)).size(),
                  SEM_Manager::Instance()->ModelAt(1)->FileBytes().size());
    }
    EXPECT_EQ(platform::ToOsPath(stem + "мм.mdl").size(), 250u);
    EXPECT_TRUE(driver.Messages().empty());
    // The temporary written beside the model must be gone after both saves, not merely have fitted
    // the name limit.
    EXPECT_EQ(varko::test::TemporaryFiles(platform::ToOsPath(
                  platform::Utf8ToCp1251((startDir / "Models").string()))),
              0);
}

// A save the system refuses leaves the model file whole; the box says so and
// the log why.
TEST_F(FormMainSEMTest, ARefusedSaveKeepsTheModelFileAndSaysWhy) {
    SEM_Manager::Instance()->AddModel(TwoEquations("Спрос"));
    OpenMain();
    driver.Choose("FormMainSEM", "ListBox1", 0);
    const std::string file = platform::Utf8ToCp1251((startDir / "Models").string()) + "/спрос.mdl";
    varko::test::LogLines log;
    // The helper gets the file and a way to attempt the save. The callback returns the text shown
    // to the user joined with the log text, so one string carries both the box and the reason.
    varko::test::ExpectEachTroubleKeepsTheFile("model window: save model", platform::ToOsPath(file), file, [&] {
        // Emptied at the start of each attempt, so that lines from an earlier trouble cannot
        // satisfy the check for a later one.
        log.lines.clear();
        driver.ExpectFiles({file});
        const std::string said = varko::test::ClickSave(driver, "FormMainSEM", "SpeedButton5");
        return said + log.Text();
    });
}

// The program's main window offers "СОУ" and opens the window modally on
// the registry, once per click.
TEST_F(FormMainSEMTest, TheMainWindowItemOpensIt) {
    SEM_Manager::Instance()->AddModel(TwoEquations("Спрос"));
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    EXPECT_TRUE(main->Find<MenuItem>("N38")->Usable());
    // The second pass shows that closing really removes the window: FindForm returns null after
    // each click, and the next click opens it again.
    for (int opening = 0; opening < 2; ++opening) {
        driver.ExpectModal("FormMainSEM", [this](Form& form) {
            EXPECT_EQ(form.Caption(), "Системы одновременных уравнений");
            EXPECT_EQ(static_cast<TFormMainSEM&>(form).ListBox1->ItemText(0), "Спрос");
            // The click on N38 returns once the modal window is closed, so the callback has to
            // close it.
            form.Close();
        });
        driver.Click("Main", "N38");
        EXPECT_EQ(app.FindForm("FormMainSEM"), nullptr);
    }
    main->StopServices();
}

}  // namespace
