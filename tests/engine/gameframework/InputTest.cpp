/*
 * Feeds key and axis events to a player controller and checks which handlers run, in what order
 * and with what values. Events given through InputKey and InputAxis take effect when the next
 * frame is processed, or when a test processes the input stack itself. ATestPawn's calls are read
 * from the shared log; the character tests read movement, rotation and jump state instead. Key
 * state carries over from frame to frame, so the cases in a table build on one another and cannot
 * be reordered freely.
 */
#include "LogCapture.h"
#include "engine/gameframework/GameFixture.h"
#include "framework/CameraComponent.h"
#include "gameframework/PlayerCameraManager.h"
#include "gameframework/PlayerInput.h"

#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;

// Opens the "Pawns" map and keeps its controller and pawn. A fatal failure in SetUp makes the test
// framework skip the test body, so tests can use both pointers unchecked.
class Input : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_NE(Open("Pawns"), nullptr);
        PC = Controller();
        ASSERT_NE(PC, nullptr);
        Pawn = PC->GetPawn<ATestPawn>();
        ASSERT_NE(Pawn, nullptr);
        // Drops whatever was logged while the map opened, so a test that reads the log directly
        // sees only its own calls.
        FCallLog::Clear();
    }
    // The action calls of one frame (axis calls left out).
    FStrings ActionsOfFrame()
    {
        // Clearing before the frame is enough: events passed in earlier have only been queued, and
        // their handlers run in the frame below.
        FCallLog::Clear();
        Frames(1);
        FStrings Actions;
        for (const std::string& Entry : FCallLog::Get())
        {
            // A match at position 0 means the entry starts with the axis name. Anything else is
            // kept, including the tags that listeners log.
            if (Entry.rfind("MoveForward", 0) != 0 && Entry.rfind("Turn", 0) != 0)
            {
                Actions.push_back(Entry);
            }
        }
        return Actions;
    }
    FStrings AxisCallsOfFrame(const char* Axis)
    {
        FCallLog::Clear();
        Frames(1);
        FStrings Calls;
        for (const std::string& Entry : FCallLog::Get())
        {
            // Compares the start only, since the value follows the name, as in "Turn 0.500000".
            if (Entry.rfind(Axis, 0) == 0)
            {
                Calls.push_back(Entry);
            }
        }
        return Calls;
    }

    APlayerController* PC = nullptr;
    ATestPawn* Pawn = nullptr;
};

struct FKeyEvent
{
    const char* Key;
    EInputEvent Event;
};

// One step in a running sequence: keys still held from earlier cases stay held, so an empty event
// list is a meaningful case.
struct FActionCase
{
    const char* Why;
    std::vector<FKeyEvent> Events; // this frame's, after the previous cases' frames
    FStrings Expected;
};

TEST_F(Input, ActionHandlersRunInBindingOrder)
{
    // The fifth case leaves SpaceBar down, so the sixth starts with its release. That frame then
    // holds two releases and one press: each pressed binding runs once, and the released binding,
    // made last, runs twice.
    const FActionCase Cases[] = {
        {"one press calls both pressed bindings of the action, in binding order",
         {{"SpaceBar", IE_Pressed}},
         {"JumpPressed", "JumpPressedAgain"}},
        {"a held key is pressed once", {}, {}},
        {"a second press of a held key is no event", {{"SpaceBar", IE_Pressed}}, {}},
        {"release", {{"SpaceBar", IE_Released}}, {"JumpReleased"}},
        {"bindings run in their order, not in the order of the key events",
         {{"LeftMouseButton", IE_Pressed}, {"SpaceBar", IE_Pressed}},
         {"JumpPressed", "FirePressed", "JumpPressedAgain"}},
        {"a press and release within one frame call both",
         {{"SpaceBar", IE_Released}, {"SpaceBar", IE_Pressed}, {"SpaceBar", IE_Released}},
         {"JumpPressed", "JumpPressedAgain", "JumpReleased", "JumpReleased"}},
        {"another key mapped to the same action",
         {{"Gamepad_FaceButton_Bottom", IE_Pressed}},
         {"JumpPressed", "JumpPressedAgain"}},
        {"a key mapped to nothing", {{"Q", IE_Pressed}}, {}},
    };
    for (const FActionCase& Case : Cases)
    {
        // Adds the case's description to a failure message, as all cases share the same assertion.
        SCOPED_TRACE(Case.Why);
        for (const FKeyEvent& Event : Case.Events)
        {
            // True means the key is known, not that something happens: a repeated press and the
            // unmapped "Q" are accepted too.
            ASSERT_TRUE(PC->InputKey(Event.Key, Event.Event));
        }
        EXPECT_EQ(ActionsOfFrame(), Case.Expected);
    }
}

struct FAxisCase
{
    const char* Why;
    std::vector<FKeyEvent> Keys;
    float MouseX;
    FStrings Expected; // the axis calls of the frame
};

