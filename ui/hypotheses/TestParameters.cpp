/*
 * Lets the user pick a distribution law, adjust its parameters and set the global significance
 * level. The choice of law is kept in the registry as its current law: picking from the combo box
 * changes it at once, and the parameter list is drawn from it rather than from the selected item.
 * listed_ mirrors the combo box item for item, with references that can be checked against the
 * registry. The significance level, by contrast, is written to GlobalOptions only when OK is
 * pressed.
 */
#include "ui/hypotheses/TestParameters.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "shell/SettingsReader.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SetParmForm.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

// Indexed by the radio group's item index, so the order must match the items the constructor adds.
constexpr double kLevels[] = {0.1, 0.05, 0.01};

constexpr char kOpenersLawName[] = "Стандартный";

}  // namespace

// The law passed in may be null; the list then starts empty and the registry's current law is left
// as it was.
TTestParameters::TTestParameters(Distribution* law) : Form("TestParameters", nullptr), law_(law) {
    SetCaption("Параметры");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(0);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(431, 244);

    DistributionsBox = new GroupBox(this, "DistributionsBox", "Распределение");
    DistributionsBox->SetBounds(8, 6, 415, 162);
    LoadDistributions = new PictureButton(DistributionsBox, "LoadDistributions");
    LoadDistributions->SetBounds(10, 20, 26, 26);
    LoadDistributions->SetHint("Открыть список распределений");
    LoadDistributions->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    LoadDistributions->OnClick = [this] { LoadDistributionsClick(); };
    DistributionsList = new ComboBox(DistributionsBox, "DistributionsList");
    DistributionsList->SetBounds(42, 22, 363, 22);
    DistributionsList->SetHint("Распределение");
    DistributionsList->OnChange = [this] { DistributionsListChange(); };
    Parameters = new CheckListBox(DistributionsBox, "Parameters");
    Parameters->SetBounds(10, 54, 250, 98);
    Parameters->SetHint("Параметры распределения");
    ChangeParameters = new Button(DistributionsBox, "ChangeParameters", "Параметры");
    ChangeParameters->SetBounds(272, 54, 133, 26);
    ChangeParameters->SetHint("Изменить параметры закона распределения");
    ChangeParameters->OnClick = [this] { ChangeParametersClick(); };
    ChangeParametersLabel = new Label(DistributionsBox, "ChangeParametersLabel");
    ChangeParametersLabel->SetBounds(272, 84, 133, 72);

    SignificanceLevel = new RadioGroup(this, "SignificanceLevel", "Уровень значимости");
    SignificanceLevel->SetBounds(8, 176, 300, 58);
    SignificanceLevel->SetColumns(3);
    for (const char* level : {"0.1", "0.05", "0.01"}) SignificanceLevel->AddItem(level);
    // Selects 0.01 as the starting choice; FormCreate moves it when the global level is one of the
    // three.
    SignificanceLevel->SetItemIndex(2);
    OKButton = new Button(this, "OKButton", "OK");
    OKButton->SetBounds(340, 192, 83, 28);
    OKButton->OnClick = [this] { OKButtonClick(); };

    LoadDistributionsDialog = new OpenDialog(this, "LoadDistributionsDialog");
    LoadDistributionsDialog->Filter = "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*";
    LoadDistributionsDialog->MultiSelect = true;

    OnCreate = [this] { FormCreate(); };
    FinishCreate();
}

// Creates the law on the first call and hands out the same one later, making it current again each
// time. If it has left the registry meanwhile, a new one is created and remembered.
Distribution* TTestParameters::OpenersLaw() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // Known by its record: the registry may have freed the earlier law and
    // another may sit at its address.
    static LawRef registered;
    if (Distribution* law = registry->Get(registered)) {
        registry->SetCurrent(law);
        return law;
    }
    Distribution* law = registry->CreateAndAdd("Shift(Scale(D9(),1),0)", kOpenersLawName, "");
    registered = registry->Ref(law);
    return law;
}

