/*
 * Exercises the string grid, the value list, the tree and the text clipboard, both by direct calls
 * and by the driver's mouse and keys. Cells are addressed as column, then row, and the numbers
 * count the fixed cells, so with one fixed row and one fixed column the first ordinary cell is (1,
 * 1). Handlers write what they hear into local variables, which are compared with the expected
 * order of events. Coordinates for the mouse come from CellPoint, and MouseToCell turns them back
 * into a cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/TreeView.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;

// The grid fills the whole client area, so a point in the grid is also the same point in a picture
// of the form. Tests that set no counts use the grid's defaults, among them five columns, one
// fixed column and one fixed row.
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

// Cell addresses do not depend on how many rows and columns are fixed. Each text spells its own
// address, such as "2ч1" for column 2, row 1, so a text that slipped to another cell is noticed.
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
        // Outside the grid, reading and writing differ: reading gives an empty text, writing
        // throws.
        EXPECT_EQ(g.Cells(4, 0), "");
        EXPECT_THROW(g.SetCells(4, 0, "x"), std::out_of_range);
        EXPECT_THROW(g.SetCells(0, 7, "x"), std::out_of_range);
        // The fixed parts change; every cell keeps its text.
        g.SetFixedRows(1 - c.fixedRows);
        // 1 - n swaps 0 and 1, so each case ends in the opposite layout: one fixed column and no
        // fixed row becomes no fixed column and one fixed row.
        g.SetFixedCols(1 - c.fixedCols);
        EXPECT_EQ(g.Cells(0, 0), "0ч0");
        EXPECT_EQ(g.Cells(2, 1), "2ч1");
        EXPECT_EQ(g.Cells(3, 6), "край");
        // Rows cut off lose their texts. Where the fixed row count has just become 1, this leaves
        // the grid with nothing but its fixed row.
        g.SetRowCount(1);
        EXPECT_EQ(g.Cells(0, 0), "0ч0");
        EXPECT_EQ(g.Cells(2, 1), "");
        form->Free();
    }
}

// EditCell types its text character by character, and the handler gets the whole text so far each
// time, not the single key. The cell's former text is replaced and does not appear in the reports.
// False comes back when editing is off, the cell is fixed or the selection handler refuses it.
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
    // The refusal leaves the current cell where the last successful edit put it.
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
    // The last argument is the button. A press of button 1 on an ordinary cell makes that cell
    // current as well, as the check of Col shows.
    driver.ClickCell("GridForm", "Grid", 3, 2, 1);
    EXPECT_EQ(upCol, 3);
    EXPECT_EQ(upRow, 2);
    EXPECT_EQ(g.Col(), 3);
    int col = -1, row = -1;
    // A point near the grid's top left corner lies in the fixed corner cell, so mouse coordinates
    // start at the fixed cells and not at the first ordinary one.
    ASSERT_TRUE(g.MouseToCell(2, 2, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_GT(g.TextWidth("ширина"), g.TextWidth("шир"));
    EXPECT_GT(g.TextWidth("ш"), 0);
}

// The windows' binding: a click ends editing, a double click begins it.
TEST_F(GridTest, ClickEndsAndDoubleClickBeginsEditingThroughTheMouse) {
    auto* form = new GridForm;
    StringGrid& g = *form->grid;
    g.SetCells(2, 2, "1,5");
    std::vector<std::string> events;
    // The click handler turns editing off and the double click handler turns it on. A double click
    // reports click first and double after it, so editing ends up on; in the other order the
    // editor would never stay open.
    g.OnClick = [&] {
        events.push_back("click " + std::to_string(g.Col()) + "," + std::to_string(g.Row()));
        g.SetEditing(false);
    };
    g.OnDblClick = [&] {
        events.push_back("double " + std::to_string(g.Col()) + "," + std::to_string(g.Row()));
        g.SetEditing(true);
    };
    g.OnMouseUp = [&](int button, int, int x, int y) {
        int col = -1, row = -1;
        g.MouseToCell(x, y, col, row);
        events.push_back("up " + std::to_string(button) + " " + std::to_string(col) + "," + std::to_string(row));
    };
    form->Show();
    driver.DoubleClickCell("GridForm", "Grid", 2, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,2", "up 0 2,2", "double 2,2", "up 0 2,2"}));
    EXPECT_TRUE(g.Editing());
    // The double click opened the editor (its text selected): End goes to
    // the end of the text, not to the last column.
    driver.Key("GridForm", "Grid", vkEnd);
    // TypeCell goes on in the open editor at the cursor, so "7" after "1,5" gives "1,57". Below,
    // with the cursor at the start, "-0" gives "-01,57".
    driver.TypeCell("GridForm", "Grid", 2, 2, "7");
    EXPECT_EQ(g.Cells(2, 2), "1,57");
    // Typed in the middle, the keys stay where the cursor is.
    driver.DoubleClickCell("GridForm", "Grid", 2, 2);
    driver.Key("GridForm", "Grid", vkHome);
    driver.TypeCell("GridForm", "Grid", 2, 2, "-0");
    EXPECT_EQ(g.Cells(2, 2), "-01,57");
    events.clear();
    driver.DoubleClickCell("GridForm", "Grid", 3, 1);
    driver.TypeCell("GridForm", "Grid", 3, 1, "Да");
    EXPECT_EQ(g.Cells(3, 1), "Да");
    // A click elsewhere ends editing and keeps what was typed so far.
    driver.DoubleClickCell("GridForm", "Grid", 1, 3);
    // Type sends no Enter, so the text is still in the open editor when the click on another cell
    // comes.
    driver.Type("GridForm", "Grid", "42");
    events.clear();
    driver.ClickCell("GridForm", "Grid", 2, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,1", "up 0 2,1"}));
    EXPECT_FALSE(g.Editing());
    EXPECT_EQ(driver.CellText("GridForm", "Grid", 1, 3), "42");
    // The click handler has switched editing off, so there is no editor to type into and the
    // driver reports that as an error.
    EXPECT_THROW(driver.TypeCell("GridForm", "Grid", 1, 3, "5"), DriverError);
    // A refused cell is not entered, though the click is still reported.
    g.OnSelectCell = [](int col, int, bool& can) { can = col != 4; };
    events.clear();
    driver.ClickCell("GridForm", "Grid", 4, 4);
    // The click handler reads Col and Row, which stay at the refused cell's predecessor (2, 1),
    // while the mouse-up handler works out the cell under the pointer, (4, 4).
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,1", "up 0 4,4"}));
    EXPECT_EQ(g.Col(), 2);
    // The handlers refer to this test's locals, so the forms are freed before those go out of
    // scope.
    FreeForms();
}

// Digit fields in grids: the key handler sees what is typed into the cell
// editor, and what is typed into the grid before an editor opens.
TEST_F(GridTest, KeyHandlerFiltersWhatIsTypedIntoCells) {
    auto* form = new GridForm;
    StringGrid& g = *form->grid;
    g.SetEditing(true);
    std::vector<char> keys;
    // The handler may change the key: a comma becomes a point, and 0 drops the key. Backspace (8)
    // and Enter (13) have to be let through, or the user could neither correct nor finish an
    // entry.
    g.OnKeyPress = [&](char& key) {
        keys.push_back(key);
        if (key == ',') key = '.';
        else if ((key < '0' || key > '9') && key != '.' && key != 8 && key != 13) key = 0;
    };
    std::vector<std::string> edits;
    g.OnSetEditText = [&](int, int, const std::string& value) { edits.push_back(value); };
    form->Show();
    driver.TypeCell("GridForm", "Grid", 1, 1, "1x2,5я");
    EXPECT_EQ(g.Cells(1, 1), "12.5");
    // Dropped keys report no edit, so "1x2,5я" brings four reports and not six.
    EXPECT_EQ(edits, (std::vector<std::string>{"1", "12", "12.", "12.5"}));
    // Keys reach the handler as single bytes in code page 1251, where "я" is 0xFF. The closing 13
    // is the Enter with which TypeCell ends its typing.
    EXPECT_EQ(keys, (std::vector<char>{'1', 'x', '2', ',', '5', static_cast<char>(0xFF), 13}));
    // Typed into the grid itself: a dropped key opens no editor, the first
    // digit opens one and each key is seen once.
    driver.ClickCell("GridForm", "Grid", 2, 2);
    keys.clear();
    edits.clear();
    // The "x" is dropped with no editor open. The "3" opens one and becomes its first character,
    // and the comma goes to that editor as a point, giving "3.".
    driver.Type("GridForm", "Grid", "x3,");
    driver.Key("GridForm", "Grid", 13);
    EXPECT_EQ(g.Cells(2, 2), "3.");
    EXPECT_EQ(keys, (std::vector<char>{'x', '3', ',', 13}));
    EXPECT_EQ(edits, (std::vector<std::string>{"3", "3."}));
    // A replaced first key opens the editor with the replacement.
    driver.ClickCell("GridForm", "Grid", 3, 3);
    // The key that opens the editor is the one the handler left, so the cell starts with "." and
    // not with the typed comma.
    driver.Type("GridForm", "Grid", ",5");
    driver.Key("GridForm", "Grid", 13);
    EXPECT_EQ(g.Cells(3, 3), ".5");
    FreeForms();
}

// The copy key: what the grid's handler copies stays on the clipboard.
TEST_F(GridTest, CopyKeyLeavesTheHandlersClipboard) {
    // The key handler gets control characters by their codes: 1 is Ctrl+A, 3 Ctrl+C, 22 Ctrl+V and
    // 24 Ctrl+X. What the handler does with copy and paste must not be overwritten by the
    // control's own treatment of the same key.
    auto* form = new GridForm;
    StringGrid& g = *form->grid;
    g.SetCells(1, 1, "ячейка");
    g.SetCells(2, 1, "другая");
    // Switches the handler's work on and off without detaching it, so the same keys can be tried
    // with and without it.
    bool handled = true;
    g.OnKeyPress = [&](char& key) {
        if (!handled) return;
        if (key == 3) SetClipboardText("выделение\r\n");
        if (key == 22) g.SetCells(g.Col(), g.Row(), "вставлено");
    };
    form->Show();
    SetClipboardText("прежнее");
    driver.ClickCell("GridForm", "Grid", 1, 1);
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "выделение\r\n");
    handled = false;
    SetClipboardText("прежнее");
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "прежнее") << "the grid copies nothing by itself";
    EXPECT_EQ(g.Cells(1, 1), "ячейка") << "no editor opened";

    // In an open cell editor the handler's copy and paste win over the
    // editor's own; without the handler the editor does its own.
    g.SetEditing(true);
    // Control keys open no editor on the grid.
    for (int key : {3, 22, 24}) driver.Key("GridForm", "Grid", key);
    // The control keys just sent left the cell alone, so this digit is the first key to open an
    // editor, and it replaces the old text.
    driver.Type("GridForm", "Grid", "9");
    EXPECT_EQ(g.Cells(1, 1), "9");
    driver.DoubleClickCell("GridForm", "Grid", 2, 1);
    // Ctrl+A selects the whole text, so the copy that follows takes all of "другая" wherever the
    // cursor stood.
    driver.Key("GridForm", "Grid", 1);
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "другая");
    handled = true;
    driver.Key("GridForm", "Grid", 3);
    EXPECT_EQ(ClipboardText(), "выделение\r\n");
    // The handler writes the cell through SetCells while the editor is open. The Enter after it
    // closes the editor, which must not put its earlier text over the new one.
    driver.Key("GridForm", "Grid", 22);
    driver.Key("GridForm", "Grid", 13);
    EXPECT_EQ(g.Cells(2, 1), "вставлено") << "the editor neither pasted nor put its old text back";
    handled = false;
    SetClipboardText("из буфера");
    driver.DoubleClickCell("GridForm", "Grid", 2, 1);
    driver.Key("GridForm", "Grid", 1);
    // With the whole text selected and the handler idle, the editor's own paste replaces what the
    // cell held.
    driver.Key("GridForm", "Grid", 22);
    driver.Key("GridForm", "Grid", 13);
    EXPECT_EQ(g.Cells(2, 1), "из буфера");
    FreeForms();
}

// The fixed row and column are cells of row 0 and column 0 to the mouse;
// they show only what was written into them.
TEST_F(GridTest, FixedCellsAnswerTheMouseAndShowOnlyTheirTexts) {
    auto* form = new GridForm;
    form->SetCaption("Сетка с заголовками");
    StringGrid& g = *form->grid;
    g.SetColCount(4);
    g.SetRowCount(6);
    g.SetColWidth(0, 90);
    g.SetColWidth(1, 80);
    g.SetCells(0, 0, "Выборка");
    g.SetCells(1, 0, "Среднее");
    g.SetCells(2, 0, "Дисперсия");
    g.SetCells(0, 1, "Первая");
    g.SetCells(0, 3, "Третья");
    g.SetCells(1, 1, "1,25");
    g.SetCells(2, 1, "0,0625");
    std::vector<std::string> events;
    // Turns a mouse position into "column,row", or "none" where there is no cell.
    auto cell = [&](int x, int y) {
        int col = -1, row = -1;
        return g.MouseToCell(x, y, col, row) ? std::to_string(col) + "," + std::to_string(row) : std::string("none");
    };
    g.OnClick = [&] { events.push_back("click"); };
    g.OnDblClick = [&] { events.push_back("double"); };
    g.OnMouseUp = [&](int button, int, int x, int y) {
        events.push_back("up " + std::to_string(button) + " " + cell(x, y));
    };
    form->Show();
    // Makes (1, 1) the current cell. The cases below click fixed cells and check that it stays so.
    driver.ClickCell("GridForm", "Grid", 1, 1);
    struct Case {
        int col, row, button;
        std::vector<std::string> events;
    };
    // Button 0 on a fixed cell gives a click and then the release; button 1 gives the release
    // alone.
    for (const Case& c : {Case{2, 0, 0, {"click", "up 0 2,0"}}, Case{0, 3, 0, {"click", "up 0 0,3"}},
                          Case{0, 0, 0, {"click", "up 0 0,0"}}, Case{3, 0, 1, {"up 1 3,0"}},
                          Case{0, 5, 1, {"up 1 0,5"}}}) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.col << "," << c.row);
        events.clear();
        driver.ClickCell("GridForm", "Grid", c.col, c.row, c.button);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(g.Col(), 1) << "a fixed cell is never current";
        EXPECT_EQ(g.Row(), 1);
    }
    events.clear();
    driver.DoubleClickCell("GridForm", "Grid", 2, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "up 0 2,0", "double", "up 0 2,0"}));
    // The table editor's status bar follows the mouse over every cell.
    std::string under;
    g.OnMouseMove = [&](int, int x, int y) { under = cell(x, y); };
    int downs = 0;
    // Adds 1 only for a press of button 0 in the corner cell, so one click there must give exactly
    // 1.
    g.OnMouseDown = [&](int button, int, int x, int y) { downs += button == 0 && cell(x, y) == "0,0"; };
    for (auto [col, row] : {std::pair{2, 0}, {0, 4}, {0, 0}, {3, 5}}) {
        int x = 0, y = 0;
        // Gives the middle of the cell in grid coordinates, for fixed and ordinary cells alike;
        // false would leave no point to move to.
        ASSERT_TRUE(g.CellPoint(col, row, x, y));
        driver.MouseMove("GridForm", "Grid", x, y);
        EXPECT_EQ(under, std::to_string(col) + "," + std::to_string(row));
    }
    driver.ClickCell("GridForm", "Grid", 0, 0);
    EXPECT_EQ(downs, 1);
    // The expected empty texts matter as much as the others: a fixed cell that nobody wrote to
    // must not show a number of its own.
    for (auto [col, row, shown] : {std::tuple{0, 0, "Выборка"}, {2, 0, "Дисперсия"}, {3, 0, ""}, {0, 1, "Первая"},
                                   {0, 2, ""}, {0, 5, ""}, {3, 5, ""}})
        EXPECT_EQ(driver.CellText("GridForm", "Grid", col, row), shown) << col << "," << row;
    // The corner shows the edge it shares with column 1, as the sections do.
    {
        ASSERT_TRUE(SaveWindowPicture(*form, "grid.png"));
        Bitmap picture;
        ASSERT_TRUE(picture.LoadFromFile("grid.png"));
        int x = 0, y = 0;
        ASSERT_TRUE(g.CellPoint(1, 0, x, y));
        // Adds the three colour channels, so black gives 0 and white 765, whatever order the
        // channels are in.
        auto light = [&](int at) {
            Color c = picture.Pixel(at, y);
            return static_cast<int>((c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255));
        };
        // x is the middle of column 1, which is 80 wide, so x - 40 is its left edge. The line may
        // fall a pixel or two to either side, so the darkest of four neighbouring pixels is taken.
        // It must be more than 30 darker than a point 8 pixels inside the corner cell.
        int edge = x - g.ColWidth(1) / 2, darkest = light(edge);
        for (int at = edge - 2; at <= edge + 1; ++at) darkest = std::min(darkest, light(at));
        EXPECT_LT(darkest, light(edge - 8) - 30) << "no edge between the corner and column 1";
    }
    // Rows and columns added later show nothing either.
    g.SetRowCount(9);
    g.SetColCount(6);
    EXPECT_EQ(driver.CellText("GridForm", "Grid", 0, 8), "");
    EXPECT_EQ(driver.CellText("GridForm", "Grid", 5, 0), "");
    FreeForms();
}

// Dragging a fixed cell moves its column or row: texts, fixed cell and
// width go along, so the cells keep being addressed as they are shown.
TEST_F(GridTest, DraggedFixedCellMovesItsColumnOrRowWithTheTexts) {
    // The test keeps a picture of each column as one string and follows it through a chain of
    // moves, each starting from the order the last one left. Texts, widths, the current cell, the
    // check box and what is shown on the screen must all agree after each move.
    auto* form = new GridForm;
    form->SetClientSize(420, 200);
    form->SetCaption("Перенос столбцов");
    StringGrid& g = *form->grid;
    g.SetRowCount(6);
    const std::vector<std::string> names = {"", "Альфа", "Бета", "Гамма", "Дельта"};
    const std::vector<int> widths = {40, 60, 90, 70, 50};
    for (int c = 0; c < 5; ++c) {
        g.SetColWidth(c, widths[c]);
        // Row 0 gets the column names, column 0 the row labels, and the rest the name with its row
        // number, so "Бета3" tells where it came from. The widths all differ for the same reason.
        for (int r = 0; r < 6; ++r) g.SetCells(c, r, r == 0 ? names[c] : c == 0 ? "ряд " + std::to_string(r) : names[c] + std::to_string(r));
    }
    CheckBox* box = g.AddCellCheckBox(2, 3, "Check23");
    std::vector<std::string> events;
    g.OnColumnMoved = [&](int from, int to) { events.push_back("col " + std::to_string(from) + ">" + std::to_string(to)); };
    g.OnRowMoved = [&](int from, int to) { events.push_back("row " + std::to_string(from) + ">" + std::to_string(to)); };
    g.OnClick = [&] { events.push_back("click"); };
    form->Show();
    driver.ClickCell("GridForm", "Grid", 1, 2);
    events.clear();
    // Every column's texts and width, in the order shown.
    const auto columns = [&] {
        std::vector<std::string> shown;
        int last = -1;
        for (int c = 1; c < g.ColCount(); ++c) {
            int x = 0, y = 0;
            EXPECT_TRUE(g.CellPoint(c, 1, x, y));
            EXPECT_GT(x, last) << "column " << c << " is shown out of its order";
            last = x;
            std::string column = std::to_string(g.ColWidth(c));
            for (int r = 0; r < g.RowCount(); ++r) column += "|" + g.Cells(c, r);
            EXPECT_EQ(driver.CellText("GridForm", "Grid", c, 0), g.Cells(c, 0));
            shown.push_back(column);
        }
        return shown;
    };
    const auto original = columns();
    // Where the box's centre is from its cell's centre's point.
    const auto boxOffset = [&](int c, int r) {
        int x = 0, y = 0;
        EXPECT_TRUE(g.CellPoint(c, r, x, y));
        EXPECT_TRUE(box->Visible());
        return std::pair{x - box->Left() - box->Width() / 2, y - box->Top() - box->Height() / 2};
    };
    const auto boxAt = boxOffset(2, 3);
    // Column 0 is left out of the list, hence the - 1: column 1's string is at index 0.
    const auto column = [&](int c) { return original[c - 1]; };

    // Not allowed: the drag moves nothing, and is a click on the fixed cell.
    driver.DragFixedCell("GridForm", "Grid", 1, 0, 3, 0);
    EXPECT_EQ(columns(), original);
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    g.SetColMoving(true);
    // order holds original column numbers in their new places, and current is where the current
    // cell ends up. From 1 2 3 4, moving 1 to 3 gives 2 3 1 4, so the current cell goes from
    // column 1 to 3. Moving 4 to 1 then gives 4 2 3 1 and pushes it on to column 4.
    struct Case {
        int from, to;
        std::vector<int> order;
        int current;
    };
    // Right, then left; the current cell (1, 2) stays on its texts.
    for (const Case& c : {Case{1, 3, {2, 3, 1, 4}, 3}, Case{4, 1, {4, 2, 3, 1}, 4}, Case{2, 3, {4, 3, 2, 1}, 4},
                          Case{4, 1, {1, 4, 3, 2}, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        events.clear();
        // Column 0 is fixed and takes no part in the move; from and to are the columns' numbers
        // before it, the same as those the handler reports.
        driver.DragFixedCell("GridForm", "Grid", c.from, 0, c.to, 0);
        std::vector<std::string> expected;
        for (int at : c.order) expected.push_back(column(at));
        EXPECT_EQ(columns(), expected);
        EXPECT_EQ(events, (std::vector<std::string>{"col " + std::to_string(c.from) + ">" + std::to_string(c.to)}))
            << "a move is no click";
        EXPECT_EQ(g.Col(), c.current);
        EXPECT_EQ(g.Row(), 2);
    }
    // The check box went with column 2's texts, now in column 4.
    EXPECT_EQ(boxOffset(4, 3), boxAt);

    // Rows: the fixed cells and texts of the row move, the others shift.
    g.SetRowMoving(true);
    events.clear();
    driver.DragFixedCell("GridForm", "Grid", 0, 4, 0, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"row 4>2"}));
    // Pairs of a row's place now and its place before. Moving 4 to 2 gives 1 4 2 3 5: rows 2 and 3
    // each go down by one, rows 1 and 5 stay.
    for (auto [r, was] : {std::pair{1, 1}, {2, 4}, {3, 2}, {4, 3}, {5, 5}}) {
        EXPECT_EQ(g.Cells(0, r), "ряд " + std::to_string(was)) << r;
        EXPECT_EQ(driver.CellText("GridForm", "Grid", 0, r), "ряд " + std::to_string(was)) << r;
        EXPECT_EQ(g.Cells(1, r), "Альфа" + std::to_string(was)) << r;
        // After the last column move the order is 1 4 3 2, so columns 1 and 3 hold their first
        // texts again and can be named directly here.
        EXPECT_EQ(g.Cells(3, r), "Гамма" + std::to_string(was)) << r;
    }
    EXPECT_EQ(g.Row(), 3) << "current row 2 went down by one";
    EXPECT_EQ(g.Cells(1, 0), "Альфа") << "the fixed row stays";
    // The box was made in row 3, which the move pushed down to row 4, so it is looked for there.
    EXPECT_EQ(boxOffset(4, 4), boxAt);

    // The fixed row and column themselves are not dragged, nor a column's
    // cell onto a row's.
    for (auto [col0, row0, col1, row1] : {std::tuple{0, 0, 2, 0}, {0, 0, 0, 2}, {1, 0, 0, 2}, {1, 1, 2, 0}})
        EXPECT_THROW(driver.DragFixedCell("GridForm", "Grid", col0, row0, col1, row1), DriverError);
    // A plain click on a fixed cell is still a click.
    events.clear();
    driver.ClickCell("GridForm", "Grid", 2, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    // After moves, a rectangle dragged with the mouse is still one rectangle.
    g.SetRangeSelect(true);
    int x = 0, y = 0, toX = 0, toY = 0;
    ASSERT_TRUE(g.CellPoint(3, 4, x, y));
    ASSERT_TRUE(g.CellPoint(1, 2, toX, toY));
    // The drag starts at the lower right cell and ends at the upper left one; the rectangle still
    // comes out with its smaller numbers first.
    driver.MouseDown("GridForm", "Grid", x, y);
    driver.MouseMove("GridForm", "Grid", toX, toY);
    driver.MouseUp("GridForm", "Grid", toX, toY);
    EXPECT_EQ(g.Selection(), (GridRect{1, 2, 3, 4}));
    FreeForms();
}

// Follows the row heights through dragging, growing, moving and shrinking. Sizes are compared with
// the defaults read at the start, so the test does not depend on how high a row is with the font
// in use.
TEST_F(GridTest, SizesTheUserDraggedStayWhenTheGridChanges) {
    auto* form = new GridForm;
    form->SetClientSize(420, 260);
    form->SetCaption("Размеры строк");
    StringGrid& g = *form->grid;
    g.SetRowCount(7);
    // The number in a cell is column * 10 + row, so "я12" is column 1, row 2 wherever it is found
    // later.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 7; ++r) g.SetCells(c, r, r == 0 ? "Ст" + std::to_string(c) : "я" + std::to_string(c * 10 + r));
    std::vector<std::string> events;
    g.OnClick = [&] { events.push_back("click"); };
    form->Show();
    const int row = g.RowHeight(), col = g.DefaultColWidth();
    const auto heights = [&] {
        std::vector<int> all;
        for (int r = 0; r < g.RowCount(); ++r) all.push_back(g.RowHeights(r));
        return all;
    };
    // CellPoint gives the middle of a cell, so taking off half the height gives the row's upper
    // edge.
    const auto top = [&](int r) {
        int x = 0, y = 0;
        EXPECT_TRUE(g.CellPoint(1, r, x, y));
        return y - g.RowHeights(r) / 2;
    };
    const int top3 = top(3);

    // Off by default: a row's edge dragged sizes nothing and is a click.
    driver.DragFixedCellEdge("GridForm", "Grid", 0, 2, 15);
    EXPECT_EQ(heights(), std::vector<int>(7, row));
    EXPECT_EQ(events, (std::vector<std::string>{"click"}));
    g.SetRowSizing(true);
    events.clear();
    driver.DragFixedCellEdge("GridForm", "Grid", 0, 2, 15);
    driver.DragFixedCellEdge("GridForm", "Grid", 0, 3, -10);
    // A cell of the fixed row stands for its column, so this drag changes the width of column 2.
    // Columns can be sized here without being switched on, unlike rows.
    driver.DragFixedCellEdge("GridForm", "Grid", 2, 0, 30);
    EXPECT_TRUE(events.empty()) << "dragging an edge is no click";
    EXPECT_EQ(heights(), (std::vector<int>{row, row, row + 15, row - 10, row, row, row}));
    // Only row 2's 15 pixels move this edge. Row 3's own loss of 10 is taken at its lower edge and
    // shifts the rows after it.
    EXPECT_EQ(top(3), top3 + 15) << "the rows below moved down";
    EXPECT_EQ(g.ColWidth(2), col + 30);
    EXPECT_EQ(driver.CellText("GridForm", "Grid", 0, 3), "я3");

    // Sizes set again, and the grid grown, keep what the user dragged.
    g.SetColCount(6);
    g.SetRowCount(9);
    g.SetColWidth(1, 70);
    g.SetRowHeights(5, 30);
    EXPECT_EQ(g.ColWidth(2), col + 30);
    EXPECT_EQ(g.ColWidth(5), col);
    // Row 5 has the height set from code, rows 2 and 3 keep what was dragged, and the new rows 7
    // and 8 come at the default.
    EXPECT_EQ(heights(), (std::vector<int>{row, row, row + 15, row - 10, row, 30, row, row, row}));
    EXPECT_EQ(top(3), top3 + 15);

    // A moved row takes its height along.
    g.SetRowMoving(true);
    driver.DragFixedCell("GridForm", "Grid", 0, 2, 0, 5);
    EXPECT_EQ(g.Cells(1, 5), "я12");
    // Row 2 went to place 5, so old rows 3, 4 and 5 moved up by one with their heights: row - 10,
    // row and 30. The dragged row + 15 now stands at 5.
    EXPECT_EQ(heights(), (std::vector<int>{row, row, row - 10, row, 30, row + 15, row, row, row}));
    // Rows lost and made again come at the default height.
    g.SetRowCount(5);
    // Cutting to five rows drops row 5 with its extra 15 pixels; the height is not remembered for
    // the row made in its place.
    g.SetRowCount(7);
    EXPECT_EQ(heights(), (std::vector<int>{row, row, row - 10, row, 30, row, row}));
    // The fixed row's height is its cells', set from code only.
    g.SetRowHeights(0, 30);
    EXPECT_EQ(g.RowHeights(0), 30);
    int x = 0, y = 0;
    ASSERT_TRUE(g.CellPoint(2, 0, x, y));
    // The fixed row starts at the top of the grid, so the middle of its 30 pixels is at 15.
    EXPECT_EQ(y, 15);
    // One height for all, as set from code.
    g.SetRowHeight(20);
    // Setting the common height overrides the heights given to single rows, the fixed row's
    // included.
    EXPECT_EQ(heights(), std::vector<int>(7, 20));

    // Only the edges of the fixed cells of columns and rows are dragged.
    for (auto [c, r] : {std::pair{0, 0}, {1, 1}, {0, 7}})
        EXPECT_THROW(driver.DragFixedCellEdge("GridForm", "Grid", c, r, 10), DriverError);
    // The refused drags are the corner, an ordinary cell and row 7, which is one past the last of
    // the seven rows.
    FreeForms();
}

TEST_F(GridTest, SelectionRectangleCountsFixedParts) {
    auto* form = new GridForm;
    form->Show();
    StringGrid& g = *form->grid;
    g.SetRangeSelect(true);
    g.SetSelection({1, 2, 3, 4});
    // A GridRect is left, top, right, bottom, with both ends included: this one covers columns 1
    // to 3 and rows 2 to 4.
    EXPECT_EQ(g.Selection(), (GridRect{1, 2, 3, 4}));
    // Fixed cells cannot be selected: the rectangle starts after them.
    g.SetSelection({0, 0, 2, 1});
    EXPECT_EQ(g.Selection(), (GridRect{1, 1, 2, 1}));
    // Dragged with the mouse, one way and the other.
    for (auto [from, to] : {std::pair{std::pair{1, 1}, std::pair{3, 4}}, {{3, 4}, {2, 2}}}) {
        int x = 0, y = 0, toX = 0, toY = 0;
        ASSERT_TRUE(g.CellPoint(from.first, from.second, x, y));
        ASSERT_TRUE(g.CellPoint(to.first, to.second, toX, toY));
        driver.MouseDown("GridForm", "Grid", x, y);
        driver.MouseMove("GridForm", "Grid", toX, toY);
        driver.MouseUp("GridForm", "Grid", toX, toY);
        // The rectangle does not keep the direction of the drag: from (3, 4) to (2, 2) it is still
        // 2, 2, 3, 4.
        EXPECT_EQ(g.Selection(), (GridRect{std::min(from.first, to.first), std::min(from.second, to.second),
                                           std::max(from.first, to.first), std::max(from.second, to.second)}));
    }
}

TEST_F(GridTest, CellCheckBoxHidesWhileItsCellIsScrolledAway) {
    auto* form = new GridForm;
    StringGrid& g = *form->grid;
    g.SetColCount(3);
    // Sixty rows of 20 pixels are far more than the form's 200 can show, so row 3 can be scrolled
    // right out of sight.
    g.SetRowCount(60);
    g.SetRowHeight(20);
    CheckBox* box = g.AddCellCheckBox(2, 3, "Check3");
    form->Show();
    driver.RunUntilIdle();
    int tops = 0;
    g.OnTopLeftChanged = [&] { ++tops; };
    EXPECT_TRUE(box->Visible());
    // Rows are counted with the fixed one, so an unscrolled grid has row 1 on top and not row 0.
    EXPECT_EQ(g.TopRow(), 1);
    g.SetTopRow(30);
    driver.RunUntilIdle();
    EXPECT_EQ(g.TopRow(), 30);
    // A jump over many rows is reported once, not once for each row passed.
    EXPECT_EQ(tops, 1);
    EXPECT_FALSE(box->Visible());
    g.SetTopRow(1);
    driver.RunUntilIdle();
    EXPECT_TRUE(box->Visible());
    // Over its cell: the cell under the box's centre is (2, 3).
    EXPECT_EQ(box->Parent(), &g);
}

// The edit below the list gives the focus somewhere else to be, which the tests of entering and
// leaving the list need.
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

// Row 0 holds the titles. RowCount includes it and is 1 for an empty list, DataRows does not, and
// the rows that InsertRow, FindRow, Key and DeleteRow deal in start at 1.
TEST_F(GridTest, ValueListKeysAreUniqueAndRowsAreFound) {
    auto* form = new ListForm;
    ValueListEditor& v = *form->list;
    EXPECT_EQ(v.RowCount(), 1);
    EXPECT_EQ(v.Cells(0, 0), "Параметр");
    EXPECT_EQ(v.InsertRow("a", "1", true), 1);
    EXPECT_EQ(v.InsertRow("b", "2", true), 2);
    EXPECT_EQ(v.InsertRow("с", "3", true), 3);
    // A refused duplicate adds no row, as the count of 3 after it shows.
    EXPECT_THROW(v.InsertRow("b", "9", true), std::invalid_argument);
    EXPECT_EQ(v.DataRows(), 3);
    int row = 0;
    ASSERT_TRUE(v.FindRow("с", row));
    EXPECT_EQ(row, 3);
    EXPECT_FALSE(v.FindRow("d", row));
    v.SetValues("b", "двадцать");
    // A key that is not in the list yet is added at its end, here as row 4; a known key just gets
    // the new value.
    v.SetValues("d", "4");
    EXPECT_EQ(v.Values("b"), "двадцать");
    EXPECT_EQ(v.Key(4), "d");
    v.DeleteRow(1);
    EXPECT_EQ(v.Key(1), "b");
    EXPECT_EQ(v.DataRows(), 3);
    // Inserted before the current row.
    v.SetFocusCell(1, 2);
    // With false the row goes in at the current row, 2, and pushes the rows from there down by
    // one. With true it is added at the end.
    EXPECT_EQ(v.InsertRow("e", "5", false), 2);
    EXPECT_EQ(v.Key(3), "с");
    v.SetKeyUnique(false);
    // Once keys need not be unique, a second "b" is accepted and becomes row 5, after b, e, с and
    // d.
    EXPECT_EQ(v.InsertRow("b", "again", true), 5);
    form->Free();
}

// The value is checked when the user goes to another cell, not while typing. The handler is told
// of the cell that was left, with its key and the new value, not of the cell entered.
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
    // Takes the focus away before the enter and exit handlers are set, so that the counts start
    // from a known state.
    form->other->SetFocus();
    int enters = 0, exits = 0;
    v.OnEnter = [&] { ++enters; };
    v.OnExit = [&] { ++exits; };
    v.SetFocus();
    driver.RunUntilIdle();
    ASSERT_TRUE(v.Focused());
    // Column 0 holds the keys and column 1 the values, so editing is tried in column 1 next.
    EXPECT_FALSE(v.EditCell(0, 1, "beta")) << "keys are not edited";
    ASSERT_TRUE(v.EditCell(1, 1, "0,1"));
    driver.RunUntilIdle();
    EXPECT_EQ(enters, 1) << "the cell editor's focus is the grid's";
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(seen.empty()) << "still in the cell";
    driver.ClickCell("ListForm", "Values", 1, 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].col, 1);
    EXPECT_EQ(seen[0].row, 1);
    EXPECT_EQ(seen[0].key, "alpha");
    EXPECT_EQ(seen[0].value, "0,1");
    EXPECT_EQ(v.Values("alpha"), "0,1");
    // Going from the cell editor to another cell stays inside the list, so it must not count as
    // leaving it.
    EXPECT_EQ(exits, 0);
    form->other->SetFocus();
    driver.RunUntilIdle();
    EXPECT_EQ(exits, 1);
    // Leaving the list from a cell where nothing was typed brings no further check.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GridTest, TreeKeepsOrderObjectsAndSelection) {
    auto* form = new GridForm;
    auto* tree = new TreeView(form, "Tree");
    // The addresses serve as marks to recognise nodes by; the values behind them play no part.
    int a = 1, b = 2, c = 3;
    TreeNode* root = tree->Add(nullptr, "Модели", &a);
    TreeNode* second = tree->Add(nullptr, "Выборки", &b);
    TreeNode* child1 = tree->Add(root, "Первая");
    TreeNode* child2 = tree->Add(root, "Вторая", &c);
    tree->Add(child2, "Лист");
    ASSERT_EQ(tree->TopCount(), 2);
    EXPECT_EQ(tree->Top(0), root);
    EXPECT_EQ(tree->Top(1), second);
    // An index past the last top node gives null, so a caller can walk until null.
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
    // The handler is written to cope with a null node as well as with a node that carries no data.
    tree->OnChange = [&](TreeNode* node) { changes.push_back(node ? node->Data() : nullptr); };
    // SetSelected moves the selection silently, while Choose acts as the user would and runs the
    // change handler. This is why the list is still empty here.
    tree->SetSelected(second);
    EXPECT_TRUE(changes.empty());
    tree->Choose(child2);
    EXPECT_EQ(tree->Selected(), child2);
    EXPECT_EQ(changes, std::vector<void*>{&c});

    tree->FullExpand();
    EXPECT_TRUE(root->Expanded());
    EXPECT_TRUE(child2->Expanded());
    // A node takes its children with it, so "Лист" can no longer be found. The pointer child2 is
    // not used after this line.
    tree->Delete(child2);
    EXPECT_EQ(root->Count(), 1);
    EXPECT_EQ(tree->Find("Лист"), nullptr);
    tree->Clear();
    EXPECT_EQ(tree->TopCount(), 0);
    EXPECT_EQ(tree->Selected(), nullptr);
    form->Free();
}

// A window may keep the selection off a node: by mouse, keys or code.
TEST_F(GridTest, TreeAsksBeforeTheSelectionMoves) {
    auto* form = new GridForm;
    auto* tree = new TreeView(form, "Tree");
    tree->SetWidth(150);
    tree->SetAlign(Align::Left);
    TreeNode* root = tree->Add(nullptr, "Распределения");
    for (const char* law : {"Нормальное", "Закрытое", "Вейбулла"}) tree->Add(root, law);
    std::vector<std::string> events;
    bool guard = true;
    // Asked before the selection moves; leaving allow false keeps the old node selected and no
    // change is reported. The guard flag lets the same handler allow the move later on.
    tree->OnChanging = [&](TreeNode* node, bool& allow) {
        events.push_back("changing " + node->Text());
        allow = !guard || node->Text() != "Закрытое";
    };
    tree->OnChange = [&](TreeNode* node) { events.push_back("change " + node->Text()); };
    form->Show();
    tree->FullExpand();
    driver.ChooseNode("GridForm", "Tree", "Нормальное");
    EXPECT_EQ(events, (std::vector<std::string>{"changing Нормальное", "change Нормальное"}));
    events.clear();
    driver.ChooseNode("GridForm", "Tree", "Закрытое");
    // From "Нормальное" one step down leads to the closed node. With the mouse before and Choose
    // after, three ways are tried, each asking once and each refused.
    driver.Key("GridForm", "Tree", vkDown);
    tree->Choose(tree->Find("Закрытое"));
    EXPECT_EQ(events, std::vector<std::string>(3, "changing Закрытое"));
    EXPECT_EQ(tree->Selected()->Text(), "Нормальное");
    // Code may select what the user may not.
    tree->SetSelected(tree->Find("Закрытое"));
    EXPECT_EQ(tree->Selected()->Text(), "Закрытое");
    // Back to the node above, so that the next Down key leads to "Закрытое" again, this time with
    // the guard off.
    tree->SetSelected(tree->Find("Нормальное"));
    guard = false;
    events.clear();
    driver.Key("GridForm", "Tree", vkDown);
    EXPECT_EQ(events, (std::vector<std::string>{"changing Закрытое", "change Закрытое"}));
    EXPECT_EQ(tree->Selected()->Text(), "Закрытое");
    // Code that selects asks nobody.
    events.clear();
    tree->SetSelected(root);
    EXPECT_TRUE(events.empty());
    FreeForms();
}

// A bare line feed gets a carriage return, while one that already has it is left as it is, so
// nothing is doubled: the mixed "\nя\r\nб\n" comes back with three "\r\n" and no "\r\r\n".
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
