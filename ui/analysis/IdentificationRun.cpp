/*
 * Runs an identification on private copies and merges its outcome into the registered objects
 * afterwards. The GUI thread prepares copies, registry references and temporary file names, then
 * starts the worker, which fits the copies and leaves its result in the run's fields. Setting the
 * finished flag hands those fields back, and the GUI thread must see it set before it merges them.
 * Samples, references and file names share one index, as do laws and their references, so the
 * engine's indices lead back to the registered objects.
 */
#include "ui/analysis/IdentificationRun.h"

#include <filesystem>
#include <functional>
#include <set>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "platform/WholeFile.h"
#include "samples/Sample.h"
#include "ui/analysis/RunThread.h"

namespace analysisui {

namespace {

// The engine's calls on the worker: a fit is shown by the GUI thread's
// interface while the worker waits (given up when the run is stopped first).
class WorkerEngineUi : public EngineUi {
public:
    void ShowFit(Sample& sample, Distribution& law, bool lawIntervals) override {
        RunOnGuiThread([&] { GetEngineUi().ShowFit(sample, law, lawIntervals); });
    }
    // Declines without asking, so the worker opens no dialog.
    bool ConfirmRemoval(const std::string&, std::string&, int&) override { return false; }
    void ProcessMessages() override {}
};

// Short names in the working folder, beside "ident.res", of this process
// (its GUI thread's number) and this run.
std::string TemporaryName(const std::string& what) {
    // The counter rises with each name, not each run: on thread 1234 the first two calls, with "r"
    // and "s", give "~ident1234_0r.run" and "~ident1234_1s.run". It is a plain int, so names must
    // be made on one thread.
    static int runs = 0;
    return "~ident" + ToString(static_cast<long long>(CurrentThreadId())) + "_" + ToString(runs++) + what + ".run";
}

// The error code overload reports failure without throwing, so a file that was never written is no
// problem, even from the destructor.
void RemoveFile(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(platform::ToOsPath(name), error);
}

// Appends the temporary's text to the file; a failure is logged.
void AppendTemporary(const std::string& temporary, const std::string& file) {
    std::string text, error;
    // An unreadable or empty temporary is skipped without a log entry; only a failed append is
    // logged.
    if (!platform::ReadWholeFile(temporary, text) || text.empty()) return;
    if (!platform::AppendWhole(file, text, error)) Logger::Instance()->Log(error);
}

}  // namespace

std::shared_ptr<IdentificationRun> IdentificationRun::Start(const std::vector<Sample*>& samples,
                                                            const std::vector<Distribution*>& laws) {
    std::shared_ptr<IdentificationRun> run(new IdentificationRun);
    const SampleManagerImpl& sampleRegistry = SampleManagerImpl::Instance();
    const DistrManagerImpl& lawRegistry = *DistrManagerImpl::Instance();
    run->report_ = TemporaryName("r");
    for (Sample* sample : samples) {
        run->sampleRefs_.push_back(sampleRegistry.Ref(sample));
        run->resultsFiles_.push_back(sample ? sample->ResultsFileName() : std::string());
        std::unique_ptr<Sample> copy(sample ? sample->Clone() : nullptr);
        std::string temporary;
        // The copy is redirected to a temporary so that the worker does not write to the sample's
        // own results file; a sample without one keeps an empty entry here.
        if (copy && !copy->ResultsFileName().empty()) {
            temporary = TemporaryName("s");
            copy->SetResultsFileName(temporary);
        }
        run->temporaries_.push_back(temporary);
        run->samples_.push_back(std::move(copy));
    }
    for (Distribution* law : laws) {
        run->lawRefs_.push_back(lawRegistry.Ref(law));
        run->laws_.emplace_back(law ? law->Clone() : nullptr);
        // The copy logs as the registered law does.
        if (law && run->laws_.back()) run->laws_.back()->SetLogConfig(law->GetLogConfig());
    }
    IdentificationRun* self = run.get();
    // Started last, because the worker reads the vectors filled above. If it fails, the run is
    // destroyed with its finished flag unset, and no file is touched.
    if (!StartRunThread(run, {[self] { self->Work(); }, [self] { self->Cancel(); }, [self] { return self->Cancelled(); }}))
        return nullptr;
    return run;
}

IdentificationRun::~IdentificationRun() { RemoveTemporaries(); }

void IdentificationRun::Work() {
    Ident* ident = GetIdent();
    if (ident == nullptr) {
        result_ = Ident::kNothingToDo;
        finished_ = true;
        return;
    }
    std::vector<Sample*> samples;
    std::vector<Distribution*> laws;
    for (auto& s : samples_) samples.push_back(s.get());
    for (auto& l : laws_) laws.push_back(l.get());
    Ident::WorkerRun run;
    run.reportFileName = report_;
    run.progress = [this](int done, int total) {
        done_ = done;
        total_ = total;
    };
    WorkerEngineUi ui;
    // The interface is a local object, so it must be unset again before this function returns.
    SetThreadEngineUi(&ui);
    const int result = ident->WriteIdentificationReport(samples, laws, run);
    SetThreadEngineUi(nullptr);
    lastSample_ = run.lastSample;
    lastBestLaw_ = run.lastBestLaw;
    result_ = result;
    // Must stay the last write: the sample and law indices are plain ints, and this atomic store
    // makes them visible to the GUI thread.
    finished_ = true;
}

bool IdentificationRun::Apply() {
    // A stop requested after the last fit still discards the results, and a second call cannot
    // append the reports twice.
    if (!finished_ || applied_ || stop_ || result_ != Ident::kDone) return false;
    applied_ = true;
    DistrManagerImpl& lawRegistry = *DistrManagerImpl::Instance();
    SampleManagerImpl& sampleRegistry = SampleManagerImpl::Instance();
    // Every law ends with the estimates of the last sample, as a run on the
    // registered laws leaves them.
    for (std::size_t j = 0; j < laws_.size(); ++j) {
        Distribution* law = lawRegistry.Get(lawRefs_[j]);
        const Distribution* fitted = laws_[j].get();
        if (law == nullptr || fitted == nullptr) continue;
        // The registered law may have been edited since the copy was made; with 2 parameters
        // against 3 fitted ones, only the first 2 are taken over.
        const int n = std::min(law->GetParameterCount(), fitted->GetParameterCount());
        for (int i = 0; i < n; ++i) {
            law->SetParameter(i, fitted->GetParameter(i));
            law->SetEstimated(i, fitted->GetEstimated(i));
        }
    }
    if (lastSample_ >= 0)
        if (Sample* sample = sampleRegistry.Get(sampleRefs_[static_cast<std::size_t>(lastSample_)]))
            sampleRegistry.SetCurrent(sample);
    if (lastBestLaw_ >= 0)
        if (Distribution* best = lawRegistry.Get(lawRefs_[static_cast<std::size_t>(lastBestLaw_)]))
            lawRegistry.SetCurrent(best);
    AppendTemporary(report_, Ident::kReportFileName);
    std::set<std::string> appended;
    for (std::size_t k = 0; k < temporaries_.size(); ++k)
        if (!temporaries_[k].empty() && appended.insert(temporaries_[k]).second)
            AppendTemporary(temporaries_[k], resultsFiles_[k]);
    // Comes after the appends, which read these files; the destructor's repeated removal then
    // finds nothing.
    RemoveTemporaries();
    return true;
}

void IdentificationRun::RemoveTemporaries() {
    // Only once the worker has left the files.
    if (!finished_) return;
    RemoveFile(report_);
    for (const std::string& temporary : temporaries_)
        if (!temporary.empty()) RemoveFile(temporary);
}

}  // namespace analysisui
