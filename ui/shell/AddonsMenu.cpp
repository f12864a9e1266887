/*
 * Finds the add-on libraries of a folder and makes a menu item for each. FindAddons collects and
 * sorts the file names, then loads each library just long enough to ask for its caption;
 * BuildAddonMenu adds items that hand the library's path to AddonThread::Launch. The registrar
 * runs this while the main window is created, so a library added later gets no item until the next
 * start.
 */
#include "ui/shell/AddonsMenu.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/TextUtils.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextEncoding.h"
#include "ui/shell/AddonsApi.h"
#include "ui/shell/AddonsThread.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Menus.h"

namespace shellui {

std::string AddonFolder() { return GetExeFolder() + "Addons/"; }

namespace {

// The case counts, so "a.SO" is refused, and so is a bare ".so", which has no name before the
// ending.
bool IsLibraryName(const std::string& name) {
    return name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0;
}

std::string WithSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

}  // namespace

std::vector<AddonEntry> FindAddons(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(platform::ToOsPath(folder), error), end;
    // A missing folder sets the error at once and the loop never runs; a failure midway ends the
    // listing but keeps the names found so far.
    for (; !error && it != end; it.increment(error)) {
        // A separate error code, so that an entry whose type cannot be read does not end the
        // listing.
        std::error_code kind;
        if (it->is_directory(kind)) continue;
        std::string name = platform::Utf8ToCp1251(it->path().filename().string());
        if (IsLibraryName(name)) names.push_back(std::move(name));
    }
    // The system lists a folder in no fixed order; the menu keeps one.
    std::sort(names.begin(), names.end());

    std::vector<AddonEntry> addons;
    const std::string base = WithSeparator(folder);
    for (const std::string& name : names) {
        platform::DynamicLibrary library;
        if (!library.Load(base + name)) continue;
        auto getCaption = library.EntryAs<VarkoAddonGetCaption>("_GetCaption");
        if (!getCaption) continue;
        char caption[VARKO_ADDON_CAPTION_SIZE] = {};
        getCaption(caption, sizeof caption);
        // The zeroed buffer and this NUL keep the text bounded: an add-on that writes nothing gets
        // an item with an empty caption, and one that fills all 256 bytes is cut to 255.
        caption[sizeof caption - 1] = '\0';
        addons.push_back({name, caption});
    }
    return addons;
}

void BuildAddonMenu(toolkit::MenuItem& menuAddons, const std::string& folder) {
    const std::string base = WithSeparator(folder);
    int number = 0;
    for (const AddonEntry& addon : FindAddons(folder)) {
        // The handler keeps its own copy of the path, because it runs long after this loop has
        // ended.
        const std::string path = base + addon.fileName;
        menuAddons.Add("menuAddon" + std::to_string(++number), addon.caption, [path] { AddonThread::Launch(path); });
    }
    menuAddons.SetVisible(number > 0);
}

namespace {

// The main window runs this once, while it is created: the menu "Расширения"
// is built from the add-ons present at the start.
const MainWindowBuilderRegistrar registrar([](toolkit::Form& mainWindow) {
    if (auto* menu = mainWindow.Find<toolkit::MenuItem>("menuAddons")) BuildAddonMenu(*menu, AddonFolder());
});

}  // namespace

}  // namespace shellui
