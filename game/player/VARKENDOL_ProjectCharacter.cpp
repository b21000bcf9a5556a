#include "player/VARKENDOL_ProjectCharacter.h"

#include "framework/CameraComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/InputComponent.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/World.h"
#include "gameframework/GameplayStatics.h"
#include "module/VARKENDOL_Project.h"
#include "object/Event.h"
#include "player/GrappleComponent.h"
#include "player/QuellmarkMovementComponent.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

namespace
{
// Made once at start-up, before the class registers.
const FName NAME_BP_BonkWithMorningStar("BP_BonkWithMorningStar");
const FName NAME_BP_OnAmmoPickup("BP_OnAmmoPickup");
const FName NAME_BP_OnSwitchWeapon("BP_OnSwitchWeapon");
} // namespace

AVARKENDOL_ProjectCharacter::AVARKENDOL_ProjectCharacter(const FObjectInitializer& Initializer)
    : Super(
          Initializer.SetDefaultSubobjectClass<UQuellmarkMovementComponent>(ACharacter::CharacterMovementComponentName))
{
    // OnUseItem starts with no bindings.

    GetCapsuleComponent()->InitCapsuleSize(55.f, 96.f);

    TurnRateGamepad = 45.f;

    FirstPersonCameraComponent = CreateDefaultSubobject<UCameraComponent>("FirstPersonCamera");
    FirstPersonCameraComponent->SetupAttachment(GetCapsuleComponent());
    FirstPersonCameraComponent->SetRelativeLocation(FVector(-39.56, 1.75, 64.0));
    FirstPersonCameraComponent->bUsePawnControlRotation = true;

    Mesh1P = CreateDefaultSubobject<USkeletalMeshComponent>("CharacterMesh1P");
    Mesh1P->SetOnlyOwnerSee(true);
    Mesh1P->SetupAttachment(FirstPersonCameraComponent);
    Mesh1P->bCastDynamicShadow = false;
    Mesh1P->CastShadow = false;
    Mesh1P->SetRelativeRotation(FRotator(1.9, -19.19, 5.2));
    Mesh1P->SetRelativeLocation(FVector(-0.5, -4.4, -155.7));

    GrappleComponent = CreateDefaultSubobject<UGrappleComponent>("GrappleComponent");
}

AVARKENDOL_ProjectCharacter::~AVARKENDOL_ProjectCharacter()
{
    OnUseItem.Clear();
}

void AVARKENDOL_ProjectCharacter::BeginPlay()
{
    Super::BeginPlay();
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        Capsule->OnComponentBeginOverlap.AddDynamic(this, &AVARKENDOL_ProjectCharacter::OnCapsuleBeginOverlap);
    }
}

void AVARKENDOL_ProjectCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void AVARKENDOL_ProjectCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ACharacter::Jump);
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &ACharacter::StopJumping);
    PlayerInputComponent->BindAction("PrimaryAction", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::OnPrimaryActionPressed);
    PlayerInputComponent->BindAxis("Move Forward / Backward", this, &AVARKENDOL_ProjectCharacter::OnMoveForwardAxis);
    PlayerInputComponent->BindAxis("Move Right / Left", this, &AVARKENDOL_ProjectCharacter::OnMoveRightAxis);
    PlayerInputComponent->BindAxis("Turn Right / Left Mouse", this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis("Look Up / Down Mouse", this, &APawn::AddControllerPitchInput);
    PlayerInputComponent->BindAxis("Turn Right / Left Gamepad", this, &AVARKENDOL_ProjectCharacter::OnTurnRateAxis);
    PlayerInputComponent->BindAxis("Look Up / Down Gamepad", this, &AVARKENDOL_ProjectCharacter::OnLookUpRateAxis);
    PlayerInputComponent->BindAction("Grapple", IE_Pressed, this, &AVARKENDOL_ProjectCharacter::OnGrapplePressed);
    PlayerInputComponent->BindAction("Dash", IE_Pressed, this, &AVARKENDOL_ProjectCharacter::OnDashPressed);
}

void AVARKENDOL_ProjectCharacter::Jump()
{
    Super::Jump();
    // The base only records the request, so the count is that of the jumps already made.
    if (JumpCurrentCount == 0)
    {
        return;
    }
    if (JumpCurrentCount == JumpMaxCount)
    {
        return;
    }
    UFMODBlueprintStatics::PlayEventAtLocation(GetWorld(), DoubleJumpEvent, GetActorTransform(), true);
}

void AVARKENDOL_ProjectCharacter::BP_BonkWithMorningStar()
{
    RaiseEvent(this, NAME_BP_BonkWithMorningStar);
}

void AVARKENDOL_ProjectCharacter::BP_OnAmmoPickup()
{
    RaiseEvent(this, NAME_BP_OnAmmoPickup);
}

