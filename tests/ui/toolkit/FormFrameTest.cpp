// Frames, sizes, places and activation of forms; forms made on the stack;
// the start without a display; Qt's own texts in Russian.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/Pictures.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using FormFrameTest = WindowTest;

// A form whose height may range 473 to 590 with a fixed width of 400.
TEST_F(FormFrameTest, ConstraintsBoundWhatCodeAndUserSet) {
    auto* form = new Form("Ranged");
    form->SetConstraints(400, 473, 400, 590);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 473);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (Case c : {Case{300, 300, 400, 473}, Case{900, 900, 400, 590}, Case{400, 500, 400, 500}}) {
        form->SetBounds(10, 20, c.width, c.height);
        EXPECT_EQ(form->Width(), c.expectedWidth);
        EXPECT_EQ(form->Height(), c.expectedHeight);
        EXPECT_EQ(form->Left(), 10);
    }
    form->SetClientSize(200, 100);
    EXPECT_EQ(form->ClientHeight(), 473);
    form->Show();
    driver.RunUntilIdle();
    EXPECT_EQ(form->Width(), 400);
}

// New window flags hide a shown window in Qt: the form stays shown and in
// place, and code may still size a form the user may not.
TEST_F(FormFrameTest, BorderStyleKeepsTheFormShownAndSizable) {
    for (BorderStyle style : {BorderStyle::Dialog, BorderStyle::Single, BorderStyle::None, BorderStyle::Sizeable}) {
        auto* form = new Form("Framed");
        form->SetBounds(30, 40, 300, 200);
        form->Show();
        driver.RunUntilIdle();
        form->SetBorderStyle(style);
        form->SetBorderIcons(biSystemMenu | biHelp);
        driver.RunUntilIdle();
        EXPECT_TRUE(form->Visible());
        EXPECT_EQ(form->Left(), 30);
        EXPECT_EQ(form->Top(), 40);
        form->SetClientSize(320, 210);
        EXPECT_EQ(form->ClientWidth(), 320);
        EXPECT_EQ(form->ClientHeight(), 210);
        EXPECT_EQ(form->GetBorderStyle(), style);
        form->Free();
    }
}

// The off-screen platform's frames are 2 pixels wide.
TEST_F(FormFrameTest, CentredOnTheMainFormItsOwnerOrAGivenForm) {
    auto* main = new Form("Main");
    app.Own(main);
    main->SetBounds(100, 50, 400, 300);
    main->Show();
    auto* side = new Form("Side");
    side->SetBounds(500, 300, 200, 200);
    side->Show();
    struct Case {
        FormPosition position;
        Form* owner;
        int left, top;
    };
    const Case cases[] = {
        {FormPosition::MainFormCenter, nullptr, 100 + (400 - 200) / 2, 50 + (300 - 100) / 2},
        {FormPosition::OwnerFormCenter, side, 500, 350},
        {FormPosition::OwnerFormCenter, nullptr, 200, 150},  // no owner: the main form
        {FormPosition::ScreenCenter, side, (app.ScreenWidth() - 204) / 2, (app.ScreenHeight() - 104) / 2},
    };
    for (const Case& c : cases) {
        auto* dialog = new Form("Dialog", c.owner);
        dialog->SetBounds(0, 0, 200, 100);
        dialog->SetPosition(c.position);
        dialog->Show();
        EXPECT_EQ(dialog->Left(), c.left) << static_cast<int>(c.position);
        EXPECT_EQ(dialog->Top(), c.top) << static_cast<int>(c.position);
        dialog->Free();
    }
    // Kept on the screen.
    auto* wide = new Form("Wide");
    wide->SetBounds(0, 0, 300, 200);
    side->SetBounds(app.ScreenWidth() - 150, app.ScreenHeight() - 100, 100, 50);
    wide->CenterOn(*side);
    EXPECT_EQ(wide->Left(), app.ScreenWidth() - 304);
    EXPECT_EQ(wide->Top(), app.ScreenHeight() - 204);
    wide->CenterOn(*main);
    EXPECT_EQ(wide->Left(), 150);
    EXPECT_EQ(wide->Top(), 100);
    FreeForms();
}

