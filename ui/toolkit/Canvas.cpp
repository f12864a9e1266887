/*
 * Draws shapes and text through one interface, either onto a Qt painter or into a list of recorded
 * operations, and keeps pictures in memory and saves them. A painter canvas sets pen, brush and
 * font on its painter just before it draws, so callers may change those fields between calls. A
 * bitmap makes its painter and canvas on first use and drops both before its image is replaced or
 * saved, after which an earlier canvas reference is dead. Saving picks a vector or raster target
 * by extension and encodes in memory before touching the file.
 */
#include "ui/toolkit/Canvas.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ReplacingFile.h"
#include "ui/toolkit/Metafile.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

QPolygon ToPolygon(const std::vector<Point>& points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const Point& p : points) polygon << QPoint(p.x, p.y);
    return polygon;
}

// The outline of a rectangle whose right and bottom lie outside it.
QRect Outline(const Rect& r) { return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1); }
// Fills cover Width by Height pixels: {0, 0, 10, 10} fills columns 0 to 9. Outline takes one off
// because Qt's one-pixel pen adds a pixel at the right and bottom, so its 9 wide frame ends on
// column 9 too.
QRect Area(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Only the part after the last dot, in lower case and without the dot. A name without one gives an
// empty string, which both saving functions reject.
std::string Extension(const std::string& fileName) {
    return FromQ(QFileInfo(ToQ(fileName)).suffix().toLower());
}

}  // namespace

// Goes out as a Polyline of two points, so a recording holds a separate operation for each call,
// with the pen of that moment.
void Canvas::LineTo(int x, int y) {
    Polyline({pos_, {x, y}});
    pos_ = {x, y};
}

// With 100 pixels of width and a text of 60, free is 40: right-aligned text starts at left + 40,
// centred text at left + 20. A text wider than the rectangle makes free negative and sticks out on
// the left, or on both sides when centred; nothing is clipped here.
void Canvas::TextAligned(const Rect& r, const std::string& text, TextAlign align) {
    int x = r.left;
    if (align != TextAlign::Left) {
        int free = r.Width() - TextWidth(text);
        x += align == TextAlign::Right ? free : free / 2;
    }
    TextOut(x, r.top, text);
}

