// The distributions of the estimates of one law parameter by five methods,
// also from type I and type II censored copies of every simulated sample.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "engine/SimulationSupport.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

// The block with the run's settings is appended to this file, and each statistic sample gets the
// same name for its results, so the order of the appends at the end of the run decides how the
// report reads.
constexpr char kReportFile[] = "gendistr.res";
constexpr char kWorkTitle[] = "Моделирование";

// The five uncensored methods in the order they run, with their file-name
// prefixes and step texts.
struct Method {
    // Goes into Stat::est_meth and EstimationMethodName. It is not the index in kMethods: code 4
    // stands at index 2.
    int code;
    const char* prefix;
    const char* step;
};
// The order carries meaning. Index 0 must stay maximum likelihood, because its variance is
// compared with that of the censored estimates, which also use method 0. Index 4 takes its
// starting point from what index 3 left in the law.
constexpr Method kMethods[5] = {
    {0, "omp", "Оценивание ОМП"},
    {2, "kol", "Оценивание Колмогорова"},
    {4, "oms", "Оценивание Крамера-Мизеса-Смирнова"},
    {5, "omb", "Оценивание Андерсона-Дарлинга"},
    {6, "L", "L-оценки"},
};

// Reads the variance of the whole column of N estimates, so the caller runs ComputeMoments on the
// sample first.
void AppendUncensoredVariance(Sample* sample) {
    sample->AppendToResults(simulation::Format("Выборочная дисперсия (неценз.) %g", sample->Variance()));
}

// The exact copy of the first n values of the work sample, for a type I
// copy that censors nothing.
std::unique_ptr<Sample> ExactCopy(const Sample& work, const std::string& name, const SampleHeader& header) {
    std::vector<Observation> records;
    records.reserve(static_cast<std::size_t>(header.count));
    // Records are numbered from 1 while xa counts from 0, and both value fields get the same
    // xa(j). The caller sets header.count to n when nothing is censored, so the index stays within
    // the work sample.
    for (int j = 0; j < header.count; ++j) records.emplace_back(j + 1, work.xa(j), work.xa(j), 1);
    return std::make_unique<Sample>(header, records, name, true);
}

}  // namespace

// Runs on the manager's current law. A null law needs no check here, because the other overload
// tests for it before touching anything.
int Ident::SimulateEstimates(int N, int n, int a, int seed, int censoringType) {
    return SimulateEstimates(DistrManagerImpl::Instance()->GetCurrent(), N, n, a, seed, censoringType);
}

