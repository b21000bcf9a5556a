#pragma once

// The root-motion sources acting on a character. This engine plays no root motion, so a group is always empty;
// it exists for the movement code that asks about it.
struct FRootMotionSourceGroup
{
    bool HasActiveRootMotionSources() const { return false; }
    // Whether a source replaces the velocity the movement would compute.
    bool HasOverrideVelocity() const { return false; }
    // Whether a source adds to the velocity the movement computes.
    bool HasAdditiveVelocity() const { return false; }
};
