#include "ui/shell/WindowTable.h"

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

}  // namespace

void RegisterWindowItem(const std::string& itemName, WindowOpener open) {
    if (!open) throw std::logic_error("Пустое окно для пункта " + itemName);
    auto [it, added] = Table().emplace(itemName, std::move(open));
    if (!added) throw std::logic_error("Пункт " + itemName + " уже открывает окно");
}

const WindowOpener* FindWindowItem(const std::string& itemName) {
    auto it = Table().find(itemName);
    return it == Table().end() ? nullptr : &it->second;
}

WindowOpener ReplaceWindowItem(const std::string& itemName, WindowOpener open) {
    WindowOpener previous;
    auto it = Table().find(itemName);
    if (it != Table().end()) {
        previous = std::move(it->second);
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

}  // namespace shellui
