#pragma once
// The file viewer: shows a text file in an editable memo and saves it, under
// a chosen name from its button, or under its own name when the window
// closes with changes the user wants kept. The analysis windows show sample
// and results files in it. A file of more than PageLines lines is shown a
// part of PageLines lines at a time (the memo takes too long to hold a
// million), turned with the buttons beside "Сохранить"; every part can be
// edited, and a save writes all of them.

#include <cstddef>
#include <string>
#include <vector>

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
    // The previous and next part of a large file, and which lines show.
    toolkit::Button* BB_prev;
    toolkit::Button* BB_next;
    toolkit::Label* LPart;
    toolkit::Memo* FileMemo;
    toolkit::StatusBar* StatusBar1;
    toolkit::SaveDialog* SD;

    // True after a save under the file's own name, until the next change.
    bool SavedUnderOwnName() const { return savedOwnName_; }

    static constexpr std::size_t PageLines = 100000;

private:
    void Activated();
    void SaveClick();
    void Closing(toolkit::CloseAction& action);
    // Writes the lines of every part, in the loaded file's line breaks;
    // throws when the file is not written (the old one then stays).
    void SaveLines(const std::string& path);
    // The file's lines in parts of PageLines, the first part `page` shown.
    void Load(std::string lines, bool crlf, std::size_t page);
    void ShowPage(std::size_t page);
    // The shown part's edits into the file's lines.
    void KeepPage();

    // The file's lines, each ended by "\n", with the edits of the parts not
    // shown; where each part starts in them, and the part shown.
    std::string lines_;
    std::vector<std::size_t> pageStarts_{0};
    std::size_t page_ = 0;
    bool pageEdited_ = false;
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
