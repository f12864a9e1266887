#pragma once
// Lists whose items carry an object pointer: the drop-down list, the list
// box and the check list; and the radio group.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Control.h"

namespace toolkit {

// What the item lists share. Indexes run from 0; -1 is "none".
class ItemList : public Control {
public:
    virtual int Count() const = 0;
    virtual std::string ItemText(int index) const = 0;
    // Nullptr for an index out of range.
    virtual void* Object(int index) const = 0;
    virtual int AddItem(const std::string& text, void* object = nullptr) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual int ItemIndex() const = 0;
    // From code: no click or change event.
    virtual void SetItemIndex(int index) = 0;
    int IndexOf(const std::string& text) const;
    int IndexOfObject(const void* object) const;
    // The user's choice of an item.
    virtual void Choose(int index) = 0;

protected:
    using Control::Control;
};

enum class ComboStyle { DropDownList, DropDown };

class ComboBox : public ItemList {
public:
    ComboBox(Control* parent, const std::string& name, ComboStyle style = ComboStyle::DropDownList);
    int Count() const override;
    std::string ItemText(int index) const override;
    void* Object(int index) const override;
    int AddItem(const std::string& text, void* object = nullptr) override;
    void Clear() override;
    void Delete(int index) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void Choose(int index) override;
    // The chosen item's text, or the typed text of a DropDown.
    std::string Text() const;
    void SetText(const std::string& text);
    // The user chose an item or typed.
    std::function<void()> OnChange;

    void TypeReplacement(char key) override;
};

class ListBox : public ItemList {
public:
    ListBox(Control* parent, const std::string& name);
    int Count() const override;
    std::string ItemText(int index) const override;
    void* Object(int index) const override;
    int AddItem(const std::string& text, void* object = nullptr) override;
    void Clear() override;
    void Delete(int index) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void Choose(int index) override;
    // Several items may be selected: a click selects one, Ctrl and a click
    // adds or removes one, Shift and a click selects a run.
    void SetMultiSelect(bool multi);
    bool MultiSelect() const;
    bool Selected(int index) const;
    // From code: no click event.
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The user chose an item.
    std::function<void()> OnClick;
    // A double click on an item.
    std::function<void()> OnDblClick;
    // The centre of the item in the control's pixels, after scrolling it
    // into view; false out of range.
    bool ItemPoint(int index, int& x, int& y) const;
    // Lines of this height, each drawn by OnDrawItem when it is set (within
    // its rectangle, in the list's pixels), as usual otherwise; 0 gives the
    // usual height again.
    void SetOwnerDraw(int itemHeight);
    int ItemHeight() const { return itemHeight_; }
    std::function<void(Canvas& canvas, int index, const Rect& rect, bool selected)> OnDrawItem;

protected:
    friend class ListBoxWidget;
    int itemHeight_ = 0;
    ListBox(Control* parent, const std::string& name, bool checks);
    bool quiet_ = false;
};

class CheckListBox : public ListBox {
public:
    CheckListBox(Control* parent, const std::string& name);
    bool Checked(int index) const;
    // From code: no event.
    void SetChecked(int index, bool checked);
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    // The user's toggle of a check; a disabled item does not change.
    void ToggleCheck(int index);
    std::function<void()> OnClickCheck;
};

// Radio buttons in columns, filled column by column.
class RadioGroup : public Control {
public:
    RadioGroup(Control* parent, const std::string& name, const std::string& caption = std::string());
    void SetCaption(const std::string& caption);
    void AddItem(const std::string& text);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    std::string ItemText(int index) const;
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const;
    // From code: the click event runs too, as a click does.
    void SetItemIndex(int index);
    void Choose(int index);
    // A disabled item shows greyed and the user cannot choose it; code may
    // still select it.
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);
    std::function<void()> OnClick;

private:
    void Arrange();
    std::vector<std::string> items_;
    std::vector<bool> enabled_;
    int columns_ = 1;
};

}  // namespace toolkit
