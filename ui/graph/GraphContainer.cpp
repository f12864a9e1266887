/*
 * Keeps the state of a graph window and carries its display settings to and from an ini file. The
 * constructor takes the fonts of the two paint boxes, hooks their paint handlers, sets the
 * captions and then reads the settings; the destructor writes them back if asked and unhooks the
 * handlers. Reading goes through small helpers that turn missing, malformed or out-of-range values
 * into usable ones, so the fields need no further checks after it. Changes to the plot type, the
 * kernel estimates or the settings only raise Redraw and draw nothing themselves. The pen helpers
 * work on whichever canvas DrawingCanvas currently selects.
 */
#include "ui/graph/GraphContainer.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "shell/IniFile.h"
#include "ui/graph/GraphicObj.h"

namespace Graphs {

using toolkit::Color;
using toolkit::FontStyle;
using toolkit::PenStyle;

const char* const GraphSettingsFileName = "graphic.ini";

// Plain concatenation: the folder has to arrive with its trailing separator.
std::string GraphSettingsPath() { return GetExeFolder() + GraphSettingsFileName; }

namespace {

// Nine colours and five line styles share no common factor, so objects that take one of each
// repeat a pair only after 45 objects.
constexpr Color kGraphColors[9] = {
    toolkit::Rgb(255, 0, 0),   toolkit::Rgb(0, 128, 0),   toolkit::Rgb(0, 0, 255),
    toolkit::Rgb(255, 0, 255), toolkit::Rgb(128, 0, 128), toolkit::Rgb(0, 128, 128),
    toolkit::Rgb(0, 0, 128),   toolkit::Rgb(128, 128, 0), toolkit::Rgb(128, 0, 0),
};
constexpr PenStyle kGraphPenStyles[5] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                                         PenStyle::DashDotDot};
// GUI thread only, as the containers.
int colorPosition = 0;
int penStylePosition = 0;

// The original platform marks system colours with this high byte; the
// toolkit with its high bit.
constexpr long long kIniSystemColor = -16777216;  // 0xFF000000 as a signed 32-bit number
constexpr Color kToolkitSystemColor = 0x80000000u;

// A missing key and text that does not convert end in the same fallback; any exception other than
// ConversionError passes through to the caller.
int ReadInteger(const IniFile& ini, const char* section, const char* key, int fallback) {
    std::string value;
    if (!ini.Get(section, key, value)) return fallback;
    try {
        return ParseInteger(value);
    } catch (const ConversionError&) {
        return fallback;
    }
}

// The fallback is clamped too: an axis font falling back on a graph font of size 36 comes out as
// 30.
int ReadClamped(const IniFile& ini, const char* section, const char* key, int fallback, int low, int high) {
    return std::clamp(ReadInteger(ini, section, key, fallback), low, high);
}

bool ReadBool(const IniFile& ini, const char* section, const char* key, bool fallback) {
    return ReadInteger(ini, section, key, fallback ? 1 : 0) != 0;
}

// The decimal separator is a comma, matching what WriteSettings produces. Infinities and NaN are
// refused here because the range checks in ReadSettings compare and subtract these numbers.
double ReadReal(const IniFile& ini, const char* section, const char* key, double fallback) {
    std::string value;
    if (!ini.Get(section, key, value)) return fallback;
    try {
        double read = ParseReal(value, ',');
        return std::isfinite(read) ? read : fallback;
    } catch (const ConversionError&) {
        return fallback;
    }
}

// A key that is present but empty yields the empty text, not the fallback, which is why ReadFont
// tests the font name once more.
std::string ReadText(const IniFile& ini, const char* section, const char* key, const std::string& fallback) {
    std::string value;
    return ini.Get(section, key, value) ? value : fallback;
}

// Without a FontStyle key the font becomes bold only, whatever styles it had before. The name and
// size passed in are the defaults, not the current values of the font.
void ReadFont(const IniFile& ini, const char* section, FontStyle& font, const std::string& name, int size,
              int lowSize, int highSize) {
    font.name = ReadText(ini, section, "Font", name);
    if (font.name.empty()) font.name = name;
    font.size = ReadClamped(ini, section, "FontSize", size, lowSize, highSize);
    SetFontStyleFromText(font, ReadText(ini, section, "FontStyle", "fsBold,"));
    std::string value;
    // Set before the lookup, so a missing key or a number that does not convert, swallowed by the
    // empty handler below, leaves the window text colour.
    font.color = toolkit::clWindowText;
    if (ini.Get(section, "FontColor", value)) {
        try {
            font.color = IniNumberToColor(ParseInteger(value), toolkit::clWindowText);
        } catch (const ConversionError&) {
        }
    }
}

void WriteFont(IniFile& ini, const char* section, const FontStyle& font) {
    ini.Set(section, "Font", font.name);
    ini.Set(section, "FontSize", ToString(font.size));
    ini.Set(section, "FontStyle", FontStyleText(font));
    ini.Set(section, "FontColor", ToString(ColorToIniNumber(font.color)));
}

const char* Flag(bool on) { return on ? "1" : "0"; }

// Equal bounds widen upward, by 1 % of their size or by 1 at 0, so that a
// negative bound does not invert the range; a reversed range is swapped.
void OrderRange(double& low, double& high) {
    if (low == high) {
        // With both bounds at -5 the upper one becomes -4.95; at 0 it becomes 1.
        double widened = low + (low != 0 ? std::fabs(low) * 0.01 : 1);
        // For the tiniest doubles 1 % rounds to nothing and widened equals low; adding 1 still
        // gives the range a width.
        high = widened > low ? widened : low + 1;
    } else if (low > high) {
        std::swap(low, high);
    }
}

}  // namespace

