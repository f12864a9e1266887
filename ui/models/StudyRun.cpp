/*
 * Runs a long study on the GUI thread while its window stays alive, and works out critical values
 * and the law text of the forecast bounds. Run hands the body a callback that moves the gauge,
 * pumps messages and says whether to go on; a Cancel that arrives during the pump makes it return
 * false.
 */
#include "ui/models/StudyRun.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ModelError.h"
#include "models/statistics/LimitingLawText.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/StandardControls.h"

namespace modelsui {

StudyRun::StudyRun(toolkit::ProgressBar* gauge, std::vector<toolkit::Control*> inputs)
    : gauge_(gauge), inputs_(std::move(inputs)) {}

void StudyRun::Run(const std::function<void(const SEM::StudyProgress&)>& body) {
    if (running_) return;
    // Declared before anything is disabled, so its destructor also undoes a run that ends by an
    // exception.
    struct Restore {
        StudyRun& run;
        ~Restore() {
            for (toolkit::Control* input : run.inputs_) input->SetEnabled(true);
            run.gauge_->SetPosition(0);
            run.running_ = false;
        }
    } restore{*this};
    running_ = true;
    cancelled_ = false;
    for (toolkit::Control* input : inputs_) input->SetEnabled(false);
    const SEM::StudyProgress progress = [this](int done, int total) {
        gauge_->SetRange(0, total);
        gauge_->SetPosition(done);
        if (toolkit::Application* app = toolkit::Application::Instance()) app->ProcessMessages();
        return !cancelled_;
    };
    body(progress);
}

double CriticalValue(const std::string& lawText, const std::string& levelText) {
    const double a = ParseReal(levelText);
    // Written as a negation so that a NaN fails as well; 0.05 passes and asks for the quantile at
    // 0.95.
    if (!(a > 0.0 && a < 1.0)) throw ModelError();
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    std::unique_ptr<Distribution> made(lawText.empty() ? nullptr : laws->Create(lawText));
    // A law created from the text is owned by made; one found by name stays the registry's and
    // must not be freed here.
    const Distribution* law = made ? made.get() : (lawText.empty() ? nullptr : laws->FindByName(lawText));
    if (law == nullptr) throw ModelError();
    const double q = law->Quantile(1.0 - a);
    if (!(q >= 0.0) || !std::isfinite(q)) throw ModelError();
    return q;
}

std::string ForecastLawText(const SEM& model, int n) {
    const int nEnd = model.EndogenousCount();
    // With n = 20, K = 4 and nEnd = 2, d2 = 20 - 4 - 2 + 1 = 15; n = 5 gives 0 and so the empty
    // text.
    const long long d2 = static_cast<long long>(n) - model.PredeterminedCount() - nEnd + 1;
    if (nEnd < 1 || d2 < 1) return std::string();
    return FLawText(nEnd, static_cast<int>(d2));
}

}  // namespace modelsui
