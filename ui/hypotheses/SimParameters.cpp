/*
 * Collects the settings of a simulation run in a modal dialog and, if wanted, pairs transforms
 * with the laws of the request. The opener gives the request first; on showing, its laws fill the
 * grid and set LawCount, which caps how many transforms can be added. AddButtonClick clones the
 * registry's current transform into TransformSet and writes its description beside the next law.
 * GetTransforms gives the set away only if the two counts match, and the order of adding decides
 * which law a transform stands beside.
 */
#include "ui/hypotheses/SimParameters.h"

#include <algorithm>

#include "core/Thread.h"
#include "distributions/Distribution.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"
#include "transforms/TransformManager.h"
#include "ui/shell/SelectByObject.h"
#include "ui/shell/TransformParametersForm.h"
#include "ui/hypotheses/ParametersSetView.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 180;
constexpr int kOkTop = 140;

}  // namespace

TSimParameters::TSimParameters(Form* owner) : Form("SimParameters", owner) {
    SetCaption("Параметры моделирования");
    SetBorderStyle(BorderStyle::Dialog);
    SetBorderIcons(0);
    SetPosition(FormPosition::ScreenCenter);
    SetFont("Tahoma", 8);
    SetClientSize(kClientWidth, kClientHeight);

    SamplesNumberLabel = new Label(this, "SamplesNumberLabel", "Количество выборок (N)");
    SamplesNumberLabel->SetBounds(10, 13, 200, 16);
    SamplesNumber = new SpinEdit(this, "SamplesNumber");
    SamplesNumber->SetBounds(230, 10, 120, 22);
    SamplesNumber->SetHint("Количество выборок");
    SamplesNumber->SetLimits(1, 1000000);
    SamplesNumber->SetIncrement(100);
    SamplesNumber->SetValue(10000);
    ThreadsNumberLabel = new Label(this, "ThreadsNumberLabel", "Число потоков");
    ThreadsNumberLabel->SetBounds(10, 43, 200, 16);
    ThreadsNumber = new SpinEdit(this, "ThreadsNumber");
    ThreadsNumber->SetBounds(230, 40, 120, 22);
    ThreadsNumber->SetHint("Число используемых ядер");
    SaveSample = new CheckBox(this, "SaveSample", "Сохранить выборку в файл");
    SaveSample->SetBounds(10, 72, 300, 18);
    UseTransform = new CheckBox(this, "UseTransform", "Использовать преобразование");
    UseTransform->SetBounds(10, 98, 300, 18);
    UseTransform->OnClick = [this] { UseTransformClick(); };

    TransformList = new ComboBox(this, "TransformList");
    TransformList->SetHint("Преобразование");
    ChangeTransformParam = new PictureButton(this, "ChangeTransformParam");
    ChangeTransformParam->SetPicture(hypothesesui::TestPicturePath("options.svg"));
    ChangeTransformParam->OnClick = [this] { ChangeTransformParamClick(); };
    AddButton = new Button(this, "AddButton", "Добавить");
    AddButton->OnClick = [this] { AddButtonClick(); };
    ClearTransforms = new Button(this, "ClearTransforms", "Сбросить");
    ClearTransforms->OnClick = [this] { ClearTransformsClick(); };
    Par = new StringGrid(this, "Par");
    // Row 0 holds the headings and row k belongs to law k: its description in column 0, its
    // transform in column 1.
    Par->SetColCount(2);
    Par->SetRowCount(2);
    Par->SetFixedCols(0);
    Par->SetFixedRows(1);
    Par->SetColWidth(0, 173);
    Par->SetColWidth(1, 192);
    Par->SetRowHeight(20);
    Par->SetEditing(true);
    Par->SetColor(clInfoBk);

    Button1 = new Button(this, "Button1", "Show");
    Button1->SetBounds(10, kOkTop, 75, 25);
    Button1->SetVisible(false);
    Button1->SetEnabled(false);
    Button1->OnClick = [this] { Button1Click(); };
    OkButton = new Button(this, "OkButton", "OK");
    OkButton->SetDefault(true);
    OkButton->SetModalResult(mrOk);
    CenterOkButton(kOkTop);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    FinishCreate();
}

// Frees only a set that was not handed over, as GetTransforms leaves null behind. The request is
// the opener's and stays.
TSimParameters::~TSimParameters() { delete TransformSet; }

// At a width of 400 the left edge is (400 - 75) / 2 = 162. Both layouts share that width, so
// calling this before or after the resize gives the same place.
void TSimParameters::CenterOkButton(int top) { OkButton->SetBounds((ClientWidth() - 75) / 2, top, 75, 25); }

void TSimParameters::FormCreate() {
    const int processors = GetProcessorCount();
    // The processor count is both the upper limit and the starting value, so SetValues has to come
    // after this for its own thread number to stand.
    ThreadsNumber->SetLimits(1, processors);
    ThreadsNumber->SetValue(processors);
    for (Control* c :
         {static_cast<Control*>(TransformList), static_cast<Control*>(ChangeTransformParam), static_cast<Control*>(Par),
          static_cast<Control*>(AddButton), static_cast<Control*>(ClearTransforms)}) {
        c->SetEnabled(false);
        c->SetVisible(false);
    }
}

void TSimParameters::SetValues(int samples, int threads, bool saveSamples) {
    SamplesNumber->SetValue(samples);
    ThreadsNumber->SetValue(threads);
    SaveSample->SetChecked(saveSamples);
}

