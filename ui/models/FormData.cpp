/*
 * Lets the user browse, edit and save data files and load a folder of them into the current SEM
 * model. The folder list drives the file list, and a click there brings the file into the memo. OK
 * looks for one file per model variable in the shown folder, checks them all and then loads them
 * together. It reads the files on disk and not the memo, so edits count only once they are saved.
 */
#include "ui/models/FormData.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/Sync.h"
#include "models/ModelPaths.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/FileLists.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;
using modelsui::ErrorBox;

namespace {

bool FileExists(const std::string& path) {
    // With an error code passed in, a path that cannot be queried gives false instead of an
    // exception. FolderExists relies on the same.
    std::error_code error;
    return std::filesystem::is_regular_file(platform::ToOsPath(path), error);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(platform::ToOsPath(path), error);
}

// Binary mode keeps the line ends exactly as stored. A failure is thrown rather than returned, so
// an empty string means an empty file.
std::string ReadWhole(const std::string& path) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) throw std::runtime_error("Не удалось открыть файл " + path);
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // The error state has to be read before fclose, after which the stream is gone.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw std::runtime_error("Не удалось прочитать файл " + path);
    return text;
}

void WriteWhole(const std::string& path, const std::string& text) {
    platform::ReplacingFile file(path);
    file.Write(text);
    // The save counts as done only when Commit succeeds; otherwise the file's own error text is
    // thrown.
    if (!file.Commit()) throw std::runtime_error(file.Error());
}

// The values of an exact sample file, or -1 when the model could not take it.
int ExactCount(const std::string& path) {
    try {
        const Sample sample(path, true);
        // A sample that did not load, is of another type than 0 or holds no values is refused, so
        // a valid count is at least 1 and cannot be confused with -1.
        if (!sample.IsLoaded() || sample.Type() != 0 || sample.Count() < 1) return -1;
        return sample.Count();
    } catch (...) {
        return -1;
    }
}

}  // namespace

TFormData::TFormData(Form* owner) : Form("FormData", owner) {
    SetCaption("Ввод данных");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(600, 386);

    // No drive list: the folders start at the root of one tree.
    DirectoryListBox1 = new DirectoryListBox(this, "DirectoryListBox1");
    DirectoryListBox1->SetBounds(8, 8, 220, 176);
    FileListBox1 = new FileListBox(this, "FileListBox1");
    FileListBox1->SetBounds(8, 192, 220, 186);
    FileListBox1->SetMask("*.dat");
    // Ties the two lists together, so that the files shown follow the chosen folder.
    DirectoryListBox1->SetFileList(FileListBox1);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(236, 8, 356, 21);
    Edit1->SetReadOnly(true);
    Memo1 = new Memo(this, "Memo1");
    Memo1->SetBounds(236, 36, 356, 308);
    Memo1->SetScrollBars(ScrollBars::Both);
    Memo1->SetWordWrap(false);
    Button1 = new Button(this, "Button1", "Сохранить");
    Button1->SetBounds(236, 352, 100, 27);
    Button4 = new Button(this, "Button4", "OK");
    Button4->SetDefault(true);
    Button4->SetBounds(384, 352, 100, 27);
    Button4->SetModalResult(mrOk);
    Button5 = new Button(this, "Button5", "Отмена");
    Button5->SetCancel(true);
    Button5->SetBounds(492, 352, 100, 27);
    Button5->SetModalResult(mrCancel);
    SaveDialog1 = new SaveDialog(this, "SaveDialog1");
    SaveDialog1->DefaultExt = "dat";
    SaveDialog1->Filter = "Файлы данных (*.dat)|*.dat";

    FileListBox1->OnClick = [this] { FileListBox1Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

// The form lives on the stack: ShowModal holds this call until the window closes, and the form is
// destroyed on return.
void TFormData::Open(Form* owner) {
    TFormData form(owner);
    form.ShowModal();
}

void TFormData::FormShow() {
    // The generation window writes below the model's own folder there.
    std::string start = modelsui::ModelsFolder();
    // Starts in the folder named after the current model if there is one, else in the common
    // models folder.
    if (const SEM* model = SEM_Manager::Instance()->CurrentModel()) {
        try {
            const std::string own = JoinPath(start, PathComponent(model->Name()));
            if (FolderExists(own)) start = own;
        } catch (...) {
            // A name that cannot be a folder has none.
        }
    }
    DirectoryListBox1->SetDirectory(start);
}

void TFormData::FileListBox1Click() {
    const std::string path = FileListBox1->FileName();
    if (path.empty()) return;
    // ReadWhole may throw, and it runs before either control changes, so the memo and the path
    // above it keep showing the same file.
    Memo1->SetText(ReadWhole(path));
    Edit1->SetText(path);
}

void TFormData::Button1Click() {
    SaveDialog1->FileName = FileListBox1->FileName();
    SaveDialog1->InitialDir = DirectoryListBox1->Directory();
    if (!SaveDialog1->Execute()) return;
    std::string text = Memo1->Text();
    // Ends the last line if the user did not: "1\n2" is saved as "1\n2\n". An empty text stays
    // empty.
    if (!text.empty() && text.back() != '\n') text += '\n';
    WriteWhole(SaveDialog1->FileName, text);
    // Lets a file saved under a new name appear in the list at once.
    FileListBox1->Update();
}

void TFormData::Button4Click() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    const std::string folder = DirectoryListBox1->Directory();
    std::vector<std::string> paths;
    std::vector<std::string> names;
    // Variables are numbered from 1. Variables named X1 and X2 need X1.dat and X2.dat, and the
    // paths keep the order of the model's variables. The first missing file ends the attempt
    // before anything is read.
    for (int p = 1; p <= model->VariableCount(); ++p) {
        const std::string file = model->VariableNameOf(0, p) + ".dat";
        const std::string path = JoinPath(folder, file);
        if (!FileExists(path)) {
            ErrorBox("Не хватает файла " + file);
            return;
        }
        paths.push_back(path);
        names.push_back(file);
    }
    // Each file is checked first, so that the box names the one at fault;
    // the model keeps its data unless all of them load.
    int first = -1;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int count = ExactCount(paths[i]);
        // The first file sets the expected length: counts of 100, 100 and 99 put the blame on the
        // third.
        if (count < 0 || (first >= 0 && count != first)) {
            ErrorBox("Ошибка открытия файла " + names[i]);
            return;
        }
        if (first < 0) first = count;
    }
    modelsui::RunGuarded("Ошибка открытия", [&] {
        // The lock covers only the change to the model; the checks above run without it. LoadData
        // reads the files again, and a file may have changed since its check, so the load runs
        // guarded too.
        syscore::AutoLock lock(ModelStatisticsLock());
        model->LoadData(paths);
    });
}
