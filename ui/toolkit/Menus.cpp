/*
 * Builds menus as trees of items, each item paired with a Qt action that shows it and reports the
 * user's choice. The Add methods go through MakeItem, which puts the action into the right Qt menu
 * or bar and hooks up the handler. Each menu or item owns the items added to it and deletes them
 * before the Qt menu that holds their actions.
 */
#include "ui/toolkit/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "ui/toolkit/Form.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

MenuItem* MakeItem(Form* form, const std::string& name, const std::string& caption,
                   std::function<void()> onClick, QWidget* menu) {
    // A separator with a text draws the text in some styles.
    bool separator = caption == "-";
    auto* action = new QAction(separator ? QString() : ToQ(caption), menu);
    action->setSeparator(separator);
    menu->addAction(action);
    auto* item = new MenuItem(form, name, caption, action);
    item->OnClick = std::move(onClick);
    return item;
}

}  // namespace

MenuItem::MenuItem(Form* form, const std::string& name, const std::string& caption, QAction* action)
    : Component(form, name), caption_(caption), action_(action) {
    // The action is also the context of the connection, so deleting it ends the calls into this
    // item.
    QObject::connect(action_, &QAction::triggered, action_, [this] { Fire(OnClick); });
}

MenuItem::~MenuItem() {
    while (!items_.empty()) {
        // The sub-items go first: their actions are children of menu_, and deleting the menu first
        // would delete those actions a second time here.
        delete items_.back();
        items_.pop_back();
    }
    delete menu_;
    delete action_;
}

QMenu* MenuItem::SubMenu() {
    // Made on the first Add, because an action with a menu opens it instead of being triggered.
    // setMenu does not take ownership, so the destructor deletes it.
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_);
    }
    return menu_;
}

MenuItem* MenuItem::Add(const std::string& name, const std::string& caption, std::function<void()> onClick) {
    MenuItem* item = MakeItem(form_, name, caption, std::move(onClick), SubMenu());
    item->parent_ = this;
    items_.push_back(item);
    return item;
}

void MenuItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    action_->setText(ToQ(caption));
}

bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Checked() const { return action_->isChecked(); }

void MenuItem::SetChecked(bool checked) {
    // Qt shows a check only on a checkable action.
    action_->setCheckable(true);
    action_->setChecked(checked);
}

bool MenuItem::Usable() const {
    // Climbs to the top item, whose parent_ is null; one hidden or disabled item on the way is
    // enough for false.
    for (const MenuItem* item = this; item; item = item->parent_)
        if (!item->Visible() || !item->Enabled()) return false;
    return true;
}

void MenuItem::Click() { Fire(OnClick); }

MainMenu::MainMenu(Form* form, const std::string& name) : Component(form, name), bar_(new QMenuBar) {
    form->Adopt(this);
    form->SetMenu(this);
}

MainMenu::~MainMenu() {
    while (!items_.empty()) {
        delete items_.back();
        items_.pop_back();
    }
    // The form must let go of the bar before it is deleted; a menu set on the form in the meantime
    // is left alone.
    if (form_ && form_->Menu() == this) form_->SetMenu(nullptr);
    delete bar_;
}

MenuItem* MainMenu::Add(const std::string& name, const std::string& caption, std::function<void()> onClick) {
    MenuItem* item = MakeItem(form_, name, caption, std::move(onClick), bar_);
    items_.push_back(item);
    if (form_) form_->LayoutFrame();
    return item;
}

PopupMenu::PopupMenu(Form* form, const std::string& name) : Component(form, name), menu_(new QMenu) {
    if (form) form->Adopt(this);
}

PopupMenu::~PopupMenu() {
    while (!items_.empty()) {
        delete items_.back();
        items_.pop_back();
    }
    delete menu_;
}

MenuItem* PopupMenu::Add(const std::string& name, const std::string& caption, std::function<void()> onClick) {
    MenuItem* item = MakeItem(form_, name, caption, std::move(onClick), menu_);
    items_.push_back(item);
    return item;
}

void PopupMenu::Popup(int x, int y) {
    // Fired before exec, so the handler can still change the items about to be shown.
    Fire(OnPopup);
    // exec runs its own event loop and returns when the menu closes.
    menu_->exec(QPoint(x, y));
}

}  // namespace toolkit
