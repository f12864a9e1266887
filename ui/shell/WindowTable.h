#pragma once
// The main window's table of windows: each window that a main-window item
// opens registers its opener here from a registrar object in its own
// source file (the ui libraries are linked whole, so every registrar runs).
// An item with no opener stays disabled, so the main window never offers a
// window that is not built into the program.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Distribution;
class Sample;

namespace toolkit {
class Form;
}

namespace shellui {

// Opens the window of a main-window item; the main window passes itself as owner.
using WindowOpener = std::function<void(toolkit::Form& mainWindow)>;

// itemName is the menu item's control name (its handler's name without
// "Click", e.g. "Nromalnost"). Two openers for one item are a mistake of
// the build: the second registration throws std::logic_error, which stops
// the program at start rather than opening one of them at random. An empty
// opener is refused the same way.
void RegisterWindowItem(const std::string& itemName, WindowOpener open);

// The opener of an item, or nullptr; the pointer stays valid until the
// item is replaced.
const WindowOpener* FindWindowItem(const std::string& itemName);

// Sets (or, with an empty opener, removes) an item's opener and returns the
// one it had, empty if none: for tests that stand in for a window.
WindowOpener ReplaceWindowItem(const std::string& itemName, WindowOpener open);

// The registered item names, sorted.
std::vector<std::string> WindowItemNames();

// The long-lived windows made once at start-up, hidden, after the main
// window: the application owns them and windows find them by form name
// (Application::FindForm). Made in the order of `order` (the window's place
// in the start-up list: 2 "StatAn", 3 "Parameters", 4 "FileViewer", ...),
// so that a window may find those made before it. The maker gets the main
// window and returns the new form (with new).
using StartupWindowMaker = std::function<toolkit::Form*(toolkit::Form& mainWindow)>;
struct StartupWindow {
    int order;
    std::string formName;
    StartupWindowMaker make;
};
// A second window of the same form name is refused as above.
void RegisterStartupWindow(int order, const std::string& formName, StartupWindowMaker make);
// In start-up order (ties by form name).
std::vector<StartupWindow> StartupWindows();
bool IsStartupWindow(const std::string& formName);

// Runs once the main window is built, before its services start: for
// what adds to it (the add-on items under "menuAddons", found by name).
using MainWindowBuilder = std::function<void(toolkit::Form& mainWindow)>;
void RegisterMainWindowBuilder(MainWindowBuilder build);
std::vector<MainWindowBuilder> MainWindowBuilders();

// The window that shows a fitted law over its sample for the older engine
// (EngineUi::ShowFit): modal, returns when closed. Registered once by the
// graph window; until then the engine's request is only logged.
using FitWindowOpener = std::function<void(Sample& sample, Distribution& law, bool lawIntervals)>;
void RegisterFitWindow(FitWindowOpener open);
// Sets or (empty) removes it and returns the one before: for tests.
FitWindowOpener ReplaceFitWindow(FitWindowOpener open);
const FitWindowOpener* FindFitWindow();

// Registers at static initialisation: one object in the window's .cpp,
//   static shellui::WindowItemRegistrar registrar("Nromalnost", [](toolkit::Form& main) {...});
struct WindowItemRegistrar {
    WindowItemRegistrar(const std::string& itemName, WindowOpener open) {
        RegisterWindowItem(itemName, std::move(open));
    }
};

struct StartupWindowRegistrar {
    StartupWindowRegistrar(int order, const std::string& formName, StartupWindowMaker make) {
        RegisterStartupWindow(order, formName, std::move(make));
    }
};

struct MainWindowBuilderRegistrar {
    explicit MainWindowBuilderRegistrar(MainWindowBuilder build) { RegisterMainWindowBuilder(std::move(build)); }
};

struct FitWindowRegistrar {
    explicit FitWindowRegistrar(FitWindowOpener open) { RegisterFitWindow(std::move(open)); }
};

}  // namespace shellui
