#pragma once

#include "gameframework/Character.h"
#include "object/Delegate.h"

class UCameraComponent;
class UFMODEvent;
class UGrappleComponent;
class UInputComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;

// The ranged weapons the player can hold.
enum EWeaponType : uint8
{
    WT_Shotgun = 0,
    WT_Rifle = 1,
};
DECLARE_ENUM(EWeaponType)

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
    float TurnRateGamepad = 0.f;
    // Raised by content only.
    FOnUseItem OnUseItem;
    // Played once when a further jump is pressed in the air; none: silent.
    UFMODEvent* DoubleJumpEvent = nullptr;
    // Footstep sound for content's use; native code never plays it.
    UFMODEvent* FootStepEvent = nullptr;

  protected:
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
};
