/*
 * Builds the main window from a static menu table and runs the network services behind it. The
 * constructor turns the table into menu items, adds tool buttons that click those items, installs
 * the log sink, lets registered builders extend the window and then starts the services. A chosen
 * item reaches ItemClick, which runs a local handler, shows an existing form or calls the opener
 * registered under the item's name. An idle action keeps the items in step with the window table
 * and carries out a close that an engine run had put off. Services stop on closing, or at the
 * latest in the destructor.
 */
#include "ui/shell/MainWindow.h"

#include <cstdio>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "params/GlobalOptions.h"
#include "platform/Launch.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/Reinitialization.h"
#include "shell/SettingsReader.h"
#include "tasks/TaskJobManager.h"
#include "tasks/net/NetManager.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetServerTaskLink.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/GuiThread.h"

namespace shellui {

// Set at the start of the constructor, so code called while the window is being built can use it;
// the destructor resets it if it still points to that window.
TMain* Main = nullptr;

namespace {

enum class OpenedKind { Sample, Laws, Settings, Unknown };

// The reader "Открыть" uses for a file: that of its extension, in any case.
OpenedKind OpenedFileKind(const std::string& file) {
    // A dot in a folder name is no extension: in "/data.v2/list" the dot at 5 lies before the last
    // slash at 8, so the kind is Unknown. Both slash styles count.
    const std::size_t slash = file.find_last_of("/\\");
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return OpenedKind::Unknown;
    std::string extension = file.substr(dot);
    // Lowers ASCII letters alone, independent of the locale: ".DAT" becomes ".dat".
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".dat" || extension == ".obs") return OpenedKind::Sample;
    if (extension == ".dst") return OpenedKind::Laws;
    if (extension == ".ini") return OpenedKind::Settings;
    return OpenedKind::Unknown;
}

using K = ItemKind;

// An entry with an empty first field is a top menu and must stand before the entries that name it,
// because the constructor looks up the parent among the menus already made. The second field is
// the key for Find, ItemClick, the tool buttons and the registered openers, so renaming it means
// changing those places too. ShowNamed entries need a form name at the end; the others leave it
// null.
const std::vector<MainMenuItem> kItems = {
    {"", "FileMenu", "Файл", 101, K::Own, nullptr},
    {"FileMenu", "Open", "Открыть", 21, K::Own, nullptr},
    {"FileMenu", "Ini", "Инициализация", 22, K::Own, nullptr},
    {"FileMenu", "FileSeparator1", "-", 0, K::Separator, nullptr},
    {"FileMenu", "Exit", "Выход", 101, K::Own, nullptr},
    {"", "ActionsMenu", "Действия", 101, K::Own, nullptr},
    {"ActionsMenu", "StatAn", "Статистический анализ", 102, K::ShowNamed, "StatAn"},
    {"ActionsMenu", "v21", "Статистический анализ v.2", 0, K::Window, nullptr},
    {"ActionsMenu", "BB_Group", "Группирование выборки", 31, K::Window, nullptr},
    {"ActionsMenu", "ActionsSeparator1", "-", 0, K::Separator, nullptr},
    {"ActionsMenu", "N41", "Проверка на равномерность", 0, K::Window, nullptr},
    {"ActionsMenu", "Nromalnost", "Проверка на нормальность", 0, K::Window, nullptr},
    {"ActionsMenu", "N31", "Проверка на показательность", 0, K::Window, nullptr},
    {"ActionsMenu", "HomogeneityDistr", "Проверка однородности распределений", 0, K::Window, nullptr},
    {"ActionsMenu", "HomogeneityMeans", "Проверка однородности средних", 0, K::Window, nullptr},
    {"ActionsMenu", "HomogeneityVar", "Проверка однородности дисперсий", 0, K::Window, nullptr},
    {"ActionsMenu", "TrendDetection", "Проверка на отсутствие тренда", 0, K::Window, nullptr},
    {"ActionsMenu", "gh1", "Проверка на тренд кр. однородности", 0, K::Window, nullptr},
    {"ActionsMenu", "N42", "Проверка симметричности", 0, K::Window, nullptr},
    {"ActionsMenu", "cards", "Карты Шухарта при нормальном распределении", 0, K::Window, nullptr},
    {"ActionsMenu", "N39", "Карты Шухарта при произвольном распределении", 0, K::Window, nullptr},
    {"ActionsMenu", "N22", "Проверка гипотез о матожиданиях и дисперсиях", 0, K::Window, nullptr},
    {"ActionsMenu", "ActionsSeparator2", "-", 0, K::Separator, nullptr},
    {"ActionsMenu", "Options", "Параметры", 103, K::ShowNamed, "Parameters"},
    {"ActionsMenu", "ActionsSeparator3", "-", 0, K::Separator, nullptr},
    {"ActionsMenu", "SamplesDifference", "Разность выборок", 0, K::Window, nullptr},
    {"ActionsMenu", "uporfile", "Запись упорядоченной выборки в файл", 0, K::Window, nullptr},
    {"ActionsMenu", "N21", "Вычисление мощности", 0, K::Window, nullptr},
    {"ActionsMenu", "N24", "Объединение точечных выборок", 0, K::Window, nullptr},
    {"", "GraphsMenu", "Графики", 101, K::Own, nullptr},
    {"GraphsMenu", "GraphAll", "Все графики", 42, K::Window, nullptr},
    {"GraphsMenu", "GraphDistr", "Все распределения", 41, K::Window, nullptr},
    {"GraphsMenu", "GraphSample", "Все выборки", 40, K::Window, nullptr},
    {"", "ModelingMenu", "Моделирование", 101, K::Own, nullptr},
    {"ModelingMenu", "NewSample", "Выборка", 104, K::Window, nullptr},
    {"ModelingMenu", "ModelingSeparator1", "-", 0, K::Separator, nullptr},
    {"ModelingMenu", "GenEst", "Распределения оценок параметров", 48, K::Window, nullptr},
    {"ModelingMenu", "ModelingSeparator2", "-", 0, K::Separator, nullptr},
    {"ModelingMenu", "GenStat", "Распределения статистик критериев", 49, K::Window, nullptr},
    {"ModelingMenu", "ModelingSeparator3", "-", 0, K::Separator, nullptr},
    {"ModelingMenu", "RandomVariableFunctions", "Функций от случайных величин", 0, K::Window, nullptr},
    {"ModelingMenu", "N40", "Числовые характеристики", 0, K::Window, nullptr},
    {"", "menuAddons", "Расширения", 0, K::Own, nullptr},
    {"", "ResearchMenu", "Исследования", 0, K::Own, nullptr},
    {"ResearchMenu", "N20", "Распределения  статистик критериев авто", 0, K::Window, nullptr},
    {"ResearchMenu", "N35", "Моделирование статистик  критериев", 0, K::Window, nullptr},
    {"ResearchMenu", "N38", "СОУ", 0, K::Window, nullptr},
    {"", "HelpMenu", "Помощь", 101, K::Own, nullptr},
    {"HelpMenu", "N12", "Помощь", 50, K::Own, nullptr},
    {"HelpMenu", "N44", "Сообщить об ошибке...", 0, K::Own, nullptr},
    {"HelpMenu", "HelpSeparator1", "-", 0, K::Separator, nullptr},
    {"HelpMenu", "N5", "О программе...", 51, K::Window, nullptr},
};

// The tool buttons: button name, the item whose handler it runs, picture.
struct ToolItem {
    const char* button;
    const char* item;
    const char* picture;
};
// The second string must be the name of an entry in kItems, since the constructor takes caption,
// click and enabled state from that menu item.
const ToolItem kTools[] = {
    {"OpenButton", "Open", "open.svg"},           {"StatAnButton", "StatAn", "statan.svg"},
    {"GroupButton", "BB_Group", "group.svg"},     {"GraphAllButton", "GraphAll", "graphall.svg"},
    {"GraphDistrButton", "GraphDistr", "graphdistr.svg"},
    {"GraphSampleButton", "GraphSample", "graphsample.svg"},
    {"OptionsButton", "Options", "options.svg"},  {"IniButton", "Ini", "ini.svg"},
};

// Beside the program, else where the sources keep them.
std::string PicturePath(const std::string& file) {
    std::string beside = GetExeFolder() + "pictures/" + file;
    // Opening for reading serves as the test that the picture is there.
    if (std::FILE* f = std::fopen(platform::ToOsPath(beside).c_str(), "rb")) {
        std::fclose(f);
        return beside;
    }
#ifdef VARKO_SHELL_PICTURES
    return std::string(VARKO_SHELL_PICTURES) + "/" + file;
#else
    // Without a source folder to fall back on, the path is returned even though the file could not
    // be opened.
    return beside;
#endif
}

// Created on demand by GetNetManager and owned here until DeleteNetManager.
NetManager* g_netManager = nullptr;

// Converts to UTF-8 first and then writes each byte outside the unreserved URL characters as '%'
// and two hex digits. A space becomes "%20", and a Cyrillic letter becomes two such groups, as "О"
// does with "%D0%9E".
std::string PercentEncoded(const std::string& cp1251) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a negative char, c >> 4 would index before kHex.
    for (unsigned char c : platform::Cp1251ToUtf8(cp1251)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

const std::vector<MainMenuItem>& MainMenuItems() { return kItems; }

std::string ErrorReportLink() {
    // The body's line breaks are already encoded; only its words need it.
    const std::string body = PercentEncoded("Описание ошибки") + "%0D%0A%0D%0A" +
                             PercentEncoded("Шаги для воспроизведения") + "%0D%0A";
    // The subject's colon and spaces are encoded too, while the "?", "&" and "=" that divide the
    // link's fields stay plain.
    return std::string("mailto:") + kReportAddress + "?subject=" + PercentEncoded("bugreport: Ошибка в Varko") +
           "&body=" + body;
}

// Port, discovery flag and address are read from the options when the manager is created. Later
// changes to them reach it only after DeleteNetManager and a new call. An address of "*" is passed
// on as an empty string.
NetManager* GetNetManager() {
    if (!g_netManager) {
        std::string address = GlobalOptions.NetListenAddress == "*" ? std::string() : GlobalOptions.NetListenAddress;
        g_netManager = new NetManager(GlobalOptions.Port, GlobalOptions.NetServiceDiscover != 0, address);
    }
    return g_netManager;
}

// Unlike GetNetManager this creates nothing: it returns null before the first creation and after
// deletion.
NetManager* CurrentNetManager() { return g_netManager; }

void DeleteNetManager() {
    if (!g_netManager) return;
    NetManager::StopAll();
    delete g_netManager;  // joins the responder
    g_netManager = nullptr;
}

// The order of the steps matters: menu items before the tool buttons that look them up, memo and
// status bar before the sink that keeps pointers to them, and builders and services last, when the
// window is complete.
TMain::TMain() : Form("Main") {
    Main = this;
    SetCaption("Varko");

    mainMenu = new toolkit::MainMenu(this, "MainMenu");
    std::vector<std::pair<std::string, toolkit::MenuItem*>> menus;
    for (const MainMenuItem& entry : kItems) {
        if (*entry.menu == '\0') {
            toolkit::MenuItem* menu = mainMenu->Add(entry.name, entry.caption);
            menu->SetHelpContext(entry.helpContext);
            menus.emplace_back(entry.name, menu);
            continue;
        }
        toolkit::MenuItem* parent = nullptr;
        for (auto& [name, menu] : menus)
            if (name == entry.menu) parent = menu;
        // The click handler keeps this address for the life of the window, which works because
        // kItems is constant and never reallocates.
        const MainMenuItem* item = &entry;
        toolkit::MenuItem* added = parent->Add(entry.name, entry.caption);
        added->SetHelpContext(entry.helpContext);
        if (entry.kind != ItemKind::Separator) added->OnClick = [this, item] { ItemClick(*item); };
    }
    // No table entry lies under this menu, so it starts out hidden.
    menuAddons = Find<toolkit::MenuItem>("menuAddons");
    menuAddons->SetVisible(false);
    // The help viewer is not part of the program.
    Find<toolkit::MenuItem>("N12")->SetVisible(false);
    Find<toolkit::MenuItem>("ModelingSeparator3")->SetEnabled(false);

    // Windows register until the first idle moment of the loop and tests
    // replace them later: the items follow the table whenever idle.
    auto* refresh = new toolkit::Action(this, "RefreshItemsAction", "");
    refresh->OnUpdate = [this] {
        RefreshItems();
        // A close put off by an engine run happens once the run is over.
        if (closePending_ && !EngineBusy()) {
            // Reset before posting, so that the next idle pass does not post a second close.
            closePending_ = false;
            // Not from inside the idle walk over the actions.
            toolkit::TheGuiThread().Post([this] {
                // The window may have been destroyed between posting and this call.
                if (toolkit::Application::Instance()->IsLive(this)) Close();
            });
        }
    };

    toolBar = new toolkit::ToolBar(this, "ToolBar");
    for (const ToolItem& tool : kTools) {
        auto* menuItem = Find<toolkit::MenuItem>(tool.item);
        auto* action = new toolkit::Action(this, std::string(tool.item) + "Action", menuItem->Caption());
        action->SetHint(menuItem->Caption());
        // Goes through the menu item, so button and menu share one handler and cannot drift apart.
        action->OnExecute = [menuItem] { menuItem->Click(); };
        // Copies the state that RefreshItems gave the menu item; the button has no availability
        // rule of its own.
        action->OnUpdate = [action, menuItem] { action->SetEnabled(menuItem->Enabled()); };
        toolBar->AddButton(tool.button, action)->SetPicture(PicturePath(tool.picture));
    }
    toolBar->AddSeparator();
    toolBar->AddButton("btnClearLog", "Очистить журнал", "Очистить журнал", [this] { ClearLogClick(); })
        ->SetPicture(PicturePath("clearlog.svg"));

    // Panels are addressed by position: 0 is written by UpdateSampleStatus, 1 by
    // UpdateDistributionStatus, and 2 is the sink's default panel, also used by StartServices. A
    // panel inserted before them would shift the texts.
    statusBar = new toolkit::StatusBar(this, "StatusBar");
    statusBar->AddPanel(100, "Выборка");
    statusBar->AddPanel(100, "Распределение");
    statusBar->AddPanel(50);

    messages = new toolkit::Memo(this, "Messages");
    messages->SetAlign(toolkit::Align::Client);
    messages->SetReadOnly(true);
    messages->SetScrollBars(toolkit::ScrollBars::Both);
    messages->SetColor(toolkit::clInfoBk);
    messages->SetFontColor(toolkit::clInfoText);
    messages->SetHint("Окно сообщений");
    messages->AddLines({"Varko: статистический анализ одномерных случайных величин",
                        "Оценивание, проверка гипотез, моделирование", ""});

    openIniFile = new toolkit::OpenDialog(this, "OpenIniFile");
    openIniFile->Filter = "Выборки|*.dat|Распределения|*.dst|Файлы инициализации|*.ini";
    // OpenClick goes through all chosen files, which may be of different kinds.
    openIniFile->MultiSelect = true;

    // The client area without the menu, as the window is designed.
    SetClientSize(592, 412);

    sink_ = std::make_unique<QueuedLogSink>(messages, statusBar);
    SetUiSink(sink_.get());

    OnClose = [this](toolkit::CloseAction& action) { WindowClosing(action); };
    OnDestroy = [this] { SetUiSink(nullptr); };
    FinishCreate();

    // The menu items must have their state before the actions are updated, because the tool
    // buttons' updates read it. Doing both here gives the right state before the first idle pass.
    RefreshItems();
    for (toolkit::Action* action : Actions()) action->Update();
    for (const MainWindowBuilder& build : MainWindowBuilders()) build(*this);
    StartServices();
}

TMain::~TMain() {
    // The log's copies stop before the controls they go to.
    if (GetUiSink() == sink_.get()) SetUiSink(nullptr);
    // Returns at once when WindowClosing has already stopped the services; otherwise this is where
    // they end.
    StopServices();
    if (Main == this) Main = nullptr;
}

bool TMain::ItemAvailable(const MainMenuItem& item) const {
    switch (item.kind) {
    case ItemKind::Own:
        return true;
    case ItemKind::Window:
        return FindWindowItem(item.name) != nullptr;
    case ItemKind::ShowNamed:
        // Three ways lead to such a window: it is a startup window, even if no form is found yet,
        // an opener is registered under the item's name, or a form of that name exists.
        return IsStartupWindow(item.formName) || FindWindowItem(item.name) != nullptr ||
               toolkit::Application::Instance()->FindForm(item.formName) != nullptr;
    case ItemKind::Separator:
        return true;
    }
    return false;
}

void TMain::RefreshItems() {
    for (const MainMenuItem& item : kItems) {
        if (item.kind != ItemKind::Window && item.kind != ItemKind::ShowNamed) continue;
        auto* menuItem = Find<toolkit::MenuItem>(item.name);
        bool available = ItemAvailable(item);
        // This runs on every idle pass, so the item is written to only when its state really
        // changes.
        if (menuItem->Enabled() != available) menuItem->SetEnabled(available);
    }
}

// Shows a form that already exists and creates none. False tells ItemClick to try the registered
// opener instead.
bool TMain::ShowNamedWindow(const std::string& formName) {
    toolkit::Form* form = toolkit::Application::Instance()->FindForm(formName);
    if (!form) return false;
    form->Show();
    return true;
}

// Items with handlers of their own are matched by name first. For "StatAn" a form of that name is
// looked for, then an opener registered as "StatAn"; with neither, the click does nothing.
void TMain::ItemClick(const MainMenuItem& item) {
    const std::string name = item.name;
    if (name == "Open") return OpenClick();
    if (name == "Ini") return IniClick();
    if (name == "Exit") return ExitClick();
    if (name == "N44") return ReportErrorClick();
    if (item.kind == ItemKind::ShowNamed && ShowNamedWindow(item.formName)) return;
    if (const WindowOpener* open = FindWindowItem(name)) (*open)(*this);
    // The graph window may have made another sample or law current.
    if (name == "GraphAll" || name == "GraphSample") UpdateSampleStatus();
    // "GraphAll" passes both tests and refreshes both panels; "GraphSample" and "GraphDistr"
    // refresh one each.
    if (name == "GraphAll" || name == "GraphDistr") UpdateDistributionStatus();
}

void TMain::UpdateSampleStatus() {
    // With Echo at 0 the panel keeps the text it has. Otherwise a missing current sample empties
    // it.
    if (GlobalOptions.Echo == 0) return;
    Sample* current = SampleManagerImpl::Instance().GetCurrent();
    statusBar->SetPanelText(0, current ? current->FileName() : std::string());
}

void TMain::UpdateDistributionStatus() {
    if (GlobalOptions.Echo == 0) return;
    Distribution* current = DistrManagerImpl::Instance()->GetCurrent();
    statusBar->SetPanelText(1, current ? current->GetName(0) : std::string());
}

void TMain::OpenClick() {
    if (!openIniFile->Execute()) return;
    // The filter only lists: each file is read by the reader of its
    // extension, so a sample is never taken for a law list.
    bool lawsCleared = false;
    for (const std::string& file : openIniFile->Files) {
        switch (OpenedFileKind(file)) {
        case OpenedKind::Sample:
            // A file that is no sample is logged by the sample reader.
            SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
            break;
        case OpenedKind::Laws:
            ReadInitializationFile(file);
            break;
        case OpenedKind::Settings:
            // Settings files replace the named laws, once for the files
            // opened together; samples and transforms stay.
            if (!lawsCleared) DistrManagerImpl::Instance()->Clear();
            // With two settings files chosen, the clearing happens before the first; a second
            // clearing would drop the laws the first one brought in.
            lawsCleared = true;
            ReadInitializationFile(file);
            break;
        case OpenedKind::Unknown:
            Logger::Instance()->Log("Файл " + file +
                                    " не открыт: открываются выборки (.dat, .obs), списки законов (.dst) и файлы "
                                    "инициализации (.ini)");
            break;
        }
    }
    // Refreshed once after the loop, since samples may have been added and the laws cleared or
    // replaced on the way.
    UpdateSampleStatus();
    UpdateDistributionStatus();
}

void TMain::IniClick() {
    // The registries and tables go: nothing may be running on them.
    if (EngineBusy() || ThreadRegistrator::Instance().Count() != 0) {
        toolkit::MessageBox("Инициализация невозможна, пока идут вычисления.", "Предупреждение",
                            toolkit::mbOK | toolkit::miWarning);
        return;
    }
    ReinitializeFromSettings();
}

// Takes the same way as closing the window, so WindowClosing may put it off.
void TMain::ExitClick() { Close(); }

void TMain::ClearLogClick() {
    // Lines still queued belong to the log being cleared; without the flush they would turn up in
    // the emptied memo.
    sink_->Flush();
    messages->Clear();
}

void TMain::ReportErrorClick() {
    // The message box with the address is the fallback for when xdg-open cannot be started.
    if (platform::StartDetached("xdg-open", {ErrorReportLink()})) return;
    toolkit::MessageBox(std::string("Опишите ошибку и шаги для её воспроизведения в письме по адресу ") +
                            kReportAddress + ".",
                        "Сообщить об ошибке", toolkit::mbOK | toolkit::miInformation);
}

void TMain::StartServices() {
    // Must come before the job server is made, which is constructed from these settings.
    SetNetServiceSettings(NetServiceSettingsFromOptions(GlobalOptions));
    bool serving = false;
    if (GlobalOptions.NetTaskService != 0 && !jobServer_) {
        jobServer_ = std::make_unique<NetServerTaskLink>(GetNetServiceSettings());
        // Start returns 0 for success. After a failure the object is kept: its StartFailure text
        // goes to the status bar, and StopServices disposes of it later.
        serving = jobServer_->Start() == 0;
        if (!serving) statusBar->SetPanelText(2, "Сетевой сервис заданий не запущен: " + jobServer_->StartFailure());
    }
    // Discovery depends on the job server: with discovery on and the task service off or failed,
    // "serving" is false, no manager is started and a log line says so.
    if (GlobalOptions.NetServiceDiscover == 0) return;
    // An answer would send the searcher to a copy that serves nothing.
    if (serving)
        GetNetManager()->Start();
    else
        Logger::Instance()->Log(" Поиск соседей: на запросы не отвечаем, сетевой сервис заданий не запущен");
}

void TMain::StopServices() {
    if (servicesStopped_) return;
    // Set before the work, so that a call arriving while the services are stopping, or the later
    // one from the destructor, does nothing.
    servicesStopped_ = true;
    TaskJobManager::AbortAll();
    // Discovery goes before the job server, so that no neighbour is directed to a server already
    // shutting down.
    DeleteNetManager();
    if (jobServer_) {
        jobServer_->Stop();
        jobServer_.reset();  // joins the server and its sessions
    }
}

void TMain::WindowClosing(toolkit::CloseAction& action) {
    // A run that lets messages through still holds the windows.
    if (EngineBusy()) {
        action = toolkit::CloseAction::None;
        // The idle action set up in the constructor sees this flag once the engine is free and
        // closes the window then, so the user need not ask again.
        closePending_ = true;
        return;
    }
    // Not undone if the window is shown again: servicesStopped_ stays set, and StartServices is
    // called from the constructor alone.
    StopServices();
    // The other windows are hidden here, not destroyed.
    for (toolkit::Form* form : toolkit::Application::Instance()->Forms())
        if (form != this && form->Visible()) form->Hide();
}

}  // namespace shellui
