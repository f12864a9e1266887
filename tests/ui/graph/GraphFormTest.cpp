// The graph window driven as a user drives it: the rubber band, the plot
// type buttons and when they refit, the keys, the metafiles read back, the
// three pictures, and the main window's items and the fit window that open
// it.

#include "ui/graph/UGraphForm.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>

#include "ui/graph/UGraphSelectStyle.h"
#include "ui/graph/UGraphSettings.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"

#include "distributions/DistrManager.h"
#include "engine/EngineUi.h"
#include "samples/SampleManager.h"
#include "tests/support/SaveTrouble.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/graph/GraphTest.h"
#include "ui/graph/GraphSample.h"
#include "ui/shell/KernelScaleWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/MainWindowEngineUi.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/TestDriver.h"
#include "ui/toolkit/ToolBars.h"

namespace {

using namespace Graphs;
using toolkit::TestDriver;
using varko::test::GraphTest;
using varko::test::MakeSample;

class GraphFormTest : public GraphTest {
protected:
    GraphFormTest() : driver("graph-form") {
        sample = MakeSample("Выборка", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // The window has a form of that name of its own.
        form->Free();
        form = nullptr;
        graphBox = legendBox = nullptr;
    }
    TGraphForm& Open() {
        window = std::make_unique<TGraphForm>(nullptr, settings);
        window->Graph().SaveOptionsOnExit = false;
        window->AddSample(sample.get());
        window->Graph().FitAll();
        window->Show();
        driver.RunUntilIdle();
        return *window;
    }
    void TearDown() override {
        window.reset();
        GraphTest::TearDown();
    }
    TDRect World() const { return window->Graph().World; }
    TestDriver driver;
    std::unique_ptr<Sample> sample;
    std::unique_ptr<TGraphForm> window;
};

bool Same(const TDRect& a, const TDRect& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

TEST_F(GraphFormTest, TheRubberBandZoomsWithTheLeftButtonAndWidensPanelZeroMeanwhile) {
    TGraphForm& form = Open();
    EXPECT_EQ(form.Caption(), "Модуль построения графики");
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 100);
    EXPECT_EQ(form.StatusBar->PanelAlignment(0), toolkit::TextAlign::Right);
    const TDRect before = World();

    // A click without moving: no size, no zoom.
    driver.MouseDown("GraphForm", "boxGraphs", 200, 150);
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 200);
    driver.MouseUp("GraphForm", "boxGraphs", 200, 150);
    EXPECT_TRUE(Same(World(), before));
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 100);

    // The right button starts nothing.
    driver.MouseDown("GraphForm", "boxGraphs", 100, 100, 1);
    driver.MouseMove("GraphForm", "boxGraphs", 300, 300);
    driver.MouseUp("GraphForm", "boxGraphs", 300, 300, 1);
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 100);
    EXPECT_TRUE(Same(World(), before));

    // Hovering shows the world point.
    driver.MouseMove("GraphForm", "boxGraphs", 200, 150);
    GraphContainer& g = form.Graph();
    char want[64];
    std::snprintf(want, sizeof want, "(%6.4f,%6.4f)", g.ScreenToWorldX(200), g.ScreenToWorldY(150));
    EXPECT_EQ(driver.PanelText("GraphForm", "StatusBar", 0), want);

    // A drag up and to the left: the band is normalised.
    driver.MouseDown("GraphForm", "boxGraphs", 300, 250);
    driver.MouseMove("GraphForm", "boxGraphs", 150, 100);
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 200);
    char band[128];
    std::snprintf(band, sizeof band, "(%6.4f,%6.4f)-(%6.4f,%6.4f)", g.ScreenToWorldX(150), g.ScreenToWorldY(100),
                  g.ScreenToWorldX(300), g.ScreenToWorldY(250));
    EXPECT_EQ(driver.PanelText("GraphForm", "StatusBar", 0), band);
    const double l = g.ScreenToWorldX(150), r = g.ScreenToWorldX(300);
    driver.MouseUp("GraphForm", "boxGraphs", 150, 100);
    EXPECT_EQ(form.StatusBar->PanelWidth(0), 100);
    EXPECT_NEAR(World().left, l, 1e-9);
    EXPECT_NEAR(World().right, r, 1e-9);
    EXPECT_TRUE(driver.Failures().empty());
}

