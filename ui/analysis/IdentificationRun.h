#pragma once
// The identification of the older analysis window on a worker thread.
//
// The worker fits copies of the samples and laws, so that nothing the user
// does meanwhile (deleting a sample, editing a law) reaches the objects it
// works on, and writes its reports to temporary files. Only a run that ended
// is taken back on the GUI thread (Apply): the estimates go to the laws still
// registered, the last sample and its best law become current and the
// reports are appended to "ident.res" and the samples' results files. A
// stopped run leaves all of them as they were.
//
// The window holds the run, never the thread (RunThread).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "samples/SampleManager.h"

class Distribution;
class Sample;

namespace analysisui {

class IdentificationRun {
public:
    // On the GUI thread: copies the samples and laws (null entries kept as
    // such) and starts the worker. Null when the thread could not start.
    static std::shared_ptr<IdentificationRun> Start(const std::vector<Sample*>& samples,
                                                    const std::vector<Distribution*>& laws);
    ~IdentificationRun();
    IdentificationRun(const IdentificationRun&) = delete;
    IdentificationRun& operator=(const IdentificationRun&) = delete;

    // Asks the worker to stop; it ends after the fit under way.
    void Cancel() { stop_ = true; }
    bool Cancelled() const { return stop_; }
    // True once the worker has left the engine.
    bool Finished() const { return finished_; }
    int FitsDone() const { return done_; }
    int Fits() const { return total_; }
    // The engine's result (Ident::kDone, ...); meaningful once finished.
    int Result() const { return result_; }
    // On the GUI thread, once finished: takes the results of a run that was
    // done and not stopped (see above); true when it did.
    bool Apply();

private:
    IdentificationRun() = default;
    void Work();
    void RemoveTemporaries();

    std::vector<std::unique_ptr<Sample>> samples_;
    std::vector<std::unique_ptr<Distribution>> laws_;
    std::vector<SampleRef> sampleRefs_;
    std::vector<LawRef> lawRefs_;
    std::vector<std::string> resultsFiles_;  // the samples' own, "" for none
    std::vector<std::string> temporaries_;   // the copies', "" for none
    std::string report_;
    int lastSample_ = -1;
    int lastBestLaw_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<int> result_{0};
    bool applied_ = false;
};

}  // namespace analysisui
