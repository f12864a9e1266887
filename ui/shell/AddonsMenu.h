#pragma once
// The main window's add-ons: every library "*.so" in the folder "Addons"
// beside the program file that exports "_GetCaption" becomes an item of the
// menu "Расширения"; choosing it runs the add-on (AddonsThread.h). The main
// window builds its menu from AddonFolder() once, while it is created (a
// builder of the table of windows).

#include <string>
#include <vector>

namespace toolkit {
class MenuItem;
}

namespace shellui {

// "Addons/" in the folder of the program file.
std::string AddonFolder();

struct AddonEntry {
    std::string fileName;  // without folder
    std::string caption;   // what the library's "_GetCaption" gave
};

// The libraries of the folder that load and export "_GetCaption", in order
// of file name; each is loaded for its caption and released again. A missing
// folder, files that are not such libraries and folders give nothing.
std::vector<AddonEntry> FindAddons(const std::string& folder);

// Adds one item per add-on of the folder to the menu item ("menuAddon1",
// "menuAddon2", ... in FindAddons' order), each running its library from
// the folder when chosen, and shows the menu exactly when one was found.
void BuildAddonMenu(toolkit::MenuItem& menuAddons, const std::string& folder);

}  // namespace shellui