// Several windows refill their lists when they become active, whatever
// made them so.
TEST_F(FormFrameTest, ActivateRunsWhenTheWindowSystemActivatesTheForm) {
    std::vector<std::string> events;
    auto* first = new Form("First");
    auto* second = new Form("Second");
    first->OnActivate = [&] { events.push_back("First"); };
    second->OnActivate = [&] { events.push_back("Second"); };
    first->Show();
    second->Show();
    driver.RunUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(app.ActiveForm(), second);
    driver.ActivateWindow("First");
    EXPECT_EQ(app.ActiveForm(), first);
    driver.ActivateWindow("First");  // active already: once
    driver.ActivateWindow("Second");
    EXPECT_EQ(events, (std::vector<std::string>{"First", "Second", "First", "Second"}));
    // Another window closing passes the activation on.
    second->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(events.back(), "First");
    EXPECT_EQ(app.ActiveForm(), first);
    EXPECT_EQ(events.size(), 5u);
}

// A form on the stack whose owner goes first, or that is freed: the
// layer lets it go and its scope ends it.
TEST_F(FormFrameTest, FormOnTheStackOutlivesItsOwnerAndIsNeverDeletedByTheLayer) {
    std::vector<std::string> events;
    {
        auto* owner = new Form("Owner");
        Form dialog("StackDialog", owner);
        dialog.OnDestroy = [&] { events.push_back("dialog destroyed"); };
        auto* child = new Form("HeapChild", &dialog);
        child->OnDestroy = [&] { events.push_back("child destroyed"); };
        dialog.Show();
        owner->Free();
        EXPECT_TRUE(app.IsLive(&dialog));
        EXPECT_FALSE(dialog.Visible());
        EXPECT_EQ(dialog.Owner(), nullptr);
        EXPECT_TRUE(events.empty());

        // Closed with the close action Free, modal or not: hidden only.
        dialog.OnClose = [](CloseAction& action) { action = CloseAction::Free; };
        dialog.Show();
        dialog.Close();
        driver.RunUntilIdle();
        EXPECT_TRUE(app.IsLive(&dialog));
        driver.ExpectModal("StackDialog", [](Form& form) { form.Close(); });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        driver.RunUntilIdle();
        EXPECT_TRUE(app.IsLive(&dialog));
        dialog.Free();
        EXPECT_TRUE(app.IsLive(&dialog));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"dialog destroyed", "child destroyed"}));
}

// Qt starts only where it has a display; the check reads what Qt reads.
TEST(DisplayTest, ADisplayIsFoundWhereQtWouldFindOne) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool found;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false}, {nullptr, ":0", nullptr, true},     {nullptr, "", nullptr, false},
        {nullptr, nullptr, "wayland-0", true}, {"xcb", nullptr, "wayland-0", false}, {"xcb", ":1", nullptr, true},
        {"wayland", ":0", nullptr, false},  {"offscreen", nullptr, nullptr, true}, {"minimal:x", nullptr, nullptr, true},
    };
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    for (const Case& c : cases) {
        set("QT_QPA_PLATFORM", c.platform);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        std::string why;
        EXPECT_EQ(Application::HasDisplay(&why), c.found)
            << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-");
        EXPECT_EQ(why.empty(), c.found);
    }
}

TEST_F(FormFrameTest, QtsOwnTextsAreRussian) {
    EXPECT_EQ(MessageBoxButtons(mbYesNo), (std::vector<std::string>{"Да", "Нет"}));
    EXPECT_EQ(MessageBoxButtons(mbOKCancel), (std::vector<std::string>{"ОК", "Отмена"}));
    EXPECT_EQ(MessageBoxButtons(mbOK), (std::vector<std::string>{"ОК"}));
    EXPECT_EQ(QtText("QFileDialog", "File &name:"), "Имя файла:");
    EXPECT_EQ(QtText("QFileDialog", "Files of type:"), "Типы файлов:");
    // Qt's Russian lacks the kinds of entry in the file dialog's list.
    EXPECT_EQ(QtText("QAbstractFileIconProvider", "Folder"), "Папка");
    // Seen in the shots as the script answers them.
    auto* form = new Form("Asking");
    form->Show();
    driver.ExpectMessage(idYes);
    EXPECT_EQ(MessageBox("Заменить существующий файл?", "Сохранение", mbYesNo | miWarning), idYes);
    auto* open = new OpenDialog(form, "Open");
    open->Filter = "Текстовые файлы (*.txt)|*.txt|Все файлы|*.*";
    driver.ExpectFiles({});
    EXPECT_FALSE(open->Execute());
}

