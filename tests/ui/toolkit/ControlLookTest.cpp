// What controls look like and how they are reached: colours and fonts,
// status panels, tool-button pictures, SVG text size and the focus
// rectangle, group margins, images, tab stops, borders, labelled edits,
// folder and file lists and up-down arrows. Looks are read from the
// window's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/FileLists.h"
#include "ui/toolkit/ImageControl.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Pictures.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using ControlLookTest = WindowTest;

// The form as drawn now.
Bitmap PictureOf(Form& form) {
    // The picture goes through a file in the current directory that each call overwrites. PNG is
    // lossless, so tests may compare exact colours. EXPECT is used because ASSERT cannot stand in
    // a function that returns a value.
    EXPECT_TRUE(SaveWindowPicture(form, "window.png"));
    Bitmap picture;
    EXPECT_TRUE(picture.LoadFromFile("window.png"));
    return picture;
}

// A colour keeps red in its lowest byte, then green, then blue, the reverse of the usual web
// notation.
int Red(Color c) { return c & 255; }
int Green(Color c) { return (c >> 8) & 255; }
int Blue(Color c) { return (c >> 16) & 255; }
// The channels must average below 110, a sum under 330. Pure red sums to 255 and therefore counts
// as dark too, so a test that looks for black ink beside red must exclude Reddish.
bool Dark(Color c) { return Red(c) + Green(c) + Blue(c) < 3 * 110; }
bool Reddish(Color c) { return Red(c) > 150 && Green(c) < 90 && Blue(c) < 90; }

// Pixels of a kind within [left, right) x [top, bottom) of the picture.
template <class Test>
int Count(const Bitmap& picture, int left, int top, int right, int bottom, Test test) {
    // The test's true or false is added as 1 or 0. Right and bottom are exclusive, as in the
    // toolkit's rectangles.
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += test(picture.Pixel(x, y));
    return n;
}

