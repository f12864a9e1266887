// Wichura's algorithm AS 241 (PPND16, Applied Statistics 37, 1988): rational
// approximations in three regions, about 1e-16 relative. Simulation draws one
// normal value per call, so it stays a single pass without refinement.
#include "core/NormalQuantile.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The central region, |q| <= 0.425. One text for a double and for a pair of
// them: the pair's operations are the same IEEE operations lane by lane, so
// both give the same bits.
template <class T>
T Central(T q)
{
    const T s = 0.180625 - q * q;
    return q *
           (((((((2.5090809287301226727e+3 * s + 3.3430575583588128105e+4) * s + 6.7265770927008700853e+4) * s +
                4.5921953931549871457e+4) * s + 1.3731693765509461125e+4) * s + 1.9715909503065514427e+3) * s +
             1.3314166789178437745e+2) * s + 3.3871328727963666080e+0) /
           (((((((5.2264952788528545610e+3 * s + 2.8729085735721942674e+4) * s + 3.9307895800092710610e+4) * s +
                2.1213794301586595867e+4) * s + 5.3941960214247511077e+3) * s + 6.8718700749205790830e+2) * s +
             4.2313330701600911252e+1) * s + 1.0);
}

// The near tail, 0.425 < |q| and s = sqrt(-log r) <= 5, before its sign;
// one text for a double and a pair, as Central.
template <class T>
T NearTail(T s)
{
    s -= 1.6;
    return (((((((7.74545014278341407640e-4 * s + 2.27238449892691845833e-2) * s + 2.41780725177450611770e-1) * s +
                1.27045825245236838258e+0) * s + 3.64784832476320460504e+0) * s + 5.76949722146069140550e+0) * s +
             4.63033784615654529590e+0) * s + 1.42343711074968357734e+0) /
           (((((((1.05075007164441684324e-9 * s + 5.47593808499534494600e-4) * s + 1.51986665636164571966e-2) * s +
                1.48103976427480074590e-1) * s + 6.89767334985100004550e-1) * s + 1.67638483018380384940e+0) * s +
             2.05319162663775882187e+0) * s + 1.0);
}

typedef double DoublePair __attribute__((vector_size(16)));

}  // namespace

double NormalQuantile(double q, double r)
{
    if (std::fabs(q) <= 0.425)
        return Central(q);
    if (!(r > 0)) {
        if (r == 0)
            return q < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    double s = std::sqrt(-std::log(r));
    double value;
    if (s <= 5) {
        value = NearTail(s);
    } else {
        s -= 5;
        value = (((((((2.01033439929228813265e-7 * s + 2.71155556874348757815e-5) * s + 1.24266094738807843860e-3) * s +
                     2.65321895265761230930e-2) * s + 2.96560571828504891230e-1) * s + 1.78482653991729133580e+0) * s +
                  5.46378491116411436990e+0) * s + 6.65790464350110377720e+0) /
                (((((((2.04426310338993978564e-15 * s + 1.42151175831644588870e-7) * s + 1.84631831751005468180e-5) * s +
                     7.86869131145613259100e-4) * s + 1.48753612908506148525e-2) * s + 1.36929880922735805310e-1) * s +
                  5.99832206555887937690e-1) * s + 1.0);
    }
    return q < 0 ? -value : value;
}

double NormalQuantile(double p)
{
    if (!(p >= 0 && p <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    // p - 0.5 is exact from 0.25 up, and 1 - p from 0.5 up; below 0.25 only the
    // tail branch runs, which reads p itself.
    return NormalQuantile(p - 0.5, p < 0.5 ? p : 1 - p);
}

void NormalQuantiles(const double* q, const double* r, double* out, std::size_t n)
{
    // The central formula for every value, two at a time and without a
    // branch, so that the evaluations overlap: one value's chain of
    // multiplications and its division take far longer than issuing them.
    // Then the values outside the central region (some 15 % of uniform
    // draws), listed without a branch, again by the single-value path.
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        DoublePair pair;
        std::memcpy(&pair, q + i, sizeof pair);
        pair = Central(pair);
        std::memcpy(out + i, &pair, sizeof pair);
    }
    for (; i < n; ++i)
        out[i] = Central(q[i]);
    constexpr std::size_t kBlock = 256;
    std::size_t outside[kBlock];
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t end = n - first < kBlock ? n : first + kBlock;
        std::size_t count = 0;
        for (std::size_t j = first; j < end; ++j) {
            outside[count] = j;
            count += !(std::fabs(q[j]) <= 0.425);
        }
        // Two at a time where both are in the near tail, the usual case:
        // the logarithms and the two chains overlap.
        std::size_t k = 0;
        for (; k + 2 <= count; k += 2) {
            const std::size_t a = outside[k], b = outside[k + 1];
            if (r[a] > 0 && r[b] > 0) {
                const double sa = std::sqrt(-std::log(r[a])), sb = std::sqrt(-std::log(r[b]));
                if (sa <= 5 && sb <= 5) {
                    const DoublePair value = NearTail(DoublePair{sa, sb});
                    out[a] = q[a] < 0 ? -value[0] : value[0];
                    out[b] = q[b] < 0 ? -value[1] : value[1];
                    continue;
                }
            }
            out[a] = NormalQuantile(q[a], r[a]);
            out[b] = NormalQuantile(q[b], r[b]);
        }
        if (k < count)
            out[outside[k]] = NormalQuantile(q[outside[k]], r[outside[k]]);
    }
}
