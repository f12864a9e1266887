#pragma once
// A graph window's two paint boxes on an off-screen form, a settings file of
// the test's own, plotted objects of fixed ranges and samples, and the log
// lines the graph writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/Log.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tests/support/LogLines.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"

namespace varko::test {

// A plotted object with a fixed range that draws nothing; with a sample it
// stands for a plotted sample.
class RangeObject : public Graphs::GraphicObj {
public:
    RangeObject(Graphs::GraphContainer* container, double minX, double maxX, double minY, double maxY,
                const Sample* sample = nullptr)
        : GraphicObj(container), minX_(minX), maxX_(maxX), minY_(minY), maxY_(maxY), sample_(sample) {}
    double Quantile(double) const override { return 0; }
    void Draw() override {}
    double MinX() const override { return minX_; }
    double MaxX() const override { return maxX_; }
    double MaxY() const override { return maxY_; }
    double MinY() const override { return minY_; }
    const Sample* KernelSource() const override { return sample_; }

private:
    double minX_, maxX_, minY_, maxY_;
    const Sample* sample_;
};

inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GraphTest : public WindowTest {
protected:
    static constexpr int kWidth = 600, kGraphHeight = 400, kLegendHeight = 80;

    GraphTest() {
        // The process id too: two builds may run the same test at once.
        dir = std::filesystem::temp_directory_path() /
              ("varko-graph-" + CurrentTestName() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings = (dir / "graphic.ini").string();
        form = new toolkit::Form("GraphForm");
        form->SetClientSize(kWidth, kGraphHeight + kLegendHeight);
        graphBox = new toolkit::PaintBox(form, "boxGraphs");
        graphBox->SetBounds(0, 0, kWidth, kGraphHeight);
        legendBox = new toolkit::PaintBox(form, "boxLegend");
        legendBox->SetBounds(0, kGraphHeight, kWidth, kLegendHeight);
    }
    // The container goes before the form with its boxes.
    void TearDown() override {
        graph_.reset();
        WindowTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A container on the boxes reading the settings text (none: no file).
    Graphs::GraphContainer& Make(const std::string* ini = nullptr) {
        graph_.reset();
        if (ini) std::ofstream(settings, std::ios::binary) << *ini;
        graph_ = std::make_unique<Graphs::GraphContainer>(graphBox, legendBox, settings);
        graph_->SaveOptionsOnExit = false;
        return *graph_;
    }
    Graphs::GraphContainer& Make(const std::string& ini) { return Make(&ini); }

    // The picture as rendered, for a person to look at under make shots.
    void ShotPicture(const std::string& what) {
        const char* shots = std::getenv("VARKO_SHOT_DIR");
        if (!shots || !graph_) return;
        std::filesystem::create_directories(shots);
        graph_->Picture().SaveToFile(platform::Utf8ToCp1251(shots) + "/" + CurrentTestName() + "-" + what + ".png");
    }

    std::filesystem::path dir;
    std::string settings;
    toolkit::Form* form;
    toolkit::PaintBox* graphBox;
    toolkit::PaintBox* legendBox;
    std::unique_ptr<Graphs::GraphContainer> graph_;
};

// An exact sample of the values, titled.
inline std::unique_ptr<Sample> MakeSample(const std::string& title, const std::vector<double>& values) {
    std::vector<Observation> records;
    for (size_t i = 0; i < values.size(); ++i)
        records.emplace_back(static_cast<int>(i + 1), values[i], values[i], 1);
    SampleHeader header(title, 0, static_cast<int>(values.size()), static_cast<long long>(values.size()), -1e100,
                        1e100, 0, 0);
    auto sample = std::make_unique<Sample>(header, records);
    // Its support, as a sample read from a file has it.
    sample->RefreshBoundsFromData();
    return sample;
}

}  // namespace varko::test
