/*
 * Writes limiting laws as text for the model statistics, returning an empty string when a degree
 * of freedom is not positive.
 */
#include "models/statistics/LimitingLawText.h"

#include "core/TextUtils.h"

std::string ChiSquareLawText(int d) {
    if (d <= 0) {
        return std::string();
    }
    return "Shift(Scale(D19(" + ToString(d * 0.5) + "),2),0)";
}

std::string FLawText(int d1, int d2) {
    if (d1 <= 0 || d2 <= 0) {
        return std::string();
    }
    // For d1 = 2 and d2 = 10 the shapes are 1 and 5 and the scale is 5.
    const double scale = static_cast<double>(d2) / static_cast<double>(d1);
    return "Shift(Scale(D21(" + ToString(d1 * 0.5) + "," + ToString(d2 * 0.5) + ")," + ToString(scale) + "),0)";
}

std::string StudentLawText(int d) {
    if (d <= 0) {
        return std::string();
    }
    return "Shift(Scale(DStudent(" + ToString(static_cast<double>(d)) + "),1),0)";
}