Color NextGraphColor() {
    Color color = kGraphColors[colorPosition];
    colorPosition = (colorPosition + 1) % 9;
    return color;
}

PenStyle NextGraphPenStyle() {
    PenStyle style = kGraphPenStyles[penStylePosition];
    penStylePosition = (penStylePosition + 1) % 5;
    return style;
}

int ColorToIniNumber(Color color) {
    // Only the low byte, the system colour's index, is kept: index 8 gives -16777216 + 8 =
    // -16777208.
    if (toolkit::IsSystemColor(color)) return static_cast<int>(kIniSystemColor + (color & 0xFF));
    return static_cast<int>(color & 0xFFFFFF);
}

// Accepts 0 to 0xFFFFFF as a plain colour and the 256 numbers from -16777216 up as system colours.
// -16777208 has index 8 and becomes 0x80000008; the wide parameter type lets larger numbers reach
// the fallback instead of wrapping.
Color IniNumberToColor(long long number, Color fallback) {
    if (number >= 0 && number <= 0xFFFFFF) return static_cast<Color>(number);
    if (number >= kIniSystemColor && number <= kIniSystemColor + 0xFF)
        return kToolkitSystemColor | static_cast<Color>(number - kIniSystemColor);
    return fallback;
}

// Every word carries its comma, the last one included; a font without styles gives an empty text.
std::string FontStyleText(const FontStyle& font) {
    std::string text;
    if (font.bold) text += "fsBold,";
    if (font.italic) text += "fsItalic,";
    if (font.underline) text += "fsUnderline,";
    if (font.strikeout) text += "fsStrikeOut,";
    return text;
}

// A plain, case-sensitive substring search, so order and separators do not matter and unknown
// words are ignored.
void SetFontStyleFromText(FontStyle& font, const std::string& text) {
    font.bold = text.find("fsBold") != std::string::npos;
    font.italic = text.find("fsItalic") != std::string::npos;
    font.underline = text.find("fsUnderline") != std::string::npos;
    font.strikeout = text.find("fsStrikeOut") != std::string::npos;
}

// Points to pixels at 96/72, where the added 36 rounds to nearest: size 8 gives 804 / 72 = 11. The
// sign of the size is dropped.
int FontCharHeight(const FontStyle& font) { return (std::abs(font.size) * 96 + 36) / 72; }

