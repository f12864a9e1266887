#pragma once
// The uniformity test of one sample on an interval [a, b]: the sample is
// mapped into [0, 1] and the copy tested against the uniform law there.
// With the composite hypothesis the borders are the sample's own minimum
// and maximum and the observations at them are left out. A new window at
// every press of the main window's item, modeless, freed when closed.

#include <memory>

#include "ui/hypotheses/OneSampleTestForm.h"

class TUniformityForm : public hypothesesui::OneSampleTestForm {
public:
    explicit TUniformityForm(toolkit::Form* owner = nullptr);

    static TUniformityForm* Open(toolkit::Form* owner);

    toolkit::Edit* LeftBorder;
    toolkit::Edit* RightBorder;
    toolkit::CheckBox* CompositeHypothesisCheckBox;

    static constexpr int kCategory = 12;

    // The borders of the sample of the selected item, when the composite
    // box is checked and the list has items.
    void FillLeftRightBorders();
    // The copy of S mapped from the borders into [0, 1], record by record
    // with its weight (null, after an error box, when nothing can be sent).
    std::unique_ptr<Sample> SampleTransformation(const Sample& S);

protected:
    bool MakeHypothesis(Sample& current, hypothesesui::OneSampleHypothesis& hypothesis) override;

private:
    void CompositeHypothesisCheckBoxClick();
};
