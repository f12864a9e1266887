#pragma once
// The about window: the product's name, version, rights notice and maker
// from the program's version block, put among fixed lines of contacts.

#include <string>
#include <vector>

#include "ui/toolkit/Form.h"
#include "ui/toolkit/ImageControl.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace shellui {

// The program file's version block; this build keeps it as constants.
struct VersionInfo {
    std::string productName;
    std::string fileVersion;
    std::string legalCopyright;
    std::string companyName;
};
const VersionInfo& ProgramVersion();

// The window's fixed lines with the block's entries put in: the product as
// line 0, "Версия: " and the version as line 2, an empty line 3, the rights
// notice as line 4, an empty line 5 and the maker as line 8, each index
// counted after the insertions before it.
std::vector<std::string> AboutLines(const VersionInfo& version);

class TAboutKest : public toolkit::Form {
public:
    explicit TAboutKest(toolkit::Form* owner = nullptr);

    toolkit::Image* Image1;
    toolkit::Memo* mAbout;
    toolkit::Button* btnOk;
};

}  // namespace shellui
