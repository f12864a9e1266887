#pragma once
// What the criteria of simultaneous-equation models (category 6) and of
// time-series models (category 9) share: each call simulates one data set
// from the current model of a registry with the noise samples it is given
// and computes one value of its statistic; -1e100 (kNoStatistic) when it
// cannot be computed; no decision of their own (CriticalRegionKind throws
// IllegalOperationException); and a check, before a simulation study, of
// settings that would fail every replicate.
//
// The registered model is never changed. Each criterion object keeps a copy
// of the current model (ModelCopy) and takes ModelStatisticsLock only to
// renew it when the registry's current model or its revision moved; the
// simulation and the statistic run on the copy without the lock, so workers
// do not queue behind one another and none holds the lock while anything is
// reported. The exogenous range variables draw from a generator seeded by a
// hash of "RNGSeed" and the bits of the noise values used, so a replicate's
// data depend on its inputs only, however a study is split among threads.

#include "core/FunctionRef.h"
#include "criteria/framework/CriterionBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SEM;
class Sample;

// The value of a statistic that cannot be computed.
inline constexpr double kNoStatistic = -1e100;

// A copy of a registered model, renewed when it is stale.
class ModelCopy {
public:
    ModelCopy();
    ModelCopy(const ModelCopy&) = delete;
    ModelCopy& operator=(const ModelCopy&) = delete;
    ~ModelCopy();
    // The copy of the current model, taken anew when the current model or
    // its revision changed since the last call; null when current is null.
    // The caller holds ModelStatisticsLock.
    SEM* Refresh(const SEM* current);

private:
    std::unique_ptr<SEM> copy_;
    const SEM* source_ = nullptr;
    std::uint64_t revision_ = 0;
};

class ModelCriterion : public CriterionBase {
public:
    // Throws IllegalOperationException.
    int CriticalRegionKind() const final;
    // Why a study with the request's settings would fail on every replicate,
    // checked against the current model; empty when nothing is wrong.
    virtual std::string SettingsProblem(const ParametersSet& request) const = 0;

protected:
    // Sets the three display texts and the category.
    ModelCriterion(const char* caption, int category);

    // The current model of the criterion's registry, null when none is
    // current. The caller holds ModelStatisticsLock.
    virtual const SEM* CurrentModel() const = 0;

    // The course of a call of Statistic: n, the noise samples and the
    // criterion's keys (read) from the request; the copy of the current model,
    // renewed under ModelStatisticsLock; a noise sample for each equation and
    // accepts(copy, n); one replicate simulated into the copy; then
    // compute(copy, n), the coefficients put back afterwards. A missing
    // input, a refusal and any failure of the model operations give
    // kNoStatistic.
    double ReplicateStatistic(ParametersSet* request, FunctionRef<bool(const ParametersSet&)> read,
                              FunctionRef<bool(const SEM&, int)> accepts, FunctionRef<double(SEM&, int)> compute);
    // The course of SettingsProblem: the criterion's keys (read), a current
    // model (noModel the text without one), then check(model, n, sizes)
    // under ModelStatisticsLock, sizes the number of values of
    // "sampleVolumeList" and n their smallest, or 0 and -1 without them.
    std::string CheckedSettings(const ParametersSet& request, FunctionRef<bool(const ParametersSet&)> read,
                                const char* noModel, FunctionRef<std::string(const SEM&, int, int)> check) const;

    // The smallest size of "sampleVolumeList"; false when it is absent or empty.
    static bool SmallestVolume(const ParametersSet& request, int& n);
    // "SamplesList", or null when it is absent.
    static const std::vector<Sample*>* NoiseSamples(const ParametersSet& request);
    // Simulates n observations into the model: the exogenous values from a
    // generator seeded by ReplicateSeed, then the endogenous ones with the
    // noise of equation e at time t taken from value t of sample e. A sample
    // with fewer than n values throws ModelError.
    static void SimulateReplicate(SEM& model, int n, const std::vector<Sample*>& samples, const ParametersSet& request);
    // Typed reads of one key; false when it is absent. A parameter of
    // another type throws IllegalOperationException.
    static bool ReadInt(const ParametersSet& request, const char* key, int& value);
    static bool ReadDouble(const ParametersSet& request, const char* key, double& value);
    static bool ReadText(const ParametersSet& request, const char* key, std::string& value);
    // "num_param" outside 1 .. the model's number of structural parameters.
    static std::string ParameterOutOfRange(const SEM& model, int parameter);

private:
    ModelCopy copy_;
};

// Puts a model's structural parameters back however a computation ends.
class KeepCoefficients {
public:
    explicit KeepCoefficients(SEM& model);
    KeepCoefficients(const KeepCoefficients&) = delete;
    KeepCoefficients& operator=(const KeepCoefficients&) = delete;
    ~KeepCoefficients();

private:
    SEM& model_;
    std::vector<double> values_;
};

// The seed of the exogenous generator of one replicate: a 64-bit FNV-1a hash
// of the seed and of the bits of the first n values of the first sampleCount
// samples, folded to 32 bits and made odd (the 15-bit generator is
// multiplicative: an even state loses its low bits, a zero state stays zero).
std::int32_t ReplicateSeed(int rngSeed, const std::vector<Sample*>& samples, int sampleCount, int n);

// SettingsProblem of a model criterion; empty for any other criterion.
std::string ModelCriterionSettingsProblem(const CriterionBase& criterion, const ParametersSet& request);
