/*
 * Records drawing calls as a Windows metafile, enhanced or old style, and returns the file's
 * bytes. DrawMetafile picks the format, and Record opens a stream in memory, lets the caller draw
 * on the canvas and finishes the file. MetafileCanvas turns the drawing calls into abstract record
 * calls and tracks which pen, brush and font are selected, so that objects are made only when they
 * change; EmfCanvas and WmfCanvas write the records with libuemf. A failure anywhere clears one
 * flag that nothing sets again, and Finish then returns false. Finish must come after the last
 * drawing call, as it deletes the remaining objects and writes the end record.
 */
#include "ui/toolkit/Metafile.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <uemf.h>
#include <uwmf.h>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

namespace {

// One logical unit is one pixel at this resolution; both headers, the font heights and the text
// scale are worked out from it.
constexpr int kDpi = 96;

// libuemf writes a finished metafile only to a stream, and its own start
// opens the named file at once; the trackers are made here over a stream in
// memory, so the bytes can go through the caller's own safe save.
struct MemoryStream {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = nullptr;
    // open_memstream fills in data and size when the stream is flushed or closed, so neither is
    // ready while records are still being written.
    MemoryStream() { stream = open_memstream(&data, &size); }
    ~MemoryStream() {
        // Still set only when the library has not closed the stream; closing it twice would be
        // undefined.
        if (stream) std::fclose(stream);
        // The buffer belongs to the caller of open_memstream, also after the stream is closed.
        std::free(data);
    }
    // After the library has closed the stream.
    std::string Bytes() {
        stream = nullptr;
        return data != nullptr ? std::string(data, size) : std::string();
    }
};

template <typename Track>
Track* NewTrack(std::FILE* stream) {
    constexpr std::size_t kChunk = 1 << 16;
    // calloc leaves the fields not set below at zero, the count of bytes used among them. The C
    // allocator is needed because the library grows and frees these blocks itself.
    auto* track = static_cast<Track*>(std::calloc(1, sizeof(Track)));
    if (track == nullptr) return nullptr;
    track->buf = static_cast<char*>(std::malloc(kChunk));
    if (track->buf == nullptr) {
        std::free(track);
        return nullptr;
    }
    track->allocated = kChunk;
    track->chunk = kChunk;
    track->fp = stream;
    return track;
}

// The state of the pen, brush and font selected in the metafile, and the
// objects behind them. A clip is a saved device context: restoring it
// selects again what was selected when it was saved, so those objects live
// until then.
class MetafileCanvas : public Canvas {
public:
    MetafileCanvas() : measure_(1, 1, QImage::Format_RGB32) {
        // Text measures as on a 96-dpi screen, where the picture was laid out.
        measure_.setDotsPerMeterX(3780);
        // 96 dots to the inch are 96 / 0.0254 = 3779.5 dots to the metre, rounded up.
        measure_.setDotsPerMeterY(3780);
    }

    bool Ok() const { return ok_; }

