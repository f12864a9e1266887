/*
 * Lets the user pick two samples of the sample registry and logs how far their left bounds lie
 * apart. Two windows share the helpers: FillLists copies the registry into both combo boxes and
 * notes the record numbers, Registered turns an item index back into a sample through those
 * numbers, and LogSamplesDifference does the arithmetic. Loading files adds to the shared
 * registry, and a choice in TSamplesDifferenceForm changes its current sample. An index means
 * something only against the latest fill of listed_.
 */
#include "ui/hypotheses/SamplesDifferenceForm.h"

#include <cmath>
#include <stdexcept>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/hypotheses/TwoListsTestForm.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("SamplesDifference",
                                             [](Form& mainWindow) { TSamplesDifferenceForm::Open(&mainWindow); });

const shellui::StartupWindowRegistrar startup(14, "HomogeneityDistributionF",
                                              [](Form&) -> Form* { return new THomogeneityDistributionF; });

constexpr char kFilter[] = "Файл с выборкой|*.dat|Все файлы |*.*";

// Both lists get every registered sample, by title or by file name, and
// listed the numbers of their records; the current one is selected.
void FillLists(ComboBox* list1, ComboBox* list2, std::vector<std::uint64_t>& listed, bool byTitle) {
    list1->Clear();
    list2->Clear();
    listed.clear();
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    // One pass appends to all three in step, so item i of either list and listed[i] stand for the
    // same registry record. Skipping a sample in just one of them would shift the later items onto
    // wrong samples.
    for (auto it = registry.Begin(); it != registry.End(); ++it) {
        const std::string text = byTitle ? std::string(it->sample->Header().title) : it->sample->FileName();
        list1->AddItem(text, it->sample);
        list2->AddItem(text, it->sample);
        listed.push_back(it->id);
    }
    if (registry.Count() > 0) {
        shellui::SelectComboItemByObject(list1, registry.GetCurrent());
        shellui::SelectComboItemByObject(list2, registry.GetCurrent());
    }
}

// The sample of the item while the registry still holds it: one it let go
// may be freed, and its address taken by a sample registered later.
Sample* Registered(const std::vector<std::uint64_t>& listed, int index) {
    // The null pointer leaves the number to identify the record; callers must expect null when the
    // registry no longer has it.
    return SampleManagerImpl::Instance().Get(SampleRef{nullptr, shellui::ListedAt(listed, index)});
}

void LoadFiles(OpenDialog* dialog) {
    dialog->InitialDir = GetExeFolder();
    if (!dialog->Execute()) return;
    for (const std::string& file : dialog->Files) SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
}

// The selected item's sample; a list without selection is the toolkit's
// list-index error.
Sample* SelectedOrThrow(ComboBox* list, const std::vector<std::uint64_t>& listed) {
    const int index = list->ItemIndex();
    if (index < 0 || index >= list->Count())
        throw std::out_of_range("Индекс списка вне границ (" + std::to_string(index) + ")");
    // A valid index may still lead to a dropped sample, for the list keeps its items when the
    // registry is emptied from elsewhere; hence the second exception.
    Sample* sample = Registered(listed, index);
    if (!sample) throw std::out_of_range("Выборка списка больше не загружена");
    return sample;
}

}  // namespace

// Pairs records by index, xa(i) of a with xa(i) of b, and does not match them by value. After an
// error line nothing is compared.
void LogSamplesDifference(const Sample& a, const Sample& b) {
    Logger* log = Logger::Instance();
    log->Log("Сравниваем выборки \"" + std::string(a.Header().title) + "\" и \"" + b.Header().title + "\"");
    if (a.Volume() != b.Volume()) {
        log->Log("Ошибка! N1 != N2");
        return;
    }
    // Checked before the loop since i runs to a's count and also indexes b; a shorter b would be
    // read past its end.
    if (a.Count() != b.Count()) {
        log->Log("Ошибка! n1 != n2");
        return;
    }
    // Zero stands for "no difference met yet", which cannot clash with a real d because equal
    // bounds are skipped. For 1, 2, 5 against 1, 2.5, 4 the first pair is skipped, the second sets
    // both to 0.5 and the third, d = 1, raises only largest: 0.5 and 1 are logged.
    double smallest = 0, largest = 0;
    for (int i = 0; i < a.Count(); ++i) {
        const double x = a.xa(i), y = b.xa(i);
        if (x == y) continue;
        const double d = std::fabs(x - y);
        if (d > largest) largest = d;
        if (d < smallest || smallest == 0) smallest = d;
    }
    // smallest is still 0 when all pairs were equal, two samples without records included.
    if (smallest > 0) {
        log->Log("Минимальная разность между элементами выборок = " + ToFixedWidthString(smallest));
        log->Log("Максимальная разность между элементами выборок = " + ToFixedWidthString(largest));
    } else {
        log->Log("Различий не обнаружено");
    }
}