TEST_F(GraphFormTest, PlotTypeButtonsRefitOnlyWhenLeavingOrEnteringTheirOwnAxes) {
    TGraphForm& form = Open();
    GraphContainer& g = form.Graph();
    struct Step {
        const char* control;
        int type;
        bool refits;
    };
    const Step steps[] = {
        {"actnDrawDDF", ptDensity, false},          // from the distribution function: kept
        {"actnDrawConfidenceInterval", ptBand, false},  // the band never refits
        {"actnDrawKapMeier", ptKaplanMeier, true},
        {"actnDrawDDF", ptDensity, true},           // leaving Kaplan-Meier
        {"btnDrawTimeSeries", ptTimeSeries, true},
        {"ToolButton27", ptSurvival, true},         // through the density's fit
        {"actnDrawNelAalen", ptNelsonAalen, true},
        {"actnDrawDF", ptDistribution, true},
    };
    for (const Step& s : steps) {
        // A view of its own, which a refit replaces.
        g.World = TDRect(-50, 9, 50, -9);
        driver.Click("GraphForm", s.control);
        EXPECT_EQ(g.GetPlotType(), s.type) << s.control;
        EXPECT_EQ(!Same(g.World, TDRect(-50, 9, 50, -9)), s.refits) << s.control;
        EXPECT_TRUE(form.Find<toolkit::Action>(s.control[0] == 'a' ? s.control : "actnDrawDF") != nullptr);
    }
    // Checked state follows the type.
    EXPECT_TRUE(form.Find<toolkit::Action>("actnDrawDF")->Checked());
    EXPECT_FALSE(form.Find<toolkit::Action>("actnDrawDDF")->Checked());
    // The kernel's scale: its window, then the picture rendered again.
    int opened = 0;
    shellui::KernelScaleOpener previous = shellui::ReplaceKernelScaleWindow([&](toolkit::Form* owner) {
        opened += owner == &form;
        return toolkit::mrOk;
    });
    driver.RunUntilIdle();
    driver.Click("GraphForm", "btnDistorshin");
    EXPECT_EQ(opened, 1);
    shellui::ReplaceKernelScaleWindow({});
    driver.RunUntilIdle();
    EXPECT_FALSE(form.Find<toolkit::Action>("actnDistorshin")->Enabled());
    shellui::ReplaceKernelScaleWindow(previous);
}

TEST_F(GraphFormTest, ArrowsMoveAndTheKeypadSlashFits) {
    TGraphForm& form = Open();
    const TDRect fitted = World();
    const double step = (fitted.right - fitted.left) / form.Graph().NX;
    driver.Key("GraphForm", "boxGraphs", toolkit::vkRight);
    EXPECT_NEAR(World().left, fitted.left + step, 1e-9);
    driver.Key("GraphForm", "boxGraphs", toolkit::vkUp);
    EXPECT_GT(World().bottom, fitted.bottom);
    driver.Key("GraphForm", "boxGraphs", toolkit::vkDivide);
    EXPECT_TRUE(Same(World(), fitted));
    driver.Key("GraphForm", "boxGraphs", toolkit::vkLeft);
    driver.Key("GraphForm", "boxGraphs", toolkit::vkDown);
    EXPECT_NEAR(World().left, fitted.left - step, 1e-9);
    EXPECT_LT(World().top, fitted.top);
}

