/*
 * Saves the registry's current sample, sorted, to a text file named in a modal window that the
 * main window opens under "uporfile". The state shared by the handlers is the registry's current
 * sample, not the list's selection: picking an item makes that sample current, and the title, the
 * proposed name and saving read it back through one check that it is registered. Activation fills
 * the list first, because its items carry the sample pointers that the change handler needs.
 */
#include "ui/analysis/Sort.h"

#include "core/TextUtils.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/analysis/Group.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

namespace {

// The form can live on the stack because ShowModal returns after the window is closed.
const shellui::WindowItemRegistrar registrar("uporfile", [](toolkit::Form& mainWindow) {
    TSort form(&mainWindow);
    form.ShowModal();
});

// The current sample while it is registered.
Sample* CurrentSample() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    Sample* current = registry.GetCurrent();
    // A pointer the registry does not hold becomes null, so callers have a single condition to
    // test.
    return registry.Holds(current) ? current : nullptr;
}

}  // namespace

TSort::TSort(toolkit::Form* owner) : Form("Sort", owner) {
    SetCaption("Запись отсортированной выборки в файл");
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientSize(440, 236);

    RG_Ord = new toolkit::RadioGroup(this, "RG_Ord", "Упорядочить");
    RG_Ord->SetBounds(8, 8, 160, 72);
    // The position of the items matters: SaveClick takes index 1 as descending.
    RG_Ord->AddItem("по возрастанию");
    RG_Ord->AddItem("по убыванию");
    RG_Ord->SetItemIndex(0);
    auto* label = new toolkit::Label(this, "Label1", "Исходная выборка");
    label->SetBounds(8, 88, 300, 18);
    CB_Sample = new toolkit::ComboBox(this, "CB_Sample");
    CB_Sample->SetBounds(8, 106, 424, 24);
    Title = new toolkit::Label(this, "Title");
    Title->SetBounds(8, 134, 424, 18);
    label = new toolkit::Label(this, "Label2", "Упорядоченная выборка");
    label->SetBounds(8, 158, 300, 18);
    E_sort = new toolkit::Edit(this, "E_sort");
    E_sort->SetBounds(8, 176, 424, 24);
    Save = new toolkit::Button(this, "Save", "Сохранить");
    Save->SetBounds(248, 206, 88, 26);
    Button1 = new toolkit::Button(this, "Button1", "Закрыть");
    Button1->SetCancel(true);
    Button1->SetBounds(344, 206, 88, 26);
    Button1->SetModalResult(toolkit::mrCancel);
    SD_sort = new toolkit::SaveDialog(this, "SD_sort");
    SD_sort->Filter = "Выборки в текстовом формате|*.dat";
    SD_sort->OverwritePrompt = true;

    CB_Sample->OnChange = [this] { CB_SampleChange(); };
    Save->OnClick = [this] { SaveClick(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

// Refills on activation, so samples added or removed meanwhile are followed. The name is proposed
// anew too, replacing text typed into E_sort.
void TSort::FormActivate() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    CB_Sample->Clear();
    for (auto it = registry.Begin(); it != registry.End(); ++it)
        if (it->sample) CB_Sample->AddItem(it->sample->FileName(), it->sample);
    shellui::SelectComboItemByObject(CB_Sample, registry.GetCurrent());
    UpdateSortedName();
}

void TSort::CB_SampleChange() {
    // The cast relies on FormActivate storing Sample pointers as item objects; an item without one
    // changes nothing.
    auto* sample = static_cast<Sample*>(CB_Sample->Object(CB_Sample->ItemIndex()));
    if (sample == nullptr) return;
    SampleManagerImpl::Instance().SetCurrent(sample);
    UpdateSortedName();
}

void TSort::UpdateSortedName() {
    Sample* sample = CurrentSample();
    // With no registered current sample the old title and name stay as they are.
    if (sample == nullptr) return;
    Title->SetCaption(sample->GetName(0));
    E_sort->SetText(ResultFileName(sample->FileName(), "_sort.dat"));
}

void TSort::SaveClick() {
    Sample* sample = CurrentSample();
    if (sample == nullptr) return;
    SD_sort->FileName = E_sort->Text();
    if (!SD_sort->Execute()) return;
    // The dialog asked before replacing the chosen file; the file written
    // takes ".dat", and when that is another one it is asked about too.
    const std::string& chosen = SD_sort->FileName;
    // For "a.txt" the file written is "a.dat", which the dialog never asked about, so
    // MayWriteResult decides. For "a.dat" the dialog has already asked, and it remains to refuse
    // the sample's own source file.
    if (ChangeExtension(chosen, ".dat") != chosen ? !MayWriteResult(chosen, {sample->FileName()})
                                                  : NamesASource(chosen, {sample->FileName()}))
        return;
    // Order code 2 is descending and 1 ascending; an index other than 1, even no selection, gives
    // ascending.
    SaveSampleOrSay(*sample, SD_sort->FileName, RG_Ord->ItemIndex() == 1 ? 2 : 1);
}

}  // namespace analysisui
