/*
 * Runs a grid of strings on QTableWidget, addressing the fixed row and column as cells of row 0
 * and column 0 although Qt keeps their texts in header items. Grid addresses therefore exceed Qt's
 * indexes by fixedRows_ and fixedCols_, and methods convert at the border between the two. The
 * table, its headers, the corner button and the cell editor route mouse and key events to the
 * grid's handlers, using marks on the table widget to tell an event already handled from a new
 * one. Row heights and column widths live in the grid's own vectors, indexed by grid address, and
 * ApplySizes pushes them to Qt, so a vector must match its count first. A key and value list on
 * top keeps row 0 for its titles.
 */
#include "ui/toolkit/Grids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

#include "ui/toolkit/QtSupport.h"
#include "ui/toolkit/StandardControls.h"

namespace toolkit {

namespace {

// Left is 0, right 1 and middle 2; any further button also counts as 0.
int ButtonOf(Qt::MouseButton button) { return button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0; }

// Counts the clipboard's changes: a key handler that wrote the clipboard
// has served the copy key itself.
int ClipboardWrites() {
    // The count has meaning only as a difference between two calls: take one before the handler
    // runs and one after.
    static int writes = 0;
    // A static initialiser runs once, so repeated calls do not connect again and count each change
    // twice. Counting starts with the first call.
    static const bool counting = [] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { ++writes; });
        return true;
    }();
    (void)counting;
    return writes;
}

// The table asks the grid before the mouse or a cursor key moves the current cell. Moves made by
// code through setCurrentCell do not pass these checks, so EditCell asks for itself.
class GridWidget : public Host<QTableWidget> {
public:
    // The grid's constructor sets this right after making the widget. The event methods use it
    // without a null check.
    StringGrid* grid = nullptr;
    // Qt deletes editors by itself, and the pointer then turns null. A closed editor can live on
    // until its deferred deletion, so users of this pointer also check for the editing state.
    QPointer<QLineEdit> lastEditor;
    // A key event the grid's handlers have seen, on its way to a new editor.
    QKeyEvent* forwarded = nullptr;
    // A key event the cell editor's handlers have seen, on its way back.
    QKeyEvent* filtered = nullptr;
    // True while the focus has gone from the table into a child such as the cell editor. It is
    // cleared when the focus comes back or when the editor loses it to a control outside.
    bool toEditor = false;