// LawCount is taken from the request here and stays 0 without a list of laws, in which case
// AddButtonClick adds nothing.
void TSimParameters::FormShow() {
    if (Request && Request->Has(ParamKey::DistributionsList)) {
        Par->SetCells(0, 0, "Распределение");
        Par->SetCells(1, 0, "Преобразование");
        Parameter* p = Request->Get(ParamKey::DistributionsList);
        if (p->type == kParamDistributionsList) {
            DistributionsList* laws = p->GetDistributions();
            LawCount = laws ? static_cast<int>(laws->size()) : 0;
            // At least one row is kept under the headings: three laws give 4 rows, none gives 2.
            Par->SetRowCount(std::max(2, LawCount + 1));
            for (int k = 1; k <= LawCount; ++k) {
                Distribution* law = (*laws)[k - 1];
                Par->SetCells(0, k, law ? law->GetDescription(1) : std::string());
            }
        }
    }
    FormActivate();
}

void TSimParameters::FormActivate() {
    TransformList->Clear();
    TransformManagerImpl* registry = TransformManagerImpl::Instance();
    for (auto it = registry->Begin(); it != registry->End(); ++it)
        if (it->transform) TransformList->AddItem(it->transform->Name(0), it->transform);
    shellui::SelectComboItemByObject(TransformList, registry->GetCurrent());
}

// Switching off just hides the controls and restores the small size; transforms already added stay
// in TransformSet.
void TSimParameters::UseTransformClick() {
    const bool on = UseTransform->Checked();
    for (Control* c :
         {static_cast<Control*>(TransformList), static_cast<Control*>(ChangeTransformParam), static_cast<Control*>(Par),
          static_cast<Control*>(AddButton), static_cast<Control*>(ClearTransforms)}) {
        c->SetEnabled(on);
        c->SetVisible(on);
    }
    if (!on) {
        CenterOkButton(kOkTop);
        SetClientSize(kClientWidth, kClientHeight);
        return;
    }
    // Each row is placed from the one above. With UseTransform at 98 and 18 high the list starts
    // at 126, the buttons at 158, the grid at 203 and OK at 365, which makes the window 400 high.
    const int listTop = UseTransform->Top() + UseTransform->Height() + 10;
    const int picture = 24;
    TransformList->SetBounds(10, listTop, kClientWidth - picture - 30, 22);
    ChangeTransformParam->SetBounds(10 + TransformList->Width() + 5, listTop - 1, picture, 24);
    const int buttonsTop = listTop + 22 + 10;
    AddButton->SetBounds((kClientWidth - 90) / 2, buttonsTop, 90, 25);
    ClearTransforms->SetBounds(AddButton->Left() + 90 + 10, buttonsTop, 90, 25);
    const int gridTop = buttonsTop + 25 + 20;
    Par->SetBounds(10, gridTop, kClientWidth - 30, 150);
    const int okTop = gridTop + 150 + 12;
    SetClientSize(kClientWidth, okTop + 25 + 10);
    CenterOkButton(okTop);
}

void TSimParameters::ChangeTransformParamClick() {
    shellui::TTransformParametersForm editor(this);
    editor.ShowModal();
    FormActivate();
}

void TSimParameters::AddButtonClick() {
    if (!TransformSet) TransformSet = new ParametersSet;
    if (TransformCount >= LawCount) return;  // one transform a law, no more
    Transform* current = TransformManagerImpl::Instance()->GetCurrent();
    if (!current) return;
    // A clone, so later edits of the registry's transform do not reach the one already paired with
    // a law.
    Transform* copy = current->Clone();
    Parameter* p = TransformSet->Get(ParamKey::TransformsList);
    // The first transform creates the list parameter; later ones are appended, which keeps their
    // positions in step with the laws. With two laws, a third press returns at the count check
    // above.
    if (p && p->type == kParamTransformsList && p->GetTransforms())
        p->GetTransforms()->push_back(copy);
    else
        TransformSet->Set(new ParameterTransformsList(ParamKey::TransformsList, new TransformsList{copy}));
    ++TransformCount;
    if (TransformCount < Par->RowCount()) Par->SetCells(1, TransformCount, current->Description(0));
}

// The pointer is nulled because AddButtonClick tests it to decide whether a new set is needed. The
// loop starts at 1 to spare the headings.
void TSimParameters::ClearTransformsClick() {
    delete TransformSet;
    TransformSet = nullptr;
    TransformCount = 0;
    for (int k = 1; k <= LawCount && k < Par->RowCount(); ++k) Par->SetCells(1, k, "");
}

ParametersSet* TSimParameters::GetTransforms() {
    if (!TransformSet || !Request) return nullptr;
    Parameter* transforms = TransformSet->Get(ParamKey::TransformsList);
    Parameter* laws = Request->Get(ParamKey::DistributionsList);
    if (!transforms || transforms->type != kParamTransformsList || !laws || laws->type != kParamDistributionsList)
        return nullptr;
    // Sizes are read from the lists themselves, a missing list counting as 0. One transform for
    // two laws returns null and leaves the set here to be completed.
    const std::size_t transformCount = transforms->GetTransforms() ? transforms->GetTransforms()->size() : 0;
    const std::size_t lawCount = laws->GetDistributions() ? laws->GetDistributions()->size() : 0;
    if (transformCount != lawCount) return nullptr;
    // From here the caller owns the set; without clearing the member the destructor would free it
    // a second time. Another call returns null until transforms are added again.
    ParametersSet* handed = TransformSet;
    TransformSet = nullptr;
    TransformCount = 0;
    return handed;
}

void TSimParameters::Button1Click() {
    if (!Request) return;
    TParametersSetView view(this);
    view.SetShownSet(Request);
    view.ShowModal();
}
