#pragma once

#include "core/Log.h"
#include "engine/core/MathTestHelpers.h"
#include "physics/CollisionProfile.h"
#include "physics/PhysicsScene.h"

// Readable names for shapes used as test parameters.
inline void PrintTo(const FCollisionShape& Shape, std::ostream* Out)
{
    *Out << Shape.ToString();
}

#include "LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The collision settings of an engine profile.
inline FCollisionSettings ProfileSettings(const char* ProfileName)
{
    static const FCollisionProfileTable EngineProfiles;
    const FCollisionProfile* Profile = EngineProfiles.FindProfile(FName(ProfileName));
    EXPECT_NE(Profile, nullptr) << ProfileName;
    return Profile ? Profile->Settings : FCollisionSettings();
}

// A scene with helpers that add bodies by engine profile name. Each body's UserData is a distinct tag.
class FPhysicsSceneTest : public testing::Test
{
  protected:
    FPhysicsBodyHandle Add(const FCollisionShape& Shape, const FVector& Location, const char* ProfileName,
                           void* UserData = nullptr, bool bSimulate = false, const FQuat& Rotation = FQuat::Identity)
    {
        FPhysicsBodyDesc Desc;
        Desc.Shape = Shape;
        Desc.Transform = FTransform(Rotation, Location);
        Desc.Collision = ProfileSettings(ProfileName);
        Desc.UserData = UserData;
        Desc.bSimulatePhysics = bSimulate;
        return Scene.AddBody(Desc);
    }

    // A floor whose top face is at Z = 0.
    FPhysicsBodyHandle AddFloor(void* UserData = nullptr)
    {
        return Add(FCollisionShape::MakeBox(FVector(5000, 5000, 50)), FVector(0, 0, -50), "BlockAll", UserData);
    }

    FPhysicsScene Scene;
    int Tags[8] = {}; // addresses used as UserData
    const FPhysicsQueryParams NoParams;
};
