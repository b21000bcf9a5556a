/*
 * Checks the segment-to-parallelogram and segment-to-segment distances against slower answers that
 * need only the distance from a point to a segment. Each table drives a parameterised test whose
 * parameter is a row index. The test samples one piece, keeps the smallest distance found, and
 * requires the computed value to lie between that minimum and the minimum less the sampling error.
 * It then describes the same figure in another way and expects the same distance.
 */
#include "physics/SegmentDistance.h"

#include "TableCaseName.h"

#include <gtest/gtest.h>
#include <string>

// The distances against references sampled by brute force: the least exact distance from points of a fine grid over
// one of the two pieces to the other segment. A sampled reference is a distance actually attained, so the computed
// one must never exceed it (the scene refuses bodies on it), and it comes within the grid's spacing of the true one.
namespace
{
double PointSegmentDistance(const FVector& Point, const FVector& A, const FVector& B)
{
    const FVector AB = B - A;
    const double LengthSquared = AB | AB;
    // T is the projection of Point onto the line, as a fraction of AB, clamped so that the nearest
    // point stays on the segment. From (13, 2, 1) to the segment (0, 0, 0)-(10, 0, 0), T = 130 /
    // 100 is clamped to 1 and the distance is sqrt(9 + 4 + 1), about 3.74. A segment of zero
    // length would divide by zero, so T is 0 and the distance is the one to A.
    const double T = LengthSquared > 0.0 ? FMath::Clamp(((Point - A) | AB) / LengthSquared, 0.0, 1.0) : 0.0;
    return (Point - (A + AB * T)).Size();
}

// The segment runs from A0 to A1. The parallelogram is Corner + u * EdgeU + v * EdgeV with u and v
// from 0 to 1, so the edges are vectors, not points.
struct FParallelogramCase
{
    const char* Name;
    FVector A0;
    FVector A1;
    FVector Corner;
    FVector EdgeU;
    FVector EdgeV;
};

// Some distances can be checked by hand: ThroughTheFace gives 0, ParallelAboveTheFace 1.5,
// ParallelBesideTheBorder sqrt(4 + 1) and PointOverTheFace 5.
const FParallelogramCase ParallelogramCases[] = {
    {"AboveTheFace", {3, 3, 2}, {6, 4, 5}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"ThroughTheFace", {5, 5, -3}, {5, 5, 3}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"SlantedThroughTheFace", {2, 3, -1}, {7, 6, 4}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"ParallelAboveTheFace", {2, 2, 1.5}, {8, 8, 1.5}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"ParallelBesideTheBorder", {12, 2, 1}, {12, 8, 1}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"NearestToACorner", {12, 13, 1}, {15, 20, 2}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"UnderAnEdgeSkewed", {-3, 5, -1}, {-1, 8, 2}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"InThePlaneAcrossTheBorder", {-5, 5, 0}, {5, 6, 0}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"InThePlaneOutside", {-5, 5, 0}, {-2, 9, 0}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"LongAndShallowThroughTheMiddle", {-50, 5, -0.1}, {60, 5, 0.1}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"ShallowOverTheFace", {-50, 5, 0.1}, {60, 5, 0.3}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"SkewedAndTilted", {4, -6, 9}, {-3, 2, 7}, {1, 2, 3}, {10, 0, 2}, {3, 8, 2}},
    // A standing capsule's core swept sideways, and a neighbour's core.
    {"CapsulesSideBySideSideways", {100, 10, -54}, {100, 10, 54}, {0, 0, -54}, {0, 0, 108}, {40, 0, 0}},
    {"CapsuleSweptDownPastALyingOne", {-50, 60, 20}, {50, 60, 20}, {0, 0, 54}, {0, 0, -108}, {0, 40, -60}},
    {"FarFromTheOrigin", {10003, -20004, 502}, {10008, -20001, 510}, {10000, -20000, 500}, {10, 0, 0}, {0, 10, 3}},
    // Degenerate ones: flat parallelograms (a move along the axis, no move, a sphere's core) and points.
    {"MoveAlongTheAxis", {30, 5, 0}, {30, 5, 90}, {0, 0, -54}, {0, 0, 108}, {0, 0, 40}},
    {"MoveAgainstTheAxis", {30, 5, 0}, {30, 5, 90}, {0, 0, -54}, {0, 0, 108}, {0, 0, -200}},
    {"NoMove", {30, 5, -200}, {30, 5, 200}, {0, 0, -54}, {0, 0, 108}, {0, 0, 0}},
    {"SphereMoving", {30, 5, 0}, {30, 40, 10}, {0, 0, 0}, {0, 0, 0}, {50, 50, 0}},
    {"PointAgainstPoint", {3, 4, 5}, {3, 4, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {"PointOverTheFace", {3, 4, 5}, {3, 4, 5}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}},
    {"NearlyParallelEdges", {4, 3, 1}, {9, -2, 2}, {0, 0, 0}, {10, 0, 0}, {10, 1e-6, 0}},
    {"AlmostFlat", {5, 0.5, -1}, {5, 0.5, 1}, {0, 0, 0}, {10, 0, 0}, {10, 1e-3, 0}},
};

class SegmentParallelogramDistanceTest : public testing::TestWithParam<int>
{
};

TEST_P(SegmentParallelogramDistanceTest, MatchesASampledReference)
{
    const FParallelogramCase& Case = ParallelogramCases[GetParam()];
    constexpr int Steps = 400;
    // Larger than any distance in the table, so the first sample replaces it.
    double Reference = 1e300;
    // Both loops include Steps, so the borders and corners are sampled too; cases whose nearest
    // point is a corner depend on that.
    for (int I = 0; I <= Steps; ++I)
    {
        for (int J = 0; J <= Steps; ++J)
        {
            const FVector Point = Case.Corner + Case.EdgeU * (double(I) / Steps) + Case.EdgeV * (double(J) / Steps);
            Reference = FMath::Min(Reference, PointSegmentDistance(Point, Case.A0, Case.A1));
        }
    }
    // Every point of the parallelogram lies within half a cell's longer diagonal of the grid.
    const double Spacing =
        0.5 * FMath::Max((Case.EdgeU + Case.EdgeV).Size(), (Case.EdgeU - Case.EdgeV).Size()) / Steps + 1e-9;
    const double Distance = SegmentParallelogramDistance(Case.A0, Case.A1, Case.Corner, Case.EdgeU, Case.EdgeV);
    EXPECT_LE(Distance, Reference + 1e-9);
    // Moving a point by some length changes its distance to the segment by at most that length, so
    // the reference is too large by Spacing at most. For a 10 by 10 face that is 0.5 * 14.14 /
    // 400, about 0.018.
    EXPECT_GE(Distance, Reference - Spacing);
    // The same parallelogram from its opposite corner, with its edges turned around.
    const double FromFarCorner =
        SegmentParallelogramDistance(Case.A0, Case.A1, Case.Corner + Case.EdgeU + Case.EdgeV, -Case.EdgeV, -Case.EdgeU);
    // The edges are negated and also swapped, so the result may not depend on which corner or
    // which edge comes first.
    EXPECT_NEAR(FromFarCorner, Distance, 1e-9);
}

// Range leaves out its upper end, so each index is a valid row and a new row becomes a test
// without further changes.
INSTANTIATE_TEST_SUITE_P(Table, SegmentParallelogramDistanceTest, testing::Range(0, int(std::size(ParallelogramCases))),
                         TableCaseName<ParallelogramCases>);

struct FSegmentCase
{
    const char* Name;
    FVector A0;
    FVector A1;
    FVector B0;
    FVector B1;
};

// Either segment may shrink to a point. Points gives 5 (a 3-4-5 triangle), Collinear 2, and
// StandingCapsulesSideBySide 48.1 * sqrt(2), about 68.02.
const FSegmentCase SegmentCases[] = {
    {"Skew", {0, 0, 0}, {10, 0, 0}, {3, -4, 5}, {6, 7, 2}},
    {"Crossing", {0, 0, 0}, {10, 0, 0}, {4, -3, 0}, {4, 3, 0}},
    {"EndsNearest", {0, 0, 0}, {10, 0, 0}, {13, 2, 1}, {20, 5, -1}},
    {"ParallelOverlapping", {0, 0, 0}, {10, 0, 0}, {4, 3, 2}, {16, 3, 2}},
    {"ParallelOppositeWays", {0, 0, 0}, {10, 0, 0}, {16, 3, 2}, {4, 3, 2}},
    {"ParallelApartAlongTheLine", {0, 0, 0}, {10, 0, 0}, {14, 1, 0}, {20, 1, 0}},
    {"Collinear", {0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {15, 0, 0}},
    {"NearlyParallel", {0, 0, 0}, {100, 0, 0}, {20, 3, 0}, {120, 3, 1e-9}},
    {"StandingCapsulesSideBySide", {0, 0, -54}, {0, 0, 54}, {48.1, 48.1, -54}, {48.1, 48.1, 54}},
    {"PointAndSegment", {5, 5, 5}, {5, 5, 5}, {0, 0, 0}, {10, 0, 0}},
    {"SegmentAndPoint", {0, 0, 0}, {10, 0, 0}, {-5, 5, 5}, {-5, 5, 5}},
    {"Points", {1, 2, 3}, {1, 2, 3}, {4, 6, 3}, {4, 6, 3}},
};

class SegmentSegmentDistanceTest : public testing::TestWithParam<int>
{
};

TEST_P(SegmentSegmentDistanceTest, MatchesASampledReference)
{
    const FSegmentCase& Case = SegmentCases[GetParam()];
    // Only one segment is sampled, so the steps can be much finer than on the grid above for a
    // similar number of points.
    constexpr int Steps = 100000;
    double Reference = 1e300;
    for (int I = 0; I <= Steps; ++I)
    {
        const FVector Point = Case.A0 + (Case.A1 - Case.A0) * (double(I) / Steps);
        Reference = FMath::Min(Reference, PointSegmentDistance(Point, Case.B0, Case.B1));
    }
    // When A is a single point its length is 0 and only the 1e-9 for rounding remains, so the
    // result has to match the reference almost exactly.
    const double Spacing = 0.5 * (Case.A1 - Case.A0).Size() / Steps + 1e-9;
    const double Distance = SegmentSegmentDistance(Case.A0, Case.A1, Case.B0, Case.B1);
    EXPECT_LE(Distance, Reference + 1e-9);
    EXPECT_GE(Distance, Reference - Spacing);
    // Swaps the two segments and reverses one of them; neither may change the distance.
    EXPECT_NEAR(SegmentSegmentDistance(Case.B1, Case.B0, Case.A0, Case.A1), Distance, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, SegmentSegmentDistanceTest, testing::Range(0, int(std::size(SegmentCases))),
                         TableCaseName<SegmentCases>);
} // namespace
