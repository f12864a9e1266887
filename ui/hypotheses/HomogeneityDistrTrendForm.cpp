/*
 * Cuts one checked sample into consecutive parts and hands them to a homogeneity window, so that a
 * trend shows up as a difference between earlier and later observations. The value editor holds
 * one size per part; checking a sample fills it with an even split, which the user may change. The
 * three buttons share HandOver, which builds the parts through MakeParts and gives them, in a
 * ParametersSet, to a new window for laws, means or variances. Ownership travels with that set.
 */
#include "ui/hypotheses/HomogeneityDistrTrendForm.h"

#include <cstdint>
#include <memory>

#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "transforms/ListParameters.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/HomogeneityDistrForm.h"
#include "ui/hypotheses/HomogeneityMeansForm.h"
#include "ui/hypotheses/HomogeneityVariancesForm.h"
#include "ui/hypotheses/ListedSamples.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/hypotheses/TwoListsTestForm.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("gh1",
                                             [](Form& mainWindow) { THomogeneityDistrTrendForm::Open(&mainWindow); });

void PartsError(const std::string& text) { MessageBox(text, "Ошибка", mbOK | miError); }

}  // namespace

THomogeneityDistrTrendForm::THomogeneityDistrTrendForm(Form* owner)
    : Form(hypothesesui::FreeTestFormName("HomogeneityDistrTrendForm"), owner) {
    SetCaption("Проверка отсутствия тренда критериями однородности");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::MainFormCenter);
    SetFont("Tahoma", 8);
    SetClientSize(466, 525);

    SamplesBox = new GroupBox(this, "SamplesBox", "Загрузите одну выборку для анализа");
    SamplesBox->SetBounds(8, 6, 450, 250);
    Label2 = new Label(SamplesBox, "Label2", "Выберите для анализа одну выборку");
    Label2->SetBounds(84, 26, 300, 16);
    OpenSamples = new PictureButton(SamplesBox, "OpenSamples");
    OpenSamples->SetBounds(10, 20, 26, 26);
    OpenSamples->SetHint("Загрузить выборки");
    OpenSamples->SetPicture(hypothesesui::TestPicturePath("open.svg"));
    OpenSamples->OnClick = [this] { OpenSamplesClick(); };
    DeleteSamples = new Button(SamplesBox, "DeleteSamples", "X");
    DeleteSamples->SetBounds(42, 20, 30, 26);
    DeleteSamples->SetHint("Удалить выбранные выборки");
    DeleteSamples->SetEnabled(false);
    DeleteSamples->OnClick = [this] { DeleteSamplesClick(); };
    SamplesHeader = new HeaderControl(SamplesBox, "SamplesHeader");
    SamplesHeader->SetBounds(10, 54, 340, 20);
    SamplesHeader->AddSection("Название выборки", 340);
    SizeHeader = new HeaderControl(SamplesBox, "SizeHeader");
    SizeHeader->SetBounds(352, 54, 88, 20);
    SizeHeader->AddSection(" n", 88);
    SamplesList = new CheckListBox(SamplesBox, "SamplesList");
    SamplesList->SetBounds(10, 76, 340, 164);
    SamplesList->OnClickCheck = [this] { SamplesListClickCheck(); };
    SampleSizes = new Memo(SamplesBox, "SampleSizes");
    SampleSizes->SetBounds(352, 76, 88, 164);
    SampleSizes->SetReadOnly(true);
    samples_ = std::make_unique<hypothesesui::ListedSamples>(SamplesList, SampleSizes);

    ValueListEditor1 = new ValueListEditor(this, "ValueListEditor1");
    ValueListEditor1->SetBounds(8, 264, 450, 150);
    // The title cells serve as buttons: ValueListEditor1MouseUp adds a row on a click on "Add" and
    // removes the last one on a click on "Delete".
    ValueListEditor1->SetTitleCaptions("Add", "Delete");
    ValueListEditor1->SetColWidth(0, 150);
    ValueListEditor1->SetColWidth(1, 200);
    // Two parts are the least that can be compared, so the editor starts with two rows and the
    // mouse handler never goes below that.
    ValueListEditor1->InsertRow("n1", "0", true);
    ValueListEditor1->InsertRow("n2", "0", true);
    ValueListEditor1->OnMouseUp = [this](int button, int, int x, int y) { ValueListEditor1MouseUp(button, x, y); };

    Button1 = new Button(this, "Button1", "Проверить однородность законов");
    Button1->SetBounds(108, 422, 250, 28);
    Button1->SetHint("Проверить гипотезу");
    Button1->OnClick = [this] { HandOver(Target::Laws); };
    Button4 = new Button(this, "Button4", "Проверить однородность средних");
    Button4->SetBounds(108, 456, 250, 28);
    Button4->OnClick = [this] { HandOver(Target::Means); };
    Button2 = new Button(this, "Button2", "Проверить однородность дисперсий");
    Button2->SetBounds(108, 490, 250, 28);
    Button2->OnClick = [this] { HandOver(Target::Variances); };

    OpenSamplesDialog = new OpenDialog(this, "OpenSamplesDialog");
    OpenSamplesDialog->Filter = "Выборки в текстовом формате|*.dat|Все файлы|*.*";
    OpenSamplesDialog->MultiSelect = true;

    OnClose = [](CloseAction& action) { action = CloseAction::Free; };
    FinishCreate();
}