void PainterCanvas::ApplyPen() {
    if (pen.style == PenStyle::Clear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    // Indexed by the value of PenStyle, so the order must follow the enum. Clear has no entry and
    // must have returned above.
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    // A width below 1 is drawn as 1.
    QPen qpen(ToQColor(pen.color), std::max(pen.width, 1), styles[static_cast<int>(pen.style)],
              Qt::SquareCap, Qt::MiterJoin);
    painter_->setPen(qpen);
}

void PainterCanvas::ApplyBrush() {
    if (brush.style == BrushStyle::Clear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(ToQColor(brush.color));
}

void PainterCanvas::ApplyFont() { painter_->setFont(ToQFont(font)); }

void PainterCanvas::Polyline(const std::vector<Point>& points) {
    ApplyPen();
    painter_->drawPolyline(ToPolygon(points));
}

void PainterCanvas::Polygon(const std::vector<Point>& points) {
    ApplyPen();
    ApplyBrush();
    painter_->drawPolygon(ToPolygon(points));
}

void PainterCanvas::Rectangle(const Rect& r) {
    ApplyPen();
    ApplyBrush();
    painter_->drawRect(Outline(r));
}

void PainterCanvas::Ellipse(const Rect& r) {
    ApplyPen();
    ApplyBrush();
    painter_->drawEllipse(Outline(r));
}

// The colour goes straight to fillRect, so the painter's own pen and brush stay as they were. A
// clear brush draws nothing.
void PainterCanvas::FillRect(const Rect& r) {
    if (brush.style == BrushStyle::Clear) return;
    painter_->fillRect(Area(r), ToQColor(brush.color));
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
    ApplyFont();
    QString q = ToQ(text);
    QFontMetrics metrics(painter_->font());
    if (brush.style == BrushStyle::Solid)
        painter_->fillRect(QRect(x, y, metrics.horizontalAdvance(q), metrics.height()), ToQColor(brush.color));
    painter_->setPen(ToQColor(font.color));
    // Qt places text by its baseline while y is the top, so the ascent is added: y = 100 with an
    // ascent of 12 puts the baseline at 112.
    painter_->drawText(QPoint(x, y + metrics.ascent()), q);
}

int PainterCanvas::TextWidth(const std::string& text) {
    // Measures with the font field, not the painter's current font, so it is right before anything
    // has been drawn. The device supplies the resolution for fonts sized in points.
    return QFontMetrics(ToQFont(font), painter_->device()).horizontalAdvance(ToQ(text));
}

int PainterCanvas::TextHeight(const std::string&) {
    return QFontMetrics(ToQFont(font), painter_->device()).height();
}

// Replaces an earlier clip; the two are not intersected.
void PainterCanvas::SetClip(const Rect& r) { painter_->setClipRect(Area(r)); }

void PainterCanvas::ClearClip() { painter_->setClipping(false); }

void PainterCanvas::DrawFocusRect(const Rect& r) {
    painter_->save();
    // Inverting is what lets a second drawing erase the first; a device
    // that does not invert (a vector picture, whatever its engine claims)
    // draws a plain dark dotted frame, which shows on white.
    QPaintEngine* engine = painter_->paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster) {
        // XOR with white flips each colour bit: 0x123456 turns into 0xEDCBA9, and a second pass
        // turns it back. The save and restore around it keep this mode from reaching later shapes.
        painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_->setPen(QPen(Qt::white, 1, Qt::DotLine));
    } else {
        painter_->setPen(QPen(Qt::black, 1, Qt::DotLine));
    }
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(Outline(r));
    painter_->restore();
}

void PainterCanvas::Draw(int x, int y, const Bitmap& bitmap) { painter_->drawImage(QPoint(x, y), bitmap.Image()); }

Bitmap::Bitmap(int width, int height) : image_(std::make_unique<QImage>()) { SetSize(width, height); }

// A bitmap that was moved from has no image left; it may only be destroyed or be given a new one
// by move assignment.
Bitmap::~Bitmap() {
    if (image_) Finish();
}

// The image, painter and canvas live on the heap and keep their addresses, so a canvas reference
// taken before the move still works, now for the new owner.
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) return *this;
    // The painter ends before the picture it paints on goes.
    if (image_) Finish();
    image_ = std::move(other.image_);
    painter_ = std::move(other.painter_);
    canvas_ = std::move(other.canvas_);
    return *this;
}

int Bitmap::Width() const { return image_->width(); }
int Bitmap::Height() const { return image_->height(); }

// Drops the old drawing even when the size is unchanged. Negative sizes count as 0, and a side of
// 0 leaves an empty image that GetCanvas refuses. The painter must end first, since it paints on
// the image being replaced.
void Bitmap::SetSize(int width, int height) {
    Finish();
    *image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image_->fill(Qt::white);
}

// The canvas holds a plain pointer to the painter, so it goes first. Harmless to repeat. The next
// GetCanvas makes a new canvas with default pen, brush and font, position (0, 0) and no clip.
void Bitmap::Finish() const {
    canvas_.reset();
    if (painter_) painter_->end();
    painter_.reset();
}

Canvas& Bitmap::GetCanvas() {
    if (!canvas_) {
        if (image_->isNull()) throw std::logic_error("Bitmap: drawing on an empty bitmap");
        painter_ = std::make_unique<QPainter>(image_.get());
        canvas_ = std::make_unique<PainterCanvas>(painter_.get());
    }
    return *canvas_;
}

// The raster painter draws straight into the image: nothing to flush.
const QImage& Bitmap::Image() const { return *image_; }