    // Mouse events on the grid or on a fixed part of it (`from`), in the
    // control's pixels.
    void Pressed(QMouseEvent* e, QWidget* from) {
        // The part must be the table or lie inside it, as mapTo requires. With no frame and a
        // header 20 pixels high, a press at y 5 in the viewport is reported at y 25.
        QPoint p = from->mapTo(this, e->position().toPoint());
        Fire(grid->OnMouseDown, ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
    }
    void Moved(QMouseEvent* e, QWidget* from) {
        QPoint p = from->mapTo(this, e->position().toPoint());
        Fire(grid->OnMouseMove, ShiftOf(e->modifiers()), p.x(), p.y());
    }
    // A click is a left release over a cell, and OnClick comes before OnMouseUp. A double click on
    // one cell sends press, release, double click, release, which gives one OnClick, one
    // OnDblClick and two OnMouseUp.
    void Released(QMouseEvent* e, QWidget* from, bool onCell) {
        QPoint p = from->mapTo(this, e->position().toPoint());
        // The release that ends a double click is no click.
        bool click = e->button() == Qt::LeftButton && onCell && !afterDouble_;
        afterDouble_ = false;
        if (click) Fire(grid->OnClick);
        Fire(grid->OnMouseUp, ButtonOf(e->button()), ShiftOf(e->modifiers()), p.x(), p.y());
    }
    // A right click on any part opens the grid's pop-up menu where it was
    // made: Qt would give the point in the part's pixels.
    bool ContextMenu(QEvent* event, QWidget* from) {
        // False leaves the event to Qt, which is the case when the widget has no custom menu
        // policy.
        if (event->type() != QEvent::ContextMenu || contextMenuPolicy() != Qt::CustomContextMenu) return false;
        auto* e = static_cast<QContextMenuEvent*>(event);
        e->accept();
        emit customContextMenuRequested(from->mapTo(this, e->pos()));
        return true;
    }
    void DoubleClicked(QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        // Set ahead of the handler, so that a release arriving while the handler runs an event
        // loop is already known to be no click.
        afterDouble_ = true;
        Fire(grid->OnDblClick);
    }
    // The made-up event carries a text and no key code. It goes straight to Pass, so the grid's
    // key handlers do not see it, neither here nor in the editor it opens.
    void Type(char key) {
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, ToQ(std::string(1, key)));
        Pass(&typed);
    }
    bool Editing(int col, int row) const {
        // The address is compared in grid terms: with one fixed row, Qt's current row 2 is row 3.
        // The state is checked too, because the pointer may still name an editor that has closed.
        auto* editor = dynamic_cast<const QLineEdit*>(lastEditor.data());
        return editor && state() == EditingState && currentRow() + grid->FixedRows() == row &&
               currentColumn() + grid->FixedCols() == col;
    }
    // Commits before closing, since closing alone writes nothing back. NoHint keeps Qt from
    // opening an editor in a neighbouring cell.
    void CloseEditor() {
        if (lastEditor && state() == EditingState) {
            commitData(lastEditor);
            closeEditor(lastEditor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    // Qt calls this to learn where a cursor key leads. Returning the present index is how a
    // refusal by OnSelectCell keeps the cell where it is; a refused jump does not stop part of the
    // way.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        QModelIndex next = QTableWidget::moveCursor(action, modifiers);
        if (next.isValid() && next != currentIndex() &&
            !grid->AllowSelect(next.column() + grid->FixedCols(), next.row() + grid->FixedRows()))
            return currentIndex();
        return next;
    }
    void keyPressEvent(QKeyEvent* e) override {
        bool seen = e == filtered;
        // The mark is a bare address. It is cleared with each key press, because a later event may
        // be created at the same address and would then skip the handlers.
        filtered = nullptr;
        if (!seen && owner && HandleKey(owner, e)) return;
        // Qt would copy the current cell over what the handler copied.
        if (e->matches(QKeySequence::Copy)) {
            // Accepted, so that Qt does not offer the key to the parent widget.
            e->accept();
            return;
        }
        Pass(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        QModelIndex at = indexAt(e->position().toPoint());
        // Asked before Qt handles the press, because Qt changes the current cell there. A press on
        // the current cell is not asked about, and neither is one beyond the cells.
        refused_ = at.isValid() && at != currentIndex() &&
                   !grid->AllowSelect(at.column() + grid->FixedCols(), at.row() + grid->FixedRows());
        // A refused press is kept from Qt, yet OnMouseDown still reports it. The refusal lasts
        // until the release, so that dragging on from the refused cell selects nothing either.
        if (!refused_) QTableWidget::mousePressEvent(e);
        Pressed(e, viewport());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!refused_) QTableWidget::mouseMoveEvent(e);
        Moved(e, viewport());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!refused_) QTableWidget::mouseReleaseEvent(e);
        // Cleared after the test above, so that Qt is spared the release of a press it never saw.
        refused_ = false;
        Released(e, viewport(), indexAt(e->position().toPoint()).isValid());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The handler runs before Qt's part, which is where a double click opens the cell editor.
        DoubleClicked(e);
        QTableWidget::mouseDoubleClickEvent(e);
    }
    bool viewportEvent(QEvent* e) override { return ContextMenu(e, viewport()) || QTableWidget::viewportEvent(e); }
    // Sections the user moved are put back and their cells moved instead,
    // so the places shown are the model's; but once any section has moved,
    // Qt would cut every selection into single cells.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        // As long as no section has been moved, Qt's own selection does the work.
        if (!horizontalHeader()->sectionsMoved() && !verticalHeader()->sectionsMoved()) {
            QTableWidget::setSelection(rect, command);
            return;
        }
        // Dragging up or to the left can give a rectangle whose left lies beyond its right, so the
        // corners are sorted first: a drag from (100, 40) to (20, 10) selects from (20, 10) to
        // (100, 40).
        QModelIndex first = indexAt(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())));
        QModelIndex last = indexAt(QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
        // When either corner misses the cells, the selection stays as it was. Otherwise one range
        // is selected, which keeps Selection's first range the whole selection.
        if (selectionModel() && first.isValid() && last.isValid())
            selectionModel()->select(QItemSelection(first, last), command);
    }
    // A cell editor taking the focus and giving it back is no leaving and
    // entering of the grid.
    void focusOutEvent(QFocusEvent* e) override {
        // Qt sets the new focus widget before it sends the focus-out event, so the next holder can
        // be read here. It is null when nothing in the application takes the focus.
        QWidget* next = QApplication::focusWidget();
        toEditor = next && isAncestorOf(next);
        // Going to the editor calls Qt's class directly and so passes over Host's handling of the
        // focus loss.
        if (toEditor)
            QTableWidget::focusOutEvent(e);
        else
            Host<QTableWidget>::focusOutEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QTableWidget::focusInEvent(e);
        // The flag is read and cleared at once: it excuses a single return from the editor, and
        // the next focus-in counts as entering again. Coming back from another window or from a
        // pop-up is no entering either.
        bool back = toEditor;
        toEditor = false;
        if (!back && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            Fire(grid->OnEnter);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        // Qt's part goes first, so when CellLeft runs, Col and Row already give the new cell; the
        // one that was left comes as arguments.
        QTableWidget::currentChanged(current, previous);
        if (previous.isValid() && previous != current)
            grid->CellLeft(previous.column() + grid->FixedCols(), previous.row() + grid->FixedRows());
    }

private:
    // Qt's own key handling; a typed character that opens an editor goes
    // on into it without being filtered again.
    void Pass(QKeyEvent* e) {
        // GridDelegate's event filter compares events with this address. It holds only during the
        // call below, in which Qt opens the editor and sends it the key.
        forwarded = e;
        QTableWidget::keyPressEvent(e);
        forwarded = nullptr;
    }

    // True from a press that OnSelectCell refused until its release.
    bool refused_ = false;
    // True from a double click until the next release of any button.
    bool afterDouble_ = false;
};

// The fixed row or column: a click there is a click on a cell of row 0 or
// column 0; the sections select nothing.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, GridWidget* table) : QHeaderView(orientation, table), table_(table) {
        setSectionsClickable(false);
        setHighlightSections(false);
        // What the user sized is kept, so that sizes set again keep it.
        connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
            // The signal also comes for sizes set by code, so the mouse handlers clear this flag
            // at the start of each press and double click.
            resized_ = true;
            // Sizes set by ApplySizes or by stretching the last section raise the same signal.
            // They are not stored from here, as byUser_ is true only while Qt handles a mouse
            // event.
            if (byUser_) table_->grid->SectionResized(this->orientation() == Qt::Horizontal, section, size);
        });
        // A double click on an edge counts as sizing, so no OnDblClick follows from it.
        connect(this, &QHeaderView::sectionHandleDoubleClicked, this, [this] { resized_ = true; });
        // The section goes back and its cells move instead: a logical index
        // stays the place the user sees.
        connect(this, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
            // Putting the section back raises this signal once more. Without the guard the two
            // moves would call each other without end.
            if (undoing_) return;
            moved_ = true;
            undoing_ = true;
            // For a section dragged from 1 to 3 this moves 3 back to 1, and then the grid is told
            // to carry the cells from 1 to 3.
            moveSection(to, from);
            undoing_ = false;
            table_->grid->SectionMoved(this->orientation() == Qt::Horizontal, from, to);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Reset here, because sizes set by code since the last press may have raised the flag.
        resized_ = false;
        moved_ = false;
        ByUser([&] { QHeaderView::mousePressEvent(e); });
        table_->Pressed(e, viewport());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        ByUser([&] { QHeaderView::mouseMoveEvent(e); });
        table_->Moved(e, viewport());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        ByUser([&] { QHeaderView::mouseReleaseEvent(e); });
        // Dragging a section to another place is no click either.
        if (moved_) {
            // This case is tested ahead of resized_, because carrying a column's cells also sets
            // widths, which can raise that flag during the same release. Passing false reports
            // OnMouseUp without OnClick.
            moved_ = false;
            table_->Released(e, viewport(), false);
            return;
        }
        // Dragging an edge is no click.
        if (resized_) return;
        // Past the last section the logical index is -1, so a release on the empty part of the
        // header is no click.
        int at = orientation() == Qt::Horizontal ? e->position().toPoint().x() : e->position().toPoint().y();
        table_->Released(e, viewport(), logicalIndexAt(at) >= 0);
    }
    bool viewportEvent(QEvent* e) override { return table_->ContextMenu(e, viewport()) || QHeaderView::viewportEvent(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        resized_ = false;
        ByUser([&] { QHeaderView::mouseDoubleClickEvent(e); });
        // Qt's handling above raises resized_ when the double click hit an edge that can be
        // dragged; otherwise the event counts as a double click on the fixed cell.
        if (!resized_) table_->DoubleClicked(e);
    }

private:
    // Qt's handling of the user's mouse, the handlers' calls left out.
    template <class F>
    void ByUser(F handle) {
        // Held only around Qt's own handling: the grid's handlers are called after it, so sizes
        // they set are not taken for the user's.
        byUser_ = true;
        handle();
        byUser_ = false;
    }

    GridWidget* table_;
    bool byUser_ = false;
    bool resized_ = false;
    bool moved_ = false;
    bool undoing_ = false;
};

