/*
 * Binds laws of the registry to the variables X[i], simulates an expression over them and writes
 * the values to a text file. variables_ and function_ are rebuilt together at the same size, and
 * function_ works with raw pointers to the law copies that variables_ owns, so a change to one
 * needs the matching change to the other. RandomVariables shows the variables without a law,
 * Correspondence those with one, and a chosen row is traced back to its variable by its text. The
 * law list holds registry pointers, hence the FollowRegistry calls before clicks use them.
 */
#include "ui/simulation/RVFForm.h"

#include <cstdio>
#include <filesystem>

#include "core/TextUtils.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "distributions/RandomVariableFunction.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"
#include "shell/SettingsReader.h"
#include "ui/shell/DistrPar.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace simui {

using namespace toolkit;

namespace {

constexpr int kSeedHeight = 22;
constexpr int kFirstSeed = 100;

Label* TextLabel(Control* parent, const std::string& name, const std::string& text, int left, int top) {
    auto* label = new Label(parent, name, text);
    label->SetBounds(left, top, 140, 16);
    return label;
}

// The constructor runs during static initialization, so the window gets into the table without an
// explicit call from anywhere.
const shellui::WindowItemRegistrar registrar("RandomVariableFunctions", [](Form& main) { OpenRVFForm(&main); });

}  // namespace

TRVFForm::TRVFForm(Form* owner) : Form("RVFForm", owner) {
    SetCaption("Моделирование функций от случайных величин");
    SetClientSize(578, 386);
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::MainFormCenter);
    SetFont("Tahoma", 8);

    TextLabel(this, "Label1", "Законы распределения", 8, 6);
    Distributions = new ListBox(this, "Distributions");
    Distributions->SetBounds(8, 24, 200, 160);
    Distributions->OnClick = [this] { DistributionsClick(); };
    LoadDistr = new Button(this, "LoadDistr", "...");
    LoadDistr->SetBounds(212, 24, 26, 24);
    LoadDistr->SetHint("Загрузить законы распределения");
    LoadDistr->OnClick = [this] { LoadDistrClick(); };
    OpenDistr = new OpenDialog(this, "OpenDistr");
    OpenDistr->Filter = "Список законов распределения|*.dst";
    OpenDistr->MultiSelect = true;
    ChangeDistrParam = new Button(this, "ChangeDistrParam", "P");
    ChangeDistrParam->SetBounds(212, 52, 26, 24);
    ChangeDistrParam->SetHint("Параметры законов распределения");
    ChangeDistrParam->OnClick = [this] { ChangeDistrParamClick(); };

    TextLabel(this, "Label2", "СВ", 246, 6);
    RandomVariables = new ListBox(this, "RandomVariables");
    RandomVariables->SetBounds(246, 24, 90, 160);
    add = new Button(this, "add", ">>>>>");
    add->SetBounds(342, 70, 70, 25);
    add->OnClick = [this] { addClick(); };
    back = new Button(this, "back", "<<<<<");
    back->SetBounds(342, 102, 70, 25);
    back->OnClick = [this] { backClick(); };
    TextLabel(this, "Label3", "Заданное соответствие", 418, 6);
    Correspondence = new ListBox(this, "Correspondence");
    Correspondence->SetBounds(418, 24, 152, 160);

    TextLabel(this, "Label4", "Начальное значение ГСЧ", 8, 192);
    ParameterRI = new ScrollBox(this, "ParameterRI");
    ParameterRI->SetBounds(8, 210, 330, 118);

    TextLabel(this, "Label5", "Число случайных величин", 346, 196);
    NumberVariables = new SpinEdit(this, "NumberVariables");
    NumberVariables->SetBounds(490, 192, 80, 22);
    NumberVariables->SetLimits(1, 100);
    NumberVariables->SetValue(10);
    TextLabel(this, "Label6", "Объем выборки", 346, 224);
    SampleSize = new SpinEdit(this, "SampleSize");
    SampleSize->SetBounds(490, 220, 80, 22);
    SampleSize->SetValue(10000);
    TextLabel(this, "Label7", "Моделируемое выражение", 346, 250);
    Expression = new Edit(this, "Expression");
    Expression->SetBounds(346, 268, 224, 22);
    Expression->SetText("X[0]+X[1]");
    run = new Button(this, "run", "Моделировать");
    run->SetBounds(346, 300, 110, 27);
    run->OnClick = [this] { runClick(); };
    SaveToFile = new Button(this, "SaveToFile", "Сохранить");
    SaveToFile->SetBounds(460, 300, 110, 27);
    // There is nothing to save before a run succeeds; runClick turns the button on and off.
    SaveToFile->SetEnabled(false);
    SaveToFile->OnClick = [this] { SaveToFileClick(); };
    TextLabel(this, "Label8", "Название файла", 8, 336);
    FileName = new Edit(this, "FileName");
    FileName->SetBounds(8, 354, 562, 22);

    // Needs the lists, the seed box and the value of NumberVariables, so it comes after the
    // controls are made. OnChange is attached only afterwards, so that no change made during
    // construction reaches NumberVariablesChange.
    init();
    NumberVariables->OnChange = [this] { NumberVariablesChange(); };
    FinishCreate();
}

