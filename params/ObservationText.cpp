/*
 * Chooses the wording from Kind(), so the infinite side of a censored record appears as a word and
 * its stored bound is not formatted as a number.
 */
#include "params/ObservationText.h"

#include "core/TextUtils.h"

std::string ObservationToString(const Observation& o, const std::string& conversion) {
    switch (o.Kind()) {
        case Observation::KindExact:
            return FormatDouble(conversion, o.left);
        case Observation::KindInterval:
            return "[" + FormatDouble(conversion, o.left) + ", " + FormatDouble(conversion, o.right) + "]";
        case Observation::KindLeftCensored:
            return "[-infty, " + FormatDouble(conversion, o.right) + "]";
        case Observation::KindRightCensored:
            return "[" + FormatDouble(conversion, o.left) + ", +infty]";
        // KindUnbounded ends here, as a default-constructed Observation does.
        default:
            return "undefinded";
    }
}