void AVARKENDOL_ProjectCharacter::BP_OnSwitchWeapon()
{
    RaiseEvent(this, NAME_BP_OnSwitchWeapon);
}

void AVARKENDOL_ProjectCharacter::OnCapsuleBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*,
                                                        int32, bool, const FHitResult&)
{
    if (!OtherActor)
    {
        return;
    }
}

void AVARKENDOL_ProjectCharacter::OnPrimaryActionPressed() {}

void AVARKENDOL_ProjectCharacter::OnMoveForwardAxis(float Value)
{
    if (Value != 0.f)
    {
        AddMovementInput(GetActorForwardVector(), Value, false);
    }
}

void AVARKENDOL_ProjectCharacter::OnMoveRightAxis(float Value)
{
    if (Value != 0.f)
    {
        AddMovementInput(GetActorRightVector(), Value, false);
    }
}

void AVARKENDOL_ProjectCharacter::OnTurnRateAxis(float Rate)
{
    AddControllerYawInput(Rate * TurnRateGamepad * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void AVARKENDOL_ProjectCharacter::OnLookUpRateAxis(float Rate)
{
    AddControllerPitchInput(Rate * TurnRateGamepad * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void AVARKENDOL_ProjectCharacter::OnGrapplePressed()
{
    if (!IsValid(GrappleComponent))
    {
        return;
    }
    // While dashing the press does nothing, not even a release.
    const UQuellmarkMovementComponent* Movement = Cast<UQuellmarkMovementComponent>(GetMovementComponent());
    if (IsValid(Movement) && Movement->IsCustomMovementMode(CMOVE_Dashing))
    {
        return;
    }
    const EGrappleState State = GrappleComponent->GetState();
    if (State == EGrappleState::Firing || State == EGrappleState::Attached)
    {
        GrappleComponent->ReleaseGrapple();
        return;
    }
    if (!IsValid(FirstPersonCameraComponent))
    {
        return;
    }
    const FVector Start = FirstPersonCameraComponent->GetComponentLocation();
    const FVector End = Start + FirstPersonCameraComponent->GetForwardVector() * 25000.0;
    FHitResult Hit;
    const bool bHit = GetWorld()->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
    const FVector Target = bHit ? Hit.Location : Hit.TraceEnd;
    GrappleComponent->FireGrapple(Target, FVector(-30.0, -30.0, 50.0));
}

void AVARKENDOL_ProjectCharacter::OnDashPressed()
{
    UQuellmarkMovementComponent* Movement = Cast<UQuellmarkMovementComponent>(GetMovementComponent());
    if (IsValid(Movement))
    {
        Movement->Dash();
    }
}

IMPLEMENT_CLASS(AVARKENDOL_ProjectCharacter, VARKENDOL_PACKAGE, "Game", CLASS_Config | CLASS_HasInstancedReference)
{
    Builder
        .Property<&AVARKENDOL_ProjectCharacter::Mesh1P>("Mesh1P", CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject |
                                                                      CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::FirstPersonCameraComponent>(
            "FirstPersonCameraComponent", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst |
                                              CPF_ExportObject | CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::GrappleComponent>(
            "GrappleComponent", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst |
                                    CPF_ExportObject | CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::TurnRateGamepad>(
            "TurnRateGamepad", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst)
        .Property<&AVARKENDOL_ProjectCharacter::OnUseItem>(
            "OnUseItem", CPF_BlueprintAssignable | CPF_BlueprintCallable | CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::DoubleJumpEvent>("DoubleJumpEvent", CPF_Edit)
        .Property<&AVARKENDOL_ProjectCharacter::FootStepEvent>("FootStepEvent", CPF_Edit)
        .Event<&AVARKENDOL_ProjectCharacter::BP_BonkWithMorningStar>("BP_BonkWithMorningStar", FUNC_Public, {})
        .Event<&AVARKENDOL_ProjectCharacter::BP_OnAmmoPickup>("BP_OnAmmoPickup", FUNC_Public, {})
        .Event<&AVARKENDOL_ProjectCharacter::BP_OnSwitchWeapon>("BP_OnSwitchWeapon", FUNC_Public, {})
        .Function<&AVARKENDOL_ProjectCharacter::GetMesh1P>(
            "GetMesh1P", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Final | FUNC_Public, {})
        .Function<&AVARKENDOL_ProjectCharacter::OnCapsuleBeginOverlap>(
            "OnCapsuleBeginOverlap", FUNC_Final | FUNC_Protected,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}

IMPLEMENT_ENUM(EWeaponType, VARKENDOL_PACKAGE, {{"WT_Shotgun", 0}, {"WT_Rifle", 1}})

IMPLEMENT_DYNAMIC_DELEGATE(FOnUseItem, VARKENDOL_PACKAGE)