// Defined here because unique_ptr needs the complete Distribution and RandomVariableFunction to
// delete them, and the header only declares both.
TRVFForm::~TRVFForm() = default;

// An index outside variables_ gives null too.
SpinEdit* TRVFForm::SeedEditor(int i) const {
    return i >= 0 && i < static_cast<int>(variables_.size()) ? variables_[i].seed : nullptr;
}

void TRVFForm::init() {
    chosen_ = DistrManagerImpl::Instance()->GetCurrent();
    FillLaws();
    MakeVariables(NumberVariables->Value());
    FillRandomVariables();
    if (RandomVariables->Count() > 0) RandomVariables->SetItemIndex(0);
}

// Names and rows are added in one pass, so lawNames_[j] belongs to row j; DisplayName takes its
// numbers from that.
void TRVFForm::FillLaws() {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    lawNames_.clear();
    Distributions->Clear();
    for (auto it = laws->Begin(); it != laws->End(); ++it) {
        lawNames_.push_back(it->name);
        Distributions->AddItem(it->law->GetDescription(0), it->law);
    }
    listed_ = laws->ChangeNumber();
    // The old pointer is only compared with the new rows, not followed, since its law may have
    // been deleted.
    if (chosen_ != nullptr && Distributions->IndexOfObject(chosen_) < 0) chosen_ = nullptr;
    shellui::SelectListItemByObject(Distributions, chosen_);
}

void TRVFForm::FollowRegistry() {
    // A law listed before the registry changed may be gone.
    if (DistrManagerImpl::Instance()->ChangeNumber() != listed_) {
        // The earlier choice is not carried over: its pointer may dangle, and a new law at the
        // same address would pass the check in FillLaws.
        chosen_ = DistrManagerImpl::Instance()->GetCurrent();
        FillLaws();
    }
}

// Starts over with n variables, none with a law. The editors are plain pointers that clear() would
// not delete, so they go first. The new function_ takes the place of one that still points to the
// freed laws.
void TRVFForm::MakeVariables(int n) {
    for (Variable& v : variables_) DropSeedEditor(v);
    variables_.clear();
    variables_.resize(static_cast<std::size_t>(n));
    function_ = std::make_unique<RandomVariableFunction>(n);
}

// The pointers are set to null because RenumberSeeds and runClick take a non-null seed as the sign
// of an assigned variable.
void TRVFForm::DropSeedEditor(Variable& v) {
    delete v.seed;
    delete v.label;
    v.seed = nullptr;
    v.label = nullptr;
}

// The row text of a variable, and also the key by which addClick and backClick find it. X[2]
// without a law gives "X[2]"; bound to the law in the third row it gives "X[2] -> 3". The number
// is -1 when the law's name is no longer in the list.
std::string TRVFForm::DisplayName(int i) const {
    std::string name = "X[" + std::to_string(i) + "]";
    const Variable& v = variables_[static_cast<std::size_t>(i)];
    if (!v.law) return name;
    int k = -1;
    for (std::size_t j = 0; j < lawNames_.size(); ++j)
        if (lawNames_[j] == v.lawName) {
            k = static_cast<int>(j) + 1;
            break;
        }
    return name + " -> " + std::to_string(k);
}

