/*
 * Builds the grouped, interval and censored pages, fills them from a stored choice or a computed
 * grouping, and reads them back into a SampleTypeChoice. The Build methods must run before the
 * methods that use their controls, since the control pointers start as null. BoundaryPoints
 * computes class boundaries without touching the controls; FillPoints passes its result to
 * ShowPoints, which writes the grid that ReadPoints later checks. Show and ReadSampleType are
 * counterparts and share one numbering of censored types.
 */
#include "ui/analysis/SampleTypePages.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace analysisui {

namespace {

constexpr char kNoLaw[] = "Не задано распределение!";
constexpr char kBadPoints[] = "Ошибка в задании граничных точек!";

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone becomes empty, which lets ReadPoints report a missing point instead of
    // a conversion error.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The conversion error's own message, as the windows always showed it.
bool ReadReal(const std::string& text, double& value, std::string& message) {
    // Only ConversionError becomes a message; other exceptions pass through to the caller. After a
    // failure the value keeps what it held before.
    try {
        value = ParseReal(text, '.');
        return true;
    } catch (const ConversionError& e) {
        message = e.what();
        return false;
    }
}

toolkit::Label* MakeLabel(toolkit::Control* parent, const std::string& name, const std::string& caption, int left,
                          int top, int width) {
    auto* label = new toolkit::Label(parent, name, caption);
    label->SetBounds(left, top, width, 18);
    return label;
}

}  // namespace

// A refusal leaves the points as they were. With k below 2 there is no boundary to place, so the
// result is an empty list and still a success.
bool BoundaryPoints(const Distribution* law, int k, PointsRule rule, std::vector<double>& points,
                    std::string& message) {
    if (law == nullptr) {
        message = kNoLaw;
        return false;
    }
    const int m = k - 1;
    if (rule == PointsRule::Optimal && law->GetParameterCount() < 1) {
        message = "У распределения нет параметров!";
        return false;
    }
    points.assign(static_cast<std::size_t>(std::max(m, 0)), 0.0);
    if (m < 1) return true;
    // The starting points come from the law's own optimal grouping if it has one for m points,
    // otherwise from its quantiles. For the optimal rule the same array is then handed to
    // AsymptoticallyOptimalGrouping, whichever source filled it.
    if (rule == PointsRule::Optimal && law->HasOptimalGrouping(m, 0) == 1) {
        for (int i = 0; i < m; ++i) points[static_cast<std::size_t>(i)] = law->OptimalGroupingPoint(i, m, 0);
    } else {
        law->FillQuantiles(points.data(), m);
    }
    if (rule == PointsRule::Optimal) {
        // Criterion 11 when parameters are to be estimated, else 10.
        law->AsymptoticallyOptimalGrouping(points.data(), m, law->EstimatedParameterCount() > 0 ? 11 : 10);
    } else if (rule == PointsRule::EqualWidth && m > 1) {
        // The end points stay where the quantiles put them and the inner ones are spread evenly.
        // With k = 5, m is 4; ends at 1 and 7 give step 2 and inner points 3 and 5. A single point
        // has no width to divide and stays the quantile.
        const double first = points.front(), last = points.back();
        const double step = (last - first) / (m - 1);
        for (int i = 1; i + 1 < m; ++i) points[static_cast<std::size_t>(i)] = first + step * i;
    }
    return true;
}

std::string BoundaryPointText(double x) { return FormatGeneral(x, 4); }

// Within each type the codes follow the order of CensoringSide, which lets Show recover the side
// by arithmetic. Keep the two in agreement when codes change.
int CensoredTypeCode(int side, int page) {
    if (page == kCensorTypeI) return side == kCensorLeft ? 4 : side == kCensorRight ? 5 : 6;
    if (side == kCensorLeft) return 7;
    if (side == kCensorBoth) return 9;
    // Only the right side gets this far, so random censoring gives 12 and the second type gives 8.
    return page == kCensorRandom ? 12 : 8;
}

