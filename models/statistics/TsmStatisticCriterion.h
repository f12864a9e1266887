#pragma once
// The frame of the criteria of time-series models (category 9, "Критерии
// временных рядов"): eight statistics of a series simulated from the current
// model of TSM_Manager (ModelCriterion.h says how the model is copied and the
// replicate simulated). Without a trend and of order 0 the model simulates
// y = u, so the noise sample given is itself the series judged.
//
// A call reads n = the smallest value of "sampleVolumeList", the noise
// samples "SamplesList" (the first drives the series) and, for the
// Dickey-Fuller criteria, "method" (any key means least squares) and
// "num_param"; simulates a series of n observations; computes the statistic
// from it or from the model's estimate on it. A missing or out-of-range
// input, a series that leaves the statistic undefined, and any failure of
// the matrix, simulation or estimation operations give -1e100.

#include "models/statistics/ModelCriterion.h"

#include <string>
#include <vector>

class SEM;

class TsmStatisticCriterion : public ModelCriterion {
public:
    // The settings of a call, as far as the criterion declares them.
    struct Settings {
        // The estimation method index of TSM_Manager (least squares).
        int method = 0;
        // The structural parameter examined, from 1.
        int parameter = 0;
    };

    double Statistic(ParametersSet* request) final;
    // Looks at: a current model, the declared keys, and SettingsError.
    std::string SettingsProblem(const ParametersSet& request) const override;

protected:
    // Sets the three display texts and category 9.
    explicit TsmStatisticCriterion(const char* caption);

    // Reads the declared keys; false when one is missing. The base reads none.
    virtual bool ReadSettings(const ParametersSet& request, Settings& settings) const;
    // Empty, or why no statistic can come of this model and series length
    // (n below 0: not known yet). The base refuses n below 1 and the
    // statistic's MinimumLength.
    virtual std::string SettingsError(const SEM& model, int n, const Settings& settings) const;
    // The shortest series with a statistic.
    virtual int MinimumLength() const { return 1; }
    // The statistic on the copy, which holds the simulated series of n
    // observations and the true coefficients; the frame puts the
    // coefficients back afterwards. Undefined values throw ModelError.
    virtual double Compute(SEM& copy, int n, const Settings& settings) const = 0;

    // y_1 .. y_n of the model's first endogenous variable.
    static std::vector<double> Series(const SEM& model);

private:
    const SEM* CurrentModel() const override;
};
