/*
 * Holds a law's answers against hand-fed reference tables through gtest expectations. Values and
 * derivatives go through one relative comparison, while grouping points must match exactly, and an
 * index, class count or mask outside the table must answer 0. A failed EXPECT is reported and the
 * loop goes on, so one run shows every wrong entry.
 */
#pragma once
// Table checks shared by the tests of the standard laws.

#include "distributions/Distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace lawcheck {

// Relative agreement within tol (absolute near 0).
inline void ExpectClose(double got, double want, double x, const char* what, double tol = 1e-13)
{
    // For want = 0.5 and tol = 1e-13 the bound is 5e-14; for want = 0 only the 1e-300 is left. A
    // NaN difference fails, as it compares false.
    EXPECT_LE(std::fabs(got - want), tol * std::fabs(want) + 1e-300)
        << what << " at " << x << ": " << got << " against " << want;
}

struct Point {
    double x;
    double cdf;
    double density;
};

// Cdf and Density, plain and checked, at each point.
inline void CheckPoints(const Distribution& law, const std::vector<Point>& points, double tol = 1e-13)
{
    for (const Point& p : points) {
        ExpectClose(law.Cdf(p.x), p.cdf, p.x, "Cdf", tol);
        ExpectClose(law.CheckedCdf(p.x), p.cdf, p.x, "CheckedCdf", tol);
        ExpectClose(law.Density(p.x), p.density, p.x, "Density", tol);
        // Both forms share one reference, so a point where they part, like D20(0.25, 0, 2, 0) at
        // 0, is no row for this table.
        ExpectClose(law.CheckedDensity(p.x), p.density, p.x, "CheckedDensity", tol);
    }
}

struct Slope {
    double x;
    double density;
    double dx;
    double dx2;
};

inline void CheckSlopes(const Distribution& law, const std::vector<Slope>& points)
{
    for (const Slope& s : points) {
        ExpectClose(law.Density(s.x), s.density, s.x, "Density", 1e-14);
        ExpectClose(law.DensityDx(s.x), s.dx, s.x, "DensityDx", 1e-13);
        ExpectClose(law.DensityDx2(s.x), s.dx2, s.x, "DensityDx2", 1e-13);
    }
}

using Rows = std::vector<std::vector<double>>;

// Every row of the table, announced and answered, and nothing beyond it.
inline void ExpectTable(const Distribution& law, int mask, int firstK, const Rows& rows, int lastAnnounced = 0)
{
    const int lastK = firstK + static_cast<int>(rows.size()) - 1;
    // 0 means that every row is announced. A smaller lastAnnounced covers rows whose points are
    // answered though HasOptimalGrouping returns 0 for them.
    if (lastAnnounced == 0)
        lastAnnounced = lastK;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = firstK + static_cast<int>(r);
        // The row for k holds k points; a wrong size ends the function before the loop indexes
        // past the row.
        ASSERT_EQ(rows[r].size(), static_cast<std::size_t>(k));
        EXPECT_EQ(law.HasOptimalGrouping(k, mask), k <= lastAnnounced ? 1 : 0) << "k " << k << " mask " << mask;
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(law.OptimalGroupingPoint(i, k, mask), rows[r][static_cast<std::size_t>(i)])
                << "i " << i << " k " << k << " mask " << mask;
            if (i > 0) {
                EXPECT_LT(rows[r][static_cast<std::size_t>(i - 1)], rows[r][static_cast<std::size_t>(i)]) << "row " << k;
            }
        }
        EXPECT_EQ(law.OptimalGroupingPoint(k, k, mask), 0);
        EXPECT_EQ(law.OptimalGroupingPoint(-1, k, mask), 0);
    }
    EXPECT_EQ(law.HasOptimalGrouping(firstK - 1, mask), 0);
    EXPECT_EQ(law.HasOptimalGrouping(lastK + 1, mask), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(0, lastK + 1, mask), 0);
    // With firstK = 1 this asks for k = 0, and k never goes negative.
    EXPECT_EQ(law.OptimalGroupingPoint(0, firstK - 1 > 0 ? firstK - 1 : 0, mask), 0);
}

// A mask outside 0..3 has no table.
inline void ExpectNoTableForStrangeMasks(const Distribution& law)
{
    for (int mask : {-1, 4, 7}) {
        EXPECT_EQ(law.HasOptimalGrouping(3, mask), 0);
        EXPECT_EQ(law.OptimalGroupingPoint(0, 3, mask), 0);
    }
}

} // namespace lawcheck
