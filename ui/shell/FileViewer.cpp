#include "ui/shell/FileViewer.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "shell/TextFileLines.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Canvas.h"

namespace shellui {

TFileViewer* FileViewer = nullptr;

std::string ViewerFullPath(const std::string& fileName) {
    if (fileName.find_first_of("\\/") != std::string::npos) return fileName;
    std::error_code error;
    const std::string folder = platform::Utf8ToCp1251(std::filesystem::current_path(error).string());
    return folder + "/" + fileName;
}

namespace {

// A floppy disk, the picture of saving.
toolkit::Bitmap SavePicture() {
    using namespace toolkit;
    Bitmap picture(16, 16);
    Canvas& canvas = picture.GetCanvas();
    canvas.brush.color = clBtnFace;
    canvas.FillRect({0, 0, 16, 16});
    canvas.brush.color = clNavy;
    canvas.FillRect({1, 1, 15, 15});
    canvas.brush.color = clWhite;
    canvas.FillRect({3, 2, 13, 8});
    canvas.brush.color = clSilver;
    canvas.FillRect({4, 10, 12, 15});
    canvas.brush.color = clNavy;
    canvas.FillRect({9, 11, 11, 14});
    return picture;
}

}  // namespace

TFileViewer::TFileViewer(toolkit::Form* owner) : Form("FileViewer", owner) {
    using namespace toolkit;
    SetCaption("Просмотр файла");
    SetClientSize(600, 420);
    Panel1 = new Panel(this, "Panel1");
    Panel1->SetHeight(33);
    Panel1->SetAlign(Align::Top);
    BB_save = new PictureButton(Panel1, "BB_save", "Сохранить");
    BB_save->SetBounds(4, 4, 105, 25);
    BB_save->SetHint("Сохранить в файл");
    BB_save->SetPicture(SavePicture());
    BB_save->OnClick = [this] { SaveClick(); };
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->SetAlign(Align::Bottom);
    FileMemo = new Memo(this, "FileMemo");
    FileMemo->SetAlign(Align::Client);
    FileMemo->SetScrollBars(ScrollBars::Vertical);
    FileMemo->OnChange = [this] {
        if (loading_) return;
        modified_ = true;
        savedOwnName_ = false;  // a change after the save is not saved
    };
    SD = new SaveDialog(this, "SD");
    SD->Filter = "файлы с выборкой|*.dat|все файлы|*.*";
    OnShow = [this] { attempted_.clear(); };
    OnActivate = [this] { Activated(); };
    OnClose = [this](CloseAction& action) { Closing(action); };
    if (!FileViewer) FileViewer = this;
    FinishCreate();
}

TFileViewer::~TFileViewer() {
    if (FileViewer == this) FileViewer = nullptr;
}

void TFileViewer::Activated() {
    // Activated again (after a dialog, or from another window): a loaded
    // file with the user's changes stays as it is, a failed one is not
    // tried again until the window is shown anew.
    if (FileName == attempted_ && (modified_ || failed_)) return;
    attempted_ = FileName;
    failed_ = true;
    std::vector<std::string> lines;
    bool crlf = false;
    if (!ReadTextFileLines(FileName, lines, &crlf)) {
        loading_ = true;
        FileMemo->Clear();
        loading_ = false;
        modified_ = false;
        throw std::runtime_error("Не удаётся открыть файл \"" + FileName + "\"");
    }
    loading_ = true;
    FileMemo->SetText(JoinTextLines(lines, false));
    loading_ = false;
    failed_ = false;
    modified_ = false;
    crlf_ = crlf;
    SetCaption(FileName);
    savedOwnName_ = false;
    fullPath_ = ViewerFullPath(FileName);
}

void TFileViewer::SaveLines(const std::string& path) const {
    std::vector<std::string> lines;
    for (int i = 0, n = FileMemo->LineCount(); i < n; ++i) lines.push_back(FileMemo->Line(i));
    const std::string bytes = JoinTextLines(lines, crlf_);
    platform::ReplacingFile file(path);
    if (!file.IsOpen() || !file.Write(bytes) || !file.Commit())
        throw std::runtime_error("Не удалось сохранить файл \"" + path + "\": " + file.Error());
}

void TFileViewer::SaveClick() {
    SD->FileName = FileName;
    if (!SD->Execute()) return;
    SaveLines(SD->FileName);
    if (SD->FileName == fullPath_) {
        savedOwnName_ = true;
        modified_ = false;
    }
}

void TFileViewer::Closing(toolkit::CloseAction& action) {
    if (!modified_ || savedOwnName_ || failed_) return;
    toolkit::Application* app = toolkit::Application::Instance();
    const std::string title = app ? app->Title() : std::string();
    if (toolkit::MessageBox("Сохранить изменения в файле?", title, toolkit::mbYesNo) != toolkit::idYes) return;
    // A save that fails keeps the window open with the changes, and says so.
    action = toolkit::CloseAction::None;
    SaveLines(FileName);
    action = toolkit::CloseAction::Hide;
}

namespace {

// Made hidden at start-up, fourth of the long-lived windows; the analysis
// windows set its file name and show it.
const StartupWindowRegistrar startup(4, "FileViewer", [](toolkit::Form&) -> toolkit::Form* { return new TFileViewer; });

}  // namespace

}  // namespace shellui
