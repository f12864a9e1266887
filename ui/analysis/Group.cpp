/*
 * Runs a modal dialog that splits the current sample into intervals and writes them as a new
 * interval sample, and supplies the helpers that derive and check result file names. Activation
 * refills the lists from the registries and the fields from GlobalOptions. The handlers write each
 * edit straight back to GlobalOptions, to the registry's current sample or to the chosen law, so
 * B_groupClick takes its inputs from there and reads just the file name from a control. Samples
 * and laws are looked up again in their registries before use, because a nested window may have
 * removed them.
 */
#include "ui/analysis/Group.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "platform/FileIdentity.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "samples/SampleFiles.h"
#include "samples/SampleManager.h"
#include "samples/Stat.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/SetParmForm.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

namespace {

// The grouping codes of the items of "Метод группирования".
constexpr int kGroupCodes[] = {1, 2, 3, 4, 7};

// The registrar is built during static initialisation and ties the name "BB_Group" to this
// function. The form lives on the stack, so it is destroyed as soon as ShowModal returns.
const shellui::WindowItemRegistrar registrar("BB_Group", [](toolkit::Form& mainWindow) {
    TGroup form(&mainWindow);
    form.ShowModal();
});

// The current sample is alive; whether it is registered is asked of it.
bool Registered(const Sample* sample) { return SampleManagerImpl::Instance().Holds(sample); }

}  // namespace

// With "_group.dat", "dir/x.txt" becomes "dir/x_group.dat". In "a.b/data" the name starts at 4 and
// the last point is at 1, so nothing is cut and the result is "a.b/data_group.dat". For "dir/.dat"
// the point is the name's first character, which gives "dir/.dat_group.dat".
std::string ResultFileName(const std::string& source, const std::string& ending) {
    const std::size_t slash = source.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t point = source.rfind('.');
    // A point that starts the name (".dat") or lies in a folder is no
    // extension.
    const bool extension = point != std::string::npos && point > nameStart;
    return (extension ? source.substr(0, point) : source) + ending;
}

// Compares the name that will be written, not the one typed: a target "x.txt" is checked as
// "x.dat". Equal texts settle the matter at once; platform::SameFile is asked when the texts
// differ. The first match shows one message and ends the search.
bool NamesASource(const std::string& target, const std::vector<std::string>& sources) {
    const std::string written = ChangeExtension(target, ".dat");
    for (const std::string& source : sources)
        if (written == source || platform::SameFile(written, source)) {
            toolkit::MessageBox("Файл результатов совпадает с файлом выборки!", "Предупреждение",
                                toolkit::mbOK | toolkit::miWarning);
            return true;
        }
    return false;
}

bool MayWriteResult(const std::string& target, const std::vector<std::string>& sources) {
    if (target.empty()) {
        toolkit::MessageBox("Не задано имя файла результатов!", "Предупреждение", toolkit::mbOK | toolkit::miWarning);
        return false;
    }
    // This comes before the question about replacing, so the user is not offered to replace the
    // very sample being read.
    if (NamesASource(target, sources)) return false;
    const std::string written = ChangeExtension(target, ".dat");
    // With an error_code the query does not throw; when it fails, exists() returns false and no
    // question is asked.
    std::error_code error;
    if (std::filesystem::exists(platform::ToOsPath(written), error) &&
        toolkit::MessageBox("Файл " + written + " уже существует. Заменить?", "Внимание",
                            toolkit::mbYesNo | toolkit::miWarning) != toolkit::idYes)
        return false;
    return true;
}

std::string SampleNotSavedMessage(const std::string& target) {
    return "Не удалось записать выборку в файл " + ChangeExtension(target, ".dat") + "!";
}

bool SaveSampleOrSay(Sample& sample, const std::string& target, int titleMode) {
    if (SaveSampleFile(sample, target, 0, 0, titleMode)) return true;
    toolkit::ShowMessage(SampleNotSavedMessage(target));
    return false;
}

