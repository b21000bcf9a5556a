#pragma once

#include "core/Vector.h"

// Least distances between the cores of round shapes: a sphere is the points within its radius of a point, a capsule
// of a segment, and a round shape moved along a straight line sweeps the parallelogram its segment spans with the
// move. Degenerate segments (points) and parallelograms (a segment, a point) are allowed.
//
// The results are exact up to rounding: never more than the true distance by more than about 1e-8 of the lengths and
// coordinates involved.

// Between the segments [A0, A1] and [B0, B1].
double SegmentSegmentDistance(const FVector& A0, const FVector& A1, const FVector& B0, const FVector& B1);

// Between the segment [A0, A1] and the parallelogram {Corner + s * EdgeU + t * EdgeV : s, t in [0, 1]}.
double SegmentParallelogramDistance(const FVector& A0, const FVector& A1, const FVector& Corner, const FVector& EdgeU,
                                    const FVector& EdgeV);
