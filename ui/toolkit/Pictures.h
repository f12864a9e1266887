#pragma once
// Pictures of what a window test cannot grab with its form: an opened
// menu, as the user sees it drop down.

#include <string>

namespace toolkit {

class MenuItem;

// The item's sub-menu as it opens, saved as PNG; false when the item has
// no sub-menu or the file is not written.
bool SaveMenuPicture(const MenuItem& item, const std::string& fileName);

}  // namespace toolkit
