#pragma once
// The simulation settings of the result window: how many samples, how many
// worker threads, whether the simulated samples are saved, and optionally
// one transform per hypothetical law of the request, which distorts the
// simulated samples. Made, given the request, shown modally, read and
// deleted by the result window at each press of its parameter button.

#include "ui/toolkit/Form.h"

class ParametersSet;

namespace toolkit {
class Button;
class CheckBox;
class ComboBox;
class Label;
class PictureButton;
class SpinEdit;
class StringGrid;
}  // namespace toolkit

class TSimParameters : public toolkit::Form {
public:
    explicit TSimParameters(toolkit::Form* owner = nullptr);
    ~TSimParameters() override;

    // The opener's request copy (not owned), before the window is shown.
    void SetRequest(ParametersSet* request) { Request = request; }
    // The values the opener's next simulation uses, shown before the window
    // is: what it shows is what the run uses, opened or not.
    void SetValues(int samples, int threads, bool saveSamples);
    // The set of "TransformsList" when it holds one transform for every law
    // of the request, handed over to the caller; otherwise null, and the
    // window keeps (and frees) what it has.
    ParametersSet* GetTransforms();

    toolkit::Label* SamplesNumberLabel;
    toolkit::SpinEdit* SamplesNumber;
    toolkit::Label* ThreadsNumberLabel;
    toolkit::SpinEdit* ThreadsNumber;
    toolkit::CheckBox* SaveSample;
    toolkit::CheckBox* UseTransform;
    toolkit::ComboBox* TransformList;
    toolkit::PictureButton* ChangeTransformParam;
    toolkit::Button* AddButton;
    toolkit::Button* ClearTransforms;
    toolkit::StringGrid* Par;
    toolkit::Button* Button1;
    toolkit::Button* OkButton;

    int TransformCount = 0;
    int LawCount = 0;

private:
    void FormCreate();
    void FormShow();
    // Also on showing: the transforms may have changed since the last time.
    void FormActivate();
    void UseTransformClick();
    void ChangeTransformParamClick();
    void AddButtonClick();
    void ClearTransformsClick();
    void Button1Click();
    void CenterOkButton(int top);

    ParametersSet* Request = nullptr;
    ParametersSet* TransformSet = nullptr;
};
