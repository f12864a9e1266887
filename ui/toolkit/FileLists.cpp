/*
 * Fills two list boxes from the file system: the files of a folder that match a mask, and the path
 * from the root to a folder followed by its subfolders. DirectoryListBox keeps paths_ in step with
 * its items, so Choose can turn an item's index into a folder. SetDirectory then rebuilds the
 * list, passes the folder to the bound file list and fires OnChange. Both lists start at the
 * process's current folder.
 */
#include "ui/toolkit/FileLists.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStyle>
#include <QStyledItemDelegate>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

// The cast is unchecked and holds only for controls built on a QListWidget.
QListWidget* ListOf(const Control& control) { return static_cast<QListWidget*>(control.Widget()); }

// A path as the windows keep it: code page 1251, '/' separators.
std::string FromQPath(const QString& path) { return FromQ(QDir::fromNativeSeparators(path)); }

// A folder's depth below the root, kept with its item.
constexpr int kDepthRole = Qt::UserRole + 1;

// Each folder one step right of the folder it is in, as a tree shows them:
// the subfolders stand apart from the path to the current one.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        shifted.rect.setLeft(option.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Widens the item by what paint shifts it, so that the shifted text still fits.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
    }

private:
    // Ten pixels a level: depth 3 gives 30. An item without the role reads as 0 and is not
    // shifted.
    static int Indent(const QModelIndex& index) { return 10 * index.data(kDepthRole).toInt(); }
};

}  // namespace

FileListBox::FileListBox(Control* parent, const std::string& name) : ListBox(parent, name) {
    directory_ = FromQPath(QDir::currentPath());
    Update();
}

void FileListBox::SetDirectory(const std::string& directory) {
    // The folder is not checked: a missing one simply gives an empty list.
    directory_ = directory;
    Update();
}

void FileListBox::SetMask(const std::string& mask) {
    mask_ = mask.empty() ? "*" : mask;
    Update();
}

std::string FileListBox::FileName() const {
    int index = ItemIndex();
    if (index < 0) return std::string();
    return FromQPath(QDir(ToQPath(directory_)).filePath(ToQ(ItemText(index))));
}

void FileListBox::Update() {
    QDir dir(ToQPath(directory_));
    QStringList patterns;
    // Spaces around a pattern are dropped, so "*.txt; *.dat" works. A mask of nothing but ";"
    // leaves no patterns, and QDir then lists every file.
    for (const QString& pattern : ToQ(mask_).split(';', Qt::SkipEmptyParts)) patterns << pattern.trimmed();
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    Clear();
    for (const QString& file : dir.entryList()) AddItem(FromQ(file));
}

DirectoryListBox::DirectoryListBox(Control* parent, const std::string& name) : ListBox(parent, name) {
    // The widget is the delegate's parent and also the connection's context, so both end with it.
    ListOf(*this)->setItemDelegate(new IndentDelegate(Widget()));
    QObject::connect(ListOf(*this), &QListWidget::itemActivated, Widget(), [this](QListWidgetItem* item) {
        int index = ListOf(*this)->row(item);
        Guard([&] { Choose(index); });
    });
    SetDirectory(FromQPath(QDir::currentPath()));
}

bool DirectoryListBox::SetDirectory(const std::string& directory) {
    QDir dir(ToQPath(directory));
    if (!dir.exists()) return false;
    // Links and ".." are resolved, so Directory() may differ from the path passed in; the split
    // below needs this plain form.
    QString path = dir.canonicalPath();
    directory_ = FromQPath(path);
    Clear();
    paths_.clear();
    QListWidget* list = ListOf(*this);
    QStyle* style = QApplication::style();
    // The folders above, from the root, each open.
    QStringList parts = path.split('/', Qt::SkipEmptyParts);
    // "/home/user" gives the items "/", "home" and "user" with the paths "/", "/home" and
    // "/home/user".
    QString above = "/";
    AddItem("/");
    paths_.push_back("/");
    for (const QString& part : parts) {
        above = QDir(above).filePath(part);
        AddItem(FromQ(part));
        paths_.push_back(FromQPath(above));
    }
    // The last folder of the path, 2 in that example: the path's items get depths 0 to 2, the
    // subfolders below them 3.
    int current = Count() - 1;
    for (int i = 0; i <= current; ++i) {
        list->item(i)->setIcon(style->standardIcon(QStyle::SP_DirOpenIcon));
        list->item(i)->setData(kDepthRole, i);
    }
    // Hidden folders too: a path may well run through one (a clone below
    // "~/.cache"), and the way down must be there to choose.
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& sub : dir.entryList(folders, QDir::Name | QDir::IgnoreCase)) {
        int index = AddItem(FromQ(sub));
        list->item(index)->setIcon(style->standardIcon(QStyle::SP_DirClosedIcon));
        list->item(index)->setData(kDepthRole, current + 1);
        paths_.push_back(FromQPath(dir.filePath(sub)));
    }
    SetItemIndex(current);
    // Done before OnChange, so that a handler already finds the new folder's files in the bound
    // list.
    if (fileList_) fileList_->SetDirectory(directory_);
    Fire(OnChange);
    return true;
}

void DirectoryListBox::SetFileList(FileListBox* list) {
    fileList_ = list;
    // Brings the list to the current folder at once; null ends the binding.
    if (fileList_) fileList_->SetDirectory(directory_);
}

void DirectoryListBox::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(paths_.size())) return;
    ListBox::Choose(index);
    // A copy, since SetDirectory empties paths_ as it runs.
    std::string path = paths_[index];
    // Choosing the current folder again does not rebuild the list.
    if (path != directory_) SetDirectory(path);
}

}  // namespace toolkit
