/*
 * Drives the player character through simulated keys, axes and reflected calls, and checks what
 * comes out: component layout, input bindings, jump sounds, movement and look input, capsule
 * overlaps and content events. The tests open an arena first, since Player, Movement, Grapple, PC
 * and Content are used only after that. They then set keys or axes, run frames so that the input
 * is handled, and compare state. Tables of cases drive the jump, move and look tests; the move and
 * look tables share one arena, so what one case leaves behind matters to the next.
 */
#include "framework/CameraComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/InputComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "game/player/PlayerFixture.h"
#include "object/Event.h"
#include "object/ParamBlock.h"

#include <string>
#include <vector>

namespace
{
// Adds nothing to the fixture; its name becomes the suite name of the tests below.
class PlayerCharacter : public PlayerFixture
{
};

TEST_F(PlayerCharacter, BuildsItsComponentsWithTheirPlacement)
{
    ASSERT_NE(OpenArena(), nullptr);
    // Pointers are checked with ASSERT before they are used: a failed ASSERT leaves the test,
    // while a failed EXPECT would go on and read through null.
    UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
    ASSERT_NE(Capsule, nullptr);
    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 55.f);
    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 96.f);
    EXPECT_FLOAT_EQ(Player->TurnRateGamepad, 45.f);
    EXPECT_EQ(Player->JumpMaxCount, 1);

    UCameraComponent* Camera = Player->FirstPersonCameraComponent;
    ASSERT_NE(Camera, nullptr);
    EXPECT_EQ(Camera->GetFName(), FName("FirstPersonCamera"));
    EXPECT_EQ(Camera->GetAttachParent(), Capsule);
    // The tolerance is finer than float precision: -39.56 rounded to a float is off by about 1e-6,
    // so a placement that passed through float would fail here.
    EXPECT_TRUE(Camera->RelativeLocation.Equals(FVector(-39.56, 1.75, 64.0), 1e-9));
    EXPECT_TRUE(Camera->bUsePawnControlRotation);

    USkeletalMeshComponent* Arms = Player->Mesh1P;
    ASSERT_NE(Arms, nullptr);
    EXPECT_EQ(Arms->GetFName(), FName("CharacterMesh1P"));
    EXPECT_EQ(Arms->GetAttachParent(), Camera);
    EXPECT_TRUE(Arms->bOnlyOwnerSee);
    EXPECT_FALSE(Arms->bCastDynamicShadow);
    EXPECT_FALSE(Arms->CastShadow);
    EXPECT_TRUE(Arms->RelativeRotation.Equals(FRotator(1.9, -19.19, 5.2), 1e-9));
    EXPECT_TRUE(Arms->RelativeLocation.Equals(FVector(-0.5, -4.4, -155.7), 1e-9));

    ASSERT_NE(Grapple, nullptr);
    EXPECT_EQ(Grapple->GetFName(), FName("GrappleComponent"));
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    // The movement sub-object keeps the engine's name with the dash class, for content subclasses too.
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(Movement->GetFName(), ACharacter::CharacterMovementComponentName);
    EXPECT_EQ(Player->GetCharacterMovement(), Movement);

    // Content reads the arms through the reflected getter.
    UFunction* GetMesh1P = Player->FindFunction(FName("GetMesh1P"));
    ASSERT_NE(GetMesh1P, nullptr);
    // The block is laid out from the function itself. The call writes its return value into that
    // memory, so the block has to outlive ProcessEvent and is read only afterwards.
    FParamBlock Block(GetMesh1P);
    Player->ProcessEvent(GetMesh1P, Block.Data());
    EXPECT_EQ(Block.GetReturnValue<USkeletalMeshComponent*>(), Arms);
}

TEST_F(PlayerCharacter, BindsTheNamedInputInTableOrder)
{
    ASSERT_NE(OpenArena(), nullptr);
    UInputComponent* Input = Player->InputComponent;
    ASSERT_NE(Input, nullptr);
    const std::vector<std::pair<std::string, EInputEvent>> Actions = {
        {"Jump", IE_Pressed}, {"Jump", IE_Released},        {"PrimaryAction", IE_Pressed}, {"Grapple", IE_Pressed},
        {"Dash", IE_Pressed}, {"Debug_Health", IE_Pressed}, {"Debug_Death", IE_Pressed},
    };
    // The counts must agree before the loop, which uses one index for both lists; the order of the
    // bindings is part of what is checked.
    ASSERT_EQ(size_t(Input->GetNumActionBindings()), Actions.size());
    for (size_t I = 0; I < Actions.size(); ++I)
    {
        const FInputActionBinding& Binding = Input->GetActionBinding(int32(I));
        EXPECT_EQ(Binding.ActionName.ToString(), Actions[I].first) << I;
        EXPECT_EQ(Binding.KeyEvent, Actions[I].second) << I;
        EXPECT_TRUE(Binding.bConsumeInput);
        EXPECT_FALSE(Binding.bExecuteWhenPaused);
        EXPECT_EQ(Binding.ActionDelegate.GetObject(), Player);
    }
    // Compared as whole strings, so the spaces and slashes in these names count.
    const std::vector<std::string> Axes = {"Move Forward / Backward",   "Move Right / Left",
                                           "Turn Right / Left Mouse",   "Look Up / Down Mouse",
                                           "Turn Right / Left Gamepad", "Look Up / Down Gamepad"};
    ASSERT_EQ(size_t(Input->AxisBindings.Num()), Axes.size());
    for (size_t I = 0; I < Axes.size(); ++I)
    {
        EXPECT_EQ(Input->AxisBindings[I].AxisName.ToString(), Axes[I]) << I;
        EXPECT_EQ(Input->AxisBindings[I].AxisDelegate.GetObject(), Player);
    }
}

