#include "distributions/TruncatedLaw.h"

TruncatedLaw::TruncatedLaw(Distribution* inner, double t, int estimated, bool left)
    : WrapperWithParameter(inner, t, estimated), left_(left)
{
    Refresh();
}

void TruncatedLaw::SetParameter(int i, double value)
{
    if (!IsInner(i) && value == own_)
        return;
    WrapperWithParameter::SetParameter(i, value);
    Refresh();
}

int TruncatedLaw::ParameterValid(int i) const
{
    if (IsInner(i))
        return inner_->ParameterValid(i);
    return Empty() ? 0 : 1;
}

void TruncatedLaw::Refresh()
{
    Gt_ = inner_->Cdf(own_);
    gt_ = inner_->CheckedDensity(own_);
    g1t_ = inner_->DensityDx(own_);
    mass_ = left_ ? 1 - Gt_ : Gt_;
}
