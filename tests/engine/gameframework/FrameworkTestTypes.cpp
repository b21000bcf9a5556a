/*
 * Implements the pawns, game modes and subsystem user that the framework tests play with, plus the
 * log they are observed through. A game mode names the pawn class to spawn, and that pawn binds
 * its handlers when it is handed an input component. ATestPawn's handlers append to the shared
 * log, while ATestCharacter's turn input into movement and control rotation. The order of
 * ATestPawn's bindings is part of what the tests check.
 */
#include "engine/gameframework/FrameworkTestTypes.h"

#include "framework/CameraComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/World.h"

// The log is a function-local static, built on first use and shared by the whole process. Entries
// therefore outlive a test unless Clear is called.
std::vector<std::string>& FCallLog::Get()
{
    static std::vector<std::string> Log;
    return Log;
}

IMPLEMENT_CLASS(UTestListener, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

ATestPawn::ATestPawn(const FObjectInitializer& Initializer) : Super(Initializer)
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>("Root"));
}

void ATestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    ++SetUpCount;
    // Both flags describe the moment of this call, and a later call overwrites them; SetUpCount
    // tells whether there was more than one.
    bSetUpBeforeBeginPlay = !HasActorBegunPlay();
    bWorldHadBegunPlayAtSetUp = GetWorld() && GetWorld()->HasBegunPlay();
    // Tests depend on this order: "Fire" sits between the two "Jump" presses to show that bindings
    // run in the order they were made, and it is reached by its index, 1.
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ATestPawn::OnJumpPressed);
    PlayerInputComponent->BindAction("Fire", IE_Pressed, this, &ATestPawn::OnFirePressed);
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ATestPawn::OnJumpPressedAgain);
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &ATestPawn::OnJumpReleased);
    PlayerInputComponent->BindAxis("MoveForward", this, &ATestPawn::OnMoveForward);
    PlayerInputComponent->BindAxis("Turn", this, &ATestPawn::OnTurn);
}

IMPLEMENT_CLASS(ATestPawn, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

ATestCharacter::ATestCharacter(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Camera = CreateDefaultSubobject<UCameraComponent>("FirstPersonCamera");
    Camera->SetupAttachment(GetCapsuleComponent());
    Camera->SetRelativeLocation(FVector(0.0, 0.0, 64.0));
    // The camera follows the whole control rotation, so it can pitch while the capsule stays
    // upright.
    Camera->bUsePawnControlRotation = true;
}

void ATestCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ACharacter::Jump);
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &ACharacter::StopJumping);
    PlayerInputComponent->BindAxis("MoveForward", this, &ATestCharacter::OnMoveForward);
    PlayerInputComponent->BindAxis("MoveRight", this, &ATestCharacter::OnMoveRight);
    PlayerInputComponent->BindAxis("Turn", this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis("LookUp", this, &APawn::AddControllerPitchInput);
}

void ATestCharacter::OnMoveForward(float Value)
{
    // Axis handlers also run with 0 when no key is held, so idle frames are dropped here.
    if (Value != 0.f)
    {
        // The direction is the actor's own, so the same key moves along +Y once the actor faces
        // yaw 90.
        AddMovementInput(GetActorForwardVector(), Value);
    }
}

void ATestCharacter::OnMoveRight(float Value)
{
    if (Value != 0.f)
    {
        AddMovementInput(GetActorRightVector(), Value);
    }
}

IMPLEMENT_CLASS(ATestCharacter, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ATestCharacter::Camera>("Camera", CPF_BlueprintVisible | CPF_InstancedReference);
}

ATestGameMode::ATestGameMode(const FObjectInitializer& Initializer) : Super(Initializer)
{
    DefaultPawnClass = ATestPawn::StaticClass();
}

IMPLEMENT_CLASS(ATestGameMode, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

ACharacterGameMode::ACharacterGameMode(const FObjectInitializer& Initializer) : Super(Initializer)
{
    DefaultPawnClass = ATestCharacter::StaticClass();
}

IMPLEMENT_CLASS(ACharacterGameMode, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

IMPLEMENT_CLASS(UTestWorldSubsystem, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&UTestWorldSubsystem::Value>("Value", CPF_Edit);
}

void ASubsystemUser::BeginPlay()
{
    Super::BeginPlay();
    // Stores what the lookup gives at this moment, so a test can tell later whether the subsystem
    // already existed when play began.
    FoundAtBeginPlay = GetWorld()->GetSubsystem<UTestWorldSubsystem>();
}

IMPLEMENT_CLASS(ASubsystemUser, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ASubsystemUser::FoundAtBeginPlay>("FoundAtBeginPlay", CPF_None);
}
