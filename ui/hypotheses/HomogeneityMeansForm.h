#pragma once
// Whether two or more samples have equal means, with the parametric and
// distribution-free criteria of the means category. The known variances
// and hypothesised means some parametric criteria need are typed into a
// grid, one row per checked sample, shown while such a criterion is checked.

#include "ui/hypotheses/TwoListsTestForm.h"

namespace toolkit {
class StringGrid;
}

class THomogeneityMeansForm : public hypothesesui::TwoListsTestForm {
public:
    explicit THomogeneityMeansForm(toolkit::Form* owner = nullptr);

    static THomogeneityMeansForm* Open(toolkit::Form* owner);

    toolkit::StringGrid* VariancesValues;

protected:
    bool CheckInput() override;
    void CriteriaChanged() override;
    void AddOwnKeys(ParametersSet& request) override;

private:
    void VariancesValuesKeyPress(char& key);
};
