/*
 * Wraps Qt's tab, scroll and header widgets as controls. Qt signals changes made by code as well
 * as by the user, so the tab and header controls raise quiet_ around their own changes and their
 * signal handlers stay silent meanwhile. Tab sheets enter and leave their page control's list by
 * themselves, in their constructor and destructor.
 */
#include "ui/toolkit/Containers.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <algorithm>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

PageControl::PageControl(Control* parent, const std::string& name) : Control(parent, name, new Host<QTabWidget>) {
    auto* tabs = static_cast<QTabWidget*>(Widget());
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] {
        if (!quiet_) Fire(OnChange);
    });
}

// The pages leave the list while it still exists. Taking them away moves
// the current page, which is no choice of the user's: the handler, whose
// window may be half destroyed already, is not told.
PageControl::~PageControl() {
    quiet_ = true;
    DeleteChildren();
}

TabSheet* PageControl::AddPage(const std::string& name, const std::string& caption) {
    return new TabSheet(this, name, caption);
}

TabSheet* PageControl::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

int PageControl::ActivePageIndex() const { return static_cast<QTabWidget*>(Widget())->currentIndex(); }

// Moves to the page without firing OnChange; an index out of range is ignored.
void PageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount()) return;
    quiet_ = true;
    static_cast<QTabWidget*>(Widget())->setCurrentIndex(index);
    quiet_ = false;
}

// Leaves quiet_ alone, so OnChange fires as after a click. Choosing the current page does nothing.
void PageControl::Choose(int index) {
    if (index < 0 || index >= PageCount() || index == ActivePageIndex()) return;
    static_cast<QTabWidget*>(Widget())->setCurrentIndex(index);
}

// Only forgets the page and does not free it; the pages behind it move down by one index.
void PageControl::RemovePage(TabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
}

TabSheet::TabSheet(PageControl* control, const std::string& name, const std::string& caption)
    : Control(control, name, new Host<QWidget>), control_(control), caption_(caption) {
    auto* tabs = static_cast<QTabWidget*>(control->Widget());
    // The first tab added becomes current at once, which would otherwise reach OnChange.
    tabs->blockSignals(true);
    tabs->addTab(Widget(), ToQ(caption));
    tabs->blockSignals(false);
    control_->pages_.push_back(this);
}

TabSheet::~TabSheet() { control_->RemovePage(this); }

void TabSheet::SetCaption(const std::string& caption) {
    caption_ = caption;
    auto* tabs = static_cast<QTabWidget*>(control_->Widget());
    // Looked up by widget, so the tab is found wherever it now stands.
    tabs->setTabText(tabs->indexOf(Widget()), ToQ(caption));
}

ScrollBox::ScrollBox(Control* parent, const std::string& name)
    : Control(parent, name, new Host<QScrollArea>), inner_(new QWidget) {
    auto* area = static_cast<QScrollArea*>(Widget());
    area->setWidget(inner_);
    // The area must not fit the inner widget to itself, or the size set in Arranged would be lost.
    area->setWidgetResizable(false);
}

int ScrollBox::ContentWidth() const { return inner_->width(); }
int ScrollBox::ContentHeight() const { return inner_->height(); }

// Sizes the content to the farthest right and bottom edges: children at left 10, width 50 and left
// 40, width 30 give a width of 70. Without children it shrinks to 0 by 0.
void ScrollBox::Arranged() {
    int width = 0, height = 0;
    for (Control* child : Children()) {
        width = std::max(width, child->Left() + child->Width());
        height = std::max(height, child->Top() + child->Height());
    }
    inner_->resize(width, height);
}

HeaderControl::HeaderControl(Control* parent, const std::string& name)
    : Control(parent, name, new Host<QHeaderView>(Qt::Horizontal)) {
    auto* header = static_cast<QHeaderView*>(Widget());
    // A header view does not own its model, so the header is made the model's parent and frees it.
    header->setModel(new QStandardItemModel(0, 0, header));
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    QObject::connect(header, &QHeaderView::sectionResized, header, [this](int index) {
        if (!quiet_) Fire(OnSectionResize, index);
    });
    SetHeight(17);
}

void HeaderControl::AddSection(const std::string& text, int width) {
    auto* header = static_cast<QHeaderView*>(Widget());
    auto* model = static_cast<QStandardItemModel*>(header->model());
    int index = model->columnCount();
    // Inserting and sizing a section both signal a resize. The column must exist before it can be
    // given its text and width.
    quiet_ = true;
    model->insertColumn(index);
    model->setHeaderData(index, Qt::Horizontal, ToQ(text));
    header->resizeSection(index, width);
    quiet_ = false;
}

int HeaderControl::SectionCount() const { return static_cast<QHeaderView*>(Widget())->count(); }

std::string HeaderControl::SectionText(int index) const {
    if (index < 0 || index >= SectionCount()) return std::string();
    return FromQ(static_cast<QHeaderView*>(Widget())->model()->headerData(index, Qt::Horizontal).toString());
}

int HeaderControl::SectionWidth(int index) const {
    if (index < 0 || index >= SectionCount()) return 0;
    return static_cast<QHeaderView*>(Widget())->sectionSize(index);
}

void HeaderControl::SetSectionWidth(int index, int width) {
    if (index < 0 || index >= SectionCount()) return;
    // Keeps a width set by code from coming back through OnSectionResize.
    quiet_ = true;
    static_cast<QHeaderView*>(Widget())->resizeSection(index, width);
    quiet_ = false;
}

}  // namespace toolkit
