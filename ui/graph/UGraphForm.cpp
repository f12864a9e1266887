/*
 * Builds the graph window and turns its buttons, keys and mouse into calls on one GraphContainer,
 * which holds the plotted objects and the view. Actions created in the constructor change the
 * container and then ask it to repaint; their update handlers read the state back from it, so the
 * container is the single source for the check marks. Dragging with button 0 keeps a band in
 * screen pixels that is painted over the picture and becomes the new view on release. The
 * namespace-scope objects at the end register callbacks that fill such a window with laws and
 * samples and show it modally.
 */
#include "ui/graph/UGraphForm.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphSample.h"
#include "ui/graph/GraphicObj.h"
#include "ui/graph/UGraphScale.h"
#include "ui/graph/UGraphSettings.h"
#include "ui/shell/KernelScaleWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

namespace Graphs {

namespace {

// Opening the file is the test for its presence. When it is not beside the program, a build that
// defines VARKO_GRAPH_PICTURES falls back to that folder; other builds return the first path even
// though nothing was opened there.
std::string PicturePath(const std::string& file) {
    std::string beside = GetExeFolder() + "pictures/" + file;
    if (std::FILE* f = std::fopen(platform::ToOsPath(beside).c_str(), "rb")) {
        std::fclose(f);
        return beside;
    }
#ifdef VARKO_GRAPH_PICTURES
    return std::string(VARKO_GRAPH_PICTURES) + "/" + file;
#else
    return beside;
#endif
}

// Four decimals: 0.5 and 12.25 give "(0.5000,12.2500)". Very large values can need hundreds of
// digits, and snprintf then cuts the text to fit the buffer and still terminates it.
std::string Coordinates(double x, double y) {
    char text[128];
    std::snprintf(text, sizeof text, "(%6.4f,%6.4f)", x, y);
    return text;
}

// The overload with an error code does not throw for a file system error; a name that cannot be
// examined counts as absent.
bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(platform::ToOsPath(name)), error);
}

}  // namespace

