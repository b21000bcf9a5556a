/*
 * Checks a character whose movement class is replaced in native code and whose jump limit comes
 * from a content class. SetUp creates BP_Jumper on top of ATestJumper, adds a map whose game mode
 * is AContentPawnGameMode and opens it. That game mode looks BP_Jumper up by path as its pawn
 * class, so the controller ends up with an ATestJumper that moves through a UTestMovement. The
 * counters in those two classes show whether the overrides were reached.
 */
#include "content/ClassFinder.h"
#include "engine/gameframework/GameFixture.h"
#include "framework/CapsuleComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "object/ContentClass.h"
#include "object/ParamBlock.h"

namespace
{
// Counts calls of the mode hook after the base has handled them.
class UTestMovement : public UCharacterMovementComponent
{
    DECLARE_CLASS(UTestMovement, UCharacterMovementComponent)
  public:
    explicit UTestMovement(const FObjectInitializer& Initializer) : Super(Initializer) {}
    void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode) override
    {
        Super::OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
        ++ModeChanges;
    }
    int32 ModeChanges = 0;
};

// Replaces its base's movement class, and counts the jumps requested through its override.
class ATestJumper : public ACharacter
{
    DECLARE_CLASS(ATestJumper, ACharacter)
  public:
    // The replacement has to travel in the initializer passed to the base, because the base's
    // constructor is what creates the movement component.
    explicit ATestJumper(const FObjectInitializer& Initializer)
        : Super(Initializer.SetDefaultSubobjectClass<UTestMovement>(ACharacter::CharacterMovementComponentName))
    {
    }
    void Jump() override
    {
        Super::Jump();
        ++JumpRequests;
    }
    int32 JumpRequests = 0;
};

// Takes its pawn from content, looked up once by path, as the game's game modes do.
class AContentPawnGameMode : public AGameModeBase
{
    DECLARE_CLASS(AContentPawnGameMode, AGameModeBase)
  public:
    explicit AContentPawnGameMode(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        // Static, so the lookup runs at the first construction only and later ones reuse its
        // result; the content class has to exist by then.
        static ConstructorHelpers::FClassFinder<APawn> PawnClass("/Game/FrameworkTests/BP_Jumper");
        DefaultPawnClass = PawnClass.Class;
    }
};
} // namespace

IMPLEMENT_CLASS(UTestMovement, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}
IMPLEMENT_CLASS(ATestJumper, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}
IMPLEMENT_CLASS(AContentPawnGameMode, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

namespace
{
class Character : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // SetUp runs for each test, but the class may still be registered from an earlier one and
        // is then reused.
        if (!ObjectRegistry::FindClass("/Game/FrameworkTests/BP_Jumper.BP_Jumper_C"))
        {
            UClass* Jumper = CreateContentClass("/Game/FrameworkTests/BP_Jumper", ATestJumper::StaticClass());
            Jumper->AddPropertyDefault("JumpMaxCount", "2");
        }
        GameInstance->AddMap("Jumpers", {AContentPawnGameMode::StaticClass(), nullptr});
        ASSERT_NE(Open("Jumpers"), nullptr);
        Jumper = Controller()->GetPawn<ATestJumper>();
        ASSERT_NE(Jumper, nullptr);
    }
    ATestJumper* Jumper = nullptr;
};