// Draws N samples of n values from the law, fits the law to each one by the five methods and keeps
// one number per fit: the chosen parameter, stored at the index of the simulated sample. With
// censoring on, two more columns hold maximum likelihood estimates from a left and a right
// censored copy of the same samples. Files are written only after the last sample, so a stopped or
// failed run returns its code without saving the statistic samples.
int Ident::SimulateEstimates(Distribution* law, int N, int n, int a, int seed, int censoringType) {
    if (law == nullptr || N < 1 || n < 1) return kNothingToDo;
    LogConfig* first = FirstThreshold();
    LogConfig* second = SecondThreshold();
    EngineBusyScope busy;
    // Gives the law and "Echo" back on every exit.
    simulation::RunGuard guard({law});
    StatOpt options;
    // Echo stays 0 while samples are processed. It is raised briefly for the censoring limits and
    // the status text, and for good once the loop has ended.
    GlobalOptions.Echo = 0;

    // The argument a is the percentage left uncensored, which is why the titles print 100 - a. A
    // value outside 1 to 99 turns censoring off, and only the five plain columns are made.
    const bool censored = a >= 1 && a <= 99;
    double cL = -1e100, cR = 1e100;
    if (censored) {
        if (censoringType == 0) {
            cL = law->Quantile(1 - a * 0.01);
            cR = law->Quantile(a * 0.01);
        } else {
            // Type II fixes the number of censored values instead, and cL and cR hold that count,
            // not a point on the axis. With n = 100 and a = 80 it is 20; the cast drops a
            // fraction, so n = 25 and a = 90 give 2.5 and then 2.
            cL = cR = static_cast<double>(static_cast<long long>(n - n * a * 0.01));
        }
        GlobalOptions.Echo = 1;
        const std::string type = " (" + ToFixedWidthString(censoringType + 1) + " тип)";
        simulation::LogAt(2, first, "Степень цензурирования слева  = " + ToFixedWidthString(cL) + type);
        simulation::LogAt(2, first, "Степень цензурирования справа = " + ToFixedWidthString(cR) + type);
        GlobalOptions.Echo = 0;
    }

    // Only the first parameter marked with 1 is recorded. Others may be fitted along with it, but
    // their estimates are not kept.
    int estimated = -1;
    for (int i = 0; i < law->GetParameterCount() && estimated < 0; ++i)
        if (law->GetEstimated(i) == 1) estimated = i;
    if (estimated < 0) {
        simulation::LogAt(3, first, "Не задан оцениваемый параметр!");
        return kNothingToDo;
    }
    // The report's block goes out once the run has ended: a stopped run
    // leaves the report as it was.
    const std::string block = "\nРаспределение:           " + law->GetName(1) +
                              "\nОцениваемый параметр:    " + ParameterKindText(law->GetParameterKind(estimated)) +
                              "\nКоличество выборок (N):  " + std::to_string(N) +
                              "\nОбъемы выборок (n):      " + std::to_string(n) + "\n";

    const SampleHeader workHeader(kWorkTitle, 0, n, n, law->GetLowerBound(), law->GetUpperBound(), 0, 0);
    simulation::LogAt(2, second, "Заголовок выборки");
    // Estimate leaves its result in the law itself, so the starting parameters have to be saved
    // before the first fit. Each RestoreParameters below returns to this set.
    law->SaveParameters();

    // Taken before any fit, so titles and file names show the parameters the samples are drawn
    // with.
    const std::string description = law->GetDescription(1);
    const std::string namePart = simulation::FileNamePart(description);
    std::unique_ptr<Sample> samples[5];
    for (int m = 0; m < 5; ++m) {
        const std::string title = simulation::Format("%s; N=%d выб.; n=%d набл.; %s",
                                                     EstimationMethodName(kMethods[m].code), N, n,
                                                     description.c_str());
        // The sample size comes before the number of samples: n = 100 and N = 5000 give a name
        // that starts with "omp_100_5000_".
        const std::string name = simulation::Format("%s_%d_%d_%s.dat", kMethods[m].prefix, n, N, namePart.c_str());
        samples[m] = simulation::MakeStatisticSample(title, name, N, first);
        if (samples[m] == nullptr) {
            ReportOutOfMemory();
            return kOutOfMemory;
        }
        samples[m]->SetResultsFileName(kReportFile);
    }
    // Both stay null in an uncensored run, so every use of them has to sit under the censored
    // test.
    std::unique_ptr<Sample> left, right;
    if (censored) {
        const std::string percent = std::to_string(100 - a);
        const char* mle = EstimationMethodName(0);
        const std::string leftTitle = simulation::Format("%s; N=%d выб.(ценз.слева%d%%); n=%d набл.; %s", mle, N,
                                                         100 - a, n, description.c_str());
        const std::string rightTitle = simulation::Format("%s; N=%d выб.(ценз.справа%d%%); n=%d набл.; %s", mle,
                                                          N, 100 - a, n, description.c_str());
        left = simulation::MakeStatisticSample(
            leftTitle, simulation::Format("ompcl(%d)_%d_%d_%s.dat", censoringType + 1, n, N, namePart.c_str()), N,
            first);
        right = simulation::MakeStatisticSample(
            rightTitle, simulation::Format("ompcr(%d)_%d_%d_%s.dat", censoringType + 1, n, N, namePart.c_str()),
            N, first);
        if (left == nullptr || right == nullptr) {
            ReportOutOfMemory();
            return kOutOfMemory;
        }
        left->SetResultsFileName(kReportFile);
        right->SetResultsFileName(kReportFile);
    }
    simulation::LogAt(2, second, "Создали выборки для статистик");

    // Seeded once, before the loop: the samples follow one another in a single random stream.
    // Seeding inside the loop would make all N samples alike.
    law->GetRNG().SetSeed(static_cast<std::uint32_t>(seed));
    simulation::LogAt(2, second, "Цикл по выборкам");
    for (int s = 0; s < N; ++s) {
        if (GuiWaitStopCheck::StopRequested()) return kStopped;
        // The law still holds the last fit of the previous sample. Without this the next sample
        // would be drawn from estimated parameters instead of the given ones.
        law->RestoreParameters();
        if ((s + 1) % 100 == 0) {
            GlobalOptions.Echo = 1;
            if (Logger::IsEnabled(2, first)) SetStatusText(std::to_string(s + 1));
            GlobalOptions.Echo = 0;
        }
        if (s % 50 == 0) GetEngineUi().ProcessMessages();

        simulation::LogAt(2, second, "Новая выборка");
        auto work = std::make_unique<Sample>("test.dat", workHeader, law, true, nullptr, 0, true, nullptr);
        if (!work->IsLoaded() || work->Count() < 1) {
            ReportOutOfMemory("для выборки\n");
            return kOutOfMemory;
        }
        // The statistic works on a raw pointer to the sample, so it is released before the sample
        // at the end of the pass.
        auto stat = std::make_unique<Stat>(work.get(), law, &options);
        if (stat->ready == 0) {
            ReportOutOfMemory("для статистик\n");
            return kOutOfMemory;
        }
        stat->logConfig = second;
        simulation::LogAt(2, second, "Новая статистика");
        for (int m = 0; m < 5; ++m) {
            simulation::LogAt(2, second, kMethods[m].step);
            // est_meth selects the method for the next Estimate call, and the result is then read
            // back from the law. It has to be read before the restore below wipes it out.
            stat->est_meth = kMethods[m].code;
            stat->Estimate();
            simulation::SetExactValue(*samples[m], s, law->GetParameter(estimated));
            // The distance estimates start from the law as it came; the
            // order statistics from the Anderson-Darling estimates.
            if (m < 3) law->RestoreParameters();
        }

        if (censored) {
            SampleHeader rightHeader(kWorkTitle, 8, n - static_cast<int>(cR) + 1, n, law->GetLowerBound(),
                                     law->GetUpperBound(), 0, 0);
            SampleHeader leftHeader(kWorkTitle, 7, n - static_cast<int>(cL) + 1, n, law->GetLowerBound(),
                                    law->GetUpperBound(), 0, 0);
            if (censoringType == 0) {
                int below = 0, above = 0;
                for (int j = 0; j < n; ++j) {
                    const double x = work->xa(j);
                    if (x < cR) ++below;
                    if (x > cL) ++above;
                }
                rightHeader.type = below < n ? 5 : 0;
                rightHeader.count = below < n ? below + 1 : below;
                leftHeader.type = above < n ? 4 : 0;
                leftHeader.count = above < n ? above + 1 : above;
            }
            const bool trace = GetTraceLevel() > 2;
            // Estimates from one censored copy into its statistic sample.
            auto fromCopy = [&](const char* format, SampleHeader& header, double value, Sample& into) {
                const std::string name = simulation::Format(format, s);
                double censoring[1] = {value};
                std::unique_ptr<Sample> copy =
                    header.type == 0 ? ExactCopy(*work, name, header)
                                     : std::make_unique<Sample>(*work, name, header, true, censoring, 2, true, nullptr);
                if (!copy->IsLoaded()) {
                    ReportOutOfMemory("для выборки\n");
                    return false;
                }
                // The copies reach the disk only at trace levels above 2; their names carry the
                // index s, so one sample's copy does not replace another's.
                if (trace) copy->Save(0, 0);
                stat.reset();
                stat = std::make_unique<Stat>(copy.get(), law, &options);
                if (stat->ready == 0) {
                    ReportOutOfMemory("для статистик\n");
                    return false;
                }
                stat->logConfig = second;
                // The law holds either the L-estimates or the fit of the other copy at this point.
                // Restoring makes each censored fit start from the same parameters.
                law->RestoreParameters();
                stat->est_meth = 0;
                stat->Estimate();
                simulation::SetExactValue(into, s, law->GetParameter(estimated));
                // The copy dies with this call while stat belongs to the loop, so stat is dropped
                // while its sample still exists.
                stat.reset();
                return true;
            };
            if (!fromCopy("cr%d.dat", rightHeader, cR, *right)) return kOutOfMemory;
            if (!fromCopy("cl%d.dat", leftHeader, cL, *left)) return kOutOfMemory;
        }
        simulation::LogAt(2, second, "Удалили статистику");
        stat.reset();
        work.reset();
        simulation::LogAt(2, second, "Удалили выборку");
        GetEngineUi().Progress(s + 1, N);
    }
    // A stop may have cut the last sample's estimates short.
    if (GuiWaitStopCheck::StopRequested()) return kStopped;
    GlobalOptions.Echo = 1;
    {
        // A failed append is logged and nothing more: the estimates are still worth saving. It
        // comes before the saves so that the settings stand above the results.
        std::string error;
        if (!platform::AppendWhole(kReportFile, block, error)) simulation::LogAt(4, first, error);
    }

    // Moments come first, since the variances below are read from them.
    for (auto& sample : samples) sample->ComputeMoments();
    if (censored) {
        left->ComputeMoments();
        right->ComputeMoments();
    }
    samples[0]->Save(0, 0);
    AppendUncensoredVariance(samples[0].get());
    if (censored) {
        const double full = samples[0]->Variance();
        auto report = [&](Sample& sample, const char* format) {
            sample.Save(0, 0);
            const double v = sample.Variance();
            sample.AppendToResults(simulation::Format(format, 100 - a, v));
            // The ratio compares the uncensored spread with the censored one: variances of 0.02
            // and 0.025 give 0.8, so a value under 1 means that censoring made the estimates
            // scatter more. A zero variance leaves the line out, as there is nothing to divide by.
            if (v != 0) sample.AppendToResults(simulation::Format("Отношение = %g", full / v));
        };
        report(*left, "Выборочная дисперсия (ценз.слева %d%%) %g");
        report(*right, "Выборочная дисперсия (ценз.справа %d%%) %g");
    }
    for (int m = 1; m < 5; ++m) {
        samples[m]->Save(0, 0);
        AppendUncensoredVariance(samples[m].get());
    }
    simulation::LogAt(2, second, "Удалили выборки для статистик");
    // The guard gives the law and "Echo" back.
    simulation::LogAt(2, second, "Удалили заголовок");
    return kDone;
}
