#pragma once
// What the control-chart and characteristics dialogs share: the list of the
// registry's samples with their volumes, the list of the registry's laws
// with the current law's parameters, and their buttons. The lists hold the
// registries' objects; each remembers the registry's change number it was
// filled under and is filled again before a listed object is used once
// another window has changed the registry (a listed object may be gone).

#include <memory>
#include <string>

#include "ui/toolkit/Form.h"

class Distribution;
class Sample;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class GroupBox;
class HeaderControl;
class Label;
class Memo;
class OpenDialog;
class PictureButton;
class SpinEdit;
}  // namespace toolkit

namespace analysisui {

class TSampleLawListsForm : public toolkit::Form {
public:
    // Builds the shared controls; the dialog places them.
    TSampleLawListsForm(const std::string& name, toolkit::Form* owner);
    ~TSampleLawListsForm() override;

    // Fills SamplesList (file name, " (", folder, ")") and SampleSizes (the
    // volumes) from the sample registry; the checks of samples still listed
    // stay.
    void ShowSamples();
    // Fills DistrList with the registry's laws and selects the current one,
    // then ShowParameters.
    void ShowDistributions();
    // The current law's parameters, checked when to be estimated.
    void ShowParameters();
    // Fills again whichever list another window has made stale.
    void RefreshStaleLists();

    // The samples of the checked lines, in list order; the law selected.
    Sample* ListedSample(int line) const;
    Distribution* SelectedLaw() const;

    toolkit::GroupBox* SamplesBox;
    toolkit::PictureButton* OpenSamples;
    toolkit::Button* DeleteSamples;
    toolkit::HeaderControl* SamplesHeader;
    toolkit::HeaderControl* SizeHeader;
    toolkit::CheckListBox* SamplesList;
    toolkit::Memo* SampleSizes;
    toolkit::GroupBox* DistrBox;
    toolkit::ComboBox* DistrList;
    toolkit::PictureButton* BitBtn5;
    toolkit::CheckListBox* Parameters;
    toolkit::Button* BitBtn15;
    toolkit::Label* NumberLabel;
    toolkit::SpinEdit* Number;
    toolkit::OpenDialog* OpenSamplesDialog;
    toolkit::OpenDialog* OpenDistr;

protected:
    virtual void OpenSamplesClick();
    void DeleteSamplesClick();
    void BitBtn5Click();
    void DistrListChange();
    void BitBtn15Click();
    void ParametersClickCheck();

private:
    unsigned long samplesListed_ = 0;
    unsigned long lawsListed_ = 0;
    bool samplesFilled_ = false;
    bool lawsFilled_ = false;
};

}  // namespace analysisui
