#pragma once
// A sample on the graph: its empirical distribution function, histogram,
// time series, the 99 % band around the distribution function, and the
// Kaplan-Meier and Nelson-Aalen estimates of survival analysis.

#include <cstdint>
#include <vector>

#include "ui/graph/GraphicObj.h"

class Distribution;
class Sample;

namespace Graphs {

class GraphSample : public GraphicObj {
public:
    // Histogram intervals from the global grouping options. The sample is
    // not owned and must outlive the object; the caption is its title.
    GraphSample(const Sample* sample, GraphContainer* container);
    // The intervals from the law for the grouping types that need one, and
    // the histogram's ends kept within the law's support.
    GraphSample(const Sample* sample, GraphContainer* container, const Distribution* law);

    double Quantile(double p) const override;
    void Draw() override;
    double MinX() const override;
    double MaxX() const override;
    double MaxY() const override;
    double MinY() const override;
    const Sample* KernelSource() const override { return sample_; }

    // The histogram: k intervals [a0, b0], (b0, b1], ..., (b(k-2), ak], the
    // heights counted from the left and from the right bounds.
    int IntervalCount() const { return static_cast<int>(heightsLeft_.size()); }
    const std::vector<double>& Boundaries() const { return bounds_; }
    double LeftEnd() const { return a0_; }
    double RightEnd() const { return ak_; }
    const std::vector<double>& HeightsLeft() const { return heightsLeft_; }
    const std::vector<double>& HeightsRight() const { return heightsRight_; }

private:
    void Build(const Distribution* law);
    void DrawSteps(bool byRight);
    void DrawBand();
    void DrawTimeSeries();
    void DrawSurvival(bool nelsonAalen);

    const Sample* sample_;
    std::vector<double> bounds_;  // the k - 1 inner boundaries
    double a0_ = 0, ak_ = 1;
    std::vector<double> heightsLeft_, heightsRight_;
};

// One step of a survival estimate: the value from x on.
struct SurvivalPoint {
    double x;
    double value;
};
struct SurvivalEstimate {
    // One point per uncensored record of positive weight, in ascending
    // order of x; a record of weight w counts as w equal observations.
    std::vector<SurvivalPoint> points;
    // The number of censored observations.
    std::int64_t censored = 0;
};

// Defined for sample types 0, 4, 5 and 12; any other type, or a sample
// without an uncensored observation, gives no points.
SurvivalEstimate KaplanMeierEstimate(const Sample& sample);
SurvivalEstimate NelsonAalenEstimate(const Sample& sample);

}  // namespace Graphs
