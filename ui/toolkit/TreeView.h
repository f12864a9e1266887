#pragma once
// A tree of nodes with a text and an object pointer each.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/toolkit/Control.h"

class QTreeWidgetItem;

namespace toolkit {

class TreeView;

class TreeNode {
public:
    std::string Text() const;
    void SetText(const std::string& text);
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    // Nullptr for a top node.
    TreeNode* Parent() const;
    int Count() const;
    // Nullptr out of range.
    TreeNode* Item(int index) const;
    bool Expanded() const;
    void SetExpanded(bool expanded);

private:
    friend class TreeView;
    TreeNode(TreeView* tree, QTreeWidgetItem* item, void* data) : tree_(tree), item_(item), data_(data) {}
    TreeView* tree_;
    QTreeWidgetItem* item_;
    void* data_;
};

class TreeView : public Control {
public:
    TreeView(Control* parent, const std::string& name);
    ~TreeView() override;

    // A node under the parent (a top node for nullptr), after its last child.
    TreeNode* Add(TreeNode* parent, const std::string& text, void* data = nullptr);
    // The node and everything under it.
    void Delete(TreeNode* node);
    void Clear();
    int TopCount() const;
    TreeNode* Top(int index) const;
    // The first node, depth first, with the text.
    TreeNode* Find(const std::string& text) const;
    TreeNode* Selected() const;
    // From code: no change event.
    void SetSelected(TreeNode* node);
    // The user's choice of a node: OnChanging, then OnChange.
    void Choose(TreeNode* node);
    void FullExpand();
    void FullCollapse();
    // Before the user's choice (click, keys, Choose) selects the node; a
    // handler that clears `allow` keeps the selection where it is.
    std::function<void(TreeNode* node, bool& allow)> OnChanging;
    // After the selection moved to the node.
    std::function<void(TreeNode* node)> OnChange;

    TreeNode* NodeOf(QTreeWidgetItem* item) const;
    // The centre of the node's text in the control's pixels, after
    // expanding its parents and scrolling it into view.
    bool NodePoint(TreeNode* node, int& x, int& y);
    // Qt side: true when the selection may move to the item.
    bool AllowChange(QTreeWidgetItem* item);
    bool Quiet() const { return quiet_; }

private:
    void Forget(QTreeWidgetItem* item);
    std::map<QTreeWidgetItem*, std::unique_ptr<TreeNode>> nodes_;
    bool quiet_ = false;
};

}  // namespace toolkit