    void Polyline(const std::vector<Point>& points) override {
        // Without a point there is no bounding box to write in the record.
        if (points.empty()) return;
        UsePen(pen);
        PolylineRecord(points);
    }
    void Polygon(const std::vector<Point>& points) override {
        if (points.empty()) return;
        UsePen(pen);
        UseBrush(brush);
        PolygonRecord(points);
    }
    void Rectangle(const Rect& r) override {
        UsePen(pen);
        UseBrush(brush);
        RectangleRecord(r);
    }
    void Ellipse(const Rect& r) override {
        UsePen(pen);
        UseBrush(brush);
        EllipseRecord(r);
    }
    void FillRect(const Rect& r) override {
        if (brush.style == BrushStyle::Clear) return;
        // A null pen leaves out the outline, so only the brush paints.
        UsePen(Pen{clBlack, 1, PenStyle::Clear});
        UseBrush(brush);
        // Without an outline the shape stops short of its right and bottom.
        RectangleRecord({r.left, r.top, r.right + 1, r.bottom + 1});
    }
    void TextOut(int x, int y, const std::string& text) override {
        if (text.empty()) return;
        const QFontMetrics metrics = Metrics();
        const QString q = ToQ(text);
        // The text itself is written in transparent mode, so a solid background has to be a filled
        // rectangle recorded before it.
        if (brush.style == BrushStyle::Solid) {
            const Brush kept = brush;
            FillRect({x, y, x + metrics.horizontalAdvance(q), y + metrics.height()});
            brush = kept;
        }
        UseFont(font);
        // textColorSet_ makes the first text write its colour even when it equals the initial
        // value of textColor_.
        if (!textColorSet_ || textColor_ != font.color) {
            TextColorRecord(font.color);
            textColor_ = font.color;
            textColorSet_ = true;
        }
        std::vector<int> advances;
        // One advance for each UTF-16 unit, measured alone. They are stored with the text, so a
        // reader with another font still spaces it as measured here.
        for (QChar c : q) advances.push_back(metrics.horizontalAdvance(c));
        TextRecord(x, y, text, q, advances, metrics.height());
    }
    int TextWidth(const std::string& text) override { return Metrics().horizontalAdvance(ToQ(text)); }
    int TextHeight(const std::string&) override { return Metrics().height(); }
    void SetClip(const Rect& r) override {
        // A clip record can only narrow the current clip, so a new one has to start from the
        // unclipped state. It also keeps the saved contexts to one at a time, as saved_ has room
        // for one.
        ClearClip();
        SaveRecord();
        // What the restore will select again; Use must not delete these objects while the clip
        // lasts.
        saved_[0] = pen_, saved_[1] = brush_, saved_[2] = font_;
        clipped_ = true;
        ClipRecord(r);
    }
    void ClearClip() override {
        if (!clipped_) return;
        // Restored before the deletions below, because an object must not be deleted while it is
        // selected.
        RestoreRecord();
        clipped_ = false;
        // What was made since the save is no longer selected.
        Selected* current[] = {&pen_, &brush_, &font_};
        for (int k = 0; k < 3; ++k) {
            // With pen 1 selected at the save and pen 2 made under the clip, the restore selects 1
            // again, 2 is deleted, and pen_ goes back to describing 1. An object that did not
            // change has the same handle and stays.
            if (current[k]->made && current[k]->handle != saved_[k].handle) DeleteRecord(current[k]->handle);
            *current[k] = saved_[k];
        }
    }
    // A picture for a file has no rubber band to erase.
    void DrawFocusRect(const Rect&) override {}
    // Vectors only: a bitmap copied in would not scale with the picture.
    void Draw(int, int, const Bitmap&) override {}

protected:
    struct Selected {
        bool made = false;
        std::uint32_t handle = 0;
        Pen pen;
        Brush brush;
        FontStyle font;
    };

    // Ends the picture: the objects still made are deleted.
    void DeleteAll() {
        // Closes an open clip first, so that the save has its restore and pen_, brush_ and font_
        // describe what is really selected.
        ClearClip();
        for (Selected* s : {&pen_, &brush_, &font_})
            if (s->made) {
                DeleteRecord(s->handle);
                s->made = false;
            }
    }

    void Fail() { ok_ = false; }
    // Points to pixels: 10 points are 10 * 96 / 72 = 13.33, so 13.
    static int FontPixels(const FontStyle& f) { return static_cast<int>(std::lround(f.size * kDpi / 72.0)); }

    virtual void PolylineRecord(const std::vector<Point>& points) = 0;
    virtual void PolygonRecord(const std::vector<Point>& points) = 0;
    virtual void RectangleRecord(const Rect& r) = 0;
    virtual void EllipseRecord(const Rect& r) = 0;
    virtual void TextColorRecord(Color color) = 0;
    virtual void TextRecord(int x, int y, const std::string& cp1251, const QString& text,
                            const std::vector<int>& advances, int height) = 0;
    virtual void SaveRecord() = 0;
    virtual void RestoreRecord() = 0;
    virtual void ClipRecord(const Rect& r) = 0;
    // Each makes an object and selects it; false when it cannot.
    virtual bool PenRecord(const Pen& p, std::uint32_t& handle) = 0;
    virtual bool BrushRecord(const Brush& b, std::uint32_t& handle) = 0;
    virtual bool FontRecord(const FontStyle& f, std::uint32_t& handle) = 0;
    virtual void DeleteRecord(std::uint32_t& handle) = 0;

private:
    QFontMetrics Metrics() const { return QFontMetrics(ToQFont(font), &measure_); }

