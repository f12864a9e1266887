/*
 * Tests one sample for uniformity by moving the sample instead of the law. The two borders are
 * read from the edits, every kept observation is mapped by (x - a) / (b - a), and the base class
 * receives the mapped copy together with a law on [0, 1]. In the composite case the borders are
 * first overwritten with the bounds of the sample under test, so the edits are both the input and
 * the place where the derived values are shown.
 */
#include "ui/hypotheses/UniformityForm.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/NumberFormat.h"
#include "distributions/D0Uniform.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "samples/Sample.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

const shellui::WindowItemRegistrar registrar("N41", [](Form& mainWindow) { TUniformityForm::Open(&mainWindow); });

// Values at or beyond the infinity mark stand for open ends. The mapping must return them
// unchanged, since scaling would turn them into ordinary finite numbers.
bool Infinite(double x) { return std::fabs(x) >= Observation::Infinity; }

}  // namespace

TUniformityForm::TUniformityForm(Form* owner)
    : OneSampleTestForm(owner, "UniformityForm", kCategory, "Левая граница", "LeftBorder", "0", "Правая граница",
                        "RightBorder", "1") {
    // Second names for the edits the base class created, not further controls.
    LeftBorder = FirstValue;
    RightBorder = SecondValue;
    SetCaption("Проверка на равномерность");
    SetFont("Tahoma", 8);
    SetClientSize(450, 548);
    Label3->SetBounds(8, 76, 90, 16);
    LeftBorder->SetBounds(100, 72, 110, 22);
    Label5->SetBounds(224, 76, 94, 16);
    RightBorder->SetBounds(320, 72, 110, 22);
    CompositeHypothesisCheckBox = new CheckBox(this, "CompositeHypothesisCheckBox", "Сложная гипотеза");
    CompositeHypothesisCheckBox->SetBounds(8, 102, 200, 18);
    CompositeHypothesisCheckBox->OnClick = [this] { CompositeHypothesisCheckBoxClick(); };
    CheckAll->SetBounds(8, 128, 200, 18);
    CriterionCheckListBox->SetBounds(8, 150, 435, 226);
    Check->SetBounds(323, 516, 120, 28);
    FinishCreate();
}

TUniformityForm* TUniformityForm::Open(Form* owner) {
    auto* form = new TUniformityForm(owner);
    form->Show();
    return form;
}

void TUniformityForm::CompositeHypothesisCheckBoxClick() {
    const bool composite = CompositeHypothesisCheckBox->Checked();
    // Derived borders are not to be typed over. Unchecking the box unlocks the edits and leaves
    // the last values there as a starting point.
    LeftBorder->SetReadOnly(composite);
    RightBorder->SetReadOnly(composite);
    FillLeftRightBorders();
}

void TUniformityForm::FillLeftRightBorders() {
    if (!CompositeHypothesisCheckBox->Checked() || SampleList->Count() == 0) return;
    const int index = SampleList->ItemIndex();
    // The list has items but none is selected; this is reported as an index error, unlike the
    // empty list above, which is simply ignored.
    if (index < 0) throw std::out_of_range("Индекс списка вне границ (" + std::to_string(index) + ")");
    const auto* sample = static_cast<const Sample*>(SampleList->Object(index));
    if (!sample) return;
    LeftBorder->SetText(FormatGeneral(sample->GetLowerBound()));
    RightBorder->SetText(FormatGeneral(sample->GetUpperBound()));
}

std::unique_ptr<Sample> TUniformityForm::SampleTransformation(const Sample& S) {
    const bool composite = CompositeHypothesisCheckBox->Checked();
    const double a = ParseReal(LeftBorder->Text(), '.');
    const double b = ParseReal(RightBorder->Text(), '.');
    // Equal borders would divide by zero below. A composite test of a sample whose values are all
    // the same also ends here, as its minimum equals its maximum.
    if (a == b) {
        MessageBox("Левая и правая границы интервала совпадают", "Ошибка", mbOK | miError);
        return nullptr;
    }
    const double lowest = S.GetLowerBound(), highest = S.GetUpperBound();
    // Record by record, each keeping its weight: a grouped sample maps
    // without growing.
    std::vector<Observation> mapped;
    mapped.reserve(static_cast<std::size_t>(S.Count()));
    bool out = false;
    double lower = Observation::Infinity, upper = -Observation::Infinity;
    auto map = [&](double x) {
        if (Infinite(x)) return x;
        // With borders 2 and 6 the value 3 becomes 0.25, and 7 becomes 1.25 and sets the flag.
        // Borders given as 6 and 2 turn the axis round, so 3 becomes 0.75.
        const double y = (x - a) / (b - a);
        if (y > 1 || y < 0) out = true;
        return y;
    };
    for (int i = 0; i < S.Count(); ++i) {
        Observation o = S.xi(i);
        if (o.weight <= 0) continue;
        // Only exact records are dropped, and every one that equals the minimum or maximum: 2, 2,
        // 3, 5, 6 leaves 3 and 5, mapped to 0.25 and 0.75. The test has to come before the
        // mapping, because the bounds are in the sample's own units.
        if (composite && o.left == o.right && (o.left == lowest || o.left == highest)) continue;
        o.left = map(o.left);
        o.right = map(o.right);
        // A reversed interval would have its bounds the wrong way round.
        if (o.left > o.right) std::swap(o.left, o.right);
        lower = std::min(lower, o.left);
        upper = std::max(upper, o.right);
        mapped.push_back(o);
    }
    if (mapped.empty()) {
        MessageBox("В выборке не осталось наблюдений", "Ошибка", mbOK | miError);
        return nullptr;
    }
    SampleHeader header = S.Header();
    // The copied header still holds bounds in the original units, so they are replaced by those
    // collected from the mapped records.
    header.lower = lower;
    header.upper = upper;
    auto copy = std::make_unique<Sample>(header, mapped);
    if (!copy->IsLoaded()) {
        MessageBox("Не удалось построить преобразованную выборку", "Ошибка", mbOK | miError);
        return nullptr;
    }
    // Borders in reverse order also reverse the order of the mapped records.
    copy->Sort();
    // This is a notice only: the copy is still returned and tested with its values outside [0, 1].
    if (out)
        ShowMessage("Анализируемая выборка не принадлежит интервалу [" + LeftBorder->Text() + ", " +
                    RightBorder->Text() + "]");
    return copy;
}

bool TUniformityForm::MakeHypothesis(Sample& current, hypothesesui::OneSampleHypothesis& hypothesis) {
    // The composite borders are those of the sample tested now, not of the
    // one chosen when the box was checked.
    if (CompositeHypothesisCheckBox->Checked()) {
        LeftBorder->SetText(FormatGeneral(current.GetLowerBound()));
        RightBorder->SetText(FormatGeneral(current.GetUpperBound()));
    }
    hypothesis.sample = SampleTransformation(current);
    if (!hypothesis.sample) return false;
    // Scale 1 and shift 0 leave the D0 law as it is, because a and b were already used up in
    // mapping the sample. It is created only after the mapping has succeeded, so the early return
    // has nothing to free.
    hypothesis.law = new DShift(new DScale(new D0, 1, 0), 0, 0);
    return true;
}
