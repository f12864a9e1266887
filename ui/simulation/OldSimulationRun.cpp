/*
 * Runs a sequence of engine calls on a worker thread and shows its progress in a window. Laws and
 * calls are added before Start; Work then makes the calls in order and publishes counters, result
 * and end through atomics, which RunView polls from a timer on the GUI thread. Cancelling only
 * asks for a stop, so the end is shown later, when Tick or StopForClose sees Finished and calls
 * Ended.
 */
#include "ui/simulation/OldSimulationRun.h"

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "ui/analysis/RunThread.h"
#include "ui/simulation/OldSimulations.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/Timer.h"
#include "ui/toolkit/ToolBars.h"

namespace simui {

using namespace toolkit;

namespace {

// How long closing waits for a stopped run to leave the engine.
constexpr int kCloseWaitMs = 3000;
constexpr int kProgressSteps = 1000;

}  // namespace

// The engine's calls on the worker: the samples done go to the run; the
// simulations show no fit, ask nothing and let no GUI message through.
class OldSimulationRun::Ui : public EngineUi {
public:
    explicit Ui(OldSimulationRun& run) : run_(run) {}
    void ShowFit(Sample&, Distribution&, bool) override {}
    bool ConfirmRemoval(const std::string&, std::string&, int&) override { return false; }
    void ProcessMessages() override {}
    void Progress(std::int64_t done, std::int64_t total) override {
        // The total is stored before the count, and Tick reads the count before the total, so a
        // new count is not paired with an older total.
        run_.samples_ = total;
        run_.samplesDone_ = done;
    }

private:
    OldSimulationRun& run_;
};

OldSimulationRun::OldSimulationRun() = default;
OldSimulationRun::~OldSimulationRun() = default;

Distribution* OldSimulationRun::Keep(const Distribution& law) {
    laws_.emplace_back(law.Clone());
    laws_.back()->SetLogConfig(law.GetLogConfig());
    return laws_.back().get();
}

void OldSimulationRun::Add(Call call) {
    AddSeries(1, [call = std::move(call)](OldSimulations& engine, std::int64_t) { return call(engine); });
}

void OldSimulationRun::AddSeries(std::int64_t count, SeriesCall call) {
    if (count <= 0) return;
    calls_.push_back({count, std::move(call)});
    callCount_ += count;
}

bool OldSimulationRun::Start(const std::shared_ptr<OldSimulationRun>& run) {
    // The lambdas hold bare pointers. The engine is looked up here, so a later
    // ReplaceOldSimulations does not redirect a run already started.
    OldSimulationRun* self = run.get();
    OldSimulations* engine = &GetOldSimulations();
    return analysisui::StartRunThread(run, {[self, engine] { self->Work(*engine); }, [self] { self->Cancel(); },
                                            [self] { return self->Cancelled(); }});
}

void OldSimulationRun::Work(OldSimulations& engine) {
    Ui ui(*this);
    SetThreadEngineUi(&ui);
    int result = Ident::kDone;
    for (const Series& series : calls_) {
        for (std::int64_t i = 0; i < series.count && result == Ident::kDone; ++i) {
            if (GuiWaitStopCheck::StopRequested()) {
                result = Ident::kStopped;
                break;
            }
            // Cleared for the new call; until its first Progress the total is 0 and Tick leaves
            // the display alone.
            samplesDone_ = 0;
            samples_ = 0;
            result = series.call(engine, i);
            if (result == Ident::kDone) ++callsDone_;
        }
        if (result != Ident::kDone) break;
    }
    // The thread's pointer is to the local ui, so it is taken back before that object goes out of
    // scope.
    SetThreadEngineUi(nullptr);
    // Stored before finished_, so a reader that has seen Finished() gets the final result.
    result_ = result;
    finished_ = true;
}

RunView::RunView(Form& form, ProgressBar& progress, StatusBar& status, Button* cancel)
    : progress_(progress), status_(status), cancel_(cancel), timer_(new Timer(&form, "RunTimer")) {
    progress_.SetRange(0, kProgressSteps);
    timer_->SetInterval(100);
    timer_->OnTimer = [this] { Tick(); };
    if (cancel_) cancel_->SetEnabled(false);
}

RunView::~RunView() {
    if (run_) run_->Cancel();
}

bool RunView::Start(const std::shared_ptr<OldSimulationRun>& run) {
    if (run_) return false;
    if (!OldSimulationRun::Start(run)) {
        status_.SetPanelText(0, "Не удалось запустить моделирование");
        return false;
    }
    // Taken over once the thread has started, so a failed start leaves the view idle and open to
    // another run.
    run_ = run;
    progress_.SetPosition(0);
    status_.SetPanelText(0, "Моделирование...");
    if (cancel_) cancel_->SetEnabled(true);
    timer_->SetEnabled(true);
    if (OnStateChange) OnStateChange();
    return true;
}

void RunView::Cancel() {
    if (!run_ || run_->Cancelled()) return;
    run_->Cancel();
    status_.SetPanelText(0, "Остановка...");
    if (cancel_) cancel_->SetEnabled(false);
}

void RunView::StopForClose() {
    if (!run_) return;
    Cancel();
    const std::shared_ptr<OldSimulationRun> run = run_;
    WaitServingGuiThread([&run] { return run->Finished(); }, kCloseWaitMs);
    if (run->Finished()) Ended();
}

void RunView::Tick() {
    if (!run_) {
        timer_->SetEnabled(false);
        return;
    }
    if (run_->Finished()) return Ended();
    // Keeps progress from overwriting the stopping text that Cancel put up.
    if (run_->Cancelled()) return;
    const std::int64_t done = run_->SamplesDone(), total = run_->Samples();
    const std::int64_t calls = run_->Calls(), call = run_->CallsDone();
    if (total <= 0 || calls <= 0) return;
    // Finished calls plus the fraction of the present one, over all calls: with 1 of 4 calls done
    // and 50 of 200 samples, (1 + 0.25) / 4 = 0.3125, and the bar stands at 312 of 1000.
    const double share =
        (static_cast<double>(call) + static_cast<double>(done) / static_cast<double>(total)) / static_cast<double>(calls);
    progress_.SetPosition(static_cast<int>(share * kProgressSteps));
    const std::string samples = "выборка " + ToString(static_cast<long long>(done)) + " из " +
                                ToString(static_cast<long long>(total));
    status_.SetPanelText(0, calls > 1 ? "Прогон " + ToString(static_cast<long long>(call + 1)) + " из " +
                                            ToString(static_cast<long long>(calls)) + ": " + samples
                                      : "Моделирование: " + samples);
}

void RunView::Ended() {
    timer_->SetEnabled(false);
    // Moved out before the callbacks run: Running() is then false and a handler can start the next
    // run, while the local pointer keeps this one alive for OnEnd.
    const std::shared_ptr<OldSimulationRun> run = std::move(run_);
    run_.reset();
    const int result = run->Result();
    if (cancel_) cancel_->SetEnabled(false);
    // The worker's result decides, not Cancelled(): a cancel that comes after the last call ended
    // still counts as done.
    if (result == Ident::kDone) {
        progress_.SetPosition(kProgressSteps);
        status_.SetPanelText(0, kDoneText);
    } else if (result == Ident::kStopped) {
        status_.SetPanelText(0, kStoppedText);
        Logger::Instance()->Log(std::string(kStoppedText) + "; его результаты не записаны");
    } else {
        status_.SetPanelText(0, kFailedText);
    }
    if (OnStateChange) OnStateChange();
    if (OnEnd) OnEnd(*run);
}

}  // namespace simui
