#pragma once

#include "physics/PhysicsBodyHandle.h"

#include <cstdint>

class FPhysicsScene;

// The Bullet queries the scene's sweeps have run since it was made.
struct FSweepQueryCounts
{
    int64_t ContactTests = 0; // start-penetration tests
    int64_t ConvexSweeps = 0;
    int64_t DirectCasts = 0; // convex sweeps cast on their only reachable body, without walking the broad phase
    int64_t SurfaceRays = 0; // rays for the surface normal at a hit
    int64_t CastBodies = 0;  // bodies the convex sweeps cast the shape against

    // The queries run between Before and these counts.
    FSweepQueryCounts operator-(const FSweepQueryCounts& Before) const
    {
        return {ContactTests - Before.ContactTests, ConvexSweeps - Before.ConvexSweeps,
                DirectCasts - Before.DirectCasts, SurfaceRays - Before.SurfaceRays, CastBodies - Before.CastBodies};
    }
    FSweepQueryCounts& operator+=(const FSweepQueryCounts& More)
    {
        ContactTests += More.ContactTests;
        ConvexSweeps += More.ConvexSweeps;
        DirectCasts += More.DirectCasts;
        SurfaceRays += More.SurfaceRays;
        CastBodies += More.CastBodies;
        return *this;
    }
};

// How a moved body finds the simulated bodies to wake: the scene's own choice, a walk of the broad phase, or a test
// of each simulated body.
enum class EWakeWalk
{
    Auto,
    Tree,
    Scan,
};

// What only tests and benchmarks reach of a scene.
struct FPhysicsSceneTestAccess
{
    // Off, every sweep runs Bullet's contact test and convex sweep, whatever the broad phase holds near it: the
    // reference the gated sweeps must match bit for bit.
    static void SetSweepGate(FPhysicsScene& Scene, bool bGate);
    static FSweepQueryCounts GetSweepQueryCounts(const FPhysicsScene& Scene);
    // Both walks wake the same bodies; forcing one lets a test compare them.
    static void SetWakeWalk(FPhysicsScene& Scene, EWakeWalk Walk);
    static void PutToSleep(FPhysicsScene& Scene, FPhysicsBodyHandle Body);
    static bool IsAwake(const FPhysicsScene& Scene, FPhysicsBodyHandle Body);
    // Off, the gates keep round bodies a round query shape cannot reach only by their bounds, not by their shapes
    // (the reference, with the gates off, never filters by shape).
    static void SetRoundShapePrefilter(FPhysicsScene& Scene, bool bFilter);
    // Off, every overlap query runs Bullet's contact test, whatever bodies stand near it.
    static void SetOverlapGate(FPhysicsScene& Scene, bool bGate);
    // The contact tests the scene's overlap queries have run since it was made.
    static int64_t GetOverlapContactTests(const FPhysicsScene& Scene);
};