    static bool SamePen(const Pen& a, const Pen& b) {
        // Two clear pens are equal whatever their colour and width, which saves making a new
        // object that draws nothing either.
        return a.style == b.style && (a.style == PenStyle::Clear || (a.color == b.color && a.width == b.width));
    }
    static bool SameBrush(const Brush& a, const Brush& b) {
        return a.style == b.style && (a.style == BrushStyle::Clear || a.color == b.color);
    }
    // The colour is left out, since it is written by a record of its own and needs no new font.
    static bool SameFont(const FontStyle& a, const FontStyle& b) {
        return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
               a.underline == b.underline && a.strikeout == b.strikeout;
    }

    // The old object goes once the new one is selected, unless a saved
    // context still holds it.
    template <typename Same, typename Make>
    void Use(Selected& current, int slot, Same same, Make make) {
        // Nothing is written when the object wanted is the one selected, so a run of shapes with
        // one pen shares one object.
        if (current.made && same(current)) return;
        std::uint32_t handle = 0;
        if (!make(handle)) {
            // The old object stays selected and recorded in current, so DeleteAll can still remove
            // it.
            Fail();
            return;
        }
        // Under a clip, the object that was selected at the save must survive until the restore,
        // even though another has taken its place now. An object made since the save goes at once.
        if (current.made && !(clipped_ && saved_[slot].made && saved_[slot].handle == current.handle))
            DeleteRecord(current.handle);
        current.made = true;
        current.handle = handle;
    }
    void UsePen(const Pen& p) {
        Use(pen_, 0, [&](const Selected& s) { return SamePen(s.pen, p); },
            [&](std::uint32_t& h) { return PenRecord(p, h); });
        // Stored after Use, which compares the new pen with the one stored before.
        pen_.pen = p;
    }
    void UseBrush(const Brush& b) {
        Use(brush_, 1, [&](const Selected& s) { return SameBrush(s.brush, b); },
            [&](std::uint32_t& h) { return BrushRecord(b, h); });
        brush_.brush = b;
    }
    void UseFont(const FontStyle& f) {
        Use(font_, 2, [&](const Selected& s) { return SameFont(s.font, f); },
            [&](std::uint32_t& h) { return FontRecord(f, h); });
        font_.font = f;
    }

    mutable QImage measure_;
    Selected pen_, brush_, font_;
    // Slot 0 is the pen, 1 the brush and 2 the font; SetClip, ClearClip and the calls of Use rely
    // on this order.
    Selected saved_[3];
    bool clipped_ = false;
    bool textColorSet_ = false;
    Color textColor_ = clBlack;
    bool ok_ = true;
};

// System colours (clWindowText, ...) resolved as on the screen.
U_COLORREF ColorRef(Color c) {
    const QColor q = ToQColor(c);
    return colorref3_set(static_cast<uint8_t>(q.red()), static_cast<uint8_t>(q.green()), static_cast<uint8_t>(q.blue()));
}

std::uint32_t PenStyleOf(PenStyle style) {
    switch (style) {
        case PenStyle::Solid: return U_PS_SOLID;
        case PenStyle::Dash: return U_PS_DASH;
        case PenStyle::Dot: return U_PS_DOT;
        case PenStyle::DashDot: return U_PS_DASHDOT;
        case PenStyle::DashDotDot: return U_PS_DASHDOTDOT;
        case PenStyle::Clear: return U_PS_NULL;
    }
    // Reached only by a value outside the enumeration.
    return U_PS_SOLID;
}

// ---- the enhanced format ----

class EmfCanvas final : public MetafileCanvas {
public:
    EmfCanvas(std::FILE* stream, int width, int height) {
        track_ = NewTrack<EMFTRACK>(stream);
        // After a failure here the object still exists: Ok() is false, Record skips the drawing,
        // and the destructor frees whichever part was made.
        if (track_ == nullptr || htable_create(128, 128, &handles_) != 0) {
            Fail();
            return;
        }
        // Bounds in pixels, inclusive; the frame in hundredths of a
        // millimetre; a reference device of 960 pixels to 254 mm is 96 dpi.
        const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(width - 1, height - 1));
        // For a width of 200 the bounds end at 199 and the frame at 200 * 2540 / 96 = 5291.7,
        // rounded to 5292, or 52.92 mm.
        const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(static_cast<int32_t>(std::lround(width * 2540.0 / kDpi)),
                                                                         static_cast<int32_t>(std::lround(height * 2540.0 / kDpi))));
        Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(960, 960), sizel_set(254, 254), 0));
        Append(U_EMRSETMAPMODE_set(U_MM_TEXT));
        // TextOut paints its own background, so the reader must not add one.
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // Makes the point given to TextOut the top left corner of the text.
        Append(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    }
    ~EmfCanvas() override {
        if (handles_) htable_free(&handles_);
        if (track_) emf_free(&track_);
    }
    // The end record, and the finished file into the stream, which the
    // library closes.
    bool Finish() {
        // The deletions are records too, so they must come before the end record.
        DeleteAll();
        if (track_ == nullptr || handles_ == nullptr) return false;
        Append(U_EMREOF_set(0, nullptr, track_));
        // Ok() is asked after the last Append, so one failed record anywhere gives false.
        // emf_finish is then not called and the stream stays open for MemoryStream to close.
        return Ok() && emf_finish(track_, handles_) == 0;
    }