TGraphForm::TGraphForm(toolkit::Form* owner, const std::string& settingsPath) : Form("GraphForm", owner) {
    SetCaption("Модуль построения графики");
    SetColor(toolkit::clWhite);
    SetConstraints(400, 250, 0, 0);
    SetCentered(true);
    SetKeyPreview(true);

    ToolBar1 = new toolkit::ToolBar(this, "ToolBar1");
    StatusBar = new toolkit::StatusBar(this, "StatusBar");
    StatusBar->AddPanel(100, "", toolkit::TextAlign::Right);
    StatusBar->AddPanel(150);
    StatusBar->AddPanel(50);
    boxLegend = new toolkit::PaintBox(this, "boxLegend");
    boxLegend->SetAlign(toolkit::Align::Bottom);
    boxLegend->SetHeight(60);
    Splitter = new toolkit::Splitter(this, "Splitter", toolkit::Align::Bottom);
    Splitter->SetHeight(2);
    boxGraphs = new toolkit::PaintBox(this, "boxGraphs");
    boxGraphs->SetAlign(toolkit::Align::Client);

    SaveDialog = new toolkit::SaveDialog(this, "SaveDialog");
    SaveDialog->DefaultExt = "emf";
    // SVG last, beside the metafiles: the vector picture every viewer here opens.
    SaveDialog->Filter =
        "All (*.jpg;*.jpeg;*.bmp;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.emf;*.wmf|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
        "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|"
        "Scalable Vector Graphics (*.svg)|*.svg";
    SaveDialog->OverwritePrompt = true;

    graph_ = std::make_unique<GraphContainer>(boxGraphs, boxLegend, settingsPath);
    // The rubber band over the picture the container paints.
    auto paintPicture = boxGraphs->OnPaint;
    // The earlier handler is copied into the lambda, so the container has to be created before
    // this point. Assigning OnPaint again later would lose both the picture and the band. The band
    // is drawn second so that it lies on top.
    boxGraphs->OnPaint = [this, paintPicture](toolkit::Canvas& canvas) {
        if (paintPicture) paintPicture(canvas);
        if (dragging_) canvas.DrawFocusRect({bandLeft_, bandTop_, bandRight_, bandBottom_});
    };
    boxGraphs->OnMouseDown = [this](int button, int, int x, int y) { MouseDown(button, x, y); };
    boxGraphs->OnMouseMove = [this](int shift, int x, int y) { MouseMove(shift, x, y); };
    boxGraphs->OnMouseUp = [this](int button, int, int x, int y) { MouseUp(button, x, y); };
    OnKeyDown = [this](int& key, int) { KeyDown(key); };

    // The update handlers refer to the container itself through g, not to this local name. That
    // holds because graph_ keeps the same container until the destructor.
    GraphContainer& g = *graph_;
    auto repaint = [this] { graph_->Repaint(); };
    // Used after writing straight into the container's fields, such as the grid or colour flag.
    // Changes made through its methods, such as Move, Zoom or SetPlotType, are followed by Repaint
    // alone.
    auto redraw = [this] {
        graph_->Redraw = true;
        graph_->Repaint();
    };

    auto* fileSaveAs = MakeAction("actnFileSaveAs", "Сохранить как...", "Сохранить рисунок");
    fileSaveAs->OnExecute = [this] {
        if (SaveDialog->Execute()) graph_->SaveGraphPicture(SaveDialog->FileName);
    };
    auto* settings = MakeAction("actnSettings", "Свойства...", "");
    settings->OnExecute = [this] {
        {
            // The inner block destroys the dialog before the graph is repainted. Its result is not
            // read, so the picture is redrawn however the dialog was closed.
            TGraphSettings dialog(this, graph_.get());
            dialog.ShowModal();
        }
        graph_->Redraw = true;
        graph_->Repaint();
    };

    auto* drawDF = MakeAction("actnDrawDF", "Функция распределения", "Построить функции распределений");
    drawDF->SetAutoCheck(true);
    drawDF->SetGroupIndex(1);
    drawDF->SetChecked(true);
    drawDF->OnExecute = [this] { ChoosePlotType(ptDistribution); };
    // The mark follows the container's plot type and not the last click. When survival or hazard
    // is chosen from the tool bar, the next update clears the mark of both this action and the
    // density one.
    drawDF->OnUpdate = [drawDF, &g] { drawDF->SetChecked(g.GetPlotType() == ptDistribution); };
    auto* drawDDF = MakeAction("actnDrawDDF", "Плотность распределения", "Построить функции плотности распределений");
    drawDDF->SetAutoCheck(true);
    drawDDF->SetGroupIndex(1);
    drawDDF->OnExecute = [this] { ChoosePlotType(ptDensity); };
    drawDDF->OnUpdate = [drawDDF, &g] { drawDDF->SetChecked(g.GetPlotType() == ptDensity); };
    auto* kernel = MakeAction("actnDrawKernelSample", "Ядерная оценка", "Построить ядерные оценки");
    kernel->SetAutoCheck(true);
    kernel->OnExecute = [this] {
        // The new state is derived from the container's flag, not from the action's check mark,
        // which AutoCheck manages on its own.
        graph_->ShowKernel(!graph_->Kernel());
        graph_->Repaint();
    };
    kernel->OnUpdate = [kernel, &g] { kernel->SetChecked(g.Kernel()); };
    auto* grid = MakeAction("actnDrawGrid", "Сетка", "Сетка");
    grid->SetAutoCheck(true);
    grid->SetChecked(true);
    grid->OnExecute = [this, redraw] {
        graph_->ShowGrid = !graph_->ShowGrid;
        redraw();
    };
    grid->OnUpdate = [grid, &g] { grid->SetChecked(g.ShowGrid); };
    auto* color = MakeAction("actnDrawColor", "Цветное изображение", "");
    color->SetAutoCheck(true);
    color->SetGroupIndex(2);
    color->SetChecked(true);
    color->OnExecute = [this, redraw] {
        graph_->ColorMode = true;
        redraw();
    };
    // This action and the monochrome one show opposite values of the same flag, so an update marks
    // exactly one of them.
    color->OnUpdate = [color, &g] { color->SetChecked(g.ColorMode); };
    auto* mono = MakeAction("actnDrawMono", "Монохромное изображение", "");
    mono->SetAutoCheck(true);
    mono->SetGroupIndex(2);
    mono->OnExecute = [this, redraw] {
        graph_->ColorMode = false;
        redraw();
    };
    mono->OnUpdate = [mono, &g] { mono->SetChecked(!g.ColorMode); };

    // One row per view step. The number in kind is passed to Move or to Zoom depending on move, so
    // 0 means left in the first four rows and horizontal enlargement in the last four.
    struct Step {
        const char* name;
        const char* caption;
        const char* hint;
        bool move;
        int kind;
    };
    const Step steps[] = {
        {"actnMoveLeft", "Сдвинуть влево", "Посмотреть левее (Left)", true, 0},
        {"actnMoveRight", "Сдвинуть вправо", "Посмотреть правее (Right)", true, 1},
        {"actnMoveDown", "Сдвинуть вниз", "Посмотреть ниже (Down)", true, 2},
        {"actnMoveUp", "Сдвинуть вверх", "Посмотреть выше (Up)", true, 3},
        {"actnScaleInHorz", "Увеличить по горизонтали", "", false, 0},
        {"actnScaleOutHorz", "Уменьшить по горизонтали", "", false, 1},
        {"actnScaleInVert", "Увеличить по вертикали", "", false, 2},
        {"actnScaleOutVert", "Уменьшить по вертикали", "", false, 3},
    };
    for (const Step& s : steps) {
        auto* action = MakeAction(s.name, s.caption, s.hint);
        // Copied so that the handler captures plain values: the table and the loop reference are
        // gone once the constructor returns, while the handler runs much later.
        const bool move = s.move;
        const int kind = s.kind;
        action->OnExecute = [this, move, kind] {
            if (move) graph_->Move(kind);
            else graph_->Zoom(kind);
            graph_->Repaint();
        };
    }
    auto* fitAll = MakeAction("actnScaleFitAll", "Подобрать размер", "Подобрать масштаб (NumPad /)");
    fitAll->OnExecute = [this] {
        graph_->FitAll();
        graph_->Repaint();
    };
    auto* scale = MakeAction("actnScale", "Масштаб", "Задать масштаб");
    scale->OnExecute = [this] { ScaleExecute(); };
    // The kernel's scale of the current sample, in the calculators' window.
    auto* distorshin = MakeAction("actnDistorshin", "Размытость", "параметр размытости");
    distorshin->OnExecute = [this] {
        if (const shellui::KernelScaleOpener* open = shellui::FindKernelScaleWindow()) (*open)(this);
        // A kernel estimate of that sample shows the new scale.
        graph_->RenderGraph();
        graph_->Repaint();
    };
    // Disabled while no opener is found. The handler above tests the pointer again before calling
    // through it.
    distorshin->OnUpdate = [distorshin] { distorshin->SetEnabled(shellui::FindKernelScaleWindow() != nullptr); };

    // Makes an action that switches to one plot type. Choosing the type already shown returns at
    // once, so a view the user has zoomed is not refitted. With fit set, the view is fitted after
    // the type is changed, because the range to fit belongs to the new type; the confidence band
    // passes false and keeps the current view.
    auto plotAction = [this, &g](const std::string& name, const std::string& caption, const std::string& hint,
                                 int type, bool fit) {
        auto* action = MakeAction(name, caption, hint);
        action->OnExecute = [this, type, fit] {
            if (graph_->GetPlotType() == type) return;
            graph_->SetPlotType(type);
            if (fit) graph_->FitAll();
            graph_->Repaint();
        };
        action->OnUpdate = [action, &g, type] { action->SetChecked(g.GetPlotType() == type); };
        return action;
    };
    auto* timeSeries = plotAction("actnDrawTimeSeries", "Временной ряд", "Временной ряд", ptTimeSeries, true);
    timeSeries->SetAutoCheck(true);
    auto* band = plotAction("actnDrawConfidenceInterval", "Доверительный интервал",
                            "Построить эмпирическую функцию распределения", ptBand, false);
    auto* kapMeier = plotAction("actnDrawKapMeier", "Оценка Каплана - Мейера", "Построить оценку Каплана - Мейера",
                                ptKaplanMeier, true);
    auto* nelAalen = plotAction("actnDrawNelAalen", "Оценка Нельсона - Аалена",
                                "Построить оценку Нельсона - Аалена", ptNelsonAalen, true);

    auto* allSolid = MakeAction("actnAllSolidMono", "actnAllSolidMono", "");
    // Overwrites the line style of the objects plotted now. Their styles from the cycle are not
    // kept, so going back to colour leaves the lines solid; an object added later starts with a
    // style from the cycle again.
    allSolid->OnExecute = [this, redraw] {
        graph_->ColorMode = false;
        graph_->Redraw = true;
        for (const auto& object : graph_->Objects()) object->PenStyle = toolkit::PenStyle::Solid;
        graph_->Repaint();
    };
    auto* threePic = MakeAction("acntSaveThreePic", "Сохранить 3 картинки для статей", "");
    threePic->OnExecute = [this] { SaveThreePictures(); };
    auto* labels = MakeAction("actnDrawLabels", "GraphLabel", "");
    labels->OnExecute = [this, redraw] {
        graph_->ShowLabels = !graph_->ShowLabels;
        redraw();
    };
    (void)repaint;

    // The button takes its name from the first argument with "btn" in front and its behaviour from
    // the action.
    auto add = [this](const char* name, toolkit::Action* action, const char* picture) {
        ToolBar1->AddButton(std::string("btn") + name, action)->SetPicture(PicturePath(picture));
    };
    add("FileSaveAs", fileSaveAs, "save.svg");
    add("DrawDF", drawDF, "df.svg");
    add("DrawConfidenceInterval", band, "band.svg");
    add("DrawDDF", drawDDF, "ddf.svg");
    add("DrawKernelSample", kernel, "kernel.svg");
    // Survival and hazard have no action of their own: these buttons call ChoosePlotType directly,
    // and there is no update handler to mark them as chosen.
    ToolBar1->AddButton("ToolButton27", "ф-ия Выживания", "ф-ия Выживания", [this] { ChoosePlotType(ptSurvival); })
        ->SetPicture(PicturePath("survival.svg"));
    ToolBar1->AddButton("ToolButton28", "Интенсивнойсть Отказов", "Интенсивнойсть Отказов",
                        [this] { ChoosePlotType(ptHazard); })
        ->SetPicture(PicturePath("hazard.svg"));
    ToolBar1->AddSeparator();
    add("Distorshin", distorshin, "bandwidth.svg");
    add("DrawTimeSeries", timeSeries, "series.svg");
    ToolBar1->AddSeparator();
    add("DrawColor", color, "color.svg");
    add("DrawMono", mono, "mono.svg");
    add("DrawGrid", grid, "grid.svg");
    add("DrawLabels", labels, "labels.svg");
    ToolBar1->AddSeparator();
    add("ScaleFitAll", fitAll, "fitall.svg");
    add("Scale", scale, "scale.svg");
    // The view steps were made in a loop and have no local pointer, so they are fetched by name.
    // The strings must match the table above; renaming an action means changing it there, here and
    // in KeyDown.
    add("ScaleInHorz", Find<toolkit::Action>("actnScaleInHorz"), "inhorz.svg");
    add("ScaleOutHorz", Find<toolkit::Action>("actnScaleOutHorz"), "outhorz.svg");
    add("ScaleInVert", Find<toolkit::Action>("actnScaleInVert"), "invert.svg");
    add("ScaleOutVert", Find<toolkit::Action>("actnScaleOutVert"), "outvert.svg");
    ToolBar1->AddSeparator();
    add("MoveLeft", Find<toolkit::Action>("actnMoveLeft"), "left.svg");
    add("MoveRight", Find<toolkit::Action>("actnMoveRight"), "right.svg");
    add("MoveDown", Find<toolkit::Action>("actnMoveDown"), "down.svg");
    add("MoveUp", Find<toolkit::Action>("actnMoveUp"), "up.svg");
    ToolBar1->AddSeparator();
    add("Settings", settings, "settings.svg");
    add("DrawKapMeier", kapMeier, "kapmeier.svg");
    add("DrawNelAalen", nelAalen, "nelaalen.svg");
    add("SaveThreePic", threePic, "threepic.svg");
    add("AllSolidMono", allSolid, "solidmono.svg");

    SetClientSize(741, 565);
    FinishCreate();
}

