/*
 * Checks the driver's reach into the parts of controls: grid cells, tree nodes, list lines, status
 * panels, pop-up menus and mouse steps at given points. Two small forms, PartsForm and SketchForm,
 * supply the controls, and the tests address them by the names given in the constructors. Handlers
 * write what they receive into locals or form fields, which are then compared with the input that
 * was sent. The last test leaves controls aside and checks the wait itself, with a call posted
 * from another thread and a condition that never comes true.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/FontColorDialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/TreeView.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using DriverPartsTest = WindowTest;

// Holds a grid, a tree and a list side by side without overlap inside 400 by 300, each 200 by 150,
// plus a font and a colour dialog. Editing is switched on for the grid because TypeCell is refused
// without it.
class PartsForm : public Form {
public:
    PartsForm() : Form("Parts") {
        SetClientSize(400, 300);
        grid = new StringGrid(this, "Grid");
        grid->SetBounds(0, 0, 200, 150);
        grid->SetEditing(true);
        tree = new TreeView(this, "Tree");
        tree->SetBounds(200, 0, 200, 150);
        list = new ListBox(this, "Lines");
        list->SetBounds(0, 150, 200, 150);
        fontDialog = std::make_unique<FontDialog>(this, "FontDialog");
        colorDialog = std::make_unique<ColorDialog>(this, "ColorDialog");
    }
    StringGrid* grid;
    TreeView* tree;
    ListBox* list;
    // Dialogs are not controls: the form does not free them.
    std::unique_ptr<FontDialog> fontDialog;
    std::unique_ptr<ColorDialog> colorDialog;
};

TEST_F(DriverPartsTest, ReachesCellsNodesAndLines) {
    auto* form = new PartsForm;
    int node = 7;
    // The inner call adds the root and returns it, and the outer one hangs the named node below
    // it. The address of the local number travels as the node's data and identifies the node in
    // OnChange.
    form->tree->Add(form->tree->Add(nullptr, "Все"), "Нормальный", &node);
    void* chosen = nullptr;
    form->tree->OnChange = [&](TreeNode* n) { chosen = n->Data(); };
    std::string lastEdit;
    form->grid->OnSetEditText = [&](int, int, const std::string& v) { lastEdit = v; };
    form->Show();

    driver.TypeCell("Parts", "Grid", 1, 2, "Гамма");
    EXPECT_EQ(lastEdit, "Гамма");
    EXPECT_EQ(driver.CellText("Parts", "Grid", 1, 2), "Гамма");
    // Cells are given as column, then row. Column 0 is fixed and takes no typing, and column 9
    // lies outside the grid.
    EXPECT_THROW(driver.TypeCell("Parts", "Grid", 0, 2, "x"), DriverError) << "fixed column";
    EXPECT_THROW(driver.ClickCell("Parts", "Grid", 9, 2), DriverError);
    driver.ClickCell("Parts", "Grid", 3, 4);
    EXPECT_EQ(form->grid->Col(), 3);
    EXPECT_EQ(form->grid->Row(), 4);

    driver.ChooseNode("Parts", "Tree", "Нормальный");
    EXPECT_EQ(chosen, &node);
    EXPECT_THROW(driver.ChooseNode("Parts", "Tree", "Вейбулла"), DriverError);

    // With editing off, even an ordinary cell refuses typed text.
    form->grid->SetEditing(false);
    EXPECT_THROW(driver.TypeCell("Parts", "Grid", 1, 1, "x"), DriverError);
}

TEST_F(DriverPartsTest, FontAndColourDialogsAnswerFromTheScript) {
    auto* form = new PartsForm;
    FontDialog& font = *form->fontDialog;
    font.Font.name = "Times New Roman";
    font.MinFontSize = 6;
    font.MaxFontSize = 24;
    FontStyle bigBold{"Tahoma", 72, true, false, true, false, clBlack};
    // Two answers are queued at once and used in order: the first Execute gets the font, the
    // second gets nullopt, which stands for a cancelled dialog.
    driver.ExpectFont(bigBold);
    driver.ExpectFont(std::nullopt);
    ASSERT_TRUE(font.Execute());
    EXPECT_EQ(font.Font.name, "Tahoma");
    // The answer asks for size 72, but the dialog's range is 6 to 24, so 24 is stored. The other
    // parts of the style arrive unchanged.
    EXPECT_EQ(font.Font.size, 24) << "kept within the range";
    EXPECT_TRUE(font.Font.bold);
    EXPECT_TRUE(font.Font.underline);
    EXPECT_FALSE(font.Execute());
    EXPECT_EQ(font.Font.name, "Tahoma") << "a cancelled dialog changes nothing";
    ASSERT_EQ(driver.FontRequests().size(), 2u);
    // The request keeps the font as it was when the dialog opened, not the one chosen in it.
    EXPECT_EQ(driver.FontRequests()[0].font.name, "Times New Roman");
    EXPECT_EQ(driver.FontRequests()[0].maxSize, 24);

    ColorDialog& colour = *form->colorDialog;
    driver.ExpectColor(Rgb(12, 34, 56));
    driver.ExpectColor(std::nullopt);
    ASSERT_TRUE(colour.Execute());
    // Red sits in the lowest byte: 12, 34 and 56 are 0C, 22 and 38 in hex, which reads 38220C with
    // blue first.
    EXPECT_EQ(colour.Value, 0x38220Cu);
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colour.Value, 0x38220Cu);
}

TEST_F(DriverPartsTest, OwnerDrawnLinesAreDrawnThroughTheCanvas) {
    auto* form = new PartsForm;
    ListBox& list = *form->list;
    for (const char* text : {"Первая", "Вторая", "Третья"}) list.AddItem(text);
    struct Drawn {
        int index;
        Rect rect;
        bool selected;
    };
    std::vector<Drawn> drawn;
    list.SetOwnerDraw(30);
    // The handler both records the call and paints the line, so the checks below can compare
    // index, rectangle and selection with the list's state.
    list.OnDrawItem = [&](Canvas& c, int index, const Rect& r, bool selected) {
        drawn.push_back({index, r, selected});
        c.brush.color = selected ? clNavy : clWhite;
        c.FillRect(r);
        c.TextOut(r.left + 2, r.top + 2, list.ItemText(index));
    };
    list.SetItemIndex(1);
    form->Show();
    auto file = std::filesystem::temp_directory_path() / ("varko_owner_" + std::to_string(::getpid()) + ".png");
    // Taking the picture makes the window paint, and with it the list asks for its lines. A line
    // may be painted more than once, so the count below is a minimum of 3, not an exact number.
    ASSERT_TRUE(SaveWindowPicture(*form, file.string()));
    std::filesystem::remove(file);
    ASSERT_GE(drawn.size(), 3u);
    std::vector<bool> seen(3);
    for (const Drawn& d : drawn) {
        // The index is asserted before it is used to write into seen, which has room for exactly
        // three entries.
        ASSERT_GE(d.index, 0);
        ASSERT_LT(d.index, 3);
        seen[d.index] = true;
        EXPECT_EQ(d.rect.Height(), 30);
        // Lines are stacked without gaps from the top of the list: with a height of 30 they begin
        // at 0, 30 and 60.
        EXPECT_EQ(d.rect.top, 30 * d.index);
        EXPECT_EQ(d.selected, d.index == 1);
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

// A drawing area with a pop-up menu, a status bar that follows the mouse,
// a grid and a list, as the graph and table windows have them.
class SketchForm : public Form {
public:
    // The status bar, the list at the left and the grid at the right take their share first, and
    // the box gets what remains: 420 - 120 - 150 = 150 across.
    SketchForm() : Form("Sketch") {
        SetCaption("Эскиз");
        SetClientSize(420, 260);
        status = new StatusBar(this, "Status");
        status->AddPanel(70, "  0   0");
        status->AddPanel(90);
        laws = new ListBox(this, "Laws");
        laws->SetWidth(120);
        laws->SetAlign(Align::Left);
        for (const char* law : {"Нормальный", "Лапласа", "Коши", "Вейбулла", "Гамма"}) laws->AddItem(law);
        grid = new StringGrid(this, "Grid");
        grid->SetWidth(150);
        grid->SetAlign(Align::Right);
        grid->SetDefaultColWidth(48);
        box = new PaintBox(this, "Box");
        box->SetAlign(Align::Client);
        menu = new PopupMenu(this, "BoxMenu");
        copy = menu->Add("CopyItem", "Копировать рисунок", [this] { ++copied; });
        paste = menu->Add("PasteItem", "Вставить", [this] { ++pasted; });
        menu->Add("Line", "-");
        menu->Add("ClearItem", "Очистить всё");
        // Runs before the menu is shown and sets the item from canPaste, so the flag's value at
        // that moment decides whether the user can choose it.
        menu->OnPopup = [this] {
            ++popups;
            paste->SetEnabled(canPaste);
        };
        box->SetPopupMenu(menu);
        gridMenu = new PopupMenu(this, "GridMenu");
        // Copies no text, but notes which cell is current when the item runs. That reveals whether
        // the right click moved the current cell beforehand.
        gridMenu->Add("CopyCell", "Копировать ячейку", [this] { copiedCell = {grid->Col(), grid->Row()}; });
        grid->SetPopupMenu(gridMenu);
    }
    StatusBar* status;
    ListBox* laws;
    StringGrid* grid;
    PaintBox* box;
    PopupMenu *menu, *gridMenu;
    MenuItem *copy, *paste;
    int copied = 0, pasted = 0, popups = 0;
    bool canPaste = false;
    std::pair<int, int> copiedCell{-1, -1};
};

TEST_F(DriverPartsTest, MouseStepsReachAPaintBoxWithEitherButton) {
    auto* form = new SketchForm;
    std::vector<std::string> events;
    auto point = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    form->box->OnMouseDown = [&](int button, int shift, int x, int y) {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(shift) + " " + point(x, y));
    };
    form->box->OnMouseMove = [&](int shift, int x, int y) {
        events.push_back("move " + std::to_string(shift) + " " + point(x, y));
        form->status->SetPanelText(0, "  " + std::to_string(x) + "  " + std::to_string(y));
    };
    form->box->OnMouseUp = [&](int button, int shift, int x, int y) {
        events.push_back("up " + std::to_string(button) + " " + std::to_string(shift) + " " + point(x, y));
    };
    form->Show();
    EXPECT_EQ(driver.PanelText("Sketch", "Status", 0), "  0   0");
    driver.MouseDown("Sketch", "Box", 10, 20, 1);
    // The button pressed before this move is still down, yet the event reports a shift of 0: held
    // buttons are not part of that value. Shift and Ctrl together arrive as 5.
    driver.MouseMove("Sketch", "Box", 30, 40);
    driver.MouseUp("Sketch", "Box", 30, 41, 1);
    driver.MouseDown("Sketch", "Box", 5, 6, 0, ssShift | ssCtrl);
    driver.MouseUp("Sketch", "Box", 5, 6, 0, ssShift | ssCtrl);
    driver.MouseMove("Sketch", "Box", 100, 90);
    // A double click arrives as two pairs of down and up, with no move. The status panel therefore
    // still shows 100 and 90 from the last move.
    driver.DoubleClick("Sketch", "Box", 7, 8);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 0 10,20", "move 0 30,40", "up 1 0 30,41", "down 0 5 5,6",
                                                "up 0 5 5,6", "move 0 100,90", "down 0 0 7,8", "up 0 0 7,8",
                                                "down 0 0 7,8", "up 0 0 7,8"}));
    EXPECT_EQ(driver.PanelText("Sketch", "Status", 0), "  100  90");
    // The second panel was added without a text and reads as empty, while index 2 names no panel
    // and throws.
    EXPECT_EQ(driver.PanelText("Sketch", "Status", 1), "");
    EXPECT_THROW(driver.PanelText("Sketch", "Status", 2), DriverError);
    form->box->SetVisible(false);
    EXPECT_THROW(driver.MouseDown("Sketch", "Box", 1, 1), DriverError);
    FreeForms();
}

TEST_F(DriverPartsTest, PopupMenusRunOnPopupAndTheChosenItem) {
    auto* form = new SketchForm;
    form->grid->SetCells(2, 3, "2,5");
    form->Show();
    driver.ChoosePopupItem("Sketch", "Box", "CopyItem", 30, 30);
    EXPECT_EQ(form->copied, 1);
    EXPECT_EQ(form->popups, 1);
    // OnPopup disabled the item before the menu showed.
    EXPECT_THROW(driver.ChoosePopupItem("Sketch", "Box", "PasteItem"), DriverError);
    // The count rises even for the refused item: the menu is opened, and OnPopup run, before the
    // item is looked up.
    EXPECT_EQ(form->popups, 2);
    EXPECT_EQ(form->pasted, 0);
    form->canPaste = true;
    driver.ChoosePopupItem("Sketch", "Box", "PasteItem");
    EXPECT_EQ(form->pasted, 1);
    EXPECT_THROW(driver.ChoosePopupItem("Sketch", "Box", "CopyCell"), DriverError) << "another menu's item";
    EXPECT_THROW(driver.ChoosePopupItem("Sketch", "Laws", "CopyItem"), DriverError) << "no menu";
    // On a grid the right click first makes the cell under it current.
    int x = 0, y = 0;
    ASSERT_TRUE(form->grid->CellPoint(2, 3, x, y));
    driver.ChoosePopupItem("Sketch", "Grid", "CopyCell", x, y);
    EXPECT_EQ(form->copiedCell, std::make_pair(2, 3));
    // The fixed row has the grid's menu too.
    ASSERT_TRUE(form->grid->CellPoint(1, 0, x, y));
    // Reset so that the result of the click before cannot pass for a new one. The click on fixed
    // row 0 leaves the current cell alone, hence 2 and 3 again and not 1 and 0.
    form->copiedCell = {-1, -1};
    driver.ChoosePopupItem("Sketch", "Grid", "CopyCell", x, y);
    EXPECT_EQ(form->copiedCell, std::make_pair(2, 3));
    FreeForms();
}

TEST_F(DriverPartsTest, ListBoxSelectsSeveralItemsAndTakesDoubleClicks) {
    auto* form = new SketchForm;
    ListBox& laws = *form->laws;
    int clicks = 0, doubles = 0;
    laws.OnClick = [&] { ++clicks; };
    laws.OnDblClick = [&] { ++doubles; };
    form->Show();
    driver.RunUntilIdle();
    // The focus a shown window gives the list chooses nothing.
    laws.SetFocus();
    driver.RunUntilIdle();
    EXPECT_EQ(laws.ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
    EXPECT_THROW(driver.SelectItems("Sketch", "Laws", {1, 2}), DriverError) << "one item only";
    laws.SetMultiSelect(true);
    EXPECT_TRUE(laws.MultiSelect());
    // Every item is added by a click of its own, so three items bring three OnClick events.
    driver.SelectItems("Sketch", "Laws", {1, 3, 4});
    EXPECT_EQ(laws.SelCount(), 3);
    for (int i = 0; i < laws.Count(); ++i) EXPECT_EQ(laws.Selected(i), i == 1 || i == 3 || i == 4) << i;
    EXPECT_EQ(clicks, 3);
    // A plain click starts again.
    driver.SelectItems("Sketch", "Laws", {0});
    EXPECT_EQ(laws.SelCount(), 1);
    EXPECT_TRUE(laws.Selected(0));
    EXPECT_THROW(driver.SelectItems("Sketch", "Laws", {7}), DriverError);
    // The double click also selects: item 2 becomes the current and only selected one, in place of
    // item 0.
    driver.DoubleClickItem("Sketch", "Laws", 2);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(laws.ItemIndex(), 2);
    EXPECT_EQ(laws.SelCount(), 1);
    FreeForms();
}

TEST_F(DriverPartsTest, RunUntilServesPostedCallsAndFailsOnTimeOut) {
    bool done = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The flag is set by the call that runs on the GUI thread, not by the worker, so done is
        // written and read on one thread. The wait ends only if RunUntil serves posted calls while
        // it loops.
        TheGuiThread().Post([&] { done = true; });
    });
    driver.RunUntil([&] { return done; }, 10000);
    worker.join();
    EXPECT_TRUE(done);
    // The exception is caught by hand because its text is checked too: it has to name the awaited
    // thing and the limit of 40 ms.
    try {
        driver.RunUntil([] { return false; }, 40, "the sample's end");
        ADD_FAILURE() << "no time-out";
    } catch (const DriverError& e) {
        EXPECT_STREQ(e.what(), "the sample's end not reached within 40 ms");
    }
}

}  // namespace
