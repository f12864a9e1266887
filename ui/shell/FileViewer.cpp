/*
 * Keeps the whole file in lines_ as one string and shows a slice of it in the memo, with
 * pageStarts_ holding the offset where each slice begins. Edits stay in the memo until KeepPage
 * folds them into lines_, which ShowPage does before turning to another part and SaveLines before
 * writing. Activation loads or reloads the file named in FileName, the save button writes under a
 * chosen name, and closing offers a save under the file's own name. The flags modified_, failed_
 * and savedOwnName_ carry the state between these steps.
 */
#include "ui/shell/FileViewer.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "shell/TextFileLines.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Canvas.h"

namespace shellui {

// Set by a viewer constructed while it is null and cleared by that same viewer's destructor;
// further viewers leave it alone.
TFileViewer* FileViewer = nullptr;

std::string ViewerFullPath(const std::string& fileName) {
    // Either slash counts as a folder, so a relative "data/a.dat" comes back as it is, and only a
    // bare "a.dat" gets the current directory in front.
    if (fileName.find_first_of("\\/") != std::string::npos) return fileName;
    std::error_code error;
    // The error_code overload returns an empty path on failure instead of throwing, so a missing
    // working directory does not end Activated with an exception.
    const std::string folder = platform::Utf8ToCp1251(std::filesystem::current_path(error).string());
    return folder + "/" + fileName;
}

namespace {

// A floppy disk, the picture of saving.
toolkit::Bitmap SavePicture() {
    using namespace toolkit;
    Bitmap picture(16, 16);
    // The rectangles overlap and later ones cover earlier ones, so their order is part of the
    // picture.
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
    BB_prev = new Button(Panel1, "BB_prev", "<< Назад");
    BB_prev->SetBounds(116, 4, 80, 25);
    BB_prev->SetHint("Предыдущая часть файла");
    // On part 0 the unsigned subtraction wraps round to the largest value, which ShowPage turns
    // away as out of range.
    BB_prev->OnClick = [this] { ShowPage(page_ - 1); };
    BB_next = new Button(Panel1, "BB_next", "Далее >>");
    BB_next->SetBounds(200, 4, 80, 25);
    BB_next->SetHint("Следующая часть файла");
    BB_next->OnClick = [this] { ShowPage(page_ + 1); };
    LPart = new Label(Panel1, "LPart");
    LPart->SetBounds(290, 9, 300, 17);
    StatusBar1 = new StatusBar(this, "StatusBar1");
    StatusBar1->SetAlign(Align::Bottom);
    StatusBar1->AddPanel(600);
    FileMemo = new Memo(this, "FileMemo");
    FileMemo->SetAlign(Align::Client);
    FileMemo->SetScrollBars(ScrollBars::Vertical);
    FileMemo->OnChange = [this] {
        if (loading_) return;
        modified_ = true;
        pageEdited_ = true;
        savedOwnName_ = false;  // a change after the save is not saved
    };
    SD = new SaveDialog(this, "SD");
    SD->Filter = "файлы с выборкой|*.dat|все файлы|*.*";
    // With the name forgotten, the next activation takes the file as a new one: it is read even if
    // it failed before, and opens at its first part.
    OnShow = [this] { attempted_.clear(); };
    OnActivate = [this] { Activated(); };
    OnClose = [this](CloseAction& action) { Closing(action); };
    if (!FileViewer) FileViewer = this;
    // Nothing is loaded yet, so this shows the one empty part and hides the part buttons.
    ShowPage(0);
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
    const bool again = FileName == attempted_;
    attempted_ = FileName;
    // Set before the read and cleared only after the load, so leaving by an exception keeps the
    // file marked as failed.
    failed_ = true;
    std::string lines;
    bool crlf = false;
    if (!ReadLfTextLines(FileName, lines, &crlf)) {
        // Takes the previous file's text out of the window before the error is reported.
        Load(std::string(), false, 0);
        modified_ = false;
        throw std::runtime_error("Не удаётся открыть файл \"" + FileName + "\"");
    }
    // The same file unchanged on disk keeps its part, place and cursor; a
    // changed one is read again at the same part.
    if (!again || lines != lines_ || crlf != crlf_) Load(std::move(lines), crlf, again ? page_ : 0);
    failed_ = false;
    modified_ = false;
    SetCaption(FileName);
    savedOwnName_ = false;
    fullPath_ = ViewerFullPath(FileName);
}

void TFileViewer::Load(std::string lines, bool crlf, std::size_t page) {
    lines_ = std::move(lines);
    crlf_ = crlf;
    pageStarts_.assign(1, 0);
    std::size_t count = 0;
    for (std::size_t at = lines_.find('\n'); at != std::string::npos; at = lines_.find('\n', at + 1))
        if (++count % PageLines == 0 && at + 1 < lines_.size()) pageStarts_.push_back(at + 1);
    // Must be cleared before ShowPage, whose call to KeepPage would otherwise write the memo's old
    // text into the new lines.
    pageEdited_ = false;
    page_ = 0;
    // A file read again may have become shorter, so a part that no longer exists gives way to the
    // last one.
    ShowPage(std::min(page, pageStarts_.size() - 1));
}

void TFileViewer::KeepPage() {
    if (!pageEdited_) return;
    const std::size_t begin = pageStarts_[page_];
    const std::size_t end = page_ + 1 < pageStarts_.size() ? pageStarts_[page_ + 1] : lines_.size();
    const std::string edited = FileMemo->AllLines();
    lines_.replace(begin, end - begin, edited);
    // The later parts move by the change in length: if the part from 0 to 1000 is now 1040
    // characters long, the next start goes from 1000 to 1040. Subtracting first keeps the unsigned
    // value from wrapping, since every later start is at least end.
    for (std::size_t i = page_ + 1; i < pageStarts_.size(); ++i) pageStarts_[i] = pageStarts_[i] - (end - begin) + edited.size();
    pageEdited_ = false;
}

void TFileViewer::ShowPage(std::size_t page) {
    if (page >= pageStarts_.size()) return;
    // Has to run before page_ changes, because KeepPage finds the edited slice by page_. It may
    // also shift pageStarts_, so begin and end are read after it.
    KeepPage();
    page_ = page;
    const std::size_t begin = pageStarts_[page];
    const std::size_t end = page + 1 < pageStarts_.size() ? pageStarts_[page + 1] : lines_.size();
    // Keeps the memo's OnChange from taking text set here for an edit by the user.
    loading_ = true;
    FileMemo->SetText(lines_.substr(begin, end - begin));
    loading_ = false;
    pageEdited_ = false;
    const bool parts = pageStarts_.size() > 1;
    BB_prev->SetVisible(parts);
    BB_next->SetVisible(parts);
    LPart->SetVisible(parts);
    BB_prev->SetEnabled(page > 0);
    BB_next->SetEnabled(page + 1 < pageStarts_.size());
    if (parts) {
        // Lines counted in the file as edited: parts may have grown.
        const auto linesIn = [this](std::size_t from, std::size_t to) {
            return static_cast<std::size_t>(std::count(lines_.begin() + static_cast<std::ptrdiff_t>(from),
                                                       lines_.begin() + static_cast<std::ptrdiff_t>(to), '\n'));
        };
        // With 100000 line ends before begin, the first line shown is 100001, and 100000 lines
        // shown give "100001–200000". A part whose text was deleted shows 0 lines and gets its own
        // caption, as its range would end before it starts.
        const std::size_t first = linesIn(0, begin) + 1, shown = linesIn(begin, end);
        const std::string total = std::to_string(linesIn(0, lines_.size()));
        LPart->SetCaption(shown ? "Строки " + std::to_string(first) + "–" + std::to_string(first + shown - 1) + " из " + total
                                : "В этой части строк нет; всего строк " + total);
    }
    const std::string note = parts ? "Файл велик: он показан частями по " + std::to_string(PageLines) +
                                         " строк; сохраняются все части с правками."
                                   : std::string();
    StatusBar1->SetPanelText(0, note);
}

void TFileViewer::SaveLines(const std::string& path) {
    KeepPage();
    const std::string bytes = WithLineBreaks(lines_, crlf_);
    platform::ReplacingFile file(path);
    // Commit is reached only after a successful open and write, so a partly written text does not
    // replace the file.
    if (!file.IsOpen() || !file.Write(bytes) || !file.Commit())
        throw std::runtime_error("Не удалось сохранить файл \"" + path + "\": " + file.Error());
}

void TFileViewer::SaveClick() {
    SD->FileName = FileName;
    if (!SD->Execute()) return;
    SaveLines(SD->FileName);
    // A copy saved under another name leaves modified_ set, so closing still asks about the file
    // itself. The names are compared as plain text.
    if (SD->FileName == fullPath_) {
        savedOwnName_ = true;
        modified_ = false;
    }
}

void TFileViewer::Closing(toolkit::CloseAction& action) {
    // After a failed load the memo does not hold the file's text, so no save over that file is
    // offered.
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