private:
    void Append(char* record) {
        // The order of the tests matters: a null record, which the library returns when it cannot
        // build one, must not reach emf_append. The final 1 tells the library to free the record
        // once it is copied.
        if (record == nullptr || track_ == nullptr || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track_, 1) != 0)
            Fail();
    }
    static std::vector<U_POINTL> Points(const std::vector<Point>& points, U_RECTL& bounds) {
        std::vector<U_POINTL> out;
        out.reserve(points.size());
        // The limits start the wrong way round, so the first point sets all four. For (5, 9) and
        // (2, 12) the box becomes 2, 9, 5, 12.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const Point& p : points) {
            out.push_back(point32_set(p.x, p.y));
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
        bounds = rectl_set(point32_set(left, top), point32_set(right, bottom));
        return out;
    }
    // The records take the rectangle with its right and bottom inside.
    static U_RECTL Inclusive(const Rect& r) {
        // A rectangle from 0 to 10 covers pixels 0 to 9 and is written as 0 to 9.
        return rectl_set(point32_set(r.left, r.top), point32_set(r.right - 1, r.bottom - 1));
    }

    void PolylineRecord(const std::vector<Point>& points) override {
        U_RECTL bounds;
        const std::vector<U_POINTL> p = Points(points, bounds);
        Append(U_EMRPOLYLINE_set(bounds, static_cast<uint32_t>(p.size()), p.data()));
    }
    void PolygonRecord(const std::vector<Point>& points) override {
        U_RECTL bounds;
        const std::vector<U_POINTL> p = Points(points, bounds);
        Append(U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(p.size()), p.data()));
    }
    void RectangleRecord(const Rect& r) override { Append(U_EMRRECTANGLE_set(Inclusive(r))); }
    void EllipseRecord(const Rect& r) override { Append(U_EMRELLIPSE_set(Inclusive(r))); }
    void TextColorRecord(Color color) override { Append(U_EMRSETTEXTCOLOR_set(ColorRef(color))); }
    void TextRecord(int x, int y, const std::string&, const QString& text, const std::vector<int>& advances,
                    int height) override {
        std::vector<uint16_t> chars(text.utf16(), text.utf16() + text.size());
        std::vector<uint32_t> dx(advances.begin(), advances.end());
        // The sum of the advances is the width of the text as it will be spaced, which the record
        // needs for its bounding box.
        int width = 0;
        for (int a : advances) width += a;
        const U_RECTL box = rectl_set(point32_set(x, y), point32_set(x + width, y + height));
        // The 2 is the size of a UTF-16 unit in bytes. The rectangle from 0 to -1 is empty, as the
        // text is neither clipped nor given a background here.
        char* emrtext = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(chars.size()), 2, chars.data(),
                                    U_ETO_NONE, rectl_set(point32_set(0, 0), point32_set(-1, -1)), dx.data());
        if (emrtext == nullptr) {
            Fail();
            return;
        }
        // Page units (pixels) to hundredths of a millimetre.
        constexpr float kScale = 2540.0f / kDpi;
        // The scale is 2540 / 96 = 26.46. The record takes a copy of the text block, which is
        // therefore freed on the next line.
        Append(U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, kScale, kScale, reinterpret_cast<PU_EMRTEXT>(emrtext)));
        std::free(emrtext);
    }
    void SaveRecord() override { Append(U_EMRSAVEDC_set()); }
    // -1 means the context saved last; ClearClip calls this only when there is one.
    void RestoreRecord() override { Append(U_EMRRESTOREDC_set(-1)); }
    void ClipRecord(const Rect& r) override {
        Append(U_EMRINTERSECTCLIPRECT_set(rectl_set(point32_set(r.left, r.top), point32_set(r.right, r.bottom))));
    }
    // Writes the record that makes the object, then the one that selects it, since a handle can be
    // selected only after its creation. The result is that of the whole picture so far, so an
    // earlier failure also gives false.
    bool Select(char* made, std::uint32_t& handle) {
        if (made == nullptr) return false;
        Append(made);
        Append(selectobject_set(handle, handles_));
        return Ok();
    }
    bool PenRecord(const Pen& p, std::uint32_t& handle) override {
        // A width of 0 or less is written as 1. Only the x of the width point counts for a pen.
        const U_LOGPEN logPen = logpen_set(PenStyleOf(p.style), point32_set(std::max(p.width, 1), 0), ColorRef(p.color));
        return Select(createpen_set(&handle, handles_, logPen), handle);
    }
    bool BrushRecord(const Brush& b, std::uint32_t& handle) override {
        const U_LOGBRUSH logBrush =
            logbrush_set(b.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID, ColorRef(b.color), 0);
        return Select(createbrushindirect_set(&handle, handles_, logBrush), handle);
    }
    bool FontRecord(const FontStyle& f, std::uint32_t& handle) override {
        // The face name field includes its closing zero, so one character less fits; the zero is
        // added below.
        const QString face = ToQ(f.name).left(U_LF_FACESIZE - 1);
        std::vector<uint16_t> name(face.utf16(), face.utf16() + face.size());
        name.push_back(0);
        // The minus sign asks for a height of the characters themselves; a positive number would
        // mean the whole cell with its inner leading, and smaller letters.
        U_LOGFONT logFont = logfont_set(-FontPixels(f), 0, 0, 0, f.bold ? U_FW_BOLD : U_FW_NORMAL, f.italic,
                                        f.underline, f.strikeout, U_RUSSIAN_CHARSET, U_OUT_DEFAULT_PRECIS,
                                        U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE,
                                        name.data());
        return Select(extcreatefontindirectw_set(&handle, handles_, reinterpret_cast<char*>(&logFont), nullptr),
                      handle);
    }
    // Also takes the handle out of the table, so a later object can get its number.
    void DeleteRecord(std::uint32_t& handle) override { Append(deleteobject_set(&handle, handles_)); }

    EMFTRACK* track_ = nullptr;
    EMFHANDLES* handles_ = nullptr;
};

