#pragma once
// Noughabi's test from the Kullback-Leibler information between the sample
// and the law, estimated by spacings of F over windows of m records on each
// side: KL = -(1/k) sum ln((k/(2m)) (F(x(i+m)) - F(x(i-m)))), a window that
// passes an end taking the first or last record. m is the input
// "NoughabiKulbakLeiblerM"; 0 chooses it from the ties, floor(T/2) + 1 with
// T the largest run of values within 1e-7 of each other (counted in weight).
// No law under a simple hypothesis: decided by simulation, or by "NPCD.xml".

#include "criteria/framework/NamedCriterion.h"
#include "criteria/gof/GofOrderings.h"
#include "criteria/gof/NonparametricGoodnessOfFit.h"

inline constexpr char kNoughabiWindowKey[] = "NoughabiKulbakLeiblerM";

class Criterion_GoodnessOfFitNoughabiKulbakLeibler
    : public NamedCriterion<Criterion_GoodnessOfFitNoughabiKulbakLeibler, Criterion_NonparametricGoodnessOfFit,
                            "Criterion_GoodnessOfFitNoughabiKulbakLeibler"> {
public:
    Criterion_GoodnessOfFitNoughabiKulbakLeibler();
    Observation StatisticObservation(ParametersSet* request) override;
    Distribution* SimpleLimitingLaw(ParametersSet* request) override;
    void DeclareParameters() override;
    // Window chosen from the ties of the centres; 1e100 when a window has no mass.
    double DistanceMidpoint(const Sample& sample, const Distribution& law) const override;
    double DistanceOptimist(const Sample& sample, const Distribution& law) const override;
    double DistancePessimist(const Sample& sample, const Distribution& law) const override;
    // Left bounds, then (for a sample that is not exact) right bounds; the
    // exact 1e100 when a window has no mass, -1e100 for an empty sample.
    virtual Observation StatisticFor(const Sample& sample, const Distribution& law, int m) const;
};

// The window chosen from the ties of one ordering.
int NoughabiWindow(const Sample& sample, GofBound bound);
// One pass; false when a window has no mass under the law.
bool NoughabiPass(const Sample& sample, const Distribution& law, GofBound bound, int m, double& value);
