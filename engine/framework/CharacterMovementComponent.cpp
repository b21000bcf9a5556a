/*
 * Keeps a character's movement mode and passes movement events on to that character. Setting the
 * updated component finds the owner, and initialization then chooses the default land mode if none
 * was set. Mode changes go through SetMovementMode, which notifies the character only when there
 * is an updated component and a valid owner. Custom movement is handed to the character, and
 * ticking adds nothing to the base class.
 */
#include "framework/CharacterMovementComponent.h"

#include "framework/Character.h"

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Asks for the InitializeComponent call, where the starting mode is chosen; without it the
    // mode could stay MOVE_None.
    bWantsInitializeComponent = true;
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    // Done after the base call so that PawnOwner belongs to the new component. A pawn that is not
    // a character gives null here, and HasValidData then fails.
    CharacterOwner = Cast<ACharacter>(PawnOwner);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
    // The custom sub-mode counts only under MOVE_Custom. Zeroing it otherwise makes a request for
    // (MOVE_Walking, 3) equal to (MOVE_Walking, 0), so it is not taken for a change.
    if (NewMovementMode != MOVE_Custom)
    {
        NewCustomMode = 0;
    }
    // Repeating the current mode notifies nobody, but going from custom mode 1 to custom mode 2
    // does count as a change.
    if (MovementMode == NewMovementMode && CustomMovementMode == NewCustomMode)
    {
        return;
    }
    // The old pair is saved before the fields are overwritten: the notification passes it on,
    // while handlers read the new mode from the fields.
    const EMovementMode PreviousMovementMode = MovementMode;
    const uint8 PreviousCustomMode = CustomMovementMode;
    MovementMode = NewMovementMode;
    CustomMovementMode = NewCustomMode;
    // Without valid data the mode is stored silently, and InitializeComponent later keeps it,
    // since it replaces only MOVE_None.
    if (HasValidData())
    {
        OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

bool UCharacterMovementComponent::HasValidData() const
{
    // IsValid also turns down an owner marked as garbage, which a plain null test would let
    // through.
    return UpdatedComponent && IsValid(CharacterOwner);
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    // Falling shares the walking limit; a mode that is neither ground nor falling gets 0, so a
    // custom mode must take its speed from elsewhere.
    return IsMovingOnGround() || IsFalling() ? MaxWalkSpeed : 0.f;
}

void UCharacterMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    if (MovementMode == MOVE_None && HasValidData())
    {
        // Goes through the setter instead of writing the field, so the character hears of the
        // change from MOVE_None.
        SetMovementMode(DefaultLandMovementMode);
    }
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
    if (CharacterOwner)
    {
        CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
    }
}

void UCharacterMovementComponent::PhysCustom(float DeltaTime, int32)
{
    if (CharacterOwner)
    {
        // The whole step goes to the character in one call; the second argument is not used.
        CharacterOwner->K2_UpdateCustomMovement(DeltaTime);
    }
}

void UCharacterMovementComponent::UpdateCharacterStateBeforeMovement(float) {}

// Names and numbers are listed by hand, so a mode added to the enum needs an entry here with the
// same value.
IMPLEMENT_ENUM(EMovementMode, "/Script/Engine",
               {{"MOVE_None", 0},
                {"MOVE_Walking", 1},
                {"MOVE_NavWalking", 2},
                {"MOVE_Falling", 3},
                {"MOVE_Swimming", 4},
                {"MOVE_Flying", 5},
                {"MOVE_Custom", 6},
                {"MOVE_MAX", 7}})

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine", nullptr, CLASS_None)
{
    // Writing the mode fields directly skips the sub-mode reset and the notification that
    // SetMovementMode gives.
    Builder.Property<&UCharacterMovementComponent::MovementMode>("MovementMode", CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::CustomMovementMode>("CustomMovementMode", CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::DefaultLandMovementMode>("DefaultLandMovementMode", CPF_Edit)
        .Property<&UCharacterMovementComponent::GravityScale>("GravityScale", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::MaxWalkSpeed>("MaxWalkSpeed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::JumpZVelocity>("JumpZVelocity", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::AirControl>("AirControl", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::GroundFriction>("GroundFriction", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::Mass>("Mass", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UCharacterMovementComponent::Acceleration>("Acceleration", CPF_None)
        .Property<&UCharacterMovementComponent::bJustTeleported>("bJustTeleported", CPF_None)
        .Property<&UCharacterMovementComponent::CharacterOwner>("CharacterOwner", CPF_None)
        .Function<&UCharacterMovementComponent::SetMovementMode>(
            "SetMovementMode", FUNC_BlueprintCallable | FUNC_Public, {"NewMovementMode", "NewCustomMode"})
        .Function<&UCharacterMovementComponent::IsFalling>(
            "IsFalling", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&UCharacterMovementComponent::IsMovingOnGround>(
            "IsMovingOnGround", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