// ---- the older format: 16-bit coordinates, text in the font's code page ----

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

class WmfCanvas final : public MetafileCanvas {
public:
    WmfCanvas(std::FILE* stream, int width, int height) {
        // The library keeps the size of the largest record in a variable of its own, which would
        // still hold the value of the picture made before this one.
        wmf_highwater(U_HIGHWATER_CLEAR);
        track_ = NewTrack<WMFTRACK>(stream);
        if (track_ == nullptr || wmf_htable_create(128, 128, &handles_) != 0) {
            Fail();
            return;
        }
        // The placeable header: the picture's size in inches at 96 logical
        // units to the inch, so a unit is a pixel.
        U_PAIRF* size = U_PAIRF_set(static_cast<float>(width) / kDpi, static_cast<float>(height) / kDpi);
        char* header = size != nullptr ? U_WMRHEADER_set(size, kDpi) : nullptr;
        // The header holds a copy of the size, and free accepts null, so this needs no test.
        std::free(size);
        // The placeable header is no ordinary record and has its own append function.
        if (header == nullptr || wmf_header_append(reinterpret_cast<U_METARECORD*>(header), track_, 1) != 0) {
            Fail();
            return;
        }
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        // The window is as large as the picture in units, which keeps one unit to a pixel; a side
        // above 32767 is held at that limit.
        Append(U_WMRSETWINDOWEXT_set(point16_set(Clamp16(width), Clamp16(height))));
        Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    }
    ~WmfCanvas() override {
        if (handles_) wmf_htable_free(&handles_);
        if (track_) wmf_free(&track_);
    }
    bool Finish() {
        // The same order as in EmfCanvas: deletions, end record, then the check of all records
        // before the library writes the file and closes the stream.
        DeleteAll();
        if (track_ == nullptr || handles_ == nullptr) return false;
        Append(U_WMREOF_set());
        return Ok() && wmf_finish(track_) == 0;
    }

private:
    void Append(char* record) {
        if (record == nullptr || track_ == nullptr || wmf_append(reinterpret_cast<U_METARECORD*>(record), track_, 1) != 0)
            Fail();
    }
    // Converts the points from index from on; the caller sees that from + count stays within the
    // list.
    static std::vector<U_POINT16> Points(const std::vector<Point>& points, std::size_t from, std::size_t count) {
        std::vector<U_POINT16> out;
        out.reserve(count);
        for (std::size_t i = from; i < from + count; ++i) out.push_back(point16_set(Clamp16(points[i].x), Clamp16(points[i].y)));
        return out;
    }
    static U_RECT16 Rect16(const Rect& r) {
        return U_RECT16_set(point16_set(Clamp16(r.left), Clamp16(r.top)), point16_set(Clamp16(r.right), Clamp16(r.bottom)));
    }

