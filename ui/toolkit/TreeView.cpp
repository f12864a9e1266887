/*
 * Keeps a TreeNode for each item of a QTreeWidget, paired through a map from item to node. A move
 * made in the view goes through the selection model below, which asks OnChanging first; once the
 * current item has moved, the currentChanged signal fires OnChange. Changes made from code set
 * quiet_ while they touch the widget, which silences both handlers. Items and map entries have to
 * come and go together, since a node reads its text and children straight from its item.
 */
#include "ui/toolkit/TreeView.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

QTreeWidget* Tree(const TreeView* tree) { return static_cast<QTreeWidget*>(tree->Widget()); }

// Every move of the current node the view makes (mouse, keys, search) asks
// the tree first; a refused one selects nothing either.
class GuardedSelection : public QItemSelectionModel {
public:
    GuardedSelection(QTreeWidget* widget, TreeView* tree)
        : QItemSelectionModel(widget->model(), widget), widget_(widget), tree_(tree) {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        refused_ = false;
        // AllowChange comes last, so the handler is asked just for a real move: a click on the
        // current node or on empty space does not reach it.
        if (!tree_->Quiet() && index.isValid() && index != currentIndex() &&
            !tree_->AllowChange(widget_->itemFromIndex(index))) {
            // The view may still call select() after this refusal; the flag lets those calls be
            // dropped until the next setCurrentIndex.
            refused_ = true;
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    // What the view selects after a refused move; the tree's own changes
    // from code always go through.
    void select(const QModelIndex& index, SelectionFlags command) override {
        if (refused_ && !tree_->Quiet() && index != currentIndex()) return;
        QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection& selection, SelectionFlags command) override {
        // A selection that includes the current index passes even after a refusal, so the node
        // that stayed current can remain highlighted.
        if (refused_ && !tree_->Quiet() && !selection.contains(currentIndex())) return;
        QItemSelectionModel::select(selection, command);
    }

private:
    QTreeWidget* widget_;
    TreeView* tree_;
    bool refused_ = false;
};

}  // namespace

std::string TreeNode::Text() const { return FromQ(item_->text(0)); }
void TreeNode::SetText(const std::string& text) { item_->setText(0, ToQ(text)); }
TreeNode* TreeNode::Parent() const { return tree_->NodeOf(item_->parent()); }
int TreeNode::Count() const { return item_->childCount(); }
TreeNode* TreeNode::Item(int index) const { return tree_->NodeOf(item_->child(index)); }
bool TreeNode::Expanded() const { return item_->isExpanded(); }
void TreeNode::SetExpanded(bool expanded) { item_->setExpanded(expanded); }

TreeView::TreeView(Control* parent, const std::string& name) : Control(parent, name, new Host<QTreeWidget>) {
    QTreeWidget* tree = Tree(this);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionModel(new GuardedSelection(tree, this));
    // Connected after setSelectionModel, because the signal has to come from the guarded model and
    // not from the one it replaced.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, tree,
                     [this, tree](const QModelIndex& current) {
                         if (!quiet_) Fire(OnChange, NodeOf(tree->itemFromIndex(current)));
                     });
}

TreeView::~TreeView() {
    // Clearing can move the current item, so the items go while nodes_ still exists and with
    // OnChange silenced.
    quiet_ = true;
    Tree(this)->clear();
}

// A null or unknown item gives nullptr. Parent, Item, Top and Selected rely on this when Qt finds
// no item.
TreeNode* TreeView::NodeOf(QTreeWidgetItem* item) const {
    auto it = nodes_.find(item);
    return it == nodes_.end() ? nullptr : it->second.get();
}

TreeNode* TreeView::Add(TreeNode* parent, const std::string& text, void* data) {
    auto* item = new QTreeWidgetItem(QStringList(ToQ(text)));
    if (parent)
        parent->item_->addChild(item);
    else
        Tree(this)->addTopLevelItem(item);
    // The map owns the node, so the returned pointer holds until the node or one above it is
    // deleted, or the tree is cleared or destroyed.
    auto& node = nodes_[item];
    node.reset(new TreeNode(this, item, data));
    return node.get();
}

// Drops the map entries of a whole subtree, children first. The items must still be alive, as the
// walk reads their children.
void TreeView::Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
    nodes_.erase(item);
}

void TreeView::Delete(TreeNode* node) {
    if (!node) return;
    // Taken before Forget, which frees the node itself. Deleting the item then deletes its child
    // items too.
    QTreeWidgetItem* item = node->item_;
    quiet_ = true;
    Forget(item);
    delete item;
    quiet_ = false;
}

void TreeView::Clear() {
    quiet_ = true;
    Tree(this)->clear();
    nodes_.clear();
    quiet_ = false;
}

int TreeView::TopCount() const { return Tree(this)->topLevelItemCount(); }
TreeNode* TreeView::Top(int index) const { return NodeOf(Tree(this)->topLevelItem(index)); }

// Compares the whole text, and tests a node's descendants before its next sibling: with B under
// top node A and another B at the top after A, the nested one is returned.
TreeNode* TreeView::Find(const std::string& text) const {
    std::function<TreeNode*(TreeNode*)> search = [&](TreeNode* node) -> TreeNode* {
        if (node->Text() == text) return node;
        for (int i = 0; i < node->Count(); ++i)
            if (TreeNode* found = search(node->Item(i))) return found;
        return nullptr;
    };
    for (int i = 0; i < TopCount(); ++i)
        if (TreeNode* found = search(Top(i))) return found;
    return nullptr;
}

TreeNode* TreeView::Selected() const { return NodeOf(Tree(this)->currentItem()); }

void TreeView::SetSelected(TreeNode* node) {
    quiet_ = true;
    Tree(this)->setCurrentItem(node ? node->item_ : nullptr);
    quiet_ = false;
}

bool TreeView::AllowChange(QTreeWidgetItem* item) {
    bool allow = true;
    Fire(OnChanging, NodeOf(item), allow);
    return allow;
}

// Choosing the node already selected skips OnChanging but still fires OnChange. SetSelected is
// quiet, so OnChange is fired here by hand, once.
void TreeView::Choose(TreeNode* node) {
    if (node != Selected() && !AllowChange(node ? node->item_ : nullptr)) return;
    SetSelected(node);
    Fire(OnChange, node);
}

bool TreeView::NodePoint(TreeNode* node, int& x, int& y) {
    if (!node) return false;
    QTreeWidget* tree = Tree(this);
    // An item under a collapsed parent has no visible rectangle, so each ancestor is opened before
    // scrolling and measuring.
    for (QTreeWidgetItem* up = node->item_->parent(); up; up = up->parent()) up->setExpanded(true);
    tree->scrollToItem(node->item_);
    QRect rect = tree->visualItemRect(node->item_);
    if (!rect.isValid()) return false;
    // visualItemRect counts from the viewport's corner; mapping adds the viewport's offset inside
    // the control.
    QPoint at = tree->viewport()->mapTo(tree, rect.center());
    x = at.x();
    y = at.y();
    return true;
}

void TreeView::FullExpand() { Tree(this)->expandAll(); }
void TreeView::FullCollapse() { Tree(this)->collapseAll(); }

}  // namespace toolkit
