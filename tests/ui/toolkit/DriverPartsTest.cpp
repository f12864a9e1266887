#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/ui/toolkit/WindowTest.h"
#include "ui/toolkit/FontColorDialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TreeView.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;
using DriverPartsTest = WindowTest;

class PartsForm : public Form {
public:
    PartsForm() : Form("Parts") {
        SetClientSize(400, 300);
        grid = new StringGrid(this, "Grid");
        grid->SetBounds(0, 0, 200, 150);
        grid->SetEditing(true);
        tree = new TreeView(this, "Tree");
        tree->SetBounds(200, 0, 200, 150);
        list = new ListBox(this, "Lines");
        list->SetBounds(0, 150, 200, 150);
        fontDialog = std::make_unique<FontDialog>(this, "FontDialog");
        colorDialog = std::make_unique<ColorDialog>(this, "ColorDialog");
    }
    StringGrid* grid;
    TreeView* tree;
    ListBox* list;
    // Dialogs are not controls: the form does not free them.
    std::unique_ptr<FontDialog> fontDialog;
    std::unique_ptr<ColorDialog> colorDialog;
};

TEST_F(DriverPartsTest, ReachesCellsNodesAndLines) {
    auto* form = new PartsForm;
    int node = 7;
    form->tree->Add(form->tree->Add(nullptr, "Все"), "Нормальный", &node);
    void* chosen = nullptr;
    form->tree->OnChange = [&](TreeNode* n) { chosen = n->Data(); };
    std::string lastEdit;
    form->grid->OnSetEditText = [&](int, int, const std::string& v) { lastEdit = v; };
    form->Show();

    driver.TypeCell("Parts", "Grid", 1, 2, "Гамма");
    EXPECT_EQ(lastEdit, "Гамма");
    EXPECT_EQ(driver.CellText("Parts", "Grid", 1, 2), "Гамма");
    EXPECT_THROW(driver.TypeCell("Parts", "Grid", 0, 2, "x"), DriverError) << "fixed column";
    EXPECT_THROW(driver.ClickCell("Parts", "Grid", 9, 2), DriverError);
    driver.ClickCell("Parts", "Grid", 3, 4);
    EXPECT_EQ(form->grid->Col(), 3);
    EXPECT_EQ(form->grid->Row(), 4);

    driver.ChooseNode("Parts", "Tree", "Нормальный");
    EXPECT_EQ(chosen, &node);
    EXPECT_THROW(driver.ChooseNode("Parts", "Tree", "Вейбулла"), DriverError);

    form->grid->SetEditing(false);
    EXPECT_THROW(driver.TypeCell("Parts", "Grid", 1, 1, "x"), DriverError);
}

TEST_F(DriverPartsTest, FontAndColourDialogsAnswerFromTheScript) {
    auto* form = new PartsForm;
    FontDialog& font = *form->fontDialog;
    font.Font.name = "Times New Roman";
    font.MinFontSize = 6;
    font.MaxFontSize = 24;
    FontStyle bigBold{"Tahoma", 72, true, false, true, false, clBlack};
    driver.ExpectFont(bigBold);
    driver.ExpectFont(std::nullopt);
    ASSERT_TRUE(font.Execute());
    EXPECT_EQ(font.Font.name, "Tahoma");
    EXPECT_EQ(font.Font.size, 24) << "kept within the range";
    EXPECT_TRUE(font.Font.bold);
    EXPECT_TRUE(font.Font.underline);
    EXPECT_FALSE(font.Execute());
    EXPECT_EQ(font.Font.name, "Tahoma") << "a cancelled dialog changes nothing";
    ASSERT_EQ(driver.FontRequests().size(), 2u);
    EXPECT_EQ(driver.FontRequests()[0].font.name, "Times New Roman");
    EXPECT_EQ(driver.FontRequests()[0].maxSize, 24);

    ColorDialog& colour = *form->colorDialog;
    driver.ExpectColor(Rgb(12, 34, 56));
    driver.ExpectColor(std::nullopt);
    ASSERT_TRUE(colour.Execute());
    EXPECT_EQ(colour.Value, 0x38220Cu);
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colour.Value, 0x38220Cu);
}

TEST_F(DriverPartsTest, OwnerDrawnLinesAreDrawnThroughTheCanvas) {
    auto* form = new PartsForm;
    ListBox& list = *form->list;
    for (const char* text : {"Первая", "Вторая", "Третья"}) list.AddItem(text);
    struct Drawn {
        int index;
        Rect rect;
        bool selected;
    };
    std::vector<Drawn> drawn;
    list.SetOwnerDraw(30);
    list.OnDrawItem = [&](Canvas& c, int index, const Rect& r, bool selected) {
        drawn.push_back({index, r, selected});
        c.brush.color = selected ? clNavy : clWhite;
        c.FillRect(r);
        c.TextOut(r.left + 2, r.top + 2, list.ItemText(index));
    };
    list.SetItemIndex(1);
    form->Show();
    auto file = std::filesystem::temp_directory_path() / ("varko_owner_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SaveWindowPicture(*form, file.string()));
    std::filesystem::remove(file);
    ASSERT_GE(drawn.size(), 3u);
    std::vector<bool> seen(3);
    for (const Drawn& d : drawn) {
        ASSERT_GE(d.index, 0);
        ASSERT_LT(d.index, 3);
        seen[d.index] = true;
        EXPECT_EQ(d.rect.Height(), 30);
        EXPECT_EQ(d.rect.top, 30 * d.index);
        EXPECT_EQ(d.selected, d.index == 1);
    }
    EXPECT_EQ(seen, std::vector<bool>(3, true));
}

}  // namespace