TGraphForm::~TGraphForm() {
    // The container writes its settings and lets go of the boxes first.
    graph_.reset();
}

// The form is passed as the action's parent, and the name is the key by which Find returns the
// action to the tool bar code and to KeyDown.
toolkit::Action* TGraphForm::MakeAction(const std::string& name, const std::string& caption, const std::string& hint) {
    auto* action = new toolkit::Action(this, name, caption);
    action->SetHint(hint);
    return action;
}

// The container takes ownership of the plotted object, which itself keeps plain pointers to the
// law and back to the container. The object takes its colours and line style when constructed, so
// the order of the Add calls decides which law or sample gets which.
void TGraphForm::AddDistribution(const Distribution* law) {
    graph_->AddObject(std::make_unique<GraphDistr>(law, graph_.get()));
}

void TGraphForm::AddSample(const Sample* sample) {
    graph_->AddObject(std::make_unique<GraphSample>(sample, graph_.get()));
}

void TGraphForm::AddSampleWithDistribution(const Sample* sample, const Distribution* law) {
    graph_->AddObject(std::make_unique<GraphSample>(sample, graph_.get(), law));
}

void TGraphForm::ShowKernelEstimates() { graph_->ShowKernel(true); }

// Leaving the time series or a survival estimate refits the view once; the
// other types share their axes and keep it.
void TGraphForm::ChoosePlotType(int target) {
    const int type = graph_->GetPlotType();
    if (type == ptTimeSeries || type == ptKaplanMeier || type == ptNelsonAalen) {
        // The fit is made for the distribution function or the density, never directly for
        // survival or hazard. Going from the time series to survival first selects the density,
        // fits and repaints, and then the test below switches to survival within that view. When
        // the target is the density itself, the second test fails and one repaint is enough.
        graph_->SetPlotType(target == ptDistribution ? ptDistribution : ptDensity);
        graph_->FitAll();
        graph_->Repaint();
    }
    if (graph_->GetPlotType() != target) {
        graph_->SetPlotType(target);
        graph_->Repaint();
    }
}

