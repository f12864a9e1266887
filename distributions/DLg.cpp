/*
 * Sets up the base-10 case of LogTransformedLaw: the constructor hands it log10(e) and ln(10),
 * reciprocals that convert between natural and decimal logarithms, and beyond cloning and labels
 * the behaviour is inherited.
 */
#include "distributions/DLg.h"

namespace {

constexpr long double kLog10E = 0.43429448190325178672L;  // log10(e)
constexpr double kLn10 = 2.302585092994046;               // ln(10)

}  // namespace

DLg::DLg(Distribution* inner) : LogTransformedLaw(inner, kLog10E, kLn10, 0) { SetCode("DLg"); }

Distribution* DLg::Clone() const { return new DLg(inner_->Clone()); }

std::string DLg::GetText() const { return WrappedText("Lg"); }

std::string DLg::GetName(int shortForm) const { return "Логарифмически(lg) " + inner_->GetName(shortForm); }

std::string DLg::GetDescription(int shortForm) const {
    return "Логарифмически(lg) " + inner_->GetDescription(shortForm);
}
