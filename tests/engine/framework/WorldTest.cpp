/*
 * Takes one actor through spawn, tick and destroy, and expects the next tick to drop it from the
 * list.
 */
#include "FrameworkTestFixture.h"

TEST_F(WorldTest, SpawnTickDestroySmoke)
{
    ARecorderActor* Actor = World->SpawnActor<ARecorderActor>();
    ASSERT_NE(Actor, nullptr);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    World->Tick(0.5f);
    EXPECT_EQ(Actor->CompA->LastDeltaTime, 0.5f);
    EXPECT_TRUE(World->DestroyActor(Actor));
    World->Tick(0.5f);
    EXPECT_TRUE(World->GetActors().IsEmpty());
}