// Little-endian fields of a metafile, read here rather than by the library
// that wrote them.
std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(b[at + k]);
    return v;
}
std::int32_t I32(const std::string& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
int U16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
int I16(const std::string& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

// The picture as an independent converter draws it: emf2svg-conv (Debian's
// emf2svg) and wmf2svg (libwmf-bin) turn the file into SVG. False, with what
// the converter said, when it fails.
bool Converted(const std::filesystem::path& file, std::string& svg) {
    const std::filesystem::path out = file.string() + ".svg", said = file.string() + ".said";
    const std::string command = file.extension() == ".emf"
                                    ? "emf2svg-conv -i '" + file.string() + "' -o '" + out.string() + "'"
                                    : "wmf2svg -o '" + out.string() + "' '" + file.string() + "'";
    const bool ok = std::system((command + " >'" + said.string() + "' 2>&1").c_str()) == 0;
    svg = varko::test::ReadFileText(ok ? out : said);
    return ok;
}

// "Сохранить как..." with the two metafile names, read back: each file's
// header holds the picture's size, its records the curve's lines and the
// axis captions, and the converters of two other projects draw it with the
// caption and lines; the chosen name is the one written.
TEST_F(GraphFormTest, MetafilesSavedAsAreReadBackByIndependentReaders) {
    TGraphForm& form = Open();
    const int width = form.Graph().Picture().Width(), height = form.Graph().Picture().Height();
    ASSERT_GT(width, 100);
    ASSERT_GT(height, 100);
    for (const char* name : {"g.emf", "g.wmf"}) {
        driver.ExpectFiles({(dir / name).string()});
        driver.Click("GraphForm", "actnFileSaveAs");
    }
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "g.svg"));

    // EMF: the header record (type 1, " EMF"), bounds in pixels, frame in
    // hundredths of a millimetre at 96 dpi, the file's length; then records
    // up to EOF (14), among them polylines (4) and UTF-16 text (84).
    const std::string emf = varko::test::ReadFileText(dir / "g.emf");
    ASSERT_GT(emf.size(), 88u);
    EXPECT_EQ(U32(emf, 0), 1u);
    EXPECT_EQ(U32(emf, 40), 0x464D4520u);
    EXPECT_EQ(U32(emf, 48), emf.size());
    EXPECT_EQ(I32(emf, 8), 0);
    EXPECT_EQ(I32(emf, 16), width - 1);
    EXPECT_EQ(I32(emf, 20), height - 1);
    EXPECT_NEAR(I32(emf, 32), width * 2540.0 / 96, 1);
    EXPECT_NEAR(I32(emf, 36), height * 2540.0 / 96, 1);
    std::map<std::uint32_t, int> emfRecords;
    std::string emfText;
    std::uint32_t last = 0;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        const std::uint32_t type = U32(emf, at), size = U32(emf, at + 4);
        ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= emf.size()) << at;
        ++emfRecords[last = type];
        if (type == 84) {
            const std::uint32_t chars = U32(emf, at + 44), offset = U32(emf, at + 48);
            for (std::uint32_t k = 0; k < chars; ++k) emfText += static_cast<char>(emf[at + offset + 2 * k]);
            emfText += '|';
        }
        at += size;
    }
    EXPECT_EQ(last, 14u);
    EXPECT_GE(emfRecords[4], 10);
    EXPECT_GE(emfRecords[84], 10);
    EXPECT_NE(emfText.find("|F(x)|"), std::string::npos) << emfText;

    // WMF: the placeable header (key, box in units, 96 units an inch), the
    // standard header, records of 16-bit words up to EOF (0): polylines
    // (0x0325) and text (0x0A32) in code page 1251.
    const std::string wmf = varko::test::ReadFileText(dir / "g.wmf");
    ASSERT_GT(wmf.size(), 40u);
    EXPECT_EQ(U32(wmf, 0), 0x9AC6CDD7u);
    EXPECT_EQ(I16(wmf, 6), 0);
    EXPECT_EQ(I16(wmf, 8), 0);
    EXPECT_EQ(I16(wmf, 10), width);
    EXPECT_EQ(I16(wmf, 12), height);
    EXPECT_EQ(U16(wmf, 14), 96);
    // The header's length in words, which writers count with or without
    // the placeable header.
    const std::size_t words = U32(wmf, 28);
    EXPECT_TRUE(2 * words == wmf.size() || 2 * words == wmf.size() - 22) << words;
    std::map<int, int> wmfRecords;
    std::string wmfText;
    int lastWmf = -1;
    for (std::size_t at = 40; at + 6 <= wmf.size();) {
        const std::size_t size = 2 * static_cast<std::size_t>(U32(wmf, at));
        const int function = U16(wmf, at + 4);
        ASSERT_TRUE(size >= 6 && at + size <= wmf.size()) << at;
        ++wmfRecords[lastWmf = function];
        if (function == 0x0A32) {
            const int chars = U16(wmf, at + 10);
            const std::size_t text = at + 14 + (U16(wmf, at + 12) & 0x0006 ? 8 : 0);
            wmfText += wmf.substr(text, static_cast<std::size_t>(chars)) + "|";
        }
        at += size;
    }
    EXPECT_EQ(lastWmf, 0);
    EXPECT_GE(wmfRecords[0x0325], 10);
    EXPECT_GE(wmfRecords[0x0A32], 10);
    EXPECT_NE(wmfText.find("|F(x)|"), std::string::npos) << wmfText;
    EXPECT_NE(wmfText.find(sample->GetName(0)), std::string::npos) << wmfText;

    for (const char* name : {"g.emf", "g.wmf"}) {
        std::string svg;
        ASSERT_TRUE(Converted(dir / name, svg)) << name << ": " << svg;
        // Text drawn as the file has it, whole or a character at a time,
        // plain or as character data.
        svg = std::regex_replace(svg, std::regex("<!\\[CDATA\\[|\\]\\]>"), "");
        std::string drawn;
        const std::regex text(">\\s*([^<]*?)\\s*</text>");
        for (auto t = std::sregex_iterator(svg.begin(), svg.end(), text); t != std::sregex_iterator(); ++t)
            drawn += (*t)[1];
        EXPECT_NE(drawn.find("F(x)"), std::string::npos) << name << ": " << drawn;
        EXPECT_GE(std::count(svg.begin(), svg.end(), '<'), 50) << name;
    }
}

