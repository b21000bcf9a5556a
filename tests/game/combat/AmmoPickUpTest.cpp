/*
 * Puts pick-ups in an arena and checks what a touch does to them. An ammunition pick-up becomes
 * inactive, loses its visual mesh, plays a sound and raises its event, and a timer later restores
 * it; a plain interactible is removed instead. Tests reach them by walking or moving the player
 * onto them, or by calling Interact through reflection as content does. The timed tests count in
 * quarter seconds from the touch, so the order of touches and frames decides which timer is due.
 * The remaining tests cover states in which a touch gives nothing or the pick-up does not come
 * back.
 */
#include "game/combat/MonsterPickUpFixture.h"

namespace
{
// Frames of a quarter second: the test pick-up's respawn delay of 0.5 s is two of them, exactly.
constexpr float QuarterSecond = 0.25f;
const FVector PickUpPlace(300.0, 0.0, 30.0);
// The same x and y as the pick-up, at the height the player is also given when moved back to the
// origin.
const FVector OnThePickUp(300.0, 0.0, 98.25);

class AmmoPickUpFixture : public PickUpFixture
{
  protected:
    void Open()
    {
        ASSERT_NE(OpenArena(), nullptr);
        PickUp = Spawn<AAmmoPickUp>(Combat->Ammo, PickUpPlace);
        ASSERT_NE(PickUp, nullptr);
        ASSERT_NE(PickUp->MeshComponent, nullptr);
    }
    // Shown and Hidden look at the mesh and not at IsActive, so a test can catch the two getting
    // out of step. With some other mesh set, both are false.
    bool Shown() const { return PickUp->MeshComponent->GetStaticMesh() == Combat->AmmoMesh; }
    bool Hidden() const { return PickUp->MeshComponent->GetStaticMesh() == nullptr; }
    void Quarters(int32 Count) { Frames(Count, QuarterSecond); }

    AAmmoPickUp* PickUp = nullptr;
};

TEST_F(AmmoPickUpFixture, WalkingOverItHidesItUntilItsDelayHasPassed)
{
    Open();
    EXPECT_TRUE(PickUp->IsActive);
    Press("W");
    // The limit of 60 frames turns a pick-up that is never reached into a failed check below
    // instead of an endless loop.
    for (int32 I = 0; I < 60 && PickUp->IsActive; ++I)
    {
        Frames(1);
    }
    Release("W");
    // Takes the player off the pick-up, so that its return is not mixed up with another touch.
    MovePlayer(FVector(0.0, 0.0, 98.25));

    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Plays(Combat->PickupSound), 1);
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
    // The collision box is not touched: only the visual mesh goes.
    EXPECT_EQ(PickUp->GetComponentByClass<UStaticMeshComponent>()->GetStaticMesh(), Combat->CollisionBox);

    // One quarter is 0.25 s, still short of the 0.5 s delay; the second quarter reaches it.
    Quarters(1);
    EXPECT_TRUE(Hidden());
    Quarters(1);
    EXPECT_TRUE(PickUp->IsActive);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(IsValid(PickUp));
    // The timer does not loop, and the respawn is silent.
    Quarters(8);
    EXPECT_TRUE(PickUp->IsActive);
    EXPECT_EQ(Plays(Combat->PickupSound), 1);
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
}

TEST_F(AmmoPickUpFixture, TouchWhileHiddenGivesNothingAndStartsNoTimer)
{
    Open();
    Touch(OnThePickUp);
    Quarters(1);
    Touch(OnThePickUp); // hidden: nothing, and no timer due at 0.75 s
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
    Quarters(1);
    ASSERT_TRUE(PickUp->IsActive);

    Touch(OnThePickUp); // used again at 0.5 s: back at 1.0 s
    EXPECT_EQ(Logged("BP_OnInterract"), 2);
    Quarters(1);
    // This is 0.75 s after the first touch. A timer started by the touch at 0.25 s would have
    // brought the pick-up back now.
    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_TRUE(Hidden());
    Quarters(1);
    EXPECT_TRUE(PickUp->IsActive);
}

