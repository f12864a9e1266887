// The distributions of the goodness-of-fit statistics of a fitted law, with
// the checkpoint file ".datsr" from which an interrupted run goes on; and
// the batch form of the same run over the laws of one record.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "engine/ParametrsForModeling.h"
#include "engine/SimulationCheckpoint.h"
#include "engine/SimulationSupport.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/Stat.h"
#include "tasks/TaskClock.h"

namespace {

// The same index k runs through the options' W, the tags, the statistics of Stat and the
// checkpoint's W and names, so these have to keep one order.
constexpr int kSelectable = kCheckpointStatistics;
// Opens the file name of each statistic sample. Index 1 is replaced by "S_chi2_Nik" when the Nik
// option is set.
constexpr const char* kTags[kSelectable] = {"S_lr", "S_chi2", "S_kolm", "S_smir", "S_om_s", "S_om_b"};

// What a run takes from its caller.
struct Run {
    // The law that is fitted to every sample. Under H0 it is the same object as h1, which is why
    // it is restored before each draw.
    Distribution* h0 = nullptr;
    Distribution* h1 = nullptr;  // the law the samples are drawn from
    bool underH0 = true;
    // Held in 64 bits, but the run refuses values above INT32_MAX.
    std::int64_t N = 0;
    std::int64_t n = 0;
    int seed = 0;
    bool checkpoints = false;
    bool resume = false;
    // Read only when resuming; a fresh run builds its own checkpoint name from its settings.
    std::string checkpointName;
    std::int64_t skipDraws = 0;   // fresh run: draws skipped before the first sample
    std::int64_t reseedWith = 0;  // fresh run: seeds again with this when positive
    std::string startText;        // the last field of titles and names
    bool batch = false;           // index of a shape parameter as a fixed-width number; "Echo" untouched
    // Must be set and must outlive the run, since it is dereferenced without a test.
    const StatOpt* options = nullptr;
};

// Types 1 to 7 map to the table shifted by one, so 1 gives "AOG" and 7 gives "MIN"; anything else,
// 0 included, gives "NONGROUP".
const char* GroupingCode(int type) {
    static const char* const codes[] = {"AOG", "EPG", "EFG", "EG0", "EG1", "OWN", "MIN"};
    return type >= 1 && type <= 7 ? codes[type - 1] : "NONGROUP";
}

// Lists the kinds of the estimated parameters in parameter order, each with its comma: kinds 1 and
// 2 give "SH,SC,". The text enters the sample names, which a resumed run compares, so a change
// here makes earlier checkpoints refuse to resume.
std::string KindList(const Distribution& law, bool batch) {
    std::string out;
    for (int i = 0; i < law.GetParameterCount(); ++i) {
        if (law.GetEstimated(i) == 0) continue;
        switch (law.GetParameterKind(i)) {
        case 1: out += "SH,"; break;
        case 2: out += "SC,"; break;
        case 4: out += "L,"; break;
        case 8: out += "R,"; break;
        case 16: out += "M,"; break;
        case 32: out += "F" + (batch ? ToFixedWidthString(i) : std::to_string(i)) + ","; break;
        case 64: out += "SHL,"; break;
        case 128: out += "SHR,"; break;
        case 256: out += "SCR,"; break;
        default: break;
        }
    }
    return out;
}

// Gives local time with a blank-padded day and a newline at the end, such as "Thu Jan  1 00:00:00
// 1970" where local time is UTC. localtime_r fills the local struct, so no static buffer is shared
// between threads.
std::string CalendarText(std::time_t t) {
    std::tm parts{};
    localtime_r(&t, &parts);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y\n", &parts);
    return buffer;
}

// One character per parameter, so a law with the first and third of three estimated gives "101".
// The checkpoint stores this text, and a resumed run must match it.
std::string Flags(const Distribution& law) {
    std::string out;
    for (int i = 0; i < law.GetParameterCount(); ++i) out += law.GetEstimated(i) != 0 ? '1' : '0';
    return out;
}

// The name is later joined to the checkpoint's folder, so anything with a separator, and the two
// dot names, are refused to keep the file in that folder.
bool PlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Draws samples from h1, fits h0 to each and stores one value per selected statistic at the
// sample's index. A resumed run loads the half-filled samples, moves the generator past the draws
// already used and enters the same loop at sample j0. The settings are checked against the
// checkpoint first, because values from two different runs must not end up in one sample.
int RunStatistics(Ident& ident, const Run& run) {
    LogConfig* first = ident.FirstThreshold();
    LogConfig* second = ident.SecondThreshold();
    Distribution* h0 = run.h0;
    Distribution* h1 = run.h1;
    const StatOpt& options = *run.options;
    const std::int64_t N = run.N, n = run.n;
    EngineBusyScope busy;
    simulation::RunGuard guard({h0, h1});
    // The work header takes n as a 32-bit number. The limit also keeps the draw count i * n below
    // 2^62, so it fits in 64 bits.
    if (N < 1 || n < 1 || N > INT32_MAX || n > INT32_MAX) {
        simulation::LogAt(3, first, "Моделирование статистик: неверные N или n");
        return Ident::kNothingToDo;
    }

    bool selected[kSelectable];
    for (int k = 0; k < kSelectable; ++k) selected[k] = options.W[k] > 0;
    const std::string groupCode = GroupingCode(options.gr_type);
    const int P = h0->EstimatedParameterCount();
    const std::string kinds = KindList(*h0, run.batch);
    // Taken while h0 still has its starting parameters; after a fit the names would differ and no
    // longer match on resuming.
    const std::string d0 = h0->GetDescription(1), d1 = h1->GetDescription(1);
    const std::string n0 = simulation::FileNamePart(d0), n1 = simulation::FileNamePart(d1);
    const char hyp = run.underH0 ? '0' : '1';

    // The names and titles the run builds itself.
    std::string titles[kSelectable], names[kSelectable];
    std::string checkpointName = "SR";
    for (int k = 0; k < kSelectable; ++k) {
        if (!selected[k]) continue;
        const char* display = k == 1 && options.Nik != 0 ? "Хи-квадрат Пирсона c попр.Никулина"
                                                         : GoodnessOfFitStatisticName(k);
        const std::string tag = k == 1 && options.Nik != 0 ? "S_chi2_Nik" : kTags[k];
        titles[k] = simulation::Format(
            "G(%slH%c); H0 %s H1 %s  N=%" PRId64 " ; n=%" PRId64 " ; P=%d , %s м.о. %d RND %d %s %d %s", display, hyp,
            d0.c_str(), d1.c_str(), N, n, P, kinds.c_str(), options.est_meth, run.seed, groupCode.c_str(),
            options.gr_numb, run.startText.c_str());
        // The likelihood-ratio name under H0 has one blank before "N=".
        const char* gap = k == 0 && run.underH0 ? " " : "  ";
        names[k] = simulation::Format(
            "G[%s;G(%slH%c); H0 %s H1 %s%sN=%" PRId64 " ; n=%" PRId64 " ; P=%d , %s м.о. %d RND %d %s %d %s.dat",
            tag.c_str(), display, hyp, n0.c_str(), n1.c_str(), gap, N, n, P, kinds.c_str(), options.est_meth,
            run.seed, groupCode.c_str(), options.gr_numb, run.startText.c_str());
        checkpointName += std::string(" ") + display;
    }
    checkpointName += " " + groupCode + "  " + ToFixedWidthString(options.gr_numb) + " " + n0 + " " + n1 + " " +
                      ToFixedWidthString(static_cast<double>(N)) + " " +
                      ToFixedWidthString(static_cast<double>(n)) + " " + ToFixedWidthString(P) + " " +
                      ToFixedWidthString(options.est_meth) + " " + ToFixedWidthString(run.seed) + ".datsr";

    // Starting step between checkpoints, in samples: N = 50000 gives 5000, N = 20000 gives 1000. A
    // resumed run takes the step from its file, and the measured speed may change it later.
    std::int64_t bkStep = N > 20000 ? N / 10 : 1000;
    std::int64_t j0 = 0;
    std::string folder;
    if (run.resume) {
        // A checkpoint must describe this very run, and its statistic
        // samples must be plain files beside it under the names the run
        // builds itself; anything else is refused before a file is touched.
        checkpointName = run.checkpointName;
        Checkpoint c;
        std::string error;
        bool ok = !checkpointName.empty() && ReadCheckpoint(checkpointName, c, error);
        if (checkpointName.empty()) error = "не задано имя файла";
        if (ok) {
            std::string reason;
            // The first difference found names the reason in the log. The rnd_step test comes
            // after n has been matched, so the division is by a value already known to be at least
            // 1.
            if (c.N != N) reason = "N";
            else if (c.n != n) reason = "n";
            else if (c.seed != run.seed) reason = "rnd_ini";
            else if (c.estMeth != options.est_meth) reason = "est_meth";
            else if (c.grType != options.gr_type) reason = "gr_type";
            else if (c.grNumb != options.gr_numb) reason = "gr_numb";
            else if (c.trueH != (run.underH0 ? 0 : 1)) reason = "true_H";
            else if (c.Nik != options.Nik) reason = "WNik";
            else if (c.dh0 != h0->GetText()) reason = "DH0";
            else if (c.dh1 != h1->GetText()) reason = "DH1";
            else if (c.ip0 != Flags(*h0)) reason = "ipDH0";
            else if (c.ip1 != Flags(*h1)) reason = "ipDH1";
            else if (c.rndStep < 0 || c.rndStep % n != 0 || c.rndStep / n > N) reason = "rnd_step";
            else if (c.bkStep < 1) reason = "bk_step";
            for (int k = 0; k < kSelectable && reason.empty(); ++k) {
                // A selected statistic must carry exactly the name this run would build, and one
                // not selected must have an empty name, so a checkpoint with another choice of
                // statistics is refused.
                if (c.W[k] != static_cast<int>(options.W[k])) reason = "W" + std::to_string(k);
                else if (selected[k] ? (!PlainFileName(c.names[k]) || c.names[k] != names[k]) : !c.names[k].empty())
                    reason = "W" + std::to_string(k) + "Sampl";
            }
            if (!reason.empty()) {
                ok = false;
                error = "не совпадает " + reason;
            }
            bkStep = c.bkStep;
            // The file counts random draws, not samples: with n = 50 a rnd_step of 50050 means
            // 1001 finished samples, and the loop goes on at index 1001.
            j0 = c.rndStep / n;
        }
        if (!ok) {
            simulation::LogAt(3, first, "Моделирование не продолжено по файлу " + checkpointName + ": " + error);
            return Ident::kNothingToDo;
        }
        // The folder keeps its last slash, so the names can be appended directly. Without a slash
        // it stays empty and the samples are looked for in the current folder.
        const std::size_t slash = checkpointName.find_last_of("/\\");
        if (slash != std::string::npos) folder = checkpointName.substr(0, slash + 1);
    }
    // A resumed run goes on writing checkpoints even when the caller did not ask for them.
    const bool writeCheckpoints = run.resume || run.checkpoints;

    if (!run.batch) GlobalOptions.Echo = 0;
    GlobalOptions.NuclearEstimate = 0;

    std::unique_ptr<Sample> samples[kSelectable];
    for (int k = 0; k < kSelectable; ++k) {
        if (!selected[k]) continue;
        if (run.resume) {
            samples[k] = std::make_unique<Sample>(folder + names[k], true, first);
            // The length must be N even though only the first j0 values are filled, because the
            // sample is created at full size and saved that way at each checkpoint.
            if (!samples[k]->IsLoaded() || samples[k]->Type() != 0 || samples[k]->Count() != N) {
                simulation::LogAt(3, first, "Моделирование не продолжено: выборка " + folder + names[k] +
                                                " не прочитана или не той длины");
                return Ident::kNothingToDo;
            }
            samples[k]->SetLogConfig(first);
        } else {
            samples[k] = simulation::MakeStatisticSample(titles[k], names[k], N, first);
            if (samples[k] == nullptr) {
                ReportOutOfMemory();
                return Ident::kOutOfMemory;
            }
        }
    }
    auto saveAll = [&] {
        for (auto& s : samples)
            if (s) s->Save(0, 0);
    };

    // Only h0 is fitted, so only h0 needs a saved set. A separate h1 keeps its parameters through
    // the whole loop.
    h0->SaveParameters();
    const SampleHeader workHeader("Моделирование", 0, static_cast<std::int32_t>(n), n, h1->GetLowerBound(),
                                  h1->GetUpperBound(), 0, 0);
    h1->GetRNG().SetSeed(static_cast<std::uint32_t>(run.seed));
    std::int64_t checkpointBlock = 0, progressBlock = 0;
    if (run.resume) {
        // Each sample uses n draws, so skipping j0 * n puts the generator where the interrupted
        // run stood. Resuming takes precedence over the other two starts; of those, a new seed
        // replaces run.seed, while skipDraws moves on within its stream.
        h1->GetRNG().Skip(static_cast<std::uint64_t>(j0 * n));
        // The block numbers have to match the resumed position. With j0 = 3001 and a step of 1000
        // the block is 3; left at 0, the difference tested below would already be 3 and would not
        // equal 1.
        checkpointBlock = j0 / bkStep;
        progressBlock = j0 / 100;
    } else if (run.reseedWith > 0) {
        h1->GetRNG().SetSeed(static_cast<std::uint32_t>(run.reseedWith));
    } else if (run.skipDraws > 0) {
        h1->GetRNG().Skip(static_cast<std::uint64_t>(run.skipDraws));
    }
    std::time_t t0 = TaskNow();
    std::string remaining;

    for (std::int64_t i = j0; i < N; ++i) {
        // A stopped run saves nothing: the last checkpoint, written whole
        // with its samples, stays for resuming.
        if (GuiWaitStopCheck::StopRequested()) return Ident::kStopped;
        // Must come before the draw as well as before the fit: when h1 is h0, the sample would
        // otherwise come from the previous estimates.
        h0->RestoreParameters();
        if ((i + 1) % 100 == 0) {
            if (!run.batch) GlobalOptions.Echo = 1;
            if (Logger::IsEnabled(2, first)) SetStatusText(std::to_string(i + 1) + remaining);
            if (!run.batch) GlobalOptions.Echo = 0;
        }
        auto work = std::make_unique<Sample>("test.dat", workHeader, h1, true, nullptr, 0, true, nullptr);
        if (!work->IsLoaded() || work->Count() < 1) {
            ReportOutOfMemory();
            return Ident::kOutOfMemory;
        }
        auto stat = std::make_unique<Stat>(work.get(), h0, &options);
        if (stat->ready == 0) {
            ReportOutOfMemory();
            return Ident::kOutOfMemory;
        }
        stat->logConfig = second;
        GetEngineUi().ProcessMessages();
        stat->Estimate();
        // The first two statistics come from one call that needs the group boundaries, so choosing
        // either computes both. The next two pairs share their calls in the same way.
        if (selected[0] || selected[1]) {
            stat->ComputeGroupBoundaries();
            stat->ComputeChiSquareStatistics();
        }
        if (selected[2] || selected[3]) stat->ComputeKolmogorovSmirnov();
        if (selected[4] || selected[5]) stat->ComputeOmegaSquare();
        // Each statistic has two values and the smaller is kept. With fmin a NaN in one of them
        // gives way to the other.
        for (int k = 0; k < kSelectable; ++k)
            if (selected[k])
                simulation::SetExactValue(*samples[k], i, std::fmin(stat->statistics[k][0], stat->statistics[k][1]));
        stat.reset();
        work.reset();

        // Every hundred samples the elapsed time gives the speed: 50 seconds per hundred is 0.5
        // seconds per sample, and with 19900 left the end is put 9950 seconds ahead.
        if (i / 100 - progressBlock == 1) {
            const std::time_t t1 = TaskNow();
            progressBlock = i / 100;
            const double perSample = static_cast<double>(t1 - t0) / 100;
            const auto end = static_cast<std::time_t>(static_cast<double>(t1) + static_cast<double>(N - i) * perSample);
            remaining = " Приблизительное время окончания " + CalendarText(end);
            t0 = t1;
            if (perSample > 0 && N > 10000) {
                // The number of samples that take an hour: 0.5 seconds per sample gives 7200. It
                // is raised to 100 when the run is slower than that, and from 10000 upwards the
                // old step stays. The test above keeps a zero time out of the division.
                const double r = 3600 / perSample;
                if (r < 10000) {
                    bkStep = r < 100 ? 100 : static_cast<std::int64_t>(r);
                    checkpointBlock = i / bkStep;
                }
            }
        }
        if (i / bkStep - checkpointBlock == 1 && writeCheckpoints) {
            // A stop may have cut this sample's estimation short: no checkpoint of it.
            if (GuiWaitStopCheck::StopRequested()) return Ident::kStopped;
            // The samples are saved before the checkpoint that refers to them. The other way
            // round, an interruption in between could leave a checkpoint that counts values not
            // yet saved.
            saveAll();
            // A checkpoint replaces the last one whole, or leaves it.
            platform::ReplacingFile checkpoint(checkpointName);
            if (std::FILE* f = checkpoint.Stream()) {
                std::fprintf(f, "N=%" PRId64 "\nn=%" PRId64 "\nest_meth=%d\ngr_type=%d\ngr_numb=%d\ntrue_H=%d\n", N, n,
                             options.est_meth, options.gr_type, options.gr_numb, run.underH0 ? 0 : 1);
                // The sample just finished is included, hence i + 1: at i = 1000 with n = 50 the
                // file gets 50050, and a resumed run starts with index 1001.
                std::fprintf(f, "rnd_ini=%d\nrnd_step=%" PRId64 "\nbk_step=%" PRId64 "\n", run.seed, (i + 1) * n,
                             bkStep);
                for (int k = 0; k < kSelectable; ++k) std::fprintf(f, "W%d=%d\n", k, static_cast<int>(options.W[k]));
                std::fprintf(f, "WNik=%d\n", options.Nik);
                // An unselected statistic is written with an empty name, which is what the check
                // on resuming expects.
                for (int k = 0; k < kSelectable; ++k)
                    std::fprintf(f, "W%dSampl=%s\n", k, selected[k] ? names[k].c_str() : "");
                // h0 holds the fit to this sample, but the file needs the starting parameters: a
                // resumed run compares this text with that of its own unfitted law. Saving them
                // again keeps the same set for the next pass.
                h0->RestoreParameters();
                h0->SaveParameters();
                std::fprintf(f, "DH0=%s\nDH1=%s\nipDH0=%s\nipDH1=%s\n", h0->GetText().c_str(), h1->GetText().c_str(),
                             Flags(*h0).c_str(), Flags(*h1).c_str());
            }
            // A failed commit is logged and the run continues, since the samples in memory are not
            // affected.
            if (!checkpoint.Commit()) simulation::LogAt(4, first, checkpoint.Error());
            checkpointBlock = i / bkStep;
        }
        GetEngineUi().Progress(i + 1, N);
    }
    // Nor are the samples saved after a last sample cut short.
    if (GuiWaitStopCheck::StopRequested()) return Ident::kStopped;
    if (!run.batch) GlobalOptions.Echo = 1;
    saveAll();
    // The guard gives the laws, "Echo" and "NuclearEstimate" back.
    return Ident::kDone;
}

}  // namespace