// The leftmost and rightmost column with dark ink; -1 when none.
std::pair<int, int> InkColumns(const Bitmap& picture, int left, int top, int right, int bottom) {
    // Columns are scanned from left to right and each is left at its first dark pixel. The first
    // hit sets both values and later ones move only the last, so either both are -1 or neither is.
    int first = -1, last = -1;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (Dark(picture.Pixel(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// A picture file of one colour.
void WritePicture(const std::string& file, int width, int height, Color color) {
    Bitmap bitmap(width, height);
    Canvas& canvas = bitmap.GetCanvas();
    canvas.brush.color = color;
    canvas.FillRect({0, 0, width, height});
    // A failed ASSERT leaves only this helper. The calling test goes on and fails later, where it
    // needs the file.
    ASSERT_TRUE(bitmap.SaveToFile(file)) << file;
}

TEST_F(ControlLookTest, ColoursOfFormsAndControlsAndTheirFonts) {
    auto* form = new Form("Colours");
    form->SetClientSize(300, 200);
    form->SetColor(clYellow);
    auto* panel = new Panel(form, "Panel");
    panel->SetBounds(10, 10, 100, 60);
    auto* edit = new Edit(form, "Field");
    edit->SetBounds(10, 100, 100, 21);
    auto* hint = new Edit(form, "Hint");
    hint->SetBounds(150, 100, 100, 21);
    hint->SetColor(clInfoBk);
    auto* label = new Label(form, "Caption", "ЖЖЖЖЖЖ");
    label->SetBounds(150, 10, 120, 30);
    label->SetFont("Times New Roman", 14, true, true);
    label->SetFontColor(clRed);
    form->Show();
    driver.RunUntilIdle();
    driver.Shot(*form);
    Bitmap picture = PictureOf(*form);
    // The point lies outside all the controls. The next two are inside the panel, which spans 10
    // to 110 by 10 to 70, and in the edit to the right of any text.
    EXPECT_EQ(picture.Pixel(200, 170), clYellow) << "the form";
    EXPECT_EQ(picture.Pixel(60, 40), clYellow) << "a panel without a colour of its own";
    EXPECT_EQ(picture.Pixel(90, 110), ColorToRgb(clWindow)) << "an edit keeps its field";
    EXPECT_EQ(picture.Pixel(230, 110), ColorToRgb(clInfoBk));
    EXPECT_GT(Count(picture, 150, 10, 270, 40, Reddish), 20);
    // Red letters smoothed on yellow keep red at 255, so they are dark only while green and blue
    // sum to less than 75, which Reddish accepts as well. Whatever is left over would be ink of
    // another colour.
    EXPECT_EQ(Count(picture, 150, 10, 270, 40, [](Color c) { return Dark(c) && !Reddish(c); }), 0);

    FontStyle font = label->GetFont();
    EXPECT_EQ(font.name, "Times New Roman");
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_EQ(font.color, clRed);
    // GetFont returns the name that was asked for, while FontFace names the face actually used in
    // its place.
    EXPECT_EQ(label->FontFace(), "Liberation Serif");
    EXPECT_EQ(form->GetColor(), clYellow);
    // The control hands back the system colour as it was set, not its RGB value, and does not take
    // over the form's yellow.
    EXPECT_EQ(edit->GetColor(), clWindow);
}

// A system colour is a palette entry, not the number it is written as.
TEST_F(ControlLookTest, SystemColoursDrawAsThePaletteHasThem) {
    for (Color system : {clWindow, clWindowText, clInfoBk, clHighlight, clBtnFace}) {
        Color rgb = ColorToRgb(system);
        // The conversion must be final: its result is a plain colour that needs no second lookup.
        EXPECT_FALSE(IsSystemColor(rgb));
        Bitmap bitmap(4, 4);
        bitmap.GetCanvas().brush.color = system;
        bitmap.GetCanvas().FillRect({0, 0, 4, 4});
        EXPECT_EQ(bitmap.Pixel(2, 2), rgb) << std::hex << system;
    }
    // Without this, a palette that gave one colour for everything would pass the loop above.
    EXPECT_NE(ColorToRgb(clHighlight), ColorToRgb(clWindow));
    // A plain colour passes through the conversion unchanged.
    EXPECT_EQ(ColorToRgb(clRed), clRed);
}

TEST_F(ControlLookTest, StatusPanelsTakeTheirWidthAndAlignment) {
    auto* form = new Form("Status");
    form->SetClientSize(400, 100);
    auto* status = new StatusBar(form, "Status");
    status->AddPanel(100, "Выборка", TextAlign::Right);
    status->AddPanel(100, "Закон", TextAlign::Center);
    status->AddPanel(50, "Итог");
    // The first panel grows from 100 to 180 after the others were added, so they start at 180 and
    // 280. The third asked for 50 but runs on to the window's edge at 400.
    status->SetPanelWidth(0, 180);
    form->Show();
    driver.RunUntilIdle();
    driver.Shot(*form);
    EXPECT_EQ(status->PanelWidth(0), 180);
    EXPECT_EQ(status->PanelAlignment(1), TextAlign::Center);
    Bitmap picture = PictureOf(*form);
    // Three pixels are left off at the top and bottom, and about two at each side of a panel, so
    // that the panel edges are not taken for ink.
    int top = status->Top() + 3, bottom = status->Top() + status->Height() - 3;
    auto [first, last] = InkColumns(picture, 2, top, 178, bottom);
    EXPECT_GT(first, 90) << "right-aligned text ends at the panel's right";
    EXPECT_GT(last, 165);
    auto [from, to] = InkColumns(picture, 182, top, 278, bottom);
    // The middle panel spans 180 to 280, so its centre is 230.
    EXPECT_NEAR((from + to) / 2, 230, 4) << "centred";
    auto [left, right] = InkColumns(picture, 282, top, 398, bottom);
    EXPECT_LT(left, 290) << "the last panel takes the rest, text at its left";
    // An empty panel would give -1 twice and pass the check before this one, so ink must also be
    // proved to exist.
    EXPECT_GT(right, 0);
    // A text longer than its panel widens it, and the next panel moves on.
    status->SetPanelText(2, "");
    status->SetPanelText(1, "Экспоненциальное с масштабом 1");
    driver.RunUntilIdle();
    picture = PictureOf(*form);
    auto [lawFrom, lawTo] = InkColumns(picture, 182, top, 398, bottom);
    EXPECT_GT(lawTo - lawFrom, 120) << "the whole law name";
    // Widening affects only the drawing, and the width that was set is still reported.
    EXPECT_EQ(status->PanelWidth(1), 100);
    // Beyond the room the later panels want, a text is shortened instead.
    status->SetPanelText(1, "Закон");
    status->SetPanelText(2, "Итог");
    status->SetPanelText(0, std::string(20, 'w') + "/папка/" + std::string(20, 'w') + "/выборка.dat");
    driver.RunUntilIdle();
    picture = PictureOf(*form);
    // The last panel wants 50 of the 400 pixels, so it must keep the strip from 350 on. With no
    // ink both columns would be -1 and the comparison below would fail.
    auto [restFrom, restTo] = InkColumns(picture, 354, top, 396, bottom);
    EXPECT_GT(restTo, restFrom) << "the last panel's text stays in the window";
    EXPECT_EQ(status->PanelText(0).substr(0, 20), std::string(20, 'w'));
}

// A larger font, set before or after the bar is made, makes the bar tall
// enough for its line: the text keeps clear of the panels' top edge.
TEST_F(ControlLookTest, StatusBarFitsTheLineOfItsFont) {
    for (const bool fontFirst : {true, false}) {
        auto* form = new Form(fontFirst ? "Before" : "After");
        form->SetClientSize(300, 100);
        if (fontFirst) form->SetFont("Liberation Sans", 14);
        auto* status = new StatusBar(form, "Status");
        status->AddPanel(150, "Выборка");
        // With the bar already made, the new font has to reach it from the form and change its
        // height.
        if (!fontFirst) form->SetFont("Liberation Sans", 14);
        form->Show();
        driver.RunUntilIdle();
        Bitmap measure(10, 10);
        measure.GetCanvas().font = FontStyle{"Liberation Sans", 14};
        // The expected line height is measured with the same font on a scratch bitmap, not written
        // as a number, so the test does not depend on the font's exact metrics.
        const int line = measure.GetCanvas().TextHeight("Выборка");
        EXPECT_GE(status->Height(), line + 4) << form->Name();
        Bitmap picture = PictureOf(*form);
        int first = -1;
        // Each pass looks at a strip one pixel high and the loop stops at the first row with ink.
        // If no row has any, first stays -1 and the check below fails too.
        for (int y = status->Top() + 2; y < status->Top() + status->Height() - 2 && first < 0; ++y)
            if (InkColumns(picture, 6, y, 140, y + 1).first >= 0) first = y;
        EXPECT_GT(first, status->Top() + 3) << form->Name() << ": the text is cut at the top";
    }
}

TEST_F(ControlLookTest, ToolButtonKeepsItsPictureWhenTheActionChanges) {
    WritePicture("red.png", 16, 16, clRed);
    auto* form = new Form("Tools");
    form->SetClientSize(200, 80);
    auto* bar = new ToolBar(form, "Bar");
    auto* action = new Action(form, "Run", "Пуск");
    ToolButton* button = bar->AddButton("RunButton", action);
    button->SetPicture("red.png");
    form->Show();
    driver.RunUntilIdle();
    auto reds = [&] {
        Bitmap picture = PictureOf(*form);
        // The button's position is relative to its bar, so the bar's own offset is added to get a
        // place in the form's picture.
        int left = bar->Left() + button->Left(), top = bar->Top() + button->Top();
        return Count(picture, left, top, left + button->Width(), top + button->Height(), Reddish);
    };
    // The picture has 16 * 16 = 256 red pixels, and the limit leaves room for scaling and
    // smoothing.
    EXPECT_GT(reds(), 100);
    // The button follows its action's caption, hint and state. None of these updates, nor the
    // click, may drop the picture that was set on the button itself.
    action->SetCaption("Стоп");
    action->SetHint("Остановить");
    action->SetChecked(true);
    action->SetEnabled(true);
    driver.Click("Tools", "RunButton");
    driver.RunUntilIdle();
    EXPECT_GT(reds(), 100);
}

// A picture drawn by the program shows on the button beside its caption.
TEST_F(ControlLookTest, PictureButtonShowsADrawnPicture) {
    auto* form = new Form("Buttons");
    form->SetClientSize(200, 60);
    auto* button = new PictureButton(form, "Save", "Сохранить");
    button->SetBounds(8, 8, 120, 30);
    Bitmap drawn(16, 16);
    drawn.GetCanvas().brush.color = clRed;
    drawn.GetCanvas().FillRect({0, 0, 16, 16});
    form->Show();
    driver.RunUntilIdle();
    auto reds = [&] {
        Bitmap picture = PictureOf(*form);
        return Count(picture, button->Left(), button->Top(), button->Left() + button->Width(),
                     button->Top() + button->Height(), Reddish);
    };
    // No red before the picture is set shows that the later count comes from the picture alone.
    EXPECT_EQ(reds(), 0);
    // The bitmap is handed over after the form is shown, so the button must also redraw itself.
    button->SetPicture(drawn);
    driver.RunUntilIdle();
    EXPECT_GT(reds(), 150);
    driver.Shot(*form);
}

// Points become pixels at 96 per inch in both kinds of picture.
TEST_F(ControlLookTest, TextMeasuresAlikeInVectorAndBitmapPictures) {
    int widths[2] = {0, 0};
    const char* files[2] = {"text.svg", "text.bmp"};
    for (int i = 0; i < 2; ++i) {
        // SavePicture calls the function while it runs, so the widths are filled in by the time it
        // returns. The file's extension decides which kind of canvas is measured.
        ASSERT_TRUE(SavePicture(files[i], 200, 50, [&](Canvas& canvas) {
            canvas.font.size = 10;
            widths[i] = canvas.TextWidth("Проверка нормальности");
            canvas.TextOut(2, 2, "Проверка нормальности");
        }));
    }
    // Two widths of zero would also agree, so the text must first prove to have a real width.
    EXPECT_GT(widths[1], 100);
    EXPECT_NEAR(widths[0], widths[1], 2);
}

// Drawn inverted; on white the dots are dark.
TEST_F(ControlLookTest, FocusRectangleShowsOnWhite) {
    auto* form = new Form("Focus");
    form->SetClientSize(120, 80);
    auto* box = new PaintBox(form, "Box");
    box->SetBounds(0, 0, 120, 80);
    box->OnPaint = [](Canvas& canvas) {
        // The white fill must come before the focus rectangle, since inverting acts on what is
        // already there.
        canvas.brush.color = clWhite;
        canvas.FillRect({0, 0, 120, 80});
        canvas.DrawFocusRect({10, 10, 110, 70});
    };
    form->Show();
    driver.RunUntilIdle();
    driver.Shot(*form);
    Bitmap picture = PictureOf(*form);
    // This is the single row of the top edge, 100 pixels long, of which a dotted line darkens only
    // a part. The next check makes sure that the inside stays untouched.
    EXPECT_GT(Count(picture, 10, 10, 110, 11, Dark), 30);
    EXPECT_EQ(Count(picture, 20, 20, 100, 60, Dark), 0);

    // A vector picture cannot invert: its frame is drawn dark.
    ASSERT_TRUE(SavePicture("focus.svg", 120, 80, [](Canvas& canvas) {
        canvas.brush.color = clWhite;
        canvas.FillRect({0, 0, 120, 80});
        canvas.DrawFocusRect({10, 10, 110, 70});
    }));
    std::ifstream in("focus.svg");
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // White strokes would vanish on the white fill, so the frame must use black ones.
    EXPECT_EQ(svg.find("stroke=\"#ffffff\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#000000\""), std::string::npos);
}

TEST_F(ControlLookTest, GroupsFitTheirRowsAndCountTheTitleOnce) {
    auto* form = new Form("Groups");
    form->SetClientSize(300, 200);
    auto* levels = new RadioGroup(form, "Levels", "Уровень значимости");
    levels->SetBounds(8, 8, 230, 64);
    levels->SetColumns(2);
    for (const char* level : {"0.1", "0.05", "0.025", "0.01"}) levels->AddItem(level);
    auto* group = new GroupBox(form, "Group", "Выборки");
    group->SetBounds(8, 80, 230, 100);
    auto* inside = new Panel(group, "Inside");
    inside->SetAlign(Align::Client);
    form->Show();
    driver.RunUntilIdle();
    driver.Shot(*form);
    std::vector<ControlPart> radios = PartsOf(*levels);
    ASSERT_EQ(radios.size(), 4u);
    for (const ControlPart& radio : radios) {
        // A radio button squeezed below the height it wants would have its text cut.
        EXPECT_GE(radio.bounds.Height(), radio.wantedHeight) << radio.text << " clipped";
        // A part's bounds are relative to the group, so the bottom is compared with the group's
        // height and not with its position on the form.
        EXPECT_LE(radio.bounds.bottom, levels->Height()) << radio.text;
    }
    // Four items in two columns put 0 and 1 in the first column and 2 and 3 in the second, so
    // items 1 and 3 share the lower row.
    EXPECT_EQ(radios[1].bounds.top, radios[3].bounds.top) << "two rows, filled column by column";
    int title = Bitmap(1, 1).GetCanvas().TextHeight("Выборки");
    // The panel must start below the title but at most 8 pixels below it. With a title 15 high,
    // the top lies between 15 and 23, while counting the title twice would give at least 30.
    EXPECT_GE(inside->Top(), title);
    EXPECT_LE(inside->Top(), title + 8);
    // Of the group's height of 100, the title and at most 14 more pixels of margin may be lost.
    EXPECT_GE(inside->Height(), 100 - title - 14);
}

TEST_F(ControlLookTest, BitmapsLoadPngAndBmpAndTheImageShowsThem) {
    Bitmap drawn(20, 10);
    drawn.GetCanvas().brush.color = clBlue;
    // The fill starts at x = 5, which leaves columns 0 to 4 in the bitmap's initial white. The two
    // pixels read after loading lie on either side of that border.
    drawn.GetCanvas().FillRect({5, 0, 20, 10});
    for (const char* file : {"picture.png", "picture.bmp", "Рисунок.png"}) {
        ASSERT_TRUE(drawn.SaveToFile(file)) << file;
        Bitmap loaded;
        ASSERT_TRUE(loaded.LoadFromFile(file)) << file;
        EXPECT_EQ(loaded.Width(), 20);
        EXPECT_EQ(loaded.Height(), 10);
        EXPECT_EQ(loaded.Pixel(2, 2), clWhite);
        EXPECT_EQ(loaded.Pixel(12, 7), clBlue);
    }
    // A window picture under a Cyrillic name reads back under that name.
    auto* shown = new Form("Named");
    shown->Show();
    ASSERT_TRUE(SaveWindowPicture(*shown, "Окно.png"));
    Bitmap window;
    EXPECT_TRUE(window.LoadFromFile("Окно.png"));
    EXPECT_EQ(window.Width(), shown->Width());
    // The form is freed here so that only the one made below remains open for the rest of the
    // test.
    shown->Free();

    // The temporary stream is closed at the end of the statement, so the text is on disk before it
    // is loaded. The name says PNG, but the content must decide.
    std::ofstream("notes.png") << "not a picture";
    Bitmap kept(3, 3);
    EXPECT_FALSE(kept.LoadFromFile("notes.png"));
    EXPECT_FALSE(kept.LoadFromFile("missing.bmp"));
    // A failed load leaves the bitmap as it was.
    EXPECT_EQ(kept.Width(), 3);

    WritePicture("red.bmp", 20, 20, clRed);
    auto* form = new Form("Pictures");
    form->SetClientSize(200, 120);
    auto* image = new Image(form, "Image");
    image->SetBounds(10, 10, 100, 100);
    ASSERT_TRUE(image->LoadFromFile("red.bmp"));
    // The failed load must also leave the red picture in place, because the cases below look for
    // it.
    EXPECT_FALSE(image->LoadFromFile("notes.png"));
    form->Show();
    driver.RunUntilIdle();
    struct Case {
        bool stretch, center;
        int x, y;  // red there
        int nx, ny;  // not red there
    };
    // The image covers 10 to 110 and the picture is 20 by 20. Plain, it fills 10 to 30; centred,
    // it starts at 10 + (100 - 20) / 2 = 50 and ends at 70; stretched, it reaches 110, so (105,
    // 105) is red and only a point outside the image is not.
    const Case cases[] = {{false, false, 12, 12, 50, 50}, {false, true, 60, 60, 12, 12}, {true, false, 105, 105, 0, 0}};
    for (const Case& c : cases) {
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        driver.RunUntilIdle();
        driver.Shot(*form);
        Bitmap picture = PictureOf(*form);
        EXPECT_TRUE(Reddish(picture.Pixel(c.x, c.y))) << c.stretch << c.center;
        EXPECT_FALSE(Reddish(picture.Pixel(c.nx, c.ny))) << c.stretch << c.center;
    }
}

TEST_F(ControlLookTest, TabStopsBordersAndLabelledEdits) {
    auto* form = new Form("Tabs");
    form->SetClientSize(300, 200);
    auto* first = new Edit(form, "First");
    first->SetBounds(10, 10, 80, 21);
    auto* skipped = new Edit(form, "Skipped");
    skipped->SetBounds(10, 40, 80, 21);
    skipped->SetTabStop(false);
    auto* levels = new RadioGroup(form, "Levels");
    levels->SetBounds(10, 70, 100, 50);
    levels->AddItem("0.05");
    levels->SetTabStop(false);
    levels->AddItem("0.01");  // made after: also skipped
    auto* named = new LabeledEdit(form, "Size", "Объём выборки:");
    named->SetBounds(150, 40, 100, 21);
    auto* memo = new Memo(form, "Notes");
    memo->SetBounds(150, 100, 100, 60);
    memo->SetBorder(false);
    memo->SetTabStop(false);
    skipped->SetBorder(false);
    form->Show();
    driver.RunUntilIdle();
    EXPECT_FALSE(skipped->TabStop());
    EXPECT_TRUE(first->TabStop());
    driver.Tab("Tabs", "First");
    // Tab passes over both the skipped edit and the radio group, including the item added after
    // the group's tab stop was turned off.
    EXPECT_EQ(form->ActiveControl(), named);
    driver.Tab("Tabs", "Size");
    EXPECT_EQ(form->ActiveControl(), first) << "round again, past the memo";
    driver.Tab("Tabs", "First", true);
    EXPECT_EQ(form->ActiveControl(), named);
    // A click still focuses a control without a tab stop.
    skipped->SetFocus();
    EXPECT_EQ(form->ActiveControl(), skipped);

    // The labelled edit's label sits above it, or to its left.
    Label* label = named->EditLabel();
    // The label can be reached by the edit's name with "Label" added.
    EXPECT_EQ(driver.Text("Tabs", "SizeLabel"), "Объём выборки:");
    EXPECT_EQ(label->Left(), 150);
    // A gap of 3 pixels separates label and edit, so the label's bottom is at 37.
    EXPECT_EQ(label->Top() + label->Height(), 40 - 3);
    named->SetLabelPosition(LabelPosition::Left);
    // The edit is moved after the label's side was changed, so the label must follow later moves
    // too: its right edge goes to 147 and its middle to about 20.
    named->SetBounds(150, 10, 100, 21);
    EXPECT_EQ(label->Left() + label->Width(), 150 - 3);
    EXPECT_NEAR(label->Top() + label->Height() / 2, 10 + 21 / 2, 1);
    named->SetVisible(false);
    EXPECT_FALSE(label->Visible());
    named->SetVisible(true);

    // Borderless: the field runs to the edge, on the form's face.
    driver.RunUntilIdle();
    Bitmap picture = PictureOf(*form);
    Color field = ColorToRgb(clWindow);
    // The point is in the edit's leftmost column, where a framed edit shows its border. The
    // borderless ones below are read in the same column and must show the field's colour there.
    EXPECT_NE(picture.Pixel(10, 20), field) << "a framed edit";
    EXPECT_EQ(picture.Pixel(10, 50), field) << "a borderless edit";
    EXPECT_EQ(picture.Pixel(150, 130), field) << "a borderless memo";
    EXPECT_FALSE(memo->Border());
}

TEST_F(ControlLookTest, FolderListDrivesTheFileListWithItsMask) {
    namespace fs = std::filesystem;
    // The toolkit works with paths in code page 1251, so the current folder is converted once
    // here, and ToOsPath is applied wherever the standard library needs the path.
    const std::string root = platform::Utf8ToCp1251(fs::current_path().string());
    fs::create_directories(platform::ToOsPath(root + "/Выборки/Старые"));
    for (const char* file : {"a.txt", "B.TXT", "c.dat", "Выборка.txt", "Выборки/d.txt", "Выборки/e.dat"})
        std::ofstream(platform::ToOsPath(root + "/" + file)) << "1\n";
    auto* form = new Form("Files");
    form->SetClientSize(400, 200);
    auto* folders = new DirectoryListBox(form, "Folders");
    folders->SetBounds(0, 0, 200, 200);
    auto* files = new FileListBox(form, "Files");
    files->SetBounds(200, 0, 200, 200);
    files->SetMask("*.txt");
    // The lists are linked before the first folder is set, so the file list is filled by that same
    // call.
    folders->SetFileList(files);
    int changes = 0;
    folders->OnChange = [&] { ++changes; };
    ASSERT_TRUE(folders->SetDirectory(root));
    EXPECT_FALSE(folders->SetDirectory(root + "/нет такой"));
    form->Show();
    auto names = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < files->Count(); ++i) all.push_back(files->ItemText(i));
        return all;
    };
    // Both the mask and the order ignore case: B.TXT matches *.txt and stands between a.txt and
    // the Cyrillic name, while c.dat is left out.
    EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "B.TXT", "Выборка.txt"}));
    driver.Choose("Files", "Folders", "Выборки");
    EXPECT_EQ(folders->Directory(), root + "/Выборки");
    EXPECT_EQ(names(), (std::vector<std::string>{"d.txt"}));
    // Subfolders come after the open folder, so the only one is the last row.
    EXPECT_EQ(folders->ItemText(folders->Count() - 1), "Старые");
    // Each folder one step right of the one it is in, the subfolder too.
    {
        driver.RunUntilIdle();
        Bitmap picture = PictureOf(*form);
        Color field = ColorToRgb(clWindow);
        int before = -1;
        for (int i = 0; i < folders->Count(); ++i) {
            int x = 0, y = 0;
            ASSERT_TRUE(folders->ItemPoint(i, x, y));
            // The list sits at the form's corner, so its coordinates are also those of the
            // picture. The scan runs right from column 2 until the colour is no longer the
            // field's, which gives the row's indent.
            int ink = 2;
            while (ink < folders->Width() - 20 && picture.Pixel(ink, y) == field) ++ink;
            EXPECT_GT(ink, before) << folders->ItemText(i);
            before = ink;
        }
    }
    driver.Choose("Files", "Files", "d.txt");
    EXPECT_EQ(files->FileName(), root + "/Выборки/d.txt");
    // Masks are separated by semicolons, and a new one refreshes the list at once.
    files->SetMask("*.dat;*.TXT");
    EXPECT_EQ(names(), (std::vector<std::string>{"d.txt", "e.dat"}));
    // Up again through the folder above.
    driver.Choose("Files", "Folders", folders->ItemIndex() - 1);
    // The selected row is the open folder, and the row above it is its parent.
    EXPECT_EQ(folders->Directory(), root);
    // The three changes are the first folder, the step down and the step up. The folder that does
    // not exist adds none.
    EXPECT_EQ(changes, 3);
}