// The corner where the fixed row and column meet is a cell too.
class CornerFilter : public QObject {
public:
    CornerFilter(GridWidget* table) : QObject(table), table_(table) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(object);
        // Returning true keeps the event from the button, so for these types Qt's own behaviour,
        // painting included, does not run. Other events pass through.
        switch (event->type()) {
            case QEvent::MouseButtonRelease: table_->Released(static_cast<QMouseEvent*>(event), widget, true); return true;
            case QEvent::MouseButtonDblClick: table_->DoubleClicked(static_cast<QMouseEvent*>(event)); return true;
            case QEvent::MouseButtonPress: table_->Pressed(static_cast<QMouseEvent*>(event), widget); return true;
            case QEvent::MouseMove: table_->Moved(static_cast<QMouseEvent*>(event), widget); return true;
            case QEvent::Paint: Paint(widget); return true;
            case QEvent::ContextMenu: return table_->ContextMenu(event, widget);
            default: return false;
        }
    }

private:
    // As a header section with the corner cell's text.
    void Paint(QWidget* widget) {
        QPainter painter(widget);
        QStyleOptionHeader option;
        option.initFrom(widget);
        option.rect = widget->rect();
        // The first of its row: the style draws the edge it shares with column 1.
        option.position = QStyleOptionHeader::Beginning;
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Read afresh at each painting, so after a change of text SetCells has only to ask for an
        // update.
        option.text = ToQ(table_->grid->Cells(0, 0));
        // The corner is disabled only to keep Qt's select-all click away.
        option.state |= QStyle::State_Enabled;
        // The disabled button's palette stands at its disabled colours, so the colour group has to
        // be changed along with the state.
        option.palette.setCurrentColorGroup(QPalette::Active);
        widget->style()->drawControl(QStyle::CE_Header, &option, &painter, widget);
    }

    GridWidget* table_;
};

// Leaving a cell editor for a control outside the grid leaves the grid.
// The keys typed into it go through the grid's key handlers.
class CellEditor : public QLineEdit {
public:
    CellEditor(QWidget* parent, GridWidget* table) : QLineEdit(parent), table_(table) {}

    // True when the handlers consumed the key.
    bool Filter(QKeyEvent* e) {
        StringGrid* grid = table_->grid;
        int key = KeyCodeOf(*e);
        // The key-down handler goes first; when it consumes the key, the character handler is not
        // called at all.
        if (key != 0 && !grid->FilterKeyDown(key, ShiftOf(e->modifiers()))) return true;
        char c = CharOf(*e);
        // Keys without a character, such as the arrows, end here unconsumed and go on to the
        // editor.
        if (c == 0) return false;
        // Both counters are read before the character handler runs, so that a difference
        // afterwards shows what it wrote.
        int clipboard = ClipboardWrites(), cells = grid->CellWrites();
        // The handler may change this copy. If it turns "a" into "A", the original key is
        // swallowed and "A" is inserted instead; a replacement below 32 inserts nothing.
        char typed = c;
        if (!grid->FilterChar(typed)) return true;
        if (typed == c) {
            // Copy, cut and paste the handler served itself are not the editor's too.
            bool served = ClipboardWrites() != clipboard || grid->CellWrites() != cells;
            // 3, 22 and 24 are the control characters of Ctrl+C, Ctrl+V and Ctrl+X. An ordinary
            // letter still reaches the editor even when the handler wrote a cell.
            return served && (c == 3 || c == 22 || c == 24);
        }
        // Inserting reports the edited text as typing does.
        if (static_cast<unsigned char>(typed) >= 32 && !isReadOnly()) insert(ToQ(std::string(1, typed)));
        return true;
    }

protected:
    // A key the editor leaves goes on to the grid, its handlers seen.
    void keyPressEvent(QKeyEvent* e) override {
        QLineEdit::keyPressEvent(e);
        // Qt offers an ignored key to the parents as the same event object, so its address tells
        // the table that the handlers have had it. Otherwise they would see the key twice.
        table_->filtered = e->isAccepted() ? nullptr : e;
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        QWidget* next = QApplication::focusWidget();
        if (table_->toEditor && next != table_ && !(next && table_->isAncestorOf(next)) &&
            e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
            // Cleared before the handler runs, so that the next focus coming to the grid counts as
            // entering it.
            table_->toEditor = false;
            table_->grid->DoExit();
        }
    }

private:
    GridWidget* table_;
};

