/*
 * Checks the world's line traces and blocking overlap tests: what they report, and what they leave
 * out because of profile, channel, ignored actors, responses or disabled collision. Most tests put
 * a wall at X 500 and trace along X from the origin to 1000, so that a hit on the wall's near face
 * has easily checked numbers. Others change a mesh or a collision setting between two queries and
 * expect the next query to follow without a tick.
 */
#include "CollisionTestFixture.h"
#include "framework/StaticMesh.h"

TEST_F(CollisionTest, LineTraceReportsTheBlockingHitAndTheTraceEnd)
{
    ACollisionBoxActor* Wall = SpawnBox({500, 0, 0}, {10, 200, 200});
    const FVector End(1000, 0, 0);
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, End, ECC_Visibility));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    // The wall is 10 deep to either side of 500, so its near face is at 490. A line has no
    // thickness, so location and impact point agree.
    EXPECT_NEAR(Hit.Location.X, 490.0, 1e-6);
    EXPECT_NEAR(Hit.ImpactPoint.X, 490.0, 1e-6);
    EXPECT_NEAR(Hit.Distance, 490.0, 1e-3);
    // 490 of the 1000 units traced.
    EXPECT_NEAR(Hit.Time, 0.49, 1e-6);
    EXPECT_TRUE(Hit.Normal.Equals({-1, 0, 0}, 1e-6));
    EXPECT_TRUE(Hit.ImpactNormal.Equals({-1, 0, 0}, 1e-6));
    EXPECT_EQ(Hit.TraceStart, FVector::ZeroVector);
    EXPECT_EQ(Hit.TraceEnd, End);
    EXPECT_EQ(Hit.GetActor(), Wall);
    EXPECT_EQ(Hit.GetComponent(), Wall->Box);
}

TEST_F(CollisionTest, LineTraceWithoutHitEndsAtTheTraceEnd)
{
    SpawnBox({500, 0, 0}, {10, 200, 200});
    // Runs along Y, away from the wall, so a blocking shape exists in the world but is not in the
    // way.
    const FVector End(0, 1000, 0);
    FHitResult Hit;
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, End, ECC_Visibility));
    EXPECT_FALSE(Hit.bBlockingHit);
    // A miss still fills in the result: the location is the trace's end and the time is 1, so
    // callers can use it as the point reached.
    EXPECT_EQ(Hit.Location, End);
    EXPECT_EQ(Hit.TraceEnd, End);
    EXPECT_EQ(Hit.Time, 1.f);
    EXPECT_EQ(Hit.GetActor(), nullptr);
}

struct FTracerCase
{
    const char* Profile;
    FVector TraceStart;
    // Whether the capsule, rather than the wall behind it, is expected to be hit.
    bool bHitsCapsule;
};

class TraceThroughCapsule : public CollisionTest, public ::testing::WithParamInterface<FTracerCase>
{
};

// The player's view trace starts at its camera, inside or behind its own capsule: the "Pawn" profile ignores the
// visibility channel, and a trace never hits the shape it starts in.
TEST_P(TraceThroughCapsule, SeesTheWallUnlessTheCapsuleBlocksVisibility)
{
    const FTracerCase& Case = GetParam();
    ACollisionCapsuleActor* Pawn =
        SpawnWith<ACollisionCapsuleActor>(FVector::ZeroVector,
                                          [&](ACollisionCapsuleActor& Actor)
                                          {
                                              // Radius 55 and half-height 96. A start at X -200 is
                                              // outside, and one at Z 64 is inside, below the
                                              // rounded top.
                                              Actor.Capsule->SetCapsuleSize(55.f, 96.f);
                                              Actor.Capsule->SetCollisionProfileName(FName(Case.Profile));
                                          });
    ACollisionBoxActor* Wall = SpawnBox({500, 0, 0}, {10, 200, 200});
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Case.TraceStart, {1000, 0, 0}, ECC_Visibility));
    // Pawn and Wall have different pointer types, so one is cast to AActor to give the conditional
    // a common type.
    EXPECT_EQ(Hit.GetActor(), Case.bHitsCapsule ? static_cast<AActor*>(Pawn) : Wall);
}

// The second and fourth cases share a start inside the capsule and both reach the wall. The first
// and third start behind it, where the profile decides: one that blocks visibility stops the trace
// at the capsule.
INSTANTIATE_TEST_SUITE_P(Profiles, TraceThroughCapsule,
                         ::testing::Values(FTracerCase{"Pawn", {-200, 0, 0}, false},
                                           FTracerCase{"Pawn", {0, 0, 64}, false},
                                           FTracerCase{"BlockAllDynamic", {-200, 0, 0}, true},
                                           FTracerCase{"BlockAllDynamic", {0, 0, 64}, false}));

