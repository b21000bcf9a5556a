/*
 * Builds a character from a capsule, a movement component and a mesh, and holds the jump request
 * between input and movement. Jump only records the request; the movement component reads it in
 * its next update, makes the jump and keeps the count. When the mode changes, the movement reports
 * back through OnMovementModeChanged, which clears the jump state on landing. A launch is also
 * only handed over and takes effect in a later update.
 */
#include "gameframework/Character.h"

#include "framework/CapsuleComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "object/Event.h"

const FName ACharacter::CapsuleComponentName("CollisionCylinder");
const FName ACharacter::MeshComponentName("CharacterMesh0");
const FName ACharacter::CharacterMovementComponentName("CharMoveComp");

ACharacter::ACharacter(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Created first because the movement component and the mesh below are both tied to it.
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
    CapsuleComponent->InitCapsuleSize(34.f, 88.f);
    CapsuleComponent->SetCollisionProfileName(FName("Pawn"));
    CapsuleComponent->CanCharacterStepUpOn = ECB_No;
    SetRootComponent(CapsuleComponent);

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
    if (CharacterMovement)
    {
        // Sets the field directly rather than through SetUpdatedComponent, so this line does not
        // fill in the movement's CharacterOwner.
        CharacterMovement->UpdatedComponent = CapsuleComponent;
    }

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
    if (Mesh)
    {
        Mesh->SetupAttachment(CapsuleComponent);
        Mesh->SetCollisionProfileName(FName("CharacterMesh"));
        Mesh->SetGenerateOverlapEvents(false);
    }
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
    return CharacterMovement;
}

void ACharacter::Jump()
{
    bPressedJump = true;
    JumpKeyHoldTime = 0.f;
}

void ACharacter::StopJumping()
{
    bPressedJump = false;
    // Releasing the key in the air leaves the jump count alone, so it does not give a jump back.
    ResetJumpState();
}

void ACharacter::ResetJumpState()
{
    bPressedJump = false;
    bWasJumping = false;
    JumpKeyHoldTime = 0.f;
    // The count goes back to 0 only off a fall. With JumpMaxCount 2, a character that has jumped
    // once and lets go in the air still has one jump left, not two.
    if (CharacterMovement && !CharacterMovement->IsFalling())
    {
        JumpCurrentCount = 0;
    }
}

void ACharacter::OnMovementModeChanged(EMovementMode, uint8)
{
    // The exception is a jump in progress: DoJump switches to falling while bPressedJump is set,
    // and a reset there would wipe the request and its hold time in the middle of the jump.
    if (!bPressedJump || !CharacterMovement || !CharacterMovement->IsFalling())
    {
        ResetJumpState();
    }
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    if (!CharacterMovement)
    {
        return;
    }
    // With a launch of (0, 0, 500), a current velocity of (300, 0, -200) and only bZOverride set,
    // the result is (300, 0, 500). Without bZOverride, Z would be 300.
    FVector FinalVelocity = LaunchVelocity;
    const FVector Current = CharacterMovement->Velocity;
    if (!bXYOverride)
    {
        FinalVelocity.X += Current.X;
        FinalVelocity.Y += Current.Y;
    }
    if (!bZOverride)
    {
        FinalVelocity.Z += Current.Z;
    }
    // The movement stores one pending velocity, so a second launch before its next update replaces
    // the first.
    CharacterMovement->Launch(FinalVelocity);
}

void ACharacter::K2_UpdateCustomMovement(float DeltaTime)
{
    // Raised by name: the string has to match the event registered at the end of the class
    // description.
    RaiseEvent(this, FName("K2_UpdateCustomMovement"), DeltaTime);
}

IMPLEMENT_CLASS(ACharacter, "/Script/Engine", nullptr, CLASS_None)
{
    // The jump limits can be edited, while the running jump state is read-only to Blueprints. The
    // cast on GetCharacterMovement picks the plain getter over the template of the same name.
    Builder.Property<&ACharacter::bPressedJump>("bPressedJump", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&ACharacter::JumpKeyHoldTime>("JumpKeyHoldTime", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&ACharacter::JumpMaxHoldTime>("JumpMaxHoldTime", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ACharacter::JumpMaxCount>("JumpMaxCount", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ACharacter::JumpCurrentCount>("JumpCurrentCount", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&ACharacter::bWasJumping>("bWasJumping", CPF_None)
        .Property<&ACharacter::Mesh>("Mesh", CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst |
                                                 CPF_ExportObject | CPF_InstancedReference)
        .Property<&ACharacter::CharacterMovement>("CharacterMovement", CPF_BlueprintVisible | CPF_BlueprintReadOnly |
                                                                           CPF_EditConst | CPF_ExportObject |
                                                                           CPF_InstancedReference)
        .Property<&ACharacter::CapsuleComponent>("CapsuleComponent", CPF_BlueprintVisible | CPF_BlueprintReadOnly |
                                                                         CPF_EditConst | CPF_ExportObject |
                                                                         CPF_InstancedReference)
        .Function<&ACharacter::Jump>("Jump", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&ACharacter::StopJumping>("StopJumping", FUNC_BlueprintCallable | FUNC_Public, {})
        .Function<&ACharacter::GetMesh>("GetMesh",
                                        FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&ACharacter::GetCapsuleComponent>(
            "GetCapsuleComponent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<static_cast<UCharacterMovementComponent* (ACharacter::*)() const>(&ACharacter::GetCharacterMovement)>(
            "GetCharacterMovement", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {})
        .Function<&ACharacter::LaunchCharacter>("LaunchCharacter", FUNC_BlueprintCallable | FUNC_Public,
                                                {"LaunchVelocity", "bXYOverride", "bZOverride"})
        .Event<&ACharacter::K2_UpdateCustomMovement>("K2_UpdateCustomMovement", FUNC_Public, {"DeltaTime"});
}
