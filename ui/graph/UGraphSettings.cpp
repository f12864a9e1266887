/*
 * Shows a graph container's display options in a tabbed window and writes the changes back to the
 * container. The constructor fills the controls from the container. The object list's menu and the
 * font buttons change the container as soon as their own dialog or command is done, while the
 * check boxes, spinners and radio buttons wait for btnOkClick. List rows follow the order of the
 * container's objects, so a row number serves as an object index throughout. Changes set the
 * container's Redraw flag.
 */
#include "ui/graph/UGraphSettings.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"
#include "ui/graph/UGraphSelectStyle.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/FontColorDialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

namespace Graphs {

namespace {

// The position in this table is the style code that TGraphSelectStyle takes and returns in Style,
// so both must keep the same order.
const toolkit::PenStyle kStyles[5] = {toolkit::PenStyle::Solid, toolkit::PenStyle::Dash, toolkit::PenStyle::Dot,
                                      toolkit::PenStyle::DashDot, toolkit::PenStyle::DashDotDot};

// Turns a pen style into its index in kStyles, for example 2 for Dot. A style outside the table
// gives 0, the solid line.
int StyleCode(toolkit::PenStyle style) {
    for (int i = 0; i < 5; ++i)
        if (kStyles[i] == style) return i;
    return 0;
}

// The number the spinner's edit shows, held within its range; its own
// position when the text is no number.
int SpinValue(toolkit::UpDown* spin) {
    const std::string text = spin->Associate()->Text();
    int value = 0;
    // The number must fill the whole text: for "12a" the parse stops before the end, so the
    // spinner's position is used. A number too large for int fails too and also falls back to the
    // position. A readable number out of range is clamped instead, so "7" in a field limited to 1
    // to 3 gives 3.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) value = spin->Position();
    return std::clamp(value, spin->MinValue(), spin->MaxValue());
}

// The small window that edits one caption; true on OK.
bool EditCaption(toolkit::Form* owner, std::string& caption) {
    // The form lives on the stack, so the edit's text has to be copied into caption before this
    // function returns. On any result but mrOk the caller's string stays untouched.
    toolkit::Form form("GraphCaptionEdit", owner);
    form.SetCaption("Редактирование названия");
    form.SetBorderStyle(toolkit::BorderStyle::Single);
    form.SetBorderIcons(toolkit::biSystemMenu);
    form.SetPosition(toolkit::FormPosition::ScreenCenter);
    auto* edit = new toolkit::LabeledEdit(&form, "edCaption", "Название:");
    edit->SetBounds(8, 24, 272, 21);
    edit->SetText(caption);
    auto* ok = new toolkit::Button(&form, "btnOK", "OK");
    ok->SetDefault(true);
    ok->SetBounds(64, 56, 75, 25);
    ok->SetModalResult(toolkit::mrOk);
    auto* cancel = new toolkit::Button(&form, "btnCancel", "Отмена");
    cancel->SetCancel(true);
    cancel->SetBounds(152, 56, 75, 25);
    cancel->SetModalResult(toolkit::mrCancel);
    form.SetBounds(form.Left(), form.Top(), 300, 130);
    form.FinishCreate();
    if (form.ShowModal() != toolkit::mrOk) return false;
    caption = edit->Text();
    return true;
}

}  // namespace

// Creates the pages and their controls, then connects the buttons, and finally copies the
// container's present values into the controls. The container pointer is kept for the handlers,
// which read and change it while the window is open.
TGraphSettings::TGraphSettings(toolkit::Form* owner, GraphContainer* graph)
    : Form("GraphSettings", owner), graph_(graph) {
    SetCaption("Опции отображения графики");
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons(toolkit::biSystemMenu);
    SetPosition(toolkit::FormPosition::OwnerFormCenter);

    Pages = new toolkit::PageControl(this, "Pages");
    Pages->SetBounds(8, 8, 450, 260);
    toolkit::TabSheet* graphsPage = Pages->AddPage("tsGraphs", "Графики");
    toolkit::TabSheet* areaPage = Pages->AddPage("tsArea", "Область построения");
    toolkit::TabSheet* legendPage = Pages->AddPage("tsLegend", "Область легенды");
    toolkit::TabSheet* paramsPage = Pages->AddPage("tsParameters", "Параметры");

    lbGraphs = new toolkit::ListBox(graphsPage, "lbGraphs");
    lbGraphs->SetAlign(toolkit::Align::Client);
    lbGraphs->SetMultiSelect(true);
    lbGraphs->SetOwnerDraw(16);
    // The rows are painted by DrawItem, which reads the objects themselves and not the text stored
    // with the row.
    lbGraphs->OnDrawItem = [this](toolkit::Canvas& canvas, int index, const toolkit::Rect& rect, bool selected) {
        DrawItem(canvas, index, rect, selected);
    };
    menuGraphObj = new toolkit::PopupMenu(this, "menuGraphObj");
    itemEditCaption = menuGraphObj->Add("itemEditCaption", "Редактировать &название", [this] { itemEditCaptionClick(); });
    itemEditColor = menuGraphObj->Add("itemEditColor", "цвет/стиль", [this] { itemEditColorClick(); });
    itemVisible = menuGraphObj->Add("itemVisible", "Отображение вкл/выкл", [this] { itemVisibleClick(); });
    menuGraphObj->OnPopup = [this] { menuGraphObjPopup(); };
    lbGraphs->SetPopupMenu(menuGraphObj);

    // Makes a labelled edit with a spinner attached to its right side: the edit spans 300 to 360
    // and the spinner starts at 360. The edit is returned and the spinner goes out through the
    // last argument. SetAssociate is needed because SpinValue finds the typed text through the
    // spinner.
    auto spin = [](toolkit::Control* page, const char* edit, const char* updown, const char* caption, int top,
                   int min, int max, toolkit::UpDown*& spinner) {
        auto* field = new toolkit::LabeledEdit(page, edit, caption);
        field->SetLabelPosition(toolkit::LabelPosition::Left);
        field->SetBounds(300, top, 60, 21);
        spinner = new toolkit::UpDown(page, updown);
        spinner->SetBounds(360, top, 17, 21);
        spinner->SetLimits(min, max);
        spinner->SetAssociate(field);
        return field;
    };
    cbGrid = new toolkit::CheckBox(areaPage, "cbGrid", "Строить сетку");
    cbGrid->SetBounds(10, 10, 200, 17);
    leNX = spin(areaPage, "leNX", "udNX", "Число делений по горизонтали", 36, 2, 20, udNX);
    leNY = spin(areaPage, "leNY", "udNY", "Число делений по вертикали", 64, 2, 20, udNY);
    leGridDigits = spin(areaPage, "leGridDigits", "udGridDigits", "Количество зн. цифр на сетке", 92, 1, 8, udGridDigits);
    leNumOfPoints = spin(areaPage, "leNumOfPoints", "udNumOfPoints", "Количество точек", 120, 20, 400, udNumOfPoints);
    leThickness = spin(areaPage, "leThickness", "udThickness", "Толщина линии", 148, 1, 3, udThickness);
    leThickness->SetHint("Только в цветном режиме");
    OverDrawLabelCheckBox = new toolkit::CheckBox(areaPage, "OverDrawLabelCheckBox", "Прозрачне подписи графиков");
    OverDrawLabelCheckBox->SetBounds(10, 178, 300, 17);
    bbtnEditGraphFont = new toolkit::Button(areaPage, "bbtnEditGraphFont", "Изменить шрифт надписей под осями");
    bbtnEditGraphFont->SetBounds(10, 202, 420, 25);

    leCols = spin(legendPage, "leCols", "udCols", "Количество столбцов в легенде", 10, 1, 3, udCols);
    bbtnEditLegendFont = new toolkit::Button(legendPage, "bbtnEditLegendFont", "Изменить шрифт надписей в легенде");
    bbtnEditLegendFont->SetBounds(10, 44, 420, 25);
    BitBtn1 = new toolkit::Button(legendPage, "BitBtn1", "Изменить шрифт подписи графиков ");
    BitBtn1->SetBounds(10, 76, 420, 25);
    BitBtn2 = new toolkit::Button(legendPage, "BitBtn2", "Изменить шрифт подписи осей координат");
    BitBtn2->SetBounds(10, 108, 420, 25);

    auto* ranges = new toolkit::GroupBox(paramsPage, "boxRanges", "Гранцы выводимой области");
    ranges->SetBounds(10, 10, 420, 70);
    rbtnAutoRanges = new toolkit::RadioButton(ranges, "rbtnAutoRanges", "Подбирать автоматически");
    rbtnAutoRanges->SetBounds(10, 20, 300, 17);
    rbtnAutoRanges->SetEnabled(false);
    rbtnFileRanges = new toolkit::RadioButton(ranges, "rbtnFileRanges", "Читать из файла");
    rbtnFileRanges->SetBounds(10, 42, 300, 17);
    cbSaveSettings = new toolkit::CheckBox(paramsPage, "cbSaveSettings", "Сохранять настройки при выходе");
    cbSaveSettings->SetBounds(10, 90, 300, 17);

    btnSave = new toolkit::Button(this, "btnSave", "Save");
    btnSave->SetDefault(true);
    btnSave->SetBounds(204, 276, 80, 25);
    btnSave->SetModalResult(toolkit::mrOk);
    btnOk = new toolkit::Button(this, "btnOk", "OK");
    btnOk->SetBounds(291, 276, 80, 25);
    btnOk->SetModalResult(toolkit::mrOk);
    btnCancel = new toolkit::Button(this, "btnCancel", "Отмена");
    btnCancel->SetCancel(true);
    btnCancel->SetBounds(378, 276, 80, 25);
    btnCancel->SetModalResult(toolkit::mrCancel);
    FontDialog = new toolkit::FontDialog(this, "FontDialog");
    ColorDialog = new toolkit::ColorDialog(this, "ColorDialog");
    // Unlike the file dialogs, these do not give themselves to the form.
    Adopt(FontDialog);
    Adopt(ColorDialog);

    // These handlers pass references to the container's own fonts, so a confirmed font takes
    // effect without btnOkClick. Grid and legend texts allow sizes 6 to 20, graph labels and axis
    // captions 4 to 30.
    bbtnEditGraphFont->OnClick = [this] { EditFont(graph_->GraphFont, 6, 20); };
    bbtnEditLegendFont->OnClick = [this] { EditFont(graph_->LegendFont, 6, 20); };
    BitBtn1->OnClick = [this] { EditFont(graph_->LabelFont, 4, 30); };
    BitBtn2->OnClick = [this] { EditFont(graph_->AxisFont, 4, 30); };
    btnOk->OnClick = [this] { btnOkClick(); };
    // The OK handler runs first so that the values in the controls are in the container before
    // WriteSettings is called.
    btnSave->OnClick = [this] {
        btnOk->Click();
        graph_->WriteSettings();
    };

    // Rows are added in container order. The handlers index Objects() by row number, so sorting or
    // filtering this list would make them change the wrong object.
    for (const auto& object : graph_->Objects()) lbGraphs->AddItem(object->Caption, object.get());
    if (lbGraphs->Count() > 0) lbGraphs->SetItemIndex(0);
    cbGrid->SetChecked(graph_->ShowGrid);
    udNX->SetPosition(graph_->NX);
    udNY->SetPosition(graph_->NY);
    udGridDigits->SetPosition(graph_->Digits);
    udNumOfPoints->SetPosition(graph_->NumOfPoints);
    udThickness->SetPosition(graph_->Thickness);
    udCols->SetPosition(graph_->Columns);
    (graph_->AutoRanges ? rbtnAutoRanges : rbtnFileRanges)->SetChecked(true);
    cbSaveSettings->SetChecked(graph_->SaveOptionsOnExit);
    OverDrawLabelCheckBox->SetChecked(graph_->OverDrawLabels);
    // Index 1 is the plot area page, the second one added above.
    Pages->SetActivePageIndex(1);

    SetClientSize(466, 309);
    FinishCreate();
}

// Gives the rows a menu command acts on, in ascending order. The result is empty only when nothing
// is selected and there is no current row either.
std::vector<int> TGraphSettings::SelectedLines() const {
    std::vector<int> lines;
    for (int i = 0; i < lbGraphs->Count(); ++i)
        if (lbGraphs->Selected(i)) lines.push_back(i);
    // The current line counts when nothing is selected.
    if (lines.empty() && lbGraphs->ItemIndex() >= 0) lines.push_back(lbGraphs->ItemIndex());
    return lines;
}

// Paints one row: background, a sample of the object's look, then its caption. The sample depends
// on ColorMode, a coloured square or a line in the object's pen style, and also shows whether the
// object is visible.
void TGraphSettings::DrawItem(toolkit::Canvas& canvas, int index, const toolkit::Rect& rect, bool selected) {
    // A row without a matching object is skipped, since the index is used on Objects() right
    // below.
    if (index < 0 || index >= static_cast<int>(graph_->Objects().size())) return;
    const GraphicObj& object = *graph_->Objects()[index];
    canvas.brush.style = toolkit::BrushStyle::Solid;
    canvas.brush.color = selected ? toolkit::clHighlight : toolkit::clWindow;
    canvas.FillRect(rect);
    // With an item height of 16, h is 12: the colour square runs from 2 to 12 and the caption
    // starts at 16. In monochrome mode the sample width is 48, the line runs from 2 to 50 and the
    // caption starts at 52.
    const int left = rect.left, top = rect.top, h = lbGraphs->ItemHeight() - 4;
    int sampleWidth = h;
    canvas.pen.width = 1;
    canvas.pen.color = toolkit::clBlack;
    if (graph_->ColorMode) {
        canvas.pen.style = toolkit::PenStyle::Solid;
        canvas.brush.color = object.Color;
        // A hidden object keeps the black outline of its square but loses the colour filling.
        canvas.brush.style = object.Visible ? toolkit::BrushStyle::Solid : toolkit::BrushStyle::Clear;
        canvas.Rectangle({left + 2, top + 2, left + h, top + h});
    } else {
        // The sample is four times as wide here, so that the dash patterns have room to show.
        sampleWidth = 4 * h;
        if (object.Visible) {
            canvas.pen.style = object.PenStyle;
            canvas.MoveTo(left + 2, top + h / 2);
            canvas.LineTo(left + sampleWidth + 2, top + h / 2);
        } else {
            // A hidden object gets a cross of two solid diagonals in place of its line sample.
            canvas.pen.style = toolkit::PenStyle::Solid;
            canvas.MoveTo(left + 2, top + 2);
            canvas.LineTo(left + sampleWidth + 2, top + h - 2);
            canvas.MoveTo(left + sampleWidth + 2, top + 2);
            canvas.LineTo(left + 2, top + h - 2);
        }
    }
    // The clear brush keeps the text from painting its own background over the row.
    canvas.brush.style = toolkit::BrushStyle::Clear;
    canvas.font = lbGraphs->GetFont();
    canvas.font.color = selected ? toolkit::clHighlightText : toolkit::clBlack;
    canvas.TextOut(left + sampleWidth + 4, top, object.Caption);
}

// Prepares the menu each time it opens, because the mode, the current row and the object's
// visibility may have changed since the last time. The second item edits a colour or a line style,
// as itemEditColorClick decides by the same ColorMode flag.
void TGraphSettings::menuGraphObjPopup() {
    itemEditColor->SetCaption(graph_->ColorMode ? "Редактировать &цвет" : "Редактировать &стиль");
    const int current = lbGraphs->ItemIndex();
    const bool any = current >= 0 && current < static_cast<int>(graph_->Objects().size());
    // Nothing to edit without a line.
    itemEditCaption->SetEnabled(any);
    itemEditColor->SetEnabled(any);
    itemVisible->SetEnabled(any);
    // The check mark shows the current row's object alone, even when several rows are selected.
    // Testing any first keeps a row of -1 from being used as an index.
    itemVisible->SetChecked(any && graph_->Objects()[current]->Visible);
}

// Offers the current object's caption for editing and gives the result to all the selected
// objects, so several selected lines end up with one common caption. Cancelling leaves both the
// objects and the list as they were.
void TGraphSettings::itemEditCaptionClick() {
    const int current = lbGraphs->ItemIndex();
    if (current < 0) return;
    std::string caption = graph_->Objects()[current]->Caption;
    if (!EditCaption(this, caption)) return;
    // The list is filled again with the new captions, the selection kept.
    const std::vector<int> lines = SelectedLines();
    for (int line : lines) graph_->Objects()[line]->Caption = caption;
    // Clearing removes the rows together with their selection, which is why the selected rows were
    // collected beforehand. The order of objects does not change, so the old row numbers still fit
    // the new rows.
    lbGraphs->Clear();
    for (const auto& object : graph_->Objects()) lbGraphs->AddItem(object->Caption, object.get());
    lbGraphs->SetItemIndex(current);
    for (int line : lines) lbGraphs->SetSelected(line, true);
    graph_->Redraw = true;
}

// Starts from the current object's colour or pen style and gives the chosen one to all the
// selected objects. Cancelling either dialog returns before anything is changed and without asking
// for a redraw.
void TGraphSettings::itemEditColorClick() {
    const int current = lbGraphs->ItemIndex();
    if (current < 0) return;
    const std::vector<int> lines = SelectedLines();
    if (graph_->ColorMode) {
        ColorDialog->Value = graph_->Objects()[current]->Color;
        if (!ColorDialog->Execute()) return;
        for (int line : lines) graph_->Objects()[line]->Color = ColorDialog->Value;
    } else {
        // Style must be set before ShowModal, as the dialog checks the matching button when it is
        // shown. The clamp keeps the returned code within the five entries of kStyles.
        TGraphSelectStyle select;
        select.Style = StyleCode(graph_->Objects()[current]->PenStyle);
        if (select.ShowModal() != toolkit::mrOk) return;
        for (int line : lines) graph_->Objects()[line]->PenStyle = kStyles[std::clamp(select.Style, 0, 4)];
    }
    graph_->Redraw = true;
    // The current row is set first and the collected rows are selected after it. A row that was
    // only current, with nothing selected, becomes selected this way.
    lbGraphs->SetItemIndex(current);
    for (int line : lines) lbGraphs->SetSelected(line, true);
}

// Flips each selected object by its own state, not to one common state. With one visible and one
// hidden object selected, the first becomes hidden and the second visible.
void TGraphSettings::itemVisibleClick() {
    const int current = lbGraphs->ItemIndex();
    if (current < 0) return;
    const std::vector<int> lines = SelectedLines();
    for (int line : lines) graph_->Objects()[line]->Visible = !graph_->Objects()[line]->Visible;
    graph_->Redraw = true;
    lbGraphs->SetItemIndex(current);
    for (int line : lines) lbGraphs->SetSelected(line, true);
}

// Lets the user change the font that the reference names, which is a member of the container. The
// size limits are set on every call because the four font buttons share one dialog and use
// different ranges. On cancel the font and the Redraw flag stay as they were.
void TGraphSettings::EditFont(toolkit::FontStyle& font, int minSize, int maxSize) {
    FontDialog->Font = font;
    FontDialog->MinFontSize = minSize;
    FontDialog->MaxFontSize = maxSize;
    if (!FontDialog->Execute()) return;
    font = FontDialog->Font;
    graph_->Redraw = true;
}

// Copies the fields of all pages into the container, and serves both OK and Save. The numbers come
// through SpinValue, so text typed into an edit counts and is held to the spinner's limits: "1000"
// in leNumOfPoints gives 400. Redraw is set even when no value differs.
void TGraphSettings::btnOkClick() {
    graph_->ShowGrid = cbGrid->Checked();
    graph_->NX = SpinValue(udNX);
    graph_->NY = SpinValue(udNY);
    graph_->Digits = SpinValue(udGridDigits);
    graph_->NumOfPoints = SpinValue(udNumOfPoints);
    graph_->Thickness = SpinValue(udThickness);
    graph_->Columns = SpinValue(udCols);
    graph_->AutoRanges = rbtnAutoRanges->Checked();
    graph_->SaveOptionsOnExit = cbSaveSettings->Checked();
    graph_->OverDrawLabels = OverDrawLabelCheckBox->Checked();
    graph_->Redraw = true;
}

}  // namespace Graphs
