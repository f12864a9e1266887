/*
 * Hands out the jobs of one simulation from a table, copies returned values into the statistic
 * samples and closes the run when the last job is in. CreateWorker clones the prototype and gives
 * it a first job; GetNewJob and ReturnJob then carry jobs back and forth in the asker's parameter
 * set. The table's vectors run in parallel, indexed by job number, and are guarded by lock_
 * together with the counters. Finish is reached from ReturnJob or IsFinished, and after it
 * returned jobs are turned away.
 */
#include "tasks/TaskGenerator.h"

#include <cmath>
#include <memory>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/SetReaders.h"
#include "tasks/TaskClock.h"
#include "transforms/ListParameters.h"

using setread::IntOf;
using setread::SamplesOf;

namespace {

void SetInt(ParametersSet* set, const char* key, int value) { set->Set(NewParameterInt(key, value)); }

std::uint32_t Now() { return static_cast<std::uint32_t>(TaskNow()); }

}  // namespace

TaskGenerator::TaskGenerator(Task* prototype)
    : Task(prototype),
      jobSize_(0),
      penalty_(8),
      timeout_(30),
      samples_(new std::vector<Sample*>()),
      freeSamplesOnDestroy_(true),
      doneCount_(0),
      doneSeconds_(0),
      expanded_(false) {}

int TaskGenerator::Start() {
    {
        syscore::AutoLock lock(lock_);
        if (!expanded_) return 0;
    }
    return Task::Start();
}

// The samples go with the last of the generator and the result sets that
// share them, whatever "FreeSamplesOnDestroy" says: a result taken from the
// generator is never left without its samples, and none is freed twice.
TaskGenerator::~TaskGenerator() = default;

ParametersSet* TaskGenerator::GetResult() {
    auto result = std::make_unique<ParametersSet>();
    result->Add(new ParameterSamplesList(ParamKey::ReturnSamplesList, samples_.Share()));
    // The counts are a copy made now, while the samples are shared: a result taken before Finish
    // does not see the counts change later.
    result->Add(NewParameterVectorInt(ParamKey::ReturnFailedCountList, new std::vector<int>(FailedCounts())));
    return result.release();
}

Task* TaskGenerator::Clone() { return new TaskGenerator(inner_ ? inner_->Clone() : nullptr); }

int TaskGenerator::GetNewJob(ParametersSet* job) {
    if (job == nullptr) return kNotRunning;
    if (running_.Get() == 0) {
        SetInt(job, ParamKey::ReturnGetNewJob, kNotRunning);
        return kNotRunning;
    }
    const std::uint32_t now = Now();
    syscore::AutoLock lock(lock_);
    const int jobs = static_cast<int>(state_.size());

    int free = -1;
    for (int i = 0; i < jobs && free < 0; ++i)
        if (state_[i] == 0) free = i;

    if (free >= 0) {
        // Ageing: a job out for longer than the time-out comes one step
        // nearer to being free. The free job found above is handed out even
        // when ageing frees one of a lower number.
        for (int j = 0; j < jobs; ++j)
            if (state_[j] < 0 && markers_[j].handedOut + timeout_ < now) ++state_[j];
        // With a penalty of 8 the job goes to -8, so eight ageing steps must pass before it is
        // free for another worker. A single slow answer therefore does not get it computed twice.
        state_[free] = -penalty_;
        markers_[free].handedOut = now;
        SetInt(job, ParamKey::JobNumber, free);
        SetInt(job, ParamKey::SampleNumber, size_[free]);
        SetInt(job, ParamKey::SampleNumberFrom, first_[free]);
        SetInt(job, ParamKey::ReturnGetNewJob, kJobGiven);
        return kJobGiven;
    }

    // No job is at 0 here, so this finds the first one still out; if there is none, every job is
    // done.
    int out = -1;
    for (int j = 0; j < jobs && out < 0; ++j)
        if (state_[j] <= 0) out = j;
    if (out < 0) {
        SetInt(job, ParamKey::NeedWaitTimeForNewJob, 0);
        SetInt(job, ParamKey::ReturnGetNewJob, kAllJobsDone);
        return kAllJobsDone;
    }
    const std::uint32_t elapsed = now - markers_[out].handedOut;
    std::uint32_t wait = 0;
    // With a time-out of 30 s, a job out for 10 s gives a wait of 20 s, the rest of its time. One
    // out for 65 s is aged by a step and gives 65 / 30 + 2 = 4 s, so the asker soon returns to age
    // it further or receive it.
    if (elapsed < timeout_) {
        wait = timeout_ - elapsed;
    } else {
        ++state_[out];
        wait = elapsed / timeout_ + 2;
    }
    SetInt(job, ParamKey::NeedWaitTimeForNewJob, static_cast<int>(wait));
    SetInt(job, ParamKey::ReturnGetNewJob, kJobWait);
    return kJobWait;
}

