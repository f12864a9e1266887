#pragma once
// The one-sample tests of a hypothesised mean and variance, with the
// criteria of that category and a normal law of a given shift and scale as
// the sample's law. A new window at every press of the main window's item,
// modeless, freed when closed.

#include "ui/hypotheses/OneSampleTestForm.h"

class TMeanDispersionCriteriaCheck : public hypothesesui::OneSampleTestForm {
public:
    explicit TMeanDispersionCriteriaCheck(toolkit::Form* owner = nullptr);

    static TMeanDispersionCriteriaCheck* Open(toolkit::Form* owner);

    toolkit::Edit* MeanValue;
    toolkit::Edit* DispersionValue;
    toolkit::Label* Label1;
    toolkit::Edit* NormalDistrShift;
    toolkit::Label* Label2;
    toolkit::Edit* NormalDistrScale;

    static constexpr int kCategory = 8;

protected:
    bool MakeHypothesis(Sample& current, hypothesesui::OneSampleHypothesis& hypothesis) override;
};
