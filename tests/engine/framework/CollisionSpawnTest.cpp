/*
 * Checks how the spawn collision methods treat a blocked place: spawn anyway, refuse, or shift the
 * actor to free room nearby. A table crosses methods with places; Prepare builds the obstacles and
 * returns the spawn point, so it must run before the spawn. The last two tests cover the setting
 * taken from the spawned class and a spawn finished in two steps.
 */
#include "CollisionTestFixture.h"
#include "object/ContentClass.h"

using ESpawn = ESpawnActorCollisionHandlingMethod;

enum class EPlace
{
    Free,       // nothing there
    RoomNearby, // half inside a crate's side
    NoRoom,     // between two walls closer than the sphere is wide
};

struct FSpawnCase
{
    ESpawn Method;
    EPlace Place;
    bool bSpawns;
    // Whether the actor is expected away from the place asked for; it has no meaning when nothing
    // spawns.
    bool bMoved;
};

class SpawnCollision : public CollisionTest, public ::testing::WithParamInterface<FSpawnCase>
{
  protected:
    // Where a sphere of radius 32 is asked to spawn for each place.
    FVector Prepare(EPlace Place)
    {
        switch (Place)
        {
        case EPlace::Free: return {0, 0, 500};
        // The crate's side is at X 50, and a sphere at 60 with radius 32 reaches back to 28. It
        // must shift by 22, to 82, to be clear.
        case EPlace::RoomNearby: SpawnBox(FVector::ZeroVector, {50, 50, 50}); return {60, 0, 0};
        case EPlace::NoRoom:
            // The facing sides are at -20 and 20, a gap of 40 for a sphere 64 wide.
            SpawnBox({-40, 0, 0}, {20, 500, 500});
            SpawnBox({40, 0, 0}, {20, 500, 500});
            return FVector::ZeroVector;
        }
        return FVector::ZeroVector;
    }
};

TEST_P(SpawnCollision, SpawnsWhereTheMethodAllows)
{
    const FSpawnCase& Case = GetParam();
    const FVector Place = Prepare(Case.Place);
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = Case.Method;
    AActor* Spawned = World->SpawnActor(ACollisionSphereActor::StaticClass(), &Place, nullptr, Parameters);
    // Must be an ASSERT: the test goes on to use the pointer, and a wrong outcome leaves nothing
    // more to check.
    ASSERT_EQ(Spawned != nullptr, Case.bSpawns);
    if (!Spawned)
    {
        return;
    }
    EXPECT_TRUE(Spawned->HasActorBegunPlay());
    EXPECT_EQ(!Spawned->GetActorLocation().Equals(Place, 1e-6), Case.bMoved);
    if (Case.bMoved)
    {
        // A shifted actor must be clear of what blocked it, and still near: the crate case needs
        // 22, within the limit of 40.
        EXPECT_FALSE(World->EncroachingBlockingGeometry(Spawned, Spawned->GetActorLocation(), FRotator::ZeroRotator));
        EXPECT_LT(FVector::Dist(Spawned->GetActorLocation(), Place), 40.0);
    }
}

// NoRoom separates the two adjusting methods: one gives up, the other spawns in place, unmoved. In
// RoomNearby they act alike.
INSTANTIATE_TEST_SUITE_P(
    Methods, SpawnCollision,
    ::testing::Values(FSpawnCase{ESpawn::AdjustIfPossibleButDontSpawnIfColliding, EPlace::Free, true, false},
                      FSpawnCase{ESpawn::AdjustIfPossibleButDontSpawnIfColliding, EPlace::RoomNearby, true, true},
                      FSpawnCase{ESpawn::AdjustIfPossibleButDontSpawnIfColliding, EPlace::NoRoom, false, false},
                      FSpawnCase{ESpawn::AdjustIfPossibleButAlwaysSpawn, EPlace::RoomNearby, true, true},
                      FSpawnCase{ESpawn::AdjustIfPossibleButAlwaysSpawn, EPlace::NoRoom, true, false},
                      FSpawnCase{ESpawn::DontSpawnIfColliding, EPlace::Free, true, false},
                      FSpawnCase{ESpawn::DontSpawnIfColliding, EPlace::RoomNearby, false, false},
                      FSpawnCase{ESpawn::AlwaysSpawn, EPlace::NoRoom, true, false},
                      // Undefined takes the class's own setting, which for an actor is to spawn always.
                      FSpawnCase{ESpawn::Undefined, EPlace::NoRoom, true, false}));

TEST_F(CollisionTest, UndefinedHandlingTakesTheSpawnedClassesOwnSetting)
{
    // Looked up first, so the class is created once even if the test runs again in the same
    // process.
    UClass* Careful = ObjectRegistry::FindClass("/Game/CollisionTests/BP_CarefulSphere.BP_CarefulSphere_C");
    if (!Careful)
    {
        Careful = CreateContentClass("/Game/CollisionTests/BP_CarefulSphere", ACollisionSphereActor::StaticClass());
        // The default is given by property and value name, as content would supply it.
        Careful->AddPropertyDefault("SpawnCollisionHandlingMethod", "DontSpawnIfColliding");
        ObjectRegistry::ProcessNewlyLoadedObjects();
    }
    SpawnBox(FVector::ZeroVector, {50, 50, 50});
    const FVector Blocked(60, 0, 0);
    const FVector Free(0, 0, 500);
    // No spawn parameters are passed, so the class's setting decides: refused in the crate's side,
    // allowed in the open.
    EXPECT_EQ(World->SpawnActor(Careful, &Blocked), nullptr);
    EXPECT_NE(World->SpawnActor(Careful, &Free), nullptr);
}

TEST_F(CollisionTest, ADeferredSpawnKeepsThePlaceItWasMovedTo)
{
    SpawnBox(FVector::ZeroVector, {50, 50, 50});
    const FTransform Blocked(FVector(60, 0, 0));
    AActor* Spawned = World->SpawnActorDeferred<AActor>(ACollisionSphereActor::StaticClass(), Blocked, nullptr, nullptr,
                                                        ESpawn::AdjustIfPossibleButDontSpawnIfColliding);
    ASSERT_NE(Spawned, nullptr);
    // The original blocked transform is passed again, and it must not pull the sphere back to 60.
    Spawned->FinishSpawning(Blocked);
    // Clear of the crate means 50 + 32 = 82; the limit leaves a little tolerance.
    EXPECT_GT(Spawned->GetActorLocation().X, 81.9);
}
