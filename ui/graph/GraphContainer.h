#pragma once
// The model of one graph window: the plotted objects, the plot type, the
// world rectangle on view, the off-screen picture and the display settings
// kept in "graphic.ini". Rendering (GraphRender.cpp) and the view operations
// with picture export (GraphView.cpp) are its operations too.
//
// All drawing goes through the toolkit's canvas. The container renders into
// its bitmap; the two paint boxes copy their parts of it when they paint.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Canvas.h"

namespace Graphs {

class GraphicObj;

// The part of the plane on view: left is the smallest x, top the largest y.
struct TDRect {
    double left = 0, top = 1, right = 1, bottom = 0;
    TDRect() = default;
    TDRect(double left_, double top_, double right_, double bottom_)
        : left(left_), top(top_), right(right_), bottom(bottom_) {}
};

// What a graph shows; the plotted objects draw by it.
enum PlotType {
    ptDistribution = 0,  // distribution functions
    ptDensity = 1,       // densities, histograms of samples
    ptTimeSeries = 2,
    ptBand = 3,          // confidence band of the empirical distribution function
    ptSurvival = 4,
    ptHazard = 5,        // failure intensities
    ptKaplanMeier = 6,
    ptNelsonAalen = 7,
};

// A free horizontal gap between the curves at one height level, in world
// units, and which of its sides a label has taken.
struct TZone {
    double left = 0, x = 0, right = 0;
    bool leftUsed = false, rightUsed = false;
};

// One piece of a curve label: raised (level > 0) or lowered (< 0), smaller
// by its size step (0 or negative).
struct LabelElement {
    std::string text;
    int level = 0;
    int step = 0;
};

// "graphic.ini", in the folder of the program.
extern const char* const GraphSettingsFileName;
std::string GraphSettingsPath();

// The process-wide cycles new plotted objects take their colour and line
// style from; every new container starts them again.
toolkit::Color NextGraphColor();
toolkit::PenStyle NextGraphPenStyle();

// A colour as "graphic.ini" writes it (system colours as the signed numbers
// of the original platform, clWindowText -16777208), and back; a number
// that is no colour gives `fallback`.
int ColorToIniNumber(toolkit::Color color);
toolkit::Color IniNumberToColor(long long number, toolkit::Color fallback);
// "fsBold,fsItalic,fsUnderline,fsStrikeOut," for the styles the font has.
std::string FontStyleText(const toolkit::FontStyle& font);
// Clears the styles, then sets each whose word occurs in the text.
void SetFontStyleFromText(toolkit::FontStyle& font, const std::string& text);
// The font's character height in pixels at 96 dpi, without leading.
int FontCharHeight(const toolkit::FontStyle& font);

class GraphContainer {
public:
    // The boxes must outlive the container; their paint handlers become the
    // container's. An empty settingsPath names "graphic.ini" in the
    // program's folder.
    GraphContainer(toolkit::PaintBox* graphBox, toolkit::PaintBox* legendBox,
                   const std::string& settingsPath = std::string());
    virtual ~GraphContainer();
    GraphContainer(const GraphContainer&) = delete;
    GraphContainer& operator=(const GraphContainer&) = delete;

    // ---- the model ----
    // Captions by the plot type; 3, 4 and 5 keep the ones there are.
    void SetPlotType(int type);
    int GetPlotType() const { return plotType_; }
    // On: a kernel estimate for every plotted sample, appended; off: every
    // kernel estimate goes.
    void ShowKernel(bool on);
    bool Kernel() const { return kernel_; }
    bool IsEmpty() const { return objects_.empty(); }
    // The container owns the object from now on; drawn at the next render.
    void AddObject(std::unique_ptr<GraphicObj> object);
    const std::vector<std::unique_ptr<GraphicObj>>& Objects() const { return objects_; }
    // A missing file or key, or a value that does not convert, gives the
    // default; values outside the settings window's ranges are clamped.
    void ReadSettings();
    // Keeps what else the file holds; a file that cannot be written costs
    // one log line. False then.
    bool WriteSettings();
    const std::string& SettingsPath() const { return settingsPath_; }
    // The pen of one plotted object: its colour, solid, Thickness wide in
    // colour mode; black in its style in monochrome.
    void SetObjectPen(toolkit::Color color, toolkit::PenStyle style);
    // Black solid pen 1 wide, clear brush.
    void ResetPen();
    // Where every drawing goes: the bitmap's canvas, or the one a vector
    // picture is rendered onto.
    toolkit::Canvas& DrawingCanvas();

