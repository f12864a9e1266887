#pragma once
// Colours and fonts as the windows name them: 0x00BBGGRR values, the
// system colours that follow the palette, and a font with its colour.

#include <cstdint>
#include <string>

namespace toolkit {

// 0x00BBGGRR, or a system colour (high bit set) that follows the palette.
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr Color clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clGreen = 0x008000,
                clBlue = 0xFF0000, clGray = 0x808080, clSilver = 0xC0C0C0, clNavy = 0x800000,
                clYellow = 0x00FFFF, clMaroon = 0x000080;

// The system colours, numbered as the original platform numbers them.
constexpr Color clWindow = 0x80000005, clWindowText = 0x80000008, clHighlight = 0x8000000D,
                clHighlightText = 0x8000000E, clBtnFace = 0x8000000F, clGrayText = 0x80000011,
                clBtnText = 0x80000012, clInfoText = 0x80000017, clInfoBk = 0x80000018;

constexpr bool IsSystemColor(Color c) { return (c & 0x80000000u) != 0; }
// A system colour as the palette has it now; other colours as they are.
Color ColorToRgb(Color color);

enum class TextAlign { Left, Center, Right };

struct FontStyle {
    std::string name = "MS Sans Serif";
    int size = 8;  // points
    bool bold = false, italic = false, underline = false, strikeout = false;
    Color color = clBlack;
    bool operator==(const FontStyle&) const = default;
};

}  // namespace toolkit