TEST_F(AmmoPickUpFixture, BeforeBeginPlayATouchGivesNothing)
{
    ASSERT_NE(OpenArena(), nullptr);
    // Deferred spawning stops before BeginPlay, which leaves a pick-up that shows its mesh but is
    // not active yet. Interact has to go by the flag, and FinishSpawning then makes it active.
    PickUp = GetWorld()->SpawnActorDeferred<AAmmoPickUp>(Combat->Ammo, FTransform(PickUpPlace));
    ASSERT_NE(PickUp, nullptr);
    CallReflected(PickUp, "Interact", Player);
    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Plays(Combat->PickupSound), 0);
    EXPECT_EQ(Logged("BP_OnInterract"), 0);

    PickUp->FinishSpawning(FTransform(PickUpPlace));
    EXPECT_TRUE(PickUp->IsActive);
}

// One way for a used pick-up to stay away for good.
struct FNeverBackCase
{
    const char* Name;
    float TimeToRespawn;
    // False removes the mesh that the pick-up would put back on its return.
    bool bVisualMesh;
};

class NeverBack : public AmmoPickUpFixture, public ::testing::WithParamInterface<FNeverBackCase>
{
};

TEST_P(NeverBack, StaysHiddenAndInactiveYetTheUseIsHeard)
{
    const FNeverBackCase& Case = GetParam();
    Open();
    PickUp->TimeToRespawn = Case.TimeToRespawn;
    if (!Case.bVisualMesh)
    {
        PickUp->VisualMesh = nullptr;
    }
    Touch(OnThePickUp);
    // 12 quarters are 3 s, six times the usual delay of 0.5 s, so a late return would be seen as
    // well.
    Quarters(12);
    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Plays(Combat->PickupSound), 1);
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
}

// A delay of zero or less means no return, not an immediate one. The third case has a valid delay
// but no mesh to restore, and then the pick-up stays inactive too.
const FNeverBackCase NeverBackCases[] = {
    {"DelayZero", 0.f, true},
    {"DelayNegative", -1.f, true},
    {"NoVisualMesh", 0.5f, false},
};

// The names become part of the test names, so they must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NeverBack, ::testing::ValuesIn(NeverBackCases),
                         [](const ::testing::TestParamInfo<FNeverBackCase>& Info) { return Info.param.Name; });

TEST_F(AmmoPickUpFixture, RemovedBeforeItsTimerNothingIsCalled)
{
    Open();
    Touch(OnThePickUp);
    PickUp->Destroy();
    // The timers come due before the frame collects the pick-up.
    GetWorld()->GetTimerManager().Tick(1.f);
    // The pick-up is marked for destruction but not collected yet, so its fields can still be
    // read. The frames that follow may collect it, and nothing reads it after them.
    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_TRUE(Hidden());
    Quarters(4);
}

TEST_F(AmmoPickUpFixture, ContentSettingItActiveAgainGivesTwoTimers)
{
    Open();
    Touch(OnThePickUp); // t = 0: back at 0.5
    // A touch goes by IsActive and not by the mesh, so the touch at 0.25 s counts although the
    // pick-up is still hidden, and it starts a timer beside the one already waiting.
    SetProperty(PickUp, "IsActive", true);
    Quarters(1);
    Touch(OnThePickUp); // t = 0.25: back at 0.75
    EXPECT_EQ(Plays(Combat->PickupSound), 2);
    EXPECT_EQ(Logged("BP_OnInterract"), 2);
    Quarters(1);
    ASSERT_TRUE(Shown());
    // Content hides it again; the second timer brings it back.
    CallReflected(PickUp->MeshComponent, "SetStaticMesh", static_cast<UStaticMesh*>(nullptr));
    // Restores the used-up state by hand at 0.5 s, when the first timer has already fired. Only
    // the timer due at 0.75 s is left to undo it.
    SetProperty(PickUp, "IsActive", false);
    Quarters(1);
    EXPECT_TRUE(PickUp->IsActive);
    EXPECT_TRUE(Shown());
}

TEST_F(AmmoPickUpFixture, ContentCallWithoutACharacterDoesNothing)
{
    Open();
    // The cast gives the null pointer the type of the parameter; a bare nullptr would be deduced
    // as a type of its own.
    CallReflected(PickUp, "Interact", static_cast<AVARKENDOL_ProjectCharacter*>(nullptr));
    EXPECT_TRUE(PickUp->IsActive);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Plays(Combat->PickupSound), 0);
    EXPECT_EQ(Logged("BP_OnInterract"), 0);
}

