#pragma once
// The file viewer: shows a text file in an editable memo and saves it, under
// a chosen name from its button, or under its own name when the window
// closes with changes the user wants kept. The analysis windows show sample
// and results files in it.

#include <string>

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

namespace shellui {

// The name as given when it holds a folder, else the file of the current
// directory; used to tell a save under the file's own name.
std::string ViewerFullPath(const std::string& fileName);

class TFileViewer : public toolkit::Form {
public:
    explicit TFileViewer(toolkit::Form* owner = nullptr);
    ~TFileViewer() override;

    // The file to show, set by the caller before the window is shown.
    std::string FileName;

    toolkit::Panel* Panel1;
    toolkit::PictureButton* BB_save;
    toolkit::Memo* FileMemo;
    toolkit::StatusBar* StatusBar1;
    toolkit::SaveDialog* SD;

    // True after a save under the file's own name, until the next change.
    bool SavedUnderOwnName() const { return savedOwnName_; }

private:
    void Activated();
    void SaveClick();
    void Closing(toolkit::CloseAction& action);
    // Writes the memo's lines, in the loaded file's line breaks; throws when
    // the file is not written (the old one then stays).
    void SaveLines(const std::string& path) const;

    std::string fullPath_;
    // The name of the last load, and whether it failed: a window activated
    // again keeps the user's edits and does not repeat a failed load's box.
    std::string attempted_;
    bool failed_ = false;
    bool loading_ = false;
    bool modified_ = false;
    bool savedOwnName_ = false;
    bool crlf_ = false;
};

// The window made at start-up, or nullptr.
extern TFileViewer* FileViewer;

}  // namespace shellui
