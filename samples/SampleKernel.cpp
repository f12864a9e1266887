#include "samples/SampleKernel.h"

#include <atomic>

#include "core/TextUtils.h"
#include "distributions/D9.h"

namespace {

std::unique_ptr<Distribution> DefaultKernelLaw() {
    return std::make_unique<ScaledKernel>(std::make_unique<D9>());
}

std::atomic<KernelLawMaker> g_maker{nullptr};

double ScaleBound(double bound, double scale) {
    if (bound <= -kInfiniteBound || bound >= kInfiniteBound) return bound;
    return bound * scale;
}

}  // namespace

void SetKernelLawMaker(KernelLawMaker maker) { g_maker.store(maker); }

std::unique_ptr<Distribution> MakeKernelLaw() {
    const KernelLawMaker maker = g_maker.load();
    return maker != nullptr ? maker() : DefaultKernelLaw();
}

ScaledKernel::ScaledKernel(std::unique_ptr<Distribution> inner, double scale)
    : inner_(std::move(inner)), scale_(scale) {
    SetCode("Scale");
}

Distribution* ScaledKernel::Clone() const {
    auto* copy = new ScaledKernel(std::unique_ptr<Distribution>(inner_->Clone()), scale_);
    copy->estimated_ = estimated_;
    return copy;
}

std::string ScaledKernel::GetText() const {
    return "Scale(" + inner_->GetText() + "," + ToExactString(scale_) + (estimated_ ? "?" : "") + ")";
}

std::string ScaledKernel::GetName(int shortForm) const { return inner_->GetName(shortForm); }

std::string ScaledKernel::GetDescription(int shortForm) const {
    return inner_->GetDescription(shortForm) + " (масштаб " + ToString(scale_) + ")";
}

double ScaledKernel::GetParameter(int i) const { return i == 0 ? scale_ : 0; }

void ScaledKernel::SetParameter(int i, double value) {
    if (i == 0) scale_ = value;
}

int ScaledKernel::GetParameterKind(int i) const { return i == 0 ? kScaleKind : 0; }
int ScaledKernel::GetEstimated(int i) const { return i == 0 ? estimated_ : 0; }

void ScaledKernel::SetEstimated(int i, int flag) {
    if (i == 0) estimated_ = flag;
}

int ScaledKernel::ParameterValid(int i) const { return i == 0 && scale_ > 0 ? 1 : 0; }
int ScaledKernel::GetParameterCount() const { return 1; }
int ScaledKernel::GetDomainKind() const { return inner_->GetDomainKind(); }
double ScaledKernel::GetLowerBound() const { return ScaleBound(inner_->GetLowerBound(), scale_); }
double ScaledKernel::GetUpperBound() const { return ScaleBound(inner_->GetUpperBound(), scale_); }
double ScaledKernel::Cdf(double x) const { return inner_->Cdf(x / scale_); }
double ScaledKernel::Density(double x) const { return inner_->Density(x / scale_) / scale_; }

double ScaledKernel::DensityDx(double x) const {
    return inner_->DensityDx(x / scale_) / (scale_ * scale_);
}

double ScaledKernel::DensityDx2(double x) const {
    return inner_->DensityDx2(x / scale_) / (scale_ * scale_ * scale_);
}
