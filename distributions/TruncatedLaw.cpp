#include "distributions/TruncatedLaw.h"

#include <algorithm>

TruncatedLaw::TruncatedLaw(Distribution* inner, double t, int estimated, bool left)
    : WrapperWithParameter(inner, t, estimated), left_(left) {
    Refresh();
}

void TruncatedLaw::SetParameter(int i, double value) {
    if (!IsInner(i) && value == own_) return;
    WrapperWithParameter::SetParameter(i, value);
    Refresh();
}

int TruncatedLaw::ParameterValid(int i) const {
    if (IsInner(i)) return inner_->ParameterValid(i);
    return Empty() ? 0 : 1;
}

void TruncatedLaw::Refresh() {
    Gt_ = inner_->Cdf(own_);
    gt_ = inner_->CheckedDensity(own_);
    g1t_ = inner_->DensityDx(own_);
    // The mass kept on the left is the inner law's upper tail itself: 1 - G
    // would be 0 beyond about 8 standard deviations of a normal law.
    // Unchecked, as G(t): a law that gives no number here is empty, not a
    // fault.
    if (!left_)
        mass_ = Gt_;
    else if (own_ < inner_->GetLowerBound())
        mass_ = 1;
    else
        mass_ = std::min(inner_->Survival(own_), 1.0);
}
