#pragma once
// The main window's table of windows: each window that a main-window item
// opens registers its opener here from a registrar object in its own
// source file (the ui libraries are linked whole, so every registrar runs).
// An item with no opener stays disabled, so the main window never offers a
// window that is not built into the program.

#include <functional>
#include <string>
#include <vector>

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

// Registers at static initialisation: one object in the window's .cpp,
//   static shellui::WindowItemRegistrar registrar("Nromalnost", [](toolkit::Form& main) {...});
struct WindowItemRegistrar {
    WindowItemRegistrar(const std::string& itemName, WindowOpener open) {
        RegisterWindowItem(itemName, std::move(open));
    }
};

}  // namespace shellui