// The held keys add up from case to case: W gives 1, W with S gives 1 - 1 = 0, S alone gives -1,
// and releasing S returns to 0.
TEST_F(Input, AxisHandlersRunEveryFrameWithTheirValue)
{
    const FAxisCase Cases[] = {
        {"nothing held: called with 0", {}, 0.f, {"MoveForward 0.000000"}},
        {"a key's scale", {{"W", IE_Pressed}}, 0.f, {"MoveForward 1.000000"}},
        {"held keys are summed", {{"S", IE_Pressed}}, 0.f, {"MoveForward 0.000000"}},
        {"a negative scale", {{"W", IE_Released}}, 0.f, {"MoveForward -1.000000"}},
        {"an axis key's value", {{"S", IE_Released}}, 0.5f, {"MoveForward 0.000000"}},
    };
    for (const FAxisCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        for (const FKeyEvent& Event : Case.Keys)
        {
            ASSERT_TRUE(PC->InputKey(Event.Key, Event.Event));
        }
        ASSERT_TRUE(PC->InputAxis("MouseX", Case.MouseX));
        EXPECT_EQ(AxisCallsOfFrame("MoveForward"), Case.Expected);
        // This runs a second frame, so the mouse value has to hold until the next InputAxis call.
        // For 0.5 the entry is "Turn 0.500000".
        EXPECT_EQ(AxisCallsOfFrame("Turn"), FStrings{"Turn " + std::to_string(Case.MouseX)});
    }
}

TEST_F(Input, BindingWhoseObjectIsGoneIsNotCalled)
{
    UTestListener* Kept = NewObject<UTestListener>(Pawn);
    UTestListener* Gone = NewObject<UTestListener>(Pawn);
    Kept->Tag = "Kept";
    Gone->Tag = "Gone";
    // Bound ahead of Kept, which shows that a dead object is skipped without ending the run of
    // later bindings.
    Pawn->InputComponent->BindAction("Fire", IE_Pressed, Gone, &UTestListener::OnAction);
    Pawn->InputComponent->BindAction("Fire", IE_Pressed, Kept, &UTestListener::OnAction);
    // Marking alone is enough to silence the binding; it does not wait for a collection.
    Gone->MarkAsGarbage();

    PC->InputKey("LeftMouseButton", IE_Pressed);
    EXPECT_EQ(ActionsOfFrame(), (FStrings{"FirePressed", "Kept"}));
    // Also after the collector freed it.
    PC->InputKey("LeftMouseButton", IE_Released);
    // The key has to be released first, because pressing a held key again is no event.
    PC->InputKey("LeftMouseButton", IE_Pressed);
    EXPECT_EQ(ActionsOfFrame(), (FStrings{"FirePressed", "Kept"}));
}

// The pushed component sits above the pawn's and sees the key first. Its binding consumes the key
// by default, so neither of the pawn's two "Jump" handlers runs.
TEST_F(Input, PushedComponentConsumesKeysFromThoseBelow)
{
    UTestListener* Listener = NewObject<UTestListener>(PC);
    Listener->Tag = "Pushed";
    UInputComponent* Pushed = NewObject<UInputComponent>(PC);
    Pushed->BindAction("Jump", IE_Pressed, Listener, &UTestListener::OnAction);
    PC->PushInputComponent(Pushed);

    PC->InputKey("SpaceBar", IE_Pressed);
    EXPECT_EQ(ActionsOfFrame(), FStrings{"Pushed"});

    // A binding that does not consume leaves the key to the pawn.
    PC->InputKey("SpaceBar", IE_Released);
    // Lets the release be handled in a frame of its own, so what it logs is cleared before the
    // next check.
    Frames(1);
    Pushed->ActionBindings[0].bConsumeInput = false;
    PC->InputKey("SpaceBar", IE_Pressed);
    EXPECT_EQ(ActionsOfFrame(), (FStrings{"Pushed", "JumpPressed", "JumpPressedAgain"}));

    // After this the release reaches the pawn again, although the key was pressed while the
    // component was still on the stack.
    EXPECT_TRUE(PC->PopInputComponent(Pushed));
    PC->InputKey("SpaceBar", IE_Released);
    EXPECT_EQ(ActionsOfFrame(), FStrings{"JumpReleased"});
}

TEST_F(Input, WhilePausedOnlyBindingsThatExecuteWhenPausedRun)
{
    UInputComponent* Component = Pawn->InputComponent;
    // Index 1 relies on the order in which ATestPawn makes its bindings.
    Component->ActionBindings[1].bExecuteWhenPaused = true; // "Fire"
    TArray<UInputComponent*> Stack;
    Stack.Add(Component);
    PC->InputKey("SpaceBar", IE_Pressed);
    PC->InputKey("LeftMouseButton", IE_Pressed);
    // Processes the stack directly with the paused flag set instead of running a frame. The whole
    // log is compared below, so this also shows that the axis handlers stay silent during a pause.
    PC->PlayerInput->ProcessInputStack(GameInstance->GetInputSettings(), Stack, true);
    EXPECT_EQ(FCallLog::Get(), FStrings{"FirePressed"});
}