Color Bitmap::Pixel(int x, int y) const {
    const QImage& image = Image();
    // Outside the image the answer is black, with no error.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clBlack;
    QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

namespace {

// The picture's bytes replace the file whole: the file is never written
// while the picture is made, so nothing of it is lost when that fails.
bool WritePicture(const std::string& fileName, const QByteArray& bytes, std::string* error) {
    platform::ReplacingFile file(fileName);
    file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (file.Commit()) return true;
    if (error) *error = file.Error();
    return false;
}

bool Unwritten(const std::string& fileName, std::string* error) {
    if (error) *error = "Не могу записать рисунок " + fileName;
    return false;
}

}  // namespace

bool Bitmap::SaveToFile(const std::string& fileName, std::string* error) const {
    std::string ext = Extension(fileName);
    const char* format = ext == "bmp"                    ? "BMP"
                         : ext == "png"                  ? "PNG"
                         : ext == "jpg" || ext == "jpeg" ? "JPEG"
                                                         : nullptr;
    // Checked before Finish, so a refused save leaves the current canvas usable.
    if (!format || image_->isNull()) return Unwritten(fileName, error);
    Finish();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Only for JPEG: for PNG the same setting would steer compression instead.
    if (ext == "jpg" || ext == "jpeg") writer.setQuality(100);
    if (!writer.write(*image_) || bytes.isEmpty()) return Unwritten(fileName, error);
    return WritePicture(fileName, bytes, error);
}

// A deep copy is needed because a painter still active on the other bitmap goes on writing to its
// pixels. Assigning a bitmap to itself returns before Finish, so its canvas survives.
void Bitmap::Assign(const Bitmap& other) {
    if (&other == this) return;
    Finish();
    *image_ = other.Image().copy();
}

bool Bitmap::LoadFromFile(const std::string& fileName) {
    QImageReader reader(ToQPath(fileName));
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) return false;
    // Reached only once the file is decoded, so a failed load keeps both the picture and its
    // canvas.
    Finish();
    // Transparent parts show on white, as on a new bitmap.
    QImage opaque(loaded.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, loaded);
    painter.end();
    *image_ = opaque;
    return true;
}

// The draw callback runs against the target the extension selects and is not called for an unknown
// one. The canvas it gets is valid only during the call.
bool SavePicture(const std::string& fileName, int width, int height,
                 const std::function<void(Canvas&)>& draw, std::string* error) {
    std::string ext = Extension(fileName);
    if (ext == "emf" || ext == "wmf") {
        std::string bytes;
        if (!DrawMetafile(ext == "emf" ? MetafileKind::Enhanced : MetafileKind::Windows, width, height, draw, bytes))
            return Unwritten(fileName, error);
        return WritePicture(fileName, QByteArray::fromStdString(bytes), error);
    }
    if (ext == "svg") {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        // Points become pixels as on the screen and in bitmaps.
        generator.setResolution(96);
        // Declared after the generator and the buffer, so it is destroyed before them on every way
        // out.
        QPainter painter;
        if (!painter.begin(&generator)) return Unwritten(fileName, error);
        PainterCanvas canvas(&painter);
        draw(canvas);
        // The generator completes its output when painting ends, so bytes may be used only after
        // this.
        if (!painter.end() || bytes.isEmpty()) return Unwritten(fileName, error);
        return WritePicture(fileName, bytes, error);
    }
    if (ext != "bmp" && ext != "jpg" && ext != "jpeg") return Unwritten(fileName, error);
    // Both sizes must be above 0 here, as GetCanvas throws on an empty bitmap.
    Bitmap bitmap(width, height);
    draw(bitmap.GetCanvas());
    return bitmap.SaveToFile(fileName, error);
}

namespace {

// Buttons other than right and middle all give 0, the same as left.
int ButtonOf(Qt::MouseButton button) { return button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0; }

class PaintWidget : public Host<QWidget> {
public:
    PaintBox* box = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        // The box is set only after the widget is constructed, hence the null test.
        if (!box || !box->OnPaint) return;
        QPainter painter(this);
        PainterCanvas canvas(&painter);
        Fire(box->OnPaint, canvas);
    }
    void mousePressEvent(QMouseEvent* e) override {
        Fire(box->OnMouseDown, ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(),
             e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        Fire(box->OnMouseMove, ShiftOf(e->modifiers()), e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        Fire(box->OnMouseUp, ButtonOf(e->button()), ShiftOf(e->modifiers()), e->position().toPoint().x(),
             e->position().toPoint().y());
    }
};

}  // namespace

PaintBox::PaintBox(Control* parent, const std::string& name) : Control(parent, name, new PaintWidget) {
    auto* widget = static_cast<PaintWidget*>(Widget());
    widget->box = this;
    // Without tracking, Qt reports moves only while a button is held down.
    widget->setMouseTracking(true);
}

// Schedules a repaint and returns; OnPaint runs later from the message loop, once for several
// calls in a row.
void PaintBox::Invalidate() { Widget()->update(); }

// Copies the drawing state as it is now, so later changes to pen or clip leave recorded operations
// alone. The reference points into ops_ and holds only until the next Add.
RecordingCanvas::Op& RecordingCanvas::Add(Kind kind) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.pen = pen;
    op.brush = brush;
    op.font = font;
    op.clipped = clipped_;
    op.clip = clip_;
    return op;
}

