// Pictures of a graph written to files: bitmaps of the picture's size,
// vector pictures drawn again, the metafiles, and the names refused.

#include <regex>

#include "distributions/D1Exponential.h"
#include "tests/ui/graph/GraphTest.h"

namespace {

using namespace Graphs;
using varko::test::GraphTest;
using varko::test::ReadFileText;

class GraphPictureTest : public GraphTest {
protected:
    GraphContainer& Plotted() {
        GraphContainer& graph = Make();
        graph.World = TDRect(0, 1, 5, 0);
        graph.AddObject(std::make_unique<GraphDistr>(&law, &graph));
        graph.Repaint();
        return graph;
    }
    D1 law;
};

TEST_F(GraphPictureTest, BitmapsOfThePictureReadBackAtItsSize) {
    GraphContainer& graph = Plotted();
    const toolkit::Bitmap& picture = graph.Picture();
    for (const char* name : {"g.bmp", "g.jpg", "g.jpeg", "G.BMP", "G.JPEG"}) {
        const std::string file = (dir / name).string();
        ASSERT_TRUE(graph.SaveGraphPicture(file)) << name;
        toolkit::Bitmap read;
        ASSERT_TRUE(read.LoadFromFile(file)) << name;
        EXPECT_EQ(read.Width(), kWidth) << name;
        EXPECT_EQ(read.Height(), kGraphHeight + kLegendHeight) << name;
        const bool bmp = std::string(name).find("mp") != std::string::npos ||
                         std::string(name).find("MP") != std::string::npos;
        // A bitmap copies every pixel; a JPEG at quality 100 stays close but
        // for the colour at the edges of thin red lines.
        int far = 0, checked = 0;
        for (int y = 0; y < read.Height(); y += 2)
            for (int x = 0; x < read.Width(); x += 2, ++checked) {
                const toolkit::Color a = read.Pixel(x, y), b = picture.Pixel(x, y);
                int d = 0;
                for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
                far += bmp ? d != 0 : d > 48;
            }
        if (bmp)
            EXPECT_EQ(far, 0) << name << " of " << checked;
        else
            EXPECT_LT(far * 100, checked) << name;
    }
    // The BMP header says so too.
    const std::string bmp = ReadFileText(dir / "g.bmp");
    ASSERT_GT(bmp.size(), 26u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
}

TEST_F(GraphPictureTest, AVectorPictureIsDrawnAgainWithLinesAndTextOfTheBitmapsSize) {
    GraphContainer& graph = Plotted();
    const std::string file = (dir / "g.svg").string();
    ASSERT_TRUE(graph.SaveGraphPicture(file));
    const std::string svg = ReadFileText(file);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "a bitmap inside";
    EXPECT_NE(svg.find("viewBox=\"0 0 600 480\""), std::string::npos);
    // The curve and the axes as vectors, the numbers and captions as text.
    EXPECT_GE(std::count(svg.begin(), svg.end(), '\n'), 50);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find(">F(x)<"), std::string::npos);
    EXPECT_NE(svg.find(">2,50<"), std::string::npos);
    // 8 points at 96 dots an inch, as in the bitmap: 11 pixels (10.67).
    std::smatch size;
    ASSERT_TRUE(std::regex_search(svg, size, std::regex("font-size=\"([0-9.]+)")));
    EXPECT_NEAR(std::stod(size[1]), 8 * 96 / 72.0, 0.5) << size[0];
    // The bitmap keeps its picture.
    EXPECT_EQ(graph.Picture().Width(), kWidth);
    EXPECT_EQ(graph.Picture().Pixel(graph.PlotRect.left, graph.PlotRect.bottom), toolkit::Rgb(128, 128, 128));
    // And later renders go to it again: without the grid the middle of the plot is white.
    graph.ShowGrid = false;
    graph.World = TDRect(10, 1, 15, 0);
    graph.Redraw = true;
    graph.Repaint();
    const int midX = (graph.PlotRect.left + graph.PlotRect.right) / 2;
    for (int y = graph.PlotRect.top + 1; y < graph.PlotRect.bottom - 4; ++y)
        ASSERT_EQ(graph.Picture().Pixel(midX, y), toolkit::clWhite) << y;
}

// The metafile names are written under the name given, in their own
// formats (GraphFormTest reads them back), upper case as well.
TEST_F(GraphPictureTest, MetafileNamesAreWrittenAsMetafiles) {
    GraphContainer& graph = Plotted();
    for (const char* name : {"m.emf", "w.wmf", "U.EMF"}) {
        const std::filesystem::path asked = dir / name;
        ASSERT_TRUE(graph.SaveGraphPicture(asked.string())) << name;
        const std::string bytes = ReadFileText(asked);
        ASSERT_GT(bytes.size(), 100u) << name;
        const bool enhanced = std::string(name).find('w') == std::string::npos;
        EXPECT_EQ(bytes.substr(enhanced ? 40 : 0, 4), enhanced ? " EMF" : "\xD7\xCD\xC6\x9A") << name;
        std::filesystem::path svg = asked;
        EXPECT_FALSE(std::filesystem::exists(svg.replace_extension(".svg"))) << name;
    }
}

TEST_F(GraphPictureTest, OtherKindsAndUnwritableFilesAreToldAndWriteNothing) {
    GraphContainer& graph = Plotted();
    struct Case {
        std::string name;
        std::string told;
    };
    const std::string blocked = (dir / "no-folder" / "g.bmp").string();
    const std::string blockedSvg = (dir / "no-folder" / "g.svg").string();
    const std::string blockedEmf = (dir / "no-folder" / "g.emf").string();
    const Case cases[] = {
        {(dir / "g.gif").string(), "\".gif\""},
        {(dir / "g.png").string(), ".png"},
        {(dir / "noextension").string(), "нет расширения"},
        {blocked, blocked},
        {blockedSvg, blockedSvg},
        {blockedEmf, blockedEmf},
    };
    for (const Case& c : cases) {
        driver.ExpectMessage();
        EXPECT_FALSE(graph.SaveGraphPicture(c.name)) << c.name;
        ASSERT_FALSE(driver.Messages().empty()) << c.name;
        EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
        EXPECT_NE(driver.Messages().back().text.find(c.told), std::string::npos) << driver.Messages().back().text;
        EXPECT_FALSE(std::filesystem::exists(c.name)) << c.name;
    }
    EXPECT_EQ(driver.Messages().size(), std::size(cases));
}

}  // namespace
