/*
 * Builds the player's pawn and turns named input into movement, grapple, ammunition and event
 * calls. The constructor makes the components and puts the dash-capable movement class in place of
 * the default one; begin play then hooks the capsule's overlaps and spawns the weapons that the
 * later handlers use. Ammunition runs from PickUpAmmo through each gun's ration to that gun's
 * ammunition component. The grapple is shared by two paths: the grapple press fires or releases
 * it, and touching a monster while it is attached kicks the monster and lets go. Weapon switching,
 * the melee strike and the pickup reaction are raised as events for content to implement.
 */
#include "player/VARKENDOL_ProjectCharacter.h"

#include "combat/AmmoComponent.h"
#include "combat/DemonicRifle.h"
#include "combat/DemonicShotgun.h"
#include "combat/Interactible.h"
#include "combat/LifeComponent.h"
#include "combat/Monster.h"
#include "combat/SaturatingMath.h"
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
// These strings must match the names registered with .Event at the end of the file, because
// RaiseEvent is given the event by name alone.
const FName NAME_BP_OnAmmoPickup("BP_OnAmmoPickup");
const FName NAME_BP_OnSwitchWeapon("BP_OnSwitchWeapon");

// The player's starting and maximum life.
constexpr int32 PlayerMaxLife = 50;
// Life given by "Debug_Health".
constexpr int32 DebugHealthGain = 10;
// Ammunition handed out by "Debug_Ammo", before the rations.
constexpr int32 DebugAmmoGiven = 2000;

// The capsule's radius and half height, cm.
constexpr float CapsuleRadius = 55.f;
// The half height includes the rounded ends, so the capsule is 2 × 96 = 192 cm tall and 2 × 55 =
// 110 cm wide.
constexpr float CapsuleHalfHeight = 96.f;
// The camera's place relative to the capsule, cm.
constexpr FVector CameraLocation(-39.56, 1.75, 64.0);
// The arms' place relative to the camera: rotation in degrees (pitch, yaw, roll) and location in cm.
constexpr FRotator ArmsRotation(1.9, -19.19, 5.2);
constexpr FVector ArmsLocation(-0.5, -4.4, -155.7);
// How far the grapple's aim reaches along the camera's forward axis, cm.
constexpr double GrappleTraceLength = 25000.0;
// Where a hook leaves from, in the player's frame, cm.
constexpr FVector GrappleHookOffset(-30.0, -30.0, 50.0);

// The arms mesh's sockets for the shotgun, the rifle and the melee weapon.
const FName NAME_GripPoint("GripPoint");
// The sockets live in the mesh asset, so renaming one there means changing the name here too.
const FName NAME_Second("Second");
const FName NAME_Melee("Melee");

// Spawns one actor of Class at the origin with default spawn parameters; nothing for an unset class.
AActor* SpawnWeapon(UWorld* World, UClass* Class)
{
    // The cast gives the null pointer a type, so that the call picks the SpawnActor overload that
    // takes a transform.
    return World && Class ? World->SpawnActor(Class, static_cast<const FTransform*>(nullptr), FActorSpawnParameters())
                          : nullptr;
}

// Takes the socket's transform, scale included, and welds the weapon's simulated bodies to the arms.
void AttachWeapon(AActor* Weapon, USkeletalMeshComponent* Arms, FName Socket)
{
    // A weapon that was not spawned arrives here as null and is skipped, so BeginPlay can pass all
    // three without checking them.
    if (IsValid(Weapon))
    {
        // The three rules are for location, rotation and scale. Since all of them snap to the
        // socket, it does not matter that the weapon was spawned at the origin.
        Weapon->AttachToComponent(Arms,
                                  FAttachmentTransformRules(EAttachmentRule::SnapToTarget,
                                                            EAttachmentRule::SnapToTarget,
                                                            EAttachmentRule::SnapToTarget, true),
                                  Socket);
    }
}

// Hands Amount to the gun's first ammunition component, if it has a gun and the gun has one.
void GiveAmmo(AActor* Gun, int32 Amount)
{
    // A null gun is an ordinary case: its class was left unset, or begin play has not run yet.
    if (!Gun)
    {
        return;
    }
    if (UAmmoComponent* Ammo = Gun->GetComponentByClass<UAmmoComponent>())
    {
        Ammo->GainAmmo(Amount);
    }
}
} // namespace

