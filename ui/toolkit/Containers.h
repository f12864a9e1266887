#pragma once
// Page controls with their pages, the scroll box and the column header.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

namespace toolkit {

class TabSheet;

class PageControl : public Control {
public:
    PageControl(Control* parent, const std::string& name);
    ~PageControl() override;
    // A new page at the end; the page is a container for controls.
    TabSheet* AddPage(const std::string& name, const std::string& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* Page(int index) const;
    int ActivePageIndex() const;
    // From code: no change event.
    void SetActivePageIndex(int index);
    // The user's choice of a page.
    void Choose(int index);
    std::function<void()> OnChange;

    void RemovePage(TabSheet* page);

private:
    friend class TabSheet;
    std::vector<TabSheet*> pages_;
    bool quiet_ = false;
};

class TabSheet : public Control {
public:
    TabSheet(PageControl* control, const std::string& name, const std::string& caption);
    ~TabSheet() override;
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

private:
    PageControl* control_;
    std::string caption_;
};

// A container that scrolls when its controls reach beyond it.
class ScrollBox : public Control {
public:
    ScrollBox(Control* parent, const std::string& name);
    QWidget* ClientWidget() const override { return inner_; }
    // The scrolled area reaches to the controls' far edges.
    int ContentWidth() const;
    int ContentHeight() const;

protected:
    void Arranged() override;

private:
    QWidget* inner_;
};

// Column captions above a grid, with widths the user can drag.
class HeaderControl : public Control {
public:
    HeaderControl(Control* parent, const std::string& name);
    void AddSection(const std::string& text, int width);
    int SectionCount() const;
    std::string SectionText(int index) const;
    int SectionWidth(int index) const;
    void SetSectionWidth(int index, int width);
    // A section was resized by the user; its index.
    std::function<void(int index)> OnSectionResize;

private:
    bool quiet_ = false;
};

}  // namespace toolkit