TEST_F(Input, BadKeysAreRefusedAndLogged)
{
    FLogCapture Log;
    UInputSettings* Settings = GameInstance->GetInputSettings();
    EXPECT_FALSE(Settings->AddActionMapping("Jump", "NoSuchKey"));
    EXPECT_TRUE(Log.Contains("action mapping \"Jump\": no key \"NoSuchKey\""));
    EXPECT_FALSE(Settings->AddAxisMapping("MoveForward", "Wheel", 1.f));
    EXPECT_TRUE(Log.Contains("axis mapping \"MoveForward\": no key \"Wheel\""));
    EXPECT_FALSE(PC->InputKey("NoSuchKey", IE_Pressed));
    EXPECT_TRUE(Log.Contains("cannot press key \"NoSuchKey\""));
    // "W" is a known key, but a button, so it cannot take an axis value; this differs from the
    // unknown names above.
    EXPECT_FALSE(PC->InputAxis("W", 1.f));
    EXPECT_TRUE(Log.Contains("\"W\" is not an axis key"));
    // Nothing of it reaches a handler.
    EXPECT_EQ(ActionsOfFrame(), FStrings{});
}

// The same preparation for the "Characters" map, whose pawn acts on input instead of logging it.
class CharacterInput : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_NE(Open("Characters"), nullptr);
        PC = Controller();
        ASSERT_NE(PC, nullptr);
        Character = PC->GetPawn<ATestCharacter>();
        ASSERT_NE(Character, nullptr);
    }
    APlayerController* PC = nullptr;
    ATestCharacter* Character = nullptr;
};

TEST_F(CharacterInput, MovementAndLookInputReachTheController)
{
    // The player start faces yaw 90: forward is +Y.
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 90.0, 1e-9);
    // The movement would consume the input and the jump request each frame: this test reads them as they arrive.
    Character->GetCharacterMovement()->SetComponentTickEnabled(false);

    PC->InputKey("W", IE_Pressed);
    PC->InputKey("D", IE_Pressed);
    Frames(1);
    const FVector Pending = Character->GetPendingMovementInputVector();
    EXPECT_NEAR(Pending.X, -1.0, 1e-6); // right of yaw 90 is -X
    EXPECT_NEAR(Pending.Y, 1.0, 1e-6);
    EXPECT_NEAR(Pending.Z, 0.0, 1e-6);
    // Consuming returns the pending vector and clears it, so the same input cannot move the
    // character twice.
    const FVector Consumed = Character->GetCharacterMovement()->ConsumeInputVector();
    EXPECT_TRUE(Consumed.Equals(Pending, 1e-9));
    EXPECT_TRUE(Character->GetPendingMovementInputVector().IsNearlyZero());

    // Mouse X of 2 turns by 2 × the yaw scale; mouse Y up (mapped with scale -1) looks up.
    PC->InputKey("W", IE_Released);
    PC->InputKey("D", IE_Released);
    PC->InputAxis("MouseX", 2.f);
    PC->InputAxis("MouseY", 1.f);
    Frames(1);
    const FRotator Control = PC->GetControlRotation();
    EXPECT_NEAR(Control.Yaw, 90.0 + 2.0 * PC->InputYawScale, 1e-4);
    // The mapping turns mouse Y 1 into -1. Since the result must be above 0, the pitch scale
    // itself has to be negative.
    EXPECT_NEAR(Control.Pitch, -1.0 * PC->InputPitchScale, 1e-4);
    EXPECT_GT(Control.Pitch, 0.0);
    // The pawn turns with the control yaw only; its camera takes the whole control rotation.
    EXPECT_NEAR(Character->GetActorRotation().Yaw, Control.Yaw, 1e-4);
    // If the capsule pitched as well, looking up would tilt the character's body.
    EXPECT_NEAR(Character->GetActorRotation().Pitch, 0.0, 1e-9);
    EXPECT_TRUE(Character->Camera->GetComponentRotation().Equals(Control, 1e-4));
    ASSERT_NE(PC->PlayerCameraManager, nullptr);
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraRotation().Equals(Control, 1e-4));
    EXPECT_TRUE(PC->PlayerCameraManager->GetCameraLocation().Equals(Character->Camera->GetComponentLocation()));

    // Pitch stops at the camera manager's limit (50 degrees a frame).
    PC->InputAxis("MouseY", 20.f);
    // The axis value holds over both frames. At 2.5 degrees per unit the first brings the pitch to
    // about 52.5 and the second would pass 100, so the limit applies.
    Frames(2);
    EXPECT_NEAR(PC->GetControlRotation().Pitch, PC->PlayerCameraManager->ViewPitchMax, 1e-4);

    // The jump binding reaches the character's jump state.
    PC->InputKey("SpaceBar", IE_Pressed);
    Frames(1);
    // The request is still set after the frame only because the movement's tick was switched off
    // above.
    EXPECT_TRUE(Character->bPressedJump);
    PC->InputKey("SpaceBar", IE_Released);
    Frames(1);
    // Releasing the key runs StopJumping, which withdraws the request without the movement's help.
    EXPECT_FALSE(Character->bPressedJump);
}
} // namespace
