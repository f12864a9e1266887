// Anomalous observations of a Stat's sample under its law, with the law's
// parameters as they are: with N independent observations, the largest
// exceeds U = F^-1(q) and the smallest falls below L = F^-1(1 - q), each with
// probability alpha, where q = (1 - alpha)^(1/N). A record lying wholly
// beyond L or U (equality does not count) is anomalous, by its weight.
//
// 1 - q is taken as -expm1(ln(1 - alpha)/N), which keeps its digits where
// q itself is within rounding of 1.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

// The results line of a record beyond the lower (below) or the upper
// critical bound; none for a record censored towards the other side.
void ReportAnomaly(Sample& sample, const Observation& r, bool below) {
    const char* const side = below ? "снизу" : "сверху";
    const int kind = r.Kind();
    char line[1024];
    if (kind == Observation::KindExact)
        std::snprintf(line, sizeof line, "%d\t %8.5g\t\t %" PRId64 "\t %s", r.order, r.left, r.weight, side);
    else if (kind == Observation::KindInterval)
        std::snprintf(line, sizeof line, "%d\t [%8.5g,%8.5g]\t %" PRId64 "\t %s", r.order, r.left, r.right, r.weight,
                      side);
    else if (below && kind == Observation::KindLeftCensored)
        std::snprintf(line, sizeof line, "%d\t [-бескон,%8.5g]\t %" PRId64 "\t %s", r.order, r.right, r.weight, side);
    else if (!below && kind == Observation::KindRightCensored)
        std::snprintf(line, sizeof line, "%d\t [%8.5g,+бескон]\t %" PRId64 "\t %s", r.order, r.left, r.weight, side);
    else
        return;
    sample.AppendToResults(line);
}

}  // namespace

std::int64_t Stat::DetectAnomalies() {
    const double alpha = significance;
    const std::int64_t N = sample->Volume();
    const double logRoot = N > 0 ? std::log1p(-alpha) / static_cast<double>(N) : 0;
    const double q = std::exp(logRoot);
    const double U = law->Quantile(q);
    const double L = law->Quantile(-std::expm1(logRoot));

    char line[1024];
    std::snprintf(line, sizeof line, "Определение аномальных наблюдений (значимость критерия = %8.5g)", alpha);
    sample->AppendToResults(line);
    std::snprintf(line, sizeof line, "Нижняя критическая граница = %8.5g", L);
    sample->AppendToResults(line);
    std::snprintf(line, sizeof line, "Верхняя критическая граница = %8.5g", U);
    sample->AppendToResults(line);
    sample->AppendToResults("Номер\t\tЗначение\tКол-во\tАномальность");

    std::int64_t count = 0;
    const int n = sample->Count();
    for (int i = 0; i < n; ++i) {
        const Observation r = sample->xi(i);
        const std::int64_t w = r.weight;
        if (w <= 0) continue;
        if (r.right < L) {
            count += w;
            ReportAnomaly(*sample, r, true);
        }
        if (r.left > U) {
            count += w;
            ReportAnomaly(*sample, r, false);
        }
    }
    std::snprintf(line, sizeof line, "Всего %" PRId64 " аномальных наблюдений", count);
    sample->AppendToResults(line);

    if (count > 0) {
        std::snprintf(line, sizeof line, "Обнаружено %" PRId64 " аномальных наблюдений. Удалить их?", count);
        std::string fileName;
        int filter = 0;
        if (GetEngineUi().ConfirmRemoval(line, fileName, filter)) {
            std::unique_ptr<Sample> cleaned;
            try {
                cleaned = std::make_unique<Sample>(*sample, true, L, U, count);
            } catch (const std::bad_alloc&) {
                ReportOutOfMemory();
            }
            if (cleaned && cleaned->IsLoaded()) {
                cleaned->AppendToResults("Аномальные наблюдения удалены.");
                cleaned->SetFileName(fileName);
                if (filter == 1 || filter == 2) cleaned->SaveToFile(fileName, filter == 2 ? 1 : 0, 0, 0);
            }
        }
    }
    return count;
}
