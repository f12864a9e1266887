// The engine object and identification of the best-fitting law with its
// report "ident.res".
//
// The report is opened for appending around each block and closed after it,
// so successive runs follow one another; a block whose file cannot be opened
// is lost and the run goes on. Every formatted line is cut to 1023 bytes.

#include "engine/Ident.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/ValueText.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "samples/SearchCore.h"
#include "samples/Stat.h"

namespace {

Ident* g_ident = nullptr;

// A block of the report, gathered and appended whole when the block ends:
// a failed write keeps the report as it was.
class ReportBlock {
public:
    explicit ReportBlock(const std::string& fileName) : fileName_(fileName) {}
    // Runs on early returns too, so the rows gathered before a stop or a memory failure still
    // reach the report.
    ~ReportBlock() {
        std::string error;
        if (!platform::AppendWhole(fileName_, text_, error)) Logger::Instance()->Log(error);
    }
    ReportBlock(const ReportBlock&) = delete;
    ReportBlock& operator=(const ReportBlock&) = delete;

    // Text added here is not cut; only what passes through Printf is limited by its line buffer.
    void Put(const std::string& text) { text_ += text; }
    // The attribute counts the implicit object as argument 1, so the format is 2 and its values
    // start at 3.
    __attribute__((format(printf, 2, 3))) void Printf(const char* format, ...) {
        char line[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        Put(line);
    }

private:
    // A reference, not a copy: the string must outlive the block, which writes to it in its
    // destructor.
    const std::string& fileName_;
    std::string text_;
};

// False for infinities and also for a value that is not a number, because every comparison with
// one fails.
bool Finite(double m) { return std::fabs(m) < 1e100; }

// Strictly greater; a measure that is not a number never wins, but a number
// replaces a best that is not one.
bool Better(double m, double best) { return m > best || (std::isnan(best) && !std::isnan(m)); }

// Equality counts as not rejected: P of 0.05 at level 0.05 passes.
const char* Verdict(double P, double significance) { return P >= significance ? "не отвергается" : "отвергается"; }

void WriteHeader(const std::string& report, const StatOpt& options, int goal) {
    ReportBlock out(report);
    out.Put("\nИдентификация\n");
    out.Put("-------------\n");
    out.Put(std::string("\nОценивание:             ") + EstimationMethodName(options.est_meth));
    out.Put(std::string("\nКритерий идентификации: ") + IdentificationGoalName(GlobalOptions.IdentCrit));
    out.Put(std::string("\nГипотеза:               ") + HypothesisKindName(options.hypothesis));
    out.Printf("\nУровень значимости:     %g", options.significance);
    // The weights enter the measure only under this goal, so they are listed only here, without
    // the statistics of weight zero.
    if (goal == 1) {
        out.Put("\nКритерии согласия:\n");
        for (int i = 0; i < Stat::kStatistics; ++i)
            if (options.W[i] != 0) out.Printf("%-30s %6.3f \n", GoodnessOfFitStatisticName(i), options.W[i]);
    }
    out.Put("\n");
}

// A quantile of a censored or grouped sample may be an open end, or the
// mean of one and a finite bound (5e99 and about).
void WritePercentagePoints(ReportBlock& out, const Sample& s) {
    auto Q = [&s](double p) {
        const double q = s.IntervalQuantile(p);
        // Anything from 1e99 up becomes 1e100, and likewise below zero, so the mean of 2 and
        // 1e100, about 5e99, prints the same as a fully open end.
        return FormatValue("%f", q >= 1e99 ? 1e100 : q <= -1e99 ? -1e100 : q);
    };
    // The temporary strings live until the whole call ends, so their c_str pointers hold while the
    // line is formatted.
    out.Printf("\nВерхние Процентные точки:\n 0.85\t %s \n 0.9\t %s \n 0.95\t %s \n 0.975\t %s \n 0.99\t %s\n 0.995\t %s",
               Q(0.85).c_str(), Q(0.9).c_str(), Q(0.95).c_str(), Q(0.975).c_str(), Q(0.99).c_str(), Q(0.995).c_str());
    out.Printf("\nНижние Процентные точки:\n 0.005\t %s \n 0.01\t %s \n 0.025\t %s \n 0.05\t %s \n 0.1\t %s\n 0.15\t %s",
               Q(0.005).c_str(), Q(0.01).c_str(), Q(0.025).c_str(), Q(0.05).c_str(), Q(0.1).c_str(), Q(0.15).c_str());
}

}  // namespace

Ident* GetIdent() { return g_ident; }
void SetIdent(Ident* ident) { g_ident = ident; }

Ident::Ident() : first_(std::make_unique<LogConfig>()), second_(std::make_unique<LogConfig>()),
                 third_(std::make_unique<LogConfig>()) {
    first_->SetLevel(2);
    second_->SetLevel(5);
    third_->SetLevel(2);
}

Ident::~Ident() { SetOwnGroupPoints({}); }

// A null current sample is passed on, and Identify then takes every registered sample.
int Ident::IdentifyCurrent() {
    return IdentifyOne(SampleManagerImpl::Instance().GetCurrent(), DistrManagerImpl::Instance()->GetCurrent());
}

// A null law makes a list with one null entry, which ends in kNothingToDo.
int Ident::IdentifyOne(Sample* sample, Distribution* law) { return Identify(sample, std::vector<Distribution*>{law}); }

int Ident::Identify(Sample* sample, const std::vector<Distribution*>& laws) {
    std::vector<Sample*> samples;
    if (sample != nullptr) {
        samples.push_back(sample);
    } else {
        SampleManagerImpl& registry = SampleManagerImpl::Instance();
        for (auto it = registry.Begin(); it != registry.End(); ++it) samples.push_back(it->sample);
    }
    return WriteIdentificationReport(samples, laws);
}

int Ident::WriteIdentificationReport(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws) {
    return Identification(samples, laws, nullptr);
}

int Ident::WriteIdentificationReport(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws,
                                     WorkerRun& run) {
    return Identification(samples, laws, &run);
}

// Fills the matrix m, one row per sample and one column per law, and keeps the index of the best
// entry of each row and column as it goes. The closing tables are printed from these alone,
// without refitting.
int Ident::Identification(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws,
                          WorkerRun* run) {
    const std::string report = run != nullptr ? run->reportFileName : std::string(kReportFileName);
    // The total for the progress calls counts only pairs that will be fitted: three samples, one
    // of them null, against four laws give 8.
    int fits = 0, fitsDone = 0;
    for (const Sample* sample : samples)
        if (sample != nullptr)
            for (const Distribution* law : laws) fits += law != nullptr ? 1 : 0;
    // The first usable indexes serve as starting values for the best ones, so a best index never
    // points at a null entry and can be dereferenced without a test.
    int firstSample = -1, firstLaw = -1;
    for (std::size_t k = 0; k < samples.size() && firstSample < 0; ++k)
        if (samples[k] != nullptr) firstSample = static_cast<int>(k);
    for (std::size_t j = 0; j < laws.size() && firstLaw < 0; ++j)
        if (laws[j] != nullptr) firstLaw = static_cast<int>(j);
    // Leaves before the header is written, so a refused run adds nothing to the report.
    if (firstSample < 0 || firstLaw < 0) return kNothingToDo;

    EngineBusyScope busy;
    std::vector<int> bestLaw, bestSample;
    std::vector<std::vector<double>> m;
    std::unique_ptr<StatOpt> options;
    // The tables are allocated before the header, so running out of memory here also leaves the
    // report as it was.
    try {
        bestLaw.assign(samples.size(), firstLaw);
        bestSample.assign(laws.size(), firstSample);
        m.assign(samples.size(), std::vector<double>(laws.size(), 0.0));
        options = std::make_unique<StatOpt>();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return kOutOfMemory;
    }
    // Any "IdentCrit" other than 1 is treated as 0.
    const int goal = GlobalOptions.IdentCrit == 1 ? 1 : 0;
    WriteHeader(report, *options, goal);

    for (std::size_t k = 0; k < samples.size(); ++k) {
        Sample* sample = samples[k];
        if (sample == nullptr) continue;
        if (run == nullptr) SampleManagerImpl::Instance().SetCurrent(sample);
        // The temporary block is destroyed at the end of this statement, which puts the heading
        // into the file before WriteSummary is given the same file name.
        ReportBlock(report).Printf("\n--- %d ---\n", static_cast<int>(k));
        sample->WriteSummary(report);
        {
            // Stays open over all laws of the sample; the inner braces end it, and so append its
            // rows, before the next sample's heading is written.
            ReportBlock out(report);
            WritePercentagePoints(out, *sample);
            out.Printf("\n%-30s \t%s\t%s\n", "Распределение", "Значение критерия", "Гипотеза");
            out.Printf("\n%s", sample->FileName().c_str());
            for (std::size_t j = 0; j < laws.size(); ++j) {
                Distribution* law = laws[j];
                if (law == nullptr) continue;
                if (run == nullptr) DistrManagerImpl::Instance()->SetCurrent(law);
                // A fit on 10^6 values takes seconds: the stop is looked at between fits.
                if (run != nullptr && GuiWaitStopCheck::StopRequested()) return kStopped;
                std::unique_ptr<Stat> stat;
                // A failed allocation leaves stat null, and the test below handles it like a Stat
                // that is not ready.
                try {
                    stat = std::make_unique<Stat>(sample, law, options.get());
                } catch (const std::bad_alloc&) {
                }
                if (!stat || !stat->ready) {
                    ReportOutOfMemory();
                    return kOutOfMemory;
                }
                stat->logConfig = first_.get();
                double& measure = m[k][j];
                measure = static_cast<double>(stat->EstimateTestAndPlot());
                GetEngineUi().ProcessMessages();
                if (run != nullptr && run->progress) run->progress(++fitsDone, fits);
                // Needed under both goals: it gives the verdict column, and under goal 1 it also
                // replaces the estimation's value as the measure.
                const double P = static_cast<double>(stat->WeightedSignificance());
                if (goal == 1) measure = P;
                // The first law is compared with itself and stays; later ones must be strictly
                // better. Measures 0.2, 0.7, 0.7 give index 1, so the earlier of equals wins. The
                // zeros m started with are never compared, as the best index always names a fit
                // already done.
                if (Better(measure, m[k][static_cast<std::size_t>(bestLaw[k])])) bestLaw[k] = static_cast<int>(j);
                const std::size_t s = static_cast<std::size_t>(bestSample[j]);
                // The same down the column: the current best sample of this law was fitted in an
                // earlier pass or is this one.
                if (Better(measure, m[s][j])) bestSample[j] = static_cast<int>(k);
                // A fit without a finite measure gets no row, but its estimation problem is still
                // printed below.
                if (Finite(measure))
                    out.Printf("\n%-30s \t%-8.5g \t%s\t\t%-100s", law->GetName(1).c_str(), measure,
                               Verdict(P, options->significance), law->GetText().c_str());
                if (!stat->estimationProblem.empty()) out.Put("\n" + law->GetName(1) + ": " + stat->estimationProblem);
            }
            Distribution* best = laws[static_cast<std::size_t>(bestLaw[k])];
            // Written now because the next sample's fits overwrite the law's estimates, which its
            // text carries.
            sample->AppendToResults("");
            sample->AppendToResults(sample->FileName());
            sample->AppendToResults("Наилучшее :");
            sample->AppendToResults(best->GetDescription(1));
            sample->AppendToResults("Имя для .ini-файла:");
            sample->AppendToResults(best->GetText());
            sample->AppendToResults(std::string(38, '='));
            out.Put("\n\n");
            // The loop left the last law current, so the best one is set again; a worker run
            // reports indexes instead, since its caller holds the lists.
            if (run == nullptr) {
                DistrManagerImpl::Instance()->SetCurrent(best);
            } else {
                run->lastSample = static_cast<int>(k);
                run->lastBestLaw = bestLaw[k];
            }
        }
    }

    // Opened after the last sample's block has closed, so the summary follows all the rows; it is
    // appended on return.
    ReportBlock out(report);
    out.Put("\nРезультаты идентификации\n");
    out.Put("--------------------------\n");
    out.Printf("\n\n%-25s %-25s \t%s\n", "Выборка", "Распределение", "Критерий");
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (samples[k] == nullptr) continue;
        const std::size_t b = static_cast<std::size_t>(bestLaw[k]);
        // When even the best measure is not finite, the sample is left out of the table.
        if (Finite(m[k][b]))
            out.Printf("\n%-25s %-25s \t%-8.5g", samples[k]->FileName().c_str(), laws[b]->GetName(1).c_str(), m[k][b]);
    }
    // The best samples are tracked under both goals but printed only for this one. A law with
    // significances 0.3 and 0.6 on two samples is listed with the second.
    if (goal == 1) {
        out.Printf("\n\n%-25s %-25s \t%s\n", "Распределение", "Выборка", "Критерий");
        for (std::size_t j = 0; j < laws.size(); ++j) {
            if (laws[j] == nullptr) continue;
            const std::size_t s = static_cast<std::size_t>(bestSample[j]);
            if (Finite(m[s][j]))
                out.Printf("\n%-25s %-25s \t%-8.5g", laws[j]->GetName(1).c_str(), samples[s]->FileName().c_str(), m[s][j]);
        }
    }
    return kDone;
}
