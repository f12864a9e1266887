#include "criteria/homogeneity/NeymanPearson.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

Criterion_HomogeneityNeymanPearson::Criterion_HomogeneityNeymanPearson() {
    SetHomogeneityInfo(info, "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityNeymanPearson::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityNeymanPearson::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityNeymanPearson::Statistic(ParametersSet* request) {
    std::vector<RecordMoments>& moments = ThreadMoments();
    if (!ReadMoments(*request, 2, moments)) return kStatisticNotComputed;
    double sum = 0, logs = 0;
    for (const RecordMoments& m : moments) {
        const double variance = m.ss / (m.n - 1);
        if (!(variance > 0)) return kStatisticNotComputed;
        sum += variance;
        logs += std::log(variance);
    }
    const double k = static_cast<double>(moments.size());
    return std::exp(std::log(sum / k) - logs / k);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityNeymanPearson);
}  // namespace
