#include "framework/WorldObserver.h"

#include "FrameworkTestFixture.h"
#include "framework/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Writes down each spawn with what the actor looked like when it was reported.
struct FSpawnRecorder : IWorldObserver
{
    void OnActorSpawned(AActor* Actor) override
    {
        Seen.push_back(Actor->GetName() + " at " + Actor->GetActorLocation().ToString() +
                       (Actor->HasActorBegunPlay() ? " playing" : " not playing"));
    }
    std::vector<std::string> Seen;
};

class WorldObserver : public WorldTest
{
  protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        WorldObservers::Add(&Recorder);
    }
    void TearDown() override
    {
        WorldObservers::Remove(&Recorder);
        WorldTest::TearDown();
    }
    FSpawnRecorder Recorder;
};

// The spawn is reported placed, before the actor's construction and begin play, so that what those do is seen
// after it.
TEST_F(WorldObserver, SeesSpawnsPlacedAndBeforeTheyBeginPlay)
{
    FActorSpawnParameters Parameters;
    Parameters.Name = FName("Watched");
    const FVector Location(1, 2, 3);
    AActor* Actor = World->SpawnActor(AMeshActor::StaticClass(), &Location, nullptr, Parameters);
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    ASSERT_EQ(Recorder.Seen.size(), 1u);
    EXPECT_EQ(Recorder.Seen[0], "Watched at " + Location.ToString() + " not playing");
}

TEST_F(WorldObserver, IsToldNothingOnceRemovedOrForARefusedSpawn)
{
    World->SpawnActor(UNotAnActor::StaticClass());
    WorldObservers::Remove(&Recorder);
    World->SpawnActor(AMeshActor::StaticClass());
    EXPECT_TRUE(Recorder.Seen.empty());
}
} // namespace