    // ---- rendering ----
    // The whole picture into the bitmap.
    void RenderGraph();
    // The whole picture onto another canvas (a vector picture, a recording)
    // of the bitmap's size; the bitmap keeps its picture.
    void RenderGraph(toolkit::Canvas& canvas);
    // Renders when needed and has the paint boxes copy the picture.
    void Repaint();
    void DrawAxes();
    void DrawObjects();
    void DrawLegend();
    // A label beside every visible curve when the labels flag is on and the
    // world's bottom is a probability (at most 1).
    void DrawLabels();
    // The text between the caption's first two ":::", or nothing.
    static std::string CaptionLabelText(const std::string& caption);
    // "G(S", the sample size after "n=" lowered, the hypothesis after "lH"
    // or "|H" lowered, ")".
    static std::string DefaultLabelText(const std::string& caption);
    // Pieces between two "^" raised, between two "_" lowered.
    static std::vector<LabelElement> ParseLabel(const std::string& text);
    // The outline of a world rectangle with the current pen, clear inside.
    void DrawWorldRect(double x1, double y1, double x2, double y2);
    // The picture as last rendered: the graph area above the legend area.
    const toolkit::Bitmap& Picture() const { return bitmap_; }

    // ---- view ----
    // Pixels of world points, kept within a million pixels of the picture.
    int WorldToScreenX(double x) const;
    int WorldToScreenY(double y) const;
    double ScreenToWorldX(int px) const;
    double ScreenToWorldY(int py) const;
    // By one grid division: 0 in and 1 out horizontally, 2 in and 3 out
    // vertically. A step that would leave no width or height is not taken.
    void Zoom(int kind);
    // By one grid division: 0 left, 1 right, 2 down, 3 up.
    void Move(int direction);
    // To a dragged pixel rectangle, when it has a width and a height.
    void ZoomToRect(const toolkit::Rect& rect);
    // To the ranges of every plotted object; nothing to fit keeps the world.
    void FitAll();
    // ".bmp", ".jpg", ".jpeg" the picture; ".emf", ".wmf" and ".svg" the
    // picture drawn again as vectors. Any other kind, or a file that cannot
    // be written, is told in a message box; false then.
    bool SaveGraphPicture(const std::string& fileName);

    // ---- the display settings, as the settings windows edit them ----
    TDRect World;
    std::string XCaption, YCaption;
    toolkit::FontStyle GraphFont;   // the grid numbers (the graph box's font)
    toolkit::FontStyle LegendFont;  // "Legend"
    toolkit::FontStyle LabelFont;   // "GraphLabel": labels beside the curves
    toolkit::FontStyle AxisFont;    // "AxisLabel": the two axis captions
    bool ColorMode = true;
    bool ShowGrid = true;
    bool ShowLabels = false;
    bool OverDrawLabels = false;
    bool AutoRanges = false;
    bool SaveOptionsOnExit = true;
    int NX = 8, NY = 8;
    int Digits = 2;
    int NumOfPoints = 60;
    int Thickness = 1;
    int Columns = 1;
    // The picture must be rendered again.
    bool Redraw = true;

    // Set by the render, in bitmap pixels.
    toolkit::Rect GraphArea, LegendArea, PlotRect;

private:
    bool NeedsRender() const;
    void RenderNow();
    void PaintGraphBox(toolkit::Canvas& canvas);
    void PaintLegendBox(toolkit::Canvas& canvas);

    toolkit::PaintBox* graphBox_;
    toolkit::PaintBox* legendBox_;
    std::string settingsPath_;
    toolkit::Bitmap bitmap_;
    // Set while a picture is rendered onto another canvas.
    toolkit::Canvas* otherCanvas_ = nullptr;
    std::vector<std::unique_ptr<GraphicObj>> objects_;
    int plotType_ = ptDistribution;
    bool kernel_ = false;
};

}  // namespace Graphs