// Every keystroke in a cell editor reaches the grid at once.
class GridDelegate : public QStyledItemDelegate {
public:
    // The table does not take ownership of a delegate; being its child is what frees this one.
    GridDelegate(GridWidget* widget) : QStyledItemDelegate(widget), widget_(widget) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        StringGrid* grid = widget_->grid;
        int col = index.column() + grid->FixedCols(), row = index.row() + grid->FixedRows();
        // Returning null makes Qt open no editor, so CanEdit decides for double clicks, keys and
        // EditCell alike.
        if (!grid->CanEdit(col, row)) return nullptr;
        auto* editor = new CellEditor(parent, widget_);
        editor->setFrame(false);
        // The signal comes for edits and not for setText, so loading the cell's text into the
        // editor does not write it back. The address is captured at opening, which is why
        // SectionMoved closes the editor before cells change places.
        QObject::connect(editor, &QLineEdit::textEdited, editor,
                         [grid, col, row](const QString& text) { grid->EditTextChanged(col, row, FromQ(text)); });
        widget_->lastEditor = editor;
        return editor;
    }

    // Each keystroke writes the cell, and Qt gives the cell back to the
    // editor: the same text must not move the cursor to its end.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = static_cast<QLineEdit*>(editor);
        QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);
    }

protected:
    // Ahead of Qt's own handling of return, escape and tab in the editor.
    bool eventFilter(QObject* object, QEvent* event) override {
        // A character that opened the editor has passed the grid's handlers already, or came from
        // Type, which goes round them. It is recognised by its address and not filtered here.
        if (event->type() == QEvent::KeyPress && event != widget_->forwarded)
            if (auto* editor = dynamic_cast<CellEditor*>(object))
                if (editor->Filter(static_cast<QKeyEvent*>(event))) return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    GridWidget* widget_;
};

// The cast is unchecked and rests on the constructor handing a GridWidget to Control.
GridWidget* Table(const StringGrid* grid) { return static_cast<GridWidget*>(grid->Widget()); }

// The caller owns the item until one of the table's set functions takes it over.
QTableWidgetItem* NewItem(const std::string& text) {
    auto* item = new QTableWidgetItem(ToQ(text));
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

}  // namespace

StringGrid::StringGrid(Control* parent, const std::string& name) : Control(parent, name, new GridWidget) {
    GridWidget* table = Table(this);
    // Set before the headers are made, as they and the table reach the grid through this pointer.
    table->grid = this;
    // The new headers go in first: the settings and connections below apply to whichever header is
    // installed at that moment.
    table->setHorizontalHeader(new GridHeader(Qt::Horizontal, table));
    table->setVerticalHeader(new GridHeader(Qt::Vertical, table));
    table->setItemDelegate(new GridDelegate(table));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setCornerButtonEnabled(false);
    // Qt offers no accessor for the corner button, so it is looked up as a direct child of the
    // table. SetCells finds it the same way.
    if (auto* corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->installEventFilter(new CornerFilter(table));
        corner->setMouseTracking(true);
    }
    // Moves without a button pressed are reported too.
    for (QAbstractScrollArea* part : {static_cast<QAbstractScrollArea*>(table),
                                      static_cast<QAbstractScrollArea*>(table->horizontalHeader()),
                                      static_cast<QAbstractScrollArea*>(table->verticalHeader())})
        part->viewport()->setMouseTracking(true);
    // The connections have the table as context, so they end with it and the captured grid is not
    // called afterwards.
    auto scrolled = [this] { Scrolled(); };
    QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged, table, scrolled);
    QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, table, scrolled);
    // A new size shifts the cells behind it, and the check boxes are placed at absolute positions.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, [this] { PlaceCheckBoxes(); });
    QObject::connect(table->verticalHeader(), &QHeaderView::sectionResized, table, [this] { PlaceCheckBoxes(); });
    SetColCount(5);
    SetRowCount(5);
    // SetRowCount does not push row heights to Qt itself, so this follows once both counts are
    // set.
    ApplySizes();
}

// The counts include the fixed part, which Qt does not count: four table columns and one fixed
// column make 5.
int StringGrid::ColCount() const { return Table(this)->columnCount() + fixedCols_; }
int StringGrid::RowCount() const { return Table(this)->rowCount() + fixedRows_; }

void StringGrid::SetColCount(int count) {
    // The fixed column cannot be removed this way; a smaller or negative count ends at the fixed
    // ones alone.
    count = std::max(count, fixedCols_);
    Table(this)->setColumnCount(count - fixedCols_);
    // Columns that stay keep their widths and new ones get the default. This must precede
    // ApplySizes, which reads one width for each column.
    colWidths_.resize(count, defaultColWidth_);
    FillHeaders();
    ApplySizes();
}

void StringGrid::SetRowCount(int count) {
    // Texts of rows cut off here are gone; a later larger count brings empty rows.
    count = std::max(count, fixedRows_);
    Table(this)->setRowCount(count - fixedRows_);
    // New rows come at the default height, as they are stored.
    rowHeights_.resize(count, rowHeight_);
    FillHeaders();
    PlaceCheckBoxes();
}

void StringGrid::InsertRowAt(int row) {
    // The row is brought into range instead of refused. With one fixed row and 3 rows in all, 0
    // becomes 1, and 9 becomes 3, which appends.
    row = std::clamp(row, fixedRows_, RowCount());
    Table(this)->insertRow(row - fixedRows_);
    // The height list gets its entry at the same place, otherwise the rows below would take their
    // neighbours' heights.
    rowHeights_.insert(rowHeights_.begin() + row, rowHeight_);
    PlaceCheckBoxes();
}

void StringGrid::DeleteRowAt(int row) {
    // The fixed row and addresses outside the grid are ignored.
    if (row < fixedRows_ || row >= RowCount()) return;
    Table(this)->removeRow(row - fixedRows_);
    rowHeights_.erase(rowHeights_.begin() + row);
    PlaceCheckBoxes();
}

// A header section without an item shows its number in Qt, so missing items are added as blank
// ones. Existing items, and so their texts, are left alone.
void StringGrid::FillHeaders() {
    QTableWidget* table = Table(this);
    for (int c = 0; c < table->columnCount(); ++c)
        if (!table->horizontalHeaderItem(c)) table->setHorizontalHeaderItem(c, NewItem(std::string()));
    for (int r = 0; r < table->rowCount(); ++r)
        if (!table->verticalHeaderItem(r)) table->setVerticalHeaderItem(r, NewItem(std::string()));
}