void SampleTypePages::BuildGrouped(toolkit::TabSheet* page, int maxIntervals, bool equalWidth) {
    MakeLabel(page, "Label1", "Число интервалов", 8, 12, 110);
    k = new toolkit::SpinEdit(page, "k");
    k->SetBounds(124, 8, 72, 24);
    k->SetLimits(2, maxIntervals);
    k->SetValue(7);
    MakeLabel(page, "Label2", "Граничные точки:", 8, 42, 160);
    Points = new toolkit::StringGrid(page, "Points");
    Points->SetBounds(8, 62, 392, 70);
    Points->SetFixedCols(0);
    Points->SetFixedRows(1);
    Points->SetRowCount(2);
    Points->SetColCount(6);
    Points->SetEditing(true);
    // The lambda moves this by 72 after each button: the buttons stand at 8, 80, 152 and 224.
    // Without "РГ" the "OWN" button takes 152, leaving no gap.
    int left = 8;
    auto button = [&](const std::string& name, const std::string& caption, const std::string& hint) {
        auto* b = new toolkit::Button(page, name, caption);
        b->SetBounds(left, 142, 64, 26);
        b->SetHint(hint);
        left += 72;
        return b;
    };
    Button1 = button("Button1", "АОГ", "Асимптотически оптимальное группирование");
    Button2 = button("Button2", "РВГ", "Равновероятное группирование");
    if (equalWidth) Button3 = button("Button3", "РГ", "Равномерное группирование");
    Button4 = button("Button4", "OWN", "");
    // Attached after the grid exists, because kChange writes to it. The direct call then numbers
    // the columns for the starting value, 7 intervals and so 6 columns.
    k->OnChange = [this] { kChange(); };
    kChange();
}

void SampleTypePages::BuildInterval(toolkit::TabSheet* page) {
    MakeLabel(page, "Label3", "Абсолютная погрешность наблюдений", 8, 12, 240);
    abs = new toolkit::Edit(page, "abs");
    abs->SetBounds(256, 8, 120, 24);
    abs->SetText("0");
    MakeLabel(page, "Label4", "Относительная погрешность наблюдений", 8, 44, 240);
    rel = new toolkit::Edit(page, "rel");
    rel->SetBounds(256, 40, 120, 24);
    rel->SetText("0");
}

void SampleTypePages::BuildCensored(toolkit::TabSheet* page) {
    CensKind = new toolkit::RadioGroup(page, "CensKind", "Вид цензурирования");
    CensKind->SetBounds(8, 8, 132, 100);
    CensKind->AddItem("Слева");
    CensKind->AddItem("Справа");
    CensKind->AddItem("Слева и справа");
    CensKind->SetItemIndex(kCensorBoth);
    CensType = new toolkit::PageControl(page, "CensType");
    CensType->SetBounds(148, 8, 252, 160);
    toolkit::TabSheet* first = CensType->AddPage("TabSheet5", "I-го типа");
    toolkit::TabSheet* second = CensType->AddPage("TabSheet6", "II-го типа");
    Label8 = MakeLabel(first, "Label8", "Точка цензурирования слева", 8, 8, 232);
    XLeft = new toolkit::Edit(first, "XLeft");
    XLeft->SetBounds(8, 26, 120, 24);
    XLeft->SetText("0");
    Label9 = MakeLabel(first, "Label9", "Точка цензурирования справа", 8, 60, 232);
    XRight = new toolkit::Edit(first, "XRight");
    XRight->SetBounds(8, 78, 120, 24);
    XRight->SetText("1");
    // Both counts start at their lower limit of 10, so a two-sided choice begins with 20 censored
    // observations.
    auto count = [](toolkit::Control* parent, const std::string& name, int top) {
        auto* spin = new toolkit::SpinEdit(parent, name);
        spin->SetBounds(8, top, 80, 24);
        spin->SetLimits(10, 10000);
        spin->SetValue(10);
        return spin;
    };
    Label10 = MakeLabel(second, "Label10", "Количество набл. в левом интервале", 8, 8, 232);
    QLeft = count(second, "QLeft", 26);
    Label11 = MakeLabel(second, "Label11", "Количество набл. в правом интервале", 8, 60, 232);
    QRight = count(second, "QRight", 78);
    CensKind->OnClick = [this] { CensKindClick(); };
    // The side was chosen before the handler was attached, so visibility is set by this call. It
    // has to come last, as it touches the labels and fields of both censoring pages.
    CensKindClick();
}

void SampleTypePages::kChange() {
    const int columns = k->Value() - 1;
    Points->SetColCount(columns);
    // The headings count from 1, and the messages of ReadPoints quote them as point numbers.
    for (int i = 0; i < columns; ++i) Points->SetCells(i, 0, std::to_string(i + 1));
}