// Makes the opener's law current before the list is filled, because FillList selects whichever law
// is current.
void TTestParameters::FormCreate() {
    read_.clear();
    if (law_) DistrManagerImpl::Instance()->SetCurrent(law_);
    FillList();
    ChangeParametersLabel->SetCaption("Чтобы изменить\nпараметры\nзакона\nраспределения,\nнажмите 'Параметры'");
    const double level = GlobalOptions.SignLevel;
    // Exact comparison of doubles works for levels that came from this table. Any other level,
    // such as 0.02, matches nothing and leaves the constructor's choice.
    for (int i = 0; i < 3; ++i)
        if (level == kLevels[i]) SignificanceLevel->SetItemIndex(i);
}

// Each AddItem is paired with a push to listed_, since DistributionsListChange uses the item index
// to look up the reference. The opener's law, if given, comes first, followed by those of the
// latest load.
void TTestParameters::FillList() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    DistributionsList->Clear();
    listed_.clear();
    if (law_) {
        DistributionsList->AddItem(law_->GetName(0), law_);
        listed_.push_back(registry->Ref(law_));
    }
    for (Distribution* law : read_) {
        DistributionsList->AddItem(law->GetName(0), law);
        listed_.push_back(registry->Ref(law));
    }
    shellui::SelectComboItemByObject(DistributionsList, DistrManagerImpl::Instance()->GetCurrent());
    FillParameters();
}

// Redraws the parameters of the current law, for example "t[0] = 1" followed by the kind's name.
// The tick marks a parameter whose estimated flag is set. With no current law the list stays
// empty.
void TTestParameters::FillParameters() {
    Parameters->Clear();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        Parameters->AddItem("t[" + std::to_string(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                            ParameterKindName(*law, i));
        // Must follow AddItem, as item i does not exist before it.
        Parameters->SetChecked(i, law->GetEstimated(i) != 0);
    }
}

void TTestParameters::LoadDistributionsClick() {
    LoadDistributionsDialog->InitialDir = GetExeFolder();
    if (!LoadDistributionsDialog->Execute()) return;
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    // A snapshot of the registry, needed because the new laws are found by comparing it before and
    // after the reading.
    std::vector<Distribution*> before;
    registry->GetAll(before);
    // Each file adds its laws, the last one current; a file the reader
    // cannot use adds none.
    for (const std::string& file : LoadDistributionsDialog->Files) ReadInitializationFile(file);
    read_.clear();
    // If the registry held A and B and the files add C and D, read_ becomes C and D. Laws from a
    // previous load are in the snapshot, so they drop out of the list while this code leaves them
    // in the registry.
    for (auto it = registry->Begin(); it != registry->End(); ++it)
        if (it->law && it->law != law_ && std::find(before.begin(), before.end(), it->law) == before.end())
            read_.push_back(it->law);
    FillList();
}

void TTestParameters::DistributionsListChange() {
    const int index = DistributionsList->ItemIndex();
    // Covers an index of -1 when nothing is selected.
    if (index < 0 || index >= static_cast<int>(listed_.size())) return;
    // A law that left the registry meanwhile is not made current, nor one
    // registered later at its address; the opener's own law is its to keep.
    const LawRef& item = listed_[static_cast<std::size_t>(index)];
    Distribution* law = item.id != 0 ? DistrManagerImpl::Instance()->Get(item) : law_;
    if (!law) return;
    DistrManagerImpl::Instance()->SetCurrent(law);
    FillParameters();
}

void TTestParameters::ChangeParametersClick() {
    {
        // The inner block destroys the editor before the list is redrawn from the law's new
        // values.
        shellui::TSetParmForm editor;
        editor.ShowModal();
    }
    FillParameters();
}

// Stores the level and ends the dialog. The law needs no handling here, having been made current
// when it was chosen. With no level selected the global one stays unchanged.
void TTestParameters::OKButtonClick() {
    const int index = SignificanceLevel->ItemIndex();
    if (index >= 0 && index < 3) GlobalOptions.SignLevel = kLevels[index];
    SetModalResult(mrOk);
}
