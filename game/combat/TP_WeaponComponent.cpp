/*
 * Links a weapon actor to the character who carries it and fires on that character's input.
 * AttachWeapon must run first: it stores the character and binds Fire to OnUseItem, and EndPlay
 * takes a binding off again. Fire checks the stored character anew on each shot, then handles the
 * projectile, the sound and the montage independently, so one that is not set does not stop the
 * others.
 */
#include "combat/TP_WeaponComponent.h"

#include "combat/VARKENDOL_ProjectProjectile.h"
#include "framework/AnimInstance.h"
#include "framework/AnimMontage.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/SoundBase.h"
#include "framework/World.h"
#include "gameframework/GameplayStatics.h"
#include "gameframework/PlayerCameraManager.h"
#include "gameframework/PlayerController.h"
#include "module/VARKENDOL_Project.h"
#include "player/VARKENDOL_ProjectCharacter.h"

namespace
{
const FName NAME_GripPoint("GripPoint");
} // namespace

UTP_WeaponComponent::UTP_WeaponComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    ProjectileClass = nullptr;
    // 100 cm ahead along the view and 10 cm above it, until content sets another offset.
    MuzzleOffset = FVector(100.0, 0.0, 10.0);
}

UTP_WeaponComponent::~UTP_WeaponComponent() = default;

void UTP_WeaponComponent::AttachWeapon(AVARKENDOL_ProjectCharacter* TargetCharacter)
{
    // Stored before the test, so passing null clears the owner and Fire then returns early.
    OwningCharacter = TargetCharacter;
    AActor* Weapon = GetOwner();
    if (!TargetCharacter || !Weapon)
    {
        return;
    }
    // Snapping puts the weapon exactly on the grip point and drops its former placement; the true
    // welds simulated bodies to the arms.
    Weapon->AttachToComponent(TargetCharacter->Mesh1P, FAttachmentTransformRules(EAttachmentRule::SnapToTarget, true),
                              NAME_GripPoint);
    TargetCharacter->OnUseItem.AddDynamic(this, &UTP_WeaponComponent::Fire);
}

void UTP_WeaponComponent::EndPlay(EEndPlayReason::Type)
{
    // The weak pointer gives null once the character is destroyed, and then there is no delegate
    // left to unbind from.
    if (AVARKENDOL_ProjectCharacter* Character = OwningCharacter.Get())
    {
        Character->OnUseItem.RemoveDynamic(this, &UTP_WeaponComponent::Fire);
    }
}

void UTP_WeaponComponent::Fire()
{
    AVARKENDOL_ProjectCharacter* Character = OwningCharacter.Get();
    const AActor* Weapon = GetOwner();
    if (!Character || !Character->GetController() || !Weapon)
    {
        return;
    }

    UClass* Class = ProjectileClass.Get();
    UWorld* World = GetWorld();
    // The cast gives null for a controller that is not a player's, such as an AI controller, so
    // such a character fires without a projectile.
    const auto* PlayerController = Cast<APlayerController>(Character->GetController());
    const APlayerCameraManager* CameraManager = PlayerController ? PlayerController->PlayerCameraManager : nullptr;
    // Without a camera to aim with there is no direction to shoot in; the sound and the montage still play.
    if (Class && World && CameraManager)
    {
        const FRotator SpawnRotation = CameraManager->GetCameraRotation();
        // The offset turns with the camera but starts at the weapon: for a weapon at the origin
        // and a level view, yaw 0 gives (100, 0, 10) and yaw 90 gives (0, 100, 10).
        const FVector SpawnLocation = Weapon->GetActorLocation() + SpawnRotation.RotateVector(MuzzleOffset);
        FActorSpawnParameters SpawnParameters;
        // A muzzle inside a wall gets the projectile shifted to a free spot nearby; if none is
        // found, nothing spawns, and the sound and the montage still follow.
        SpawnParameters.SpawnCollisionHandlingOverride =
            ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
        World->SpawnActor<AVARKENDOL_ProjectProjectile>(Class, SpawnLocation, SpawnRotation, SpawnParameters);
    }

    if (FireSound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, FireSound, Character->GetActorLocation(), FRotator::ZeroRotator,
                                              1.f, 1.f, 0.f, nullptr, nullptr, nullptr, nullptr);
    }
    // The arms may have no mesh component or no animation instance; either case skips only the
    // montage.
    UAnimInstance* AnimInstance = Character->Mesh1P ? Character->Mesh1P->GetAnimInstance() : nullptr;
    if (FireAnimation && AnimInstance)
    {
        // Plays at normal speed from the start; the final true stops other montages, so rapid
        // shots restart the animation instead of piling up.
        AnimInstance->Montage_Play(FireAnimation, 1.f, EMontagePlayReturnType::MontageLength, 0.f, true);
    }
}

IMPLEMENT_CLASS(UTP_WeaponComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final | FUNC_Public;
    Builder.Property<&UTP_WeaponComponent::ProjectileClass>("ProjectileClass", CPF_Edit | CPF_DisableEditOnInstance)
        .Property<&UTP_WeaponComponent::FireSound>("FireSound", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UTP_WeaponComponent::FireAnimation>("FireAnimation", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UTP_WeaponComponent::MuzzleOffset>("MuzzleOffset", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UTP_WeaponComponent::AttachWeapon>("AttachWeapon", Callable, {"TargetCharacter"})
        .Function<&UTP_WeaponComponent::EndPlay>("EndPlay", FUNC_Protected, {"EndPlayReason"})
        .Function<&UTP_WeaponComponent::Fire>("Fire", Callable);
}
