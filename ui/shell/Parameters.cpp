/*
 * Builds the settings window and ties its controls to GlobalOptions. The constructor lays out the
 * pages and attaches a handler to each option control; FormActivate later loads the options into
 * the controls, running many of those handlers itself, so they must be attached before the first
 * activation. The section editors stand apart: they are filled from the settings file and their
 * text goes back only through the save button. One instance is shared through the Parameters
 * pointer, which the constructor sets and the destructor clears.
 */
#include "ui/shell/Parameters.h"

#include <algorithm>
#include <vector>

#include "core/NumberFormat.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "platform/BinaryFile.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "shell/SettingsReader.h"
#include "shell/SettingsWriter.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace shellui {

// ShowSettingsWindow makes a window only while this is null, so the constructor and destructor
// have to keep it in step with the window's life.
TParameters* Parameters = nullptr;

namespace {

// Made hidden at start-up, third after the main window; the main window's
// "Параметры" and its tool button show it (and make it when start-up has not).
StartupWindowRegistrar startup(3, "Parameters", [](toolkit::Form&) { return new TParameters; });
// Registers an action instead of a factory: the window already made is shown again, and no second
// one is created for the item.
WindowItemRegistrar registrar("Options", [](toolkit::Form&) { ShowSettingsWindow(); });

using toolkit::Align;

// Radio items and the option codes they stand for.
constexpr int kEstimateMethodCodes[] = {0, 2, 4, 5, 6};
// The position is the radio item and the value its code, so the order must match the AddItem calls
// in BuildSearchPage. Gradient descent, for example, is item 5 and code 3.
constexpr int kSearchMethodCodes[] = {0, 1, 2, 4, 5, 3};
// A GroupType value, where the code and the item index are the same number. With it the interval
// count comes from OwnGroupNumb.
constexpr int kOwnPointsGrouping = 6;

// Finds the radio item of an option code, the reverse of indexing the table. In
// kEstimateMethodCodes code 4 gives item 2, while code 3 is absent and gives -1, on which
// FormActivate leaves the radio group as it is. N is deduced from the table, so adding a code
// needs no change here.
template <std::size_t N>
int ItemOfCode(const int (&codes)[N], int code) {
    for (std::size_t i = 0; i < N; ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return -1;
}

toolkit::Label* NewLabel(toolkit::Control* parent, const std::string& name, const std::string& caption, int left,
                         int top, int width) {
    auto* label = new toolkit::Label(parent, name, caption);
    label->SetBounds(left, top, width, 16);
    return label;
}

toolkit::CheckBox* NewCheck(toolkit::Control* parent, const std::string& name, const std::string& caption,
                            int left, int top, int width) {
    auto* box = new toolkit::CheckBox(parent, name, caption);
    box->SetBounds(left, top, width, 17);
    return box;
}

// The option's address is kept in the handler for as long as the control lives, so it must outlive
// the window; callers pass members of GlobalOptions. The handler is attached after the limits, so
// setting them cannot write the option during construction. The caller sets the bounds.
toolkit::SpinEdit* NewSpin(toolkit::Control* parent, const std::string& name, int min, int max, int step,
                           int* option) {
    auto* spin = new toolkit::SpinEdit(parent, name);
    spin->SetLimits(min, max);
    spin->SetIncrement(step);
    spin->OnChange = [spin, option] { *option = spin->Value(); };
    return spin;
}

// A flag option: 1 checked, 0 not.
void BindFlag(toolkit::CheckBox* box, int* option) {
    // Both pointers are captured by value, since the parameters themselves are gone by the time
    // the box is clicked.
    box->OnClick = [box, option] { *option = box->Checked() ? 1 : 0; };
}

// Sets the box and writes its option through it, whether or not the state
// changed, so the option always ends as the box shows it.
void ShowFlag(toolkit::CheckBox* box, bool checked) {
    box->SetChecked(checked);
    if (box->OnClick) box->OnClick();
}

// The counterpart of ShowFlag for number boxes. The handler reads the value back from the box, so
// an option outside the limits is corrected too: a NumberSamples of 5000 becomes 1000.
void ShowSpin(toolkit::SpinEdit* spin, int value) {
    spin->SetValue(value);
    if (spin->OnChange) spin->OnChange();
}

// Reads the editor back in the form WriteSettingsFile takes, one string per line; an empty editor
// may give an empty list.
std::vector<std::string> EditorLines(const toolkit::RichEdit& editor) {
    std::vector<std::string> lines;
    for (int i = 0; i < editor.LineCount(); ++i) lines.push_back(editor.Line(i));
    return lines;
}

// Replaces the whole text, so an empty list clears the editor. Every line is ended with a newline,
// the last one included.
void ShowLines(toolkit::RichEdit& editor, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    editor.SetText(text);
}

}  // namespace

TParameters::TParameters(toolkit::Form* owner) : Form("Parameters", owner) {
    SetCaption("Параметры");
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons(toolkit::biSystemMenu);
    SetPosition(toolkit::FormPosition::ScreenCenter);
    SetHelpContext(103);
    SetClientSize(680, 406);

    PageControl1 = new toolkit::PageControl(this, "PageControl1");
    PageControl1->SetBounds(8, 8, 664, 352);
    BuildLawsPage(PageControl1);
    BuildEstimationPage(PageControl1);
    BuildCriteriaPage(PageControl1);
    BuildSearchPage(PageControl1);
    BuildGroupingPage(PageControl1);
    // Pages count from 0 and BuildLawsPage adds three, so index 3 is the estimation page.
    PageControl1->SetActivePageIndex(3);

    Button1 = new toolkit::Button(this, "Button1", "Сохранить");
    Button1->SetHint("Сохранить параметры");
    Button1->SetBounds(392, 370, 88, 27);
    Button1->OnClick = [this] { Button1Click(); };
    Button2 = new toolkit::Button(this, "Button2", "Закрыть");
    Button2->SetHint("Отменить сделанные изменения");
    Button2->SetBounds(486, 370, 88, 27);
    Button2->OnClick = [this] { Button2Click(); };
    Button3 = new toolkit::Button(this, "Button3", "По умолчанию");
    Button3->SetHint("Установить значения по умолчанию");
    Button3->SetBounds(580, 370, 92, 27);
    Button3->OnClick = [this] { Button3Click(); };

    // The controls get no values here. The option values, and the items of ComboBox1 and
    // GroupType, arrive with the first activation.
    OnActivate = [this] { FormActivate(); };
    // Set before FinishCreate, so whatever that call runs already sees the pointer.
    Parameters = this;
    FinishCreate();
}

TParameters::~TParameters() {
    // If another instance was built later, the pointer belongs to that one, and destroying this
    // window must not clear it.
    if (Parameters == this) Parameters = nullptr;
}

// The three editors get no change handler, unlike the option controls: what is typed stays in the
// window until Button1Click collects it.
void TParameters::BuildLawsPage(toolkit::PageControl* pages) {
    // Pages 0 to 2: the registered laws and samples, and the raw sections.
    toolkit::TabSheet* lawsPage = pages->AddPage("TabSheet1", "Распределения");
    toolkit::TabSheet* samplesPage = pages->AddPage("TabSheet2", "Выборки");
    toolkit::TabSheet* jobPage = pages->AddPage("TabSheet3", "Задания");

    auto* lawsGroup = new toolkit::GroupBox(lawsPage, "GroupBox1", "Заданные распределения");
    lawsGroup->SetBounds(6, 4, 644, 120);
    DistrList = new toolkit::ListBox(lawsGroup, "DistrList");
    DistrList->SetAlign(Align::Client);
    DistrList->SetHint("Список распределений");
    auto* lawsText = new toolkit::GroupBox(lawsPage, "GroupBox2", "Редактирование распределений (секция [Distributions])");
    lawsText->SetBounds(6, 130, 644, 186);
    RichEditDistr = new toolkit::RichEdit(lawsText, "RichEditDistr");
    RichEditDistr->SetAlign(Align::Client);
    RichEditDistr->SetScrollBars(toolkit::ScrollBars::Both);
    // With wrapping off, a long entry is shown as the single line it is in the section, which is
    // also the unit EditorLines collects.
    RichEditDistr->SetWordWrap(false);

    auto* samplesGroup = new toolkit::GroupBox(samplesPage, "GroupBox3", "Заданные выборки");
    samplesGroup->SetBounds(6, 4, 644, 120);
    SampleList = new toolkit::ListBox(samplesGroup, "SampleList");
    SampleList->SetAlign(Align::Client);
    auto* samplesText = new toolkit::GroupBox(samplesPage, "GroupBox4", "Редактирование выборок (секция [Samples])");
    samplesText->SetBounds(6, 130, 644, 186);
    RichEditSamples = new toolkit::RichEdit(samplesText, "RichEditSamples");
    RichEditSamples->SetAlign(Align::Client);
    RichEditSamples->SetScrollBars(toolkit::ScrollBars::Both);
    RichEditSamples->SetWordWrap(false);

    auto* jobText = new toolkit::GroupBox(jobPage, "GroupBox5", "Редактирование заданий (секция [Job])");
    jobText->SetBounds(6, 4, 644, 312);
    RichEditJob = new toolkit::RichEdit(jobText, "RichEditJob");
    RichEditJob->SetAlign(Align::Client);
    RichEditJob->SetScrollBars(toolkit::ScrollBars::Both);
    RichEditJob->SetWordWrap(false);
}

void TParameters::BuildEstimationPage(toolkit::PageControl* pages) {
    toolkit::TabSheet* page = pages->AddPage("TabSheet4", "Оценивание");
    EstimateMethod = new toolkit::RadioGroup(page, "EstimateMethod", "Метод оценивания");
    EstimateMethod->SetBounds(6, 4, 644, 126);
    // The order must follow kEstimateMethodCodes, because the handler stores the code at the
    // item's index: item 2, the Cramér-von Mises-Smirnov statistic, is stored as 4.
    for (const char* item : {"Метод максимального правдоподобия", "Метод минимума статистики Колмогорова",
                             "Метод минимума статистики Крамера-Мизеса-Смирнова",
                             "Метод минимума статистики Андерсона-Дарлинга", "L-оценки"})
        EstimateMethod->AddItem(item);
    EstimateMethod->OnClick = [this] { EstimateMethodClick(); };
    GroupForEstimate = NewCheck(page, "GroupForEstimate", "Группировать при оценивании ММП", 12, 142, 400);
    GroupForEstimate->OnClick = [this] { GroupForEstimateClick(); };
    CheckBox1 = NewCheck(page, "CheckBox1", "Применять непараметрическое оценивание", 12, 168, 400);
    CheckBox1->OnClick = [this] { CheckBox1Click(); };
    Label17 = NewLabel(page, "Label17", "Тип ядерных функций", 30, 197, 140);
    ComboBox1 = new toolkit::ComboBox(page, "ComboBox1");
    ComboBox1->SetBounds(176, 194, 200, 21);
    // The option holds the text of a law, not an index. With nothing selected the index is -1,
    // neither test holds and the option stays. FormActivate compares with the same "D31()", so the
    // two places must change together.
    ComboBox1->OnChange = [this] {
        const int item = ComboBox1->ItemIndex();
        if (item == 0) GlobalOptions.NuclearFunction = "D9()";
        if (item == 1) GlobalOptions.NuclearFunction = "D31()";
    };
}

void TParameters::BuildCriteriaPage(toolkit::PageControl* pages) {
    toolkit::TabSheet* page = pages->AddPage("TabSheet5", "Критерии");
    auto* fit = new toolkit::GroupBox(page, "GroupBox6", "Критерии согласия");
    fit->SetBounds(6, 4, 340, 180);
    const char* const names[7] = {"Отношения правдоподобия", "Хи-квадрат Пирсона", "Колмогорова", "Смирнова",
                                  "Крамера-Мизеса-Смирнова", "Андерсона-Дарлинга", "Реньи"};
    // One index serves as the suffix of the control's name, the caption's position and the weight
    // passed to FitWeight, so reordering the captions would attach them to other weights. The
    // handler captures i by value because the loop variable is gone when a box is clicked. The
    // last box has its top at 20 + 22 * 6 = 152 and ends at 169, inside the group's 180.
    for (int i = 0; i < 7; ++i) {
        W[i] = NewCheck(fit, "W" + std::to_string(i), names[i], 10, 20 + 22 * i, 180);
        W[i]->OnClick = [this, i] { WClick(i); };
    }
    // Top 42 is the row of W[1] (20 + 22 * 1), which puts the correction beside Pearson's
    // chi-square.
    Nik = NewCheck(fit, "Nik", "Поправка Никулина ", 196, 42, 140);
    BindFlag(Nik, &GlobalOptions.Nik);

    Hypothesis = new toolkit::RadioGroup(page, "Hypothesis", "Гипотеза о согласии");
    Hypothesis->SetBounds(354, 4, 296, 70);
    Hypothesis->AddItem("Простая (параметры фиксированы)");
    Hypothesis->AddItem("Сложная (параметры оцениваются)");
    Hypothesis->OnClick = [this] { HypothesisClick(); };

    NewLabel(page, "Label5", "Уровень значимости (вероятность ошибки первого рода)", 12, 196, 350);
    Alpha = RealField(page, "Alpha", &GlobalOptions.SignLevel);
    Alpha->SetBounds(370, 193, 90, 21);

    auto* statistic = new toolkit::GroupBox(page, "GroupBox7", "Распределение статистики");
    statistic->SetBounds(6, 224, 644, 92);
    GenTestDistr = NewCheck(statistic, "GenTestDistr", "Использовать метод Монте-Карло", 10, 22, 300);
    BindFlag(GenTestDistr, &GlobalOptions.GenTestDistr);
    NewLabel(statistic, "Label6", "Число выборок", 10, 56, 100);
    NumberSamples = NewSpin(statistic, "NumberSamples", 10, 1000, 1, &GlobalOptions.NumberSamples);
    NumberSamples->SetBounds(112, 52, 72, 22);
    NewLabel(statistic, "Label7", "Макс. объем выборки", 220, 56, 130);
    MaxSampleSize = NewSpin(statistic, "MaxSampleSize", 10, 200, 10, &GlobalOptions.MaxSampleSize);
    MaxSampleSize->SetBounds(352, 52, 72, 22);
}

void TParameters::BuildSearchPage(toolkit::PageControl* pages) {
    toolkit::TabSheet* page = pages->AddPage("TabSheet6", "Поиск");
    SearchMethod = new toolkit::RadioGroup(page, "SearchMethod", "Метод поиска");
    SearchMethod->SetHint("Метод оптимизации");
    SearchMethod->SetBounds(6, 4, 380, 150);
    // The order must follow kSearchMethodCodes, which SearchMethodClick indexes by item.
    for (const char* item : {"Случайный поиск", "Покоординатный спуск (метод Гаусса)", "Метод Хука-Дживса",
                             "Метод сопряженных грfдиентов (Флетчера-Ривса)",
                             "Метод сопряженных градиентов (Пшеничного)", "Метод градиентного спуска"})
        SearchMethod->AddItem(item);
    SearchMethod->OnClick = [this] { SearchMethodClick(); };
    Newton = NewCheck(page, "Newton", "Метод Ньютона при одномерном поиске ", 12, 164, 320);
    Newton->SetHint("Использовать метод Ньютона для функций с одной переменной");
    BindFlag(Newton, &GlobalOptions.Newton);
    Approximate = NewCheck(page, "Approximate", "Аппроксимировать производные функций конечными разностями", 12,
                           190, 500);
    BindFlag(Approximate, &GlobalOptions.Approximate);

    auto* accuracy = new toolkit::GroupBox(page, "GroupBox8", "Точность поиска");
    accuracy->SetBounds(394, 4, 256, 86);
    NewLabel(accuracy, "Label8", "- по переменным", 10, 26, 100);
    EpsilonVariable = RealField(accuracy, "EpsilonVariable", &GlobalOptions.EpsilonVariable);
    EpsilonVariable->SetHint("Условие выхода по переменным");
    EpsilonVariable->SetBounds(130, 22, 110, 21);
    NewLabel(accuracy, "Label9", "- по функции", 10, 56, 100);
    EpsilonFunction = RealField(accuracy, "EpsilonFunction", &GlobalOptions.EpsilonFunction);
    EpsilonFunction->SetHint("Условие выхода по функции");
    EpsilonFunction->SetBounds(130, 52, 110, 21);

    NewLabel(page, "Label10", "Максимальное число ", 402, 104, 140);
    NewLabel(page, "Label14", "итераций:", 402, 124, 80);
    MaxIteration = new toolkit::SpinEdit(page, "MaxIteration");
    MaxIteration->SetLimits(10, 1000);
    MaxIteration->SetIncrement(10);
    MaxIteration->SetHint("Условие выхода по числу итераций");
    MaxIteration->SetBounds(486, 120, 80, 22);
    MaxIteration->OnChange = [this] { GlobalOptions.MaxIteration = MaxIteration->Value(); };

    NewLabel(page, "Label11", "Запись сообщений в журнал:", 12, 224, 180);
    Trace = new toolkit::ComboBox(page, "Trace");
    Trace->SetHint("Уровень подробности ведения журнала");
    Trace->SetBounds(196, 220, 160, 21);
    for (const char* item : {"не выводить", "кратко", "подробно", "очень подробно", "все"}) Trace->AddItem(item);
    // The level goes through SetTraceLevel instead of a bound option. The item index is the level
    // itself, 0 for no output up to 4 for everything, so the items must stay in this order; -1,
    // nothing selected, is not passed on.
    Trace->OnChange = [this] {
        if (Trace->ItemIndex() >= 0) SetTraceLevel(Trace->ItemIndex());
    };
}

void TParameters::BuildGroupingPage(toolkit::PageControl* pages) {
    toolkit::TabSheet* page = pages->AddPage("TabSheet7", "Группирование");
    NewLabel(page, "Label12", "Число интервалов группирования", 12, 16, 200);
    // The lower limit of 3 is only the starting one; ShowGroupNumb changes it with the grouping
    // method.
    GroupNumb = NewSpin(page, "GroupNumb", 3, 5000, 1, &GlobalOptions.GroupNumb);
    GroupNumb->SetBounds(220, 12, 80, 22);
    NewLabel(page, "Label13", "Метод группирования", 12, 48, 200);
    GroupType = new toolkit::ComboBox(page, "GroupType");
    GroupType->SetBounds(220, 44, 240, 21);
    GroupType->OnChange = [this] { GroupTypeChange(); };

    auto* even = new toolkit::GroupBox(page, "GroupBox9", "При равномерном группировании");
    even->SetBounds(6, 80, 300, 112);
    NewLabel(even, "Label15", "Граница слева", 10, 26, 120);
    GrLeft = RealField(even, "GrLeft", &GlobalOptions.GrLeft);
    GrLeft->SetBounds(140, 22, 100, 21);
    NewLabel(even, "Label16", "Граница справа", 10, 54, 120);
    GrRight = RealField(even, "GrRight", &GlobalOptions.GrRight);
    GrRight->SetBounds(140, 50, 100, 21);
    NewLabel(even, "Label18", "Длина интервала", 10, 82, 120);
    GrDelta = RealField(even, "GrDelta", &GlobalOptions.GrDelta);
    GrDelta->SetBounds(140, 78, 100, 21);
}

toolkit::Edit* TParameters::RealField(toolkit::Control* parent, const std::string& name, double* option) {
    auto* edit = new toolkit::Edit(parent, name);
    // The option is taken when the field is left, not at each keystroke, so a half-typed number
    // never reaches it. Text that parses stays as typed until the next activation formats it
    // again.
    edit->OnExit = [edit, option] {
        try {
            *option = ParseReal(edit->Text(), '.');
        } catch (const ConversionError&) {
            // ParseReal throws before the assignment, so the option still holds its last accepted
            // value: with 0.05 stored, leaving "abc" in the field brings the stored number back.
            edit->SetText(FormatGeneral(*option));
        }
    };
    return edit;
}

// Reloads the whole window and may run any number of times; Button3Click also calls it directly to
// show the defaults.
void TParameters::FormActivate() {
    FillSectionEditors();
    FillLists();

    // A code without a radio item leaves both the selection and the option alone until the user
    // picks an item.
    const int estimate = ItemOfCode(kEstimateMethodCodes, GlobalOptions.EstimateMethod);
    if (estimate >= 0) EstimateMethod->SetItemIndex(estimate);

    // Going through the handler also enables or disables the kernel type label and list. Only the
    // value 1 counts as checked; any other ends as 0.
    ShowFlag(CheckBox1, GlobalOptions.NuclearEstimate == 1);
    // The items are added at each activation, so without clearing they would pile up. Any text
    // other than "D31()" is shown as item 0.
    ComboBox1->Clear();
    ComboBox1->AddItem("Нормальный закон");
    ComboBox1->AddItem("Квадратичные");
    ComboBox1->SetItemIndex(GlobalOptions.NuclearFunction == "D31()" ? 1 : 0);

    // W has seven entries, so kFitWeightCount must not exceed 7. A weight of 0.5 is shown as
    // checked and WClick then stores 1.0.
    for (int i = 0; i < kFitWeightCount; ++i) ShowFlag(W[i], FitWeight(GlobalOptions, i) > 0);
    ShowFlag(Nik, GlobalOptions.Nik == 1);
    if (GlobalOptions.Hypothesis == 0 || GlobalOptions.Hypothesis == 1)
        Hypothesis->SetItemIndex(GlobalOptions.Hypothesis);

    // The real fields are only shown here; their handler runs when a field is left, so this step
    // writes nothing back.
    Alpha->SetText(FormatGeneral(GlobalOptions.SignLevel));
    EpsilonVariable->SetText(FormatGeneral(GlobalOptions.EpsilonVariable));
    EpsilonFunction->SetText(FormatGeneral(GlobalOptions.EpsilonFunction));
    GrLeft->SetText(FormatGeneral(GlobalOptions.GrLeft));
    GrRight->SetText(FormatGeneral(GlobalOptions.GrRight));
    GrDelta->SetText(FormatGeneral(GlobalOptions.GrDelta));

    ShowFlag(GenTestDistr, GlobalOptions.GenTestDistr == 1);
    ShowSpin(NumberSamples, GlobalOptions.NumberSamples);
    ShowSpin(MaxSampleSize, GlobalOptions.MaxSampleSize);
    ShowSpin(MaxIteration, GlobalOptions.MaxIteration);

    const int search = ItemOfCode(kSearchMethodCodes, GlobalOptions.SearchMeth);
    if (search >= 0) SearchMethod->SetItemIndex(search);
    ShowFlag(Newton, GlobalOptions.Newton == 1);
    ShowFlag(Approximate, GlobalOptions.Approximate == 1);
    Trace->SetItemIndex(GetTraceLevel());

    GroupType->Clear();
    // Items are added in code order from 0 to 7 because GroupTypeChange stores the item index as
    // the code.
    for (int code = 0; code < 8; ++code) GroupType->AddItem(GroupingMethodName(code));
    GroupType->SetItemIndex(GlobalOptions.GroupType < 0 ? 0 : GlobalOptions.GroupType);
    // Depends on the GroupType option, not on the list, and brings the limits of the number box in
    // line with it before showing the count.
    ShowGroupNumb();
    // The box reads Robust but its handler writes Robust and GroupForEstimate, so after an
    // activation the two agree.
    ShowFlag(GroupForEstimate, GlobalOptions.Robust == 1);
}

void TParameters::FillSectionEditors() {
    // Without a settings file the editors keep the text they have.
    if (!platform::FileExists(kSettingsFileName)) return;
    ShowLines(*RichEditDistr, ReadIniSectionLines(kSettingsFileName, "[Distributions]"));
    ShowLines(*RichEditSamples, ReadIniSectionLines(kSettingsFileName, "[Samples]"));
    ShowLines(*RichEditJob, ReadIniSectionLines(kSettingsFileName, "[Job]"));
}

void TParameters::FillLists() {
    DistrList->Clear();
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    std::vector<Distribution*> all;
    laws->GetAll(all);
    // The law's pointer goes in with its name so that the current law can be found by identity;
    // two laws with the same name stay distinct.
    for (Distribution* law : all) DistrList->AddItem(law->GetName(0), law);
    SelectListItemByObject(DistrList, laws->GetCurrent());
    // Added after the selection step, so the search for the current law never meets this
    // placeholder.
    if (DistrList->Count() == 0) DistrList->AddItem("Распределения не заданы!");

    SampleList->Clear();
    SampleManagerImpl& samples = SampleManagerImpl::Instance();
    for (auto it = samples.Begin(); it != samples.End(); ++it)
        SampleList->AddItem(it->sample->FileName() + ": " + it->sample->GetName(0), it->sample);
    // Selection again comes before the placeholder, as in the list of laws.
    SelectListItemByObject(SampleList, samples.GetCurrent());
    if (SampleList->Count() == 0) SampleList->AddItem("Выборки не заданы!");
}

void TParameters::Button1Click() {
    if (toolkit::MessageBox("Сохранить изменения в файле kest.ini?", "Предупреждение",
                            toolkit::mbOKCancel | toolkit::miWarning) != toolkit::idOK)
        return;
    // The three members have the same kind of value, so a swapped order would compile and put
    // lines under the wrong section; they go as distributions, samples, job.
    const SettingsSectionsText sections{EditorLines(*RichEditDistr), EditorLines(*RichEditSamples),
                                        EditorLines(*RichEditJob)};
    std::string error;
    // On failure the reason is shown and the window stays open with its editors untouched, so
    // saving can be tried again.
    if (!WriteSettingsFile(kSettingsFileName, sections, &error))
        toolkit::MessageBox(error, "Ошибка", toolkit::mbOK | toolkit::miError);
}

// The window object lives on, so Parameters stays valid and the next ShowSettingsWindow shows the
// same instance.
void TParameters::Button2Click() { Hide(); }

void TParameters::Button3Click() {
    if (toolkit::MessageBox("Восстановить настройки по умолчанию?", "Предупреждение",
                            toolkit::mbOKCancel | toolkit::miWarning) != toolkit::idOK)
        return;
    // The defaults must be set before the reload, which carries them into the controls. This
    // handler does not write the settings file, but the reload also reads the section editors from
    // it again.
    SetDefaultOptions();
    FormActivate();
}

void TParameters::EstimateMethodClick() {
    const int item = EstimateMethod->ItemIndex();
    // The bound 5 is the length of kEstimateMethodCodes and must grow with it; -1, no selection,
    // leaves the option alone.
    if (item >= 0 && item < 5) GlobalOptions.EstimateMethod = kEstimateMethodCodes[item];
}

void TParameters::GroupForEstimateClick() {
    const int flag = GroupForEstimate->Checked() ? 1 : 0;
    // Both options are written from the one box so that they cannot drift apart through this
    // window.
    GlobalOptions.Robust = flag;
    GlobalOptions.GroupForEstimate = flag;
}

void TParameters::CheckBox1Click() {
    GlobalOptions.NuclearEstimate = CheckBox1->Checked() ? 1 : 0;
    Label17->SetEnabled(CheckBox1->Checked());
    ComboBox1->SetEnabled(CheckBox1->Checked());
}

// FitWeight gives access to the stored weight itself, so the assignment changes the option. The
// box can only produce 1.0 or 0.0.
void TParameters::WClick(int i) { FitWeight(GlobalOptions, i) = W[i]->Checked() ? 1.0 : 0.0; }

void TParameters::HypothesisClick() {
    // No table is needed here: the item index is the code, 0 for a simple hypothesis and 1 for a
    // composite one.
    const int item = Hypothesis->ItemIndex();
    if (item == 0 || item == 1) GlobalOptions.Hypothesis = item;
}

void TParameters::SearchMethodClick() {
    const int item = SearchMethod->ItemIndex();
    // Item 3 is stored as 4, for example, and item 5 as 3. The bound 6 is the table's length.
    if (item >= 0 && item < 6) GlobalOptions.SearchMeth = kSearchMethodCodes[item];
}

void TParameters::GroupTypeChange() {
    const int item = GroupType->ItemIndex();
    if (item < 0) return;
    // Stored before ShowGroupNumb, which decides by the option and would otherwise use the
    // previous method.
    GlobalOptions.GroupType = item;
    ShowGroupNumb();
}

void TParameters::ShowGroupNumb() {
    if (GlobalOptions.GroupType == kOwnPointsGrouping) {
        // The count entered for other methods is overwritten, not kept aside. The lower limit
        // below follows the own count: 12 gives min(3, 12) = 3, 2 gives 2, and 0 is raised to 1,
        // which then also becomes GroupNumb.
        GlobalOptions.GroupNumb = GlobalOptions.OwnGroupNumb;
        // Own points may give fewer intervals than the box's usual 3; the
        // box shows their count rather than a number the grouping lacks.
        GroupNumb->SetLimits(std::max(1, std::min(3, GlobalOptions.OwnGroupNumb)), 5000);
    } else {
        // Restores the usual lower limit, so a count of 2 left over from own points becomes 3 when
        // it is shown.
        GroupNumb->SetLimits(3, 5000);
    }
    // Must follow SetLimits: the box fits the value to the limits in force, and the handler writes
    // the result to GroupNumb.
    ShowSpin(GroupNumb, GlobalOptions.GroupNumb);
}

void ShowSettingsWindow() {
    // Null when start-up has not made the window, or after it was destroyed.
    if (Parameters == nullptr) {
        // The result is not assigned to Parameters here because the constructor does that, which
        // is why the Show call below finds it. The application object must already exist, as it
        // takes ownership of the window.
        auto* window = new TParameters;
        toolkit::Application::Instance()->Own(window);
    }
    Parameters->Show();
}

}  // namespace shellui
