/*
 * Builds the controls for choosing samples and a distribution law, and keeps their lists in step
 * with the sample and law registries. The lines hold plain pointers to registry objects, so
 * ShowSamples and ShowDistributions also record the registry's change number, and a differing
 * number later means a pointer may be dead. Choosing a law makes it the registry's current one,
 * and the parameter box shows and edits that current law. The constructor leaves both lists empty:
 * the first ShowSamples and ShowDistributions calls fill them, and RefreshStaleLists does nothing
 * to a list before that.
 */
#include "ui/analysis/SimpleCardsLists.h"

#include <algorithm>
#include <vector>

#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/SettingsReader.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SetParmForm.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace analysisui {

TSampleLawListsForm::TSampleLawListsForm(const std::string& name, Form* owner) : Form(name, owner) {
    SetFont("Tahoma", 8);
    SamplesBox = new GroupBox(this, "SamplesBox", "Загрузите выборки для анализа");
    OpenSamples = new PictureButton(SamplesBox, "OpenSamples");
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    OpenSamples->OnClick = [this] { OpenSamplesClick(); };
    DeleteSamples = new Button(SamplesBox, "DeleteSamples", "X");
    DeleteSamples->SetHint("Удалить выбранные выборки");
    DeleteSamples->SetEnabled(false);
    DeleteSamples->OnClick = [this] { DeleteSamplesClick(); };
    SamplesHeader = new HeaderControl(SamplesBox, "SamplesHeader");
    SizeHeader = new HeaderControl(SamplesBox, "SizeHeader");
    SamplesList = new CheckListBox(SamplesBox, "SamplesList");
    SampleSizes = new Memo(SamplesBox, "SampleSizes");
    SampleSizes->SetReadOnly(true);
    SampleSizes->FollowRows(*SamplesList);

    DistrBox = new GroupBox(this, "DistrBox", "Закон распределения");
    BitBtn5 = new PictureButton(DistrBox, "BitBtn5");
    BitBtn5->SetHint("Открыть список распределений");
    BitBtn5->SetPicture(hypothesesui::TestPicturePath("ini.svg"));
    BitBtn5->OnClick = [this] { BitBtn5Click(); };
    DistrList = new ComboBox(DistrBox, "DistrList");
    DistrList->OnChange = [this] { DistrListChange(); };
    Parameters = new CheckListBox(DistrBox, "Parameters");
    Parameters->OnClickCheck = [this] { ParametersClickCheck(); };
    BitBtn15 = new Button(DistrBox, "BitBtn15", "Изменить ");
    BitBtn15->OnClick = [this] { BitBtn15Click(); };
    NumberLabel = new Label(DistrBox, "NumberLabel", "Количество выборок (N)");
    Number = new SpinEdit(DistrBox, "Number");
    Number->SetHint("Количество выборок");
    Number->SetLimits(1, 1000000);
    Number->SetIncrement(100);
    Number->SetValue(16600);

    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;
    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = "Списки законов распределений|*.dst|Файлы инициализации|*.ini|Все файлы|*.*";
    OpenDistr->MultiSelect = true;
}

TSampleLawListsForm::~TSampleLawListsForm() = default;

void TSampleLawListsForm::ShowSamples() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // The checks stay with the samples still registered (only compared, a
    // listed sample may be gone).
    std::vector<const void*> checked;
    // The checked objects must be collected before Clear, which drops the lines together with
    // their checks.
    for (int i = 0; i < SamplesList->Count(); ++i)
        if (SamplesList->Checked(i)) checked.push_back(SamplesList->Object(i));
    SamplesList->Clear();
    SampleSizes->Clear();
    std::vector<std::string> sizes;
    for (auto it = registry.Begin(); it != registry.End(); ++it) {
        Sample* sample = it->sample;
        // An entry without a sample is skipped before either list is touched, so line i of the
        // sizes keeps matching line i of the list.
        if (!sample) continue;
        const std::string& path = sample->FileName();
        // Both separators are accepted, and the folder keeps its trailing one: "C:\data\a.dat" is
        // listed as "a.dat (C:\data\)", while a bare "a.dat" becomes "a.dat ()".
        const std::size_t slash = path.find_last_of("\\/");
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const int line = SamplesList->AddItem(file + " (" + folder + ")", sample);
        if (std::find(checked.begin(), checked.end(), sample) != checked.end()) SamplesList->SetChecked(line, true);
        sizes.push_back(std::to_string(sample->Volume()));
    }
    SampleSizes->AddLines(sizes);
    // Recorded after the fill, so the pointers just listed count as current until the registry's
    // number moves again.
    samplesListed_ = registry.ChangeNumber();
    samplesFilled_ = true;
}