TEST_F(GraphFormTest, ThreePicturesAreWrittenAndExistingOnesReplacedOnlyAfterAsking) {
    TGraphForm& form = Open();
    const std::string F = (dir / "paper.svg").string();
    const char* suffixes[] = {"_color.bmp", "_color.emf", "_color.svg", "_black.bmp", "_black.emf", "_black.svg"};
    driver.ExpectFiles({F});
    driver.Click("GraphForm", "acntSaveThreePic");
    for (const char* s : suffixes) EXPECT_TRUE(std::filesystem::exists(dir / (std::string("paper") + s))) << s;
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_FALSE(form.Graph().ColorMode);
    for (const auto& object : form.Graph().Objects()) EXPECT_EQ(object->PenStyle, toolkit::PenStyle::Solid);

    // Again: one question naming the files; No writes nothing.
    std::filesystem::remove(dir / "paper_black.svg");
    driver.ExpectFiles({F});
    driver.ExpectMessage(toolkit::idNo);
    driver.Click("GraphForm", "acntSaveThreePic");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_NE(driver.Messages()[0].text.find("paper_color.bmp"), std::string::npos);
    EXPECT_EQ(driver.Messages()[0].text.find("paper_black.svg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "paper_black.svg"));
    // Yes writes them all.
    driver.ExpectFiles({F});
    driver.ExpectMessage(toolkit::idYes);
    driver.Click("GraphForm", "acntSaveThreePic");
    EXPECT_TRUE(std::filesystem::exists(dir / "paper_black.svg"));
    EXPECT_TRUE(driver.Failures().empty());
}

// "Сохранить как..." replaces a picture of each kind whole, or leaves it as
// it was and says why.
TEST_F(GraphFormTest, ARefusedPictureKeepsTheOldFileAndSaysWhy) {
    Open();
    for (const char* name : {"graph.bmp", "graph.jpg", "graph.svg", "graph.emf", "graph.wmf"}) {
        const std::string file = (dir / name).string();
        driver.ExpectFiles({file});
        driver.Click("GraphForm", "actnFileSaveAs");
        EXPECT_GT(std::filesystem::file_size(file), 100u) << name;
        varko::test::ExpectEachTroubleKeepsTheFile(
            std::string("graph window: Сохранить как... ") + name, file, file, [&] {
                driver.ExpectFiles({file});
                return varko::test::ClickSave(driver, "GraphForm", "actnFileSaveAs", toolkit::idYes);
            });
    }
    EXPECT_TRUE(driver.Failures().empty());
}

TEST_F(GraphFormTest, TheScaleWindowSizesThePictureFromAPresetOrTypedHeights) {
    TGraphForm& form = Open();
    driver.ExpectModal("GraphScale", [&](toolkit::Form&) {
        EXPECT_EQ(driver.Text("GraphScale", "edWidth"), std::to_string(form.boxGraphs->Width()));
        driver.Choose("GraphScale", "boxMode", "800x600 (450+150)");
        for (auto [edit, want] : {std::pair{"edWidth", "800"}, {"edHeight", "600"}, {"edGraphsH", "450"},
                                  {"edLegendH", "150"}})
            EXPECT_EQ(driver.Text("GraphScale", edit), want) << edit;
        driver.Click("GraphScale", "bbOK");
    });
    driver.Click("GraphForm", "actnScale");
    EXPECT_EQ(form.boxGraphs->Width(), 800);
    EXPECT_EQ(form.boxGraphs->Height(), 450);
    EXPECT_EQ(form.boxLegend->Height(), 150);

    // A legend of 0 becomes 1, taken from the graph.
    driver.ExpectModal("GraphScale", [&](toolkit::Form&) {
        Retype("GraphScale", "edGraphsH", "300");
        Retype("GraphScale", "edLegendH", "0");
        EXPECT_EQ(driver.Text("GraphScale", "edHeight"), "300");
        driver.Click("GraphScale", "bbOK");
        EXPECT_EQ(driver.Text("GraphScale", "edGraphsH"), "299");
        EXPECT_EQ(driver.Text("GraphScale", "edLegendH"), "1");
    });
    driver.Click("GraphForm", "actnScale");
    EXPECT_EQ(form.boxGraphs->Height(), 299);
    EXPECT_EQ(form.boxLegend->Height(), 1);
    EXPECT_TRUE(driver.Failures().empty());
}

TEST_F(GraphFormTest, TheScaleWindowKeepsExactBoundsAndRefusesBadOnes) {
    TGraphForm& form = Open();
    GraphContainer& g = form.Graph();
    // OK without an edit keeps a narrow world exactly.
    g.World = TDRect(0.001, 0.004, 0.003, 0.0001);
    driver.ExpectModal("GraphScale", [&](toolkit::Form&) {
        EXPECT_EQ(driver.Text("GraphScale", "MaxY"), "0,004");
        driver.Click("GraphScale", "bbOK");
    });
    driver.Click("GraphForm", "actnScale");
    EXPECT_TRUE(Same(g.World, TDRect(0.001, 0.004, 0.003, 0.0001)));

    // Not a number, left not below right, bottom not below top: refused,
    // the window stays open and the world is kept.
    struct Bad {
        const char* edit;
        const char* text;
    };
    for (const Bad bad : {Bad{"MinX", "abc"}, Bad{"MaxX", "0,001"}, Bad{"MinY", "1"}, Bad{"MaxX", "1e400"}}) {
        driver.ExpectModal("GraphScale", [&](toolkit::Form& scale) {
            Retype("GraphScale", bad.edit, bad.text);
            driver.ExpectMessage();
            driver.Click("GraphScale", "bbOK");
            EXPECT_EQ(scale.GetModalResult(), toolkit::mrNone) << bad.edit;
            driver.Click("GraphScale", "bbCancel");
        });
        driver.Click("GraphForm", "actnScale");
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_EQ(driver.Messages().back().text, "Одно из полей задано неверно!") << bad.edit;
        EXPECT_TRUE(Same(g.World, TDRect(0.001, 0.004, 0.003, 0.0001))) << bad.edit;
    }
    // A comma or a point both read; the new world is taken.
    driver.ExpectModal("GraphScale", [&](toolkit::Form&) {
        Retype("GraphScale", "MinX", "-2.5");
        Retype("GraphScale", "MaxX", "7,25");
        driver.Click("GraphScale", "bbOK");
    });
    driver.Click("GraphForm", "actnScale");
    EXPECT_EQ(g.World.left, -2.5);
    EXPECT_EQ(g.World.right, 7.25);
    EXPECT_TRUE(driver.Failures().empty());
}

TEST_F(GraphFormTest, TheSettingsWindowRenamesRestylesAndKeepsItsRanges) {
    auto second = MakeSample("Вторая", {2, 3});
    auto third = MakeSample("Третья", {4, 5});
    TGraphForm& form = Open();
    form.AddSample(second.get());
    form.AddSample(third.get());
    GraphContainer& g = form.Graph();

    // Three lines renamed at once; a number beyond the spinner's range is
    // held within it.
    driver.ExpectModal("GraphSettings", [&](toolkit::Form&) {
        EXPECT_EQ(driver.Text("GraphSettings", "leNX"), "8");
        driver.Choose("GraphSettings", "Pages", "Графики");
        driver.SelectItems("GraphSettings", "lbGraphs", {0, 1, 2});
        driver.ExpectModal("GraphCaptionEdit", [&](toolkit::Form&) {
            // The current line is the one clicked last.
            EXPECT_EQ(driver.Text("GraphCaptionEdit", "edCaption"), "Третья");
            Retype("GraphCaptionEdit", "edCaption", "Общее название");
            driver.Click("GraphCaptionEdit", "btnOK");
        });
        // The right click on a selected line keeps the selection.
        int x = 0, y = 0;
        ASSERT_TRUE(static_cast<TGraphSettings&>(driver.FormNamed("GraphSettings")).lbGraphs->ItemPoint(2, x, y));
        driver.ChoosePopupItem("GraphSettings", "lbGraphs", "itemEditCaption", x, y);
        driver.Choose("GraphSettings", "Pages", "Область построения");
        Retype("GraphSettings", "leNX", "25");
        driver.Click("GraphSettings", "btnOk");
    });
    driver.Click("GraphForm", "actnSettings");
    for (const auto& object : g.Objects()) EXPECT_EQ(object->Caption, "Общее название");
    EXPECT_EQ(g.NX, 20);

    // In monochrome the pop-up edits the style; the style window starts at
    // the current line's style and restyles the selected lines.
    driver.Click("GraphForm", "actnDrawMono");
    g.Objects()[0]->PenStyle = toolkit::PenStyle::Dash;
    driver.ExpectModal("GraphSettings", [&](toolkit::Form& settings) {
        driver.Choose("GraphSettings", "Pages", "Графики");
        driver.SelectItems("GraphSettings", "lbGraphs", {2, 0});
        driver.ExpectModal("GraphSelectStyle", [&](toolkit::Form& style) {
            EXPECT_EQ(static_cast<TGraphSelectStyle&>(style).Style, 1);
            EXPECT_TRUE(static_cast<TGraphSelectStyle&>(style).rbtnStyle[1]->Checked());
            driver.Click("GraphSelectStyle", "rbtnDot");
            driver.Click("GraphSelectStyle", "btnOK");
        });
        int x = 0, y = 0;
        ASSERT_TRUE(static_cast<TGraphSettings&>(settings).lbGraphs->ItemPoint(0, x, y));
        driver.ChoosePopupItem("GraphSettings", "lbGraphs", "itemEditColor", x, y);
        EXPECT_EQ(static_cast<TGraphSettings&>(settings).itemEditColor->Caption(), "Редактировать &стиль");
        driver.Click("GraphSettings", "btnCancel");
    });
    driver.Click("GraphForm", "actnSettings");
    EXPECT_EQ(g.Objects()[0]->PenStyle, toolkit::PenStyle::Dot);
    EXPECT_NE(g.Objects()[1]->PenStyle, toolkit::PenStyle::Dot);
    EXPECT_EQ(g.Objects()[2]->PenStyle, toolkit::PenStyle::Dot);
    // Cancel kept the settings fields.
    EXPECT_EQ(g.NX, 20);
    for (const std::string& failure : driver.Failures()) ADD_FAILURE() << failure;
}

TEST_F(GraphFormTest, ADivisionCountBeyondItsRangeInTheFileShowsAndStoresItsLimit) {
    std::ofstream(settings, std::ios::binary) << "[Grid]\r\nNX=25\r\n";
    TGraphForm& form = Open();
    driver.ExpectModal("GraphSettings", [&](toolkit::Form&) {
        EXPECT_EQ(driver.Text("GraphSettings", "leNX"), "20");
        driver.Click("GraphSettings", "btnSave");
    });
    driver.Click("GraphForm", "actnSettings");
    EXPECT_EQ(form.Graph().NX, 20);
    EXPECT_NE(varko::test::ReadFileText(settings).find("NX=20"), std::string::npos);
    EXPECT_TRUE(driver.Failures().empty());
}

// Enter in a field presses "Save", the default button: applied and stored;
// Esc presses "Отмена": nothing applied. Both in the caption editor too.
TEST_F(GraphFormTest, EnterSavesTheSettingsAndEscCancelsThem) {
    TGraphForm& form = Open();
    struct Case {
        int key;
        int nx;
        bool stored;
    };
    for (const Case c : {Case{27, 8, false}, Case{13, 12, true}}) {
        SCOPED_TRACE(c.key);
        driver.ExpectModal("GraphSettings", [&](toolkit::Form&) {
            driver.Choose("GraphSettings", "Pages", "Область построения");
            Retype("GraphSettings", "leNX", "12");
            driver.Key("GraphSettings", "leNX", c.key);
        });
        driver.Click("GraphForm", "actnSettings");
        EXPECT_EQ(form.Graph().NX, c.nx);
        EXPECT_EQ(varko::test::ReadFileText(settings).find("NX=12") != std::string::npos, c.stored);
    }
    for (const Case c : {Case{27, 8, false}, Case{13, 8, true}}) {
        SCOPED_TRACE(c.key);
        driver.ExpectModal("GraphSettings", [&](toolkit::Form& settings) {
            driver.Choose("GraphSettings", "Pages", "Графики");
            driver.SelectItems("GraphSettings", "lbGraphs", {0});
            int x = 0, y = 0;
            ASSERT_TRUE(static_cast<TGraphSettings&>(settings).lbGraphs->ItemPoint(0, x, y));
            driver.ExpectModal("GraphCaptionEdit", [&](toolkit::Form&) {
                Retype("GraphCaptionEdit", "edCaption", "Новое");
                driver.Key("GraphCaptionEdit", "edCaption", c.key);
            });
            driver.ChoosePopupItem("GraphSettings", "lbGraphs", "itemEditCaption", x, y);
            driver.Key("GraphSettings", "lbGraphs", 27);
        });
        driver.Click("GraphForm", "actnSettings");
        EXPECT_EQ(form.Graph().Objects().front()->Caption == "Новое", c.stored);
    }
    EXPECT_TRUE(driver.Failures().empty());
}

// The real main window's items open the graph window with the registries'
// laws and samples; the engine's fit request opens it modally.
TEST_F(GraphFormTest, TheMainWindowsItemsAndTheFitRequestOpenTheGraphWindow) {
    DistrManagerImpl::Instance()->Clear();
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    SampleManagerImpl::Instance().Clear();
    DistrManagerImpl::Instance()->CreateAndAdd("D1()", "exp", "");
    SampleManagerImpl::Instance().Add(MakeSample("Выборка", {1, 2, 3}).release(), "s", "");
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    struct Case {
        const char* item;
        size_t objects;
    };
    for (const Case c : {Case{"GraphAll", 2}, Case{"GraphDistr", 1}, Case{"GraphSample", 1}}) {
        size_t seen = 0;
        driver.ExpectModal("GraphForm", [&](toolkit::Form& form) {
            seen = static_cast<TGraphForm&>(form).Graph().Objects().size();
            form.SetModalResult(toolkit::mrCancel);
        });
        driver.Click("Main", c.item);
        EXPECT_EQ(seen, c.objects) << c.item;
    }
    // The fit: the law, then the sample with the law's intervals.
    const shellui::FitWindowOpener* fit = shellui::FindFitWindow();
    ASSERT_NE(fit, nullptr);
    std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create("D1()"));
    bool sampleSecond = false;
    driver.ExpectModal("GraphForm", [&](toolkit::Form& form) {
        auto& objects = static_cast<TGraphForm&>(form).Graph().Objects();
        sampleSecond = objects.size() == 2 && dynamic_cast<GraphSample*>(objects[1].get()) != nullptr;
        driver.Shot(form);
        form.SetModalResult(toolkit::mrCancel);
    });
    (*fit)(*sample, *law, true);
    EXPECT_TRUE(sampleSecond);
    main->Free();
    driver.RunUntilIdle();
    DistrManagerImpl::Instance()->Clear();
    SampleManagerImpl::Instance().Clear();
    EXPECT_TRUE(driver.Failures().empty());
}

}  // namespace
