#pragma once

// The law whose distribution function is a formula over the distribution
// functions of other laws at the same point: F(x) = G(F_0(x), ..., F_n-1(x)),
// with F_k written x[k] (or x(k), X[k]) in the formula language of CParser.
// Its parameters are the member laws' parameters laid end to end.
//
// The density and its slope come from difference quotients of F: a backward
// quotient with the step 1e-8 max(1, |x|) (truncation about f' h / 2, rounding
// about 1e-16 / h, so some 1e-8 relative) and a central second quotient with
// the step 1e-4 max(1, |x|) (about 1e-8 from each source). The parameter
// derivatives are not built and answer 0.
//
// Every evaluation binds data into the law's own parser: one law is evaluated
// by one thread at a time; separate clones may run in parallel.

#include "core/Parser.h"
#include "distributions/Distribution.h"

#include <memory>
#include <string>
#include <vector>

// True when the parsed formula reads nothing but x[k] of row 0 with constant
// indices below memberCount: no n(...), no t, no aggregate over i(k).
bool FormulaReadsOnlyMembers(const CParser& parser, int memberCount);

class DFunction : public Distribution {
public:
    // Takes the laws into its ownership, complete or not. The law is complete
    // when the formula parses, the list is not empty and the formula reads
    // only members of the list; otherwise it holds no members, keeps the code
    // "Empty" and must not be used.
    DFunction(const std::vector<Distribution*>& laws, const std::string& formula);
    ~DFunction() override;

    bool IsComplete() const { return !laws_.empty(); }
    // Parses the formula into the law's parser; false when it does not parse.
    bool ParseFormula(const std::string& formula);
    const std::string& Formula() const { return formula_; }
    int MemberCount() const { return static_cast<int>(laws_.size()); }
    const Distribution& Member(int k) const { return *laws_[static_cast<std::size_t>(k)]; }

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double GetParameter(int i) const override;
    void SetParameter(int i, double value) override;
    int GetParameterKind(int i) const override;
    int GetEstimated(int i) const override;
    void SetEstimated(int i, int flag) override;
    int ParameterValid(int i) const override;
    int GetParameterCount() const override;
    double GetParameterLowerBound(int i) const override;
    double GetParameterUpperBound(int i) const override;
    double Cdf(double x) const override;
    double CdfDerivative(int i, double x) const override;
    double CdfSecondDerivative(int i, int j, double x) const override;
    double Density(double x) const override;
    double DensityDerivative(int i, double x) const override;
    double DensitySecondDerivative(int i, int j, double x) const override;
    double DensityDx(double x) const override;
    double DensityDxDerivative(int i, double x) const override;
    double DensityDx2(double x) const override;
    void SetLogConfig(LogConfig* config) override;

private:
    // The member holding law parameter i and its index there; null when i
    // is out of range.
    Distribution* Locate(int i, int& local) const;
    // G over the members' plain distribution functions at x.
    double G(double x) const;

    mutable CParser parser_;
    std::string formula_;
    std::vector<std::unique_ptr<Distribution>> laws_;
    mutable std::vector<double> row_;  // the members' values, bound for each evaluation
};