// One action in a scripted jump sequence; the sound count is checked after each.
enum class EJumpStep
{
    Press,         // "Jump" pressed, then a few frames up in the air
    ReflectedJump, // content calls the reflected Jump, then StopJumping
    Land,          // frames until the character stands again
};

// One entry of a sequence. PlaysAfter is a running total for the arena and not the plays of this
// step, so a silent step repeats the number before it.
struct FJumpStep
{
    // Shown in the trace when a check fails; empty for steps that only bring the character to the
    // next state.
    const char* Why;
    EJumpStep Step;
    int32 PlaysAfter; // DoubleJumpEvent plays so far
};

// A sequence run in one arena. Its steps build on each other, so adding or removing one changes
// what the later ones should expect.
struct FJumpCase
{
    int32 MaxCount;
    std::vector<FJumpStep> Steps;
};

TEST_F(PlayerCharacter, FurtherJumpInTheAirPlaysTheDoubleJumpSound)
{
    // With two jumps allowed: press 1 is silent, press 2 plays (1), press 3 is ignored. Landing
    // sets the count back, so the next two presses are a silent one and a play (2). After the
    // second landing one press is silent and the reflected Jump is again the second jump (3).
    const FJumpCase Cases[] = {
        {1,
         {{"the first jump is silent", EJumpStep::Press, 0},
          {"with one jump allowed, a press in the air is silent", EJumpStep::Press, 0},
          {"", EJumpStep::Land, 0},
          {"after landing the first jump is silent again", EJumpStep::Press, 0}}},
        {2,
         {{"the first jump is silent", EJumpStep::Press, 0},
          {"a press in the air after one jump plays once", EJumpStep::Press, 1},
          {"after both jumps a press is silent", EJumpStep::Press, 1},
          {"", EJumpStep::Land, 1},
          {"landing reset the count: silent", EJumpStep::Press, 1},
          {"and the second jump plays again", EJumpStep::Press, 2},
          {"", EJumpStep::Land, 2},
          {"", EJumpStep::Press, 2},
          {"content's Jump follows the same rule", EJumpStep::ReflectedJump, 3}}},
    };
    for (const FJumpCase& Case : Cases)
    {
        SCOPED_TRACE(Case.MaxCount);
        ASSERT_NE(OpenArena(), nullptr);
        Player->JumpMaxCount = Case.MaxCount;
        for (const FJumpStep& Step : Case.Steps)
        {
            SCOPED_TRACE(Step.Why);
            switch (Step.Step)
            {
            case EJumpStep::Press:
                Tap("SpaceBar");
                // Long enough to be off the ground and short enough not to have landed, so a
                // following Press step counts as a press in the air.
                Frames(5);
                EXPECT_FALSE(Player->bPressedJump) << "releasing \"Jump\" stops jumping";
                break;
            case EJumpStep::ReflectedJump:
                Player->ProcessEvent(Player->FindFunction(FName("Jump")), nullptr);
                // Jump only raises a flag that the movement update acts on. Without a frame in
                // between, StopJumping would clear it and no jump would happen.
                Frames(1);
                Player->ProcessEvent(Player->FindFunction(FName("StopJumping")), nullptr);
                Frames(5);
                break;
            case EJumpStep::Land:
                // The limit of 300 frames, 5 s at 60 frames per second, turns a character that
                // never lands into a failure instead of an endless loop.
                for (int32 I = 0; I < 300 && !Movement->IsMovingOnGround(); ++I)
                {
                    Frames(1);
                }
                ASSERT_TRUE(Movement->IsMovingOnGround());
                EXPECT_EQ(Player->JumpCurrentCount, 0);
                break;
            }
            EXPECT_EQ(Plays(Content->DoubleJumpEvent), Step.PlaysAfter);
        }
    }
}