// The movement class has to be chosen in the initializer passed to the base, because the base
// constructor is what creates the movement component. In the body below it would be too late.
AVARKENDOL_ProjectCharacter::AVARKENDOL_ProjectCharacter(const FObjectInitializer& Initializer)
    : Super(
          Initializer.SetDefaultSubobjectClass<UQuellmarkMovementComponent>(ACharacter::CharacterMovementComponentName))
{
    // OnUseItem starts with no bindings.

    GetCapsuleComponent()->InitCapsuleSize(CapsuleRadius, CapsuleHalfHeight);

    FirstPersonCameraComponent = CreateDefaultSubobject<UCameraComponent>("FirstPersonCamera");
    FirstPersonCameraComponent->SetupAttachment(GetCapsuleComponent());
    FirstPersonCameraComponent->SetRelativeLocation(CameraLocation);
    // The camera takes yaw and pitch from the controller, so looking up or down tilts the view
    // without tilting the capsule. OnGrapplePressed relies on this when it aims along the camera's
    // forward axis.
    FirstPersonCameraComponent->bUsePawnControlRotation = true;

    Mesh1P = CreateDefaultSubobject<USkeletalMeshComponent>("CharacterMesh1P");
    Mesh1P->SetOnlyOwnerSee(true);
    // Hanging the arms on the camera keeps them, and the weapons in their sockets, fixed in the
    // view as it turns.
    Mesh1P->SetupAttachment(FirstPersonCameraComponent);
    // With shadows on, a pair of arms without a body could be seen on the ground and walls.
    Mesh1P->bCastDynamicShadow = false;
    Mesh1P->CastShadow = false;
    Mesh1P->SetRelativeRotation(ArmsRotation);
    Mesh1P->SetRelativeLocation(ArmsLocation);

    lifeComponent = CreateDefaultSubobject<ULifeComponent>("LifeComponent");
    lifeComponent->hpMax = PlayerMaxLife;
    // Copied from hpMax, so the maximum must be set first; the player then starts with 50 of 50.
    lifeComponent->hp = lifeComponent->hpMax;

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
        // AddDynamic binds by function name, so OnCapsuleBeginOverlap must stay registered under
        // that same name in the class registration below.
        Capsule->OnComponentBeginOverlap.AddDynamic(this, &AVARKENDOL_ProjectCharacter::OnCapsuleBeginOverlap);
    }

    // All three are spawned before any is attached.
    UWorld* World = GetWorld();
    // An unset class passes through as null: nothing is spawned, the cast gives null and the
    // member stays null, which AttachWeapon and GiveAmmo both accept.
    Shotgun = Cast<ADemonicShotgun>(SpawnWeapon(World, ShotgunDefault.Get()));
    Rifle = Cast<ADemonicRifle>(SpawnWeapon(World, RifleDefault.Get()));
    // No cast here, since any actor class may serve as the melee weapon.
    Melee = SpawnWeapon(World, MeleeDefault.Get());
    AttachWeapon(Shotgun, Mesh1P, NAME_GripPoint);
    AttachWeapon(Rifle, Mesh1P, NAME_Second);
    AttachWeapon(Melee, Mesh1P, NAME_Melee);
}

void AVARKENDOL_ProjectCharacter::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void AVARKENDOL_ProjectCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    // Jump is virtual, so binding the base's member still reaches the override below, with its
    // sound.
    PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &ACharacter::Jump);
    PlayerInputComponent->BindAction("Jump", IE_Released, this, &ACharacter::StopJumping);
    PlayerInputComponent->BindAction("PrimaryAction", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::OnPrimaryActionPressed);
    // Axis handlers run every frame with the current value, also when it is 0, unlike the action
    // handlers, which run once per press or release.
    PlayerInputComponent->BindAxis("Move Forward / Backward", this, &AVARKENDOL_ProjectCharacter::OnMoveForwardAxis);
    PlayerInputComponent->BindAxis("Move Right / Left", this, &AVARKENDOL_ProjectCharacter::OnMoveRightAxis);
    // Mouse values are already the distance moved in the frame, so they go to the controller
    // unscaled. The gamepad axes give a rate and need the frame time, hence their own handlers.
    PlayerInputComponent->BindAxis("Turn Right / Left Mouse", this, &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis("Look Up / Down Mouse", this, &APawn::AddControllerPitchInput);
    PlayerInputComponent->BindAxis("Turn Right / Left Gamepad", this, &AVARKENDOL_ProjectCharacter::OnTurnRateAxis);
    PlayerInputComponent->BindAxis("Look Up / Down Gamepad", this, &AVARKENDOL_ProjectCharacter::OnLookUpRateAxis);
    PlayerInputComponent->BindAction("Grapple", IE_Pressed, this, &AVARKENDOL_ProjectCharacter::OnGrapplePressed);
    PlayerInputComponent->BindAction("Dash", IE_Pressed, this, &AVARKENDOL_ProjectCharacter::OnDashPressed);
    PlayerInputComponent->BindAction("Switch_Weapon", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::OnSwitchWeaponPressed);
    // The strike is content's: the press raises the event itself.
    PlayerInputComponent->BindAction("MeleeStrike", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::BP_BonkWithMorningStar);
    PlayerInputComponent->BindAction("Debug_Ammo", IE_Pressed, this, &AVARKENDOL_ProjectCharacter::OnDebugAmmoPressed);
    PlayerInputComponent->BindAction("Debug_Health", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::OnDebugHealthPressed);
    PlayerInputComponent->BindAction("Debug_Death", IE_Pressed, this,
                                     &AVARKENDOL_ProjectCharacter::OnDebugDeathPressed);
}

