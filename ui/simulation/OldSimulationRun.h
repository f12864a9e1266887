#pragma once
// An older simulation window's run on a worker thread.
//
// The window gives the run copies of its laws (Keep) and the engine calls
// to make in turn (Add), each on those copies, so that nothing the user or
// another window does meanwhile (editing or deleting a law) reaches them.
// The worker makes the calls one after another until one does not end with
// Ident::kDone; inside them the engine's stop check answers true once the
// run is cancelled or the program exits (analysisui::StartRunThread). Each
// engine call writes its results only when it runs to its end.
//
// RunView is the window's side: a progress bar and a status bar that follow
// the run, an "Отмена" that stops it, closing that stops it and waits for
// the worker, and the texts of its end. The window holds the run, never the
// thread, and reads the run on the GUI thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Distribution;

namespace toolkit {
class Button;
class Form;
class ProgressBar;
class StatusBar;
class Timer;
}  // namespace toolkit

namespace simui {

class OldSimulations;

class OldSimulationRun {
public:
    using Call = std::function<int(OldSimulations& engine)>;
    // The i-th (from 0) of a series of calls.
    using SeriesCall = std::function<int(OldSimulations& engine, std::int64_t i)>;

    OldSimulationRun();
    ~OldSimulationRun();
    OldSimulationRun(const OldSimulationRun&) = delete;
    OldSimulationRun& operator=(const OldSimulationRun&) = delete;

    // Before the start: a copy of the law, logging as the law does, owned by
    // the run for its calls.
    Distribution* Keep(const Distribution& law);
    void Add(Call call);
    // count calls, made on the worker only when their turn comes.
    void AddSeries(std::int64_t count, SeriesCall call);
    // Starts the worker on the seam installed now; false, with nothing
    // started, when the thread could not start.
    static bool Start(const std::shared_ptr<OldSimulationRun>& run);

    // From any thread: the call under way stops before its next sample and
    // no further call begins.
    void Cancel() { stop_ = true; }
    bool Cancelled() const { return stop_; }
    // True once the worker has left the engine.
    bool Finished() const { return finished_; }
    // Once finished: Ident::kDone when every call ran to its end,
    // Ident::kStopped when the run was stopped, else the failed call's result.
    int Result() const { return result_; }
    std::int64_t CallsDone() const { return callsDone_; }
    std::int64_t Calls() const { return callCount_; }
    // Of the call under way.
    std::int64_t SamplesDone() const { return samplesDone_; }
    std::int64_t Samples() const { return samples_; }

private:
    class Ui;
    void Work(OldSimulations& engine);

    std::vector<std::unique_ptr<Distribution>> laws_;
    struct Series {
        std::int64_t count;
        SeriesCall call;
    };
    std::vector<Series> calls_;
    std::int64_t callCount_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> result_{0};
    std::atomic<std::int64_t> callsDone_{0};
    std::atomic<std::int64_t> samplesDone_{0};
    std::atomic<std::int64_t> samples_{0};
};

class RunView {
public:
    // The state's texts in the status bar's first panel; the stopped one is
    // also logged.
    static constexpr char kDoneText[] = "Моделирование завершено";
    static constexpr char kStoppedText[] = "Моделирование прервано до завершения";
    static constexpr char kFailedText[] = "Моделирование не выполнено; причина в журнале";

    // Follows runs in the form's controls; `cancel` is enabled while a run
    // can still be stopped (none: the window stops the run itself).
    RunView(toolkit::Form& form, toolkit::ProgressBar& progress, toolkit::StatusBar& status, toolkit::Button* cancel);
    // A run still on is stopped; its thread ends on its own.
    ~RunView();
    RunView(const RunView&) = delete;
    RunView& operator=(const RunView&) = delete;

    bool Running() const { return run_ != nullptr; }
    // Starts the run and follows it; false, with the failure shown, when
    // its thread could not start.
    bool Start(const std::shared_ptr<OldSimulationRun>& run);
    // "Отмена": asks the run to stop; its end is shown when the worker
    // has left.
    void Cancel();
    // Closing: stops the run and waits a few seconds for the worker,
    // serving the GUI thread meanwhile; a worker still in a long step ends on
    // its own later.
    void StopForClose();

    // After a run started or ended: the window enables its commands.
    std::function<void()> OnStateChange;
    // After the end of a run was shown.
    std::function<void(const OldSimulationRun& run)> OnEnd;

private:
    void Tick();
    void Ended();

    toolkit::ProgressBar& progress_;
    toolkit::StatusBar& status_;
    toolkit::Button* cancel_;
    toolkit::Timer* timer_;
    std::shared_ptr<OldSimulationRun> run_;
};

}  // namespace simui