GraphContainer::GraphContainer(toolkit::PaintBox* graphBox, toolkit::PaintBox* legendBox,
                               const std::string& settingsPath)
    : graphBox_(graphBox),
      legendBox_(legendBox),
      settingsPath_(settingsPath.empty() ? GraphSettingsPath() : settingsPath) {
    // The cycles are shared by the whole process, so opening another container also restarts them
    // for objects created later for this one.
    colorPosition = 0;
    penStylePosition = 0;
    // Has to come before ReadSettings, which uses the name and size of GraphFont as defaults for
    // the axis font.
    GraphFont = graphBox_->GetFont();
    GraphFont.bold = true;
    GraphFont.italic = GraphFont.underline = GraphFont.strikeout = false;
    graphBox_->SetFont(GraphFont);
    LegendFont = legendBox_->GetFont();
    AxisFont = GraphFont;
    // Both handlers capture this, so the container must stay at its address and the destructor
    // must detach them.
    graphBox_->OnPaint = [this](toolkit::Canvas& canvas) { PaintGraphBox(canvas); };
    legendBox_->OnPaint = [this](toolkit::Canvas& canvas) { PaintLegendBox(canvas); };
    SetPlotType(ptDistribution);
    ReadSettings();
}

GraphContainer::~GraphContainer() {
    // Switching SaveOptionsOnExit off is therefore not itself stored on exit; that takes an
    // explicit WriteSettings call. The result is ignored, as a failure is already logged.
    if (SaveOptionsOnExit) WriteSettings();
    graphBox_->OnPaint = nullptr;
    legendBox_->OnPaint = nullptr;
}

void GraphContainer::SetPlotType(int type) {
    plotType_ = type;
    switch (type) {
        case ptDistribution: XCaption = "x", YCaption = "F(x)"; break;
        case ptDensity: XCaption = "x", YCaption = "f(x)"; break;
        case ptTimeSeries: XCaption = "t", YCaption = "x(t)"; break;
        case ptKaplanMeier: XCaption = "t", YCaption = "S(t)"; break;
        case ptNelsonAalen: XCaption = "t", YCaption = "A(t)"; break;
        default: break;
    }
    Redraw = true;
}

// The walk goes by index because push_back may reallocate the vector. The samples sit on the heap
// behind their unique_ptr, so a pointer to one stays valid while the vector grows.
void GraphContainer::ShowKernel(bool on) {
    kernel_ = on;
    if (on) {
        // The appended estimates are no samples, so the walk ends with them.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (const Sample* sample = objects_[i]->KernelSource())
                objects_.push_back(std::make_unique<GraphKernelSample>(sample, this));
    } else {
        // Estimates are recognised by their type, not their position, and the remaining objects
        // keep their order.
        std::erase_if(objects_, [](const std::unique_ptr<GraphicObj>& object) {
            return dynamic_cast<const GraphKernelSample*>(object.get()) != nullptr;
        });
    }
    Redraw = true;
}

void GraphContainer::AddObject(std::unique_ptr<GraphicObj> object) { objects_.push_back(std::move(object)); }

void GraphContainer::ReadSettings() {
    IniFile ini;
    ini.Load(settingsPath_);  // a missing file reads as every default

    ColorMode = ReadBool(ini, "[Common]", "ColorMode", true);
    NumOfPoints = ReadClamped(ini, "[Common]", "NumOfPoints", 60, 20, 400);
    Thickness = ReadClamped(ini, "[Common]", "Thickness", 1, 1, 3);
    SaveOptionsOnExit = ReadBool(ini, "[Common]", "SaveOptionsOnExit", true);
    ShowGrid = ReadBool(ini, "[Grid]", "ShowGrid", true);
    NX = ReadClamped(ini, "[Grid]", "NX", 8, 2, 20);
    NY = ReadClamped(ini, "[Grid]", "NY", 8, 2, 20);
    Digits = ReadClamped(ini, "[Grid]", "Digits", 2, 1, 8);

    Columns = ReadClamped(ini, "[Legend]", "Columns", 1, 1, 3);
    ReadFont(ini, "[Legend]", LegendFont, "Times New Roman", 8, 6, 20);
    // The legend box must get the font as well, since DrawLabels takes the font it restores from
    // the box.
    legendBox_->SetFont(LegendFont);
    OverDrawLabels = ReadBool(ini, "[GraphLabel]", "OverDrawLabels", false);
    ReadFont(ini, "[GraphLabel]", LabelFont, "Times New Roman", 8, 4, 30);
    ReadFont(ini, "[AxisLabel]", AxisFont, GraphFont.name, GraphFont.size, 4, 30);

    AutoRanges = ReadBool(ini, "[Ranges]", "AutoRanges", false);
    // With automatic ranges the stored bounds are not even read; the view starts at x from -1 to 1
    // and y from 0 to 1.
    if (AutoRanges) {
        World = TDRect(-1, 1, 1, 0);
    } else {
        World.left = ReadReal(ini, "[Ranges]", "MinX", -1);
        World.right = ReadReal(ini, "[Ranges]", "MaxX", 1);
        World.bottom = ReadReal(ini, "[Ranges]", "MinY", 0);
        World.top = ReadReal(ini, "[Ranges]", "MaxY", 1);
        // Ordering comes before the finite checks because widening a huge bound can itself
        // overflow. Bounds of -1e308 and 1e308 pass OrderRange, but their difference is infinite,
        // so the default range replaces them.
        OrderRange(World.left, World.right);
        OrderRange(World.bottom, World.top);
        // A range wider than the doubles reach leaves nothing to map to pixels.
        if (!std::isfinite(World.right - World.left)) World.left = -1, World.right = 1;
        if (!std::isfinite(World.top - World.bottom)) World.bottom = 0, World.top = 1;
    }
    Redraw = true;
}

