/*
 * Builds a sample form with many of the toolkit's controls and gives them data and handlers to try
 * out. The constructor creates the whole tree of controls and ends with FinishCreate.
 * FillForTrying then works on those controls, adding items, cell texts, a picture and handlers
 * that report to the message log and the status panels. DrawCurve runs whenever the paint box asks
 * for its picture.
 */
#include "ui/toolkit/DemoForm.h"

#include <cmath>
#include <vector>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/FontColorDialogs.h"

namespace toolkit {

DemoForm::DemoForm() : Form("Demo") {
    SetCaption("Проверка нормальности");
    SetClientSize(900, 560);
    menu = new MainMenu(this, "MainMenu");
    MenuItem* file = menu->Add("FileMenu", "Файл");
    open = file->Add("OpenItem", "Открыть", [this] { ++opened; });
    file->Add("Separator", "-");
    hidden = file->Add("HiddenItem", "Помощь");
    hidden->SetVisible(false);
    disabled = file->Add("DisabledItem", "Выход");
    disabled->SetEnabled(false);
    checkedItem = file->Add("CheckedItem", "Сетка");
    checkedItem->SetChecked(true);

    toolBar = new ToolBar(this, "ToolBar");
    first = new Action(this, "FirstAction", "Первый");
    second = new Action(this, "SecondAction", "Второй");
    for (Action* a : {first, second}) {
        a->SetGroupIndex(1);
        a->SetAutoCheck(true);
    }
    toolBar->AddButton("FirstButton", first);
    toolBar->AddButton("SecondButton", second);
    toolBar->AddSeparator();
    // The log is created further down; the handler reads the pointer only when the button is
    // clicked.
    toolBar->AddButton("ClearButton", "Очистить", "Очистить журнал", [this] { messages->Clear(); });

    status = new StatusBar(this, "StatusBar");
    status->AddPanel(100, "Выборка");
    status->AddPanel(100, "Распределение");
    // The panel without a text is index 2; FillForTrying and the file list write to it. Panel 0
    // later shows the level and panel 1 the distribution.
    status->AddPanel(50);

    left = new Panel(this, "LeftPanel");
    // For a side panel only the width is its own; the layout sets its position and height.
    left->SetWidth(250);
    left->SetAlign(Align::Left);
    // Made after the left panel and docked to the same side, so it lands at that panel's right
    // edge. Creating it earlier would put it at the form's edge.
    splitter = new Splitter(this, "Splitter", Align::Left);
    // The right-hand side: the kinds the windows added later.
    right = new Panel(this, "RightPanel");
    right->SetWidth(260);
    right->SetAlign(Align::Right);
    sampleSize = new LabeledEdit(right, "SampleSize", "Объём выборки:");
    // Starting at 100 leaves room on the left for the caption, which is placed on that side.
    sampleSize->SetBounds(100, 8, 80, 21);
    sampleSize->SetLabelPosition(LabelPosition::Left);
    sampleSteps = new UpDown(right, "SampleSteps");
    sampleSteps->SetLimits(2, 100000);
    sampleSteps->SetIncrement(10);
    sampleSteps->SetPosition(100);
    sampleSteps->SetAssociate(sampleSize);
    image = new Image(right, "Image");
    image->SetBounds(8, 36, 48, 48);
    image->SetCenter(true);
    curve = new PaintBox(right, "Curve");
    curve->SetBounds(64, 36, 188, 48);
    curve->OnPaint = [this](Canvas& canvas) { DrawCurve(canvas); };
    grid = new StringGrid(right, "Grid");
    grid->SetBounds(8, 90, 244, 92);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    // Wide enough for the headings and the longest name, within the panel.
    grid->SetDefaultColWidth(66);
    // The columns add up to 108 + 66 + 66 = 240 of the grid's 244 pixels.
    grid->SetColWidth(0, 108);
    // Four rows take 84 of the 92 pixels in height.
    grid->SetRowHeight(21);
    tree = new TreeView(right, "Tree");
    tree->SetBounds(8, 192, 244, 80);
    folders = new DirectoryListBox(right, "Folders");
    folders->SetBounds(8, 278, 120, 120);
    files = new FileListBox(right, "Files");
    files->SetBounds(132, 278, 120, 120);
    files->SetMask("*.txt;*.csv;*.png");
    folders->SetFileList(files);
    messages = new Memo(this, "Messages");
    messages->SetReadOnly(true);
    messages->SetScrollBars(ScrollBars::Both);
    messages->SetHint("Окно сообщений");
    // Gets what the docked controls leave: 900 - 250 - 260 = 390 pixels in width, less the
    // splitter.
    messages->SetAlign(Align::Client);

    label = new Label(left, "Label", "Уровень значимости:");
    label->SetBounds(8, 8, 200, 16);
    staticText = new StaticText(left, "StaticText", "0.05");
    staticText->SetBounds(8, 28, 60, 18);
    edit = new Edit(left, "Edit");
    edit->SetBounds(8, 50, 100, 21);
    button = new Button(left, "Button", "Проверить");
    button->SetBounds(120, 50, 75, 25);
    // A browse button: its caption until a picture is given.
    picture = new PictureButton(left, "Picture", "...");
    picture->SetHint("Загрузить");
    picture->SetBounds(200, 50, 25, 25);
    check = new CheckBox(left, "Check", "Группировать");
    check->SetBounds(8, 80, 150, 17);
    radio = new RadioButton(left, "Radio", "Точные");
    radio->SetBounds(8, 100, 150, 17);
    group = new GroupBox(left, "Group", "Выборки");
    group->SetBounds(8, 120, 230, 120);
    samples = new CheckListBox(group, "Samples");
    samples->SetAlign(Align::Client);
    levels = new RadioGroup(left, "Levels", "Уровень");
    levels->SetBounds(8, 245, 230, 64);
    levels->SetColumns(2);
    for (const char* level : {"0.1", "0.05", "0.025", "0.01"}) levels->AddItem(level);
    laws = new ComboBox(left, "Laws");
    laws->SetBounds(8, 310, 230, 21);
    list = new ListBox(left, "List");
    list->SetBounds(8, 335, 110, 60);
    spin = new SpinEdit(left, "Spin");
    spin->SetBounds(125, 335, 80, 22);
    spin->SetLimits(1, 1000000);
    spin->SetIncrement(10);
    spin->SetValue(20);
    progress = new ProgressBar(left, "Progress");
    progress->SetBounds(8, 400, 230, 16);
    progress->SetPosition(40);
    pages = new PageControl(left, "Pages");
    pages->SetBounds(8, 420, 230, 50);
    pages->AddPage("Page1", "Оценки");
    pages->AddPage("Page2", "Критерии");
    // The pages must have been added before this; indexes follow the order of AddPage.
    scroll = new ScrollBox(pages->Page(0), "Scroll");
    scroll->SetAlign(Align::Client);
    auto* far = new Label(scroll, "FarLabel", "Далеко");
    // The label's lower edge is at 320, far beyond a page control 50 pixels high, so the box has
    // something to scroll to.
    far->SetBounds(10, 300, 90, 20);
    rich = new RichEdit(pages->Page(1), "Rich");
    rich->SetAlign(Align::Client);
    header = new HeaderControl(this, "Header");
    // Although made after the side panels, it spans the full width above them, since the layout
    // places Top children before Left and Right ones.
    header->SetAlign(Align::Top);
    header->AddSection("Критерий", 120);
    header->AddSection("Статистика", 80);
    popup = new PopupMenu(this, "Popup");
    popup->Add("CopyItem", "Копировать", [this] { ++copied; });
    messages->SetPopupMenu(popup);
    open->SetHelpContext(21);
    // Comes last, once the controls and their alignments are in place.
    FinishCreate();
}

// Takes its measurements from the paint box at each call, so the curve fits the current size. A
// width of 0 adds no points and never reaches the division.
void DemoForm::DrawCurve(Canvas& canvas) {
    int w = curve->Width(), h = curve->Height();
    canvas.brush.color = clWhite;
    canvas.FillRect({0, 0, w, h});
    // The normal density over three deviations either side.
    std::vector<Point> points;
    for (int x = 0; x < w; ++x) {
        // A sixth of the width is one deviation: with a width of 188, x = 0 gives -3 and x = 94
        // gives 0.
        double z = (x - w / 2.0) / (w / 6.0);
        // y grows downwards, with a margin of 4 pixels. For a height of 48 the peak is at 48 - 4 -
        // 40 = 4, and the left end at 44, as 40 * exp(-4.5) is below 1 and is cut to 0.
        points.push_back({x, h - 4 - static_cast<int>((h - 8) * std::exp(-z * z / 2))});
    }
    canvas.pen.color = clNavy;
    canvas.Polyline(points);
    canvas.font.color = clGray;
    // The text goes over the curve without a filled background; the solid style is put back
    // afterwards for later drawing.
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(4, 2, "N(0, 1)");
    canvas.brush.style = BrushStyle::Solid;
}

// Meant to run once on a finished form: it appends, so a second call would add the items, nodes
// and toolbar buttons again.
void DemoForm::FillForTrying() {
    for (const char* law : {"Нормальное", "Вейбулла", "Гамма", "Логистическое"}) {
        laws->AddItem(law);
        list->AddItem(law);
        samples->AddItem(law);
    }
    laws->SetItemIndex(0);
    // Index 1 is 0.05. Both selections are made before their handlers are attached below, so the
    // first two status panels keep their initial texts.
    levels->SetItemIndex(1);
    messages->AddLine("Выборка: 100 наблюдений");
    messages->AddLine("Статистика Шапиро-Уилка: 0.9871");
    status->SetPanelText(2, "Готово");
    grid->SetCells(1, 0, "Статистика");
    grid->SetCells(2, 0, "P-значение");
    const char* rows[][3] = {{"Шапиро-Уилк", "0.9871", "0.4417"}, {"Андерсон-Дарлинг", "0.3122", "0.5406"},
                             {"Колмогоров", "0.0611", "0.8490"}};
    // Cells are addressed by column, then row, and r + 1 skips the heading row: rows[0][1],
    // 0.9871, goes to column 1, row 1.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid->SetCells(c, r + 1, rows[r][c]);
    // A null parent makes a top-level node; the returned node is the parent for the two tests
    // under it.
    TreeNode* all = tree->Add(nullptr, "Критерии нормальности");
    tree->Add(all, "Шапиро-Уилка");
    tree->Add(all, "Андерсона-Дарлинга");
    tree->Add(nullptr, "Критерии согласия");
    // At 40 by 40 the picture leaves 4 pixels on each side when centred in the 48 pixel image.
    Bitmap drawn(40, 40);
    Canvas& canvas = drawn.GetCanvas();
    canvas.brush.color = clBtnFace;
    canvas.FillRect({0, 0, 40, 40});
    canvas.brush.color = clHighlight;
    canvas.Ellipse({4, 4, 36, 36});
    image->SetPicture(drawn);

    button->OnClick = [this] {
        int answer = MessageBox("Проверить выборку на нормальность?", "Проверка нормальности", mbYesNo | miInformation);
        // Any answer other than yes is logged as no.
        messages->AddLine(answer == idYes ? "Ответ: да" : "Ответ: нет");
    };
    picture->OnClick = [this] {
        // The dialog belongs to no form and lives only for this call.
        OpenDialog dialog(nullptr, "OpenSample");
        dialog.Title = "Открыть выборку";
        // Captions and patterns alternate, separated by bars: two filters here.
        dialog.Filter = "Выборки (*.txt)|*.txt|Все файлы|*.*";
        // The name is read only after the dialog was accepted; cancelling logs nothing.
        if (dialog.Execute()) messages->AddLine("Открыт файл " + dialog.FileName);
    };
    // The menu item goes through the button, so opening a file is written in one place.
    open->OnClick = [this] { picture->Click(); };
    check->OnClick = [this] { messages->AddLine(check->Checked() ? "Группировать: да" : "Группировать: нет"); };
    levels->OnClick = [this] { status->SetPanelText(0, "Уровень " + levels->ItemText(levels->ItemIndex())); };
    laws->OnChange = [this] { status->SetPanelText(1, laws->Text()); };
    toolBar->AddButton("FontButton", "Шрифт", "Шрифт журнала", [this] {
        FontDialog dialog(nullptr, "Font");
        // The dialog starts from the log's present font, and a cancelled one leaves it untouched.
        // SetFont with a style also applies the colour.
        dialog.Font = messages->GetFont();
        if (dialog.Execute()) messages->SetFont(dialog.Font);
    });
    toolBar->AddButton("ColourButton", "Цвет", "Цвет журнала", [this] {
        ColorDialog dialog(nullptr, "Colour");
        // This is the colour as it was set, so it may be a system colour rather than an RGB value.
        dialog.Value = messages->GetColor();
        if (dialog.Execute()) messages->SetColor(dialog.Value);
    });
    // Replaces the ready text put into the same panel above.
    files->OnClick = [this] { status->SetPanelText(2, files->FileName()); };
}

}  // namespace toolkit
