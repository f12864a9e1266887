#pragma once

// The base of every one-dimensional probability law, and of the sample, which
// is its own empirical law.
//
// A law implements only what it has: every operation has a default here,
// either a neutral answer (0, an empty text, the infinite bound) or a numeric
// method built on the law's own distribution function and density (checked
// values, quantile by inversion, random values, hazard, density extrema,
// Fisher information).
//
// Reading operations are const and may run on several threads at once.
// Random() advances the law's own generator, and the setters change the law:
// a law is drawn from or changed by one thread at a time.

#include "distributions/Guarded.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RNG;
class LogConfig;
class DirectFit;

// The system's infinity: bounds of supports and parameter ranges at or beyond
// it are infinite. -1e100 is also the value of a statistic that cannot be
// computed and the lower end of a left-censored observation.
inline constexpr double kInfiniteBound = 1e100;

// Parameter kind codes (one per parameter).
enum ParameterKind : int {
    kShiftKind = 1,     // shift of a law whose support spans 0
    kScaleKind = 2,     // scale of a law whose unscaled upper bound is >= 100
    kLeftCutKind = 4,   // left truncation point
    kRightCutKind = 8,  // right truncation point
    kMixtureWeightKind = 16,
    kShapeKind = 32,
    kLowerThresholdKind = 64,   // shift of a law whose support starts at 0 or above
    kUpperThresholdKind = 128,  // shift of a law whose support ends at 0 or below
    kBoundedScaleKind = 256,    // scale of a law whose unscaled upper bound is < 100
};

// Bits of the mask of estimated location and scale parameters that selects a
// tabulated optimal grouping (LocationScaleTable in GroupingTable.h reads them
// as 1 and 2).
enum EstimatedMask : int {
    kShiftEstimated = 1,
    kScaleEstimated = 2,
};

// Domain kinds reported by GetDomainKind.
enum DomainKind : int {
    kRealLine = 0,
    kPositiveHalfLine = 1,
    kNegativeHalfLine = 2,
    kInterval = 3,
};

class Distribution {
public:
    // Longest code name kept, in bytes of the system's code page.
    static constexpr int kMaxCodeLength = 15;

    Distribution();
    Distribution(const Distribution&) = delete;
    Distribution& operator=(const Distribution&) = delete;

    // The virtual operations, in the order of the law interface.
    virtual ~Distribution();
    virtual void FreeResources();
    // A new law of the same class with the same parameter values and flags,
    // its class's own code name, a fresh generator and no log threshold.
    // Owned by the caller. The base has nothing to copy and answers null.
    virtual Distribution* Clone() const;
    // Keeps at most kMaxCodeLength bytes, up to the first zero byte.
    virtual void SetCode(std::string_view text);
    // Code, then the parameter values in brackets, "?" after an estimated one.
    virtual std::string GetText() const;
    // The short name when shortForm is non-zero, the full name otherwise.
    virtual std::string GetName(int shortForm) const;
    virtual std::string GetDescription(int shortForm) const;
    // 0 continuous, 1 discrete (only samples report 1).
    virtual int GetType() const;

    virtual double GetParameter(int i) const;
    virtual void SetParameter(int i, double value);
    virtual int GetParameterKind(int i) const;
    // 0 fixed, 1 estimated; any non-zero value counts as estimated.
    virtual int GetEstimated(int i) const;
    virtual void SetEstimated(int i, int flag);
    virtual int ParameterValid(int i) const;
    virtual int AreParametersValid() const;
    virtual int GetDomainKind() const;
    virtual int GetParameterCount() const;
    virtual double GetLowerBound() const;
    virtual double GetUpperBound() const;
    virtual double GetParameterLowerBound(int i) const;
    virtual double GetParameterUpperBound(int i) const;