    // A record holds at most 65535 points; a long line goes in pieces that
    // share their ends.
    void PolylineRecord(const std::vector<Point>& points) override {
        // Each step goes on from the last point of the piece before, so no gap shows. 40000 points
        // give the pieces 0 to 15999, 15999 to 31998 and 31998 to 39999. The limit must stay above
        // 1, or from would not move on.
        constexpr std::size_t kMost = 16000;
        for (std::size_t from = 0;;) {
            const std::size_t count = std::min(kMost, points.size() - from);
            const std::vector<U_POINT16> p = Points(points, from, count);
            Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(p.size()), p.data()));
            if (from + count >= points.size()) break;
            from += count - 1;
        }
    }
    void PolygonRecord(const std::vector<Point>& points) override {
        // A polygon cannot go in pieces like a line, since each piece would be closed and filled
        // by itself.
        const std::size_t count = std::min<std::size_t>(points.size(), 65535);
        const std::vector<U_POINT16> p = Points(points, 0, count);
        Append(U_WMRPOLYGON_set(static_cast<uint16_t>(p.size()), p.data()));
    }
    void RectangleRecord(const Rect& r) override { Append(U_WMRRECTANGLE_set(Rect16(r))); }
    void EllipseRecord(const Rect& r) override { Append(U_WMRELLIPSE_set(Rect16(r))); }
    void TextColorRecord(Color color) override { Append(U_WMRSETTEXTCOLOR_set(ColorRef(color))); }
    void TextRecord(int x, int y, const std::string& cp1251, const QString&, const std::vector<int>& advances,
                    int) override {
        // The length goes into a signed 16-bit field.
        const std::size_t count = std::min<std::size_t>(cp1251.size(), 32767);
        std::vector<int16_t> dx;
        // The text has one byte to a character here, so advance i belongs to byte i; the resize
        // below gives each byte an entry, as the record reads count of them.
        for (std::size_t i = 0; i < count && i < advances.size(); ++i) dx.push_back(Clamp16(advances[i]));
        dx.resize(count, 0);
        Append(U_WMREXTTEXTOUT_set(point16_set(Clamp16(x), Clamp16(y)), static_cast<int16_t>(count), 0,
                                   cp1251.data(), dx.data(), U_RECT16{}));
    }
    void SaveRecord() override { Append(U_WMRSAVEDC_set()); }
    void RestoreRecord() override { Append(U_WMRRESTOREDC_set(-1)); }
    void ClipRecord(const Rect& r) override { Append(U_WMRINTERSECTCLIPRECT_set(Rect16(r))); }
    // Works as in EmfCanvas: make, then select, and report the state of the whole picture.
    bool Select(char* made, std::uint32_t& handle) {
        if (made == nullptr) return false;
        Append(made);
        Append(wselectobject_set(handle, handles_));
        return Ok();
    }
    bool PenRecord(const Pen& p, std::uint32_t& handle) override {
        // The pen's width has a floor of 1 as in the enhanced format, and the style numbers are
        // the same.
        return Select(wcreatepenindirect_set(&handle, handles_,
                                             U_PEN_set(static_cast<uint16_t>(PenStyleOf(p.style)),
                                                       static_cast<uint16_t>(std::max(p.width, 1)), ColorRef(p.color))),
                      handle);
    }
    bool BrushRecord(const Brush& b, std::uint32_t& handle) override {
        return Select(wcreatebrushindirect_set(&handle, handles_,
                                               U_WLOGBRUSH_set(b.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID,
                                                               ColorRef(b.color), 0)),
                      handle);
    }
    bool FontRecord(const FontStyle& f, std::uint32_t& handle) override {
        // Cut to leave room for the closing zero, which std::string supplies through data().
        std::string face = f.name.substr(0, U_LF_FACESIZE - 1);
        U_FONT* font = U_FONT_set(Clamp16(-FontPixels(f)), 0, 0, 0, f.bold ? U_FW_BOLD : U_FW_NORMAL, f.italic,
                                  f.underline, f.strikeout, U_RUSSIAN_CHARSET, U_OUT_DEFAULT_PRECIS,
                                  U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH | U_FF_DONTCARE, face.data());
        if (font == nullptr) return false;
        char* made = wcreatefontindirect_set(&handle, handles_, font);
        // Freed before Select, which may return early; the record has its own copy of the font by
        // now.
        std::free(font);
        return Select(made, handle);
    }
    void DeleteRecord(std::uint32_t& handle) override { Append(wdeleteobject_set(&handle, handles_)); }

    WMFTRACK* track_ = nullptr;
    WMFHANDLES* handles_ = nullptr;
};