THomogeneityDistrTrendForm::~THomogeneityDistrTrendForm() = default;

THomogeneityDistrTrendForm* THomogeneityDistrTrendForm::Open(Form* owner) {
    auto* form = new THomogeneityDistrTrendForm(owner);
    form->Show();
    return form;
}

void THomogeneityDistrTrendForm::OpenSamplesClick() {
    OpenSamplesDialog->InitialDir = GetExeFolder();
    if (!OpenSamplesDialog->Execute()) return;
    samples_->Load(OpenSamplesDialog->Files);
    // Goes by the resulting count and not by the dialog's answer, so the button stays off if
    // nothing was listed.
    DeleteSamples->SetEnabled(samples_->Count() > 0);
}

void THomogeneityDistrTrendForm::DeleteSamplesClick() {
    samples_->DeleteChecked();
    if (samples_->Count() == 0) DeleteSamples->SetEnabled(false);
}

// Refuses two or more checked samples but lets none pass, so callers still have to deal with a
// null LastChecked().
bool THomogeneityDistrTrendForm::CheckSingleSample() {
    if (samples_->CheckedCount() < 2) return true;
    MessageBox("Выбрано больше одной выбороки!", "Ошибка", mbOK | miError);
    SamplesList->SetFocus();
    return false;
}

// Proposes equal parts, with the remainder of the division added to the last one. For 10 records
// and 3 rows n / k is 3, so the rows get 3 and 3 and the last one 10 - 3 * 2 = 4; the sizes always
// add up to the record count. Sizes typed earlier are overwritten each time this runs with one
// sample checked.
void THomogeneityDistrTrendForm::SamplesListClickCheck() {
    if (!CheckSingleSample()) return;
    Sample* sample = samples_->LastChecked();
    if (!sample) return;
    // Parts are cut from records, so the split is of records: for the
    // samples the parts are made of, the same as the volume.
    const int n = sample->Count();
    const int k = ValueListEditor1->DataRows();
    for (int row = 1; row <= k; ++row) ValueListEditor1->SetCells(1, row, std::to_string(n / k));
    // Overwrites the value the loop has just put into the last row.
    ValueListEditor1->SetCells(1, k, std::to_string(n - (n / k) * (k - 1)));
}

// Reacts only to button 0 on the title row. RowCount() includes that row, so with n1 and n2
// present it is 3 and the new row is named "n3". Deletion needs a count of at least 4, that is
// three parts, which keeps two. Existing sizes are not split anew here; a new part starts at 0.
void THomogeneityDistrTrendForm::ValueListEditor1MouseUp(int button, int x, int y) {
    if (button != 0) return;
    int col = 0, row = 0;
    if (!ValueListEditor1->MouseToCell(x, y, col, row) || row != 0) return;
    if (col == 0) {
        ValueListEditor1->InsertRow("n" + std::to_string(ValueListEditor1->RowCount()), "0", true);
    } else if (col == 1 && ValueListEditor1->RowCount() >= 4) {
        ValueListEditor1->DeleteRow(ValueListEditor1->RowCount() - 1);
    }
}