// The pictures for articles: colour, then monochrome with solid lines.
// The dialog's own question concerns a name that is never written, so the
// names are checked and the user asked once.
void TGraphForm::SaveThreePictures() {
    const bool prompt = SaveDialog->OverwritePrompt;
    SaveDialog->OverwritePrompt = false;
    const bool chosen = SaveDialog->Execute();
    // Restored before the test for cancel, so that the ordinary save action keeps its overwrite
    // question whichever way the dialog ended.
    SaveDialog->OverwritePrompt = prompt;
    if (!chosen) return;
    const std::string F = SaveDialog->FileName;
    // Each picture also as SVG, after the two the articles take.
    const std::string names[6] = {ChangeExtension(F, "_color.bmp"), ChangeExtension(F, "_color.emf"),
                                  ChangeExtension(F, "_color.svg"), ChangeExtension(F, "_black.bmp"),
                                  ChangeExtension(F, "_black.emf"), ChangeExtension(F, "_black.svg")};
    // Collects the names already present, one to a line, for a single question. It stays empty
    // when none exists, and then no question is asked.
    std::string existing;
    for (const std::string& name : names)
        if (FileExists(name)) existing += "\n" + name;
    // Any answer other than Yes leaves before the first picture is written and before the colour
    // mode is touched.
    if (!existing.empty() &&
        toolkit::MessageBox("Файлы уже существуют:" + existing + "\nЗаменить их?", Caption(),
                            toolkit::mbYesNo | toolkit::miWarning) != toolkit::idYes)
        return;

    // Colour has to come first: the monochrome half overwrites the line style of the objects, and
    // the colour pictures would otherwise lose their own styles.
    graph_->ColorMode = true;
    graph_->Redraw = true;
    graph_->Repaint();
    // The first three names are the colour files and the last three the black ones; both loops
    // rely on that order in the array.
    for (int i = 0; i < 3; ++i) graph_->SaveGraphPicture(names[i]);
    graph_->ColorMode = false;
    graph_->Redraw = true;
    for (const auto& object : graph_->Objects()) object->PenStyle = toolkit::PenStyle::Solid;
    // Repainted after the mode and the styles are both set, so the black files are saved from the
    // new state. The window itself stays monochrome with solid lines.
    graph_->Repaint();
    for (int i = 3; i < 6; ++i) graph_->SaveGraphPicture(names[i]);
}

