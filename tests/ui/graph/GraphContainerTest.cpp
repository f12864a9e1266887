// The graph's model: captions by plot type, kernel estimates of the plotted
// samples, the colour and style cycles and "graphic.ini".

#include "tests/ui/graph/GraphTest.h"

#include "shell/IniFile.h"

namespace {

using namespace Graphs;
using varko::test::GraphTest;
using varko::test::LogLines;
using varko::test::MakeSample;
using varko::test::RangeObject;
using varko::test::ReadFileText;

using GraphContainerTest = GraphTest;

// Each case starts from plot type 0, because all cases share one graph and a type without captions
// of its own leaves the last ones in place. Traced on {7, 3}: type 0 sets "x" and "F(x)", 7
// changes them to "t" and "A(t)", and 3 keeps those, while GetPlotType still reports 3. Checking
// the captions without this reset would let one case's result leak into the next.
TEST_F(GraphContainerTest, PlotTypesSetTheirCaptionsAndTheOthersKeepThem) {
    struct Case {
        std::vector<int> types;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {{0}, "x", "F(x)"},       {{0, 4}, "x", "F(x)"}, {{1}, "x", "f(x)"},     {{2}, "t", "x(t)"},
        {{7}, "t", "A(t)"},       {{6, 5}, "t", "S(t)"}, {{7, 3}, "t", "A(t)"},  {{2, 1}, "x", "f(x)"},
    };
    GraphContainer& graph = Make();
    EXPECT_EQ(graph.XCaption, "x");
    EXPECT_EQ(graph.YCaption, "F(x)");
    for (const Case& c : cases) {
        graph.SetPlotType(0);
        for (int type : c.types) graph.SetPlotType(type);
        EXPECT_EQ(graph.XCaption, c.x) << c.types.back();
        EXPECT_EQ(graph.YCaption, c.y) << c.types.back();
        EXPECT_EQ(graph.GetPlotType(), c.types.back());
    }
}

// ShowKernel(true) appends one estimate for each plotted sample after the existing objects and in
// their order, so three objects become six. ShowKernel(false) takes away just the estimates and
// leaves the originals where they were.
TEST_F(GraphContainerTest, KernelEstimatesFollowThePlottedSamplesAndGoAgainInOrder) {
    auto a = MakeSample("Первая", {1, 2, 3, 4, 5});
    auto b = MakeSample("Вторая", {2, 4, 6});
    auto c = MakeSample("Третья", {0.5, 1.5, 2.5, 3.5});
    GraphContainer& graph = Make();
    const Sample* samples[] = {a.get(), b.get(), c.get()};
    for (const Sample* s : samples) {
        auto object = std::make_unique<RangeObject>(&graph, 0, 1, 0, 1, s);
        object->Caption = s->GetName(0);
        graph.AddObject(std::move(object));
    }
    // Cleared by hand so that the check after ShowKernel proves that the call itself asked for a
    // redraw.
    graph.Redraw = false;

    graph.ShowKernel(true);
    EXPECT_TRUE(graph.Kernel());
    EXPECT_TRUE(graph.Redraw);
    ASSERT_EQ(graph.Objects().size(), 6u);
    const char* kernelCaptions[] = {"Первая (ядерная оценка)", "Вторая (ядерная оценка)",
                                    "Третья (ядерная оценка)"};
    for (int i = 0; i < 3; ++i) {
        // Indices 3 to 5 are the estimates. The cast gives null for an object of another class,
        // and the ASSERT then ends the test before the pointer is used.
        auto* kernel = dynamic_cast<const GraphKernelSample*>(graph.Objects()[3 + i].get());
        ASSERT_NE(kernel, nullptr);
        // Pointers are compared, not values: the estimate has to refer to the very sample that its
        // plotted object was made from.
        EXPECT_EQ(kernel->Law(), samples[i]);
        EXPECT_EQ(kernel->Caption, kernelCaptions[i]);
    }

    graph.ShowKernel(false);
    ASSERT_EQ(graph.Objects().size(), 3u);
    // KernelSource gives back the sample handed to each object, which shows that the three
    // survivors are the original objects in their original order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(graph.Objects()[i]->KernelSource(), samples[i]);
}

TEST_F(GraphContainerTest, ObjectsTakeEveryOtherColourAndTheNextStyleOfTheCycles) {
    // Objects made before the container advance the cycles; it starts them again.
    Make();
    // Four steps leave both cycles away from their start, so the next Make passes the checks below
    // only if it rewinds them.
    for (int i = 0; i < 4; ++i) NextGraphColor(), NextGraphPenStyle();
    Make();
    // Nine colours make up the cycle. The tenth request therefore returns red again.
    const toolkit::Color colors[] = {toolkit::Rgb(255, 0, 0),   toolkit::Rgb(0, 128, 0),   toolkit::Rgb(0, 0, 255),
                                     toolkit::Rgb(255, 0, 255), toolkit::Rgb(128, 0, 128), toolkit::Rgb(0, 128, 128),
                                     toolkit::Rgb(0, 0, 128),   toolkit::Rgb(128, 128, 0), toolkit::Rgb(128, 0, 0)};
    for (toolkit::Color color : colors) EXPECT_EQ(NextGraphColor(), color);
    EXPECT_EQ(NextGraphColor(), toolkit::Rgb(255, 0, 0));  // the tenth
    // Five styles make up this cycle, and the sixth entry is the wrap back to Solid. It moves
    // independently of the colours: the ten colour requests above have not advanced it.
    const toolkit::PenStyle styles[] = {toolkit::PenStyle::Solid, toolkit::PenStyle::Dash, toolkit::PenStyle::Dot,
                                        toolkit::PenStyle::DashDot, toolkit::PenStyle::DashDotDot,
                                        toolkit::PenStyle::Solid};
    for (toolkit::PenStyle style : styles) EXPECT_EQ(NextGraphPenStyle(), style);

    GraphContainer& again = Make();
    // An object draws two colours but one pen style. The first takes colours 0 and 1 with Solid,
    // the second starts at colour 2 with Dash. As nine is odd, a fifth object would take colours 8
    // and 0, and a sixth would start at colour 1. Both objects live on the stack and are never
    // added to the container.
    RangeObject first(&again, 0, 1, 0, 1);
    RangeObject second(&again, 0, 1, 0, 1);
    EXPECT_EQ(first.Color, colors[0]);
    EXPECT_EQ(first.SecondColor, colors[1]);
    EXPECT_EQ(first.PenStyle, toolkit::PenStyle::Solid);
    EXPECT_EQ(second.Color, colors[2]);
    EXPECT_EQ(second.PenStyle, toolkit::PenStyle::Dash);
}

TEST_F(GraphContainerTest, AMissingSettingsFileGivesEveryDefault) {
    GraphContainer& graph = Make();
    EXPECT_TRUE(graph.ColorMode);
    EXPECT_EQ(graph.NumOfPoints, 60);
    EXPECT_EQ(graph.Thickness, 1);
    EXPECT_TRUE(graph.ShowGrid);
    EXPECT_EQ(graph.NX, 8);
    EXPECT_EQ(graph.NY, 8);
    EXPECT_EQ(graph.Digits, 2);
    EXPECT_EQ(graph.Columns, 1);
    EXPECT_FALSE(graph.OverDrawLabels);
    EXPECT_FALSE(graph.AutoRanges);
    toolkit::FontStyle legend = graph.LegendFont;
    EXPECT_EQ(legend.name, "Times New Roman");
    EXPECT_EQ(legend.size, 8);
    EXPECT_TRUE(legend.bold);
    EXPECT_FALSE(legend.italic);
    EXPECT_EQ(legend.color, toolkit::clWindowText);
    EXPECT_EQ(graph.LabelFont.name, "Times New Roman");
    // The axis captions default to the grid numbers' font, which is bold.
    EXPECT_EQ(graph.AxisFont.name, graph.GraphFont.name);
    EXPECT_EQ(graph.AxisFont.size, graph.GraphFont.size);
    EXPECT_TRUE(graph.GraphFont.bold);
    // These bounds, -1 to 1 across and 0 to 1 upward, are also what a single unreadable range key
    // or an axis of impossible width falls back to in the next test.
    EXPECT_EQ(graph.World.left, -1);
    EXPECT_EQ(graph.World.right, 1);
    EXPECT_EQ(graph.World.bottom, 0);
    EXPECT_EQ(graph.World.top, 1);
}

TEST_F(GraphContainerTest, RangesOfTheSettingsFileAreOrderedAndWidened) {
    struct Case {
        const char* ranges;
        double left, right, bottom, top;
    };
    // Equal bounds move the upper one up by 1% of its magnitude: 2 gives 2.02, -2 gives -1.98 and
    // -0.5 gives -0.495. At zero 1% would add nothing, so the upper bound becomes 1. Reversed
    // bounds are swapped. A width is checked as well as each bound: 1.7E308 minus -1E308 is
    // 2.7E308, above the largest double of about 1.8E308, so X takes its defaults, while Y, 9E307
    // wide, keeps its values. With AutoRanges=1 the four keys are ignored.
    const Case cases[] = {
        {"MinX=2\nMaxX=2\n", 2, 2.02, 0, 1},
        // Widened upward, not inverted.
        {"MinX=-2\nMaxX=-2\n", -2, -1.98, 0, 1},
        {"MinX=0\nMaxX=0\nMinY=0\nMaxY=0\n", 0, 1, 0, 1},
        {"MinX=3\nMaxX=1\nMinY=5\nMaxY=-5\n", 1, 3, -5, 5},
        {"MinY=-0,5\nMaxY=-0,5\n", -1, 1, -0.5, -0.495},
        // A point is no decimal separator here.
        {"MinX=0.5\n", -1, 1, 0, 1},
        {"MinX=0,5\nMaxX=1E3\n", 0.5, 1000, 0, 1},
        {"AutoRanges=1\nMinX=3\nMaxX=4\nMinY=5\nMaxY=6\n", -1, 1, 0, 1},
        // Wider than the doubles reach: the default range of that axis.
        {"MinX=-1E308\nMaxX=1,7E308\nMinY=-1E308\nMaxY=-1E307\n", -1, 1, -1e308, -1e307},
        {"MinY=1E308\nMaxY=-1E308\nMaxX=1E400\n", -1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        GraphContainer& graph = Make(std::string("[Ranges]\n") + c.ranges);
        // The widened bounds come from floating-point arithmetic, so the comparison allows a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(graph.World.left, c.left) << c.ranges;
        EXPECT_DOUBLE_EQ(graph.World.right, c.right) << c.ranges;
        EXPECT_DOUBLE_EQ(graph.World.bottom, c.bottom) << c.ranges;
        EXPECT_DOUBLE_EQ(graph.World.top, c.top) << c.ranges;
    }
}

// A number out of range goes to the nearest limit and not to the default: 5 points become 20,
// although the default is 60. The limits differ between the fonts: the legend's size stops at 20,
// the axis captions' at 30.
TEST_F(GraphContainerTest, ValuesOutsideTheSettingsWindowsRangesAreClamped) {
    GraphContainer& graph = Make(
        "[Common]\nNumOfPoints=5\nThickness=9\n[Grid]\nNX=0\nNY=99\nDigits=-3\n[Legend]\nColumns=0\nFontSize=200\n"
        "[GraphLabel]\nFontSize=1\n[AxisLabel]\nFontSize=31\n");
    EXPECT_EQ(graph.NumOfPoints, 20);
    EXPECT_EQ(graph.Thickness, 3);
    EXPECT_EQ(graph.NX, 2);
    EXPECT_EQ(graph.NY, 20);
    EXPECT_EQ(graph.Digits, 1);
    EXPECT_EQ(graph.Columns, 1);
    EXPECT_EQ(graph.LegendFont.size, 20);
    EXPECT_EQ(graph.LabelFont.size, 4);
    EXPECT_EQ(graph.AxisFont.size, 30);
    GraphContainer& other = Make("[Common]\nNumOfPoints=500\n[Legend]\nColumns=7\n[Grid]\nNX=zwei\n");
    EXPECT_EQ(other.NumOfPoints, 400);
    EXPECT_EQ(other.Columns, 3);
    // Text that is no number has no nearest limit, so NX takes its default of 8 and not the lower
    // limit of 2.
    EXPECT_EQ(other.NX, 8);
}

// Reading accepts the style words in any order, but writing uses a fixed one with a comma after
// each word: "fsItalic,fsBold," comes back as "fsBold,fsItalic,". A word that was not recognised,
// such as "fsunderline", is gone after the write.
TEST_F(GraphContainerTest, FontStylesAndColoursReadAndWriteInTheirOwnOrder) {
    GraphContainer& graph = Make(
        "[Legend]\nFontStyle=fsItalic,fsBold,\nFontColor=-16777208\n"
        "[GraphLabel]\nFontStyle=\nFontColor=255\n"
        "[AxisLabel]\nFontStyle=fsStrikeOut,fsunderline,\nFontColor=-5\n");
    EXPECT_TRUE(graph.LegendFont.bold);
    EXPECT_TRUE(graph.LegendFont.italic);
    EXPECT_EQ(graph.LegendFont.color, toolkit::clWindowText);
    // Present but empty: plain.
    EXPECT_FALSE(graph.LabelFont.bold);
    EXPECT_EQ(graph.LabelFont.color, toolkit::clRed);
    // The words count case-sensitively; a number that is no colour is the default.
    EXPECT_TRUE(graph.AxisFont.strikeout);
    EXPECT_FALSE(graph.AxisFont.underline);
    EXPECT_FALSE(graph.AxisFont.bold);
    EXPECT_EQ(graph.AxisFont.color, toolkit::clWindowText);

    ASSERT_TRUE(graph.WriteSettings());
    IniFile ini;
    ASSERT_TRUE(ini.Load(settings));
    std::string value;
    const std::pair<const char*, const char*> expected[] = {
        {"[Legend]", "fsBold,fsItalic,"}, {"[GraphLabel]", ""}, {"[AxisLabel]", "fsStrikeOut,"}};
    for (const auto& [section, style] : expected) {
        // The same string receives every value, so a missing key ends the test before an older
        // value could be compared.
        ASSERT_TRUE(ini.Get(section, "FontStyle", value)) << section;
        EXPECT_EQ(value, style) << section;
    }
    ASSERT_TRUE(ini.Get("[Legend]", "FontColor", value));
    EXPECT_EQ(value, "-16777208");
    ASSERT_TRUE(ini.Get("[GraphLabel]", "FontColor", value));
    EXPECT_EQ(value, "255");
    // System colours are stored as negative numbers: 0xFF000000 read as a signed 32-bit integer is
    // -16777216, and the button face adds 15 to it. Both directions are checked, with a fallback
    // colour that differs from the expected answer.
    EXPECT_EQ(ColorToIniNumber(toolkit::clBtnFace), -16777201);
    EXPECT_EQ(IniNumberToColor(-16777201, toolkit::clBlack), toolkit::clBtnFace);
}

TEST_F(GraphContainerTest, SettingsWrittenInTheTablesOrderReadBackTheSame) {
    GraphContainer& graph = Make();
    graph.ColorMode = false;
    graph.NumOfPoints = 123;
    graph.Thickness = 3;
    graph.SaveOptionsOnExit = true;
    graph.ShowGrid = false;
    graph.NX = 5;
    graph.NY = 12;
    graph.Digits = 4;
    graph.Columns = 2;
    // The four flags are bold, italic, underline and strikeout, in that order. The colour packs
    // red into the lowest byte, so Rgb(1, 2, 3) is written as 1 + 2 * 256 + 3 * 65536 = 197121.
    graph.LegendFont = {"Arial", 11, false, true, true, false, toolkit::Rgb(1, 2, 3)};
    graph.OverDrawLabels = true;
    graph.LabelFont = {"Courier New", 14, true, false, false, true, toolkit::clBtnText};
    graph.AxisFont = {"Times New Roman", 9, false, false, false, false, toolkit::clBlue};
    // The arguments run left, top, right, bottom. Top lies above bottom here, so the ordering done
    // on reading leaves the bounds as they are.
    graph.World = TDRect(-0.125, 1e-7, 12345.678901234567, -3.5);
    graph.Redraw = false;
    // Destroyed with SaveOptionsOnExit on: written.
    graph.SaveOptionsOnExit = true;
    // Releasing first empties the fixture's pointer, so the container is deleted once. Its
    // destructor writes the file, and the graph reference must not be used from here on.
    GraphContainer* old = graph_.release();
    delete old;

    const std::string text = ReadFileText(settings);
    // The list follows the file from top to bottom. Real numbers carry a decimal comma and 15
    // significant digits, which is why the right bound ends in 6789012346.
    const char* keys[] = {"[Common]",     "ColorMode=0",  "NumOfPoints=123", "Thickness=3", "SaveOptionsOnExit=1",
                          "[Grid]",       "ShowGrid=0",   "NX=5",            "NY=12",       "Digits=4",
                          "[Legend]",     "Columns=2",    "Font=Arial",      "FontSize=11", "FontStyle=fsItalic,fsUnderline,",
                          "FontColor=197121", "[GraphLabel]", "OverDrawLabels=1", "Font=Courier New", "FontSize=14",
                          "FontStyle=fsBold,fsStrikeOut,", "FontColor=-16777198", "[AxisLabel]", "Font=Times New Roman",
                          "FontSize=9", "FontStyle=", "FontColor=16711680", "[Ranges]", "AutoRanges=0",
                          "MinX=-0,125", "MaxX=12345,6789012346", "MinY=-3,5", "MaxY=1E-7"};
    size_t at = 0;
    for (const char* key : keys) {
        // Each search starts after the previous match, which enforces the order and ties repeated
        // keys such as "Font=" to their own section. The line break pins the end of the value, so
        // "NX=5" cannot match "NX=50".
        size_t found = text.find(std::string(key) + "\n", at);
        ASSERT_NE(found, std::string::npos) << key << " after " << at << " in\n" << text;
        at = found + 1;
    }

    GraphContainer& again = Make();
    EXPECT_FALSE(again.ColorMode);
    EXPECT_EQ(again.NumOfPoints, 123);
    EXPECT_EQ(again.Thickness, 3);
    EXPECT_FALSE(again.ShowGrid);
    EXPECT_EQ(again.NX, 5);
    EXPECT_EQ(again.NY, 12);
    EXPECT_EQ(again.Digits, 4);
    EXPECT_EQ(again.Columns, 2);
    EXPECT_TRUE(again.OverDrawLabels);
    EXPECT_EQ(again.LegendFont, (toolkit::FontStyle{"Arial", 11, false, true, true, false, toolkit::Rgb(1, 2, 3)}));
    EXPECT_EQ(again.LabelFont,
              (toolkit::FontStyle{"Courier New", 14, true, false, false, true, toolkit::clBtnText}));
    EXPECT_EQ(again.AxisFont, (toolkit::FontStyle{"Times New Roman", 9, false, false, false, false, toolkit::clBlue}));
    EXPECT_EQ(again.World.left, -0.125);
    // Rounding to 15 digits moved this bound by about 3E-11, so it is compared with a tolerance,
    // while the shorter numbers come back exactly.
    EXPECT_NEAR(again.World.right, 12345.678901234567, 1e-9);
    EXPECT_EQ(again.World.bottom, -3.5);
    EXPECT_EQ(again.World.top, 1e-7);
}

// With automatic ranges on, the write leaves the range keys alone: none is added to a file without
// them, and those the user typed stay. Writing the bounds in use would replace MinX=3 with the
// default -1.
TEST_F(GraphContainerTest, AutoRangesWritesNoRangeKeysAndKeepsThoseThereAre) {
    GraphContainer& graph = Make("[Ranges]\nAutoRanges=1\n");
    ASSERT_TRUE(graph.WriteSettings());
    EXPECT_EQ(ReadFileText(settings).find("Min"), std::string::npos) << ReadFileText(settings);

    GraphContainer& kept = Make("; mine\n[Ranges]\nAutoRanges=1\nMinX=3\nMaxX=4\nMinY=5\nMaxY=6\n[Other]\nx=1\n");
    ASSERT_TRUE(kept.WriteSettings());
    IniFile ini;
    ASSERT_TRUE(ini.Load(settings));
    std::string value;
    ASSERT_TRUE(ini.Get("[Ranges]", "MinX", value));
    EXPECT_EQ(value, "3");
    ASSERT_TRUE(ini.Get("[Ranges]", "MaxY", value));
    EXPECT_EQ(value, "6");
    ASSERT_TRUE(ini.Get("[Other]", "x", value));
    // Searching backwards from position 0 matches only at the very start, so the comment line has
    // to remain first. Together with the [Other] section this shows that the file is updated and
    // not written anew.
    EXPECT_EQ(ReadFileText(settings).rfind("; mine\n", 0), 0u);
}

TEST_F(GraphContainerTest, ASettingsFileThatCannotBeWrittenCostsOneLogLine) {
    LogLines log;
    // The folder does not exist, so the file can be neither read nor created. The log is collected
    // from before the container is made, so the single line covers both loading and the failed
    // write.
    settings = (dir / "missing-folder" / "graphic.ini").string();
    GraphContainer& graph = Make();
    EXPECT_FALSE(graph.WriteSettings());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(settings), std::string::npos) << log.lines[0];
    // The destructor's write fails the same way, quietly but for its line.
    graph.SaveOptionsOnExit = true;
    // Emptied so that the last count covers the destructor alone.
    log.lines.clear();
    graph_.reset();
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