void SampleTypePages::CensKindClick() {
    const int side = CensKind->ItemIndex();
    // Each test excludes just the opposite side, so "both" shows the two groups together. Hidden
    // fields keep their contents, and ReadSampleType skips them.
    const bool left = side != kCensorRight, right = side != kCensorLeft;
    // The casts give the list a single element type; the compiler cannot deduce one from a mix of
    // label, edit and spin pointers.
    for (toolkit::Control* c : {static_cast<toolkit::Control*>(Label8), static_cast<toolkit::Control*>(XLeft),
                                static_cast<toolkit::Control*>(Label10), static_cast<toolkit::Control*>(QLeft)})
        c->SetVisible(left);
    for (toolkit::Control* c : {static_cast<toolkit::Control*>(Label9), static_cast<toolkit::Control*>(XRight),
                                static_cast<toolkit::Control*>(Label11), static_cast<toolkit::Control*>(QRight)})
        c->SetVisible(right);
}

void SampleTypePages::ShowPoints(const std::vector<double>& points) {
    // The grid is widened when needed but not narrowed, and cells past the last point keep their
    // text. ReadPoints accepts exactly k - 1 columns, so callers set k and the columns first.
    if (Points->ColCount() < static_cast<int>(points.size())) Points->SetColCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        Points->SetCells(static_cast<int>(i), 1, BoundaryPointText(points[i]));
}

void SampleTypePages::FillPoints(const Distribution* law, PointsRule rule) {
    std::vector<double> points;
    std::string message;
    // If no points can be computed, the grid keeps the values it had.
    if (!BoundaryPoints(law, k->Value(), rule, points, message)) {
        toolkit::ShowMessage(message);
        return;
    }
    ShowPoints(points);
}

void SampleTypePages::FillOwnPoints() {
    const int own = GlobalOptions.OwnGroupNumb;
    // Own grouping with fewer than 2 intervals, or with too few points for them, is ignored
    // without a message. Five intervals, for instance, need at least 4 points.
    if (own < 2 || GlobalOptions.OwnGroupPoints.size() < static_cast<std::size_t>(own - 1)) return;
    k->SetValue(own);
    // Called directly so that the columns fit the new k before the points are written, whether or
    // not setting the value raises OnChange.
    kChange();
    const std::vector<double>& points = GlobalOptions.OwnGroupPoints;
    // Surplus own points are dropped, and the copy is also held to the columns the grid really
    // has.
    ShowPoints(std::vector<double>(points.begin(), points.begin() + std::min(own - 1, Points->ColCount())));
}

void SampleTypePages::Show(int type, int count, double absError, double relError, const double* points) {
    // Stands in zero for a value the stored choice does not have: no array, or an index at or past
    // count - 1.
    auto point = [&](int i) { return points != nullptr && i < count - 1 ? points[i] : 0.0; };
    if (type == 3 && count >= 2 && points != nullptr) {
        k->SetValue(count);
        kChange();
        std::vector<double> shown(static_cast<std::size_t>(count - 1));
        for (int i = 0; i + 1 < count; ++i) shown[static_cast<std::size_t>(i)] = points[i];
        ShowPoints(shown);
    } else if (type == 1) {
        abs->SetText(FormatGeneral(absError));
        rel->SetText(FormatGeneral(relError));
    } else if (type >= 4 && type <= 9) {
        // Reverses CensoredTypeCode. Type 8 gives (8 - 4) % 3 = 1, the right side, and being at
        // least 7 it belongs to the second page; type 6 gives 2, both sides, on the first page.
        const int side = (type - 4) % 3;
        const bool second = type >= 7;
        CensKind->SetItemIndex(side);
        CensType->SetActivePageIndex(second ? kCensorTypeII : kCensorTypeI);
        const bool two = side == kCensorBoth;
        // A one-sided choice has count 2 and a two-sided one count 3. With another count the side
        // and page are still shown, but the fields keep their present values.
        if ((count == 2 && !two) || (count == 3 && two)) {
            if (second) {
                if (side != kCensorRight) QLeft->SetValue(static_cast<int>(point(0)));
                // The right value is second in the array when both sides are censored, but first
                // when it is alone.
                if (side != kCensorLeft) QRight->SetValue(static_cast<int>(point(two ? 1 : 0)));
            } else {
                if (side != kCensorRight) XLeft->SetText(FormatGeneral(point(0)));
                if (side != kCensorLeft) XRight->SetText(FormatGeneral(point(two ? 1 : 0)));
            }
        }
        // Makes the visible fields match the side just set, without relying on the radio group to
        // raise its click event.
        CensKindClick();
    }
}