TGroup::TGroup(toolkit::Form* owner) : Form("Group", owner) {
    SetCaption("Группирование выборки");
    SetHelpContext(31);
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::MainFormCenter);
    SetClientSize(560, 392);

    auto* sampleBox = new toolkit::GroupBox(this, "SampleBox", "Выборка");
    sampleBox->SetBounds(8, 8, 544, 84);
    SampleList = new toolkit::ComboBox(sampleBox, "SampleList");
    SampleList->SetBounds(8, 22, 528, 24);
    Title = new toolkit::StaticText(sampleBox, "Title");
    Title->SetBounds(8, 52, 528, 22);
    Title->SetHint("Название выборки");

    DistrBox = new toolkit::GroupBox(this, "DistrBox", "Закон распределения");
    DistrBox->SetBounds(8, 98, 300, 190);
    DistrList = new toolkit::ComboBox(DistrBox, "DistrList");
    DistrList->SetBounds(8, 22, 284, 24);
    Parameters = new toolkit::CheckListBox(DistrBox, "Parameters");
    Parameters->SetBounds(8, 52, 284, 96);
    BB_Change = new toolkit::Button(DistrBox, "BB_Change", "Изменить ");
    BB_Change->SetBounds(8, 156, 96, 26);

    auto* label = new toolkit::Label(this, "Label1", "Число интервалов группирования");
    label->SetBounds(316, 102, 236, 18);
    GroupNumb = new toolkit::SpinEdit(this, "GroupNumb");
    GroupNumb->SetBounds(316, 120, 96, 24);
    GroupNumb->SetLimits(3, 5000);
    GroupNumb->SetValue(7);
    label = new toolkit::Label(this, "Label2", "Метод группирования");
    label->SetBounds(316, 150, 236, 18);
    GroupType = new toolkit::ComboBox(this, "GroupType");
    GroupType->SetBounds(316, 168, 236, 24);

    GB_eg = new toolkit::GroupBox(this, "GB_eg", "При равномерном группировании");
    GB_eg->SetBounds(316, 200, 236, 88);
    Label14 = new toolkit::Label(GB_eg, "Label14", "Граница слева");
    Label14->SetBounds(8, 24, 110, 18);
    GrLeft = new toolkit::Edit(GB_eg, "GrLeft");
    GrLeft->SetBounds(124, 20, 104, 24);
    Label15 = new toolkit::Label(GB_eg, "Label15", "Граница справа");
    Label15->SetBounds(8, 56, 110, 18);
    GrRight = new toolkit::Edit(GB_eg, "GrRight");
    GrRight->SetBounds(124, 52, 104, 24);

    auto* results = new toolkit::GroupBox(this, "ResultsBox", "Результаты");
    results->SetBounds(8, 294, 544, 56);
    label = new toolkit::Label(results, "Label3", "Файл");
    label->SetBounds(8, 24, 40, 18);
    FileResultsName = new toolkit::Edit(results, "FileResultsName");
    FileResultsName->SetBounds(52, 20, 446, 24);
    BB_open_res = new toolkit::Button(results, "BB_open_res", "...");
    BB_open_res->SetBounds(504, 20, 32, 24);
    BB_open_res->SetHint("Выбрать файл для записи результатов");
    OpenD_res = new toolkit::OpenDialog(this, "OpenD_res");
    OpenD_res->Filter = "Файлы с выборкой (*.dat)|*.dat";

    B_group = new toolkit::Button(this, "B_group", "Сгруппировать выборку");
    B_group->SetBounds(292, 358, 164, 28);
    B_close = new toolkit::Button(this, "B_close", "Закрыть");
    B_close->SetBounds(464, 358, 88, 28);

    // Handlers are attached after the controls have their first values, so building the dialog
    // cannot write the initial 7 over GlobalOptions.GroupNumb.
    SampleList->OnChange = [this] { SampleListChange(); };
    DistrList->OnChange = [this] { DistrListChange(); };
    Parameters->OnClickCheck = [this] { ParametersClickCheck(); };
    BB_Change->OnClick = [this] { BB_ChangeClick(); };
    GroupNumb->OnChange = [this] { GlobalOptions.GroupNumb = GroupNumb->Value(); };
    GroupType->OnChange = [this] { GroupTypeChange(); };
    // The bounds are taken when the field is left, not at each keystroke: a half-typed number such
    // as "-" would otherwise be rejected and replaced while the user is still typing.
    GrLeft->OnExit = [this] { BoundChange(GrLeft, GlobalOptions.GrLeft); };
    GrRight->OnExit = [this] { BoundChange(GrRight, GlobalOptions.GrRight); };
    BB_open_res->OnClick = [this] { BB_open_resClick(); };
    B_group->OnClick = [this] { B_groupClick(); };
    B_close->OnClick = [this] { Close(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

// Rebuilds both lists and all option fields, so changes made elsewhere to the registries or to
// GlobalOptions show when the window is activated again.
void TGroup::FormActivate() {
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    SampleList->Clear();
    samplesListed_.clear();
    for (auto it = samples.Begin(); it != samples.End(); ++it)
        if (it->sample) {
            // The item and its record are added together and under the same null test, so item i
            // of the list matches samplesListed_[i]. SampleListChange looks records up by that
            // index.
            SampleList->AddItem(it->sample->FileName(), it->sample);
            samplesListed_.push_back(SampleRef{it->sample, it->id});
        }
    shellui::SelectComboItemByObject(SampleList, samples.GetCurrent());
    ShowSample();

    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    DistrList->Clear();
    lawsListed_.clear();
    // Each activation starts again from the registry's current law. A later choice in the list
    // changes law_ alone and leaves the registry's current law as it is.
    law_ = laws->Ref(laws->GetCurrent());
    for (auto it = laws->Begin(); it != laws->End(); ++it) {
        DistrList->AddItem(it->law->GetName(0), it->law);
        lawsListed_.push_back(LawRef{it->law, it->id});
    }
    shellui::SelectComboItemByObject(DistrList, laws->Get(law_));
    FillParameters();

    GroupNumb->SetValue(GlobalOptions.GroupNumb);
    GroupType->Clear();
    // Stays -1 when the option holds a code that is not in kGroupCodes; the option then keeps its
    // value until the user picks a method.
    int selected = -1;
    for (int i = 0; i < static_cast<int>(std::size(kGroupCodes)); ++i) {
        GroupType->AddItem(GroupingMethodName(kGroupCodes[i]));
        if (kGroupCodes[i] == GlobalOptions.GroupType) selected = i;
    }
    GroupType->SetItemIndex(selected);
    GrLeft->SetText(FormatGeneral(GlobalOptions.GrLeft));
    GrRight->SetText(FormatGeneral(GlobalOptions.GrRight));
    EnableByType();
}

// Codes 1 and 2 take boundaries from a law and code 4 takes the two bounds; for codes 3 and 7 both
// groups are disabled. The code is read from GlobalOptions, so the option has to be stored before
// this is called, as GroupTypeChange does.
void TGroup::EnableByType() {
    const int code = GlobalOptions.GroupType;
    const bool byLaw = code == 1 || code == 2;
    const bool bounds = code == 4;
    for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{DistrBox, DistrList, Parameters, BB_Change})
        c->SetEnabled(byLaw);
    for (toolkit::Control* c : std::initializer_list<toolkit::Control*>{GB_eg, Label14, Label15, GrLeft, GrRight})
        c->SetEnabled(bounds);
}

// Item i stands for parameter i, and ParametersClickCheck writes the marks back by the same index.
// When the law has gone from the registry the list is left empty.
void TGroup::FillParameters() {
    Parameters->Clear();
    Distribution* law = DistrManagerImpl::Instance()->Get(law_);
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount(); ++i) {
        Parameters->AddItem("t[" + std::to_string(i) + "] = " + FormatGeneral(law->GetParameter(i), 6) + " " +
                            ParameterKindName(*law, i));
        Parameters->SetChecked(i, law->GetEstimated(i) != 0);
    }
}