template <typename Picture>
bool Record(int width, int height, const std::function<void(Canvas&)>& draw, std::string& bytes) {
    // Declared outside the block below, so the canvas and its tracker are gone before the bytes
    // are read and before the stream's owner is destroyed.
    MemoryStream memory;
    if (memory.stream == nullptr) return false;
    std::FILE* stream = memory.stream;
    bool done = false;
    {
        Picture picture(stream, width, height);
        // Drawing is skipped when the start failed; Finish still runs and returns false, so there
        // is one way out for both cases.
        if (picture.Ok()) draw(picture);
        done = picture.Finish();
        // The library closed the stream when it finished, and only then.
        if (done) memory.stream = nullptr;
    }
    // On this path the stream is still open, and the destructor of memory closes it and frees the
    // buffer.
    if (!done) return false;
    bytes = memory.Bytes();
    return !bytes.empty();
}

}  // namespace

// Returns false with empty bytes when a side is not positive or a record fails, so a half-made
// picture does not reach the caller. draw runs at most once, before this returns, and must not
// keep the canvas, which lives only that long.
bool DrawMetafile(MetafileKind kind, int width, int height, const std::function<void(Canvas&)>& draw,
                  std::string& bytes) {
    bytes.clear();
    // A width of 0 would put the inclusive right bound at -1.
    if (width <= 0 || height <= 0) return false;
    return kind == MetafileKind::Enhanced ? Record<EmfCanvas>(width, height, draw, bytes)
                                          : Record<WmfCanvas>(width, height, draw, bytes);
}

}  // namespace toolkit