// Indexed by column and then row, fixed cells included, so the addresses hold whatever the numbers
// of fixed cells become.
std::vector<std::vector<std::string>> StringGrid::Snapshot() const {
    std::vector<std::vector<std::string>> cells(ColCount(), std::vector<std::string>(RowCount()));
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r) cells[c][r] = Cells(c, r);
    return cells;
}

void StringGrid::Restore(const std::vector<std::vector<std::string>>& cells) {
    // The row count is taken from the first column; without columns there are no rows.
    int cols = static_cast<int>(cells.size()), rows = cols ? static_cast<int>(cells[0].size()) : 0;
    SetColCount(cols);
    SetRowCount(rows);
    // Both limits matter: the counts do not go below the fixed ones, so with an empty snapshot and
    // one fixed column the grid has a column that the snapshot lacks.
    for (int c = 0; c < ColCount() && c < cols; ++c)
        for (int r = 0; r < RowCount() && r < rows; ++r) SetCells(c, r, cells[c][r]);
}

void StringGrid::SetFixedCols(int count) {
    // Read before fixedCols_ changes, since Cells uses it to find each text. The text at (0, 2)
    // keeps its address while it moves between the header and the table's own cells.
    auto cells = Snapshot();
    fixedCols_ = std::clamp(count, 0, 1);
    Table(this)->verticalHeader()->setVisible(fixedCols_ == 1);
    // Emptied first, so that no old item remains one column off.
    Table(this)->setColumnCount(0);
    Restore(cells);
}

void StringGrid::SetFixedRows(int count) {
    auto cells = Snapshot();
    fixedRows_ = std::clamp(count, 0, 1);
    Table(this)->horizontalHeader()->setVisible(fixedRows_ == 1);
    Table(this)->setRowCount(0);
    // The rows keep their addresses, and so their heights.
    auto heights = rowHeights_;
    Restore(cells);
    rowHeights_ = heights;
    // After the restore the list must again have one height per row. ApplySizes then has to
    // follow, as SetRowCount leaves existing heights unapplied.
    rowHeights_.resize(RowCount(), rowHeight_);
    ApplySizes();
}

// Asks the model for what is displayed, where Cells reads the stored item. A header section
// without an item gives its number here and an empty string there.
std::string StringGrid::ShownText(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return std::string();
    QTableWidget* table = Table(this);
    QAbstractItemModel* model = table->model();
    if (col < fixedCols_ && row < fixedRows_) return corner_;
    QVariant shown;
    if (col < fixedCols_)
        shown = model->headerData(row - fixedRows_, Qt::Vertical, Qt::DisplayRole);
    else if (row < fixedRows_)
        shown = model->headerData(col - fixedCols_, Qt::Horizontal, Qt::DisplayRole);
    else
        shown = model->data(model->index(row - fixedRows_, col - fixedCols_), Qt::DisplayRole);
    return FromQ(shown.toString());
}

std::string StringGrid::Cells(int col, int row) const {
    // Reading outside the grid gives an empty string, whereas SetCells throws for the same
    // address.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return std::string();
    QTableWidget* table = Table(this);
    const QTableWidgetItem* item = nullptr;
    if (col < fixedCols_ && row < fixedRows_) return corner_;
    if (col < fixedCols_)
        item = table->verticalHeaderItem(row - fixedRows_);
    else if (row < fixedRows_)
        item = table->horizontalHeaderItem(col - fixedCols_);
    else
        item = table->item(row - fixedRows_, col - fixedCols_);
    return item ? FromQ(item->text()) : std::string();
}

void StringGrid::SetCells(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw std::out_of_range("StringGrid: no cell (" + std::to_string(col) + ", " + std::to_string(row) + ")");
    GridWidget* table = Table(this);
    // CellEditor compares this count around a handler to see whether the handler wrote a cell.
    ++cellWrites_;
    if (col < fixedCols_ && row < fixedRows_) {
        // The corner has no item in Qt: its text is kept here and painted by CornerFilter, hence
        // the request to repaint.
        corner_ = text;
        if (auto* corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) corner->update();
    } else if (col < fixedCols_) {
        table->setVerticalHeaderItem(row - fixedRows_, NewItem(text));
    } else if (row < fixedRows_) {
        table->setHorizontalHeaderItem(col - fixedCols_, NewItem(text));
    } else if (QTableWidgetItem* item = table->item(row - fixedRows_, col - fixedCols_)) {
        // Changing only the text keeps the item's flags, such as those InsertRow gives a key cell.
        item->setText(ToQ(text));
    } else {
        table->setItem(row - fixedRows_, col - fixedCols_, NewItem(text));
    }
}

void StringGrid::ApplySizes() {
    QTableWidget* table = Table(this);
    for (int c = 0; c < ColCount(); ++c) {
        if (c < fixedCols_)
            table->verticalHeader()->setFixedWidth(colWidths_[c]);
        else
            table->setColumnWidth(c - fixedCols_, colWidths_[c]);
    }
    // Setting the default size would set every row to it.
    QHeaderView* rows = table->verticalHeader();
    // While SetFixedRows rebuilds the table, it has fewer rows than there are stored heights, so
    // the loops stop at the smaller number.
    const int count = std::min(static_cast<int>(rowHeights_.size()), RowCount());
    int least = rowHeight_;
    for (int r = 0; r < count; ++r) least = std::min(least, rowHeights_[r]);
    // Qt's minimum must not exceed the smallest stored height. Heights of 20, 5 and 20 give a
    // minimum of 5; when all are 20 it is 8.
    rows->setMinimumSectionSize(std::min(least, 8));
    if (rows->defaultSectionSize() != rowHeight_) rows->setDefaultSectionSize(rowHeight_);
    // Has to come after the default size. With a default of 20 and one row stored at 35, the line
    // above may set that row to 20 and this loop brings it back to 35.
    for (int r = fixedRows_; r < count; ++r)
        if (table->rowHeight(r - fixedRows_) != rowHeights_[r]) table->setRowHeight(r - fixedRows_, rowHeights_[r]);
    // The first stored height belongs to the header only when there is a fixed row, and it is read
    // only when one is stored.
    table->horizontalHeader()->setFixedHeight(fixedRows_ && count ? rowHeights_[0] : rowHeight_);
    PlaceCheckBoxes();
}