// One key at one facing, with the world-space input it should give. A null Key means that nothing
// is pressed.
struct FMoveCase
{
    const char* Why;
    double Yaw; // the player's facing
    const char* Key;
    FVector Expected; // input direction
};

TEST_F(PlayerCharacter, MoveAxesAddInputAlongTheActorAxes)
{
    const FMoveCase Cases[] = {
        {"forward", 0.0, "W", FVector(1.0, 0.0, 0.0)},
        {"a negative value goes backward", 0.0, "S", FVector(-1.0, 0.0, 0.0)},
        {"right", 0.0, "D", FVector(0.0, 1.0, 0.0)},
        {"left", 0.0, "A", FVector(0.0, -1.0, 0.0)},
        {"no key: a value of 0 adds nothing", 0.0, nullptr, FVector()},
        {"the axes turn with the actor", 90.0, "W", FVector(0.0, 1.0, 0.0)},
    };
    ASSERT_NE(OpenArena(), nullptr);
    PC->InputYawScale = 1.f;
    // The facing reached so far. The mouse axis turns by an amount and not to an angle, so each
    // case sends only the difference: the last one sends 90 - 0 = 90.
    double Facing = 0.0;
    for (const FMoveCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        Axis("MouseX", float(Case.Yaw - Facing));
        Frames(1);
        // Back to 0 after one frame, or the player would turn by the same amount again in the
        // frames that follow.
        Axis("MouseX", 0.f);
        Facing = Case.Yaw;
        if (Case.Key)
        {
            Press(Case.Key);
        }
        Frames(1);
        // Needs a tolerance: at a yaw of 90 degrees the cosine comes out near 6e-17 and not
        // exactly 0.
        EXPECT_TRUE(Player->GetLastMovementInputVector().Equals(Case.Expected, 1e-9))
            << Player->GetLastMovementInputVector().ToString();
        if (Case.Key)
        {
            Release(Case.Key);
        }
        // A frame with the key up, so that the next case starts without this one's input; W still
        // held would cancel S.
        Frames(1);
    }
}

// One axis value held for one frame. The expected yaw and pitch are changes in degrees, not final
// angles.
struct FLookCase
{
    const char* Why;
    const char* Key;
    float Value;
    float FrameSeconds;
    double ExpectedYaw;
    double ExpectedPitch;
};

TEST_F(PlayerCharacter, LookAxesTurnTheControlRotation)
{
    ASSERT_NE(OpenArena(), nullptr);
    // One degree of control rotation per unit of look input, so the handlers' values show directly.
    PC->InputYawScale = 1.f;
    PC->InputPitchScale = 1.f;
    // Gamepad values are rates, scaled by 45 degrees per second and the frame time: -0.5 x 45 x
    // 0.02 = -0.45. Mouse values are already amounts, so -0.25 stays -0.25 even in a frame of 0.1
    // s.
    const FLookCase Cases[] = {
        {"a gamepad rate of 1 at 0.02 s is 1 x 45 x 0.02", "Gamepad_RightX", 1.f, 0.02f, 0.9, 0.0},
        {"the same for looking up", "Gamepad_RightY", 1.f, 0.02f, 0.0, 0.9},
        {"a negative rate turns the other way", "Gamepad_RightX", -0.5f, 0.02f, -0.45, 0.0},
        {"a rate of 0 adds nothing", "Gamepad_RightX", 0.f, 0.02f, 0.0, 0.0},
        {"the mouse passes its value unchanged", "MouseX", 0.5f, 1.f / 60.f, 0.5, 0.0},
        {"at any frame time", "MouseY", -0.25f, 0.1f, 0.0, -0.25},
    };
    for (const FLookCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // The rotation carries over from case to case, so only the difference across the frame is
        // compared.
        const FRotator Before = PC->GetControlRotation();
        Axis(Case.Key, Case.Value);
        Frames(1, Case.FrameSeconds);
        Axis(Case.Key, 0.f);
        const FRotator After = PC->GetControlRotation();
        // Normalising keeps a turn through 0 small: a difference of 359.55 degrees counts as
        // -0.45.
        EXPECT_NEAR(FRotator::NormalizeAxis(After.Yaw - Before.Yaw), Case.ExpectedYaw, 1e-5);
        EXPECT_NEAR(FRotator::NormalizeAxis(After.Pitch - Before.Pitch), Case.ExpectedPitch, 1e-5);
    }
}