void AVARKENDOL_ProjectCharacter::Jump()
{
    Super::Jump();
    // The base only records the request, so the count is that of the jumps already made.
    if (JumpCurrentCount == 0)
    {
        return;
    }
    // With JumpMaxCount 2, the press on the ground finds 0 and is silent, the press after the
    // first jump finds 1 and plays, and a third finds 2 and is silent, since no jump is left. With
    // JumpMaxCount 1 the sound does not play at all.
    if (JumpCurrentCount == JumpMaxCount)
    {
        return;
    }
    // The sound is placed where the player is at the press and does not follow; true starts it at
    // once.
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
    // The kick needs an attached hook. Touching a monster while the hook is still flying, or with
    // none out, changes nothing. Handlers receive the player's location, not the point of contact.
    if (AMonster* Monster = Cast<AMonster>(OtherActor))
    {
        // A monster is never an interactible, whether or not it was kicked.
        if (IsValid(GrappleComponent) && GrappleComponent->GetState() == EGrappleState::Attached)
        {
            // Every handler of the kick runs before the release.
            Monster->OnGrappleKick.Broadcast(GetActorLocation());
            GrappleComponent->ReleaseGrapple();
        }
        return;
    }
    // Touching is enough to interact; no key is involved. Any other kind of actor falls through
    // and is ignored.
    if (AInteractible* Interactible = Cast<AInteractible>(OtherActor))
    {
        Interactible->Interact(this);
    }
}

void AVARKENDOL_ProjectCharacter::OnPrimaryActionPressed() {}

