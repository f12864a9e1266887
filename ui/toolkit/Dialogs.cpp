#include "ui/toolkit/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "platform/TextEncoding.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

std::function<int(const MessageRequest&)> messageHook;
std::function<FileAnswer(const FileRequest&)> fileHook;

int MessageBox(const std::string& text, const std::string& caption, int flags) {
    MessageRequest request{caption, text, flags & 0xF0, flags & 0x0F};
    if (messageHook) return messageHook(request);
    QMessageBox box;
    box.setWindowTitle(ToQ(caption));
    box.setText(ToQ(text));
    switch (request.icon) {
        case miError: box.setIcon(QMessageBox::Critical); break;
        case miWarning: box.setIcon(QMessageBox::Warning); break;
        case miInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (request.buttons) {
        case mbOKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case mbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return idOK;
        case QMessageBox::Yes: return idYes;
        case QMessageBox::No: return idNo;
        default: return request.buttons == mbYesNo ? idNo : idCancel;
    }
}

void ShowMessage(const std::string& text) {
    Application* app = Application::Instance();
    MessageBox(text, app ? app->Title() : std::string(), mbOK | miNone);
}

namespace {

// "text|pattern;pattern|..." to Qt's "text (pattern pattern);;...".
QStringList QtFilters(const std::string& filter) {
    QStringList parts = ToQ(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

bool HasExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

FileDialog::FileDialog(Form* form, const std::string& name, bool save)
    : Component(form, name), save_(save) {
    if (form) form->Adopt(this);
}

bool FileDialog::Execute() {
    FileRequest request{save_, Title, Filter, FilterIndex, InitialDir, DefaultExt, FileName, MultiSelect};
    FileAnswer answer;
    if (fileHook) {
        answer = fileHook(request);
    } else {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setWindowTitle(ToQ(Title));
        dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save_ ? QFileDialog::AnyFile
                                 : MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        QStringList filters = QtFilters(Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
        }
        if (!InitialDir.empty()) dialog.setDirectory(ToQ(platform::ToOsPath(InitialDir)));
        if (!FileName.empty()) dialog.selectFile(ToQ(FileName));
        if (dialog.exec() == QDialog::Accepted) {
            answer.accepted = true;
            for (const QString& file : dialog.selectedFiles()) answer.files.push_back(FromQ(file));
            answer.filterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
            if (answer.filterIndex < 1) answer.filterIndex = FilterIndex;
        }
    }
    if (!answer.accepted || answer.files.empty()) return false;
    if (!DefaultExt.empty())
        for (std::string& file : answer.files)
            if (!HasExtension(file)) file += "." + DefaultExt;
    if (save_ && OverwritePrompt) {
        std::error_code error;
        if (std::filesystem::exists(platform::ToOsPath(answer.files.front()), error) &&
            MessageBox(answer.files.front() + " уже существует.\nЗаменить?",
                       Title.empty() ? std::string("Подтвердить сохранение") : Title,
                       mbYesNo | miWarning) != idYes)
            return false;
    }
    Files = answer.files;
    FileName = Files.front();
    FilterIndex = answer.filterIndex;
    return true;
}

}  // namespace toolkit