TSamplesDifferenceForm::TSamplesDifferenceForm(Form* owner)
    : Form(hypothesesui::FreeTestFormName("SamplesDifferenceForm"), owner) {
    SetCaption("Разность выборок");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::MainFormCenter);
    SetFont("MS Sans Serif", 8);
    SetClientSize(577, 120);

    SampleList1 = new ComboBox(this, "SampleList1");
    SampleList1->SetBounds(48, 16, 380, 22);
    SampleList1->OnChange = [this] { SampleListChange(SampleList1); };
    SampleList2 = new ComboBox(this, "SampleList2");
    SampleList2->SetBounds(48, 50, 380, 22);
    SampleList2->OnChange = [this] { SampleListChange(SampleList2); };
    LoadSample = new PictureButton(this, "LoadSample");
    LoadSample->SetBounds(12, 14, 26, 26);
    LoadSample->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    LoadSample->OnClick = [this] { LoadSampleClick(); };
    Difference = new Button(this, "Difference", "Вычислить");
    Difference->SetBounds(444, 80, 120, 28);
    Difference->OnClick = [this] { DifferenceClick(); };

    OpenSample = new OpenDialog(this, "OpenSample");
    OpenSample->DefaultExt = "*.dat";
    OpenSample->Filter = kFilter;
    OpenSample->MultiSelect = true;

    // Samples may have been added or dropped while another window was in use. The refill also puts
    // both selections back on the registry's current sample.
    OnActivate = [this] { FillSampleLists(); };
    // Every press of the main window's item makes one: a closed one goes.
    OnClose = [](CloseAction& action) { action = CloseAction::Free; };
    FinishCreate();
}

// The pointer returned is good until the window is closed, which frees it; a caller must not keep
// it longer.
TSamplesDifferenceForm* TSamplesDifferenceForm::Open(Form* owner) {
    auto* form = new TSamplesDifferenceForm(owner);
    form->Show();
    return form;
}

void TSamplesDifferenceForm::FillSampleLists() { FillLists(SampleList1, SampleList2, listed_, true); }

void TSamplesDifferenceForm::LoadSampleClick() {
    LoadFiles(OpenSample);
    FillSampleLists();
}

// Makes the chosen sample the registry's current one, whichever list it was chosen in, so the last
// change wins. An item whose sample has left the registry changes nothing.
void TSamplesDifferenceForm::SampleListChange(ComboBox* list) {
    const int index = list->ItemIndex();
    if (index < 0) return;
    if (Sample* sample = Registered(listed_, index)) SampleManagerImpl::Instance().SetCurrent(sample);
}

void TSamplesDifferenceForm::DifferenceClick() {
    // Tested here so that a missing choice gets a message box; SelectedOrThrow is then left to
    // report a sample dropped since the lists were filled.
    if (SampleList1->ItemIndex() < 0 || SampleList2->ItemIndex() < 0) {
        MessageBox("Не заданы выборки!", "Ошибка", mbOK | miError);
        return;
    }
    LogSamplesDifference(*SelectedOrThrow(SampleList1, listed_), *SelectedOrThrow(SampleList2, listed_));
}

THomogeneityDistributionF::THomogeneityDistributionF(Form* owner) : Form("HomogeneityDistributionF", owner) {
    SetCaption("HomogeneityDistributionF");
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(469, 228);

    LoadSampl = new PictureButton(this, "LoadSampl");
    LoadSampl->SetBounds(12, 14, 26, 26);
    LoadSampl->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    LoadSampl->OnClick = [this] { LoadSamplClick(); };
    SampleList1 = new ComboBox(this, "SampleList1");
    SampleList1->SetBounds(48, 16, 370, 22);
    SampleList1->OnChange = [this] { ShowTitles(); };
    SampleList2 = new ComboBox(this, "SampleList2");
    SampleList2->SetBounds(48, 48, 370, 22);
    SampleList2->OnChange = [this] { ShowTitles(); };
    CleanSamplList = new Button(this, "CleanSamplList", "X");
    CleanSamplList->SetBounds(426, 14, 30, 26);
    CleanSamplList->OnClick = [this] { CleanSamplListClick(); };
    Title = new StaticText(this, "Title");
    Title->SetBounds(12, 84, 444, 20);
    Title->SetHint("Название выборки");
    Title->SetFontColor(Rgb(0, 128, 128));
    Difference = new Button(this, "Difference", "Разность выборок");
    Difference->SetBounds(12, 188, 150, 28);
    Difference->OnClick = [this] { DifferenceClick(); };
    Check = new Button(this, "Check", "Проверить!");
    Check->SetBounds(336, 188, 120, 28);

    OpenSample = new OpenDialog(this, "OpenSample");
    OpenSample->DefaultExt = "*.dat";
    OpenSample->Filter = kFilter;
    OpenSample->MultiSelect = true;
    FinishCreate();
}

void THomogeneityDistributionF::FillSampleLists() { FillLists(SampleList1, SampleList2, listed_, false); }

// Leaves the caption as it is unless both lists have a selection still in the registry. The lists
// show file names here, so this is where the titles appear.
void THomogeneityDistributionF::ShowTitles() {
    const int i = SampleList1->ItemIndex(), j = SampleList2->ItemIndex();
    if (i < 0 || j < 0) return;
    Sample* a = Registered(listed_, i);
    Sample* b = Registered(listed_, j);
    if (a && b) Title->SetCaption(std::string(a->Header().title) + "  +  " + b->Header().title);
}

void THomogeneityDistributionF::LoadSamplClick() {
    LoadFiles(OpenSample);
    FillSampleLists();
    ShowTitles();
}

void THomogeneityDistributionF::CleanSamplListClick() {
    // Items and numbers go together with the registry records, so that no item is left standing
    // for a record that is gone.
    SampleList1->Clear();
    SampleList2->Clear();
    listed_.clear();
    // The records go and no sample is current; the samples are not freed,
    // as other windows may have them in hand.
    SampleManagerImpl::Instance().EraseAll();
}

void THomogeneityDistributionF::DifferenceClick() {
    LogSamplesDifference(*SelectedOrThrow(SampleList1, listed_), *SelectedOrThrow(SampleList2, listed_));
}
