/*
 * Supplies the exponential law for a one-sample test window. The base form builds the two
 * parameter fields and their captions, and MakeHypothesis turns the texts of those fields into the
 * law to test. The static registrar ties the window's opener to item "N31".
 */
#include "ui/hypotheses/ExponentialityCriteriaForm.h"

#include "core/NumberFormat.h"
#include "distributions/D1Exponential.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("N31",
                                             [](Form& mainWindow) { TExponentialityCriteriaForm::Open(&mainWindow); });

}  // namespace

TExponentialityCriteriaForm::TExponentialityCriteriaForm(Form* owner)
    : OneSampleTestForm(owner, "ExponentialityCriteriaForm", kCategory, "Сдвиг", "MeanValue", "0", "Масштаб",
                        "DispersionValue", "1") {
    MeanValue = FirstValue;
    DispersionValue = SecondValue;
    SetCaption("Проверка показательности");
    SetBorderStyle(BorderStyle::Single);
    SetFont("MS Sans Serif", 8);
    SetClientSize(451, 546);
    Check->SetBounds(323, 514, 120, 28);
    FinishCreate();
}

TExponentialityCriteriaForm* TExponentialityCriteriaForm::Open(Form* owner) {
    auto* form = new TExponentialityCriteriaForm(owner);
    form->Show();
    return form;
}

// The sample is left unnamed because nothing is estimated from it: both parameters come from the
// fields. The shift wraps the scaled law, so a shift of 2 is not itself multiplied by a scale of
// 3.
bool TExponentialityCriteriaForm::MakeHypothesis(Sample&, hypothesesui::OneSampleHypothesis& hypothesis) {
    const double shift = ParseReal(MeanValue->Text(), '.');
    const double scale = ParseReal(DispersionValue->Text(), '.');
    // The scaled law itself takes 0.9 for a scale of 0 or below.
    hypothesis.law = new DShift(new DScale(new D1, scale, 0), shift, 0);
    return true;
}
