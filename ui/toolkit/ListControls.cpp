/*
 * Wraps Qt's combo box, list widget and grouped radio buttons as controls that tell the user's
 * choices from changes made by code. The Qt widget holds the items of the lists, each with its
 * object pointer as item data, while the radio group keeps its own texts and flags and rebuilds
 * its buttons from them. List boxes get the same Qt signal for both kinds of change, so their
 * setters raise quiet_ around the call and the signal handlers stay silent meanwhile. Choose and
 * ToggleCheck stand for the user: the list versions change the item silently and then fire the
 * event themselves.
 */
#include "ui/toolkit/ListControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

// The pointer travels as an integer, so a QVariant can hold it whatever it points to; the item
// does not own the object.
QVariant Pointer(void* object) { return QVariant::fromValue(reinterpret_cast<quintptr>(object)); }
// An item without data gives an invalid variant, whose value is 0, and so a null pointer.
void* PointerOf(const QVariant& value) { return reinterpret_cast<void*>(value.value<quintptr>()); }

// Draws the lines of an owner-drawn list box through its handler.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(ListBox* list) : QStyledItemDelegate(list->Widget()), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!list_->OnDrawItem || list_->ItemHeight() <= 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Saved and restored around the handler, so that a pen, font or clip it sets does not
        // reach the next line.
        painter->save();
        PainterCanvas canvas(painter);
        const QRect& r = option.rect;
        Fire(list_->OnDrawItem, canvas, index.row(), Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
             (option.state & QStyle::State_Selected) != 0);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (list_->ItemHeight() > 0) size.setHeight(list_->ItemHeight());
        return size;
    }

private:
    ListBox* list_;
};

}  // namespace

// Qt makes the first item current when a list without one gets the focus
// from the keyboard or the window's activation; that is no user's choice,
// and the list stays without a chosen item.
class ListBoxWidget : public Host<QListWidget> {
public:
    // Set by the ListBox constructor, as the widget is made before the list box that owns it.
    ListBox* list = nullptr;

protected:
    void focusInEvent(QFocusEvent* e) override {
        // The old value is put back at the end rather than false, so a focus change that arrives
        // while a setter is quiet does not end its silence.
        bool was = list->quiet_;
        list->quiet_ = true;
        int before = currentRow();
        Host<QListWidget>::focusInEvent(e);
        // Only a row that appeared during the focus event is taken away; a choice made earlier
        // stays.
        if (before < 0 && currentRow() >= 0) setCurrentRow(-1);
        list->quiet_ = was;
    }
};

// The first item with exactly this text, or -1; later duplicates are not reached.
int ItemList::IndexOf(const std::string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (ItemText(i) == text) return i;
    return -1;
}

// Compares addresses only. A null object finds the first item that was added without one.
int ItemList::IndexOfObject(const void* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Object(i) == object) return i;
    return -1;
}

ComboBox::ComboBox(Control* parent, const std::string& name, ComboStyle style)
    : ItemList(parent, name, new Host<QComboBox>) {
    auto* combo = static_cast<QComboBox*>(Widget());
    combo->setEditable(style == ComboStyle::DropDown);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for the user's choice but not for setCurrentIndex, so SetItemIndex stays
    // silent without a flag.
    QObject::connect(combo, &QComboBox::activated, combo, [this] { Fire(OnChange); });
    // Only an editable combo has a line edit. textEdited leaves out text set by setEditText, so
    // SetText does not fire OnChange through it.
    if (combo->lineEdit())
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this] { Fire(OnChange); });
    SetHeight(21);
}

int ComboBox::Count() const { return static_cast<QComboBox*>(Widget())->count(); }

std::string ComboBox::ItemText(int index) const {
    if (index < 0 || index >= Count()) return std::string();
    return FromQ(static_cast<QComboBox*>(Widget())->itemText(index));
}

void* ComboBox::Object(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return PointerOf(static_cast<QComboBox*>(Widget())->itemData(index));
}

