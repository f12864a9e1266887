/*
 * Drives the settings window and checks three places that hold the same settings: its controls,
 * GlobalOptions and the file "kest.ini". Activation fills the controls from the options and the
 * text boxes from the file, and passes the options back through the controls, so it can itself
 * change a value. A change in a control goes to the options without a save, while the file changes
 * only after Button1 and a confirmed question. Tests therefore activate another form and return
 * whenever they need the window to read its sources again. The last test builds the whole program
 * instead and reaches the window from the main one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/SampleManager.h"
#include "tests/support/SaveTrouble.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Parameters.h"
#include "ui/shell/Startup.h"
#include "ui/shell/TextRedactorTestF.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace {

using namespace toolkit;
using namespace shellui;
using varko::test::WindowTest;
namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Default options, no laws or samples, and a folder of its own as the
// current directory (where "kest.ini" is looked for).
class ParametersTest : public WindowTest {
protected:
    // The old current directory is taken in the initializer, before the body changes it; the
    // destructor needs it to get back.
    ParametersTest() : home_(fs::current_path()) {
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the name, so the folder is emptied before use.
        folder_ = fs::temp_directory_path() / ("varko-settingswin-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        SetDefaultOptions();
        DistrManagerImpl::Instance()->Clear();
        SampleManagerImpl::Instance().Clear();
    }
    ~ParametersTest() override {
        // The windows go first, while the folder and the registered laws they show still exist.
        // The current directory is then moved out of the folder before the folder is removed.
        FreeForms();
        fs::current_path(home_);
        fs::remove_all(folder_);
        SetDefaultOptions();
        // One test sets its own group points, so they are put back here too; a single point makes
        // two intervals.
        SetOwnGroupPoints({0});
        DistrManagerImpl::Instance()->Clear();
    }
    // The window is allocated here and not deleted by the caller; FreeForms in the destructor ends
    // it.
    TParameters& Open() {
        auto* window = new TParameters;
        window->Show();
        return *window;
    }
    // The user turns to the page before using its controls.
    void Page(const std::string& caption) { driver.Choose("Parameters", "PageControl1", caption); }
    // Selects the field's text (Ctrl+A) and types over it.
    void Retype(const std::string& control, const std::string& text) {
        driver.Key("Parameters", control, 1);
        driver.Type("Parameters", control, text);
    }
    fs::path home_, folder_;
};

TEST_F(ParametersTest, EveryActivationWritesTheOptionsThroughTheControls) {
    // A nonzero value checks its box and a checked box writes 1, so 0.3 becomes 1.0, while the 0
    // of W6 stays 0.
    GlobalOptions.W0 = 0.3;
    GlobalOptions.W6 = 0;
    // Both sizes lie above what their controls allow and come back cut to the limit: 500 as 200
    // and 5000 as 1000.
    GlobalOptions.MaxSampleSize = 500;
    GlobalOptions.NumberSamples = 5000;
    GlobalOptions.Robust = 1;
    GlobalOptions.GroupForEstimate = 0;
    TParameters& w = Open();
    EXPECT_EQ(w.PageControl1->Page(w.PageControl1->ActivePageIndex())->Caption(), "Оценивание");
    EXPECT_TRUE(w.W[0]->Checked());
    EXPECT_EQ(GlobalOptions.W0, 1.0);
    EXPECT_FALSE(w.W[6]->Checked());
    EXPECT_EQ(GlobalOptions.W6, 0.0);
    EXPECT_EQ(GlobalOptions.MaxSampleSize, 200);
    EXPECT_EQ(GlobalOptions.NumberSamples, 1000);
    EXPECT_EQ(GlobalOptions.GroupForEstimate, 1) << "follows Robust";
    Page("Поиск");
    EXPECT_EQ(driver.Text("Parameters", "EpsilonVariable"), "1E-11");
    Page("Группирование");
    EXPECT_EQ(driver.Text("Parameters", "GrLeft"), "-35");

    // Again when the window comes back by the title bar or the keyboard,
    // with its boxes already showing those states.
    Form other("Other");
    other.Show();
    // The box of W1 is already checked, so filling it changes nothing in it. The option still has
    // to become 1.0, which means the write on activation cannot depend on a change event.
    GlobalOptions.W1 = 0.3;
    GlobalOptions.MaxSampleSize = 500;
    // Below the control's lower limit, so it is raised to 10.
    GlobalOptions.MaxIteration = 5;
    driver.ActivateWindow("Parameters");
    EXPECT_EQ(GlobalOptions.W1, 1.0);
    EXPECT_EQ(GlobalOptions.MaxSampleSize, 200);
    EXPECT_EQ(GlobalOptions.MaxIteration, 10);
}

TEST_F(ParametersTest, ItemsStoreTheirCodes) {
    TParameters& w = Open();
    (void)w;
    // Each case points at the option its control writes, so one loop covers different fields. The
    // stored code is not the item's position: the checks compare the option itself. The order
    // matters for SearchMethod, whose last case leaves item 0 selected, as the end of the test
    // expects.
    struct Case {
        const char* page;
        const char* control;
        const char* item;
        const int* option;
        int code;
    } cases[] = {
        {"Поиск", "SearchMethod", "Метод градиентного спуска", &GlobalOptions.SearchMeth, 3},
        {"Поиск", "SearchMethod", "Метод сопряженных грfдиентов (Флетчера-Ривса)", &GlobalOptions.SearchMeth, 4},
        {"Поиск", "SearchMethod", "Метод сопряженных градиентов (Пшеничного)", &GlobalOptions.SearchMeth, 5},
        {"Поиск", "SearchMethod", "Случайный поиск", &GlobalOptions.SearchMeth, 0},
        {"Оценивание", "EstimateMethod", "L-оценки", &GlobalOptions.EstimateMethod, 6},
        {"Оценивание", "EstimateMethod", "Метод минимума статистики Андерсона-Дарлинга", &GlobalOptions.EstimateMethod, 5},
        {"Оценивание", "EstimateMethod", "Метод минимума статистики Колмогорова", &GlobalOptions.EstimateMethod, 2},
        {"Критерии", "Hypothesis", "Сложная (параметры оцениваются)", &GlobalOptions.Hypothesis, 1},
        {"Группирование", "GroupType", "Равночастотное", &GlobalOptions.GroupType, 3},
        {"Поиск", "Trace", "очень подробно", &GlobalOptions.Trace, 3},
    };
    for (const Case& c : cases) {
        Page(c.page);
        driver.Choose("Parameters", c.control, c.item);
        EXPECT_EQ(*c.option, c.code) << c.item;
    }
    // The choice goes beyond the option field: the trace level in force follows it as well.
    EXPECT_EQ(GetTraceLevel(), 3);

    // A code an item list does not hold leaves its selection; the kernel
    // choice follows its box.
    GlobalOptions.SearchMeth = -1;
    Page("Оценивание");
    // The box starts checked, so the first click clears it and disables the kernel list. The
    // second click enables the list again, which the choice after it needs.
    driver.Click("Parameters", "CheckBox1");
    EXPECT_EQ(GlobalOptions.NuclearEstimate, 0);
    EXPECT_FALSE(w.ComboBox1->Enabled());
    driver.Click("Parameters", "CheckBox1");
    driver.Choose("Parameters", "ComboBox1", "Нормальный закон");
    // The kernel is stored as the text of a law, not as a number; on the next activation item 0 is
    // found again from that text.
    EXPECT_EQ(GlobalOptions.NuclearFunction, "D9()");
    Form other("Other");
    other.Show();
    driver.ActivateWindow("Parameters");
    // The unknown code survives in both directions: the list keeps item 0, and item 0's code is
    // not written over the -1.
    EXPECT_EQ(GlobalOptions.SearchMeth, -1);
    EXPECT_EQ(w.SearchMethod->ItemIndex(), 0);
    EXPECT_EQ(w.ComboBox1->ItemIndex(), 0);
    Page("Критерии");
    driver.Click("Parameters", "W2");
    EXPECT_EQ(GlobalOptions.W2, 0.0);
    driver.Click("Parameters", "Nik");
    EXPECT_EQ(GlobalOptions.Nik, 1);
    Page("Оценивание");
    // One click leaves both options at 1; GroupForEstimate goes with Robust, as in the first test.
    driver.Click("Parameters", "GroupForEstimate");
    EXPECT_EQ(GlobalOptions.Robust, 1);
    EXPECT_EQ(GlobalOptions.GroupForEstimate, 1);
}

TEST_F(ParametersTest, TextFieldsTakeAPointAndRefuseAComma) {
    Open();
    Page("Критерии");
    EXPECT_EQ(driver.Text("Parameters", "Alpha"), "0.01");
    // A decimal comma makes the whole text invalid. The option keeps 0.01 and the field goes back
    // to showing it, unlike the parameter grids, where refused text stays in the cell.
    Retype("Alpha", "0,05");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.01);
    EXPECT_EQ(driver.Text("Parameters", "Alpha"), "0.01");
    Retype("Alpha", "0.05");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
    Page("Группирование");
    Retype("GrDelta", "2.5e1");
    EXPECT_EQ(GlobalOptions.GrDelta, 25);
    Page("Поиск");
    // The whole text has to be a number: the valid start 1e-5 is not taken from "1e-5x".
    Retype("EpsilonFunction", "1e-5x");
    EXPECT_EQ(GlobalOptions.EpsilonFunction, 1e-11);
    EXPECT_EQ(driver.Text("Parameters", "EpsilonFunction"), "1E-11");
}

TEST_F(ParametersTest, OwnPointsGroupingTakesTheirCount) {
    // Points cut the line into one interval more than there are points: four points give 5
    // intervals, and the single point set later gives 2.
    SetOwnGroupPoints({-1, 0, 1, 2});
    TParameters& w = Open();
    Page("Группирование");
    driver.Choose("Parameters", "GroupType", "По заданным граничным точкам");
    EXPECT_EQ(GlobalOptions.GroupType, 6);
    EXPECT_EQ(GlobalOptions.GroupNumb, 5);
    EXPECT_EQ(w.GroupNumb->Value(), 5);
    // Two own intervals stay two, though the box starts at 3.
    SetOwnGroupPoints({0});
    Form other("Other");
    other.Show();
    driver.ActivateWindow("Parameters");
    EXPECT_EQ(GlobalOptions.GroupNumb, 2);
    EXPECT_EQ(w.GroupNumb->Value(), 2);
    // The count stands at 2 here, allowed for own points only, so changing the grouping has to
    // raise it to 3.
    driver.Choose("Parameters", "GroupType", "Равномерное-1");
    EXPECT_EQ(GlobalOptions.GroupNumb, 3) << "other groupings take 3 intervals at least";
    Retype("GroupNumb", "12");
    EXPECT_EQ(GlobalOptions.GroupNumb, 12);
}

TEST_F(ParametersTest, DefaultsOnlyWhenAnsweredOk) {
    Open();
    Page("Критерии");
    Retype("Alpha", "0.05");
    // The box of W0 starts checked, so this click writes 0. It gives the test a second changed
    // option beside Alpha, and both must survive the Cancel.
    driver.Click("Parameters", "W0");
    // The answer is queued before the click, because the question opens and closes within it.
    driver.ExpectMessage(idCancel);
    driver.Click("Parameters", "Button3");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
    EXPECT_EQ(GlobalOptions.W0, 0.0);
    driver.ExpectMessage(idOK);
    driver.Click("Parameters", "Button3");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.01);
    EXPECT_EQ(driver.Text("Parameters", "Alpha"), "0.01");
    EXPECT_EQ(GlobalOptions.W0, 1.0) << "the default 0.3 written through its box";
    // Messages keeps both questions, so index 1 is the one answered with OK.
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[1].caption, "Предупреждение");
    EXPECT_EQ(driver.Messages()[1].text, "Восстановить настройки по умолчанию?");
    EXPECT_EQ(driver.Messages()[1].buttons, mbOKCancel);
}

TEST_F(ParametersTest, ListsShowRegisteredLawsOrSayThereAreNone) {
    TParameters& w = Open();
    ASSERT_EQ(w.DistrList->Count(), 1);
    EXPECT_EQ(w.DistrList->ItemText(0), "Распределения не заданы!");
    // The line standing for an empty list carries no object, which tells it apart from a law's
    // item.
    EXPECT_EQ(w.DistrList->Object(0), nullptr);
    ASSERT_EQ(w.SampleList->Count(), 1);
    EXPECT_EQ(w.SampleList->ItemText(0), "Выборки не заданы!");

    Distribution* first = DistrManagerImpl::Instance()->CreateAndAdd("Normal(0,1)", "A", "");
    DistrManagerImpl::Instance()->CreateAndAdd("D1()", "B", "");
    DistrManagerImpl::Instance()->SetCurrent(first);
    Form other("Other");
    other.Show();
    driver.ActivateWindow("Parameters");
    // Two items and not three: the refill on activation drops the placeholder line.
    ASSERT_EQ(w.DistrList->Count(), 2);
    EXPECT_EQ(w.DistrList->ItemText(0), first->GetName(0));
    EXPECT_EQ(w.DistrList->ItemIndex(), 0);
}

// A save of "kest.ini" the system refuses leaves the old file whole and
// says why.
TEST_F(ParametersTest, ARefusedSaveKeepsTheSettingsFileAndSaysWhy) {
    Open();
    varko::test::ExpectEachTroubleKeepsTheFile("settings window: Сохранить (kest.ini)", "kest.ini", "kest.ini", [&] {
        // The button asks before it writes, so the question is answered with OK; a Cancel would
        // end the click before any writing.
        return varko::test::ClickSave(driver, "Parameters", "Button1", idOK);
    });
}

TEST_F(ParametersTest, CloseKeepsChangesInTheOptionsAndSaveWritesThem) {
    // The file has to be on disk before the window opens, because activation reads its sections.
    // Port and the [Job] line are there to show later that a save does not lose them.
    const std::string original =
        "[Distributions]\nНорм=Normal(0,1)\n[Samples]\n[Job]\nJ1=Ident(a,b)\n[Options]\nPort=20000\n";
    { std::ofstream("kest.ini", std::ios::binary) << original; }
    TParameters& w = Open();
    // Each text box gets the lines of one section without its header; the empty [Samples] section
    // gives no lines.
    EXPECT_EQ(w.RichEditDistr->LineCount(), 1);
    EXPECT_EQ(w.RichEditDistr->Line(0), "Норм=Normal(0,1)");
    EXPECT_EQ(w.RichEditJob->Line(0), "J1=Ident(a,b)");
    EXPECT_EQ(w.RichEditSamples->LineCount(), 0);

    Page("Критерии");
    driver.Click("Parameters", "W5");
    driver.Click("Parameters", "Button2");
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(GlobalOptions.W5, 0.0);
    // Button2 hides the window and keeps the changed option, but the file stays the same byte for
    // byte.
    EXPECT_EQ(ReadFile("kest.ini"), original);

    // Shown again: the file's sections come back over unsaved text.
    w.Show();
    w.RichEditDistr->AddLine("Равн=D1()");
    Form other("Other");
    other.Show();
    driver.ActivateWindow("Parameters");
    EXPECT_EQ(w.RichEditDistr->LineCount(), 1);

    // Added a second time because the activation above threw the first one away.
    w.RichEditDistr->AddLine("Равн=D1()");
    driver.ExpectMessage(idCancel);
    driver.Click("Parameters", "Button1");
    EXPECT_EQ(ReadFile("kest.ini"), original);
    driver.ExpectMessage(idOK);
    driver.Click("Parameters", "Button1");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[1].text, "Сохранить изменения в файле kest.ini?");
    EXPECT_EQ(driver.Messages()[1].caption, "Предупреждение");
    const std::string saved = ReadFile("kest.ini");
    // The saved file joins three sources: the option changed by the click on W5, the text of the
    // boxes, and the lines the window does not manage.
    EXPECT_NE(saved.find("W5=0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Равн=D1()"), std::string::npos) << saved;
    EXPECT_NE(saved.find("J1=Ident(a,b)"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Port=20000"), std::string::npos) << "the writer keeps what it does not own";

    // A file that cannot be written says why and leaves the options alone.
    fs::remove("kest.ini");
    // A directory of that name cannot be opened as a file for writing, whatever rights the test
    // runs with.
    fs::create_directory("kest.ini");
    // Two boxes are due: the question first, then the error. With the two earlier questions that
    // makes four messages, the error at index 3.
    driver.ExpectMessage(idOK);
    driver.ExpectMessage(idOK);
    driver.Click("Parameters", "Button1");
    ASSERT_EQ(driver.Messages().size(), 4u);
    EXPECT_EQ(driver.Messages()[3].caption, "Ошибка");
    EXPECT_EQ(GlobalOptions.W5, 0.0);
}

TEST_F(ParametersTest, MainWindowItemShowsTheOneSettingsWindow) {
    const WindowOpener* open = FindWindowItem("Options");
    ASSERT_NE(open, nullptr);
    Form main("Main");
    main.Show();
    (*open)(main);
    ASSERT_NE(Parameters, nullptr);
    // Remembered to show that the second opening brings back the same window, since Button2 only
    // hides it. Freeing it resets the global pointer to null.
    TParameters* first = Parameters;
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->Caption(), "Параметры");
    driver.Click("Parameters", "Button2");
    EXPECT_FALSE(first->Visible());
    (*open)(main);
    EXPECT_EQ(Parameters, first);
    EXPECT_TRUE(first->Visible());
    first->Free();
    EXPECT_EQ(Parameters, nullptr);
}

// Start-up makes the settings window hidden; the main window's item and
// tool button show it, and its activation takes the file's settings.
using SettingsFromMainWindowTest = shelltest::ShellWindowTest;

TEST_F(SettingsFromMainWindowTest, ItemAndToolButtonShowTheWindowMadeAtStartUp) {
    // Written before Program is built, because start-up already reads it: MaxSampleSize is 150
    // while the settings window is still hidden.
    shelltest::WriteFile("kest.ini", "[Options]\nMaxSampleSize=150\n[Distributions]\nмой=Normal(0,1)\n");
    shellui::Program program(app);
    shellui::TMain* main = program.MainWindow();
    ASSERT_NE(main, nullptr);
    main->Show();
    ASSERT_NE(Parameters, nullptr);
    EXPECT_EQ(app.FindForm("Parameters"), Parameters);
    EXPECT_FALSE(Parameters->Visible());
    ASSERT_NE(TextRedactorTestF, nullptr);
    EXPECT_FALSE(TextRedactorTestF->Visible());
    ASSERT_NE(TransformParametersForm, nullptr);
    EXPECT_FALSE(TransformParametersForm->Visible());
    EXPECT_EQ(GlobalOptions.MaxSampleSize, 150);

    driver.Click("Main", "Options");
    EXPECT_TRUE(Parameters->Visible());
    // 150 lies below the control's limit of 200, so the pass through the controls on activation
    // leaves it unchanged.
    EXPECT_EQ(GlobalOptions.MaxSampleSize, 150);
    EXPECT_EQ(Parameters->RichEditDistr->Line(0), "мой=Normal(0,1)");
    Distribution* law = DistrManagerImpl::Instance()->FindByName("мой");
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(Parameters->DistrList->Object(0), law);
    EXPECT_EQ(Parameters->DistrList->ItemIndex(), 0) << "the current law";
    driver.Choose("Parameters", "PageControl1", "Распределения");
    driver.Click("Parameters", "Button2");
    EXPECT_FALSE(Parameters->Visible());
    driver.Click("Main", "OptionsButton");
    EXPECT_TRUE(Parameters->Visible());
}

}  // namespace
