// The about window as the main window's item opens it: modal, a fixed
// dialog with its picture and lines, the memo borderless and skipped by Tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/shell/AboutKest.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/Canvas.h"

namespace {

using namespace toolkit;
using shellui::TAboutKest;

class AboutKestTest : public shelltest::ShellWindowTest {};

TEST_F(AboutKestTest, TheVersionBlockGoesBetweenTheFixedLinesAtItsPlaces) {
    const shellui::VersionInfo version{"Продукт", "2.3.4.5", "Права", "Фирма"};
    const std::vector<std::string> lines = shellui::AboutLines(version);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Продукт");
    EXPECT_EQ(lines[2], "Версия: 2.3.4.5");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Права");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[8], "Фирма");
    // The fixed lines keep their order around the inserted ones.
    EXPECT_EQ(lines[1], "Анализ одномерных случайных величин");
    EXPECT_EQ(lines[6], "Разработка:");
    EXPECT_EQ(lines[7], "отдел прикладной статистики");
    EXPECT_EQ(lines.back(), std::string("Об ошибках пишите по адресу ") + shellui::kReportAddress);
}

TEST_F(AboutKestTest, TheMainWindowsItemShowsAModalDialogWithPictureAndLines) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    bool shown = false;
    driver.ExpectModal("AboutKest", [&](Form& form) {
        shown = true;
        auto& about = static_cast<TAboutKest&>(form);
        EXPECT_EQ(about.Caption(), "О программе");
        EXPECT_EQ(about.GetBorderStyle(), BorderStyle::Dialog);
        EXPECT_EQ(about.GetBorderIcons(), biSystemMenu);
        EXPECT_EQ(about.Position(), FormPosition::ScreenCenter);
        EXPECT_EQ(about.mAbout->Line(0), "Varko");
        EXPECT_EQ(about.mAbout->Line(2), "Версия: " + shellui::ProgramVersion().fileVersion);
        EXPECT_EQ(about.mAbout->Line(8), shellui::ProgramVersion().companyName);
        EXPECT_TRUE(about.mAbout->ReadOnly());
        EXPECT_FALSE(about.mAbout->Border());
        EXPECT_FALSE(about.mAbout->TabStop());
        // Every line shows whole in the memo, which needs no scroll bar.
        EXPECT_GE(about.mAbout->Height(), about.mAbout->LineCount() * 16);
        // Tab stays on the button: the memo is no stop.
        about.btnOk->SetFocus();
        driver.Tab("AboutKest", "btnOk");
        EXPECT_EQ(about.ActiveControl(), about.btnOk);
        // The picture is drawn where the image is.
        ASSERT_TRUE(SaveWindowPicture(about, "about.png"));
        Bitmap picture;
        ASSERT_TRUE(picture.LoadFromFile("about.png"));
        int navy = 0;
        for (int y = about.Image1->Top(); y < about.Image1->Top() + about.Image1->Height(); ++y)
            for (int x = about.Image1->Left(); x < about.Image1->Left() + about.Image1->Width(); ++x)
                navy += picture.Pixel(x, y) == clNavy;
        EXPECT_GT(navy, 30);
        driver.Shot(about);
        driver.Click("AboutKest", "btnOk");
    });
    driver.Click("Main", "N5");
    EXPECT_TRUE(shown);
    // Deleted when it closed.
    EXPECT_EQ(app.FindForm("AboutKest"), nullptr);
}

}  // namespace
