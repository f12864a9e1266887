// The add-on menu on a window like the main window, built from an "Addons"
// folder of tiny test libraries: which are listed, and what choosing each
// one shows (entry missing, status 5, library gone since the start), with
// the add-on running on its own thread while the window stays usable.

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/TextUtils.h"
#include "platform/TextEncoding.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/AddonsApi.h"
#include "ui/shell/AddonsMenu.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/Pictures.h"
#include "ui/toolkit/StandardControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using shellui::BuildAddonMenu;

// Each test in a folder of its own, with the options of a fresh start.
class AddonsTest : public shelltest::ShellWindowTest {};

// The main window's menu "Расширения", hidden as the form has it.
class MenuForm : public Form {
public:
    MenuForm() : Form("Main") {
        SetCaption("Varko");
        SetClientSize(420, 160);
        auto* menu = new MainMenu(this, "MainMenu");
        menu->Add("File", "Файл");
        addons = menu->Add("menuAddons", "Расширения");
        addons->SetVisible(false);
        menu->Add("Help", "Помощь");
        button = new Button(this, "Other", "Другое");
        button->SetBounds(8, 8, 100, 25);
        button->OnClick = [this] { ++clicks; };
        FinishCreate();
    }
    MenuItem* addons;
    Button* button;
    int clicks = 0;
};

// An "Addons" folder of the current directory holding the test libraries
// under the names given (source name, name in the folder).
std::string MakeAddonFolder(const std::vector<std::pair<std::string, std::string>>& libraries) {
    const std::string folder = "Расширения/Addons";
    fs::remove_all(platform::ToOsPath(folder));
    fs::create_directories(platform::ToOsPath(folder));
    for (const auto& [source, name] : libraries)
        fs::copy_file(platform::ToOsPath(std::string(VARKO_TEST_ADDONS) + "/" + source + ".so"),
                      platform::ToOsPath(folder + "/" + name));
    return folder;
}

std::vector<std::string> Captions(const MenuItem& menu) {
    std::vector<std::string> captions;
    for (const MenuItem* item : menu.Items()) captions.push_back(item->Caption());
    return captions;
}


TEST_F(AddonsTest, ListsTheLibrariesThatNameAnItemInTheOrderOfTheirFileNames) {
    struct Case {
        std::string what;
        std::vector<std::pair<std::string, std::string>> libraries;
        std::vector<std::string> captions;
    };
    const std::string cut(VARKO_ADDON_CAPTION_SIZE - 1, 'W');
    const Case cases[] = {
        {"four kinds",
         {{"StatusFive", "b.so"}, {"NoCaption", "a.so"}, {"NoExecute", "Ч.so"}, {"Greeting", "c.so"}},
         {"Код пять", "Приветствие", "Без входа"}},
        // Texts, other extensions and a folder are no add-ons; a caption
        // without its closing NUL is cut within the buffer.
        {"no library", {{"NoCaption", "only.so"}, {"Greeting", "greeting.dll"}, {"Greeting", "x.so.1"}}, {}},
        {"long caption", {{"LongCaption", "long.so"}}, {cut}},
        {"empty folder", {}, {}},
    };
    for (const Case& c : cases) {
        const std::string folder = MakeAddonFolder(c.libraries);
        if (c.what == "no library") {
            std::ofstream(platform::ToOsPath(folder + "/notes.so")) << "not a library";
            fs::create_directory(platform::ToOsPath(folder + "/inner.so"));
        }
        MenuForm form;
        BuildAddonMenu(*form.addons, folder);
        EXPECT_EQ(Captions(*form.addons), c.captions) << c.what;
        EXPECT_EQ(form.addons->Visible(), !c.captions.empty()) << c.what;
        if (!c.captions.empty()) {
            form.Show();
            driver.Shot(form);
            if (const char* dir = std::getenv("VARKO_SHOT_DIR"))
                SaveMenuPicture(*form.addons, platform::Utf8ToCp1251(dir) + "/AddonsTest-menu-" + c.what + ".png");
        }
    }
    // No folder at all: the menu stays hidden.
    MenuForm form;
    BuildAddonMenu(*form.addons, "Нет такой папки/Addons");
    EXPECT_TRUE(form.addons->Items().empty());
    EXPECT_FALSE(form.addons->Visible());
}

