/*
 * Turns the shared one-sample window into a normality test without adding controls: the base's two
 * edits serve as the shift and scale of the normal law. MakeHypothesis, called from the base's
 * CheckClick, sets just that law; with no sample of its own given, the request uses the current
 * one.
 */
#include "ui/hypotheses/NormalityCriterianForm.h"

#include "core/NumberFormat.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("Nromalnost",
                                             [](Form& mainWindow) { TNormalityCriterianForm::Open(&mainWindow); });

}  // namespace

TNormalityCriterianForm::TNormalityCriterianForm(Form* owner)
    : OneSampleTestForm(owner, "NormalityCriterianForm", kCategory, "Сдвиг", "MeanValue", "0", "Масштаб",
                        "DispersionValue", "1") {
    // Despite the member names these edits hold a shift and a scale, as the labels passed to the
    // base say. The second number goes to the law as its scale, not as a variance.
    MeanValue = FirstValue;
    DispersionValue = SecondValue;
    SetCaption("Проверка нормальности");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetFont("MS Sans Serif", 8);
    SetClientSize(451, 558);
    SetConstraints(457, 473, 457, 590);
    FinishCreate();
}

TNormalityCriterianForm* TNormalityCriterianForm::Open(Form* owner) {
    auto* form = new TNormalityCriterianForm(owner);
    form->Show();
    return form;
}

bool TNormalityCriterianForm::MakeHypothesis(Sample&, hypothesesui::OneSampleHypothesis& hypothesis) {
    // Both texts are parsed before the law is made, so a conversion error leaves nothing to free.
    const double shift = ParseReal(MeanValue->Text(), '.');
    const double scale = ParseReal(DispersionValue->Text(), '.');
    hypothesis.law = hypothesesui::NewNormalHypothesis(shift, scale);
    return true;
}
