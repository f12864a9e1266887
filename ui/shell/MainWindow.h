#pragma once
// The main window: the menu and tool bar that open every other window, the
// message log that mirrors "main.log", the status panels of the current
// sample and law, and the network services the options switch on.
//
// Items are named after their handlers without "Click" ("Open",
// "Nromalnost", "GraphSample"). The windows of most items register in the
// table of windows (WindowTable.h); an item with no window there stays
// disabled. "Статистический анализ" and "Параметры" show the long-lived
// windows "StatAn" and "Parameters" made at start-up.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/shell/LogQueue.h"

class NetManager;
class NetServerTaskLink;

namespace shellui {

// What an item does.
enum class ItemKind {
    Own,        // a handler of the main window
    Window,     // opens what the table of windows holds under the item's name
    ShowNamed,  // shows the long-lived window of that form name, else as Window
    Separator
};

struct MainMenuItem {
    const char* menu;  // the control name of its menu
    const char* name;
    const char* caption;
    int helpContext;
    ItemKind kind;
    const char* formName;  // ShowNamed only
};

// The menu as the window builds it, menu by menu and in order; the menus
// themselves are the entries with an empty menu name.
const std::vector<MainMenuItem>& MainMenuItems();

class TMain : public toolkit::Form {
public:
    // Builds the window and runs its creation: the main-window builders
    // of the table (add-ons), then the network services the options switch
    // on. Installs its log sink.
    TMain();
    ~TMain() override;

    // Panel 0 and 1 from the current sample and law when "Echo" is on.
    void UpdateSampleStatus();
    void UpdateDistributionStatus();
    // Enables the items whose windows exist; run at creation and whenever
    // the loop is idle.
    void RefreshItems();
    // Shows the long-lived window of that form name; false when there is none.
    bool ShowNamedWindow(const std::string& formName);

    // Ends whatever runs on worker threads before the window goes: every
    // simulation queue is aborted, the discovery responder and the job
    // server are stopped and joined with their sessions. Idempotent; closing
    // the window runs it.
    void StopServices();
    NetServerTaskLink* JobServer() const { return jobServer_.get(); }

    toolkit::MainMenu* mainMenu;
    toolkit::ToolBar* toolBar;
    toolkit::Memo* messages;
    toolkit::StatusBar* statusBar;
    toolkit::OpenDialog* openIniFile;
    toolkit::MenuItem* menuAddons;
    QueuedLogSink& LogSink() { return *sink_; }

private:
    void StartServices();
    void OpenClick();
    void IniClick();
    void ExitClick();
    void ClearLogClick();
    void ReportErrorClick();
    void ItemClick(const MainMenuItem& item);
    void WindowClosing(toolkit::CloseAction& action);
    bool ItemAvailable(const MainMenuItem& item) const;

    std::unique_ptr<QueuedLogSink> sink_;
    std::unique_ptr<NetServerTaskLink> jobServer_;
    bool servicesStopped_ = false;
    bool closePending_ = false;
};

// The process's main window while it exists (the windows' "Main").
extern TMain* Main;

// The process-wide discovery responder, made on first use from the options
// ("Port", "NetServiceDiscover", "NetListenAddress"); DeleteNetManager stops
// and joins it and clears the pointer. GUI thread only.
NetManager* GetNetManager();
void DeleteNetManager();
// The responder when one exists, without making one.
NetManager* CurrentNetManager();

// Where "Сообщить об ошибке..." addresses its mail.
inline constexpr char kReportAddress[] = "varko-bugs@localhost";
// "mailto:" with the address, the subject "bugreport: Ошибка в Varko" and
// the body, percent-encoded as UTF-8.
std::string ErrorReportLink();

}  // namespace shellui