void TRVFForm::FillRandomVariables() {
    RandomVariables->Clear();
    for (int i = 0; i < static_cast<int>(variables_.size()); ++i)
        if (!variables_[i].law) RandomVariables->AddItem(DisplayName(i));
}

void TRVFForm::FillCorrespondence() {
    Correspondence->Clear();
    for (int i = 0; i < static_cast<int>(variables_.size()); ++i)
        if (variables_[i].law) Correspondence->AddItem(DisplayName(i));
}

// Rank counts only the variables with an editor, so the rows stay packed. With X[1] and X[4]
// assigned, X[1] gets seed 100 at height 0 and X[4] seed 101 at height 22. Each call overwrites
// the seeds of all assigned variables, including values the user has typed.
void TRVFForm::RenumberSeeds() {
    int rank = 0;
    for (Variable& v : variables_) {
        if (!v.seed) continue;
        v.seed->SetValue(kFirstSeed + rank);
        v.seed->SetBounds(0, rank * kSeedHeight, 60, kSeedHeight);
        v.label->SetBounds(61, rank * kSeedHeight + 3, 250, 16);
        ++rank;
    }
}

void TRVFForm::DistributionsClick() {
    FollowRegistry();
    const int i = Distributions->ItemIndex();
    if (i >= 0) chosen_ = static_cast<Distribution*>(Distributions->Object(i));
}

void TRVFForm::addClick() {
    FollowRegistry();
    const int item = RandomVariables->ItemIndex();
    const int lawItem = Distributions->ItemIndex();
    if (item < 0 || lawItem < 0) return;
    const std::string text = RandomVariables->ItemText(item);
    // A row number is not a variable number, because assigned variables are absent: once X[0] has
    // a law, row 0 shows X[1]. Hence the search by text.
    int i = 0;
    const int n = static_cast<int>(variables_.size());
    while (i < n && (variables_[i].law || DisplayName(i) != text)) ++i;
    if (i == n) return;
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    auto* law = static_cast<Distribution*>(Distributions->Object(lawItem));
    const std::string name = laws->NameOf(law);
    // A law made by the registry from the name is preferred; a clone of the listed object serves
    // when Create returns null. Nothing has been changed yet if both fail.
    std::unique_ptr<Distribution> copy(laws->Create(name));
    if (!copy) copy.reset(law->Clone());
    if (!copy) return;
    Variable& v = variables_[static_cast<std::size_t>(i)];
    v.law = std::move(copy);
    v.lawName = name;
    // function_ gets a plain pointer, so v.law must stay in place until backClick detaches it or
    // MakeVariables replaces both.
    function_->GetVariables()[static_cast<std::size_t>(i)].SetDistribution(v.law.get());
    // Named after the variable, not after its row, so the name holds when RenumberSeeds moves the
    // editor.
    v.seed = new SpinEdit(ParameterRI, "Seed" + std::to_string(i));
    v.seed->SetLimits(1, 10000);
    v.label = new Label(ParameterRI, "SeedLabel" + std::to_string(i),
                        text + " - " + Distributions->ItemText(lawItem));
    // Follows the creation of both controls, since it places the label of every variable that has
    // a seed.
    RenumberSeeds();
    FillCorrespondence();
    RandomVariables->Delete(item);
    if (RandomVariables->Count() > 0) RandomVariables->SetItemIndex(0);
}

void TRVFForm::backClick() {
    const int item = Correspondence->ItemIndex();
    if (item < 0) return;
    const std::string text = Correspondence->ItemText(item);
    for (int i = 0; i < static_cast<int>(variables_.size()); ++i) {
        Variable& v = variables_[static_cast<std::size_t>(i)];
        if (!v.law || DisplayName(i) != text) continue;
        // Detached before the reset, or function_ would be left with a pointer to a freed law.
        function_->GetVariables()[static_cast<std::size_t>(i)].SetDistribution(nullptr);
        v.law.reset();
        v.lawName.clear();
        DropSeedEditor(v);
        break;
    }
    // A full refill puts the variable back in index order: X[0] returns above X[1], not at the
    // end.
    FillRandomVariables();
    RenumberSeeds();
    Correspondence->Delete(item);
    if (Correspondence->Count() > 0) Correspondence->SetItemIndex(0);
}

