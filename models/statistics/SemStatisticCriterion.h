#pragma once
// The frame of the criteria of simultaneous-equation models (category 6,
// "Критерии СОУ"): the statistics of the workbench as criteria of the
// criterion registry, on the current model of SEM_Manager (ModelCriterion.h
// says how the model is copied and the replicate simulated).
//
// A call reads n = the smallest value of "sampleVolumeList", the noise
// samples "SamplesList" (one per equation, further ones unused) and the
// criterion's own keys in its declared order; simulates one data set of n
// observations; estimates where the statistic needs it and computes the
// statistic. A missing or out-of-range input, and any failure of the
// matrix, simulation or estimation operations, give -1e100.

#include "models/statistics/ModelCriterion.h"

#include <string>

class SEM;

class SemStatisticCriterion : public ModelCriterion {
public:
    // The settings of a call, as far as the criterion declares them.
    struct Settings {
        int tau = 0;
        int method = 1;
        double xi1 = 0.0;
        double xi2 = 0.0;
        bool estReduceForm = false;
        int equation = 0;
        int parameter = 0;
    };

    double Statistic(ParametersSet* request) final;
    // Looks at: a current model, the declared keys, fewer sizes in
    // "sampleVolumeList" than equations, and SettingsError ("tau" below 1,
    // "num_eq" and "num_param" out of range, an unidentified model where
    // "method" is read, a sample too small for the statistic).
    std::string SettingsProblem(const ParametersSet& request) const override;

protected:
    // Sets the three display texts and category 6.
    explicit SemStatisticCriterion(const char* caption);

    // Reads the declared keys of the request in their declared order; false
    // when one is missing. A parameter of another type throws
    // IllegalOperationException.
    virtual bool ReadSettings(const ParametersSet& request, Settings& settings) const = 0;
    // Empty, or why the settings cannot give a statistic on this model with
    // n observations (the numbers in range, identification, the degrees of
    // freedom); n below 0 when the size is not known yet, which skips the
    // checks that need it.
    virtual std::string SettingsError(const SEM& model, int n, const Settings& settings) const = 0;
    // Estimates where the statistic needs it and computes it on the copy,
    // which holds a fresh data set of n observations and the true
    // coefficients, also as its saved copies B0 and Gamma0. The frame puts
    // the coefficients back afterwards.
    virtual double Compute(SEM& copy, int n, const Settings& settings) const = 0;

    // The keys of the criteria that estimate the model first: "method"
    // ("M_2SLS"), "xi1" (0) and "xi2" (0), declared and read in that order;
    // the method as a method index (any other key gives 2SLS).
    void DeclareEstimation();
    static bool ReadEstimation(const ParametersSet& request, Settings& settings);
    static std::string EquationOutOfRange(const SEM& model, int equation);

private:
    const SEM* CurrentModel() const override;
};
