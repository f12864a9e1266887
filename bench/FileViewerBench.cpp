// The file viewer on a sample file of 10^6 values, off-screen: each step of
// showing it (reading, joining, handing the text to the memo, the window
// shown until idle) and of saving it back (the memo's text read back, the
// window's "Сохранить" through the file dialog).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "shell/TextFileLines.h"
#include "ui/shell/FileViewer.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/TestDriver.h"
#include "ui/toolkit/TextControls.h"

namespace {

namespace fs = std::filesystem;

toolkit::Application& App() {
    static toolkit::Application* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new toolkit::Application;  // lives as long as the process
    }();
    return *app;
}

// A sample file of `values` normal values, one a line, with the break given.
std::string WriteSample(long values, const char* lineBreak) {
    const fs::path path = fs::temp_directory_path() / (std::string("varko_viewer_bench") +
                                                       (lineBreak[0] == '\r' ? "_crlf" : "") + ".dat");
    std::mt19937_64 engine(20261218);
    std::normal_distribution<double> normal(10.0, 2.0);
    std::string text;
    char value[48];
    for (long i = 0; i < values; ++i) {
        std::snprintf(value, sizeof value, "%.9g%s", normal(engine), lineBreak);
        text += value;
    }
    std::ofstream(path, std::ios::binary) << text;
    return platform::Utf8ToCp1251(path.string());
}

const std::string& Sample() {
    static const std::string path = WriteSample(1000000, "\n");
    return path;
}

void Counters(benchmark::State& state) {
    state.counters["values"] = 1e6;
    state.counters["bytes"] = static_cast<double>(fs::file_size(platform::ToOsPath(Sample())));
}

void BM_ReadLines(benchmark::State& state) {
    std::vector<std::string> lines;
    Sample();
    for (auto _ : state) benchmark::DoNotOptimize(ReadTextFileLines(Sample(), lines));
    state.counters["lines"] = static_cast<double>(lines.size());
    Counters(state);
}
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);

// The same lines read into one text, as the viewer reads them now.
void BM_ReadLfLines(benchmark::State& state) {
    std::string lines;
    Sample();
    for (auto _ : state) benchmark::DoNotOptimize(ReadLfTextLines(Sample(), lines));
    Counters(state);
}
BENCHMARK(BM_ReadLfLines)->Unit(benchmark::kMillisecond);

void BM_JoinLines(benchmark::State& state) {
    std::vector<std::string> lines;
    ReadTextFileLines(Sample(), lines);
    for (auto _ : state) benchmark::DoNotOptimize(JoinTextLines(lines, false));
    Counters(state);
}
BENCHMARK(BM_JoinLines)->Unit(benchmark::kMillisecond);

// A memo filling a shown form, as the viewer's does.
struct MemoForm {
    explicit MemoForm(bool wrap) : form((App(), new toolkit::Form("MemoBench"))) {
        form->SetClientSize(600, 420);
        memo = new toolkit::Memo(form, "Memo");
        memo->SetAlign(toolkit::Align::Client);
        memo->SetScrollBars(toolkit::ScrollBars::Vertical);
        memo->SetWordWrap(wrap);
        form->Show();
    }
    ~MemoForm() { form->Free(); }
    toolkit::Form* form;
    toolkit::Memo* memo = nullptr;
};

std::string SampleText() {
    std::vector<std::string> lines;
    ReadTextFileLines(Sample(), lines);
    return JoinTextLines(lines, false);
}

// Handing the text to the memo and running the loop until idle; range 1
// with line wrap.
void BM_MemoSetText(benchmark::State& state) {
    const std::string text = SampleText();
    MemoForm shown(state.range(0) != 0);
    toolkit::TestDriver driver("FileViewerBench");
    for (auto _ : state) {
        shown.memo->SetText(text);
        driver.RunUntilIdle();
        state.PauseTiming();
        shown.memo->Clear();
        driver.RunUntilIdle();
        state.ResumeTiming();
    }
    Counters(state);
}
BENCHMARK(BM_MemoSetText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lines read back in one piece.
void BM_MemoAllLines(benchmark::State& state) {
    MemoForm shown(false);
    shown.memo->SetText(SampleText());
    for (auto _ : state) benchmark::DoNotOptimize(shown.memo->AllLines());
    Counters(state);
}
BENCHMARK(BM_MemoAllLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lines read back one by one.
void BM_MemoLineByLine(benchmark::State& state) {
    MemoForm shown(false);
    shown.memo->SetText(SampleText());
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (int i = 0, n = shown.memo->LineCount(); i < n; ++i) lines.push_back(shown.memo->Line(i));
        benchmark::DoNotOptimize(lines.data());
    }
    Counters(state);
}
BENCHMARK(BM_MemoLineByLine)->Unit(benchmark::kMillisecond)->Iterations(1);

// The viewer shown on the file until the loop is idle, turned to its next
// part (for a file shown in parts), then saved under another name through
// its button; range 1 for a file of CR LF breaks.
void BM_ViewerShowAndSave(benchmark::State& state) {
    App();
    const std::string file = state.range(0) ? WriteSample(1000000, "\r\n") : Sample();
    const std::string copy = file + ".copy";
    toolkit::TestDriver driver("FileViewerBench");
    double show = 0, turn = 0, save = 0;
    for (auto _ : state) {
        auto* viewer = new shellui::TFileViewer;
        viewer->FileName = file;
        auto start = std::chrono::steady_clock::now();
        viewer->Show();
        driver.RunUntilIdle();
        auto shown = std::chrono::steady_clock::now();
        if (viewer->BB_next->Visible()) {
            driver.Click("FileViewer", "BB_next");
            driver.RunUntilIdle();
        }
        auto turned = std::chrono::steady_clock::now();
        driver.ExpectFiles({copy});
        driver.Click("FileViewer", "BB_save");
        auto saved = std::chrono::steady_clock::now();
        show += std::chrono::duration<double>(shown - start).count();
        turn += std::chrono::duration<double>(turned - shown).count();
        save += std::chrono::duration<double>(saved - turned).count();
        state.PauseTiming();
        viewer->Free();
        driver.RunUntilIdle();
        state.ResumeTiming();
    }
    state.counters["show_s"] = show / static_cast<double>(state.iterations());
    state.counters["turn_s"] = turn / static_cast<double>(state.iterations());
    state.counters["save_s"] = save / static_cast<double>(state.iterations());
    state.counters["same"] = fs::file_size(platform::ToOsPath(copy)) == fs::file_size(platform::ToOsPath(file));
    for (const std::string& failure : driver.Failures()) state.SkipWithError(failure.c_str());
    fs::remove(platform::ToOsPath(copy));
    Counters(state);
}
BENCHMARK(BM_ViewerShowAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