void RecordingCanvas::Polyline(const std::vector<Point>& points) { Add(Kind::Polyline).points = points; }
void RecordingCanvas::Polygon(const std::vector<Point>& points) { Add(Kind::Polygon).points = points; }
void RecordingCanvas::Rectangle(const Rect& r) { Add(Kind::Rectangle).rect = r; }
void RecordingCanvas::Ellipse(const Rect& r) { Add(Kind::Ellipse).rect = r; }
void RecordingCanvas::FillRect(const Rect& r) { Add(Kind::FillRect).rect = r; }
void RecordingCanvas::DrawFocusRect(const Rect& r) { Add(Kind::FocusRect).rect = r; }

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
    Op& op = Add(Kind::Text);
    op.text = text;
    op.rect = {x, y, x + TextWidth(text), y + TextHeight(text)};
}

int RecordingCanvas::TextWidth(const std::string& text) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQ(text));
}

int RecordingCanvas::TextHeight(const std::string&) { return QFontMetrics(ToQFont(font)).height(); }

void RecordingCanvas::SetClip(const Rect& r) {
    clipped_ = true;
    clip_ = r;
}

// The old rectangle stays in clip_, so an operation's clip means something only when clipped is
// set.
void RecordingCanvas::ClearClip() { clipped_ = false; }

void RecordingCanvas::Draw(int x, int y, const Bitmap& bitmap) {
    // Only the place and size are kept, not the pixels.
    Add(Kind::Bitmap).rect = {x, y, x + bitmap.Width(), y + bitmap.Height()};
}

// Gives a separate pair for each visible stretch, even where neighbours share a point. Fewer than
// two points give none, and a polygon's closing edge is not added.
std::vector<std::pair<Point, Point>> RecordingCanvas::VisibleSegments(const Op& op) const {
    std::vector<std::pair<Point, Point>> out;
    // Pixels from left to right - 1 and top to bottom - 1 are inside.
    double xmin = op.clip.left, xmax = op.clip.right - 1, ymin = op.clip.top, ymax = op.clip.bottom - 1;
    for (size_t i = 1; i < op.points.size(); ++i) {
        Point a = op.points[i - 1], b = op.points[i];
        if (!op.clipped) {
            out.push_back({a, b});
            continue;
        }
        // Liang-Barsky: the part of a + t (b - a), 0 <= t <= 1, inside.
        double dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
        bool inside = true;
        const double p[4] = {-dx, dx, -dy, dy};
        // For k = left, right, top, bottom, a point is inside when t * p[k] <= q[k]. From (0, 5)
        // to (20, 5) with x limits 5 and 10, left gives t = -5 / -20 = 0.25 and right gives 10 /
        // 20 = 0.5, so the result is (5, 5) to (10, 5).
        const double q[4] = {a.x - xmin, xmax - a.x, a.y - ymin, ymax - a.y};
        for (int k = 0; k < 4 && inside; ++k) {
            // Parallel to this side: no division is possible, and the segment is wholly on one
            // side of it. A segment of zero length takes this path four times.
            if (p[k] == 0) {
                if (q[k] < 0) inside = false;
            } else {
                double t = q[k] / p[k];
                // A negative p enters across this side and raises the start; a positive one leaves
                // and lowers the end.
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                // Leaves before it enters, so nothing is visible. Equal values remain, as a single
                // point.
                if (t0 > t1) inside = false;
            }
        }
        if (!inside) continue;
        auto at = [&](double t) {
            return Point{static_cast<int>(std::lround(a.x + t * dx)), static_cast<int>(std::lround(a.y + t * dy))};
        };
        out.push_back({at(t0), at(t1)});
    }
    return out;
}

}  // namespace toolkit