// Proposes a result name from the sample's file, "data.txt" giving "data_group.dat", and replaces
// whatever name stood in the field.
void TGroup::ShowSample() {
    Sample* sample = SampleManagerImpl::Instance().GetCurrent();
    if (!Registered(sample)) return;
    Title->SetCaption(sample->GetName(0));
    FileResultsName->SetText(ResultFileName(sample->FileName(), "_group.dat"));
    FileResultsName->SetHint(FileResultsName->Text());
}

void TGroup::SampleListChange() {
    Sample* sample = SampleManagerImpl::Instance().Get(shellui::ListedAt(samplesListed_, SampleList->ItemIndex()));
    if (!sample) return;
    // The choice is stored as the registry's current sample because ShowSample and B_groupClick
    // both take their sample from there.
    SampleManagerImpl::Instance().SetCurrent(sample);
    ShowSample();
}

void TGroup::DistrListChange() {
    const LawRef law = shellui::ListedAt(lawsListed_, DistrList->ItemIndex());
    // If the listed law is gone, law_ and the parameters shown stay those of the previous choice.
    if (!DistrManagerImpl::Instance()->Get(law)) return;
    law_ = law;
    FillParameters();
}

// The marks go into the registered law itself, not a copy, so they remain after the dialog closes.
// The loop is bounded by both counts in case the law's parameters no longer match the list.
void TGroup::ParametersClickCheck() {
    Distribution* law = DistrManagerImpl::Instance()->Get(law_);
    if (!law) return;
    for (int i = 0; i < law->GetParameterCount() && i < Parameters->Count(); ++i)
        law->SetEstimated(i, Parameters->Checked(i) ? 1 : 0);
}