TEST_F(PlayerCharacter, CapsuleOverlapsReachTheDispatchByName)
{
    ASSERT_NE(OpenArena(), nullptr);
    UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
    EXPECT_TRUE(Capsule->OnComponentBeginOverlap.Contains(Player, FName("OnCapsuleBeginOverlap")));

    // No actor, or an actor of no class the dispatch knows: nothing happens to the player.
    AActor* Other =
        GetWorld()->SpawnActor<ATestBlock>(ATestBlock::StaticClass(), FVector(0.0, 0.0, 5000.0), FRotator());
    // The block stands far above the player, so the broadcasts below are the only overlaps it
    // takes part in. No frame runs before the location is compared, so gravity cannot move the
    // player either.
    const FVector Location = Player->GetActorLocation();
    const FHitResult NoHit;
    Capsule->OnComponentBeginOverlap.Broadcast(Capsule, nullptr, nullptr, 0, false, NoHit);
    Capsule->OnComponentBeginOverlap.Broadcast(Capsule, Other, nullptr, 0, true, NoHit);
    EXPECT_TRUE(IsValid(Player));
    EXPECT_TRUE(IsValid(Other));
    EXPECT_TRUE(Player->GetActorLocation().Equals(Location, 1e-9));
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
}

TEST_F(PlayerCharacter, WithoutCapsuleBindsNothingAndKeepsPlaying)
{
    ASSERT_NE(OpenArena(), nullptr);
    const FTransform Where(FQuat::Identity, FVector(500.0, 0.0, 300.0), FVector::OneVector);
    // Spawning is deferred so that the capsule can go before FinishSpawning lets the actor begin
    // play.
    auto* Lone = GetWorld()->SpawnActorDeferred<AVARKENDOL_ProjectCharacter>(Content->Player, Where);
    ASSERT_NE(Lone, nullptr);
    Lone->GetCapsuleComponent()->DestroyComponent();
    // Collecting clears the pointer to the destroyed component, so the character really sees null
    // and not a dead object.
    CollectGarbage();
    ASSERT_EQ(Lone->GetCapsuleComponent(), nullptr);
    Lone->FinishSpawning(Where);
    EXPECT_TRUE(Lone->HasActorBegunPlay());

    // The player now controls it: every handler runs without the capsule.
    PC->Possess(Lone);
    ASSERT_EQ(PC->GetPawn(), Lone);
    // W stays down while jump, dash and grapple are tapped, so the move handler runs along with
    // the others.
    Press("W");
    Tap("SpaceBar");
    Tap("LeftShift");
    Tap("RightMouseButton");
    Frames(5);
    Release("W");
    EXPECT_TRUE(IsValid(Lone));
}

TEST_F(PlayerCharacter, UseItemFiresOnlyWhenContentRaisesIt)
{
    ASSERT_NE(OpenArena(), nullptr);
    auto* Listener = NewObject<UCallCounter>(Player);
    ASSERT_TRUE(Player->OnUseItem.AddDynamic(Listener, &UCallCounter::OnCall));
    Tap("LeftMouseButton");
    Frames(1);
    EXPECT_EQ(Listener->Calls, 0);
    Player->OnUseItem.Broadcast();
    EXPECT_EQ(Listener->Calls, 1);
}

TEST_F(PlayerCharacter, ContentEventsRunTheContentClassBodies)
{
    // Static so that the content body, a lambda that captures nothing, can reach it.
    static int32 SwitchCalls = 0;
    // Built once per process: a repeated run of this test uses the same class instead of creating
    // its path a second time. The counter is reset below for the same reason.
    static UClass* WithBody = []
    {
        UClass* Class = CreateContentClass("/Game/Tests/BP_PlayerWithEvents", FPlayerTestContent::Get().Player);
        SetContentFunctionBody(Class, FName("BP_OnSwitchWeapon"), [](UObject*, void*) { ++SwitchCalls; });
        return Class;
    }();
    SwitchCalls = 0;
    ASSERT_NE(OpenArena(WithBody), nullptr);
    Player->BP_OnSwitchWeapon();
    EXPECT_EQ(SwitchCalls, 1);
    // Events content leaves empty do nothing.
    Player->BP_OnAmmoPickup();
    Player->BP_BonkWithMorningStar();
    EXPECT_EQ(SwitchCalls, 1);
    for (const char* Name : {"BP_BonkWithMorningStar", "BP_OnAmmoPickup", "BP_OnSwitchWeapon"})
    {
        // Looked up on the native class and not on WithBody, whose body for the switch event would
        // hide the missing native one.
        const UFunction* Event = AVARKENDOL_ProjectCharacter::StaticClass()->FindFunctionByName(FName(Name));
        ASSERT_NE(Event, nullptr) << Name;
        EXPECT_EQ(Event->NativeFunc, nullptr) << Name;
        EXPECT_TRUE(Event->HasAllFunctionFlags(FUNC_Event | FUNC_BlueprintEvent | FUNC_Public)) << Name;
    }
}
} // namespace
