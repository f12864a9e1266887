/*
 * Asks the user through Qt's message box and file dialog, or hands the same request to a hook that
 * answers instead. MessageBox splits its flags into icon and buttons, and BuildBox turns them into
 * a QMessageBox; the picture and button-text functions use BuildBox too, so they match what a user
 * sees. FileDialog::Execute packs its fields into a FileRequest and takes the answer from the hook
 * or from a dialog prepared by SetUp. Either answer then gets the default extension and the
 * overwrite question before the fields change.
 */
#include "ui/toolkit/Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <filesystem>

#include "platform/TextEncoding.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

// Empty means real dialogs. Each call tests its hook anew, so one may be set or cleared between
// two dialogs.
std::function<int(const MessageRequest&)> messageHook;
std::function<FileAnswer(const FileRequest&)> fileHook;

namespace {

// Values outside the named ones fall back to no icon and a lone OK button. The escape button is
// what Escape or closing the box reports.
void BuildBox(QMessageBox& box, const MessageRequest& request) {
    box.setWindowTitle(ToQ(request.caption));
    box.setText(ToQ(request.text));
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
}

// A button's text as shown: without the mnemonic's ampersand.
std::string Shown(const QString& text) {
    QString shown = text;
    // A doubled ampersand stands for a real one: it waits as character 1 while the single ones are
    // removed. "&Yes" gives "Yes", "A && B" gives "A & B".
    shown.replace("&&", QString(QChar(1)));
    shown.remove('&');
    shown.replace(QChar(1), '&');
    return FromQ(shown);
}

// Lays the dialog out as shown, then saves it.
bool SaveDialogPicture(QWidget& dialog, const std::string& fileName) {
    // With this attribute show() still does the layout that the picture needs, but no window
    // appears.
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    dialog.adjustSize();
    bool saved = dialog.grab().save(ToQPath(fileName), "PNG");
    dialog.hide();
    return saved;
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, int flags) {
    // The high digit is the icon, the low one the buttons: mbYesNo | miWarning is 0x34, split into
    // 0x30 and 4.
    MessageRequest request{caption, text, flags & 0xF0, flags & 0x0F};
    if (messageHook) return messageHook(request);
    QMessageBox box;
    BuildBox(box, request);
    switch (box.exec()) {
        case QMessageBox::Ok: return idOK;
        case QMessageBox::Yes: return idYes;
        case QMessageBox::No: return idNo;
        // A Yes/No box has no Cancel, so its callers get idNo here and need not handle idCancel.
        default: return request.buttons == mbYesNo ? idNo : idCancel;
    }
}

std::vector<std::string> MessageBoxButtons(int flags) {
    QMessageBox box;
    BuildBox(box, MessageRequest{std::string(), std::string(), flags & 0xF0, flags & 0x0F});
    std::vector<std::string> texts;
    for (QAbstractButton* button : box.buttons()) texts.push_back(Shown(button->text()));
    return texts;
}

bool SaveMessageBoxPicture(const MessageRequest& request, const std::string& fileName) {
    QMessageBox box;
    BuildBox(box, request);
    return SaveDialogPicture(box, fileName);
}

// Without a translation loaded, translate gives back the source text.
std::string QtText(const char* context, const char* text) {
    return Shown(QCoreApplication::translate(context, text));
}

void ShowMessage(const std::string& text) {
    Application* app = Application::Instance();
    MessageBox(text, app ? app->Title() : std::string(), mbOK | miNone);
}

// Takes the parts in pairs: "Text|*.txt;*.dat" gives "Text (*.txt *.dat)". A last part without a
// partner is dropped, and an empty filter gives an empty list.
std::vector<std::string> NameFilters(const std::string& filter) {
    QStringList parts = ToQ(filter).split('|');
    std::vector<std::string> filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        QString text = parts[i].trimmed();
        // Qt reads the patterns from the text's last brackets; a text that
        // already ends with them gets them once.
        QString shown;
        // For "Data (*.dat)" the bracket is at 5 of 12 characters, so mid(6, 5) takes "*.dat". The
        // text is kept as it is only when these patterns equal the pair's own, in the same order;
        // "Data (all)|*.dat" becomes "Data (all) (*.dat)".
        int open = text.lastIndexOf('(');
        if (text.endsWith(')') && open >= 0) {
            QStringList inText = text.mid(open + 1, text.size() - open - 2).split(QRegularExpression("[;, ]+"), Qt::SkipEmptyParts);
            if (inText == patterns) shown = text;
        }
        if (shown.isEmpty()) shown = text + " (" + patterns.join(' ') + ")";
        filters.push_back(FromQ(shown));
    }
    return filters;
}

