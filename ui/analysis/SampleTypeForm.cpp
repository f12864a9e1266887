/*
 * Builds the dialog that edits an MPSampleType owned by the caller. The constructor creates the
 * controls, wires their events and shows the stored values; the page controls come from
 * SampleTypePages. The radio group and the page control select the same four pages and keep each
 * other in step. On closing, FormClose reads the visible page into a SampleTypeChoice and
 * StoreSampleType copies it into the caller's object, unless the window was cancelled.
 */
#include "ui/analysis/SampleTypeForm.h"

#include <algorithm>

#include "distributions/DistrManager.h"
#include "engine/ParametrsForModeling.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

namespace {

// The page of a stored type code; codes the window does not offer show the
// exact page.
int PageOfType(int type) {
    if (type == 3) return kPageGrouped;
    if (type == 1) return kPageInterval;
    // Codes 4 to 9 are what CensoredTypeCode gives for the first two censoring pages. Code 12
    // falls through, as this window adds no third censoring page.
    if (type >= 4 && type <= 9) return kPageCensored;
    return kPageExact;
}

}  // namespace

void StoreSampleType(const SampleTypeChoice& choice, MPSampleType& sampleType) {
    sampleType.type = choice.type;
    sampleType.count = choice.count;
    if (choice.type == 1) {
        sampleType.absError = choice.absError;
        sampleType.relError = choice.relError;
    }
    if (choice.count > 0) {
        // The array is filled before it replaces the old one. For choices made by ReadSampleType
        // its length is count - 1, for example two censoring points with count 3.
        auto points = std::make_unique<double[]>(choice.points.size());
        std::copy(choice.points.begin(), choice.points.end(), points.get());
        sampleType.points = std::move(points);
    }
}

TSampleTypeForm::TSampleTypeForm(toolkit::Form* owner, MPSampleType* sampleType, std::int64_t sampleSize)
    : Form("SampleTypeForm", owner), sampleType_(sampleType), sampleSize_(sampleSize) {
    SetCaption("Тип Выборки");
    SetBorderStyle(toolkit::BorderStyle::Dialog);
    SetPosition(toolkit::FormPosition::OwnerFormCenter);
    SetClientSize(584, 252);

    TypeSample = new toolkit::RadioGroup(this, "TypeSample", "Тип выборки");
    TypeSample->SetBounds(8, 8, 148, 124);
    // The items must stand in the order of the pages added below, because indices are copied
    // between the two controls unchanged.
    for (const char* item : {"Точечная", "Группированная", "Интервальная", "Цензурированная"})
        TypeSample->AddItem(item);
    SampleT = new toolkit::PageControl(this, "SampleT");
    SampleT->SetBounds(164, 8, 412, 204);
    SampleT->SetHelpContext(46);
    SampleT->AddPage("TabSheet1", "Точечная");
    // The last argument asks for Button3, which gets its handler below; with false the pointer
    // would still be null there.
    pages.BuildGrouped(SampleT->AddPage("TabSheet2", "Группированная"), 5000, true);
    pages.BuildInterval(SampleT->AddPage("TabSheet3", "Интервальная"));
    pages.BuildCensored(SampleT->AddPage("TabSheet4", "Цензурированная"));
    Cancel = new toolkit::Button(this, "Cancel", "Отмена");
    Cancel->SetBounds(488, 220, 88, 26);

    // The law is looked up at each click, so the buttons work with the law that is current then.
    auto currentLaw = [] { return DistrManagerImpl::Instance()->GetCurrent(); };
    pages.Button1->OnClick = [this, currentLaw] { pages.FillPoints(currentLaw(), PointsRule::Optimal); };
    pages.Button2->OnClick = [this, currentLaw] { pages.FillPoints(currentLaw(), PointsRule::Equiprobable); };
    pages.Button3->OnClick = [this, currentLaw] { pages.FillPoints(currentLaw(), PointsRule::EqualWidth); };
    pages.Button4->OnClick = [this] { pages.FillOwnPoints(); };
    TypeSample->OnClick = [this] { TypeSampleClick(); };
    SampleT->OnChange = [this] {
        if (TypeSample->ItemIndex() != SampleT->ActivePageIndex()) TypeSample->SetItemIndex(SampleT->ActivePageIndex());
    };
    Cancel->OnClick = [this] {
        // Set before the modal result, so that FormClose already sees the flag and stores nothing.
        cancelled_ = true;
        SetModalResult(toolkit::mrCancel);
    };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](toolkit::CloseAction& action) { FormClose(action); };

    // What the sample type holds is shown once, here: an activation after a
    // message box must not undo the user's edits.
    if (sampleType_ != nullptr) {
        const MPSampleType& t = *sampleType_;
        pages.Show(t.type, t.count, t.absError, t.relError, t.points.get());
        TypeSample->SetItemIndex(PageOfType(t.type));
    } else {
        TypeSample->SetItemIndex(kPageExact);
    }
    FinishCreate();
}

void TSampleTypeForm::FormActivate() { pages.kChange(); }

void TSampleTypeForm::TypeSampleClick() {
    const int page = TypeSample->ItemIndex();
    // The index comparison here and in OnChange stops the two controls from triggering each other
    // endlessly.
    if (page >= 0 && page != SampleT->ActivePageIndex()) SampleT->SetActivePageIndex(page);
}

void TSampleTypeForm::FormClose(toolkit::CloseAction& action) {
    if (cancelled_ || sampleType_ == nullptr) return;
    SampleTypeChoice choice;
    std::string message;
    if (!pages.ReadSampleType(SampleT->ActivePageIndex(), sampleSize_, choice, message)) {
        toolkit::ShowMessage(message);
        // Refusing to close keeps the typed values on screen for correction.
        action = toolkit::CloseAction::None;
        return;
    }
    StoreSampleType(choice, *sampleType_);
}

bool EditSampleType(toolkit::Form* owner, MPSampleType& sampleType, std::int64_t sampleSize) {
    TSampleTypeForm form(owner, &sampleType, sampleSize);
    form.ShowModal();
    return !form.Cancelled();
}

}  // namespace analysisui
