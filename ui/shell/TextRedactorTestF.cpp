/*
 * Builds a table editor around a grid of 28 columns by 1000 rows. The constructor wires the grid's
 * events and the popup menu to lambdas: clipboard work goes to the shared Grid functions, while
 * the form's own handlers keep the headers, the status bar and the diagnostic fields up to date.
 * The constructor also publishes the window in a global and the destructor withdraws it, which is
 * how ShowTableEditor knows whether one must be made.
 */
#include "ui/shell/TextRedactorTestF.h"

#include <algorithm>
#include <string>

#include "ui/shell/GridUtils.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

namespace shellui {

TTextRedactorTestF* TextRedactorTestF = nullptr;

namespace {

// Made hidden at start-up; the main window reaches it by its name.
StartupWindowRegistrar startup(10, "TextRedactorTestF", [](toolkit::Form&) { return new TTextRedactorTestF; });

}  // namespace

TTextRedactorTestF::TTextRedactorTestF(toolkit::Form* owner) : Form("TextRedactorTestF", owner) {
    SetCaption("TextRedactorTestF");
    SetClientSize(615, 511);

    GridStatusBar = new toolkit::StatusBar(this, "GridStatusBar");
    GridStatusBar->AddPanel(70, "  0   0");
    GridStatusBar->AddPanel(90);

    // The diagnostic row below the grid.
    auto* bottom = new toolkit::Panel(this, "Panel1");
    bottom->SetHeight(36);
    bottom->SetAlign(toolkit::Align::Bottom);
    Edit1 = new toolkit::Edit(bottom, "Edit1");
    Edit1->SetBounds(8, 8, 380, 21);
    Edit2 = new toolkit::Edit(bottom, "Edit2");
    Edit2->SetBounds(396, 8, 60, 21);
    Button1 = new toolkit::Button(bottom, "Button1", "Буфер");
    Button1->SetBounds(464, 6, 75, 25);
    Button1->OnClick = [this] { Button1Click(); };

    sGrid = new toolkit::StringGrid(this, "sGrid");
    sGrid->SetAlign(toolkit::Align::Client);
    sGrid->SetDefaultColWidth(50);
    sGrid->SetColCount(28);
    sGrid->SetRowCount(1000);
    sGrid->SetRangeSelect(true);
    // A plain click does not edit a cell: OnDblClick below begins editing and OnClick ends it.
    sGrid->SetEditing(false);
    GridNumberHeaders(*sGrid);
    // A moved row or column takes its header along: numbered again.
    sGrid->SetColMoving(true);
    sGrid->SetRowMoving(true);
    // Rows are sized by their headers' edges, as columns are.
    sGrid->SetRowSizing(true);
    sGrid->OnColumnMoved = [this](int, int) { GridNumberHeaders(*sGrid); };
    sGrid->OnRowMoved = [this](int, int) { GridNumberHeaders(*sGrid); };
    sGrid->OnKeyPress = [this](char& key) { sGridKeyPress(key); };
    sGrid->OnClick = [this] { GridEndEdit(*sGrid); };
    sGrid->OnDblClick = [this] { GridBeginEdit(*sGrid); };
    sGrid->OnMouseMove = [this](int shift, int x, int y) { sGridMouseMove(shift, x, y); };

    PopupMenu1 = new toolkit::PopupMenu(this, "PopupMenu1");
    PopupMenu1->Add("CopyItem", "Копировать", [this] { GridCopy(*sGrid); });
    PopupMenu1->Add("CopyTransposedItem", "Копировать трансп.", [this] { GridCopyTransposed(*sGrid); });
    PopupMenu1->Add("PasteItem", "Вставить", [this] { PasteClick(); });
    PopupMenu1->Add("PasteTransposedItem", "Вставить трансп.",
                    [this] { GridPasteTransposed(*sGrid, kPasteGrowBoth); });
    PopupMenu1->Add("ClearSelectionItem", "Очистить выделенное", [this] { GridClearSelection(*sGrid); });
    PopupMenu1->Add("ClearAllItem", "Очистить всё", [this] { GridClearAll(*sGrid); });
    sGrid->SetPopupMenu(PopupMenu1);

    // Set here rather than by the makers, so the start-up registrar and ShowTableEditor publish
    // the window the same way.
    TextRedactorTestF = this;
    FinishCreate();
}

TTextRedactorTestF::~TTextRedactorTestF() {
    // A later instance may have taken the global over; an older one must not clear it.
    if (TextRedactorTestF == this) TextRedactorTestF = nullptr;
}

void TTextRedactorTestF::PasteClick() {
    // The size before the paste tells whether the grid grew; only then are there new rows or
    // columns whose headers need numbers.
    const int rows = sGrid->RowCount(), cols = sGrid->ColCount();
    GridPaste(*sGrid, kPasteGrowBoth);
    if (sGrid->RowCount() != rows || sGrid->ColCount() != cols) GridNumberHeaders(*sGrid);
}

void TTextRedactorTestF::sGridKeyPress(char& key) {
    // The cast keeps codes above 127 positive where char is signed: 0xC0 shows as 192, not -64.
    Edit2->SetText(std::to_string(static_cast<unsigned char>(key)));
    // Control keys arrive as character codes: Ctrl+V is 22 and Ctrl+C is 3.
    if (key == 22)
        PasteClick();
    else if (key == 3)
        GridCopy(*sGrid);
}

void TTextRedactorTestF::sGridMouseMove(int, int x, int y) {
    int col = 0, row = 0;
    // Outside the cells the last position stays shown.
    if (!sGrid->MouseToCell(x, y, col, row)) return;
    GridStatusBar->SetPanelText(0, "  " + std::to_string(col) + "  " + std::to_string(row));
}

void TTextRedactorTestF::Button1Click() {
    const std::string text = toolkit::ClipboardText();
    Edit1->SetText(text);
    int widest = 0;
    const int rows = static_cast<int>(SplitClipboardText(text, widest).size());
    // The size is counted from the selection's top left cell: with the selection at row 5 and 10
    // rows in the clipboard, the grid needs at least 15 rows.
    const toolkit::GridRect at = sGrid->Selection();
    // Only ever grown: shrinking would throw away the cells beyond.
    sGrid->SetRowCount(std::max(sGrid->RowCount(), at.top + rows));
    sGrid->SetColCount(std::max(sGrid->ColCount(), at.left + widest));
}

void ShowTableEditor() {
    if (TextRedactorTestF == nullptr) {
        auto* editor = new TTextRedactorTestF;
        // The constructor has already set the global, so Show below finds the new window.
        toolkit::Application::Instance()->Own(editor);
    }
    TextRedactorTestF->Show();
}

}  // namespace shellui
