/*
 * Adapts the shared one-sample test window to hypotheses about a mean and a variance. The
 * constructor takes over the base's two edits for those values, adds a second row for the shift
 * and scale of a normal law, and moves the other controls to make room. When the base's CheckClick
 * asks for a hypothesis, the first row becomes two extra keys and the second row becomes the law.
 * Listing samples, choosing criteria, running the test and showing its results stay in the base.
 */
#include "ui/hypotheses/MeanDispersionCriteriaCheck.h"

#include <vector>

#include "core/NumberFormat.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("N22",
                                             [](Form& mainWindow) { TMeanDispersionCriteriaCheck::Open(&mainWindow); });

}  // namespace

// The window's own event names are its own (see HypothesisTestRun), so
// creating it takes no one else's registration away.
TMeanDispersionCriteriaCheck::TMeanDispersionCriteriaCheck(Form* owner)
    : OneSampleTestForm(owner, "MeanDispersionCriteriaCheck", kCategory, "Матожидание", "MeanValue", "0", "Дисперсия",
                        "DispersionValue", "1") {
    // Second names for the edits the base has already made, not new controls.
    MeanValue = FirstValue;
    DispersionValue = SecondValue;
    SetCaption("Проверка гипотез о матожиданиях и дисперсиях");
    SetFont("Tahoma", 8);
    SetClientSize(448, 546);
    Label3->SetBounds(8, 76, 84, 16);
    MeanValue->SetBounds(96, 72, 110, 22);
    Label5->SetBounds(224, 76, 84, 16);
    DispersionValue->SetBounds(312, 72, 110, 22);
    Label1 = new Label(this, "Label1", "Сдвиг");
    Label1->SetBounds(8, 106, 84, 16);
    NormalDistrShift = new Edit(this, "NormalDistrShift");
    NormalDistrShift->SetBounds(96, 102, 110, 22);
    NormalDistrShift->SetText("0");
    Label2 = new Label(this, "Label2", "Масштаб");
    Label2->SetBounds(224, 106, 84, 16);
    NormalDistrScale = new Edit(this, "NormalDistrScale");
    NormalDistrScale->SetBounds(312, 102, 110, 22);
    NormalDistrScale->SetText("1");
    // The added row takes the height where the base put the check box, so that box moves from 104
    // to 132 and the criteria list from 126 to 154. The list shrinks from 250 to 222, so its
    // bottom stays at 376 and the value editor can keep its top at 384.
    CheckAll->SetBounds(8, 132, 200, 18);
    CriterionCheckListBox->SetBounds(8, 154, 435, 222);
    ValuesList->SetBounds(8, 384, 435, 122);
    Check->SetBounds(323, 512, 120, 28);
    // Comes after the final size and positions, which the base's OnCreate handler needs to place
    // the progress display.
    FinishCreate();
}

TMeanDispersionCriteriaCheck* TMeanDispersionCriteriaCheck::Open(Form* owner) {
    // The base's FormClose asks for the form to be freed, so a caller must neither delete this
    // pointer nor use it after the window closes.
    auto* form = new TMeanDispersionCriteriaCheck(owner);
    form->Show();
    return form;
}

bool TMeanDispersionCriteriaCheck::MakeHypothesis(Sample&, hypothesesui::OneSampleHypothesis& hypothesis) {
    // All four texts are parsed before anything is allocated, so a bad one throws with the
    // hypothesis still untouched.
    const double mean = ParseReal(MeanValue->Text(), '.');
    // The variance as typed: neither squared nor rooted.
    const double variance = ParseReal(DispersionValue->Text(), '.');
    const double shift = ParseReal(NormalDistrShift->Text(), '.');
    const double scale = ParseReal(NormalDistrScale->Text(), '.');
    // Each value travels as a list of one: the initial texts give {0} and {1}. Nothing ties them
    // to the law below, so a mean of 0 with a shift of 2 is sent as typed.
    hypothesis.extraKeys.Add(NewParameterVectorDouble(ParamKey::MeanList, new std::vector<double>{mean}));
    hypothesis.extraKeys.Add(NewParameterVectorDouble(ParamKey::DispersionList, new std::vector<double>{variance}));
    hypothesis.law = hypothesesui::NewNormalHypothesis(shift, scale);
    return true;
}
