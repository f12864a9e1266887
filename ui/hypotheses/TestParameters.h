#pragma once
// The law that parametric criteria assume for the samples, its parameters,
// and the significance level. Opened modally behind "Параметры" of the
// several-sample test windows on a law they registered; what it leaves is
// the registry's current law and, after "OK", the program's level.
//
// It never empties the registry of named laws: its list holds its own law
// and the laws its button reads (registered as the main window's "Открыть"
// registers them), so the user's laws and the opener's law stay.

#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "ui/toolkit/Form.h"

class Distribution;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class GroupBox;
class Label;
class OpenDialog;
class PictureButton;
class RadioGroup;
}  // namespace toolkit

class TTestParameters : public toolkit::Form {
public:
    // The window on `law` (registered by the opener, not owned), no owner.
    explicit TTestParameters(Distribution* law);

    // The standard normal law "Shift(Scale(D9(),1),0)" an opener shows the
    // window on: the one registered before while the registry still holds
    // it, else a new one registered (and made current).
    static Distribution* OpenersLaw();

    void FillParameters();

    toolkit::GroupBox* DistributionsBox;
    toolkit::PictureButton* LoadDistributions;
    toolkit::ComboBox* DistributionsList;
    toolkit::CheckListBox* Parameters;
    toolkit::Button* ChangeParameters;
    toolkit::Label* ChangeParametersLabel;
    toolkit::RadioGroup* SignificanceLevel;
    toolkit::Button* OKButton;
    toolkit::OpenDialog* LoadDistributionsDialog;

private:
    void FormCreate();
    void LoadDistributionsClick();
    void DistributionsListChange();
    void ChangeParametersClick();
    void OKButtonClick();
    // The window's law and the laws read, the current one selected.
    void FillList();

    Distribution* law_;
    std::vector<Distribution*> read_;
    // The registry's records of the listed laws, item by item (an empty
    // one for the opener's law when it is not registered).
    std::vector<LawRef> listed_;
};