TEST_F(Character, ComponentsAndTheReplacedMovementClass)
{
    EXPECT_EQ(Jumper->GetClass()->GetName(), "BP_Jumper_C");
    UCapsuleComponent* Capsule = Jumper->GetCapsuleComponent();
    ASSERT_NE(Capsule, nullptr);
    EXPECT_EQ(Capsule->GetFName(), FName("CollisionCylinder"));
    EXPECT_EQ(Jumper->GetRootComponent(), Capsule);
    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 34.f);
    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 88.f);
    ASSERT_NE(Jumper->GetMesh(), nullptr);
    EXPECT_EQ(Jumper->GetMesh()->GetFName(), FName("CharacterMesh0"));
    EXPECT_EQ(Jumper->GetMesh()->GetAttachParent(), Capsule);

    auto* Movement = Jumper->GetCharacterMovement<UTestMovement>();
    ASSERT_NE(Movement, nullptr);
    // The name belongs to the subobject's slot and stays the same when another class fills it.
    EXPECT_EQ(Movement->GetFName(), FName("CharMoveComp"));
    EXPECT_EQ(Jumper->GetMovementComponent(), Movement);
    EXPECT_EQ(Movement->UpdatedComponent, Capsule);
    EXPECT_EQ(Movement->GetCharacterOwner(), Jumper);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_FLOAT_EQ(Movement->GravityScale, 1.f);
    EXPECT_FLOAT_EQ(Movement->AirControl, 0.05f);
    EXPECT_FLOAT_EQ(Movement->GroundFriction, 8.f);
    EXPECT_FLOAT_EQ(Movement->Mass, 100.f);

    // Content's default on the character; the native default is 1.
    EXPECT_EQ(Jumper->JumpMaxCount, 2);
    EXPECT_EQ(GameInstance->GetWorld()->SpawnActor<ATestCharacter>()->JumpMaxCount, 1);
}

TEST_F(Character, JumpRecordsTheRequestThroughTheOverride)
{
    // Starts away from 0, so that the reset done by Jump can be seen.
    Jumper->JumpKeyHoldTime = 0.3f;
    // A non-zero count shows two things: Jump leaves it alone, and StopJumping puts it back to 0.
    Jumper->JumpCurrentCount = 1;
    // As content calls it: by name, reaching the most-derived override.
    UFunction* Jump = Jumper->FindFunction("Jump");
    ASSERT_NE(Jump, nullptr);
    Jumper->ProcessEvent(Jump, nullptr);
    // Only ATestJumper::Jump adds to this, so 1 proves that the call by name reached the override.
    EXPECT_EQ(Jumper->JumpRequests, 1);
    EXPECT_TRUE(Jumper->bPressedJump);
    EXPECT_FLOAT_EQ(Jumper->JumpKeyHoldTime, 0.f);
    EXPECT_EQ(Jumper->JumpCurrentCount, 1); // the count is the movement's

    Jumper->ProcessEvent(Jumper->FindFunction("StopJumping"), nullptr);
    EXPECT_FALSE(Jumper->bPressedJump);
    EXPECT_EQ(Jumper->JumpCurrentCount, 0); // reset on the ground
}

// One call of SetMovementMode: what is asked for, whether the hook should run, and what the
// component should hold afterwards.
struct FModeCase
{
    EMovementMode Mode;
    uint8 Custom;
    bool bChanges;
    EMovementMode ExpectedMode;
    uint8 ExpectedCustom;
};

TEST_F(Character, SetMovementModeChangesOnlyOnADifferentMode)
{
    auto* Movement = Jumper->GetCharacterMovement<UTestMovement>();
    Movement->ModeChanges = 0;
    // The cases form a chain, each starting from the mode the one before it left. Asking for
    // custom mode 2 after 1 therefore counts as a change, while the second request for 1 does not.
    const FModeCase Cases[] = {
        {MOVE_Walking, 0, false, MOVE_Walking, 0},
        {MOVE_Walking, 3, false, MOVE_Walking, 0}, // a custom mode only counts with MOVE_Custom
        {MOVE_Falling, 0, true, MOVE_Falling, 0},
        {MOVE_Custom, 1, true, MOVE_Custom, 1},
        {MOVE_Custom, 1, false, MOVE_Custom, 1},
        {MOVE_Custom, 2, true, MOVE_Custom, 2},
        {MOVE_Walking, 0, true, MOVE_Walking, 0},
    };
    for (const FModeCase& Case : Cases)
    {
        const int32 Before = Movement->ModeChanges;
        Movement->SetMovementMode(Case.Mode, Case.Custom);
        EXPECT_EQ(Movement->ModeChanges - Before, Case.bChanges ? 1 : 0);
        EXPECT_EQ(Movement->MovementMode, Case.ExpectedMode);
        EXPECT_EQ(Movement->CustomMovementMode, Case.ExpectedCustom);
    }
}
} // namespace
