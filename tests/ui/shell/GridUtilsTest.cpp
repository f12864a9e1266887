/*
 * Checks the grid's clipboard work from the bottom up: splitting text into cells, then pasting,
 * copying, clearing and numbering headers on a small grid, then the same operations through keys,
 * mouse and menu, at the end in the table editor window. Two pieces of state link the steps: the
 * clipboard, which a test fills before a paste or reads after a copy, and the focused cell, where
 * a paste puts its first cell. So the text and the focus have to be set before the paste they
 * belong to. Row 0 and column 0 hold headers, and data begins at (1, 1).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/shell/GridUtils.h"
#include "ui/shell/TextRedactorTestF.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using namespace shellui;
using varko::test::WindowTest;
using Rows = std::vector<std::vector<std::string>>;

// The smallest window that can hold a grid under test. Its name and the grid's name are the
// strings the driver calls use to find them.
class GridForm : public Form {
public:
    // Both counts include the header row and column, so GridForm(3, 3) has only four data cells,
    // (1, 1) to (2, 2).
    GridForm(int cols, int rows) : Form("GridForm") {
        SetClientSize(420, 260);
        grid = new StringGrid(this, "Grid");
        grid->SetAlign(Align::Client);
        grid->SetDefaultColWidth(40);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        // Lets the tests select a block of cells, which the copy and clear tests work on.
        grid->SetRangeSelect(true);
    }
    // Row by row from (1, 1): what the data cells hold.
    Rows Data() const {
        // Headers are left out, so the result can be compared directly with the rows of the pasted
        // text. A grid with only its header row gives no rows at all.
        Rows rows;
        for (int r = 1; r < grid->RowCount(); ++r) {
            rows.emplace_back();
            for (int c = 1; c < grid->ColCount(); ++c) rows.back().push_back(grid->Cells(c, r));
        }
        return rows;
    }
    StringGrid* grid;
};

using GridUtilsTest = WindowTest;

// Only CR LF ends a row, and whatever follows the last one is dropped: "a\tb\r\nc" gives one row
// of two cells, while text without any CR LF gives none. A bare CR LF is still a row, with one
// empty cell. Rows keep their own lengths, and the widest length is reported beside them.
TEST(SplitClipboardText, CellsRowsAndTheDroppedLastRow) {
    struct Case {
        std::string text;
        Rows rows;
        int widest;
    } cases[] = {
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}, 2},
        {"", {}, 0},
        {"без конца строки", {}, 0},
        {"a\tb\r\nc", {{"a", "b"}}, 2},
        {"\r\n", {{""}}, 1},
        // Lone CR and LF belong to the cell; blanks are kept.
        {"a\rb\nc \t\r\n", {{"a\rb\nc ", ""}}, 2},
        {"1\r\n1\t2\t3\t4\r\nx\ty\r\n", {{"1"}, {"1", "2", "3", "4"}, {"x", "y"}}, 4},
        {"\t\t\r\n\r\r\n", {{"", "", ""}, {"\r"}}, 3},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so the cases without rows prove that 0 is really
        // written.
        int widest = -1;
        EXPECT_EQ(SplitClipboardText(c.text, widest), c.rows) << c.text;
        EXPECT_EQ(widest, c.widest) << c.text;
    }
}

// The focus cell receives the first cell of the text, and a fixed paste drops what doesn't fit.
// Transposing turns text rows into columns, so 1 2 / 3 4 arrives as 1 3 / 2 4.
TEST_F(GridUtilsTest, PasteStraightAndTransposedAtTheFocus) {
    auto* form = new GridForm(3, 3);
    form->Show();
    SetClipboardText("1\t2\r\n3\t4\r\n");
    driver.ClickCell("GridForm", "Grid", 1, 1);
    GridPaste(*form->grid, kPasteFixed);
    EXPECT_EQ(form->Data(), (Rows{{"1", "2"}, {"3", "4"}}));
    GridClearAll(*form->grid);
    // No new click or clipboard text is needed here: clearing the data leaves the focus at (1, 1),
    // and pasting leaves the text in the clipboard.
    GridPasteTransposed(*form->grid, kPasteFixed);
    EXPECT_EQ(form->Data(), (Rows{{"1", "3"}, {"2", "4"}}));
    // At (2, 2) the rest falls beyond the fixed grid and is dropped.
    GridClearAll(*form->grid);
    driver.ClickCell("GridForm", "Grid", 2, 2);
    GridPaste(*form->grid, kPasteFixed);
    EXPECT_EQ(form->Data(), (Rows{{"", ""}, {"", "1"}}));
    EXPECT_EQ(form->grid->ColCount(), 3);
    EXPECT_EQ(form->grid->RowCount(), 3);
    // No text: nothing happens.
    SetClipboardText("");
    // Even the mode that may grow the grid must not overwrite cells with blanks when there is no
    // text.
    GridPaste(*form->grid, kPasteGrowBoth);
    EXPECT_EQ(form->Data(), (Rows{{"", ""}, {"", "1"}}));
}

// Mode 0 grows both ways, 2 only columns, 3 only rows, and 1 nothing; 7 acts like 1. Growth stops
// at the last cell needed: in mode 0 two cells from column 3 reach column 4, so 5 columns, and
// three rows from row 5 reach row 7, so 8 rows. Transposed, the same text needs columns 3 to 5 and
// rows 5 to 6, so 6 columns and 7 rows.
TEST_F(GridUtilsTest, ModesDecideWhichWayTheGridGrows) {
    // Three text rows of two cells at the last row (5) and last column (3)
    // of a grid of 4 columns and 6 rows.
    struct Case {
        int mode;
        bool transposed;
        int cols, rows;
        std::vector<std::string> written;  // cells "col,row" holding text
    } cases[] = {
        {0, false, 5, 8, {"3,5", "4,5", "3,6", "4,6", "3,7", "4,7"}},
        {1, false, 4, 6, {"3,5"}},
        {2, false, 5, 6, {"3,5", "4,5"}},
        {3, false, 4, 8, {"3,5", "3,6", "3,7"}},
        {7, false, 4, 6, {"3,5"}},
        // Transposed: text rows go to columns 3, 4, 5, their cells to rows 5, 6.
        {0, true, 6, 7, {"3,5", "4,5", "5,5", "3,6", "4,6", "5,6"}},
        {1, true, 4, 6, {"3,5"}},
        {2, true, 6, 6, {"3,5", "4,5", "5,5"}},
        {3, true, 4, 7, {"3,5", "3,6"}},
    };
    for (const Case& c : cases) {
        // A new form for each case, since a growing paste would change the starting size of the
        // next one.
        auto* form = new GridForm(4, 6);
        form->Show();
        SetClipboardText("a\tb\r\nc\td\r\ne\tf\r\n");
        form->grid->SetFocusCell(3, 5);
        if (c.transposed)
            GridPasteTransposed(*form->grid, c.mode);
        else
            GridPaste(*form->grid, c.mode);
        std::vector<std::string> written;
        // Scans the headers too, so a stray write there would be noticed. The order is row by row,
        // which is why the expected lists are sorted by row first.
        for (int r = 0; r < form->grid->RowCount(); ++r)
            for (int col = 0; col < form->grid->ColCount(); ++col)
                if (!form->grid->Cells(col, r).empty())
                    written.push_back(std::to_string(col) + "," + std::to_string(r));
        const std::string what = "mode " + std::to_string(c.mode) + (c.transposed ? " transposed" : "");
        EXPECT_EQ(written, c.written) << what;
        EXPECT_EQ(form->grid->ColCount(), c.cols) << what;
        EXPECT_EQ(form->grid->RowCount(), c.rows) << what;
        // The last cell of the text lies in both a new column and a new row: 3 + 1 and 5 + 2.
        // ShownText checks that the grid presents it, beyond merely storing it.
        if (!c.transposed && c.mode == 0) {
            EXPECT_EQ(form->grid->ShownText(4, 7), "f") << "shown after growing";
        }
        form->Free();
    }
}

// The first row has one cell and the second has four, so from column 1 the grid needs 1 + 4 = 5
// columns. Growing by the first row alone would lose "3" and "4". The short row leaves its other
// cells empty.
TEST_F(GridUtilsTest, TheWidestRowDecidesTheColumns) {
    auto* form = new GridForm(3, 3);
    form->Show();
    SetClipboardText("1\r\n1\t2\t3\t4\r\n");
    form->grid->SetFocusCell(1, 1);
    GridPaste(*form->grid, kPasteGrowBoth);
    EXPECT_EQ(form->grid->ColCount(), 5);
    EXPECT_EQ(form->Data(), (Rows{{"1", "", "", ""}, {"1", "2", "3", "4"}}));
}

TEST_F(GridUtilsTest, CopyGivesTheSelectionAndPastesBackUnchanged) {
    auto* form = new GridForm(5, 5);
    StringGrid& g = *form->grid;
    form->Show();
    g.SetCells(2, 2, "a");
    g.SetCells(3, 2, "b");
    g.SetCells(2, 3, "c");
    g.SetCells(3, 3, "d");
    g.SetCells(1, 1, "вне");
    // The order is left, top, right, bottom. The cell at (1, 1) stays outside, so it must be
    // neither copied nor cleared below.
    g.SetSelection({2, 2, 3, 3});
    GridCopy(g);
    EXPECT_EQ(ClipboardText(), "a\tb\r\nc\td\r\n");
    GridCopyTransposed(g);
    EXPECT_EQ(ClipboardText(), "a\tc\r\nb\td\r\n");

    // Cells with blanks and an empty one make the round trip too.
    g.SetCells(3, 2, " b ");
    g.SetCells(2, 3, "");
    // Copying and pasting over the same cells must change nothing, which holds only if the paste
    // starts at the selection's top left cell and blanks and empty cells keep their places.
    // Transposing on both copy and paste cancels out in the same way.
    const Rows before = form->Data();
    GridCopy(g);
    GridPaste(g, kPasteGrowBoth);
    EXPECT_EQ(form->Data(), before);
    GridCopyTransposed(g);
    GridPasteTransposed(g, kPasteFixed);
    EXPECT_EQ(form->Data(), before);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.RowCount(), 5);

    GridClearSelection(g);
    EXPECT_EQ(form->Data(), (Rows{{"вне", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}}));
}

// With one row there is only the header. Copying then leaves the clipboard as it was, and clearing
// or a fixed paste leaves the header alone. A growing paste starts at row 1, which it has to
// create first.
TEST_F(GridUtilsTest, GridWithoutDataCellsIsLeftAloneButMayGrow) {
    auto* form = new GridForm(3, 1);
    StringGrid& g = *form->grid;
    g.SetCells(1, 0, "заголовок");
    form->Show();
    SetClipboardText("прежнее");
    GridCopy(g);
    EXPECT_EQ(ClipboardText(), "прежнее");
    GridClearSelection(g);
    SetClipboardText("1\t2\r\n");
    GridPaste(g, kPasteFixed);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Cells(1, 0), "заголовок");
    GridPaste(g, kPasteGrowBoth);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 1), "1");
    EXPECT_EQ(g.Cells(1, 0), "заголовок");
}

// Columns 1 to 26 take one letter. From 27 on, the first letter stands for column / 27 counted
// from A = 1, and the second for column % 27 counted from A = 0. Thus 28 is 1 and 1, "AB", and 53
// is 1 and 26, "A[", because "[" follows "Z" in ASCII. Two characters end at 728 = 26 * 27 + 26,
// so later headers keep their text.
TEST_F(GridUtilsTest, HeadersCountColumnsInBaseTwentySeven) {
    auto* form = new GridForm(731, 4);
    StringGrid& g = *form->grid;
    g.SetCells(729, 0, "свой");
    g.SetCells(5, 2, "данные");
    GridNumberHeaders(g);
    const std::pair<int, const char*> names[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "A["}, {54, "BA"}, {728, "Z["},
    };
    for (const auto& [col, name] : names) EXPECT_EQ(g.Cells(col, 0), name) << col;
    EXPECT_EQ(g.Cells(729, 0), "свой") << "kept from column 729 on";
    EXPECT_EQ(g.Cells(730, 0), "");
    for (int r = 1; r < 4; ++r) EXPECT_EQ(g.Cells(0, r), std::to_string(r));
    EXPECT_EQ(g.Cells(0, 0), "");
    EXPECT_EQ(g.Cells(5, 2), "данные");
    GridClearAll(g);
    EXPECT_EQ(g.Cells(5, 2), "");
    EXPECT_EQ(g.Cells(27, 0), "AA") << "headers stay";
    EXPECT_EQ(g.Cells(0, 3), "3");
}

// BindGridCommon connects the grid to keys 3 (copy) and 22 (paste) and to the mouse. Editing is
// off until a double click, so a single click can move the focus for a paste without opening an
// editor.
TEST_F(GridUtilsTest, BoundGridPastesCopiesAndSwitchesEditingByMouse) {
    auto* form = new GridForm(4, 4);
    StringGrid& g = *form->grid;
    BindGridCommon(g, kPasteFixed);
    form->Show();
    g.SetCells(1, 1, "x");
    g.SetCells(2, 1, "y");
    driver.ClickCell("GridForm", "Grid", 1, 1);
    g.SetSelection({1, 1, 2, 1});
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "x\ty\r\n");
    driver.ClickCell("GridForm", "Grid", 1, 2);
    driver.Key("GridForm", "Grid", 22);
    EXPECT_EQ(g.Cells(1, 2), "x");
    EXPECT_EQ(g.Cells(2, 2), "y");
    EXPECT_FALSE(g.Editing());

    // A double click begins editing, a click ends it.
    driver.DoubleClickCell("GridForm", "Grid", 3, 3);
    EXPECT_TRUE(g.Editing());
    driver.TypeCell("GridForm", "Grid", 3, 3, "7");
    EXPECT_EQ(g.Cells(3, 3), "7");
    driver.ClickCell("GridForm", "Grid", 1, 3);
    EXPECT_FALSE(g.Editing());
    // The click ended editing, so the driver has no cell editor to type into and throws.
    EXPECT_THROW(driver.TypeCell("GridForm", "Grid", 1, 3, "5"), DriverError);

    // In an open cell editor the keys still copy the grid's selection (with
    // its CR LF, not the editor's text) and paste into the grid.
    driver.DoubleClickCell("GridForm", "Grid", 2, 1);
    driver.Key("GridForm", "Grid", 1);
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "y\r\n");
    SetClipboardText("п\tq\r\n");
    driver.Key("GridForm", "Grid", 22);
    // The cells are read only after this key has reached the editor, so the pasted texts must
    // outlast it as well.
    driver.Key("GridForm", "Grid", 13);
    EXPECT_EQ(g.Cells(2, 1), "п");
    EXPECT_EQ(g.Cells(3, 1), "q");
    EXPECT_EQ(g.ColCount(), 4) << "mode 1 grows nothing";
}

// The steps build on one another: each paste starts from the size the one before left, so changing
// one shifts the counts expected later. Columns go 28, 29, 31, 33.
TEST_F(GridUtilsTest, TableEditorPastesWithHeadersAndReportsMouseAndKeys) {
    auto* editor = new TTextRedactorTestF;
    EXPECT_EQ(TextRedactorTestF, editor);
    StringGrid& g = *editor->sGrid;
    editor->Show();
    EXPECT_EQ(g.ColCount(), 28);
    EXPECT_EQ(g.RowCount(), 1000);
    EXPECT_EQ(g.Cells(27, 0), "AA");
    EXPECT_EQ(g.Cells(0, 999), "999");
    EXPECT_FALSE(g.Editing());
    EXPECT_EQ(driver.PanelText("TextRedactorTestF", "GridStatusBar", 0), "  0   0");

    // "Вставить" at the last column grows the grid and names the new columns.
    SetClipboardText("1\t2\t3\r\n4\t5\t6\r\n");
    // The menu opens where the right button is pressed, on the cell.
    const auto popup = [&](int col, int row, const std::string& item) {
        // ASSERT_TRUE leaves only this lambda, so without a point the menu choice is skipped and
        // the checks after the call still run.
        int x = 0, y = 0;
        ASSERT_TRUE(g.CellPoint(col, row, x, y));
        driver.ChoosePopupItem("TextRedactorTestF", "sGrid", item, x, y);
    };
    driver.ClickCell("TextRedactorTestF", "sGrid", 26, 998);
    popup(26, 998, "PasteItem");
    // Three columns from 26 reach 28, so one is added; two rows from 998 end at 999, which already
    // exists.
    EXPECT_EQ(g.ColCount(), 29);
    EXPECT_EQ(g.RowCount(), 1000);
    EXPECT_EQ(g.Cells(28, 999), "6");
    EXPECT_EQ(g.Cells(28, 0), "AB");
    // "Вставить трансп." grows without renewing the headers.
    driver.ClickCell("TextRedactorTestF", "sGrid", 1, 999);
    popup(1, 999, "PasteTransposedItem");
    // Transposed, the two rows of three cells become three rows of two: rows 999 to 1001.
    EXPECT_EQ(g.RowCount(), 1002);
    EXPECT_EQ(g.Cells(2, 1001), "6");
    EXPECT_EQ(g.Cells(0, 1001), "");
    // The paste key is "Вставить".
    driver.ClickCell("TextRedactorTestF", "sGrid", 28, 1);
    driver.Key("TextRedactorTestF", "sGrid", 22);
    // Columns 28 to 30 are filled. The header of 30 is "AD", as 30 / 27 is 1 and 30 % 27 is 3.
    EXPECT_EQ(g.ColCount(), 31);
    EXPECT_EQ(g.Cells(30, 0), "AD");
    EXPECT_EQ(driver.Text("TextRedactorTestF", "Edit2"), "22");

    popup(28, 1, "ClearAllItem");
    EXPECT_EQ(g.Cells(28, 1), "");
    EXPECT_EQ(g.Cells(28, 0), "AB");

    // Double click edits; the code of the last key typed (return) shows.
    driver.DoubleClickCell("TextRedactorTestF", "sGrid", 2, 2);
    driver.TypeCell("TextRedactorTestF", "sGrid", 2, 2, "я");
    EXPECT_EQ(g.Cells(2, 2), "я");
    EXPECT_EQ(driver.Text("TextRedactorTestF", "Edit2"), "13");

    int x = 0, y = 0;
    ASSERT_TRUE(g.CellPoint(3, 2, x, y));
    driver.MouseMove("TextRedactorTestF", "sGrid", x, y);
    EXPECT_EQ(driver.PanelText("TextRedactorTestF", "GridStatusBar", 0), "  3  2");

    // The diagnostic button shows the clipboard and grows the grid to it.
    SetClipboardText("a\tb\tc\td\r\n");
    driver.ClickCell("TextRedactorTestF", "sGrid", 29, 3);
    driver.Click("TextRedactorTestF", "Button1");
    EXPECT_EQ(driver.Text("TextRedactorTestF", "Edit1"), "a\tb\tc\td\r\n");
    // Four cells from column 29 reach column 32.
    EXPECT_EQ(g.ColCount(), 33);
    editor->Free();
    // The global pointer follows the window's life: set once it is constructed, null once it is
    // freed.
    EXPECT_EQ(TextRedactorTestF, nullptr);
}

// Rows and columns move by their headers; the headers stay numbered and
// the grid's operations see the cells where they are shown.
TEST_F(GridUtilsTest, TableEditorMovesRowsAndColumnsByTheirHeaders) {
    auto* editor = new TTextRedactorTestF;
    StringGrid& g = *editor->sGrid;
    const std::string letters[] = {"", "а", "б", "в", "г"};
    // Each text names its first column and row, such as "б3", so after a move it shows where a
    // cell came from.
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r) g.SetCells(c, r, letters[c] + std::to_string(r));
    g.SetColWidth(2, 80);
    editor->Show();
    // Includes column 0, so the row's number is compared together with its data.
    const auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c <= 4; ++c) cells.push_back(g.Cells(c, r));
        return cells;
    };
    using Line = std::vector<std::string>;

    // Column "B" dropped on "D": its texts and width go there, "C" and "D" shift left.
    driver.DragFixedCell("TextRedactorTestF", "sGrid", 2, 0, 4, 0);
    EXPECT_EQ(row(0), (Line{"", "A", "B", "C", "D"}));
    EXPECT_EQ(row(1), (Line{"1", "а1", "в1", "г1", "б1"}));
    EXPECT_EQ(row(3), (Line{"3", "а3", "в3", "г3", "б3"}));
    EXPECT_EQ(g.ColWidth(4), 80);
    // Column 2 now holds the former column 3 and has that column's width, so widths shift along
    // with the texts.
    EXPECT_EQ(g.ColWidth(2), 50);
    EXPECT_EQ(driver.CellText("TextRedactorTestF", "sGrid", 4, 0), "D");

    // Row 3 dropped on row 1.
    driver.DragFixedCell("TextRedactorTestF", "sGrid", 0, 3, 0, 1);
    // The dropped row takes the target's place and the rows from there move down: 3, 1, 2.
    EXPECT_EQ(row(1), (Line{"1", "а3", "в3", "г3", "б3"}));
    EXPECT_EQ(row(2), (Line{"2", "а1", "в1", "г1", "б1"}));
    EXPECT_EQ(row(3), (Line{"3", "а2", "в2", "г2", "б2"}));
    EXPECT_EQ(driver.CellText("TextRedactorTestF", "sGrid", 0, 1), "1");
    EXPECT_EQ(g.Cells(0, 999), "999");
    EXPECT_EQ(g.Cells(27, 0), "AA");

    // Copying what the mouse selects gives the texts as they are shown.
    int x = 0, y = 0, toX = 0, toY = 0;
    ASSERT_TRUE(g.CellPoint(1, 1, x, y));
    ASSERT_TRUE(g.CellPoint(4, 2, toX, toY));
    driver.MouseDown("TextRedactorTestF", "sGrid", x, y);
    driver.MouseMove("TextRedactorTestF", "sGrid", toX, toY);
    driver.MouseUp("TextRedactorTestF", "sGrid", toX, toY);
    driver.Key("TextRedactorTestF", "sGrid", 3);
    EXPECT_EQ(ClipboardText(), "а3\tв3\tг3\tб3\r\nа1\tв1\tг1\tб1\r\n");
    editor->Free();
}


TEST_F(GridUtilsTest, TableEditorKeepsSizesTheUserDraggedWhenAPasteGrowsIt) {
    auto* editor = new TTextRedactorTestF;
    editor->Show();
    StringGrid& g = *editor->sGrid;
    // The default height, read before any drag, serves to check both the dragged row and the one
    // added later.
    const int row = g.RowHeight();
    driver.DragFixedCellEdge("TextRedactorTestF", "sGrid", 2, 0, 40);
    driver.DragFixedCellEdge("TextRedactorTestF", "sGrid", 0, 3, 16);
    EXPECT_EQ(g.ColWidth(2), 90);
    EXPECT_EQ(g.RowHeights(3), row + 16);

    // Two rows of three cells pasted at (26, 999) grow the grid by a column and a row.
    SetClipboardText("х1\tх2\tх3\r\nу1\tу2\tу3\r\n");
    driver.ClickCell("TextRedactorTestF", "sGrid", 26, 999);
    driver.Key("TextRedactorTestF", "sGrid", 22);
    EXPECT_EQ(g.ColCount(), 29);
    EXPECT_EQ(g.RowCount(), 1001);
    EXPECT_EQ(g.Cells(28, 1000), "у3");
    EXPECT_EQ(g.Cells(28, 0), "AB");
    // Added columns and rows get the default size, while the dragged ones keep theirs: 50 + 40 =
    // 90 for column 2.
    EXPECT_EQ(g.ColWidth(28), 50);
    EXPECT_EQ(g.RowHeights(1000), row);
    EXPECT_EQ(g.ColWidth(2), 90);
    EXPECT_EQ(g.RowHeights(3), row + 16);
    // Scrolled back, the sized row and column are shown so.
    driver.ClickCell("TextRedactorTestF", "sGrid", 2, 3);
    EXPECT_EQ(driver.CellText("TextRedactorTestF", "sGrid", 0, 3), "3");
    editor->Free();
}

}  // namespace