void TGroup::BB_ChangeClick() {
    {
        // The inner block destroys the editor before the parameters are read again. FillParameters
        // looks law_ up afresh, so a law removed meanwhile just empties the list.
        shellui::TSetParmForm editor(this);
        editor.ShowModal();
    }
    FillParameters();
}

// Turns the position in the list into a grouping code: the fifth item, index 4, is code 7. With no
// item selected the option is left alone.
void TGroup::GroupTypeChange() {
    const int index = GroupType->ItemIndex();
    if (index >= 0 && index < static_cast<int>(std::size(kGroupCodes))) GlobalOptions.GroupType = kGroupCodes[index];
    EnableByType();
}

// A text that is not a number gives the option's value back.
void TGroup::BoundChange(toolkit::Edit* edit, double& option) {
    // ParseReal throws before the assignment takes place, so after a failed conversion option
    // still holds its last good number.
    try {
        option = ParseReal(edit->Text(), '.');
    } catch (const ConversionError&) {
        edit->SetText(FormatGeneral(option));
    }
}

void TGroup::BB_open_resClick() {
    OpenD_res->FileName = FileResultsName->Text();
    if (!OpenD_res->Execute()) return;
    FileResultsName->SetText(OpenD_res->FileName);
    FileResultsName->SetHint(OpenD_res->FileName);
}

void TGroup::B_groupClick() {
    Sample* source = SampleManagerImpl::Instance().GetCurrent();
    if (!Registered(source)) return;
    const int code = GlobalOptions.GroupType;
    Distribution* law = DistrManagerImpl::Instance()->Get(law_);
    // Only codes 1 and 2 need a law; the other methods go on without one.
    if ((code == 1 || code == 2) && law == nullptr) {
        toolkit::ShowMessage("Не задано распределение!");
        return;
    }
    const std::string target = FileResultsName->Text();
    // The file is settled before any computing, so declining to replace it ends the command with
    // nothing done.
    if (!MayWriteResult(target, {source->FileName()})) return;

    const StatOpt options;
    // The worker wants a law even where the grouping takes none from it: the
    // sample, itself a law, stands in then.
    Stat stat(source, law != nullptr ? law : source, &options);
    if (!stat.ready) {
        ReportOutOfMemory("TGroup");
        return;
    }
    stat.ComputeGroupBoundaries();
    const int m = stat.Groups();
    const double* b = stat.Boundaries();
    const double* f = stat.Frequencies();
    std::string title = std::string("Группированная выборка,  ") + GroupingMethodName(code) + " группирование";
    if (stat.groupType == 4 || stat.groupType == 5) title += FormatGeneral(GlobalOptions.GrLeft);

    // Clamping at zero keeps a negative group count from turning into a huge size_t.
    std::vector<Observation> records(static_cast<std::size_t>(std::max(m, 0)));
    for (int i = 0; i < m; ++i) {
        // The outer intervals are opened to ±1e100, the limits the header states as well, so the
        // outermost values belong to a group. With m = 3, b[0] = 1 and b[1] = 2 the records are
        // (-1e100, 1), (1, 2) and (2, 1e100).
        const double left = i == 0 ? -1e100 : b[i - 1];
        const double right = i == m - 1 ? 1e100 : b[i];
        // Frequencies of interval records are shares; rounding keeps a sum
        // such as 2.9999999 from losing an observation.
        records[static_cast<std::size_t>(i)] =
            Observation(i + 1, left, right, static_cast<std::int64_t>(std::llround(f[i])));
    }
    const SampleHeader header(title, 3, m, source->Volume(), -1e100, 1e100, 0, 0);
    // A new sample of its own name: a view would save over its source.
    Sample grouped(header, records, target, true);
    if (!grouped.IsLoaded()) {
        ReportOutOfMemory("TGroup");
        return;
    }
    // The returned flag is not needed: a failure has already been told to the user, and the dialog
    // stays open for another try.
    SaveSampleOrSay(grouped, target);
}

}  // namespace analysisui
