/*
 * Draws the curve of a probability law, or of a sample treated as one, onto the container's
 * canvas. Draw reads the plot type, world rectangle and point count from the container, evaluates
 * the matching function of the law along the abscissa, and turns the results into screen points
 * for one polyline. The kernel estimate of a sample reuses this path unchanged, with the sample
 * standing in for the law.
 */
#include "ui/graph/GraphicObj.h"

#include <cmath>
#include <algorithm>
#include <exception>
#include <vector>

#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "ui/graph/GraphContainer.h"

namespace Graphs {

// Fields are initialised in the order the class declares them, not the order written here. Moving
// Color below SecondColor in the header would swap the two colours taken from the cycle.
GraphicObj::GraphicObj(GraphContainer* container)
    : Color(NextGraphColor()), SecondColor(NextGraphColor()), PenStyle(NextGraphPenStyle()), container_(container) {}

GraphicObj::~GraphicObj() = default;

GraphDistr::GraphDistr(const Distribution* law, GraphContainer* container) : GraphicObj(container), law_(law) {
    Caption = law_->GetDescription(0);
}

double GraphDistr::Quantile(double p) const { return law_->Quantile(p); }
double GraphDistr::MinX() const { return law_->Quantile(0.001); }
double GraphDistr::MaxX() const { return law_->Quantile(0.999); }

void GraphDistr::Draw() {
    if (!Visible) return;
    const int type = container_->GetPlotType();
    if (type != ptDistribution && type != ptDensity && type != ptSurvival && type != ptHazard) return;
    const TDRect& world = container_->World;
    const double L = world.left, R = world.right;
    // At least 2, because the step below divides by N - 1.
    const int N = std::max(container_->NumOfPoints, 2);

    // The type test above leaves four values, so default can only mean the hazard.
    auto f = [&](double x) {
        switch (type) {
            case ptDistribution: return law_->CheckedCdf(x);
            case ptDensity: return law_->CheckedDensity(x);
            case ptSurvival: return law_->CheckedSurvival(x);
            default: return law_->Hazard(x);
        }
    };
    double x = L;
    // Densities and survival start just inside a support that begins at or
    // right of the left edge, where some laws have no value.
    const double a = law_->GetLowerBound();
    // With L = 0 and a = 0 the curve starts at 0.00001; with L = 1 and a = 0 it starts at 1.
    if ((type == ptDensity || type == ptSurvival) && L < a + 0.000001) x = a + 0.00001;

    std::vector<toolkit::Point> points;
    points.reserve(N + 2);
    // Undefined values are dropped, and a point equal to the one before it is skipped, so a flat
    // or dense stretch does not pile up repeated points.
    auto add = [&](double px, double py) {
        if (std::isnan(py)) return;
        toolkit::Point p{container_->WorldToScreenX(px), container_->WorldToScreenY(py)};
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    };
    // A law that faults somewhere draws its curve up to there.
    try {
        add(x, f(x));
        const double step = (R - L) / (N - 1);
        for (int i = 0; i < N; ++i) {
            x += step;
            add(x, f(x));
        }
        add(R, f(R));
    } catch (const std::exception&) {
    }
    // A law that throws at the first value leaves no points, and nothing is drawn.
    if (points.size() >= 2) container_->DrawingCanvas().Polyline(points);
}

GraphKernelSample::GraphKernelSample(const Sample* sample, GraphContainer* container)
    : GraphDistr(sample, container) {
    // Replaces the description the base constructor has just put in Caption.
    Caption = std::string(sample->Header().Title()) + " (ядерная оценка)";
}

}  // namespace Graphs
