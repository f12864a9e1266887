#pragma once
// The normality test of one sample against a normal law of a given shift
// and scale, with the criteria of the normality category. A new window at
// every press of the main window's item, modeless, freed when closed.

#include "ui/hypotheses/OneSampleTestForm.h"

class TNormalityCriterianForm : public hypothesesui::OneSampleTestForm {
public:
    explicit TNormalityCriterianForm(toolkit::Form* owner = nullptr);

    // Made, shown modeless and freed on closing: the main window's item.
    static TNormalityCriterianForm* Open(toolkit::Form* owner);

    toolkit::Edit* MeanValue;
    toolkit::Edit* DispersionValue;

    // The category whose criteria the list offers.
    static constexpr int kCategory = 0;

protected:
    bool MakeHypothesis(Sample& current, hypothesesui::OneSampleHypothesis& hypothesis) override;
};
