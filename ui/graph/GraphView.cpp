// The mapping between the world rectangle and the plot rectangle's pixels,
// the changes of the view, and the picture written to a file.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"
#include "ui/toolkit/Dialogs.h"

namespace Graphs {

namespace {

// Pixels beyond this stay at it: far enough that a clipped line's visible
// part keeps its slope within a pixel, near enough for the painter's fixed
// point, and so far inside an int that sums and differences of a few pixel
// values (a label's right edge, a leader line's length) cannot overflow.
constexpr double kFarPixel = 1 << 20;

// Truncated toward zero, kept within kFarPixel; not-a-number gives 0.
int ToPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kFarPixel, kFarPixel));
}

bool Usable(const TDRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.right) && std::isfinite(r.top) && std::isfinite(r.bottom) &&
           r.right > r.left && r.top > r.bottom;
}

// A range without width widens upward as the settings file's does.
void Widen(double& low, double& high) {
    if (high > low) return;
    double widened = low + (low != 0 ? std::fabs(low) * 0.01 : 1);
    high = widened > low ? widened : low + 1;
}

// The name's extension with its point, as spelt; "" when it has none.
std::string ExtensionOf(const std::string& name) {
    size_t slash = name.find_last_of("/\\");
    size_t point = name.rfind('.');
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) return std::string();
    return name.substr(point);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int GraphContainer::WorldToScreenX(double x) const {
    const int L = PlotRect.left, R = PlotRect.right;
    if (R == L) return 0;
    return ToPixel((x - World.left) * (R - L) / (World.right - World.left) + L);
}

int GraphContainer::WorldToScreenY(double y) const {
    const int T = PlotRect.top, B = PlotRect.bottom;
    if (B == T) return 0;
    return ToPixel(B - (y - World.bottom) / (World.top - World.bottom) * (B - T));
}

double GraphContainer::ScreenToWorldX(int px) const {
    const int L = PlotRect.left, R = PlotRect.right;
    if (R == L) return 1;
    return (World.right - World.left) * (px - L) / (R - L) + World.left;
}

double GraphContainer::ScreenToWorldY(int py) const {
    const int T = PlotRect.top, B = PlotRect.bottom;
    if (B == T) return 1;
    return World.bottom - (World.top - World.bottom) * (py - B) / (B - T);
}

void GraphContainer::Zoom(int kind) {
    const double dx = (World.right - World.left) / std::max(NX, 1);
    const double dy = (World.top - World.bottom) / std::max(NY, 1);
    TDRect next = World;
    switch (kind) {
        case 0: next.left += dx, next.right -= dx; break;
        case 1: next.left -= dx, next.right += dx; break;
        case 2: next.top -= dy; break;
        case 3: next.top += dy; break;
        default: return;
    }
    if (Usable(next)) World = next;
    Redraw = true;
}

void GraphContainer::Move(int direction) {
    const double dx = (World.right - World.left) / std::max(NX, 1);
    const double dy = (World.top - World.bottom) / std::max(NY, 1);
    TDRect next = World;
    switch (direction) {
        case 0: next.left -= dx, next.right -= dx; break;
        case 1: next.left += dx, next.right += dx; break;
        case 2: next.top -= dy, next.bottom -= dy; break;
        case 3: next.top += dy, next.bottom += dy; break;
        default: return;
    }
    if (Usable(next)) World = next;
    Redraw = true;
}

void GraphContainer::ZoomToRect(const toolkit::Rect& rect) {
    double x1 = ScreenToWorldX(rect.left), x2 = ScreenToWorldX(rect.right);
    double y1 = ScreenToWorldY(rect.top), y2 = ScreenToWorldY(rect.bottom);
    // A rectangle dragged leftward or upward gives the same view, not a
    // mirrored one.
    TDRect next(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2));
    if (Usable(next)) World = next;
    Redraw = true;
}

void GraphContainer::FitAll() {
    Redraw = true;
    if (objects_.empty()) return;
    double minX = objects_[0]->MinX(), maxX = objects_[0]->MaxX();
    double minY = objects_[0]->MinY(), maxY = objects_[0]->MaxY();
    for (const auto& object : objects_) {
        minX = std::min(minX, object->MinX());
        maxX = std::max(maxX, object->MaxX());
        minY = std::min(minY, object->MinY());
        maxY = std::max(maxY, object->MaxY());
    }
    TDRect next;
    if (plotType_ == ptTimeSeries || plotType_ == ptKaplanMeier || plotType_ == ptNelsonAalen) {
        const double m = 0.025 * (maxY - minY);
        next = TDRect(minX, maxY + m, maxX, minY - m);
    } else {
        const double m = 0.025 * (maxX - minX);
        next = TDRect(minX - m, maxY, maxX + m, minY);
    }
    Widen(next.left, next.right);
    Widen(next.bottom, next.top);
    if (Usable(next)) World = next;
}

bool GraphContainer::SaveGraphPicture(const std::string& fileName) {
    const std::string extension = Lower(ExtensionOf(fileName));
    if (extension == ".bmp" || extension == ".jpg" || extension == ".jpeg") {
        if (NeedsRender()) RenderGraph();
        std::string error;
        if (bitmap_.SaveToFile(fileName, &error)) return true;
        toolkit::MessageBox(error, "Ошибка", toolkit::miError);
        return false;
    }
    if (extension != ".emf" && extension != ".wmf" && extension != ".svg") {
        const std::string spelt = ExtensionOf(fileName);
        toolkit::MessageBox("Рисунок не записан: " +
                                (spelt.empty() ? std::string("у имени файла нет расширения")
                                               : "расширение \"" + spelt + "\" не поддерживается") +
                                " (годятся .bmp, .jpg, .jpeg, .emf, .wmf и .svg)",
                            "Ошибка", toolkit::miError);
        return false;
    }
    if (NeedsRender()) RenderGraph();
    std::string error;
    const bool written = toolkit::SavePicture(
        fileName, bitmap_.Width(), bitmap_.Height(), [this](toolkit::Canvas& canvas) { RenderGraph(canvas); }, &error);
    if (!written) toolkit::MessageBox(error, "Ошибка", toolkit::miError);
    return written;
}

}  // namespace Graphs
