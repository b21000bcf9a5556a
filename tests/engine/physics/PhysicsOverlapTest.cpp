/*
 * Checks what an overlap query lists and what it returns. Each test puts bodies into the fixture's
 * scene, then queries with a shape at a transform or with a body already in the scene. The listed
 * bodies carry their handle, user data, response and overlap-event flag, while the returned bool
 * says only whether one of them blocks. Tests reuse one result vector across queries, so a query
 * must replace what the last one left there.
 */
#include "engine/physics/PhysicsTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
class PhysicsOverlap : public FPhysicsSceneTest
{
  protected:
    std::vector<FPhysicsOverlap> Overlaps;
};

TEST_F(PhysicsOverlap, ListsEveryOverlappingBodyWithItsResponse)
{
    // The extents are halves: a cube centred 60 cm away has its near face at 10 cm, inside the 20
    // cm query sphere. Only the cube at Z = 200, whose face is at 150, is missed by distance.
    const FCollisionShape Cube = FCollisionShape::MakeBox(FVector(50));
    const FPhysicsBodyHandle Wall = Add(Cube, FVector(60, 0, 0), "BlockAll", &Tags[0]);
    const FPhysicsBodyHandle Trigger = Add(Cube, FVector(0, 60, 0), "Trigger", &Tags[1]);
    Add(Cube, FVector(0, -60, 0), "NoCollision", &Tags[2]);
    Add(Cube, FVector(-60, 0, 0), "BlockAll", &Tags[3]);      // ignored below
    Add(Cube, FVector(0, 0, 200), "BlockAll", &Tags[4]);      // out of reach
    Add(Cube, FVector(0, 0, -60), "CharacterMesh", &Tags[5]); // ignores pawns
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    void* const Ignored[] = {&Tags[3]};
    FPhysicsQueryParams Params;
    Params.IgnoredUserData = Ignored;

    EXPECT_TRUE(Scene.OverlapMulti(FCollisionShape::MakeSphere(20), FTransform(FVector(0, 0, 0)), Pawn.ObjectType,
                                   Pawn.Responses, Params, Overlaps));
    ASSERT_EQ(Overlaps.size(), 2u);
    EXPECT_EQ(Overlaps[0].Body, Wall);
    EXPECT_EQ(Overlaps[0].UserData, &Tags[0]);
    EXPECT_EQ(Overlaps[0].Response, ECR_Block);
    EXPECT_EQ(Overlaps[1].Body, Trigger);
    EXPECT_EQ(Overlaps[1].Response, ECR_Overlap);

    // Only the trigger: no blocking overlap.
    EXPECT_FALSE(Scene.OverlapMulti(FCollisionShape::MakeSphere(20), FTransform(FVector(0, 80, 0)), Pawn.ObjectType,
                                    Pawn.Responses, Params, Overlaps));
    // At Y = 80 the sphere spans Y 60 to 100, past the wall's edge at Y = 50 but inside the
    // trigger's 10 to 110.
    ASSERT_EQ(Overlaps.size(), 1u);
    EXPECT_EQ(Overlaps[0].UserData, &Tags[1]);
}

TEST_F(PhysicsOverlap, ReportsWhetherTheOtherBodyGeneratesOverlapEvents)
{
    FPhysicsBodyDesc Desc;
    Desc.Shape = FCollisionShape::MakeSphere(100);
    Desc.Collision = ProfileSettings("Trigger");
    Desc.bGenerateOverlapEvents = true;
    const FPhysicsBodyHandle Pickup = Scene.AddBody(Desc);
    const FCollisionSettings Pawn = ProfileSettings("Pawn");
    Scene.OverlapMulti(FCollisionShape::MakeCapsule(34, 88), FTransform(FVector(50, 0, 0)), Pawn.ObjectType,
                       Pawn.Responses, NoParams, Overlaps);
    ASSERT_EQ(Overlaps.size(), 1u);
    EXPECT_TRUE(Overlaps[0].bGenerateOverlapEvents);
    // Clearing the flag must not drop the body from the results; only the reported flag changes.
    Scene.SetBodyGenerateOverlapEvents(Pickup, false);
    Scene.OverlapMulti(FCollisionShape::MakeCapsule(34, 88), FTransform(FVector(50, 0, 0)), Pawn.ObjectType,
                       Pawn.Responses, NoParams, Overlaps);
    ASSERT_EQ(Overlaps.size(), 1u);
    EXPECT_FALSE(Overlaps[0].bGenerateOverlapEvents);
}

TEST_F(PhysicsOverlap, ABodyFindsWhatOverlapsItButNotItself)
{
    const FPhysicsBodyHandle Player = Add(FCollisionShape::MakeCapsule(34, 88), FVector(0, 0, 88.5), "Pawn", &Tags[0]);
    AddFloor(&Tags[1]); // 0.5 cm below the capsule: not touching
    const FPhysicsBodyHandle Trigger =
        Add(FCollisionShape::MakeBox(FVector(100)), FVector(120, 0, 100), "Trigger", &Tags[2]);
    // The trigger's face is at X = 20 and the capsule reaches X = 34, so they overlap by 14 cm
    // without blocking.
    EXPECT_FALSE(Scene.OverlapMulti(Player, NoParams, Overlaps));
    ASSERT_EQ(Overlaps.size(), 1u);
    EXPECT_EQ(Overlaps[0].Body, Trigger);

    // Teleported out of the trigger and into the floor.
    Scene.SetBodyTransform(Player, FTransform(FVector(-500, 0, 80)));
    // The capsule's bottom is now at 80 - 88 = -8, which is 8 cm into the floor.
    EXPECT_TRUE(Scene.OverlapMulti(Player, NoParams, Overlaps));
    ASSERT_EQ(Overlaps.size(), 1u);
    EXPECT_EQ(Overlaps[0].UserData, &Tags[1]);
    EXPECT_EQ(Overlaps[0].Response, ECR_Block);
}
} // namespace