TEST_F(AmmoPickUpFixture, ACharacterBeingDestroyedIsStillServed)
{
    Open();
    Player->Destroy();
    // No frame has run since Destroy, so the pointer can still be passed, and Interact must not
    // turn the character away for being destroyed.
    CallReflected(PickUp, "Interact", Player);
    EXPECT_FALSE(PickUp->IsActive);
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
}

TEST_F(AmmoPickUpFixture, WithoutAMeshComponentItIsNeverUsedUp)
{
    Open();
    // With no component to hide, a touch is refused as a whole: no sound, no event, and the
    // pick-up stays active.
    PickUp->MeshComponent = nullptr;
    Touch(OnThePickUp);
    EXPECT_TRUE(PickUp->IsActive);
    EXPECT_EQ(Plays(Combat->PickupSound), 0);
    EXPECT_EQ(Logged("BP_OnInterract"), 0);
}

TEST_F(PickUpFixture, AnInteractibleWithoutAnOverrideDisappearsOnTheFirstTouch)
{
    ASSERT_NE(OpenArena(), nullptr);
    AInteractible* Crate = Spawn<AInteractible>(Combat->Plain, PickUpPlace);
    ASSERT_NE(Crate, nullptr);
    // The frame that removes it also collects it.
    TWeakObjectPtr<AInteractible> Weak(Crate);
    Press("W");
    // The loop asks the weak pointer, because Crate itself must not be read once a frame has
    // collected it.
    for (int32 I = 0; I < 60 && Weak.IsValid(); ++I)
    {
        Frames(1);
    }
    Release("W");
    EXPECT_FALSE(Weak.IsValid());
    Frames(1);
    int32 Left = 0;
    GetWorld()->ForEachActor<AInteractible>([&Left](AInteractible*) { ++Left; });
    EXPECT_EQ(Left, 0);
}

TEST_F(PickUpFixture, ContentInteractingWithoutACharacterRemovesAPlainInteractible)
{
    ASSERT_NE(OpenArena(), nullptr);
    // Far from the player, so that the reflected call and not a touch removes it.
    AInteractible* Crate = Spawn<AInteractible>(Combat->Plain, FVector(2000.0, 0.0, 30.0));
    CallReflected(Crate, "Interact", static_cast<AVARKENDOL_ProjectCharacter*>(nullptr));
    EXPECT_FALSE(IsValid(Crate));
}

TEST_F(PickUpFixture, ContentInteractingRunsTheMostDerivedOverride)
{
    ASSERT_NE(OpenArena(), nullptr);
    AInteractible* PickUp = Spawn<AInteractible>(Combat->Ammo, FVector(2000.0, 0.0, 30.0));
    CallReflected(PickUp, "Interact", Player);
    // The base behaviour would have removed it. Still being valid, and having raised its event,
    // shows that the pick-up's own override ran.
    EXPECT_TRUE(IsValid(PickUp));
    EXPECT_EQ(Logged("BP_OnInterract"), 1);
}
} // namespace

// The amount goes to the character first, so content hears the character's pick-up before the pick-up's own event.
TEST_F(AmmoPickUpFixture, HandsItsAmountToTheCharacterBeforeItsOwnEvent)
{
    Open();
    FEventLog Events;
    Press("W");
    for (int32 I = 0; I < 60 && PickUp->IsActive; ++I)
    {
        Frames(1);
    }
    Release("W");
    ASSERT_FALSE(PickUp->IsActive);

    std::vector<std::string> Order;
    for (const FRaisedEvent& Event : Events.Events)
    {
        // Other content events may be raised on the way, so only the two whose order matters are
        // kept.
        if (Event.Name == "BP_OnAmmoPickup" || Event.Name == "BP_OnInterract")
        {
            Order.push_back(Event.Name + (Event.Object == Player ? " of the player" : " of the pick-up"));
        }
    }
    EXPECT_EQ(Order, (std::vector<std::string>{"BP_OnAmmoPickup of the player", "BP_OnInterract of the pick-up"}));
}
