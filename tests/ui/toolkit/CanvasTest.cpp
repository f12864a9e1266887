/*
 * Checks the canvas in three settings: recorded as a list of operations, drawn onto bitmaps, and
 * saved as picture files. The recording is judged by its stored operations and their clipped
 * segments, the bitmap by reading pixels back. Saved files are read back as raw bytes, and small
 * helpers pick the sizes out of the BMP and JPEG headers, so the toolkit's own loader takes no
 * part in the verdict. The file tests work in a temporary folder named after the process id and
 * remove it as their last step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Canvas.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using CanvasTest = WindowTest;

// The empty braces make the end-of-stream iterator. A file that cannot be opened yields an empty
// string, not an error, so callers must check the size before indexing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Going through unsigned char keeps bytes from 0x80 up from sign-extending over the others, and
// the top byte is shifted as unsigned so that a set high bit does not overflow int. The caller
// guarantees that at + 3 lies within the string.
int Le32(const std::string& s, size_t at) {
    return static_cast<int>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
                            static_cast<unsigned char>(s[at + 2]) << 16 |
                            static_cast<unsigned>(static_cast<unsigned char>(s[at + 3])) << 24);
}
int Be16(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) << 8 | static_cast<unsigned char>(s[at + 1]);
}

// Width and height from a JPEG's start-of-frame segment, read by hand.
bool JpegSize(const std::string& s, int& w, int& h) {
    // The two-byte start-of-image marker has no length field, so the walk over segments begins
    // after it.
    size_t at = 2;
    // The furthest byte read below is at + 8, the low byte of the width, hence the 9.
    while (at + 9 < s.size() && static_cast<unsigned char>(s[at]) == 0xFF) {
        unsigned marker = static_cast<unsigned char>(s[at + 1]);
        // 0xC4 is a table segment and not a frame header, so the range must stop at 0xC3.
        if (marker >= 0xC0 && marker <= 0xC3) {
            // Marker (2 bytes), length (2) and sample precision (1) come before the height, and
            // the width follows it.
            h = Be16(s, at + 5);
            w = Be16(s, at + 7);
            return true;
        }
        // A segment's length counts its own two bytes but not the marker. A first segment of
        // length 16 moves the position from 2 to 2 + 2 + 16 = 20.
        at += 2 + Be16(s, at + 2);
    }
    return false;
}

TEST_F(CanvasTest, RecordingKeepsTheClipOfAPolylineAndAlignsTextToTheRight) {
    RecordingCanvas canvas;
    canvas.SetClip({10, 10, 110, 60});
    canvas.pen = {clRed, 2, PenStyle::Dash};
    canvas.Polyline({{0, 20}, {50, 20}, {200, 100}, {300, 100}});
    canvas.ClearClip();
    canvas.font.bold = true;
    canvas.TextAligned({0, 5, 200, 30}, "Среднее", TextAlign::Right);
    canvas.TextAligned({0, 5, 200, 30}, "Среднее", TextAlign::Center);
    canvas.MoveTo(1, 2);
    canvas.LineTo(3, 4);

    // The polyline, the two texts, and MoveTo with LineTo as a single line make four. Changes of
    // clip, pen and font are not operations but are stored with what is drawn after them.
    ASSERT_EQ(canvas.Ops().size(), 4u);
    const auto& line = canvas.Ops()[0];
    EXPECT_TRUE(line.clipped);
    EXPECT_EQ(line.pen, (Pen{clRed, 2, PenStyle::Dash}));
    // The first segment enters at x = 10 and goes on to its end; the second
    // leaves at the bottom edge, y = 59: 50 + 150 * 39 / 80 = 123.1, past
    // the right edge x = 109, which it meets at y = 20 + 80 * 59 / 150
    // = 51.47; the third lies wholly below.
    auto visible = canvas.VisibleSegments(line);
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0], (std::pair<Point, Point>{{10, 20}, {50, 20}}));
    EXPECT_EQ(visible[1], (std::pair<Point, Point>{{50, 20}, {109, 51}}));

    const auto& right = canvas.Ops()[1];
    EXPECT_FALSE(right.clipped);
    int width = canvas.TextWidth("Среднее");
    EXPECT_GT(width, 30);
    // The recorded rectangle is the one the text fills, not the one passed in: its left edge is
    // moved and its bottom follows the text height instead of 30.
    EXPECT_EQ(right.rect, (Rect{200 - width, 5, 200, 5 + canvas.TextHeight("Среднее")}));
    EXPECT_TRUE(right.font.bold);
    EXPECT_EQ(canvas.Ops()[2].rect.left, (200 - width) / 2);
    EXPECT_EQ(canvas.Ops()[3].points, (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(canvas.PenPos(), (Point{3, 4}));
}

TEST_F(CanvasTest, BitmapDrawsClipsAndErasesTheFocusRectangle) {
    Bitmap bitmap(40, 30);
    Canvas& c = bitmap.GetCanvas();
    c.brush = {clBlue, BrushStyle::Solid};
    c.SetClip({0, 0, 20, 30});
    c.FillRect({0, 0, 40, 30});
    c.ClearClip();
    EXPECT_EQ(bitmap.Pixel(5, 5), clBlue);
    EXPECT_EQ(bitmap.Pixel(25, 5), clWhite) << "outside the clip";
    c.pen = {clRed, 1, PenStyle::Solid};
    c.brush.style = BrushStyle::Clear;
    // Right and bottom are exclusive, so the last outlined pixel is (29, 9).
    c.Rectangle({22, 2, 30, 10});
    EXPECT_EQ(bitmap.Pixel(22, 2), clRed);
    EXPECT_EQ(bitmap.Pixel(29, 9), clRed);
    EXPECT_EQ(bitmap.Pixel(30, 10), clWhite) << "right and bottom lie outside";
    EXPECT_EQ(bitmap.Pixel(25, 5), clWhite) << "clear brush";
    // The rubber band: inverted dots along the top edge, gone once drawn
    // again.
    auto changedOnTop = [&] {
        int changed = 0;
        // Columns 2 to 19 are where the rectangle's top edge crosses the blue fill, so a differing
        // pixel can only come from the focus rectangle.
        for (int x = 2; x < 20; ++x) changed += bitmap.Pixel(x, 2) != clBlue;
        return changed;
    };
    c.DrawFocusRect({2, 2, 38, 28});
    EXPECT_GE(changedOnTop(), 4);
    c.DrawFocusRect({2, 2, 38, 28});
    EXPECT_EQ(changedOnTop(), 0);
    EXPECT_EQ(bitmap.Pixel(37, 27), clWhite);

    Bitmap target(60, 60);
    target.GetCanvas().Draw(10, 10, bitmap);
    EXPECT_EQ(target.Pixel(15, 15), clBlue);
    EXPECT_EQ(target.Pixel(5, 5), clWhite);
}

TEST_F(CanvasTest, BitmapsSaveAsBmpAndJpegOfTheirSize) {
    auto dir = std::filesystem::temp_directory_path() / ("varko_canvas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Bitmap bitmap(123, 45);
    bitmap.GetCanvas().Ellipse({10, 5, 60, 40});
    ASSERT_TRUE(bitmap.SaveToFile((dir / "chart.bmp").string()));
    std::string bmp = ReadFile(dir / "chart.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Le32(bmp, 18), 123);
    // A BMP stores a negative height when its rows run from the top down, and either order is
    // accepted.
    EXPECT_EQ(std::abs(Le32(bmp, 22)), 45);
    for (const char* name : {"chart.jpg", "chart.JPEG"}) {
        ASSERT_TRUE(bitmap.SaveToFile((dir / name).string())) << name;
        std::string jpeg = ReadFile(dir / name);
        int w = 0, h = 0;
        ASSERT_TRUE(JpegSize(jpeg, w, h)) << name;
        EXPECT_EQ(w, 123);
        EXPECT_EQ(h, 45);
    }
    EXPECT_FALSE(bitmap.SaveToFile((dir / "chart.gif").string()));
    // Saving does not create missing folders but reports failure.
    EXPECT_FALSE(bitmap.SaveToFile((dir / "no such folder" / "chart.bmp").string()));
    std::filesystem::remove_all(dir);
}

TEST_F(CanvasTest, VectorPicturesHoldTextAndLinesNotAnImage) {
    auto dir = std::filesystem::temp_directory_path() / ("varko_svg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto draw = [](Canvas& c) {
        c.pen = {clNavy, 1, PenStyle::DashDot};
        c.Polyline({{10, 10}, {100, 80}, {190, 20}});
        c.font.size = 12;
        c.TextOut(20, 5, "Функция распределения");
    };
    ASSERT_TRUE(SavePicture((dir / "graph.svg").string(), 200, 100, draw));
    std::string svg = ReadFile(dir / "graph.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    // The text is stored as text in UTF-8.
    EXPECT_NE(svg.find("\xD0\xA4\xD1\x83\xD0\xBD\xD0\xBA\xD1\x86\xD0\xB8\xD1\x8F"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    // The metafiles keep the text as text too: UTF-16 in the enhanced
    // format, code page 1251 in the older one (the graph window's tests read
    // both back with other programs).
    ASSERT_TRUE(SavePicture((dir / "graph.emf").string(), 200, 100, draw));
    const std::string emf = ReadFile(dir / "graph.emf");
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    EXPECT_NE(emf.find(std::string("\x24\x04\x43\x04\x3D\x04\x3A\x04\x46\x04\x38\x04\x4F\x04", 14)), std::string::npos);
    ASSERT_TRUE(SavePicture((dir / "graph.wmf").string(), 200, 100, draw));
    const std::string wmf = ReadFile(dir / "graph.wmf");
    // The constant exceeds the largest int, so it is cast to compare equal to the bits Le32
    // returns.
    EXPECT_EQ(Le32(wmf, 0), static_cast<int>(0x9AC6CDD7u));
    // The plain literal is enough here because the strings given to the toolkit are already in
    // code page 1251.
    EXPECT_NE(wmf.find("Функция распределения"), std::string::npos);
    ASSERT_TRUE(SavePicture((dir / "graph.bmp").string(), 200, 100, draw));
    EXPECT_EQ(Le32(ReadFile(dir / "graph.bmp"), 18), 200);
    EXPECT_FALSE(SavePicture((dir / "graph.png2").string(), 200, 100, draw));
    std::filesystem::remove_all(dir);
}

}  // namespace