// The file dialog's list in Russian whatever the system's locale (the tests
// run under "C"): sizes, kinds of file and times of change; the program's own
// numbers keep their decimal point.
TEST_F(FormFrameTest, TheFileDialogListsSizesKindsAndTimesInRussian) {
    const std::filesystem::path folder = std::filesystem::current_path() / "listed";
    std::filesystem::create_directories(folder / platform::Cp1251ToUtf8("папка"));
    std::ofstream(folder / "f.txt", std::ios::binary) << std::string(234, 'a');
    std::ofstream(folder / "big.dat", std::ios::binary).close();
    std::filesystem::resize_file(folder / "big.dat", 9500000);
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    for (const char* name : {"f.txt", "big.dat"}) ASSERT_EQ(::utimes((folder / name).c_str(), times), 0);

    FileRequest request;
    request.filter = "Все файлы|*.*";
    request.initialDir = platform::Utf8ToCp1251(folder.string());
    std::vector<std::vector<std::string>> rows = FileDialogRows(request);
    auto row = [&](const std::string& name) {
        for (const auto& r : rows)
            if (!r.empty() && r[0] == name) return r;
        return std::vector<std::string>{};
    };
    ASSERT_EQ(row("f.txt").size(), 4u) << rows.size();
    EXPECT_EQ(row("f.txt")[1], "234 байты");
    EXPECT_EQ(row("f.txt")[2], "Текстовый документ");
    EXPECT_EQ(row("f.txt")[3], "05.03.2026 14:07");
    ASSERT_EQ(row("big.dat").size(), 4u);
    EXPECT_EQ(row("big.dat")[1], "9,06 МБ");
    ASSERT_EQ(row("папка").size(), 4u);
    EXPECT_EQ(row("папка")[2], "Папка");

    char number[32];
    std::snprintf(number, sizeof number, "%.2f", 9.06);
    EXPECT_STREQ(number, "9.06");
    auto* form = new Form("Numbers");
    auto* spin = new SpinEdit(form, "Spin");
    spin->SetLimits(-100000, 100000);
    spin->SetValue(-12345);
    EXPECT_EQ(spin->Text(), "-12345");
}

// Qt reads the patterns from the text's last brackets: they are added
// only when the text does not end with them.
TEST(FileFilterTest, PatternsAreNotRepeated) {
    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Текстовые файлы (*.txt)|*.txt", {"Текстовые файлы (*.txt)"}},
        {"Текстовые файлы|*.txt", {"Текстовые файлы (*.txt)"}},
        {"Данные (*.dat;*.txt)|*.dat;*.txt|Все файлы (*.*)|*.*", {"Данные (*.dat;*.txt)", "Все файлы (*.*)"}},
        {"Данные (*.dat *.txt)|*.dat;*.txt", {"Данные (*.dat *.txt)"}},
        {"Данные (*.dat)|*.dat;*.txt", {"Данные (*.dat) (*.dat *.txt)"}},
        {"Выборки (версия 2)|*.smp", {"Выборки (версия 2) (*.smp)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(NameFilters(c.filter), c.names) << c.filter;
}

// Fusion draws a separator's text: a "-" caption drew a stray dash.
TEST_F(FormFrameTest, MenuSeparatorDrawsNoGlyph) {
    auto* form = new Form("Menus");
    auto* menu = new MainMenu(form, "Menu");
    MenuItem* file = menu->Add("File", "Файл");
    file->Add("Open", "Открыть");
    MenuItem* separator = file->Add("Line", "-");
    file->Add("Quit", "Выход");
    EXPECT_EQ(separator->Caption(), "-");
    form->Show();
    ASSERT_TRUE(SaveMenuPicture(*file, "menu.png"));
    Bitmap picture;
    ASSERT_TRUE(picture.LoadFromFile("menu.png"));
    // Rows with dark ink: the two captions, and nothing short between them.
    auto dark = [&](int x, int y) {
        Color c = picture.Pixel(x, y);
        return (c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255) < 3 * 100;
    };
    std::vector<int> inkRows, inkWidths;
    for (int y = 2; y < picture.Height() - 2; ++y) {
        int count = 0;
        for (int x = 2; x < picture.Width() - 2; ++x) count += dark(x, y);
        if (count > 0) {
            inkRows.push_back(y);
            inkWidths.push_back(count);
        }
    }
    ASSERT_FALSE(inkRows.empty());
    // The captions' rows form two bands; a row of ink between the bands is
    // the stray dash.
    int bands = 1;
    for (size_t i = 1; i < inkRows.size(); ++i)
        if (inkRows[i] > inkRows[i - 1] + 1) ++bands;
    EXPECT_EQ(bands, 2) << "picture " << picture.Width() << "x" << picture.Height();
    if (const char* dir = std::getenv("VARKO_SHOT_DIR")) SaveMenuPicture(*file, platform::Utf8ToCp1251(dir) + "/FormFrameTest-menu.png");
}

}  // namespace
