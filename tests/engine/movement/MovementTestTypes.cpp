/*
 * Registers the movement test classes and implements the projectile actor, whose sphere is driven
 * by a projectile movement component. BeginPlay connects the component's bounce and stop events to
 * handlers that record them for the tests to read.
 */
#include "MovementTestTypes.h"

IMPLEMENT_CLASS(URecordingCharacterMovement, MOVEMENT_TEST_PACKAGE, nullptr, CLASS_None) {}
IMPLEMENT_CLASS(AMovementTestCharacter, MOVEMENT_TEST_PACKAGE, nullptr, CLASS_None) {}

AProjectileTestActor::AProjectileTestActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    Sphere->InitSphereRadius(5.f);
    Projectile = CreateDefaultSubobject<UProjectileMovementComponent>("Projectile");
    Projectile->SetUpdatedComponent(Sphere);
    // Without gravity a flight is a straight line at constant speed; tests that want a fall set
    // their own scale.
    Projectile->ProjectileGravityScale = 0.f;
}

void AProjectileTestActor::BeginPlay()
{
    Super::BeginPlay();
    Projectile->OnProjectileBounce.AddDynamic(this, &AProjectileTestActor::OnBounce);
    Projectile->OnProjectileStop.AddDynamic(this, &AProjectileTestActor::OnStop);
    // A zero vector means not set, and the velocity from the launch stays. Otherwise this replaces
    // it, which is why it follows Super::BeginPlay.
    if (!BeginPlayVelocity.IsZero())
    {
        Projectile->Velocity = BeginPlayVelocity;
    }
}

void AProjectileTestActor::OnBounce(const FHitResult&, const FVector& ImpactVelocity)
{
    BounceVelocities.push_back(ImpactVelocity);
}

void AProjectileTestActor::OnStop(const FHitResult&)
{
    ++Stops;
}

IMPLEMENT_CLASS(AProjectileTestActor, MOVEMENT_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&AProjectileTestActor::Projectile>("Projectile", CPF_BlueprintVisible)
        .Property<&AProjectileTestActor::BeginPlayVelocity>("BeginPlayVelocity", CPF_Edit)
        .Function<&AProjectileTestActor::OnBounce>("OnBounce", FUNC_Public, {"ImpactResult", "ImpactVelocity"})
        .Function<&AProjectileTestActor::OnStop>("OnStop", FUNC_Public, {"ImpactResult"});
}