int StringGrid::ColWidth(int col) const {
    if (col < 0 || col >= ColCount()) return 0;
    // Asked from Qt, because a stretched last column can be wider than its stored width.
    if (col >= fixedCols_) return Table(this)->columnWidth(col - fixedCols_);
    return colWidths_[col];
}

void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    colWidths_[col] = std::max(width, 0);
    ApplySizes();
}

void StringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    // Replaces the widths of existing columns too, so single widths have to be set after this
    // call.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    ApplySizes();
}

void StringGrid::SetRowHeight(int height) {
    // A row is at least 1 pixel high. Heights set for single rows are overwritten here.
    rowHeight_ = std::max(height, 1);
    std::fill(rowHeights_.begin(), rowHeights_.end(), rowHeight_);
    ApplySizes();
}

int StringGrid::RowHeights(int row) const {
    if (row < 0 || row >= RowCount()) return 0;
    if (row >= fixedRows_) return Table(this)->rowHeight(row - fixedRows_);
    return rowHeights_[row];
}

void StringGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    rowHeights_[row] = std::max(height, 1);
    ApplySizes();
}

void StringGrid::SetRowSizing(bool sizing) {
    rowSizing_ = sizing;
    Table(this)->verticalHeader()->setSectionResizeMode(sizing ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// Only stores the size, as the header has already taken it. With one fixed column, section 2 goes
// to colWidths_[3].
void StringGrid::SectionResized(bool column, int section, int size) {
    std::vector<int>& sizes = column ? colWidths_ : rowHeights_;
    const int at = section + (column ? fixedCols_ : fixedRows_);
    if (at >= 0 && at < static_cast<int>(sizes.size())) sizes[at] = size;
}

// Measured in the grid's font; the cell's margins are not included.
int StringGrid::TextWidth(const std::string& text) const {
    return QFontMetrics(Widget()->font()).horizontalAdvance(ToQ(text));
}

void StringGrid::SetEditing(bool editing) {
    editing_ = editing;
    // Turning editing off commits the text of an open editor before closing it.
    if (!editing) Table(this)->CloseEditor();
    Table(this)->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
}

void StringGrid::SetRangeSelect(bool range) {
    Table(this)->setSelectionMode(range ? QAbstractItemView::ContiguousSelection
                                        : QAbstractItemView::SingleSelection);
}

void StringGrid::SetRowMoving(bool moving) {
    rowMoving_ = moving;
    Table(this)->verticalHeader()->setSectionsMovable(moving);
}

void StringGrid::SetColMoving(bool moving) {
    colMoving_ = moving;
    Table(this)->horizontalHeader()->setSectionsMovable(moving);
}

// Carries the cells, sizes, check boxes and current cell after the header has put its section
// back. The two places are Qt's section numbers, without the fixed part.
void StringGrid::SectionMoved(bool column, int from, int to) {
    if (from == to) return;
    GridWidget* table = Table(this);
    // An open editor would go on writing to the address it was opened for, which is about to hold
    // another cell.
    table->CloseEditor();
    const int lo = std::min(from, to), hi = std::max(from, to);
    // What place p of [lo, hi] holds now, and where place q's cells went.
    auto source = [&](int p) { return p == to ? from : from < to ? p + 1 : p - 1; };
    // For a move from 1 to 3, places 1, 2, 3 receive what was at 2, 3, 1, and what was at 1, 2, 3
    // goes to 3, 1, 2.
    auto target = [&](int q) { return q == from ? to : from < to ? q - 1 : q + 1; };
    // Line -1 is the fixed cell.
    auto take = [&](int p, int line) {
        // Taking an item out passes it to the caller and leaves the place empty. Null means that
        // the place had no item.
        if (line < 0) return column ? table->takeHorizontalHeaderItem(p) : table->takeVerticalHeaderItem(p);
        return column ? table->takeItem(line, p) : table->takeItem(p, line);
    };
    auto put = [&](int p, int line, QTableWidgetItem* item) {
        if (line < 0)
            column ? table->setHorizontalHeaderItem(p, item) : table->setVerticalHeaderItem(p, item);
        else
            column ? table->setItem(line, p, item) : table->setItem(p, line, item);
    };
    const int lines = column ? table->rowCount() : table->columnCount();
    std::vector<QTableWidgetItem*> taken(hi - lo + 1);
    for (int line = -1; line < lines; ++line) {
        // The whole line is taken out before anything is put back, because setting an item deletes
        // the one in its place. Places whose source was empty stay empty.
        for (int p = lo; p <= hi; ++p) taken[p - lo] = take(p, line);
        for (int p = lo; p <= hi; ++p)
            if (QTableWidgetItem* item = taken[source(p) - lo]) put(p, line, item);
    }
    // The width or height goes with its column or row.
    const int fixed = column ? fixedCols_ : fixedRows_;
    std::vector<int>& stored = column ? colWidths_ : rowHeights_;
    std::vector<int> sizes(hi - lo + 1);
    // Read in full before any is changed, since the loop below overwrites them one by one.
    for (int p = lo; p <= hi; ++p) sizes[p - lo] = column ? table->columnWidth(p) : table->rowHeight(p);
    for (int p = lo; p <= hi; ++p) {
        stored[p + fixed] = sizes[source(p) - lo];
        column ? table->setColumnWidth(p, stored[p + fixed]) : table->setRowHeight(p, stored[p + fixed]);
    }
    for (CellCheck& check : checks_) {
        int& at = column ? check.col : check.row;
        // With one fixed column, a box in column 2 sits on section 1; moving section 1 to 3 takes
        // the box to column 4.
        if (at - fixed >= lo && at - fixed <= hi) at = target(at - fixed) + fixed;
    }
    PlaceCheckBoxes();
    // The current cell stays on its texts.
    int current = column ? table->currentColumn() : table->currentRow();
    // Set from code, so OnSelectCell is not asked. In a move from 1 to 3, a current cell at 2 goes
    // to 1.
    if (current >= lo && current <= hi) {
        if (column)
            table->setCurrentCell(table->currentRow(), target(current));
        else
            table->setCurrentCell(target(current), table->currentColumn());
    }
    table->viewport()->update();
    // Comes last, when everything is in its new place, and reports grid addresses: a move from 1
    // to 3 with one fixed line is reported as 2 to 4.
    Fire(column ? OnColumnMoved : OnRowMoved, from + fixed, to + fixed);
}

// Checks no upper limit; EditCell does that itself.
bool StringGrid::CanEdit(int col, int row) const { return editing_ && col >= fixedCols_ && row >= fixedRows_; }

void StringGrid::TypeReplacement(char key) {
    // Compared as unsigned, so that characters above 127 do not count as negative. Control
    // characters are ignored.
    if (static_cast<unsigned char>(key) >= 32) Table(this)->Type(key);
}

// Without a current cell Qt gives -1, and the result is the first cell after the fixed ones. Code
// that must tell the difference asks the table, as InsertRow does.
int StringGrid::Col() const { return std::max(Table(this)->currentColumn(), 0) + fixedCols_; }
int StringGrid::Row() const { return std::max(Table(this)->currentRow(), 0) + fixedRows_; }

void StringGrid::SetFocusCell(int col, int row) {
    if (col < fixedCols_ || row < fixedRows_ || col >= ColCount() || row >= RowCount()) return;
    // Qt takes the row first. OnSelectCell is not asked here; EditCell asks before it calls this.
    Table(this)->setCurrentCell(row - fixedRows_, col - fixedCols_);
}

GridRect StringGrid::Selection() const {
    QTableWidget* table = Table(this);
    const auto ranges = table->selectedRanges();
    // Nothing selected is answered with the current cell as a rectangle of one cell.
    if (ranges.isEmpty()) return {Col(), Row(), Col(), Row()};
    const QTableWidgetSelectionRange& r = ranges.front();
    return {r.leftColumn() + fixedCols_, r.topRow() + fixedRows_, r.rightColumn() + fixedCols_,
            r.bottomRow() + fixedRows_};
}

void StringGrid::SetSelection(const GridRect& rect) {
    QTableWidget* table = Table(this);
    // Cleared first, so a rectangle entirely outside the cells leaves nothing selected.
    table->clearSelection();
    // The fixed cells are cut off. In a grid of 4 columns and 5 rows with one of each fixed, left
    // 0, top 1, right 2, bottom 9 become Qt's 0, 0, 1, 3.
    int left = std::max(rect.left, fixedCols_) - fixedCols_, top = std::max(rect.top, fixedRows_) - fixedRows_;
    int right = std::min(rect.right, ColCount() - 1) - fixedCols_;
    int bottom = std::min(rect.bottom, RowCount() - 1) - fixedRows_;
    if (left > right || top > bottom) return;
    // NoUpdate moves the current cell without touching the selection, which the next call then
    // sets.
    table->setCurrentCell(top, left, QItemSelectionModel::NoUpdate);
    table->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

// A row that is partly scrolled out counts as the top one. A table without rows gives the first
// address after the fixed row.
int StringGrid::TopRow() const { return std::max(Table(this)->rowAt(0), 0) + fixedRows_; }
int StringGrid::LeftCol() const { return std::max(Table(this)->columnAt(0), 0) + fixedCols_; }

void StringGrid::SetTopRow(int row) {
    QTableWidget* table = Table(this);
    if (row < fixedRows_ || row >= RowCount()) return;
    // The row serves as the scroll bar's value, which suits scrolling by whole rows. Qt limits the
    // value, so the last rows may not reach the top.
    table->verticalScrollBar()->setValue(row - fixedRows_);
}

bool StringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    QTableWidget* table = Table(this);
    // Takes the control's pixels, as the mouse handlers report them. Negative coordinates after
    // the shift lie over the fixed part: with the viewport at (40, 20), the point (10, 50) becomes
    // (-30, 30) and falls in column 0.
    QPoint p = QPoint(x, y) - table->viewport()->geometry().topLeft();
    int c = p.x() < 0 ? (fixedCols_ ? 0 : -1) : (table->columnAt(p.x()) < 0 ? -1 : table->columnAt(p.x()) + fixedCols_);
    int r = p.y() < 0 ? (fixedRows_ ? 0 : -1) : (table->rowAt(p.y()) < 0 ? -1 : table->rowAt(p.y()) + fixedRows_);
    // The outputs are written only on success, so the caller's values survive a miss.
    if (c < 0 || r < 0) return false;
    col = c;
    row = r;
    return true;
}

bool StringGrid::CellPoint(int col, int row, int& x, int& y) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
    QTableWidget* table = Table(this);
    int c = col - fixedCols_, r = row - fixedRows_;
    // A fixed part keeps the other direction where it is.
    QModelIndex target = table->model()->index(r >= 0 ? r : std::max(table->rowAt(0), 0),
                                               c >= 0 ? c : std::max(table->columnAt(0), 0));
    // Scrolls before measuring, because the positions below depend on the scroll state.
    if (target.isValid()) table->scrollTo(target);
    QRect view = table->viewport()->geometry();
    // The centre of the cell in the control's pixels, the same system MouseToCell takes.
    x = c >= 0 ? view.left() + table->columnViewportPosition(c) + table->columnWidth(c) / 2
               : table->verticalHeader()->geometry().center().x();
    y = r >= 0 ? view.top() + table->rowViewportPosition(r) + table->rowHeight(r) / 2
               : table->horizontalHeader()->geometry().center().y();
    return true;
}

CheckBox* StringGrid::AddCellCheckBox(int col, int row, const std::string& name) {
    auto* box = new CheckBox(this, name);
    // As a child of the viewport the box is clipped with the cells and placed in their pixels.
    // Changing the parent hides a widget, and PlaceCheckBoxes shows it again.
    box->Widget()->setParent(Table(this)->viewport());
    checks_.push_back({col, row, box});
    PlaceCheckBoxes();
    return box;
}

// Has to run after whatever moves cells: scrolling, sizing, a new count or a moved section.
void StringGrid::PlaceCheckBoxes() {
    QTableWidget* table = Table(this);
    QRect view = table->viewport()->rect();
    for (const CellCheck& check : checks_) {
        QRect cell;
        // A box on a fixed cell, or at an address outside the present counts, keeps an invalid
        // rectangle and is hidden until its cell exists.
        if (check.col >= fixedCols_ && check.row >= fixedRows_ && check.col < ColCount() && check.row < RowCount())
            cell = table->visualRect(table->model()->index(check.row - fixedRows_, check.col - fixedCols_));
        // The cell must be wholly in view; at a cell cut off by the edge the box is hidden.
        bool inView = cell.isValid() && view.contains(cell);
        if (inView) {
            // At most 16 pixels, with a pixel left on each side. In a cell of 100 by 20 the side
            // is 16, placed 42 from the left and 2 from the top.
            int side = std::min({cell.height() - 2, cell.width() - 2, 16});
            check.box->Widget()->setGeometry(cell.left() + (cell.width() - side) / 2,
                                             cell.top() + (cell.height() - side) / 2, side, side);
        }
        check.box->SetVisible(inView);
    }
}

void StringGrid::Scrolled() {
    // The boxes are in place before the handler sees the new position.
    PlaceCheckBoxes();
    Fire(OnTopLeftChanged);
}

void StringGrid::EditTextChanged(int col, int row, const std::string& value) {
    // Writes to the item directly, so typing into a cell that has one does not raise cellWrites_.
    // The cell holds the new text by the time OnSetEditText runs.
    if (QTableWidgetItem* item = Table(this)->item(row - fixedRows_, col - fixedCols_))
        item->setText(ToQ(value));
    else
        SetCells(col, row, value);
    Fire(OnSetEditText, col, row, value);
}

bool StringGrid::AllowSelect(int col, int row) {
    // Selecting is allowed unless the handler clears this.
    bool can = true;
    Fire(OnSelectCell, col, row, can);
    return can;
}

bool StringGrid::EditCell(int col, int row, const std::string& text) {
    // CanEdit turns away the low addresses; the upper limits are checked here.
    if (!CanEdit(col, row) || col >= ColCount() || row >= RowCount()) return false;
    GridWidget* table = Table(this);
    if (col != Col() || row != Row()) {
        if (!AllowSelect(col, row)) return false;
        SetFocusCell(col, row);
    }
    QLineEdit* editor = nullptr;
    if (table->Editing(col, row)) {
        // Open already (a double click): the keys go in at its cursor.
        editor = table->lastEditor;
    } else {
        // Qt edits an item, so an empty cell without one gets a blank item first.
        if (!table->item(row - fixedRows_, col - fixedCols_)) SetCells(col, row, std::string());
        // Reset, so that a pointer set afterwards proves that this call opened the editor.
        table->lastEditor = nullptr;
        table->editItem(table->item(row - fixedRows_, col - fixedCols_));
        editor = table->lastEditor;
        if (!editor) return false;
        // The first key then replaces the old text. With an empty text no key is sent and the old
        // text stays.
        editor->selectAll();
    }
    // Each character goes to the editor as a key press, so the grid's key handlers can refuse or
    // change it as with real typing.
    for (char ch : text) {
        QString typed = ToQ(std::string(1, ch));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(editor, &press);
    }
    // Return ends the editing as it does for a user; the text is already in the cell, written with
    // each key.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    return true;
}

ValueListEditor::ValueListEditor(Control* parent, const std::string& name) : StringGrid(parent, name) {
    SetFixedCols(0);
    SetFixedRows(1);
    // Both columns and the title row must exist before the captions are set, as SetCells throws
    // for a missing cell. One row means titles and no entries.
    SetColCount(2);
    SetRowCount(1);
    SetEditing(true);
    SetTitleCaptions("Key", "Value");
    Table(this)->horizontalHeader()->setStretchLastSection(true);
}

void ValueListEditor::SetTitleCaptions(const std::string& key, const std::string& value) {
    SetCells(0, 0, key);
    SetCells(1, 0, value);
}

// Starts after the titles and takes the first exact match. Without one, the output row is left
// untouched.
bool ValueListEditor::FindRow(const std::string& key, int& row) const {
    for (int r = 1; r < RowCount(); ++r)
        if (Key(r) == key) {
            row = r;
            return true;
        }
    return false;
}

std::string ValueListEditor::Values(const std::string& key) const {
    int row = 0;
    // A missing key and a key with an empty value give the same result.
    return FindRow(key, row) ? Value(row) : std::string();
}

void ValueListEditor::SetValues(const std::string& key, const std::string& value) {
    int row = 0;
    if (FindRow(key, row))
        SetCells(1, row, value);
    else
        InsertRow(key, value, true);
}

int ValueListEditor::InsertRow(const std::string& key, const std::string& value, bool append) {
    int found = 0;
    // Thrown before anything changes, so the list is left as it was.
    if (keyUnique_ && FindRow(key, found)) throw std::invalid_argument("Duplicate key \"" + key + "\"");
    QTableWidget* table = Table(this);
    // Without append the new row goes before the current one. The table is asked directly, since
    // Row gives the first row even when there is no current cell; the entry then goes to the end.
    int row = append || table->currentRow() < 0 ? RowCount() : Row();
    InsertRowAt(row);
    SetCells(0, row, key);
    SetCells(1, row, value);
    // Leaves out the editable flag for the key cell. Its item surely exists, as SetCells has just
    // written it; Qt's row is one less because of the title row.
    table->item(row - 1, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // InsertRowAt makes no header item for the new row.
    FillHeaders();
    PlaceCheckBoxes();
    return row;
}

void ValueListEditor::DeleteRow(int row) {
    // The title row cannot be deleted.
    if (row < 1 || row >= RowCount()) return;
    DeleteRowAt(row);
}

void ValueListEditor::Clear() { SetRowCount(1); }

// Narrows the grid's rule to the value column: keys and titles are closed to editing.
bool ValueListEditor::CanEdit(int col, int row) const { return Editing() && col == 1 && row >= 1; }

void ValueListEditor::CellLeft(int col, int row) {
    // Runs when the current cell moves away from a value, whether or not the text changed. The
    // limit on the row skips one that no longer exists.
    if (col == 1 && row >= 1 && row < RowCount()) Fire(OnValidate, col, row, Key(row), Value(row));
}

}  // namespace toolkit
