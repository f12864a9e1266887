#pragma once
// Absence of trend by the homogeneity of parts: one sample is cut, in the
// stored order of its records, into consecutive parts of the sizes typed in
// the table, and the parts go to a homogeneity window of laws, means or
// variances, which the user runs. The part windows belong to this window
// and each frees its own parts.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

class Sample;

namespace hypothesesui {
class ListedSamples;
}

namespace toolkit {
class Button;
class GroupBox;
class HeaderControl;
class Label;
class Memo;
class OpenDialog;
class PictureButton;
class CheckListBox;
class ValueListEditor;
}  // namespace toolkit

class THomogeneityDistrTrendForm : public toolkit::Form {
public:
    explicit THomogeneityDistrTrendForm(toolkit::Form* owner = nullptr);
    ~THomogeneityDistrTrendForm() override;

    static THomogeneityDistrTrendForm* Open(toolkit::Form* owner);

    // With two or more checked samples an error box, the focus on the list,
    // and false.
    bool CheckSingleSample();
    // The parts of the last checked sample (none when none is checked),
    // new, in table order. A size that is no integer throws the conversion
    // error; sizes that are negative or pass the sample's records, a
    // weighted or an empty sample give an error box and false, with no parts.
    bool MakeParts(std::vector<Sample*>& parts);

    toolkit::GroupBox* SamplesBox;
    toolkit::Label* Label2;
    toolkit::HeaderControl* SamplesHeader;
    toolkit::HeaderControl* SizeHeader;
    toolkit::CheckListBox* SamplesList;
    toolkit::Memo* SampleSizes;
    toolkit::PictureButton* OpenSamples;
    toolkit::Button* DeleteSamples;
    toolkit::OpenDialog* OpenSamplesDialog;
    toolkit::ValueListEditor* ValueListEditor1;
    toolkit::Button* Button1;
    toolkit::Button* Button4;
    toolkit::Button* Button2;

private:
    enum class Target { Laws, Means, Variances };

    void OpenSamplesClick();
    void DeleteSamplesClick();
    void SamplesListClickCheck();
    void ValueListEditor1MouseUp(int button, int x, int y);
    void HandOver(Target target);

    std::unique_ptr<hypothesesui::ListedSamples> samples_;
};
