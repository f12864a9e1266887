#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/TreeView.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;

class GridForm : public Form {
public:
    GridForm() : Form("GridForm") {
        SetClientSize(300, 200);
        grid = new StringGrid(this, "Grid");
        grid->SetAlign(Align::Client);
    }
    StringGrid* grid;
};

using GridTest = WindowTest;

TEST_F(GridTest, CellsKeepTheirAddressesAsTheGridGrowsAndFixedPartsChange) {
    struct Case {
        int fixedCols, fixedRows;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.fixedCols << " fixed columns, " << c.fixedRows << " fixed rows");
        auto* form = new GridForm;
        StringGrid& g = *form->grid;
        g.SetFixedCols(c.fixedCols);
        g.SetFixedRows(c.fixedRows);
        g.SetColCount(3);
        g.SetRowCount(2);
        EXPECT_EQ(g.ColCount(), 3);
        EXPECT_EQ(g.RowCount(), 2);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row) g.SetCells(col, row, std::to_string(col) + "ч" + std::to_string(row));
        g.SetRowCount(7);
        g.SetColCount(4);
        EXPECT_EQ(g.RowCount(), 7);
        EXPECT_EQ(g.ColCount(), 4);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                EXPECT_EQ(g.Cells(col, row), std::to_string(col) + "ч" + std::to_string(row));
        EXPECT_EQ(g.Cells(3, 6), "");
        g.SetCells(3, 6, "край");
        EXPECT_EQ(g.Cells(3, 6), "край");
        EXPECT_EQ(g.Cells(4, 0), "");
        EXPECT_THROW(g.SetCells(4, 0, "x"), std::out_of_range);
        EXPECT_THROW(g.SetCells(0, 7, "x"), std::out_of_range);
        // The fixed parts change; every cell keeps its text.
        g.SetFixedRows(1 - c.fixedRows);
        g.SetFixedCols(1 - c.fixedCols);
        EXPECT_EQ(g.Cells(0, 0), "0ч0");
        EXPECT_EQ(g.Cells(2, 1), "2ч1");
        EXPECT_EQ(g.Cells(3, 6), "край");
        g.SetRowCount(1);
        EXPECT_EQ(g.Cells(0, 0), "0ч0");
        EXPECT_EQ(g.Cells(2, 1), "");
        form->Free();
    }
}