int TaskGenerator::ReturnJob(ParametersSet* job) {
    if (running_.Get() == 0 || job == nullptr) return 0;
    int n = 0, from = 0;
    std::vector<Sample*>* returned = SamplesOf(*job, ParamKey::samples);
    const bool complete =
        IntOf(*job, ParamKey::SampleNumber, n) && IntOf(*job, ParamKey::SampleNumberFrom, from) && returned != nullptr;

    syscore::AutoLock lock(lock_);
    // Tested under the lock, since Finish may have rebuilt the samples to fewer records, and the
    // record positions of a late job would no longer fit them.
    if (done_.Get() != 0) return -1;
    if (!complete) {
        LogLine("Генератор заданий: в возвращённом задании нет \"SampleNumber\", \"SampleNumberFrom\" или \"samples\"; оно пропущено");
        return 0;
    }
    const int k = JobOf(*job, "возвращённое");
    if (k < 0) return 0;

    std::vector<Sample*>& statistics = *samples_.Get();
    std::string fault;
    // Only a job that is out is accepted. When a job was handed out twice, the first matching
    // return wins and the second finds state 10, so doneCount_ counts each job once.
    if (state_[k] >= 0) {
        fault = state_[k] > 0 ? "уже выполнено" : "не было выдано";
    } else if (first_[k] != from || size_[k] != n) {
        fault = "не совпадает со своим диапазоном";
    } else if (returned->size() != statistics.size()) {
        fault = "содержит " + ToString(returned->size()) + " выборок для " + ToString(statistics.size()) + " критериев";
    } else {
        // Every sample is checked before the first value is written, so a refused job leaves the
        // statistics untouched. The copy below relies on it: each sample has n records, and from
        // and n match the job's own range.
        for (const Sample* s : *returned)
            if (s == nullptr || s->Count() != n) fault = "содержит выборку не ровно из " + ToString(n) + " значений";
    }
    if (!fault.empty()) {
        LogLine("Генератор заданий: возвращённое задание " + ToString(k) + " " + fault + "; оно пропущено");
        return 0;
    }

    for (std::size_t c = 0; c < statistics.size(); ++c) {
        Sample& target = *statistics[c];
        const Sample& values = *(*returned)[c];
        for (int i = 0; i < n; ++i) {
            target.xa(from + i, values.xa(i));
            target.xb(from + i, values.xb(i));
        }
    }
    // Comes after the copy, because returned was read from this entry of the set.
    job->Remove(ParamKey::samples);

    const std::uint32_t now = Now();
    state_[k] = kStateDone;
    markers_[k].returned = now;
    ++doneCount_;
    // handedOut is the latest hand-out, so for a job given out again the time counts from then,
    // not from the first worker.
    doneSeconds_ += static_cast<std::uint32_t>(now - markers_[k].handedOut);
    // The mean duration of a done job, with a tenth to spare and a second
    // more, in whole seconds.
    const std::uint64_t average = doneSeconds_ / static_cast<std::uint64_t>(doneCount_);
    // A mean of 20 s gives 2 + 20 + 1 = 23 s, and one of 25 s gives 28.5, cut to 28. A mean of 0
    // still gives 1, which keeps the division by timeout_ in GetNewJob valid.
    timeout_ = static_cast<unsigned>(std::floor(static_cast<double>(average) * 0.1 + static_cast<double>(average) + 1.0));
    if (doneCount_ == static_cast<int>(state_.size())) Finish();
    return 0;
}

int TaskGenerator::ReleaseJob(ParametersSet* job) {
    if (running_.Get() == 0) return -1;
    if (job == nullptr) return 0;
    syscore::AutoLock lock(lock_);
    const int k = JobOf(*job, "освобождённое");
    if (k < 0) return 0;
    // Only a job that is out goes back: a done job keeps its values.
    if (state_[k] >= 0) {
        LogLine("Генератор заданий: освобождённое задание " + ToString(k) + " не было выдано; оно пропущено");
        return 0;
    }
    // Free at once, without ageing: the next GetNewJob may hand it out.
    state_[k] = 0;
    return 0;
}

double TaskGenerator::GetProgress() {
    syscore::AutoLock lock(lock_);
    if (state_.empty()) return 100.0;
    return static_cast<double>(doneCount_) / static_cast<double>(state_.size()) * 100.0;
}

int TaskGenerator::IsFinished() {
    syscore::AutoLock lock(lock_);
    // Also ends a running generator whose table is empty, for which no ReturnJob would ever call
    // Finish.
    if (running_.Get() != 0 && doneCount_ == static_cast<int>(state_.size())) Finish();
    return done_.Get();
}

