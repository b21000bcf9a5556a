/*
 * Checks what a health pick-up does when the player walks over it and when its Interact is called
 * by reflection. Each test calls Open first, which starts the arena, places a pick-up and wounds
 * the player. The outcome is then read from the player's life, the sound plays and the fixture's
 * event log. A use with a live character raises the event before the pick-up goes, while a null or
 * destroyed character removes it with no effect at all.
 */
#include "combat/LifeComponent.h"
#include "game/combat/MonsterPickUpFixture.h"

namespace
{
const FVector PickUpPlace(300.0, 0.0, 30.0);

class HealthPickUpFixture : public PickUpFixture
{
  protected:
    void Open()
    {
        ASSERT_NE(OpenArena(), nullptr);
        PickUp = Spawn<AHealthPickUp>(Combat->Health, PickUpPlace);
        ASSERT_NE(PickUp, nullptr);
        // Low enough that the content's 25 points fit under the maximum of 50: 20 + 25 gives 45,
        // so a full heal can't be mistaken for a capped one.
        Life()->hp = 20;
    }
    AHealthPickUp* PickUp = nullptr;
};

TEST_F(HealthPickUpFixture, WalkingOverItHealsThenItIsGone)
{
    Open();
    // The frame that removes it also collects it.
    TWeakObjectPtr<AHealthPickUp> Weak(PickUp);
    Press("W");
    // The walk ends as soon as the pick-up is gone; 60 frames is the limit, so a pick-up that is
    // never reached fails the test instead of hanging it.
    for (int32 I = 0; I < 60 && Weak.IsValid(); ++I)
    {
        Frames(1);
    }
    Release("W");
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_EQ(Life()->hp, 45);
    EXPECT_EQ(Plays(Combat->PickupSound), 1);
    EXPECT_EQ(Logged("BP_OnPlayerInteract"), 1);
    Frames(1);
    int32 Left = 0;
    GetWorld()->ForEachActor<AHealthPickUp>([&Left](AHealthPickUp*) { ++Left; });
    EXPECT_EQ(Left, 0);
}

TEST_F(HealthPickUpFixture, TheEventIsRaisedWhileThePickUpStillExists)
{
    Open();
    bool bValidAtEvent = false;
    UClass* Watching = CreateContentClass("/Game/Tests/BP_TestHealthWatching", Combat->Health);
    SetContentFunctionBody(Watching, FName("BP_OnPlayerInteract"),
                           [&bValidAtEvent](UObject* Self, void*) { bValidAtEvent = IsValid(Self); });
    ObjectRegistry::ProcessNewlyLoadedObjects();
    // Far from the player's path, so the reflected call below is what uses it, not an overlap.
    AHealthPickUp* Watched = Spawn<AHealthPickUp>(Watching, FVector(2000.0, 0.0, 30.0));
    CallReflected(Watched, "Interact", Player);
    EXPECT_TRUE(bValidAtEvent);
    EXPECT_FALSE(IsValid(Watched));
}

TEST_F(HealthPickUpFixture, ZeroStillCountsAsAUse)
{
    Open();
    PickUp->HPGiven = 0;
    CallReflected(PickUp, "Interact", Player);
    // LoseGainLife ran with 0: the player's life is unchanged, and the pick-up is used up all the same.
    EXPECT_EQ(Life()->hp, 20);
    EXPECT_EQ(Plays(Combat->PickupSound), 1);
    EXPECT_EQ(Logged("BP_OnPlayerInteract"), 1);
    EXPECT_FALSE(IsValid(PickUp));
}

struct FNoCharacterCase
{
    const char* Name;
    bool bDestroyFirst; // else null
};

class NoCharacter : public HealthPickUpFixture, public ::testing::WithParamInterface<FNoCharacterCase>
{
};

TEST_P(NoCharacter, RemovesThePickUpWithoutAnyEffect)
{
    Open();
    AVARKENDOL_ProjectCharacter* Target = Player;
    // Fetched before the player may be destroyed, so the later check reads the component that
    // belonged to it.
    ULifeComponent* TargetLife = Life();
    if (GetParam().bDestroyFirst)
    {
        Player->Destroy();
    }
    else
    {
        Target = nullptr;
    }
    CallReflected(PickUp, "Interact", Target);
    EXPECT_EQ(TargetLife->hp, 20);
    EXPECT_EQ(Plays(Combat->PickupSound), 0);
    EXPECT_EQ(Logged("BP_OnPlayerInteract"), 0);
    EXPECT_FALSE(IsValid(PickUp));
}

const FNoCharacterCase NoCharacterCases[] = {
    {"Null", false},
    {"Destroyed", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, NoCharacter, ::testing::ValuesIn(NoCharacterCases),
                         [](const ::testing::TestParamInfo<FNoCharacterCase>& Info) { return Info.param.Name; });
} // namespace
