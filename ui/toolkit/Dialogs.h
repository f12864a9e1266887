#pragma once
// Message boxes and the open and save dialogs. A test script may stand in
// for the user: with a hook installed no dialog is shown and the hook gives
// the answer.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

namespace toolkit {

// Buttons and icon of a message box, or-ed together.
enum MessageFlags {
    mbOK = 0, mbOKCancel = 1, mbYesNo = 4,
    miNone = 0, miError = 0x10, miWarning = 0x30, miInformation = 0x40
};
// The answer: the button pressed.
enum MessageAnswer { idOK = 1, idCancel = 2, idYes = 6, idNo = 7 };

// Shows the text with the caption; returns the answer (closing the box
// counts as Cancel, or as No without a Cancel button).
int MessageBox(const std::string& text, const std::string& caption, int flags = mbOK);
// The plain box: the application's title and an OK button.
void ShowMessage(const std::string& text);

struct MessageRequest {
    std::string caption;
    std::string text;
    int icon;     // miNone, miError, miWarning or miInformation
    int buttons;  // mbOK, mbOKCancel or mbYesNo
};

struct FileRequest {
    bool save = false;
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string defaultExt;
    std::string fileName;
    bool multiSelect = false;
};

struct FileAnswer {
    bool accepted = false;
    std::vector<std::string> files;
    int filterIndex = 1;
};

// The buttons' texts of a box with these flags, as Qt shows them (without
// the mnemonic's ampersand).
std::vector<std::string> MessageBoxButtons(int flags);
// Qt's own text in the language loaded (source text and context as Qt's
// sources have them), without the mnemonic's ampersand.
std::string QtText(const char* context, const char* text);
// Qt's name filters of "text|pattern;pattern|...": "text (pattern
// pattern)", the patterns not repeated when the text ends with them.
std::vector<std::string> NameFilters(const std::string& filter);
// Pictures of the box and of the file dialog as they would show, for the
// shots of the tests that answer them from a script.
bool SaveMessageBoxPicture(const MessageRequest& request, const std::string& fileName);
bool SaveFileDialogPicture(const FileRequest& request, const std::string& fileName);
// The rows of the file dialog's detailed list for the request's folder as a
// user reads them: name, size, kind, time of change.
std::vector<std::vector<std::string>> FileDialogRows(const FileRequest& request);

// The stand-ins for the user, as the test driver sets them.
extern std::function<int(const MessageRequest&)> messageHook;
extern std::function<FileAnswer(const FileRequest&)> fileHook;

// Filter "text|pattern|text|pattern", patterns divided by ";"; the filter
// index counts its pairs from 1.
class FileDialog : public Component {
public:
    FileDialog(Form* form, const std::string& name, bool save);

    std::string Title;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialDir;
    // Added, with a point, to a chosen name without an extension.
    std::string DefaultExt;
    // The chosen file; before Execute, the name offered.
    std::string FileName;
    // Every chosen file, in the order chosen.
    std::vector<std::string> Files;
    bool MultiSelect = false;
    // Save: asks before a chosen file that exists is replaced.
    bool OverwritePrompt = false;

    // False when the user cancelled.
    bool Execute();

private:
    bool save_;
};

class OpenDialog : public FileDialog {
public:
    OpenDialog(Form* form, const std::string& name) : FileDialog(form, name, false) {}
};

class SaveDialog : public FileDialog {
public:
    SaveDialog(Form* form, const std::string& name) : FileDialog(form, name, true) {}
};

}  // namespace toolkit
