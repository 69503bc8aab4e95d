// Checking vectors in tests: component by component, with both vectors named on failure.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "core/vec.h"

// Each component of `actual` within `tolerance` of `expected`; the callers' tolerances state
// their own causes.
inline void expectVecNear(const Vec3& actual, const Vec3& expected, double tolerance,
                          const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
