#pragma once
// Drawing: pens, brushes, fonts and the shapes the chart and list windows
// draw, onto a paint box, an off-screen bitmap, a vector picture or a
// recording that geometry tests read back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Style.h"

class QImage;
class QPainter;

namespace toolkit {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
// Right and bottom lie just outside, as the platform counts them.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Pen {
    Color color = clBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};
struct Brush {
    Color color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush&) const = default;
};

class Bitmap;

class Canvas {
public:
    virtual ~Canvas() = default;

    Pen pen;
    Brush brush;
    FontStyle font;

    void MoveTo(int x, int y) { pos_ = {x, y}; }
    // From the pen position, which moves to the end.
    void LineTo(int x, int y);
    Point PenPos() const { return pos_; }
    virtual void Polyline(const std::vector<Point>& points) = 0;
    // Outlined with the pen, filled with the brush.
    virtual void Polygon(const std::vector<Point>& points) = 0;
    virtual void Rectangle(const Rect& r) = 0;
    virtual void Ellipse(const Rect& r) = 0;
    // With the brush, no outline.
    virtual void FillRect(const Rect& r) = 0;
    // Text with its top-left corner at (x, y), on the brush unless clear.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Text at the top of the rectangle, aligned across it.
    void TextAligned(const Rect& r, const std::string& text, TextAlign align);
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // Drawing stays inside the rectangle until the clip is cleared.
    virtual void SetClip(const Rect& r) = 0;
    virtual void ClearClip() = 0;
    // Drawn inverted: drawing the same rectangle again erases it.
    virtual void DrawFocusRect(const Rect& r) = 0;
    // Block copy of the whole bitmap with its top-left corner at (x, y).
    virtual void Draw(int x, int y, const Bitmap& bitmap) = 0;

private:
    Point pos_;
};

// A canvas over a Qt painter, which the caller keeps active.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter* painter) : painter_(painter) {}
    void Polyline(const std::vector<Point>& points) override;
    void Polygon(const std::vector<Point>& points) override;
    void Rectangle(const Rect& r) override;
    void Ellipse(const Rect& r) override;
    void FillRect(const Rect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void SetClip(const Rect& r) override;
    void ClearClip() override;
    void DrawFocusRect(const Rect& r) override;
    void Draw(int x, int y, const Bitmap& bitmap) override;

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    QPainter* painter_;
};

// An off-screen picture in memory, white when created or resized.
class Bitmap {
public:
    Bitmap(int width = 0, int height = 0);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;

    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    Canvas& GetCanvas();
    // 0x00BBGGRR of a pixel.
    Color Pixel(int x, int y) const;
    // ".bmp", ".png", ".jpg" or ".jpeg" by the name's extension (JPEG at
    // quality 100), replacing the file whole; false, with the reason in
    // error when given, when the file is not written (then it is as it was).
    bool SaveToFile(const std::string& fileName, std::string* error = nullptr) const;
    // A PNG, BMP or JPEG file, known by its content; false (the bitmap as
    // it was) when the file cannot be read as a picture.
    bool LoadFromFile(const std::string& fileName);
    // Becomes a copy of the other as it is drawn now.
    void Assign(const Bitmap& other);
    // Drawing done so far, finished.
    const QImage& Image() const;

private:
    void Finish() const;
    std::unique_ptr<QImage> image_;
    mutable std::unique_ptr<QPainter> painter_;
    mutable std::unique_ptr<PainterCanvas> canvas_;
};

// Draws a picture of the size into the file: ".bmp", ".jpg", ".jpeg" as
// an image; ".svg", ".emf" (enhanced metafile) and ".wmf" (Windows
// metafile) re-rendered as vectors (no embedded bitmap). The picture is made
// in memory and replaces the file whole. False, with the reason in error
// when given, when the kind is unknown or the file is not written (then it
// is as it was).
bool SavePicture(const std::string& fileName, int width, int height,
                 const std::function<void(Canvas&)>& draw, std::string* error = nullptr);

// A control that draws itself through a canvas when it needs painting.
class PaintBox : public Control {
public:
    PaintBox(Control* parent, const std::string& name);
    std::function<void(Canvas&)> OnPaint;
    void Invalidate();
    // Mouse events in the control's pixels; button 0 left, 1 right.
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;
    std::function<void(int shift, int x, int y)> OnMouseMove;
    std::function<void(int button, int shift, int x, int y)> OnMouseUp;
};

// Records what is drawn, for tests of geometry. Text measures as the
// painter would measure it on the font.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Polyline, Polygon, Rectangle, Ellipse, FillRect, Text, FocusRect, Bitmap };
    struct Op {
        Kind kind;
        std::vector<Point> points;
        Rect rect;
        std::string text;
        Pen pen;
        Brush brush;
        FontStyle font;
        bool clipped = false;
        Rect clip;
    };

    void Polyline(const std::vector<Point>& points) override;
    void Polygon(const std::vector<Point>& points) override;
    void Rectangle(const Rect& r) override;
    void Ellipse(const Rect& r) override;
    void FillRect(const Rect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void SetClip(const Rect& r) override;
    void ClearClip() override;
    void DrawFocusRect(const Rect& r) override;
    void Draw(int x, int y, const Bitmap& bitmap) override;

    const std::vector<Op>& Ops() const { return ops_; }
    // The parts of a recorded polyline inside its clip, as segments
    // (the whole polyline when there was no clip).
    std::vector<std::pair<Point, Point>> VisibleSegments(const Op& op) const;

private:
    Op& Add(Kind kind);
    std::vector<Op> ops_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace toolkit
