#pragma once

#include "distributions/DScale.h"
#include "distributions/DShift.h"

// A standard law with a location and a scale: Shift(Scale(Standard)). The
// named laws over it behave exactly like that chain; they add their code
// name, a copy of their own class and a closed-form Fisher information.
// Parameters: the standard law's, then the scale s, then the shift m.
template <class Standard>
class DShiftScale : public DShift {
public:
    // A scale that is not above 0 becomes 0.9, as in DScale.
    DShiftScale(double shift, int shiftEstimated, double scale, int scaleEstimated)
        : DShiftScale(new Standard(), shift, shiftEstimated, scale, scaleEstimated) {}

protected:
    // Takes the standard law into its ownership.
    DShiftScale(Standard* standard, double shift, int shiftEstimated, double scale, int scaleEstimated)
        : DShift(new DScale(standard, scale, scaleEstimated), shift, shiftEstimated) {}

    int ShiftIndex() const { return GetParameterCount() - 1; }
    int ScaleIndex() const { return GetParameterCount() - 2; }
    double Shift() const { return GetParameter(ShiftIndex()); }
    double Scale() const { return GetParameter(ScaleIndex()); }

    // The copy made by a named law's constructor gets the scale as it is
    // here, also where the constructor would have replaced it.
    template <class Named>
    Named* CopyScaleTo(Named* copy) const {
        copy->SetParameter(ScaleIndex(), Scale());
        return copy;
    }
};
