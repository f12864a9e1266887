/*
 * Keeps four registries, each in a function-local static: openers by item name, start-up windows,
 * main-window builders and a single fit window. Registrar objects fill them during static
 * initialisation, and the program reads them once it starts. The Register functions throw
 * std::logic_error on an empty callable, and all but the builders' one also on a duplicate; the
 * Replace functions overwrite freely and hand back the previous opener.
 */
#include "ui/shell/WindowTable.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace shellui {

namespace {

// Built on first use, so registrars in any library may run before this
// file's own statics.
std::map<std::string, WindowOpener>& Table() {
    static std::map<std::string, WindowOpener> table;
    return table;
}

std::vector<StartupWindow>& Startups() {
    static std::vector<StartupWindow> windows;
    return windows;
}

std::vector<MainWindowBuilder>& Builders() {
    static std::vector<MainWindowBuilder> builders;
    return builders;
}

FitWindowOpener& Fit() {
    static FitWindowOpener fit;
    return fit;
}

}  // namespace

void RegisterWindowItem(const std::string& itemName, WindowOpener open) {
    if (!open) throw std::logic_error("Пустое окно для пункта " + itemName);
    auto [it, added] = Table().emplace(itemName, std::move(open));
    if (!added) throw std::logic_error("Пункт " + itemName + " уже открывает окно");
}

// Registering other items leaves the pointer valid, as std::map entries stay where they are.
const WindowOpener* FindWindowItem(const std::string& itemName) {
    auto it = Table().find(itemName);
    return it == Table().end() ? nullptr : &it->second;
}

WindowOpener ReplaceWindowItem(const std::string& itemName, WindowOpener open) {
    WindowOpener previous;
    auto it = Table().find(itemName);
    if (it != Table().end()) {
        previous = std::move(it->second);
        // Erased rather than left moved-from: with an empty opener FindWindowItem then returns
        // nullptr, and otherwise the emplace below finds the name free.
        Table().erase(it);
    }
    if (open) Table().emplace(itemName, std::move(open));
    return previous;
}

std::vector<std::string> WindowItemNames() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

void RegisterStartupWindow(int order, const std::string& formName, StartupWindowMaker make) {
    if (!make) throw std::logic_error("Пустое окно " + formName);
    if (IsStartupWindow(formName)) throw std::logic_error("Окно " + formName + " уже создаётся при запуске");
    Startups().push_back({order, formName, std::move(make)});
}

std::vector<StartupWindow> StartupWindows() {
    // A copy is sorted, as the order of registration across source files is not fixed: order 10
    // comes before 27 whichever registered first.
    std::vector<StartupWindow> windows = Startups();
    std::stable_sort(windows.begin(), windows.end(), [](const StartupWindow& a, const StartupWindow& b) {
        return a.order != b.order ? a.order < b.order : a.formName < b.formName;
    });
    return windows;
}

bool IsStartupWindow(const std::string& formName) {
    const auto& windows = Startups();
    return std::any_of(windows.begin(), windows.end(),
                       [&](const StartupWindow& w) { return w.formName == formName; });
}

void RegisterMainWindowBuilder(MainWindowBuilder build) {
    if (!build) throw std::logic_error("Пустое дополнение главного окна");
    Builders().push_back(std::move(build));
}

std::vector<MainWindowBuilder> MainWindowBuilders() { return Builders(); }

void RegisterFitWindow(FitWindowOpener open) {
    if (!open) throw std::logic_error("Пустое окно графика подгонки");
    if (Fit()) throw std::logic_error("Окно графика подгонки уже есть");
    Fit() = std::move(open);
}

FitWindowOpener ReplaceFitWindow(FitWindowOpener open) {
    FitWindowOpener previous = std::move(Fit());
    // A moved-from std::function has an unspecified value, so the slot is assigned even when the
    // new opener is empty; FindFitWindow then returns nullptr.
    Fit() = std::move(open);
    return previous;
}

const FitWindowOpener* FindFitWindow() { return Fit() ? &Fit() : nullptr; }

}  // namespace shellui
