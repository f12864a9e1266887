#pragma once
// The exponentiality test of one sample against an exponential law of a
// given shift and scale, with the criteria of the exponentiality category.
// A new window at every press of the main window's item, modeless, freed
// when closed.

#include "ui/hypotheses/OneSampleTestForm.h"

class TExponentialityCriteriaForm : public hypothesesui::OneSampleTestForm {
public:
    explicit TExponentialityCriteriaForm(toolkit::Form* owner = nullptr);

    static TExponentialityCriteriaForm* Open(toolkit::Form* owner);

    toolkit::Edit* MeanValue;
    toolkit::Edit* DispersionValue;

    static constexpr int kCategory = 5;

protected:
    bool MakeHypothesis(Sample& current, hypothesesui::OneSampleHypothesis& hypothesis) override;
};
