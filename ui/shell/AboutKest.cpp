/*
 * Puts together the about window and ties it to the item "N5". AboutLines merges the version
 * entries into the fixed contact lines, AboutPicture draws a small image in memory, and the
 * constructor places both beside an OK button. The registrar's handler makes the window on the
 * stack, so it lives just as long as its modal run.
 */
#include "ui/shell/AboutKest.h"

#include <cmath>

#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Canvas.h"

namespace shellui {

const VersionInfo& ProgramVersion() {
    static const VersionInfo version{"Varko", "1.0.0.0", "© 2026 Лаборатория статистических методов",
                                     "Лаборатория статистических методов"};
    return version;
}

std::vector<std::string> AboutLines(const VersionInfo& version) {
    std::vector<std::string> lines = {
        "Анализ одномерных случайных величин",
        "Разработка:",
        "отдел прикладной статистики",
        "",
        "Телефоны: +7 (000) 000-00-00, +7 (000) 000-00-01",
        "Почта авторов: varko@localhost",
        std::string("Об ошибках пишите по адресу ") + kReportAddress,
    };
    // An index past the end is cut to the size, so the line is then appended instead of inserted
    // out of range.
    auto put = [&lines](std::size_t index, const std::string& line) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(index, lines.size())), line);
    };
    // The order of these calls matters, because each one shifts the lines after it. By the last
    // call "Разработка:" has moved from index 1 to 6 and the line below it from 2 to 7, so index 8
    // puts the maker right under them; 13 lines result.
    put(0, version.productName);
    put(2, "Версия: " + version.fileVersion);
    put(3, "");
    put(4, version.legalCopyright);
    put(5, "");
    put(8, version.companyName);
    return lines;
}

namespace {

// A histogram under its density curve.
toolkit::Bitmap AboutPicture() {
    using namespace toolkit;
    constexpr int size = 64;
    Bitmap picture(size, size);
    Canvas& canvas = picture.GetCanvas();
    canvas.brush.color = clBtnFace;
    canvas.FillRect({0, 0, size, size});
    canvas.brush.color = clWhite;
    canvas.pen.color = clGray;
    canvas.Rectangle({0, 0, size, size});
    // The normal curve without its constant factor: it is 1 at x = 0, so the factors 48 and 50
    // below are the peak heights in pixels.
    auto density = [](double x) { return std::exp(-x * x / 2); };
    canvas.brush.color = 0xE0B080;  // light blue
    canvas.pen.color = clNavy;
    for (int bar = 0; bar < 7; ++bar) {
        int left = 4 + bar * 8;
        // Bar 3 is the middle one with the full height 48, so its top is at y = 10; bars 2 and 4
        // get 33, and bars 0 and 6 get 2.
        int height = static_cast<int>(48 * density((bar - 3) / 1.2));
        canvas.Rectangle({left, size - 6 - height, left + 8, size - 6});
    }
    std::vector<Point> curve;
    // The peak is at x = 32, the centre of bar 3, with y = 8, two pixels above that bar.
    for (int x = 2; x < size - 2; ++x)
        curve.push_back({x, size - 6 - static_cast<int>(50 * density((x - size / 2.0) / 10.0))});
    canvas.pen.color = clRed;
    canvas.Polyline(curve);
    return picture;
}

}  // namespace

TAboutKest::TAboutKest(toolkit::Form* owner) : Form("AboutKest", owner) {
    using namespace toolkit;
    SetCaption("О программе");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(430, 290);
    SetHelpContext(51);
    Image1 = new Image(this, "Image1");
    Image1->SetBounds(14, 14, 64, 64);
    Image1->SetPicture(AboutPicture());
    mAbout = new Memo(this, "mAbout");
    mAbout->SetBounds(94, 14, 326, 230);
    mAbout->SetReadOnly(true);
    mAbout->SetBorder(false);
    mAbout->SetTabStop(false);
    mAbout->SetColor(clBtnFace);
    mAbout->SetScrollBars(ScrollBars::None);
    std::string text;
    for (const std::string& line : AboutLines(ProgramVersion())) text += line + "\n";
    mAbout->SetText(text);
    btnOk = new Button(this, "btnOk", "ОК");
    btnOk->SetDefault(true);
    btnOk->SetCancel(true);
    btnOk->SetBounds(178, 254, 75, 25);
    btnOk->SetModalResult(mrOk);
    FinishCreate();
}

namespace {

// Modal, deleted when it closes.
const WindowItemRegistrar registrar("N5", [](toolkit::Form&) {
    TAboutKest about;
    about.ShowModal();
});

}  // namespace

}  // namespace shellui