bool GraphContainer::WriteSettings() {
    IniFile ini;
    ini.Load(settingsPath_);  // what else the file holds stays

    ini.Set("[Common]", "ColorMode", Flag(ColorMode));
    ini.Set("[Common]", "NumOfPoints", ToString(NumOfPoints));
    ini.Set("[Common]", "Thickness", ToString(Thickness));
    ini.Set("[Common]", "SaveOptionsOnExit", Flag(SaveOptionsOnExit));
    ini.Set("[Grid]", "ShowGrid", Flag(ShowGrid));
    ini.Set("[Grid]", "NX", ToString(NX));
    ini.Set("[Grid]", "NY", ToString(NY));
    ini.Set("[Grid]", "Digits", ToString(Digits));
    ini.Set("[Legend]", "Columns", ToString(Columns));
    WriteFont(ini, "[Legend]", LegendFont);
    ini.Set("[GraphLabel]", "OverDrawLabels", Flag(OverDrawLabels));
    WriteFont(ini, "[GraphLabel]", LabelFont);
    WriteFont(ini, "[AxisLabel]", AxisFont);
    ini.Set("[Ranges]", "AutoRanges", Flag(AutoRanges));
    // Under automatic ranges the bounds already in the file are left alone, so the last fixed
    // range survives there.
    if (!AutoRanges) {
        // The comma must match the separator ReadReal expects.
        ini.Set("[Ranges]", "MinX", FormatGeneral(World.left, 15, ','));
        ini.Set("[Ranges]", "MaxX", FormatGeneral(World.right, 15, ','));
        ini.Set("[Ranges]", "MinY", FormatGeneral(World.bottom, 15, ','));
        ini.Set("[Ranges]", "MaxY", FormatGeneral(World.top, 15, ','));
    }

    std::string error;
    if (ini.Save(settingsPath_, &error)) return true;
    Logger::Instance()->Log("Не могу записать файл настроек графика " + settingsPath_ +
                            (error.empty() ? std::string() : ": " + error));
    return false;
}

void GraphContainer::SetObjectPen(Color color, PenStyle style) {
    toolkit::Canvas& canvas = DrawingCanvas();
    if (ColorMode) {
        canvas.pen.color = color;
        canvas.pen.style = PenStyle::Solid;
        canvas.pen.width = Thickness;
    } else {
        canvas.pen.color = toolkit::clBlack;
        // The width is not set in monochrome; it stays what the pen had before, such as the 1 from
        // ResetPen.
        canvas.pen.style = style;
    }
}

void GraphContainer::ResetPen() {
    toolkit::Canvas& canvas = DrawingCanvas();
    canvas.pen = toolkit::Pen{toolkit::clBlack, 1, PenStyle::Solid};
    canvas.brush.style = toolkit::BrushStyle::Clear;
}

// The target changes while a picture is rendered elsewhere, so callers should ask again for each
// drawing rather than keep the reference.
toolkit::Canvas& GraphContainer::DrawingCanvas() { return otherCanvas_ ? *otherCanvas_ : bitmap_.GetCanvas(); }

}  // namespace Graphs