// The world from the scale window, and the window resized so that the plot
// and the legend get the sizes asked for.
void TGraphForm::ScaleExecute() {
    // Taken before the dialog opens, as the base from which the new window size is worked out.
    const int width = ClientWidth(), height = ClientHeight();
    TGraphScale scale(this, graph_.get(), boxGraphs->Width(), boxGraphs->Height(), boxLegend->Height());
    if (scale.ShowModal() != toolkit::mrOk) return;
    // The dialog ends with mrOk only after its own check has parsed these fields as whole numbers
    // and raised a plot or legend height below 1, so std::stoi finds a number in each.
    const int W = std::stoi(scale.edWidth->Text());
    const int H = std::stoi(scale.edGraphsH->Text());
    const int G = std::stoi(scale.edLegendH->Text());
    int newWidth = width, newHeight = height;
    // The window changes by the same amount as the plot: a client width of 741 with a plot 741
    // wide and 600 asked for gives 600.
    if (W != boxGraphs->Width()) newWidth = width + W - boxGraphs->Width();
    if (H != boxGraphs->Height() || G != boxLegend->Height()) {
        // Keeps the height taken by the tool bar, splitter and status bar. With a client height of
        // 565, a plot of 440 and a legend of 60, those take 65; asking for 300 and 100 gives 300 +
        // 565 + 100 - 440 - 60 = 465. The sum needs the old legend height, so it must be formed
        // before the legend is resized. The plot is not sized directly: it is aligned to fill what
        // remains.
        newHeight = H + height + G - boxGraphs->Height() - boxLegend->Height();
        boxLegend->SetHeight(G);
    }
    SetClientSize(newWidth, newHeight);
    graph_->Redraw = true;
    graph_->Repaint();
}

