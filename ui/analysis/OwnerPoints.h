#pragma once
// The own grouping points: one point a row and one empty row after them.
// The opener shows it modally and reads the points back after OK.
#include <vector>

#include "ui/toolkit/Form.h"

namespace toolkit {
class Button;
class StringGrid;
}  // namespace toolkit

class TOwnerPointsForm : public toolkit::Form {
public:
    TOwnerPointsForm(toolkit::Form* owner, const std::vector<double>& points);
    // The accepted points, ascending and all different.
    void GetPoints(std::vector<double>& points) const;

    toolkit::StringGrid* grid;
    toolkit::Button* OK;
    toolkit::Button* Cancel;

private:
    void gridSetEditText(int col, int row, const std::string& value);
    void OKClick();
    // Reads every row but the last; false (told, the cursor on the row)
    // when one is no number.
    bool ValidatePoints(std::vector<double>& points);
    void ShowPoints(const std::vector<double>& points);
};