// Fills the vector with parts of the checked sample, returning false after an error message. No
// checked sample is not an error: the result is true with no parts. Apart from the creation of a
// part, which can still fail, all checks are done before anything is allocated.
bool THomogeneityDistrTrendForm::MakeParts(std::vector<Sample*>& parts) {
    Sample* source = samples_->LastChecked();
    if (!source) return true;
    // Every size is read first: a text that is no integer stops everything.
    std::vector<int> sizes;
    for (int row = 1; row < ValueListEditor1->RowCount(); ++row)
        sizes.push_back(ParseInteger(ValueListEditor1->Value(row)));
    const int records = source->Count();
    if (records <= 0) {
        PartsError("Выборка пуста!");
        return false;
    }
    // Parts are made of records: a weight above 1 would count one record
    // as several observations.
    if (source->Volume() != records) {
        PartsError("Объём выборки не равен числу её записей: наблюдения с весами не делятся на части!");
        return false;
    }
    // Summed in 64 bits because the typed sizes may exceed the int range together: two parts of
    // 2000000000 make 4000000000, which must be refused and not wrap around.
    std::int64_t total = 0;
    for (int m : sizes) {
        if (m < 0) {
            PartsError("Размер части не может быть отрицательным!");
            return false;
        }
        total += m;
    }
    // A smaller sum is accepted, and the records at the end are then left out of every part. This
    // check also keeps the reading position below within the source.
    if (total > records) {
        PartsError("Сумма размеров частей больше объёма выборки (" + std::to_string(records) + ")!");
        return false;
    }
    // The reading position runs on across the parts and is not reset. Sizes 3, 3 and 4 take
    // records 0 to 2, 3 to 5 and 6 to 9, so each part is an unbroken stretch of the source.
    int r = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        Sample* part = CreateExactSample(sizes[k], "Выборка " + ToString(static_cast<int>(k) + 1));
        if (!part) {
            // The vector already belongs to the caller's set, so it must be cleared after the
            // parts are deleted; otherwise the set would free them a second time.
            for (Sample* made : parts) delete made;
            parts.clear();
            PartsError("Не удалось создать часть выборки!");
            return false;
        }
        for (int j = 0; j < sizes[k]; ++j) part->xi(j, source->xi(r++));
        // The part is sorted only after its own records are in place, so sorting does not affect
        // which records go to which part.
        part->AllocateIndexes();
        part->Sort();
        parts.push_back(part);
    }
    return true;
}

// Builds the set first and fills its vector through the plain pointer parts, which stays valid as
// long as the set lives. If MakeParts refuses, or a size text stops it, the set frees whatever was
// made.
void THomogeneityDistrTrendForm::HandOver(Target target) {
    if (!CheckSingleSample()) return;
    auto* parts = new std::vector<Sample*>;
    auto set = std::make_unique<ParametersSet>();
    // The set owns the vector and the parts from here on.
    set->Add(new ParameterSamplesList(ParamKey::SamplesList, parts));
    if (!MakeParts(*parts)) return;
    switch (target) {
        case Target::Laws: {
            auto* window = new THomogeneityDistrForm(this);
            // The set moves into the new window, which keeps the samples alive for as long as it
            // needs them, independently of this window's list. The samples are handed over before
            // Show, so the window appears with its list filled.
            window->TakeSamples(std::move(set));
            window->Show();
            break;
        }
        case Target::Means: {
            auto* window = new THomogeneityMeansForm(this);
            window->TakeSamples(std::move(set));
            window->Show();
            break;
        }
        case Target::Variances: {
            auto* window = new THomogeneityVariancesForm(this);
            window->TakeSamples(std::move(set));
            window->Show();
            break;
        }
    }
}
