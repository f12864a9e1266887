#pragma once
// The workbench's own statistics of simultaneous-equation models and their
// registry. The statistic-simulation and hypothesis windows list them by
// caption, find one by caption, ask which settings it needs (its keys),
// compute it on a model whose data their caller prepared, and take the text
// of its limiting law (LimitingLawText.h).
//
// Keys: "N" values to simulate, "n" observations of each data set, "GSCH"
// seed of the exogenous values, "tau" forecast horizon, "Method" a
// structural estimate before each computation, "ReduceForm" a reduced-form
// estimate before each computation, "num_eq" the equation, "num_param" the
// structural parameter, "Gyp" data may come from the alternative H1.
//
// Each statistic is one compute function (beside its class) that both its
// StatBase form and its criterion form call; the registry holds the StatBase
// forms in a fixed order, numbered from 1.

#include <memory>
#include <string>
#include <vector>

class SEM;

class StatBase {
public:
    explicit StatBase(std::string caption);
    StatBase(const StatBase&) = delete;
    StatBase& operator=(const StatBase&) = delete;
    virtual ~StatBase();

    // The statistic on the data the model holds now, for the equation and
    // parameter numbers (from 1) and the horizon where it uses them. Matrix
    // and model failures throw ModelError. The base returns 0.
    virtual double Compute(SEM& model, int n, int equation, int parameter, int tau) const;
    // The law text of the statistic's limiting law for the model's counts
    // and its current number of observations; empty for a degree of freedom
    // of 0 or below. The base returns the empty text.
    virtual std::string LimitingLaw(const SEM& model, int equation) const;

    // True when some key equals the text byte for byte.
    bool HasParameter(const std::string& key) const;
    std::vector<std::string> Keys() const { return keys_; }
    const std::string& Caption() const { return caption_; }
    // True: large values speak against the hypothesis; false: its absolute value does.
    bool RightTailed() const { return rightTailed_; }

protected:
    void AddKey(std::string key) { keys_.push_back(std::move(key)); }
    bool rightTailed_ = true;

private:
    std::string caption_;
    std::vector<std::string> keys_;
};

class StatManager {
public:
    StatManager() = default;
    StatManager(const StatManager&) = delete;
    StatManager& operator=(const StatManager&) = delete;
    // Destroys the statistics, the last registered first.
    ~StatManager();

    // The process registry, built with every statistic on first use
    // (CreateSemStatRegistry) and read only afterwards, from any thread.
    static const StatManager& Instance();

    // Appends a statistic, which the registry then owns.
    void Add(std::unique_ptr<StatBase> statistic);
    int Count() const { return static_cast<int>(statistics_.size()); }
    // Statistic number i, from 1; null outside 1 .. Count().
    StatBase* At(int i) const;
    // The caption of statistic number i, from 1; empty outside 1 .. Count().
    std::string Caption(int i) const;
    // The first statistic whose caption equals the text byte for byte; null
    // when none does.
    StatBase* Find(const std::string& caption) const;

private:
    std::vector<std::unique_ptr<StatBase>> statistics_;
};

// Builds a registry of the seven statistics in their fixed order: Hotelling,
// Anderson-Rubin, GMM, LR, LM, over-identification, t.
std::unique_ptr<StatManager> CreateSemStatRegistry();
