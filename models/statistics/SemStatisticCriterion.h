#pragma once
// The frame of the criteria of simultaneous-equation models (category 6,
// "Критерии СОУ"): the statistics of the workbench as criteria of the
// criterion registry, so that a simulation study draws their distributions
// from the current model of SEM_Manager.
//
// A call reads its inputs from the request: n = the smallest value of
// "sampleVolumeList", the noise samples "SamplesList" (one per equation,
// further ones unused), then the criterion's own keys in its declared order.
// It simulates one data set of n observations (exogenous values, then the
// endogenous ones with the noise of equation e at time t taken from value t
// of sample e), estimates where the statistic needs it and computes the
// statistic.
//
// The registered model is never changed. Each criterion object keeps a copy
// of the current model and takes ModelStatisticsLock only to renew it when
// the registry's current model or its revision moved; simulation and
// computation run on the copy without the lock, so workers do not queue
// behind one another and none holds the lock while anything is reported.
// The exogenous range variables draw from a generator seeded by a hash of
// "RNGSeed" and the bits of the noise values used, so a replicate's data
// depend on its inputs only, however a study is split among threads.
//
// An input that is missing or out of range, and any failure of the matrix,
// simulation or estimation operations, give -1e100: the value of a statistic
// that cannot be computed, which the simulation worker counts apart. The
// criteria make no decision of their own: CriticalRegionKind throws
// IllegalOperationException.

#include "models/statistics/ModelCriterion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SEM;

class Sample;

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

    // Why a study with these settings would fail on every replicate, checked
    // against the current model before a run; empty when nothing is wrong.
    // Looks at: a current model, the declared keys, "tau" below 1,
    // "num_eq" and "num_param" out of range, an unidentified model where
    // "method" is read, fewer sizes in "sampleVolumeList" than equations,
    // and a sample too small for the statistic.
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
    // coefficients. The frame puts the coefficients back afterwards.
    virtual double Compute(SEM& copy, int n, const Settings& settings) const = 0;

    // Typed reads of one key; false when it is absent.
    static bool ReadInt(const ParametersSet& request, const char* key, int& value);
    static bool ReadDouble(const ParametersSet& request, const char* key, double& value);
    static bool ReadText(const ParametersSet& request, const char* key, std::string& value);
    static bool ReadMethod(const ParametersSet& request, int& method);
    // The messages the checks share.
    static std::string EquationOutOfRange(const SEM& model, int equation);
    static std::string ParameterOutOfRange(const SEM& model, int parameter);

private:
    // The copy of the current model, renewed under the lock when stale;
    // null when there is no current model.
    SEM* FreshCopy();

    std::unique_ptr<SEM> copy_;
    const SEM* source_ = nullptr;
    std::uint64_t revision_ = 0;
};

// The seed of the exogenous generator of one replicate: a 64-bit FNV-1a hash
// of the seed and of the bits of the first n values of each sample, folded to
// 32 bits and made odd (the 15-bit generator is multiplicative: an even state
// loses its low bits and a zero state stays zero).
std::int32_t ReplicateSeed(int rngSeed, const std::vector<Sample*>& samples, int sampleCount, int n);