void AVARKENDOL_ProjectCharacter::OnMoveForwardAxis(float Value)
{
    if (Value != 0.f)
    {
        // Inputs add up in the pawn until the movement component consumes them, so forward and
        // right together give a diagonal. The false keeps the input subject to the controller's
        // ignoring of move input.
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
    // Scaling by the frame time makes the turn independent of the frame rate: a full rate of 1 at
    // 60 frames per second adds 1 × 45 / 60 = 0.75 per frame, 45 over a second. World time follows
    // time dilation, so slow motion slows this turn too.
    AddControllerYawInput(Rate * TurnRateGamepad * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void AVARKENDOL_ProjectCharacter::OnLookUpRateAxis(float Rate)
{
    // Pitch uses the same scale as yaw; there is no separate look-up rate.
    AddControllerPitchInput(Rate * TurnRateGamepad * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void AVARKENDOL_ProjectCharacter::OnGrapplePressed()
{
    if (!IsValid(GrappleComponent))
    {
        return;
    }
    // While dashing the press does nothing, not even a release.
    const UQuellmarkMovementComponent* Movement = QuellmarkMovementOf(this);
    if (IsValid(Movement) && Movement->IsCustomMovementMode(CMOVE_Dashing))
    {
        return;
    }
    const EGrappleState State = GrappleComponent->GetState();
    // A hook still in flight counts as out, so a second press calls it back. Every other state
    // goes on to fire.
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
    // The ray starts at the camera, not at the hook's origin, so the aim is the centre of the
    // view. It reaches 25000 cm, which is 250 m.
    const FVector End = Start + FirstPersonCameraComponent->GetForwardVector() * GrappleTraceLength;
    FHitResult Hit;
    const bool bHit = GetWorld()->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
    // On a miss there is no impact point, so the far end of the ray becomes the target and the
    // hook is fired all the same.
    const FVector Target = bHit ? Hit.Location : Hit.TraceEnd;
    // The hook leaves from 30 cm behind, 30 cm left of and 50 cm above the player, while the aim
    // came from the camera. Passing a target point instead of a direction lets both lines meet
    // there.
    GrappleComponent->FireGrapple(Target, GrappleHookOffset);
}

void AVARKENDOL_ProjectCharacter::OnDashPressed()
{
    UQuellmarkMovementComponent* Movement = QuellmarkMovementOf(this);
    // Whether a dash may start now is decided inside Dash, which checks the active mode and the
    // cool-down; only a missing movement component is handled here.
    if (IsValid(Movement))
    {
        Movement->Dash();
    }
}

void AVARKENDOL_ProjectCharacter::PickUpAmmo(int32 AmmoGiven)
{
    // With the default rations of 1 and 2, a pickup of 10 gives the shotgun 10 and the rifle 20.
    // Saturation matters for huge amounts: 2000000000 × 2 stops at 2147483647 instead of wrapping
    // to a negative number.
    GiveAmmo(Shotgun, SaturatingMath::Multiply(AmmoGiven, RationAmmoSG));
    GiveAmmo(Rifle, SaturatingMath::Multiply(AmmoGiven, RationAmmoRf));
    // Raised after both guns have been served, so content that reads their ammunition sees the new
    // amounts. It is raised even when there is no gun.
    BP_OnAmmoPickup();
}

void AVARKENDOL_ProjectCharacter::OnSwitchWeaponPressed()
{
    BP_OnSwitchWeapon();
}

void AVARKENDOL_ProjectCharacter::OnDebugAmmoPressed()
{
    // Takes the ordinary pickup path, so the rations and the event apply: by default 2000 for the
    // shotgun and 4000 for the rifle.
    PickUpAmmo(DebugAmmoGiven);
}

void AVARKENDOL_ProjectCharacter::OnDebugHealthPressed()
{
    lifeComponent->LoseGainLife(DebugHealthGain);
}

void AVARKENDOL_ProjectCharacter::OnDebugDeathPressed()
{
    lifeComponent->hp = 0;
}

// Makes the members known to reflection. The strings are the names that content and by-name
// binding use, so changing one breaks whatever refers to it. CPF_BlueprintReadOnly lets content
// read a member but not assign it; members that content keeps itself, such as CurrentWeaponType
// and bonkCount, go without it.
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
        .Property<&AVARKENDOL_ProjectCharacter::CurrentWeaponType>("CurrentWeaponType",
                                                                   CPF_BlueprintVisible | CPF_Protected)
        .Property<&AVARKENDOL_ProjectCharacter::TurnRateGamepad>(
            "TurnRateGamepad", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst)
        .Property<&AVARKENDOL_ProjectCharacter::OnUseItem>(
            "OnUseItem", CPF_BlueprintAssignable | CPF_BlueprintCallable | CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::lifeComponent>(
            "lifeComponent", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst |
                                 CPF_ExportObject | CPF_InstancedReference)
        .Property<&AVARKENDOL_ProjectCharacter::RationAmmoSG>("RationAmmoSG", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::RationAmmoRf>("RationAmmoRf", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::bonkCount>("bonkCount", CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::AnimBlocker>("AnimBlocker", CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::ShotgunDefault>("ShotgunDefault", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::RifleDefault>("RifleDefault", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::MeleeDefault>("MeleeDefault", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AVARKENDOL_ProjectCharacter::Shotgun>("Shotgun", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AVARKENDOL_ProjectCharacter::Rifle>("Rifle", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AVARKENDOL_ProjectCharacter::Melee>("Melee", CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&AVARKENDOL_ProjectCharacter::DoubleJumpEvent>("DoubleJumpEvent", CPF_Edit)
        .Property<&AVARKENDOL_ProjectCharacter::FootStepEvent>("FootStepEvent", CPF_Edit)
        .Event<&AVARKENDOL_ProjectCharacter::BP_BonkWithMorningStar>("BP_BonkWithMorningStar", FUNC_Public, {})
        .Event<&AVARKENDOL_ProjectCharacter::BP_OnAmmoPickup>("BP_OnAmmoPickup", FUNC_Public, {})
        .Event<&AVARKENDOL_ProjectCharacter::BP_OnSwitchWeapon>("BP_OnSwitchWeapon", FUNC_Public, {})
        .Function<&AVARKENDOL_ProjectCharacter::GetMesh1P>(
            "GetMesh1P", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Final | FUNC_Public, {})
        .Function<&AVARKENDOL_ProjectCharacter::OnCapsuleBeginOverlap>(
            "OnCapsuleBeginOverlap", FUNC_Final | FUNC_Protected,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"})
        .Function<&AVARKENDOL_ProjectCharacter::PickUpAmmo>(
            "PickUpAmmo", FUNC_BlueprintCallable | FUNC_Final | FUNC_Public, {"AmmoGiven"});
}

IMPLEMENT_ENUM(EWeaponType, VARKENDOL_PACKAGE)

IMPLEMENT_DYNAMIC_DELEGATE(FOnUseItem, VARKENDOL_PACKAGE)
