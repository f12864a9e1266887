#pragma once
// A Shewhart control chart in a window of its own: the statistic of each
// subgroup (or, for the chart of extreme values, every value of each
// subgroup) against the centre line, the two control limits (solid) and the
// two warning limits (dashed). The chart dialog builds the record, makes the
// window its own child and shows it; the window only draws, at a fixed size.
// Painting a chart of values also writes its values to "testCard.dat" in the
// current directory.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Canvas;
class PaintBox;
}  // namespace toolkit

namespace analysisui {

// The record of one chart. Copies share the subgroups.
struct CardInfo {
    double Centre = 0;
    double UpperControl = 0;
    double UpperWarning = 0;
    double LowerControl = 0;
    double LowerWarning = 0;
    std::string Title;        // the chart kind, "Карта среднего"
    std::string AxisCaption;  // "Оценки среднего"; it also chooses the drawing
    std::string LawName;      // the law the limits came from, for the caption
    std::vector<double> Values;
    // The subgroups of a chart of extreme values; null for the others.
    std::shared_ptr<const std::vector<std::vector<double>>> Subgroups;
};

// The axis caption of the chart of extreme values, and of the one-sided
// chart of standard deviations.
inline constexpr char kExtremesAxisCaption[] = "Оценки экстремальных значений";
inline constexpr char kDeviationsAxisCaption[] = "Оценки стандартных отклонений";
inline constexpr char kCardFile[] = "testCard.dat";

// A work file of the charts in the current directory: the form of an exact
// sample text file (the title, "0", two blanks and the count, then each
// value as "%lf"), replacing the file whole. Empty when written, else why not.
std::string WriteWorkFile(const char* fileName, const std::string& title, const std::vector<double>& values);

class TCardsDrawForm : public toolkit::Form {
public:
    explicit TCardsDrawForm(toolkit::Form* owner = nullptr);

    void SetCardInfo(const CardInfo& card);
    const CardInfo& Card() const { return card_; }

    // The whole chart onto the canvas, as a paint of CardImage draws it.
    void DrawCard(toolkit::Canvas& canvas);

    toolkit::PaintBox* CardImage;
    int AxisMargin = 38;
    int PlotMargin = 38;

private:
    struct Scale;
    void DrawValues(toolkit::Canvas& canvas, int width, int height);
    void DrawExtremes(toolkit::Canvas& canvas, int width, int height);
    void WriteValues() const;

    CardInfo card_;
    // Why "testCard.dat" was last not written: logged once, not each paint.
    mutable std::string workFileError_;
};

}  // namespace analysisui