TEST_F(CollisionTest, LineTraceSkipsIgnoredActorsAndTypesTheResponsesDoNotBlock)
{
    ACollisionSphereActor* Near = SpawnSphere({200, 0, 0}, 30.f);
    ACollisionBoxActor* Wall = SpawnBox({500, 0, 0}, {10, 200, 200});
    FHitResult Hit;

    FCollisionQueryParams Params;
    // The near sphere blocks visibility but is passed over for this query alone, since the ignore
    // list lives in Params.
    Params.AddIgnoredActor(Near);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility, Params));
    EXPECT_EQ(Hit.GetActor(), Wall);

    // The sphere is a dynamic object, the wall a static one.
    FCollisionResponseParams StaticOnly(ECR_Ignore);
    // Everything is ignored at first, then static objects are made to block, so the trace passes
    // the sphere and stops at the wall.
    StaticOnly.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Block);
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility,
                                                FCollisionQueryParams::DefaultQueryParam, StaticOnly));
    EXPECT_EQ(Hit.GetActor(), Wall);

    // The plain trace shows that the sphere was in the way all along, and that neither filter
    // above left anything behind.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Near);
}

TEST_F(CollisionTest, AStaticMeshCollidesWithItsMeshsSimpleShapeUntilTheMeshGoes)
{
    UStaticMesh* Crate = Make<UStaticMesh>();
    Crate->CollisionShape = EStaticMeshCollisionShape::Box;
    Crate->BoxExtent = FVector(50, 50, 50);
    ACollisionMeshActor* Actor = SpawnWith<ACollisionMeshActor>({500, 0, 0},
                                                                [&](ACollisionMeshActor& Mesh)
                                                                {
                                                                    Mesh.Mesh->SetStaticMesh(Crate);
                                                                    // The mesh's half-extent of 50 becomes 100 at this
                                                                    // scale, which puts the near face at 500 - 100 =
                                                                    // 400.
                                                                    Mesh.Mesh->SetRelativeScale3D(FVector(2.0));
                                                                });
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Actor);
    EXPECT_NEAR(Hit.Location.X, 400.0, 1e-6); // the extent scaled by 2

    // Taking the mesh away takes the shape with it, so the same trace now misses at once.
    Actor->Mesh->SetStaticMesh(nullptr);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility));
}

TEST_F(CollisionTest, AnActorWithCollisionDisabledIsNeitherTracedNorOverlapped)
{
    ACollisionBoxActor* Wall = SpawnBox({500, 0, 0}, {10, 200, 200}, FName("BlockAllDynamic"));
    ACollisionSphereActor* Inside = SpawnSphere({500, 0, 0}, 20.f, FName("OverlapAllDynamic"));
    Wall->Box->SetGenerateOverlapEvents(true);
    // The wall starts with a blocking profile. Overlap events and an overlap response to dynamic
    // objects are both needed before it can overlap the sphere inside it.
    Wall->Box->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Overlap);
    // Neither actor has moved since the settings changed, so the overlap must come from the
    // setters themselves. It is the precondition for the rest of the test.
    ASSERT_TRUE(Wall->Box->IsOverlappingActor(Inside));

    Wall->SetActorEnableCollision(false);
    FHitResult Hit;
    // The sphere is still on the line, but it overlaps rather than blocks, so nothing is left to
    // stop the trace.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility));
    EXPECT_FALSE(Wall->Box->IsOverlappingActor(Inside));
    // Disabling collision counts as leaving: the sphere hears the end although neither actor
    // moved.
    EXPECT_EQ(Inside->Heard("EndOverlap").size(), 1u);

    Wall->SetActorEnableCollision(true);
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector::ZeroVector, {1000, 0, 0}, ECC_Visibility));
    // Switching collision on again restores the overlap in place, with the earlier response
    // settings kept.
    EXPECT_TRUE(Wall->Box->IsOverlappingActor(Inside));
}

// The world's overlap test of a shape at a place answers only for what blocks the channel and is not ignored.
struct FOverlapTestCase
{
    const char* Name;
    FVector Where;
    bool bIgnoreWall;
    bool bBlocked;
};

class OverlapBlockingTest : public CollisionTest, public ::testing::WithParamInterface<FOverlapTestCase>
{
};

TEST_P(OverlapBlockingTest, FindsOnlyWhatBlocksTheChannel)
{
    const FOverlapTestCase& Case = GetParam();
    ACollisionBoxActor* Wall = SpawnBox({500, 0, 0}, {50, 50, 50});
    // A shape that overlaps without blocking; a test sphere placed inside it must still count as
    // free.
    SpawnBox({0, 500, 0}, {50, 50, 50}, FName("OverlapAllDynamic"));
    FCollisionQueryParams Params;
    if (Case.bIgnoreWall)
    {
        Params.AddIgnoredActor(Wall);
    }
    EXPECT_EQ(World->OverlapBlockingTestByChannel(Case.Where, FQuat::Identity, ECC_Visibility,
                                                  FCollisionShape::MakeSphere(20), Params),
              Case.bBlocked);
}

// The wall spans 450 to 550 in X and the test sphere has radius 20. At 565 the sphere reaches back
// to 545 and is blocked; at 600 it reaches 580 and is clear.
const FOverlapTestCase OverlapTestCases[] = {
    {"InsideTheWall", {500, 0, 0}, false, true},       {"ReachingIntoTheWall", {565, 0, 0}, false, true},
    {"ClearOfTheWall", {600, 0, 0}, false, false},     {"InsideTheIgnoredWall", {500, 0, 0}, true, false},
    {"InsideATriggerOnly", {0, 500, 0}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Places, OverlapBlockingTest, ::testing::ValuesIn(OverlapTestCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