// Runs with default options on the caller's own laws; the guard in the shared routine gives them
// back. Passing one object as both laws means sampling under H0.
int Ident::SimulateStatistics(Distribution* h0, Distribution* h1, std::int64_t N, std::int64_t n, int seed,
                              int checkpoints, int resume, const char* checkpointName, std::int64_t skipCount) {
    if (h0 == nullptr || h1 == nullptr) return kNothingToDo;
    const StatOpt options;
    Run run;
    run.h0 = h0;
    run.h1 = h1;
    run.underH0 = h0 == h1;
    run.N = N;
    run.n = n;
    run.seed = seed;
    run.checkpoints = checkpoints != 0;
    run.resume = resume != 0;
    // A null name becomes an empty one, which the shared routine refuses when resuming and does
    // not read otherwise.
    run.checkpointName = checkpointName != nullptr ? checkpointName : "";
    // The skip applies to fresh runs only, as a resumed run gets its position from the checkpoint.
    // The count also ends the titles and file names, so parts of one stream started at different
    // places keep separate files.
    if (!run.resume && skipCount > 0) {
        run.skipDraws = skipCount;
        run.startText = std::to_string(skipCount);
    }
    run.options = &options;
    return RunStatistics(*this, run);
}

int Ident::SimulateStatisticsMulti(const ParametrsForModeling& record) {
    // The run works on copies: the caller's record, laws and options stay.
    const ParametrsForModeling copy(record);
    // Asks for two laws and gets back how many there are. The first is fitted; the second only
    // supplies samples when H1 is true. The result is a local kept until the run returns, since
    // Run holds plain pointers into it.
    int count = 2;
    const auto laws = copy.CloneDistributions(&count);
    if (count < 2 || laws[0]->law == nullptr || laws[1]->law == nullptr) {
        simulation::LogAt(3, FirstThreshold(), "Моделирование статистик: в записи меньше двух законов");
        return kNothingToDo;
    }
    if (copy.resume != 0 && (copy.checkpointName == nullptr || copy.checkpointName->empty())) {
        simulation::LogAt(3, FirstThreshold(), "Моделирование статистик: не задан файл для продолжения");
        return kNothingToDo;
    }
    const StatOpt fallback;
    Run run;
    run.h0 = laws[0]->law;
    // Hypothesis 0 makes h1 the same object as h0, so the samples come from the law being fitted;
    // any other value draws them from the second law.
    run.underH0 = copy.trueHypothesis == 0;
    run.h1 = run.underH0 ? laws[0]->law : laws[1]->law;
    run.N = copy.sampleCount;
    run.n = copy.sampleSize;
    run.seed = copy.seed;
    run.checkpoints = copy.checkpoints != 0;
    run.resume = copy.resume != 0;
    if (copy.checkpointName) run.checkpointName = *copy.checkpointName;
    if (!run.resume && copy.startNumber > 0) {
        // Unlike the skip count of the single run, the start number is a new seed that replaces
        // the record's seed for drawing. The names still show both numbers.
        run.reseedWith = copy.startNumber;
        run.startText = ToFixedWidthString(static_cast<double>(copy.startNumber));
    }
    run.batch = true;
    // Both the copied options and the fallback are locals of this call, so the pointer stays valid
    // until RunStatistics returns.
    run.options = copy.options ? copy.options.get() : &fallback;
    return RunStatistics(*this, run);
}
