/*
 * Forwards all three parameters with their estimation flags to DBeta, changing only the code and
 * the cloned type.
 */
#include "distributions/D22BetaThirdKind.h"

D22::D22(double a, int estimatedA, double b, int estimatedB, double theta, int estimatedTheta)
    : DBeta(a, estimatedA, b, estimatedB, theta, estimatedTheta) {
    SetCode("D22");
}

D22::~D22() = default;

Distribution* D22::Clone() const { return new D22(a_, aEstimated_, b_, bEstimated_, theta_, thetaEstimated_); }