int ComboBox::AddItem(const std::string& text, void* object) {
    auto* combo = static_cast<QComboBox*>(Widget());
    // Read before the insertion, since Qt makes the first item of an empty combo current.
    int index = combo->currentIndex();
    combo->addItem(ToQ(text), Pointer(object));
    // A new first item is not chosen by itself.
    if (index < 0) combo->setCurrentIndex(-1);
    return Count() - 1;
}

void ComboBox::Clear() { static_cast<QComboBox*>(Widget())->clear(); }

void ComboBox::Delete(int index) {
    if (index >= 0 && index < Count()) static_cast<QComboBox*>(Widget())->removeItem(index);
}

int ComboBox::ItemIndex() const { return static_cast<QComboBox*>(Widget())->currentIndex(); }

void ComboBox::SetItemIndex(int index) {
    // An index out of range clears the choice, as -1 does.
    static_cast<QComboBox*>(Widget())->setCurrentIndex(index >= 0 && index < Count() ? index : -1);
}

void ComboBox::Choose(int index) {
    SetItemIndex(index);
    Fire(OnChange);
}

std::string ComboBox::Text() const { return FromQ(static_cast<QComboBox*>(Widget())->currentText()); }

void ComboBox::SetText(const std::string& text) {
    auto* combo = static_cast<QComboBox*>(Widget());
    // In a plain drop-down list only an existing item can be shown: findText gives -1 for an
    // unknown text, which leaves nothing chosen.
    if (combo->isEditable()) combo->setEditText(ToQ(text));
    else combo->setCurrentIndex(combo->findText(ToQ(text), Qt::MatchExactly));
}

void ComboBox::TypeReplacement(char key) {
    auto* combo = static_cast<QComboBox*>(Widget());
    // The cast keeps letters above 127 from counting as negative where char is signed; codes below
    // 32 are control keys and are dropped. insert() replaces the selected text, if there is some.
    if (combo->lineEdit() && static_cast<unsigned char>(key) >= 32) combo->lineEdit()->insert(ToQ(std::string(1, key)));
}

ListBox::ListBox(Control* parent, const std::string& name) : ListBox(parent, name, false) {}

ListBox::ListBox(Control* parent, const std::string& name, bool) : ItemList(parent, name, new ListBoxWidget) {
    static_cast<ListBoxWidget*>(Widget())->list = this;
    auto* list = static_cast<QListWidget*>(Widget());
    // currentRowChanged comes from code as well as from the user, hence the test. A click on the
    // row that is already current changes nothing and fires nothing.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this] {
        if (!quiet_) Fire(OnClick);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { Fire(OnDblClick); });
}

void ListBox::SetOwnerDraw(int itemHeight) {
    auto* list = static_cast<QListWidget*>(Widget());
    itemHeight_ = itemHeight;
    if (itemHeight > 0) {
        // Installed once: the delegate asks for the height at each paint, so later calls only
        // change itemHeight_, and with 0 it draws as usual. The list widget is its parent and
        // deletes it, since setItemDelegate does not take ownership.
        if (!dynamic_cast<OwnerDrawDelegate*>(list->itemDelegate())) list->setItemDelegate(new OwnerDrawDelegate(this));
        list->setUniformItemSizes(true);
    }
    // The size hints have changed, and the lines already laid out would keep their old height.
    list->doItemsLayout();
}

int ListBox::Count() const { return static_cast<QListWidget*>(Widget())->count(); }

std::string ListBox::ItemText(int index) const {
    if (index < 0 || index >= Count()) return std::string();
    return FromQ(static_cast<QListWidget*>(Widget())->item(index)->text());
}

void* ListBox::Object(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return PointerOf(static_cast<QListWidget*>(Widget())->item(index)->data(Qt::UserRole));
}

int ListBox::AddItem(const std::string& text, void* object) {
    auto* item = new QListWidgetItem(ToQ(text));
    // Set before the item joins the list, so no itemChanged signal comes of it. From addItem on
    // the list widget owns the item.
    item->setData(Qt::UserRole, Pointer(object));
    quiet_ = true;
    static_cast<QListWidget*>(Widget())->addItem(item);
    quiet_ = false;
    return Count() - 1;
}

void ListBox::Clear() {
    // Clearing moves the current row to none, which would otherwise count as a click.
    quiet_ = true;
    static_cast<QListWidget*>(Widget())->clear();
    quiet_ = false;
}

void ListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    quiet_ = true;
    // takeItem hands the item back to the caller, so it must be deleted here. Removing the current
    // item makes another one current, hence the silence.
    delete static_cast<QListWidget*>(Widget())->takeItem(index);
    quiet_ = false;
}

int ListBox::ItemIndex() const { return static_cast<QListWidget*>(Widget())->currentRow(); }

void ListBox::SetItemIndex(int index) {
    quiet_ = true;
    static_cast<QListWidget*>(Widget())->setCurrentRow(index >= 0 && index < Count() ? index : -1);
    quiet_ = false;
}

void ListBox::Choose(int index) {
    SetItemIndex(index);
    // Fired once by hand, also when the item was already current or the index was out of range and
    // cleared the choice.
    Fire(OnClick);
}

void ListBox::SetMultiSelect(bool multi) {
    static_cast<QListWidget*>(Widget())->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                                                : QAbstractItemView::SingleSelection);
}

bool ListBox::ItemPoint(int index, int& x, int& y) const {
    if (index < 0 || index >= Count()) return false;
    auto* list = static_cast<QListWidget*>(Widget());
    // Scrolling comes first, because the item's rectangle depends on the scroll position.
    list->scrollToItem(list->item(index));
    // visualItemRect is in the viewport's pixels; mapTo adds the offset of the viewport inside the
    // list's frame.
    QPoint at = list->viewport()->mapTo(list, list->visualItemRect(list->item(index)).center());
    x = at.x();
    y = at.y();
    return true;
}

bool ListBox::MultiSelect() const {
    return static_cast<QListWidget*>(Widget())->selectionMode() == QAbstractItemView::ExtendedSelection;
}

int ListBox::SelCount() const {
    int count = 0;
    for (int i = 0; i < Count(); ++i) count += Selected(i);
    return count;
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) return false;
    return static_cast<QListWidget*>(Widget())->item(index)->isSelected();
}

void ListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= Count()) return;
    quiet_ = true;
    static_cast<QListWidget*>(Widget())->item(index)->setSelected(selected);
    quiet_ = false;
}

CheckListBox::CheckListBox(Control* parent, const std::string& name) : ListBox(parent, name, true) {
    auto* list = static_cast<QListWidget*>(Widget());
    // itemChanged reports changes of flags and text as well as checks, so every setter here that
    // touches an item raises quiet_.
    QObject::connect(list, &QListWidget::itemChanged, list, [this] {
        if (!quiet_) Fire(OnClickCheck);
    });
    // New items come checkable: the check box shows on every item.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [this, list](const QModelIndex&, int first, int last) {
        // AddItem is already quiet when this runs inside it; restoring the old value keeps it so
        // until AddItem has ended.
        bool was = quiet_;
        quiet_ = true;
        for (int i = first; i <= last; ++i) {
            QListWidgetItem* item = list->item(i);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so the flag alone
            // would not show one.
            item->setCheckState(Qt::Unchecked);
        }
        quiet_ = was;
    });
}

bool CheckListBox::Checked(int index) const {
    if (index < 0 || index >= Count()) return false;
    return static_cast<QListWidget*>(Widget())->item(index)->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int index, bool checked) {
    if (index < 0 || index >= Count()) return;
    quiet_ = true;
    static_cast<QListWidget*>(Widget())->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    quiet_ = false;
}

bool CheckListBox::ItemEnabled(int index) const {
    if (index < 0 || index >= Count()) return false;
    return static_cast<QListWidget*>(Widget())->item(index)->flags() & Qt::ItemIsEnabled;
}

