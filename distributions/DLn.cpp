#include "distributions/DLn.h"

// An inner law reaching -infinity gives a lower bound just above 0, where the
// logarithm is still finite.
DLn::DLn(Distribution* inner) : LogTransformedLaw(inner, 1.0L, 1.0, 1e-40) { SetCode("DLn"); }

Distribution* DLn::Clone() const { return new DLn(inner_->Clone()); }

std::string DLn::GetText() const { return WrappedText("Ln"); }

std::string DLn::GetName(int shortForm) const { return "Логарифмически(ln) " + inner_->GetName(shortForm); }

std::string DLn::GetDescription(int shortForm) const {
    return "Логарифмически(ln) " + inner_->GetDescription(shortForm);
}