void TSampleLawListsForm::ShowDistributions() {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    DistrList->Clear();
    Parameters->Clear();
    std::vector<Distribution*> laws;
    registry->GetAll(laws);
    for (Distribution* law : laws) DistrList->AddItem(law->GetDescription(0), law);
    // The selection follows the registry's current law, not the line selected before the refill.
    shellui::SelectComboItemByObject(DistrList, registry->GetCurrent());
    lawsListed_ = registry->ChangeNumber();
    lawsFilled_ = true;
    ShowParameters();
}

void TSampleLawListsForm::ShowParameters() {
    Parameters->Clear();
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        Parameters->AddItem("t[" + std::to_string(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                            ParameterKindName(*law, i));
        // Item i is parameter i because the box was cleared first; ParametersClickCheck relies on
        // the same numbering when it writes the checks back.
        Parameters->SetChecked(i, law->GetEstimated(i) != 0);
    }
}

// Call this before using a listed pointer. A list that was never filled is left alone, and a
// refill records the new number, so a second call with no change between them does nothing.
void TSampleLawListsForm::RefreshStaleLists() {
    if (samplesFilled_ && SampleManagerImpl::Instance().ChangeNumber() != samplesListed_) ShowSamples();
    if (lawsFilled_ && DistrManagerImpl::Instance()->ChangeNumber() != lawsListed_) ShowDistributions();
}

// Returns the object of the line whether or not it is checked, and does not test for staleness.
// The caller picks the checked lines and refreshes the lists first.
Sample* TSampleLawListsForm::ListedSample(int line) const { return static_cast<Sample*>(SamplesList->Object(line)); }

Distribution* TSampleLawListsForm::SelectedLaw() const {
    const int index = DistrList->ItemIndex();
    return index < 0 ? nullptr : static_cast<Distribution*>(DistrList->Object(index));
}

void TSampleLawListsForm::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    // Cancelling leaves the registry, the list and the delete button as they were.
    if (!OpenSamplesDialog->Execute()) return;
    // A file that gives no sample is told in the log by the registry.
    for (const std::string& file : OpenSamplesDialog->Files) SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
    DeleteSamples->SetEnabled(true);
    ShowSamples();
}

void TSampleLawListsForm::DeleteSamplesClick() {
    // Line i of the sizes belongs to line i of the list.
    const int count = SamplesList->Count();
    std::vector<std::string> sizes;
    for (int i = 0; i < count; ++i)
        if (!SamplesList->Checked(i)) sizes.push_back(SampleSizes->Line(i));
    // Going from the last line down keeps the indexes still to be visited valid after each
    // deletion.
    for (int i = count - 1; i >= 0; --i)
        if (SamplesList->Checked(i)) SamplesList->Delete(i);
    SampleSizes->Clear();
    SampleSizes->AddLines(sizes);
    if (SamplesList->Count() == 0) DeleteSamples->SetEnabled(false);
}

void TSampleLawListsForm::BitBtn5Click() {
    if (!OpenDistr->Execute()) return;
    // The chosen files replace the registered laws. Clearing once before the loop lets the laws of
    // several files add up. DistrList holds the old pointers until ShowDistributions refills it.
    DistrManagerImpl::Instance()->Clear();
    for (const std::string& file : OpenDistr->Files) ReadInitializationFile(file);
    ShowDistributions();
}

void TSampleLawListsForm::DistrListChange() {
    Distribution* law = SelectedLaw();
    // A law that left the registry meanwhile is not made current.
    if (DistrManagerImpl::Instance()->ChangeNumber() != lawsListed_) {
        // The choice just made is dropped here: the refilled list selects the registry's current
        // law, and the user has to choose again. The pointer read above is never dereferenced on
        // this path.
        ShowDistributions();
        return;
    }
    if (law) DistrManagerImpl::Instance()->SetCurrent(law);
    ShowParameters();
}

void TSampleLawListsForm::BitBtn15Click() {
    {
        // The inner block destroys the editor before the lists are filled again. Any result but OK
        // leaves the lists untouched.
        shellui::TSetParmForm editor;
        const int result = editor.ShowModal();
        if (result != mrOk) return;
    }
    ShowDistributions();
}

void TSampleLawListsForm::ParametersClickCheck() {
    Distribution* law = DistrManagerImpl::Instance()->GetCurrent();
    if (!law || DistrManagerImpl::Instance()->ChangeNumber() != lawsListed_) return;
    // All the checks are written back, not just the clicked one. The double bound keeps i inside
    // both the box and the law if their counts differ.
    for (int i = 0; i < Parameters->Count() && i < law->GetParameterCount(); ++i)
        law->SetEstimated(i, Parameters->Checked(i) ? 1 : 0);
}

}  // namespace analysisui