namespace {

QStringList QtFilters(const std::string& filter) {
    QStringList filters;
    for (const std::string& name : NameFilters(filter)) filters << ToQ(name);
    return filters;
}

// The file dialog's list writes sizes and times in the system's locale,
// English under most; these are the program's Russian ones instead
// ("234 байты", "9,06 МБ", "18.12.2026 02:30").
class RussianFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Replaces only the displayed text of column 1, the size, and column 3, the time of change;
    // other roles and columns pass through.
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        // The file system model knows only its own indexes, not the proxy's.
        const QModelIndex source = mapToSource(index);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        if (index.column() == 3) return russian.toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        // Counts in steps of 1024 with two decimals: 9500000 bytes are 9,06 МБ.
        return russian.formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
    }
};

// Shared by Execute, the picture and the row list. Returns the filters as given to Qt, so that
// Execute can find the selected one's number.
QStringList SetUp(QFileDialog& dialog, const FileRequest& request) {
    // The proxy model works only in Qt's own dialog, not in the system's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new RussianFileList(&dialog));
    // Execute asks about overwriting itself, through MessageBox, so a script can answer that as
    // well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowTitle(ToQ(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save          ? QFileDialog::AnyFile
                       : request.multiSelect ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1: 2 selects filters[1]. One out of range leaves Qt's own
        // selection.
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.initialDir.empty()) dialog.setDirectory(ToQPath(request.initialDir));
    if (!request.fileName.empty()) dialog.selectFile(ToQ(request.fileName));
    return filters;
}

// Only a point after the last separator counts: "/data.old/run" has no extension, "/data/run.txt"
// has one, and so has "/data/.profile".
bool HasExtension(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

bool SaveFileDialogPicture(const FileRequest& request, const std::string& fileName) {
    QFileDialog dialog;
    SetUp(dialog, request);
    dialog.resize(560, 340);
    return SaveDialogPicture(dialog, fileName);
}

std::vector<std::vector<std::string>> FileDialogRows(const FileRequest& request) {
    QFileDialog dialog;
    SetUp(dialog, request);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setAttribute(Qt::WA_DontShowOnScreen);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>("treeView");
    std::vector<std::vector<std::string>> rows;
    if (!view || !view->model()) return rows;
    QAbstractItemModel* model = view->model();
    // The folder is read on a thread of Qt's: the rows come in as it goes,
    // until their count stays the same for a while.
    QElapsedTimer waited;
    waited.start();
    int count = -1, same = 0;
    // Ends after five polls in a row that repeat a count above 0: 0, 3, 7 and then five more 7s.
    // Zero does not count as settled, since the list starts out empty; an empty folder therefore
    // takes the full ten seconds.
    while (same < 5 && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const int now = model->rowCount(view->rootIndex());
        same = now > 0 && now == count ? same + 1 : 0;
        count = now;
    }
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
            row.push_back(FromQ(model->index(r, c, view->rootIndex()).data().toString()));
        rows.push_back(std::move(row));
    }
    dialog.hide();
    return rows;
}

FileDialog::FileDialog(Form* form, const std::string& name, bool save)
    : Component(form, name), save_(save) {
    // The form deletes an adopted dialog; without a form that is left to the creator.
    if (form) form->Adopt(this);
}

bool FileDialog::Execute() {
    // Filled by position, so the order must stay that of FileRequest's fields.
    FileRequest request{save_, Title, Filter, FilterIndex, InitialDir, DefaultExt, FileName, MultiSelect};
    FileAnswer answer;
    if (fileHook) {
        answer = fileHook(request);
    } else {
        QFileDialog dialog;
        QStringList filters = SetUp(dialog, request);
        if (dialog.exec() == QDialog::Accepted) {
            answer.accepted = true;
            for (const QString& file : dialog.selectedFiles()) answer.files.push_back(FromQ(file));
            // indexOf counts from 0 and gives -1 for an unknown filter; that becomes 0, and the
            // index from before is kept.
            answer.filterIndex = filters.indexOf(dialog.selectedNameFilter()) + 1;
            if (answer.filterIndex < 1) answer.filterIndex = FilterIndex;
        }
    }
    // An accepted answer without files counts as cancelled: front() below needs at least one.
    if (!answer.accepted || answer.files.empty()) return false;
    if (!DefaultExt.empty())
        for (std::string& file : answer.files)
            if (!HasExtension(file)) file += "." + DefaultExt;
    // Comes after the extension is added, so the question is about the final name: "run" with
    // "txt" asks about "run.txt". With the error code, exists() returns false on failure instead
    // of throwing.
    if (save_ && OverwritePrompt) {
        std::error_code error;
        if (std::filesystem::exists(platform::ToOsPath(answer.files.front()), error) &&
            MessageBox(answer.files.front() + " уже существует.\nЗаменить?",
                       Title.empty() ? std::string("Подтвердить сохранение") : Title,
                       mbYesNo | miWarning) != idYes)
            return false;
    }
    // Reached only with a confirmed answer; the earlier returns leave all three fields as they
    // were.
    Files = answer.files;
    FileName = Files.front();
    FilterIndex = answer.filterIndex;
    return true;
}

}  // namespace toolkit
