#pragma once
// Whether one sample, in the stored order of its observations, is free of
// trend and random, with the parametric and nonparametric criteria of the
// trend category.

#include "ui/hypotheses/TwoListsTestForm.h"

class TSM;

class TTrendDetectionForm : public hypothesesui::TwoListsTestForm {
public:
    explicit TTrendDetectionForm(toolkit::Form* owner = nullptr);

    static TTrendDetectionForm* Open(toolkit::Form* owner);

    // The default time-series model the window keeps registered (null
    // before its first run).
    TSM* Model() const { return model_; }

protected:
    bool CheckInput() override;
    void BeforeStart() override;

private:
    TSM* model_ = nullptr;
};
