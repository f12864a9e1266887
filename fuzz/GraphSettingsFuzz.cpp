// Fuzz entry of the graph's settings file "graphic.ini": whatever the file
// holds, a container reads settings within the settings window's ranges and
// a world rectangle the mapping can use, and what it writes reads back to
// the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/WholeFile.h"
#include "ui/graph/GraphContainer.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Form.h"

namespace {

struct Window {
    Window() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = std::make_unique<toolkit::Application>();
        form = new toolkit::Form("GraphForm");
        graph = new toolkit::PaintBox(form, "boxGraphs");
        graph->SetBounds(0, 0, 200, 150);
        legend = new toolkit::PaintBox(form, "boxLegend");
        legend->SetBounds(0, 150, 200, 40);
    }
    std::unique_ptr<toolkit::Application> app;
    toolkit::Form* form;
    toolkit::PaintBox* graph;
    toolkit::PaintBox* legend;
};

bool InRanges(const Graphs::GraphContainer& g) {
    const Graphs::TDRect& w = g.World;
    return g.NX >= 2 && g.NX <= 20 && g.NY >= 2 && g.NY <= 20 && g.Digits >= 1 && g.Digits <= 8 &&
           g.NumOfPoints >= 20 && g.NumOfPoints <= 400 && g.Thickness >= 1 && g.Thickness <= 3 &&
           g.Columns >= 1 && g.Columns <= 3 && g.LegendFont.size >= 6 && g.LegendFont.size <= 20 &&
           g.LabelFont.size >= 4 && g.LabelFont.size <= 30 && g.AxisFont.size >= 4 && g.AxisFont.size <= 30 &&
           std::isfinite(w.right - w.left) && std::isfinite(w.top - w.bottom) && w.right > w.left &&
           w.top > w.bottom;
}

std::string Written(const std::string& path) {
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

}  // namespace

// The font library keeps its caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::TrimLog();
    static Window window;
    static const fuzzsupport::Folder folder("graph");
    const std::string path = folder.Write("graphic.ini", fuzzsupport::Bytes(data, size));
    std::string first;
    {
        Graphs::GraphContainer graph(window.graph, window.legend, path);
        graph.SaveOptionsOnExit = false;
        if (!InRanges(graph)) std::abort();
        // The picture of what was read, as the window would draw it.
        graph.RenderGraph();
        if (!graph.WriteSettings()) std::abort();
        first = Written(path);
    }
    Graphs::GraphContainer again(window.graph, window.legend, path);
    again.SaveOptionsOnExit = false;
    if (!InRanges(again) || !again.WriteSettings() || Written(path) != first) std::abort();
    return 0;
}