// The band's left top corner and then its right bottom corner, converted from pixels to world
// coordinates at the time of the call.
std::string TGraphForm::BandText() const {
    return Coordinates(graph_->ScreenToWorldX(bandLeft_), graph_->ScreenToWorldY(bandTop_)) + "-" +
           Coordinates(graph_->ScreenToWorldX(bandRight_), graph_->ScreenToWorldY(bandBottom_));
}

void TGraphForm::MouseDown(int button, int x, int y) {
    if (button != 0) return;
    dragging_ = true;
    startX_ = x;
    startY_ = y;
    // The band starts as a single point, so a release without any movement hands ZoomToRect a
    // rectangle of zero width and height.
    bandLeft_ = bandRight_ = x;
    bandTop_ = bandBottom_ = y;
    // Room for two coordinate pairs instead of one: the panel made 100 wide becomes 200. MouseUp
    // halves it again, so the two must stay paired.
    StatusBar->SetPanelWidth(0, StatusBar->PanelWidth(0) * 2);
    StatusBar->SetPanelText(0, BandText());
}

void TGraphForm::MouseMove(int shift, int x, int y) {
    if (!dragging_) {
        // Without a drag the panel follows the mouse only while shift is zero; otherwise the last
        // text stays.
        if (shift == 0) StatusBar->SetPanelText(0, Coordinates(graph_->ScreenToWorldX(x), graph_->ScreenToWorldY(y)));
        return;
    }
    // Sorting against the starting point lets the drag go in any direction. A start at (100, 80)
    // and a mouse at (40, 120) give left 40, top 80, right 100, bottom 120.
    bandLeft_ = std::min(startX_, x);
    bandRight_ = std::max(startX_, x);
    bandTop_ = std::min(startY_, y);
    bandBottom_ = std::max(startY_, y);
    // Asks only for the box to be painted again, which draws the band at its new place; the
    // container's Redraw flag is left alone because the plot has not changed.
    boxGraphs->Invalidate();
    StatusBar->SetPanelText(0, BandText());
}

