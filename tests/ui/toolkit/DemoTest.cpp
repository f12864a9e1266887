// The demo form as a person sees it (in the shots), and the demo program
// started without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/TextEncoding.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/DemoForm.h"
#include "ui/toolkit/Pictures.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using DemoTest = WindowTest;

TEST_F(DemoTest, DemoFormAnswersAPersonInRussian) {
    auto* demo = new DemoForm;
    demo->FillForTrying();
    demo->Show();
    driver.RunUntilIdle();
    driver.Shot(*demo);
    EXPECT_EQ(driver.Text("Demo", "SampleSize"), "100");
    EXPECT_EQ(driver.Text("Demo", "SampleSizeLabel"), "Объём выборки:");
    EXPECT_EQ(driver.CellText("Demo", "Grid", 0, 1), "Шапиро-Уилк");
    // The label to the left of its edit, clear of the panel's edge.
    EXPECT_GE(demo->sampleSize->EditLabel()->Left(), 2);
    // The grid's headings and names fit their columns, and the columns the grid.
    StringGrid& grid = *demo->grid;
    int widths = 0;
    for (int col = 0; col < grid.ColCount(); ++col) {
        widths += grid.ColWidth(col);
        for (int row = 0; row < grid.RowCount(); ++row)
            EXPECT_LE(grid.TextWidth(grid.Cells(col, row)) + 6, grid.ColWidth(col)) << grid.Cells(col, row);
    }
    EXPECT_LE(widths, grid.Width() - 4);

    driver.ExpectMessage(idYes);
    driver.Click("Demo", "Button");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].buttons, mbYesNo);
    EXPECT_EQ(demo->messages->Line(demo->messages->LineCount() - 1), "Ответ: да");
    driver.ExpectFiles({"/tmp/выборка.txt"});
    driver.Click("Demo", "OpenItem");
    EXPECT_EQ(demo->messages->Line(demo->messages->LineCount() - 1), "Открыт файл /tmp/выборка.txt");
    driver.Choose("Demo", "Levels", "0.01");
    EXPECT_EQ(demo->status->PanelText(0), "Уровень 0.01");
    driver.Key("Demo", "SampleSize", vkUp);
    EXPECT_EQ(driver.Text("Demo", "SampleSize"), "110");
    if (const char* dir = std::getenv("VARKO_SHOT_DIR"))
        SaveMenuPicture(*demo->menu->Items().front(), platform::Utf8ToCp1251(dir) + "/DemoTest-menu.png");
}

// Qt would abort with advice over several lines.
TEST(DemoProgramTest, WithoutADisplayItSaysSoInOneLineAndFails) {
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") +
                          platform::ToOsPath(VARKO_TOOLKIT_DEMO) +
                          "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // In Russian, as the terminal reads it.
    EXPECT_EQ(output.rfind(platform::Cp1251ToUtf8("varko: нет экрана для окон: не задана DISPLAY"), 0), 0u) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
}

}  // namespace