Task* TaskGenerator::CreateWorker() {
    if (inner_ == nullptr) return nullptr;
    // A request that was refused, or a run that is over, has no job to give.
    if (running_.Get() == 0) {
        LogLine("Генератор заданий: не запущен; исполнитель не создан");
        return nullptr;
    }
    // Cloned from inner_ directly, because GetInner of this class calls CreateWorker itself.
    std::unique_ptr<Task> worker(inner_->Clone());
    if (!worker) return nullptr;
    worker->SetInner(this);
    // A task that cloned this generator instead of keeping it would compute
    // for a job source nobody reads.
    if (worker->GetInner() != this) {
        LogLine("Генератор заданий: образец исполнителя не хранит источник заданий; исполнитель не создан");
        return nullptr;
    }
    // Each worker gets its own copy of the parameters, so that the job numbers and answers of one
    // do not overwrite those of another.
    std::unique_ptr<ParametersSet> set(parameters_ ? parameters_->Clone() : new ParametersSet());
    // The answer code needs no check here: GetNewJob writes it into the set, where the worker
    // finds it, be it a job, a wait or the end.
    GetNewJob(set.get());
    worker->SetParameters(set.get());
    // A worker keeps a clone of its set; one that took the set itself owns it.
    if (worker->GetParameters() == set.get()) set.release();
    Task::SetLogConfig(worker.get(), logConfig_);
    return worker.release();
}

std::vector<TaskGenerator::JobView> TaskGenerator::Jobs() const {
    syscore::AutoLock lock(lock_);
    std::vector<JobView> jobs;
    jobs.reserve(state_.size());
    for (std::size_t i = 0; i < state_.size(); ++i) jobs.push_back({first_[i], size_[i], state_[i]});
    return jobs;
}

unsigned TaskGenerator::Timeout() const {
    syscore::AutoLock lock(lock_);
    return timeout_;
}

const std::vector<Sample*>& TaskGenerator::StatisticSamples() const { return *samples_.Get(); }

std::vector<int> TaskGenerator::FailedCounts() const {
    syscore::AutoLock lock(lock_);
    return failedCounts_;
}

void TaskGenerator::Finish() {
    // The guard matters because IsFinished can come here again after the end: a second pass would
    // find no failed values left and reset the counts to zero.
    if (done_.Get() != 0) return;
    std::vector<Sample*>& statistics = *samples_.Get();
    failedCounts_.assign(statistics.size(), 0);
    for (std::size_t c = 0; c < statistics.size(); ++c) {
        Sample*& sample = statistics[c];
        if (sample == nullptr) continue;
        const int n = sample->Count();
        int failed = 0;
        for (int i = 0; i < n; ++i) failed += IsFailedStatistic(sample->xa(i)) ? 1 : 0;
        if (failed == 0) continue;
        // A sample made as the expansion makes one, of the valid values only.
        const int kept = n - failed;
        // Both counts in the header are the number of valid values: 1000 records with 3 failed
        // give 997.
        const SampleHeader header(sample->Header().Title(), SampleType::Exact, kept, kept, -1e100, 1e100, 0, 0);
        auto shorter = std::make_unique<Sample>(sample->FileName(), header, nullptr, true, nullptr, 0, false, nullptr,
                                                logConfig_);
        if (!shorter->IsLoaded()) {
            // Nothing is left out then, and the count says so.
            LogLine("Генератор заданий: выборку статистик \"" + sample->FileName() + "\" нельзя составить без " +
                    ToString(failed) + " не вычисленных значений; они остаются в ней");
            continue;
        }
        // i walks the old records and k the new ones, so the order is kept: 1.5, -1e100, 2.0
        // become 1.5 at 0 and 2.0 at 1. The second value of a record moves with its first.
        for (int i = 0, k = 0; i < n; ++i) {
            const double s = sample->xa(i);
            if (IsFailedStatistic(s)) continue;
            shorter->xa(k, s);
            shorter->xb(k, sample->xb(i));
            ++k;
        }
        LogLine("Генератор заданий: " + ToString(failed) + " из " + ToString(n) + " статистик выборки \"" +
                sample->FileName() + "\" не вычислены и исключены");
        // sample is a reference into the list, so the assignment replaces the entry itself. A
        // Sample pointer copied from the list before this point is no longer valid.
        delete sample;
        sample = shorter.release();
        failedCounts_[c] = failed;
    }
    // Set last, once the samples and counts have their final form.
    done_.Set(1);
}

void TaskGenerator::LogLine(const std::string& text) const {
    if (Logger::IsEnabled(2, logConfig_)) Logger::Instance()->Log(text);
}

// operation names the job in the log line: "возвращённое", "освобождённое".
int TaskGenerator::JobOf(const ParametersSet& job, const char* operation) const {
    // The callers hold the lock, since the bound comes from state_. With 5 jobs the numbers 0 to 4
    // pass, while -1 and 5 are logged and refused before they can index the table.
    int k = -1;
    if (!IntOf(job, ParamKey::JobNumber, k)) {
        LogLine(std::string("Генератор заданий: ") + operation + " задание без \"JobNumber\"; оно пропущено");
        return -1;
    }
    if (k < 0 || k >= static_cast<int>(state_.size())) {
        LogLine(std::string("Генератор заданий: ") + operation + " задание называет задание " + ToString(k) + " из " +
                ToString(state_.size()) + "; оно пропущено");
        return -1;
    }
    return k;
}