// A path may run through hidden and Cyrillic folders (a clone below
// "~/.cache"): the list offers them on the way down and on the way up.
TEST_F(ControlLookTest, FolderListWalksThroughHiddenAndCyrillicFolders) {
    namespace fs = std::filesystem;
    const std::string root = platform::Utf8ToCp1251(fs::current_path().string());
    const std::string deep = root + "/.cache/проба/.скрытая";
    fs::create_directories(platform::ToOsPath(deep));
    auto* form = new Form("Hidden");
    form->SetClientSize(200, 200);
    auto* folders = new DirectoryListBox(form, "Folders");
    folders->SetBounds(0, 0, 200, 200);
    ASSERT_TRUE(folders->SetDirectory(root));
    form->Show();
    // Each choice opens that folder, so the next name is found only if the list was refilled in
    // between.
    for (const char* name : {".cache", "проба", ".скрытая"}) driver.Choose("Hidden", "Folders", name);
    EXPECT_EQ(folders->Directory(), deep);
    // A folder further up is reached in one choice, here two levels at once.
    driver.Choose("Hidden", "Folders", ".cache");
    EXPECT_EQ(folders->Directory(), root + "/.cache");
}

TEST_F(ControlLookTest, UpDownStepsItsEditWithinTheLimits) {
    auto* form = new Form("Steps");
    form->SetClientSize(200, 100);
    auto* edit = new Edit(form, "Count");
    edit->SetBounds(10, 10, 80, 21);
    auto* arrows = new UpDown(form, "Arrows");
    arrows->SetLimits(1, 10);
    arrows->SetPosition(5);
    arrows->SetAssociate(edit);
    std::vector<UpDownButton> clicks;
    arrows->OnClick = [&](UpDownButton b) { clicks.push_back(b); };
    form->Show();
    // Associating the edit writes the position set before it into the edit's text.
    EXPECT_EQ(edit->Text(), "5");
    // The arrows take their width from the edit, so the two together still fill the original 80
    // pixels.
    EXPECT_EQ(arrows->Left(), edit->Left() + edit->Width());
    EXPECT_EQ(edit->Width() + arrows->Width(), 80);
    EXPECT_EQ(arrows->Height(), 21);
    driver.Key("Steps", "Count", vkUp);
    EXPECT_EQ(edit->Text(), "6");
    driver.Key("Steps", "Count", 1);  // select all
    driver.Type("Steps", "Count", "9");
    // The step starts from the typed text and not from the last position: 9 becomes 10, and the
    // second press stays at the limit.
    driver.Key("Steps", "Count", vkUp);
    driver.Key("Steps", "Count", vkUp);
    EXPECT_EQ(edit->Text(), "10");
    arrows->Click(UpDownButton::Down);
    EXPECT_EQ(arrows->Position(), 9);
    driver.Key("Steps", "Count", 1);
    driver.Type("Steps", "Count", "-40");
    driver.Key("Steps", "Count", vkDown);
    // The typed -40 lies below the range, so a step down ends at the lower limit, 1.
    EXPECT_EQ(edit->Text(), "1");
    // Three presses up, one click and one press down make five, so the press that could not move
    // past 10 is reported as well.
    EXPECT_EQ(clicks.size(), 5u);
}

}  // namespace