void CheckListBox::SetItemEnabled(int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    quiet_ = true;
    QListWidgetItem* item = static_cast<QListWidget*>(Widget())->item(index);
    // Changes the one bit and keeps the others, the checkable flag among them.
    item->setFlags(enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    quiet_ = false;
}

void CheckListBox::ToggleCheck(int index) {
    // ItemEnabled is also false for an index out of range, so this covers both cases.
    if (!ItemEnabled(index)) return;
    SetChecked(index, !Checked(index));
    Fire(OnClickCheck);
}

RadioGroup::RadioGroup(Control* parent, const std::string& name, const std::string& caption)
    : Control(parent, name, new Host<QGroupBox>) {
    auto* box = static_cast<QGroupBox*>(Widget());
    auto* group = new QButtonGroup(box);
    // The other methods find the group by this name; findChild would return null if the two
    // differed.
    group->setObjectName("buttons");
    new QGridLayout(box);
    QObject::connect(group, &QButtonGroup::idToggled, box, [this](int, bool on) {
        // A change of choice toggles two buttons, the old one off and the new one on; counting
        // only the second gives one click.
        if (on) Fire(OnClick);
    });
    SetCaption(caption);
}

void RadioGroup::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(Widget())->setTitle(ToQ(caption)); }

void RadioGroup::AddItem(const std::string& text) {
    // items_ and enabled_ keep the same length, as Arrange reads both by the same index.
    items_.push_back(text);
    enabled_.push_back(true);
    Arrange();
}

void RadioGroup::Clear() {
    items_.clear();
    enabled_.clear();
    Arrange();
}

std::string RadioGroup::ItemText(int index) const {
    return index >= 0 && index < Count() ? items_[index] : std::string();
}

void RadioGroup::SetColumns(int columns) {
    // At least one column, because Arrange divides by columns_.
    columns_ = std::max(columns, 1);
    Arrange();
}

int RadioGroup::ItemIndex() const {
    auto* group = Widget()->findChild<QButtonGroup*>("buttons");
    // The ids are the item indexes given in Arrange; Qt returns -1 when no button is checked.
    return group->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    auto* group = Widget()->findChild<QButtonGroup*>("buttons");
    if (index >= 0 && index < Count()) {
        // Toggles the button and so fires OnClick, but not when it was already checked.
        group->button(index)->setChecked(true);
    } else if (QAbstractButton* checked = group->checkedButton()) {
        // Qt refuses to uncheck the checked button of an exclusive group, so the rule is lifted
        // for this one change.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

bool RadioGroup::ItemEnabled(int index) const {
    return index >= 0 && index < Count() && enabled_[static_cast<std::size_t>(index)];
}

void RadioGroup::SetItemEnabled(int index, bool enabled) {
    if (index < 0 || index >= Count()) return;
    // Kept here as well as on the button, since Arrange deletes the buttons and makes new ones.
    enabled_[static_cast<std::size_t>(index)] = enabled;
    auto* group = Widget()->findChild<QButtonGroup*>("buttons");
    group->button(index)->setEnabled(enabled);
}

void RadioGroup::Choose(int index) {
    auto* group = Widget()->findChild<QButtonGroup*>("buttons");
    // click() does nothing on a disabled button, so a disabled item cannot be chosen this way.
    if (index >= 0 && index < Count()) group->button(index)->click();
}

void RadioGroup::Arrange() {
    auto* box = static_cast<QGroupBox*>(Widget());
    auto* group = box->findChild<QButtonGroup*>("buttons");
    // Read before the buttons go, to choose the same index again below.
    int checked = group->checkedId();
    // buttons() returns a list of its own, so removing buttons from the group does not disturb the
    // loop.
    for (QAbstractButton* button : group->buttons()) {
        group->removeButton(button);
        delete button;
    }
    auto* layout = static_cast<QGridLayout*>(box->layout());
    // Rows share the height below the title, as the windows' sizes expect.
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setVerticalSpacing(0);
    int count = Count();
    // Rounded up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, and item 4 lands in row 4 %
    // 3 = 1, column 4 / 3 = 1. Without items rows is 0, but the loop that divides by it does not
    // run.
    int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(ToQ(items_[i]), box);
        radio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        radio->setEnabled(enabled_[static_cast<std::size_t>(i)]);
        group->addButton(radio, i);
        layout->addWidget(radio, i % rows, i / rows);
    }
    if (checked >= 0 && checked < count) {
        // Putting the old choice back is no new choice: the blocked group sends no idToggled and
        // OnClick stays silent.
        QSignalBlocker block(group);
        group->button(checked)->setChecked(true);
    }
}

}  // namespace toolkit
