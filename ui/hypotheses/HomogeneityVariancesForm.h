#pragma once
// Whether two or more samples have equal variances, with the parametric and
// distribution-free criteria of the scale category; the trimming parameter
// of the criterion that needs one is typed into a field shown while it is
// checked.

#include "ui/hypotheses/TwoListsTestForm.h"

namespace toolkit {
class Edit;
}

class THomogeneityVariancesForm : public hypothesesui::TwoListsTestForm {
public:
    explicit THomogeneityVariancesForm(toolkit::Form* owner = nullptr);

    static THomogeneityVariancesForm* Open(toolkit::Form* owner);

    toolkit::Label* TrimmedMeanLabel;
    toolkit::Edit* TrimmedMean;

protected:
    bool CheckInput() override;
    void CriteriaChanged() override;
    void AddOwnKeys(ParametersSet& request) override;
};
