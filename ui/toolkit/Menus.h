#pragma once
// Main menu and pop-up menu with their items. A caption "-" makes a
// separator.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

class QAction;
class QMenu;
class QMenuBar;

namespace toolkit {

class MenuItem : public Component {
public:
    // Items are made by their menu or parent item.
    MenuItem(Form* form, const std::string& name, const std::string& caption, QAction* action);
    ~MenuItem() override;

    // A sub-item at the end of this item's sub-menu.
    MenuItem* Add(const std::string& name, const std::string& caption,
                  std::function<void()> onClick = nullptr);
    const std::vector<MenuItem*>& Items() const { return items_; }
    MenuItem* ParentItem() const { return parent_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Checked() const;
    void SetChecked(bool checked);
    // Visible and enabled, and so is every item above it.
    bool Usable() const;
    // Runs the click handler, as choosing the item does.
    void Click();

    std::function<void()> OnClick;

    QAction* GetAction() const { return action_; }

private:
    QMenu* SubMenu();

    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    std::string caption_;
    QAction* action_;
    QMenu* menu_ = nullptr;
};

// The menu bar of a form.
class MainMenu : public Component {
public:
    MainMenu(Form* form, const std::string& name);
    ~MainMenu() override;
    MenuItem* Add(const std::string& name, const std::string& caption,
                  std::function<void()> onClick = nullptr);
    const std::vector<MenuItem*>& Items() const { return items_; }
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;
    std::vector<MenuItem*> items_;
};

class PopupMenu : public Component {
public:
    PopupMenu(Form* form, const std::string& name);
    ~PopupMenu() override;
    MenuItem* Add(const std::string& name, const std::string& caption,
                  std::function<void()> onClick = nullptr);
    const std::vector<MenuItem*>& Items() const { return items_; }
    // Shows the menu at screen point (x, y) and waits for the choice.
    void Popup(int x, int y);
    // Runs before the menu shows.
    std::function<void()> OnPopup;

    QMenu* Menu() const { return menu_; }

private:
    QMenu* menu_;
    std::vector<MenuItem*> items_;
};

}  // namespace toolkit