void TRVFForm::runClick() {
    // Turned off first, so that a run that stops at one of the errors below leaves saving
    // disabled.
    SaveToFile->SetEnabled(false);
    const int size = SampleSize->Value();
    if (size < 1) {
        MessageBox("Объем выборки должен быть не меньше 1", "Внимание", mbOK | miError);
        return;
    }
    function_->SetFormula(Expression->Text());
    function_->SetSampleSize(size);
    // Runs parallel to variables_: records[i] describes X[i], with a null law if none is assigned.
    // Simulate reports failure when the expression needs such a variable.
    std::vector<DistributionRec> records(variables_.size());
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        records[i].law = variables_[i].law.get();
        if (variables_[i].seed)
            function_->SetSeed(static_cast<std::uint32_t>(variables_[i].seed->Value()), static_cast<int>(i));
    }
    if (!function_->Parse()) {
        MessageBox("Ошибка при разборе выражения", "Внимание", mbOK | miError);
        return;
    }
    if (!function_->Simulate(records)) {
        MessageBox("В выражении есть случайная величина без закона распределения", "Внимание", mbOK | miError);
        return;
    }
    // Only a suggestion: SaveToFileClick reads the name from the editor, where the user may change
    // it.
    FileName->SetText(function_->FormulaText(250) + ".dat");
    SaveToFile->SetEnabled(true);
}

void TRVFForm::SaveToFileClick() {
    const std::string name = FileName->Text();
    if (name.empty()) return;
    // With an error code, exists() reports a path it cannot examine as absent instead of throwing;
    // opening the file then decides.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(platform::ToOsPath(name)), error) &&
        MessageBox("Файл " + name + " уже существует. Заменить?", "Внимание", mbYesNo | miWarning) != idYes)
        return;
    const std::vector<double>& values = function_->GetValues();
    platform::ReplacingFile file(name);
    // The formula comes first, then a line with 0 and the number of values, then one value per
    // line. Three values of X[0]+X[1] give "0 3" as the second line.
    bool ok = file.IsOpen() && file.Write(function_->GetFormula() + "\n0 " + std::to_string(values.size()) + "\n");
    char line[40];
    for (std::size_t i = 0; ok && i < values.size(); ++i) {
        // Seventeen significant digits bring back the same double when read. The longest such text
        // has 24 characters, so the line fits the buffer.
        const int length = std::snprintf(line, sizeof line, "%.17g\n", values[i]);
        ok = file.Write(line, static_cast<std::size_t>(length));
    }
    // Commit is reached only when every write succeeded.
    if (!ok || !file.Commit()) MessageBox(file.Error(), "Ошибка", mbOK | miError);
}

// All assignments and seeds are lost with the old variables, so Correspondence is simply emptied.
void TRVFForm::NumberVariablesChange() {
    MakeVariables(NumberVariables->Value());
    Correspondence->Clear();
    FillRandomVariables();
    if (RandomVariables->Count() > 0) RandomVariables->SetItemIndex(0);
    if (Distributions->Count() > 0) {
        Distributions->SetItemIndex(0);
        chosen_ = static_cast<Distribution*>(Distributions->Object(0));
    }
}

void TRVFForm::ChangeDistrParamClick() {
    FollowRegistry();
    // The viewer is not handed a law; the choice travels through the registry's current one.
    if (chosen_ != nullptr) DistrManagerImpl::Instance()->SetCurrent(chosen_);
    {
        shellui::TDistrPar viewer(this);
        viewer.ShowModal();
    }
    // Descriptions are read again, as the dialog may have changed what they say.
    FillLaws();
}

void TRVFForm::LoadDistrClick() {
    if (!OpenDistr->Execute()) return;
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    // The chosen files replace the registry's laws rather than add to them. From here chosen_ may
    // dangle, so it is taken anew before FillLaws uses it.
    laws->Clear();
    for (const std::string& file : OpenDistr->Files) ReadInitializationFile(file);
    chosen_ = laws->GetCurrent();
    FillLaws();
    laws->SetCurrent(chosen_);
    // The assigned variables keep their own copies; their numbers follow
    // the new table.
    FillCorrespondence();
}

// The form lives on the stack, so its law copies and simulated values end with the modal call.
void OpenRVFForm(Form* owner) {
    TRVFForm form(owner);
    form.ShowModal();
}

}  // namespace simui