bool SampleTypePages::ReadPoints(std::vector<double>& points, std::string& message) const {
    const int m = k->Value() - 1;
    // Either mismatch alone would read cells the grid does not have.
    if (m != Points->ColCount() || Points->RowCount() != 2) {
        message = kBadPoints;
        return false;
    }
    points.assign(static_cast<std::size_t>(m), 0.0);
    for (int i = 0; i < m; ++i) {
        // Row 1 holds the values; row 0 holds the headings used in the messages.
        const std::string text = Trim(Points->Cells(i, 1));
        if (text.empty()) {
            message = "Граничная точка n " + Points->Cells(i, 0) + " не задана!";
            return false;
        }
        double& x = points[static_cast<std::size_t>(i)];
        if (!ReadReal(text, x, message)) return false;
        // Equal neighbours are accepted; only a decrease is refused. The points 1, 3, 2 stop at
        // the third with "x[3]<x[2]".
        if (i > 0 && x < points[static_cast<std::size_t>(i - 1)]) {
            message = "Ошибка в задании граничных точек: x[" + Points->Cells(i, 0) + "]<x[" + Points->Cells(i - 1, 0) +
                      "]!";
            return false;
        }
    }
    return true;
}

bool SampleTypePages::ReadSampleType(int page, std::int64_t sampleSize, SampleTypeChoice& choice,
                                     std::string& message) const {
    // Values are gathered in a local choice and moved out at the end, so a failure halfway leaves
    // the caller's choice unchanged.
    SampleTypeChoice read;
    switch (page) {
    case kPageGrouped:
        if (!ReadPoints(read.points, message)) return false;
        read.type = 3;
        read.count = k->Value();
        break;
    case kPageInterval:
        // Evaluation stops at the first bad field, so its message is not overwritten by the second
        // one's. The count stays 0, which makes StoreSampleType keep the existing points.
        if (!ReadReal(abs->Text(), read.absError, message) || !ReadReal(rel->Text(), read.relError, message))
            return false;
        read.type = 1;
        break;
    case kPageCensored: {
        const int side = CensKind->ItemIndex();
        const int censorPage = CensType->ActivePageIndex();
        read.type = CensoredTypeCode(side, censorPage);
        const bool two = side == kCensorBoth;
        read.count = two ? 3 : 2;
        // This test must precede the next ones: 12 is also above 6 and would otherwise be read
        // from the two count fields. Without a randomCount control the count is taken as 0.
        if (read.type == 12) {
            read.points = {static_cast<double>(randomCount != nullptr ? randomCount->Value() : 0)};
        } else if (read.type <= 6) {
            double left = 0, right = 0;
            // Only fields of the chosen side are parsed, so bad text in a hidden field cannot
            // block the choice.
            if (side != kCensorRight && !ReadReal(XLeft->Text(), left, message)) return false;
            if (side != kCensorLeft && !ReadReal(XRight->Text(), right, message)) return false;
            // Equal censoring points pass; the order matters only when both sides are in use.
            if (two && right < left) {
                message = "Точка цензурирования справа меньше точки цензурирования слева!";
                return false;
            }
            read.points = two ? std::vector<double>{left, right}
                              : std::vector<double>{side == kCensorLeft ? left : right};
        } else {
            const int left = QLeft->Value(), right = QRight->Value();
            // Only the visible sides are added up. Counts of 10 and 10 against a sample of 15 give
            // 20 and are refused; the left side alone gives 10 and passes.
            const std::int64_t censored = (side != kCensorRight ? left : 0) + (side != kCensorLeft ? right : 0);
            if (sampleSize > 0 && censored > sampleSize) {
                message = "Количество цензурированных наблюдений " + std::to_string(censored) +
                          " больше объема выборки " + std::to_string(sampleSize) + "!";
                return false;
            }
            // Counts travel in the same array of doubles as censoring points, and the type code
            // tells them apart. Left 30 and right 20 become type 9, count 3, points 30 and 20.
            read.points = two ? std::vector<double>{double(left), double(right)}
                              : std::vector<double>{double(side == kCensorLeft ? left : right)};
        }
        break;
    }
    default:
        // An exact sample, and any page index not handled above, has no parameters: count 0 and no
        // points.
        read.type = 0;
        break;
    }
    choice = std::move(read);
    return true;
}

}  // namespace analysisui
