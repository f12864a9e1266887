#pragma once
// The pages that choose the kind of a simulated sample, shared by the
// new-sample window and the sample-type window of the older simulations:
// the boundary points of a grouped sample, the errors of an interval sample
// and the censoring of a censored one. Everything the pages show is read and
// checked in one go (ReadSampleType), so that a caller stores either the
// whole choice or nothing.

#include <cstdint>
#include <string>
#include <vector>

class Distribution;

namespace toolkit {
class Button;
class Edit;
class Label;
class PageControl;
class RadioGroup;
class SpinEdit;
class StringGrid;
class TabSheet;
}  // namespace toolkit

namespace analysisui {

// The pages in the order of the page controls and of the type radio group.
enum SamplePage { kPageExact = 0, kPageGrouped = 1, kPageInterval = 2, kPageCensored = 3 };
// Items of "Вид цензурирования" and pages of the censoring kind.
enum CensoringSide { kCensorLeft = 0, kCensorRight = 1, kCensorBoth = 2 };
enum CensoringPage { kCensorTypeI = 0, kCensorTypeII = 1, kCensorRandom = 2 };

// How boundary points are placed for k intervals (k - 1 points):
// asymptotically optimal ("АОГ"), equiprobable ("РВГ", the law's quantiles
// at i/k) or of equal width ("РГ", between the first and the last
// equiprobable point).
enum class PointsRule { Optimal, Equiprobable, EqualWidth };

// The k - 1 points, or false with the message to show: no law, or for the
// optimal rule a law without parameters.
bool BoundaryPoints(const Distribution* law, int k, PointsRule rule, std::vector<double>& points,
                    std::string& message);
// A point as the grid shows it and the simulation reads it back: general
// format, four significant digits.
std::string BoundaryPointText(double x);

// The sample type code of a censored sample by side and censoring page:
// 4, 5, 6 of the first type, 7, 8, 9 of the second, 12 for random censoring
// (which is on the right only). A left or two-sided choice on any page but
// the first is of the second type.
int CensoredTypeCode(int side, int page);

// What the pages chose: the sample type code, the parameter count the
// sample constructor expects with the points, the errors and the points
// (boundaries, censoring points or censored counts).
struct SampleTypeChoice {
    int type = 0;
    int count = 0;
    double absError = 0;
    double relError = 0;
    std::vector<double> points;
};

// The controls of the grouped, interval and censored pages. The caller makes
// the page control and its pages and asks for their controls here.
class SampleTypePages {
public:
    // "Группированная": k (2 to maxIntervals, 7), the points grid with six
    // columns, the buttons "АОГ", "РВГ", "OWN" and, with equalWidth, "РГ".
    void BuildGrouped(toolkit::TabSheet* page, int maxIntervals, bool equalWidth);
    // "Интервальная": the two errors.
    void BuildInterval(toolkit::TabSheet* page);
    // "Цензурированная": the side and the pages "I-го типа" and "II-го типа";
    // the caller may add a third page to CensType.
    void BuildCensored(toolkit::TabSheet* page);

    // Row 0 numbers the k - 1 columns 1, 2, ...
    void kChange();
    // The side's controls shown, the other side's hidden.
    void CensKindClick();
    // Fills row 1 by the rule for the law; a message instead when it cannot.
    void FillPoints(const Distribution* law, PointsRule rule);
    // k := the own grouping's interval count, row 1 its points.
    void FillOwnPoints();
    // Shows the values of a stored choice on its page (points beyond the
    // count are not read).
    void Show(int type, int count, double absError, double relError, const double* points);

    // Reads the page shown: false, with the message to show, when a field is
    // no number, a point is missing or out of order, the grid does not hold
    // k - 1 points, or (with sampleSize > 0) the censored counts do not fit
    // in the sample. Random censoring (type 12) takes its count from
    // `randomCount`.
    bool ReadSampleType(int page, std::int64_t sampleSize, SampleTypeChoice& choice, std::string& message) const;

    toolkit::SpinEdit* k = nullptr;
    toolkit::StringGrid* Points = nullptr;
    toolkit::Button* Button1 = nullptr;
    toolkit::Button* Button2 = nullptr;
    toolkit::Button* Button3 = nullptr;
    toolkit::Button* Button4 = nullptr;
    toolkit::Edit* abs = nullptr;
    toolkit::Edit* rel = nullptr;
    toolkit::RadioGroup* CensKind = nullptr;
    toolkit::PageControl* CensType = nullptr;
    toolkit::Label* Label8 = nullptr;
    toolkit::Label* Label9 = nullptr;
    toolkit::Label* Label10 = nullptr;
    toolkit::Label* Label11 = nullptr;
    toolkit::Edit* XLeft = nullptr;
    toolkit::Edit* XRight = nullptr;
    toolkit::SpinEdit* QLeft = nullptr;
    toolkit::SpinEdit* QRight = nullptr;
    toolkit::SpinEdit* randomCount = nullptr;

private:
    bool ReadPoints(std::vector<double>& points, std::string& message) const;
    void ShowPoints(const std::vector<double>& points);
};

}  // namespace analysisui
