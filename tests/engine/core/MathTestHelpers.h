/*
 * Shared predicates and sample rotations for the math tests. Each predicate defers to the type's
 * own Equals and, on failure, returns a message with both values, to which a test can append its
 * case.
 */
#pragma once

#include "core/Math.h"

#include <gtest/gtest.h>

// Assertion predicates that print both sides on failure.
inline testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Actual.ToString() << " (" << Actual.X << ", " << Actual.Y << ", " << Actual.Z
                                       << ") != expected " << Expected.ToString();
}

// Equals accepts a negated quaternion as the same rotation, so this cannot detect a sign flip.
inline testing::AssertionResult QuatsNear(const FQuat& Actual, const FQuat& Expected, double Tolerance = 1e-9)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Actual.ToString() << " != expected " << Expected.ToString();
}

// The tolerance is in degrees and applies after wrapping, so 359 matches -1. It is looser than the
// 1e-9 used for vectors and quaternions.
inline testing::AssertionResult RotatorsNear(const FRotator& Actual, const FRotator& Expected, double Tolerance = 1e-7)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Actual.ToString() << " != expected " << Expected.ToString();
}

// Rotators spread over all axes, including negative and wrapped angles, away from pitch +-90.
inline const FRotator SampleRotators[] = {
    {0, 0, 0},       {0, 90, 0},      {30, 0, 0},    {0, 0, 45},      {30, 45, 60},
    {-60, 170, -20}, {10, -135, 170}, {89, 10, -10}, {-45, 359, 720}, {5, -179, -179},
};
