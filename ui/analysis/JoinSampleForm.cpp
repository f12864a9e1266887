/*
 * Merges samples picked from the registry into one new sample file. The window lists the
 * registered samples with their pointers as item objects, and the join command turns the ticked
 * items back into samples and passes them to a free function that checks, copies and saves. That
 * function touches no window: it reports through its return value and a message, which the window
 * shows. Loading more files goes through the registry too, and the list is then rebuilt from it.
 */
#include "ui/analysis/JoinSampleForm.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/Log.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"
#include "samples/SampleManager.h"
#include "ui/analysis/Group.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

namespace {

// A namespace-scope object, so the opener is registered under its key during static
// initialisation, before any click can ask for it. The form lives on the stack for as long as the
// modal call runs.
const shellui::WindowItemRegistrar registrar("N24", [](toolkit::Form& mainWindow) {
    TJoinSampleForm form(&mainWindow);
    form.ShowModal();
});

}  // namespace

// Works in three steps: check each source, copy the records, save the result. The message is set
// on the paths that return false and left alone on success.
bool WriteJoinedSample(const std::vector<Sample*>& samples, const std::string& title, const std::string& fileName,
                       std::string& message) {
    if (samples.empty()) {
        message = "Не отмечено ни одной выборки!";
        return false;
    }
    // Summed in 64 bits because several int counts together can exceed an int. The total serves to
    // size the reservation below.
    std::int64_t count = 0;
    for (const Sample* s : samples) {
        // An interval or censored record has no one value to join: its
        // bound would pass for an observation.
        if (s->Type() != 0 || s->CountNonExact() > 0) {
            message = "Выборка " + s->FileName() + " не является точечной!";
            return false;
        }
        count += s->Count();
    }
    try {
        std::vector<Observation> records;
        // Room for all records is taken in one step, so the copying loop does not reallocate.
        records.reserve(static_cast<std::size_t>(count));
        for (const Sample* s : samples)
            for (int i = 0; i < s->Count(); ++i) {
                const double x = s->xa(i);
                // Records are renumbered through the whole result: after a first sample of 3
                // records, the first record of the second gets number 4. Both bounds are the same
                // x, which is how an exact value is stored, and the weight is carried over
                // unchanged.
                records.emplace_back(static_cast<std::int32_t>(records.size() + 1), x, x, s->xs(i));
            }
        // A sample of no observations has no file any reader takes.
        if (std::none_of(records.begin(), records.end(), [](const Observation& r) { return r.weight > 0; })) {
            message = "В отмеченных выборках нет наблюдений!";
            return false;
        }
        // Type 0 is the type the check above demanded of each source. The count comes from the
        // records really copied.
        const SampleHeader header(title, 0, static_cast<std::int32_t>(records.size()), 0, -1e100, 1e100, 0, 0);
        Sample joined(header, records, fileName, true);
        // A sample that did not load is treated as a lack of memory, and the throw sends it to the
        // same handler as a failed allocation.
        if (!joined.IsLoaded()) throw std::bad_alloc();
        if (!SaveSampleFile(joined, fileName, 0, 0, 0)) {
            message = SampleNotSavedMessage(fileName);
            return false;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory("TJoinSampleForm");
        message = "Недостаточно памяти";
        return false;
    }
    return true;
}

TJoinSampleForm::TJoinSampleForm(toolkit::Form* owner) : Form("JoinSampleForm", owner) {
    SetCaption("Объединение точечных выборок в одну");
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientSize(432, 364);

    auto label = [this](const std::string& name, const std::string& caption, int top) {
        auto* l = new toolkit::Label(this, name, caption);
        l->SetBounds(8, top, 300, 18);
    };
    label("Label1", "Заголовок новой выборки", 8);
    Title = new toolkit::Edit(this, "Title");
    Title->SetBounds(8, 26, 416, 24);
    label("Label2", "Имя новой выборки", 56);
    FileName = new toolkit::Edit(this, "FileName");
    FileName->SetBounds(8, 74, 416, 24);
    label("Label3", "Список выборок для объединения", 104);
    SampleList = new toolkit::CheckListBox(this, "SampleList");
    SampleList->SetBounds(8, 122, 416, 196);
    LoadSampl = new toolkit::Button(this, "LoadSampl", "Загрузить");
    LoadSampl->SetBounds(8, 328, 100, 28);
    Button1 = new toolkit::Button(this, "Button1", "Объединить");
    Button1->SetBounds(324, 328, 100, 28);
    OpenSample = new toolkit::OpenDialog(this, "OpenSample");
    OpenSample->Filter = "Файл с выборкой|*.dat|Все файлы |*.*";
    OpenSample->DefaultExt = "*.dat";
    OpenSample->MultiSelect = true;

    LoadSampl->OnClick = [this] { LoadSamplClick(); };
    Button1->OnClick = [this] { Button1Click(); };
    // The list is filled on activation, not here, so it follows the registry each time the window
    // comes to the front.
    OnActivate = [this] { FillSampleList(); };
    FinishCreate();
}

// Rebuilds the list from the registry, then proposes a title and a file name from the current
// sample. When there is no current sample, or it is not in the list, the two text fields keep what
// they hold.
void TJoinSampleForm::FillSampleList() {
    SampleManagerImpl& registry = SampleManagerImpl::Instance();
    SampleList->Clear();
    // Registry entries without a sample are skipped. The object stored with an item is what
    // Button1Click casts back to a Sample.
    for (auto it = registry.Begin(); it != registry.End(); ++it)
        if (it->sample) SampleList->AddItem(it->sample->FileName(), it->sample);
    Sample* current = registry.GetCurrent();
    shellui::SelectListItemByObject(SampleList, current);
    if (current == nullptr || SampleList->IndexOfObject(current) < 0) return;
    Title->SetText(current->GetName(0));
    // Beside the current sample, never over it or its results.
    FileName->SetText(ResultFileName(current->FileName(), "_join.dat"));
}

void TJoinSampleForm::LoadSamplClick() {
    if (!OpenSample->Execute()) return;
    for (const std::string& file : OpenSample->Files) SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
    FillSampleList();
}

// The names of the ticked samples go to MayWriteResult with the target, and a refusal there ends
// the command before anything is written. An empty selection is answered by WriteJoinedSample with
// its message.
void TJoinSampleForm::Button1Click() {
    std::vector<Sample*> checked;
    for (int i = 0; i < SampleList->Count(); ++i)
        if (SampleList->Checked(i)) checked.push_back(static_cast<Sample*>(SampleList->Object(i)));
    const std::string target = FileName->Text();
    std::vector<std::string> sources;
    for (const Sample* s : checked) sources.push_back(s->FileName());
    if (!MayWriteResult(target, sources)) return;
    std::string message;
    if (!WriteJoinedSample(checked, Title->Text(), target, message)) toolkit::ShowMessage(message);
}

}  // namespace analysisui