    virtual double Cdf(double x) const;
    // Cdf kept within [0, 1]; 0 below and 1 above the support without asking
    // Cdf. A Cdf that gives no number throws FloatingPointFault.
    virtual double CheckedCdf(double x) const;
    // Survival kept within [0, 1]; 1 below and 0 above the support without
    // asking Survival. A Survival that gives no number falls back on
    // 1 - CheckedCdf (which throws FloatingPointFault when Cdf fails too).
    double CheckedSurvival(double x) const;
    virtual double CdfDerivative(int i, double x) const;
    virtual double CdfSecondDerivative(int i, int j, double x) const;
    virtual double Density(double x) const;
    // Density kept finite and non-negative; 0 outside the support and where
    // the density faults.
    virtual double CheckedDensity(double x) const;
    virtual double DensityDerivative(int i, double x) const;
    virtual double DensitySecondDerivative(int i, int j, double x) const;
    // df/dx by a central difference of Density.
    virtual double DensityDx(double x) const;
    virtual double DensityDxDerivative(int i, double x) const;
    // d2f/dx2 by a central difference of DensityDx.
    virtual double DensityDx2(double x) const;
    virtual double Hazard(double x) const;
    virtual double Survival(double x) const;
    virtual double Mode() const;
    virtual double ModeDensity() const;
    virtual double MaxDensityPoint(double a, double b) const;
    virtual double MaxDensity(double a, double b) const;
    virtual double MinDensityPoint(double a, double b) const;
    virtual double MinDensity(double a, double b) const;
    // One value by inversion of one draw of the law's own generator.
    virtual double Random();
    // n values into out, the same as n calls of Random: a law whose draw is
    // one uniform inverted in closed form draws a whole sample in one call.
    virtual void RandomValues(double* out, std::size_t n);
    // out[i] = Quantile(p[i]) for i < n (out and p do not overlap): a law
    // inverted in closed form inverts a whole block at once.
    virtual void QuantileValues(const double* p, double* out, std::size_t n) const;
    // QuantileValues of p that all lie inside (0, 1), as the uniforms of a
    // draw do: a wrapper hands the block on without looking at each p again.
    virtual void QuantileValuesInside(const double* p, double* out, std::size_t n) const;
    // boundaryCount is the number of interior boundaries (intervals - 1).
    virtual int HasOptimalGrouping(int boundaryCount, int estimatedMask) const;
    virtual double OptimalGroupingPoint(int k, int boundaryCount, int estimatedMask) const;
    // Element (i, j) of the Fisher information of one observation.
    virtual double FisherInformation(int i, int j) const;
    // Not owned. Composite laws pass it on to their inner laws.
    virtual void SetLogConfig(LogConfig* config);
    // The maximum likelihood of this law under a shift and a scale solved
    // directly (distributions/DirectFit.h), for the standard laws that have
    // one; null otherwise.
    virtual const DirectFit* DirectMaximumLikelihood() const;

    // Shorter names some callers use for the operations above. They are final
    // so that a law can only override the operation itself.
    virtual int IsEstimated(int i) const final { return GetEstimated(i); }
    virtual int IsParameterValid(int i) const final { return ParameterValid(i); }
    virtual double SupportLower() const final { return GetLowerBound(); }
    virtual double SupportUpper() const final { return GetUpperBound(); }

    // The x at which CheckedCdf reaches p, always within the support: the
    // lower bound for p <= 0, the upper for p >= 1; +-1e100 when p cannot be
    // bracketed. Bracketing from 0 outwards, then Newton steps guarded by
    // halvings until F(x) is within 1e-10 of p relative to min(p, 1 - p), or
    // until the bracket holds no further double (then its upper end). Near 1
    // the resolution of F itself, 1.1e-16, limits it.
    // Virtual so that a law with a closed-form inverse answers it directly,
    // and Random, which inverts through it, costs no search.
    virtual double Quantile(double p) const;
    // out[i - 1] = Quantile(i / (n + 1)) for i = 1..n (distributions/OptimalGrouping.cpp).
    void FillQuantiles(double* out, int n) const;
    // Moves the k ascending interior boundaries x towards the grouping whose
    // criterion (code 10, 11 or 12 of GroupingOptimalityCriterion) is largest;
    // 1 when it ran, 0 without working memory (x unchanged).
    int AsymptoticallyOptimalGrouping(double* x, int k, int code) const;
    int EstimatedParameterCount() const;
    // Saves the values and flags of every parameter; RestoreParameters sets
    // them back, as often as wanted.
    void SaveParameters();
    void RestoreParameters();

    const char* GetCode() const { return code_; }
    // The law's own generator; seed it for reproducible draws.
    RNG& GetRNG();
    LogConfig* GetLogConfig() const { return logConfig_; }

protected:
    // True when a message of this level passes the law's log threshold.
    bool LogEnabled(int level) const;
    // Writes the text when a message of this level passes the threshold.
    void LogMessage(int level, const std::string& text) const;
    // One draw of the law's generator as u in (0, 1), the value every Random
    // inverts: NextDouble's value computed in double, and a draw of 0 as half
    // a step of the generator, 2^-32 (inverting 0 would give the lower bound,
    // for an unbounded law the infinity marker).
    double UniformDraw();
    // UniformDraw's value of a raw draw.
    // n draws of UniformDraw into u.
    void UniformDraws(double* u, std::size_t n);
    // n draws by inversion, the uniforms drawn and inverted a block at a
    // time through QuantileValues: for laws whose block quantile is faster.
    void RandomValuesByInversion(double* out, std::size_t n);
    static double UniformOf(int draw) { return draw > 0 ? draw * 4.656612873077392578125e-10 : 1.0 / 4294967296.0; }

private:
    char code_[kMaxCodeLength + 1];
    bool saved_ = false;
    std::vector<double> savedValues_;
    std::vector<int> savedFlags_;
    std::unique_ptr<RNG> rng_;
    LogConfig* logConfig_ = nullptr;
};

// Fixed texts of the codes above, as forms and reports show them.
std::string ParameterKindText(int kind);
std::string ParameterStateText(int estimated);
std::string LawTypeText(int type);
std::string DomainKindText(int domain);

std::string ParameterKindName(const Distribution& law, int i);
std::string ParameterStateName(const Distribution& law, int i);
std::string LawTypeName(const Distribution& law);
std::string DomainName(const Distribution& law);
