#pragma once

#include "gameframework/Character.h"
#include "object/Delegate.h"
#include "object/SubclassOf.h"

class ADemonicRifle;
class ADemonicShotgun;
class UCameraComponent;
class UFMODEvent;
class UGrappleComponent;
class UInputComponent;
class ULifeComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;

// The ranged weapons the player can hold.
DECLARE_ENUM(EWeaponType, uint8, WT_Shotgun = 0, WT_Rifle = 1)

// Use of the held item. Content raises it; the weapon component's fire operation listens.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUseItem);

// The player's first-person pawn: capsule, camera, arms mesh and a dash-capable movement component. It binds the
// named input, plays a sound on a further jump in the air, and passes its capsule's begin-overlaps on.
class AVARKENDOL_ProjectCharacter : public ACharacter
{
    DECLARE_CLASS(AVARKENDOL_ProjectCharacter, ACharacter)
  public:
    explicit AVARKENDOL_ProjectCharacter(const FObjectInitializer& Initializer);
    // Releases the bindings of OnUseItem.
    ~AVARKENDOL_ProjectCharacter() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    // Binds the named actions and axes; does not run the base version.
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    // Records the request, then plays DoubleJumpEvent when a jump has been made and the maximum is not reached.
    void Jump() override;

    USkeletalMeshComponent* GetMesh1P() const { return Mesh1P; }

    // Hands AmmoGiven × each gun's ration to the first ammunition component of the shotgun and of the rifle (any
    // amount, 0 and negative included; the product saturates at the 32-bit limits), then raises BP_OnAmmoPickup.
    // The melee weapon gets nothing.
    void PickUpAmmo(int32 AmmoGiven);

    // Events implemented by content.
    void BP_BonkWithMorningStar();
    void BP_OnAmmoPickup();
    void BP_OnSwitchWeapon();

    // First-person arms, seen only by the owning player; carries the weapon sockets.
    USkeletalMeshComponent* Mesh1P = nullptr;
    // The player's view; follows the control rotation.
    UCameraComponent* FirstPersonCameraComponent = nullptr;
    UGrappleComponent* GrappleComponent = nullptr;
    // Scale of the gamepad rate axes: degrees of look input per unit of rate per second.
    float TurnRateGamepad = 45.f;
    // Raised by content only.
    FOnUseItem OnUseItem;
    // The player's life, 50 of 50 unless content gives other defaults. Always there; content cannot replace it.
    ULifeComponent* lifeComponent = nullptr;
    // Multipliers of every amount PickUpAmmo hands to the shotgun and to the rifle.
    int32 RationAmmoSG = 1;
    int32 RationAmmoRf = 2;
    // For content's melee strike and animations; native code never reads them.
    int32 bonkCount = 2;
    bool AnimBlocker = false;
    // The weapon classes spawned at begin play; unset, or a class of another kind: no weapon.
    TSubclassOf<ADemonicShotgun> ShotgunDefault;
    TSubclassOf<ADemonicRifle> RifleDefault;
    TSubclassOf<AActor> MeleeDefault;
    // The weapons spawned at begin play, attached to the arms at "GripPoint", "Second" and "Melee"; none where
    // nothing was spawned. They belong to the world.
    ADemonicShotgun* Shotgun = nullptr;
    ADemonicRifle* Rifle = nullptr;
    AActor* Melee = nullptr;
    // Played once when a further jump is pressed in the air; none: silent.
    UFMODEvent* DoubleJumpEvent = nullptr;
    // Footstep sound for content's use; native code never plays it.
    UFMODEvent* FootStepEvent = nullptr;

  protected:
    // The ranged weapon in hand, kept by content; native code only gives the default.
    EWeaponType CurrentWeaponType = WT_Shotgun;

    // Bound by name to the capsule's begin-overlap. Reads OtherActor only.
    void OnCapsuleBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                               const FHitResult& SweepResult);

    void OnPrimaryActionPressed();
    // Move along the actor's forward (right) axis by Value; 0 adds nothing.
    void OnMoveForwardAxis(float Value);
    void OnMoveRightAxis(float Value);
    // Look input of Rate × TurnRateGamepad × the frame time.
    void OnTurnRateAxis(float Rate);
    void OnLookUpRateAxis(float Rate);
    // Nothing while dashing; releases a hook that is out; otherwise fires at what the camera looks at.
    void OnGrapplePressed();
    // Starts a dash on the dash movement component.
    void OnDashPressed();
    // Raises BP_OnSwitchWeapon; the weapon in hand is content's to change.
    void OnSwitchWeaponPressed();
    // PickUpAmmo with 2000.
    void OnDebugAmmoPressed();
    // 10 more life, under the life component's rule.
    void OnDebugHealthPressed();
    // Life to 0 at once: no clamp, no event.
    void OnDebugDeathPressed();
};
