#pragma once
// Joins the checked exact samples of the registry into one exact sample
// file: every record with its weight, in list order.

#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Sample;

namespace toolkit {
class Button;
class CheckListBox;
class Edit;
class OpenDialog;
}  // namespace toolkit

namespace analysisui {

// Writes the records of the samples, in order, as one exact sample file.
// False, with the message to show and nothing written, when no sample is
// given, a sample is not exact, there is no observation to write, memory
// runs out or the file cannot be written.
bool WriteJoinedSample(const std::vector<Sample*>& samples, const std::string& title, const std::string& fileName,
                       std::string& message);

class TJoinSampleForm : public toolkit::Form {
public:
    explicit TJoinSampleForm(toolkit::Form* owner = nullptr);

    toolkit::Edit* Title;
    toolkit::Edit* FileName;
    toolkit::CheckListBox* SampleList;
    toolkit::Button* LoadSampl;
    toolkit::OpenDialog* OpenSample;
    toolkit::Button* Button1;

    void FillSampleList();

private:
    void LoadSamplClick();
    void Button1Click();
};

}  // namespace analysisui