TEST_F(AddonsTest, ChoosingAnItemTellsWhatWentWrongInTheTextsOfTheProgram) {
    struct Case {
        std::string item;
        std::string message;
    };
    // b.so is removed after the menu was built, while its item stays.
    const Case cases[] = {
        {"menuAddon1", "Не опеределить точку входа у библиотеки расширения!"},
        {"menuAddon2", "Не удалось загрузить библиотеку расширения!"},
        {"menuAddon3", "Не нулевой код возврата: 5"},
    };
    const std::string folder = MakeAddonFolder({{"NoExecute", "a.so"}, {"Greeting", "b.so"}, {"StatusFive", "c.so"}});
    auto* form = new MenuForm;
    BuildAddonMenu(*form->addons, folder);
    ASSERT_EQ(Captions(*form->addons), (std::vector<std::string>{"Без входа", "Приветствие", "Код пять"}));
    fs::remove(platform::ToOsPath(folder + "/b.so"));
    form->Show();
    // The messages come from the add-on's thread but show on the GUI thread.
    std::vector<bool> onGuiThread;
    const auto driverHook = messageHook;
    messageHook = [&](const MessageRequest& request) {
        onGuiThread.push_back(TheGuiThread().IsGuiThread());
        return driverHook(request);
    };
    for (const Case& c : cases) {
        driver.ExpectMessage(idOK);
        const std::size_t before = driver.Messages().size();
        driver.Click("Main", c.item);
        driver.RunUntil([&] { return driver.Messages().size() > before; }, 5000, c.item + " message");
        EXPECT_EQ(driver.Messages().back().text, c.message) << c.item;
        EXPECT_EQ(driver.Messages().back().caption, "Varko для Windows") << c.item;
    }
    messageHook = driverHook;
    EXPECT_EQ(onGuiThread, std::vector<bool>(3, true));
    // The item of the removed library is still there and stays usable.
    EXPECT_TRUE(form->Find<MenuItem>("menuAddon2")->Usable());
}

TEST_F(AddonsTest, AnAddonRunsOnItsOwnThreadWhileTheWindowGoesOn) {
    const std::string folder = MakeAddonFolder({{"Greeting", "greeting.so"}});
    auto* form = new MenuForm;
    BuildAddonMenu(*form->addons, folder);
    form->Show();
    driver.Click("Main", "menuAddon1");
    // The add-on waits for the go; the window answers meanwhile.
    driver.Click("Main", "Other");
    driver.RunUntilIdle();
    EXPECT_EQ(form->clicks, 1);
    EXPECT_FALSE(fs::exists("addon-ran.txt"));
    std::ofstream("addon-go") << "go";
    driver.RunUntil([] { return fs::exists("addon-ran.txt"); }, 10000, "the add-on's run");
    long threadId = 0;
    int gotThread = 0;
    std::ifstream("addon-ran.txt") >> threadId >> gotThread;
    EXPECT_NE(threadId, 0);
    EXPECT_NE(threadId, static_cast<long>(syscall(SYS_gettid)));
    EXPECT_EQ(gotThread, 1);
    driver.RunUntilIdle();
    EXPECT_TRUE(driver.Messages().empty());  // status 0 shows nothing
    fs::remove("addon-go");
    fs::remove("addon-ran.txt");
}

// The real main window builds its menu while it is created, from the
// folder beside the program: here the test program's folder, which holds
// no "Addons", so the menu stays hidden.
TEST_F(AddonsTest, TheMainWindowBuildsItsMenuFromTheFolderBesideTheProgram) {
    EXPECT_EQ(shellui::AddonFolder(), GetExeFolder() + "Addons/");
    ASSERT_FALSE(fs::exists(platform::ToOsPath(shellui::AddonFolder())));
    EXPECT_FALSE(shellui::MainWindowBuilders().empty());
    auto* main = new shellui::TMain;
    MenuItem* menu = main->Find<MenuItem>("menuAddons");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Items().empty());
    EXPECT_FALSE(menu->Visible());
}

}  // namespace