TEST_F(GridTest, EditingReportsTheTextAtEveryKeystroke) {
    auto* form = new GridForm;
    form->Show();
    StringGrid& g = *form->grid;
    g.SetCells(2, 3, "старое");
    std::vector<std::string> seen;
    g.OnSetEditText = [&](int col, int row, const std::string& value) {
        EXPECT_EQ(col, 2);
        EXPECT_EQ(row, 3);
        seen.push_back(value);
    };
    EXPECT_FALSE(g.EditCell(2, 3, "1,5")) << "editing is off";
    g.SetEditing(true);
    EXPECT_FALSE(g.EditCell(0, 3, "1")) << "a fixed cell";
    ASSERT_TRUE(g.EditCell(2, 3, "1,5я"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1,", "1,5", "1,5я"}));
    EXPECT_EQ(g.Cells(2, 3), "1,5я");
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
    // A refused cell is not entered.
    g.OnSelectCell = [](int, int row, bool& can) { can = row != 4; };
    seen.clear();
    EXPECT_FALSE(g.EditCell(2, 4, "9"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(GridTest, MouseUpFindsTheCellAndTextWidthGrowsWithTheText) {
    auto* form = new GridForm;
    form->Show();
    StringGrid& g = *form->grid;
    int upCol = -1, upRow = -1;
    g.OnMouseUp = [&](int button, int, int x, int y) {
        EXPECT_EQ(button, 1);
        EXPECT_TRUE(g.MouseToCell(x, y, upCol, upRow));
    };
    g.ClickCell(3, 2, 1);
    EXPECT_EQ(upCol, 3);
    EXPECT_EQ(upRow, 2);
    EXPECT_EQ(g.Col(), 3);
    int col = -1, row = -1;
    ASSERT_TRUE(g.MouseToCell(2, 2, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_GT(g.TextWidth("ширина"), g.TextWidth("шир"));
    EXPECT_GT(g.TextWidth("ш"), 0);
}

TEST_F(GridTest, SelectionRectangleCountsFixedParts) {
    auto* form = new GridForm;
    form->Show();
    StringGrid& g = *form->grid;
    g.SetRangeSelect(true);
    g.SetSelection({1, 2, 3, 4});
    EXPECT_EQ(g.Selection(), (GridRect{1, 2, 3, 4}));
    // Fixed cells cannot be selected: the rectangle starts after them.
    g.SetSelection({0, 0, 2, 1});
    EXPECT_EQ(g.Selection(), (GridRect{1, 1, 2, 1}));
}

TEST_F(GridTest, CellCheckBoxHidesWhileItsCellIsScrolledAway) {
    auto* form = new GridForm;
    StringGrid& g = *form->grid;
    g.SetColCount(3);
    g.SetRowCount(60);
    g.SetRowHeight(20);
    CheckBox* box = g.AddCellCheckBox(2, 3, "Check3");
    form->Show();
    driver.RunUntilIdle();
    int tops = 0;
    g.OnTopLeftChanged = [&] { ++tops; };
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(g.TopRow(), 1);
    g.SetTopRow(30);
    driver.RunUntilIdle();
    EXPECT_EQ(g.TopRow(), 30);
    EXPECT_EQ(tops, 1);
    EXPECT_FALSE(box->Visible());
    g.SetTopRow(1);
    driver.RunUntilIdle();
    EXPECT_TRUE(box->Visible());
    // Over its cell: the cell under the box's centre is (2, 3).
    EXPECT_EQ(box->Parent(), &g);
}

class ListForm : public Form {
public:
    ListForm() : Form("ListForm") {
        SetClientSize(300, 200);
        list = new ValueListEditor(this, "Values");
        list->SetAlign(Align::Client);
        list->SetTitleCaptions("Параметр", "Значение");
        other = new Edit(this, "Other");
        other->SetAlign(Align::Bottom);
    }
    ValueListEditor* list;
    Edit* other;
};

TEST_F(GridTest, ValueListKeysAreUniqueAndRowsAreFound) {
    auto* form = new ListForm;
    ValueListEditor& v = *form->list;
    EXPECT_EQ(v.RowCount(), 1);
    EXPECT_EQ(v.Cells(0, 0), "Параметр");
    EXPECT_EQ(v.InsertRow("a", "1", true), 1);
    EXPECT_EQ(v.InsertRow("b", "2", true), 2);
    EXPECT_EQ(v.InsertRow("с", "3", true), 3);
    EXPECT_THROW(v.InsertRow("b", "9", true), std::invalid_argument);
    EXPECT_EQ(v.DataRows(), 3);
    int row = 0;
    ASSERT_TRUE(v.FindRow("с", row));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(v.FindRow("d", row));
    v.SetValues("b", "двадцать");
    v.SetValues("d", "4");
    EXPECT_EQ(v.Values("b"), "двадцать");
    EXPECT_EQ(v.Key(4), "d");
    v.DeleteRow(1);
    EXPECT_EQ(v.Key(1), "b");
    EXPECT_EQ(v.DataRows(), 3);
    // Inserted before the current row.
    v.SetFocusCell(1, 2);
    EXPECT_EQ(v.InsertRow("e", "5", false), 2);
    EXPECT_EQ(v.Key(3), "с");
    v.SetKeyUnique(false);
    EXPECT_EQ(v.InsertRow("b", "again", true), 5);
    form->Free();
}

TEST_F(GridTest, ValueListValidatesTheValueCellItLeaves) {
    auto* form = new ListForm;
    form->Show();
    ValueListEditor& v = *form->list;
    v.InsertRow("alpha", "0.05", true);
    v.InsertRow("n", "100", true);
    struct Seen {
        int col, row;
        std::string key, value;
    };
    std::vector<Seen> seen;
    v.OnValidate = [&](int col, int row, const std::string& key, const std::string& value) {
        seen.push_back({col, row, key, value});
    };
    driver.RunUntilIdle();
    form->other->SetFocus();
    int enters = 0, exits = 0;
    v.OnEnter = [&] { ++enters; };
    v.OnExit = [&] { ++exits; };
    v.SetFocus();
    driver.RunUntilIdle();
    ASSERT_TRUE(v.Focused());
    EXPECT_FALSE(v.EditCell(0, 1, "beta")) << "keys are not edited";
    ASSERT_TRUE(v.EditCell(1, 1, "0,1"));
    driver.RunUntilIdle();
    EXPECT_EQ(enters, 1) << "the cell editor's focus is the grid's";
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(seen.empty()) << "still in the cell";
    v.ClickCell(1, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].col, 1);
    EXPECT_EQ(seen[0].row, 1);
    EXPECT_EQ(seen[0].key, "alpha");
    EXPECT_EQ(seen[0].value, "0,1");
    EXPECT_EQ(v.Values("alpha"), "0,1");
    EXPECT_EQ(exits, 0);
    form->other->SetFocus();
    driver.RunUntilIdle();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GridTest, TreeKeepsOrderObjectsAndSelection) {
    auto* form = new GridForm;
    auto* tree = new TreeView(form, "Tree");
    int a = 1, b = 2, c = 3;
    TreeNode* root = tree->Add(nullptr, "Модели", &a);
    TreeNode* second = tree->Add(nullptr, "Выборки", &b);
    TreeNode* child1 = tree->Add(root, "Первая");
    TreeNode* child2 = tree->Add(root, "Вторая", &c);
    tree->Add(child2, "Лист");
    ASSERT_EQ(tree->TopCount(), 2);
    EXPECT_EQ(tree->Top(0), root);
    EXPECT_EQ(tree->Top(1), second);
    EXPECT_EQ(tree->Top(2), nullptr);
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Item(0), child1);
    EXPECT_EQ(root->Item(1)->Data(), &c);
    EXPECT_EQ(child2->Parent(), root);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(tree->Find("Лист")->Parent(), child2);
    EXPECT_EQ(tree->Find("нет"), nullptr);
    EXPECT_EQ(second->Data(), &b);

    std::vector<void*> changes;
    tree->OnChange = [&](TreeNode* node) { changes.push_back(node ? node->Data() : nullptr); };
    tree->SetSelected(second);
    EXPECT_TRUE(changes.empty());
    tree->Choose(child2);
    EXPECT_EQ(tree->Selected(), child2);
    EXPECT_EQ(changes, std::vector<void*>{&c});

    tree->FullExpand();
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(child2->Expanded());
    tree->Delete(child2);
    EXPECT_EQ(root->Count(), 1);
    EXPECT_EQ(tree->Find("Лист"), nullptr);
    tree->Clear();
    EXPECT_EQ(tree->TopCount(), 0);
    EXPECT_EQ(tree->Selected(), nullptr);
    form->Free();
}

TEST_F(GridTest, ClipboardKeepsCyrillicAndGivesCarriageReturnsToBareLineFeeds) {
    struct Case {
        std::string written, read;
    };
    for (const Case& c : {Case{"Выборка\tЗначение\r\n1,5\t2\r\n", "Выборка\tЗначение\r\n1,5\t2\r\n"},
                          Case{"a\tb\n1\t2\n", "a\tb\r\n1\t2\r\n"}, Case{"\nя\r\nб\n", "\r\nя\r\nб\r\n"},
                          Case{"", ""}}) {
        SetClipboardText(c.written);
        EXPECT_EQ(ClipboardText(), c.read) << c.written;
    }
}

}  // namespace