void TGraphForm::MouseUp(int button, int, int) {
    // A release that did not begin as a drag is ignored, so the panel width is not halved without
    // having been doubled. The release position is not used either: the band is the one from the
    // last mouse move.
    if (button != 0 || !dragging_) return;
    // Cleared before the repaint, or the paint handler would draw the band over the zoomed
    // picture.
    dragging_ = false;
    graph_->ZoomToRect({bandLeft_, bandTop_, bandRight_, bandBottom_});
    graph_->Repaint();
    StatusBar->SetPanelWidth(0, StatusBar->PanelWidth(0) / 2);
}

// Keys run the same named actions as the tool bar, so both ways of moving the view share one
// handler.
void TGraphForm::KeyDown(int& key) {
    const char* action = nullptr;
    switch (key) {
        case toolkit::vkLeft: action = "actnMoveLeft"; break;
        case toolkit::vkUp: action = "actnMoveUp"; break;
        case toolkit::vkRight: action = "actnMoveRight"; break;
        case toolkit::vkDown: action = "actnMoveDown"; break;
        case toolkit::vkDivide: action = "actnScaleFitAll"; break;
        // Other keys leave with their code unchanged, so they stay available to the form's
        // controls.
        default: return;
    }
    // Handled here: no control moves its focus or caret with it.
    key = 0;
    Find<toolkit::Action>(action)->Execute();
}

namespace {

// Each use a new window without an owner, shown modally and freed.
void ShowGraphs(bool laws, bool samples) {
    // The form is a local object: ShowModal returns when the window is closed, and the destructor
    // then frees the container with its plotted objects. The laws and samples belong to their
    // managers and are only pointed to. Laws are added before samples and so take the first
    // colours of the cycle.
    TGraphForm form;
    if (laws) {
        std::vector<Distribution*> all;
        DistrManagerImpl::Instance()->GetAll(all);
        for (Distribution* law : all) form.AddDistribution(law);
    }
    if (samples) {
        SampleManagerImpl& registry = SampleManagerImpl::Instance();
        for (auto it = registry.Begin(); it != registry.End(); ++it) form.AddSample(it->sample);
    }
    form.ShowModal();
}

// The registrars do their work in their constructors, during static initialisation, under the
// names given here. If this code is put in a static library, the linker must be made to keep it,
// or the entries are missing. The form passed to the callback is not used.
shellui::WindowItemRegistrar allGraphs("GraphAll", [](toolkit::Form&) { ShowGraphs(true, true); });
shellui::WindowItemRegistrar lawGraphs("GraphDistr", [](toolkit::Form&) { ShowGraphs(true, false); });
shellui::WindowItemRegistrar sampleGraphs("GraphSample", [](toolkit::Form&) { ShowGraphs(false, true); });

// Shows one law with one sample. With lawIntervals set, the sample also receives the law, from
// which its histogram takes the intervals. Both references must stay valid until the modal window
// closes.
shellui::FitWindowRegistrar fitWindow([](Sample& sample, Distribution& law, bool lawIntervals) {
    TGraphForm form;
    form.AddDistribution(&law);
    if (lawIntervals) form.AddSampleWithDistribution(&sample, &law);
    else form.AddSample(&sample);
    form.ShowModal();
});

}  // namespace

}  // namespace Graphs
