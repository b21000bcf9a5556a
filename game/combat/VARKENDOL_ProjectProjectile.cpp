/*
 * Builds a projectile out of a collision sphere and a movement component, and passes its motion on
 * to loose physics objects. The constructor makes the sphere both the root and the component that
 * the movement drives, so a blocking hit on the sphere can bounce the actor and also reach OnHit.
 * OnHit decides which hits end the flight; after the others the projectile flies on until its life
 * span runs out. The class block at the end publishes the components and the handler by name.
 */
#include "combat/VARKENDOL_ProjectProjectile.h"

#include "framework/SphereComponent.h"
#include "module/VARKENDOL_Project.h"
#include "movement/ProjectileMovementComponent.h"

namespace
{
constexpr float CollisionRadius = 5.f;       // cm
constexpr float LaunchSpeed = 3000.f;        // cm/s, also the speed limit
constexpr float LifeSpanSeconds = 3.f;       // s
// At the launch speed of 3000 cm/s this makes 300000 kg cm/s, enough to change the speed of a 100
// kg body by 3000 cm/s.
constexpr double ImpulsePerVelocity = 100.0; // impulse (kg cm/s) per cm/s of the projectile's velocity
} // namespace

AVARKENDOL_ProjectProjectile::AVARKENDOL_ProjectProjectile(const FObjectInitializer& Initializer) : Super(Initializer)
{
    CollisionComp = CreateDefaultSubobject<USphereComponent>("SphereComp");
    CollisionComp->InitSphereRadius(CollisionRadius);
    CollisionComp->BodyInstance.CollisionProfileName = FName("Projectile");
    // AddDynamic finds the handler by its name, so OnHit must stay registered in the class block
    // below.
    CollisionComp->OnComponentHit.AddDynamic(this, &AVARKENDOL_ProjectProjectile::OnHit);
    // Characters can neither walk on it nor step up onto it.
    CollisionComp->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
    CollisionComp->CanCharacterStepUpOn = ECB_No;
    RootComponent = CollisionComp;

    ProjectileMovement = CreateDefaultSubobject<UProjectileMovementComponent>("ProjectileComp");
    ProjectileMovement->UpdatedComponent = CollisionComp;
    ProjectileMovement->InitialSpeed = LaunchSpeed;
    ProjectileMovement->MaxSpeed = LaunchSpeed;
    ProjectileMovement->bRotationFollowsVelocity = true;
    ProjectileMovement->bShouldBounce = true;

    // The engine destroys the actor when this time is up, which ends a projectile that never meets
    // a simulating body.
    InitialLifeSpan = LifeSpanSeconds;
}

AVARKENDOL_ProjectProjectile::~AVARKENDOL_ProjectProjectile() = default;

void AVARKENDOL_ProjectProjectile::OnHit(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                         FVector, const FHitResult&)
{
    if (!OtherActor || OtherActor == this || !OtherComp || !OtherComp->IsSimulatingPhysics())
    {
        return;
    }
    // The push acts at the projectile's location rather than at the body's centre, so it can spin
    // the body as well as move it.
    OtherComp->AddImpulseAtLocation(GetVelocity() * ImpulsePerVelocity, GetActorLocation());
    Destroy();
}

IMPLEMENT_CLASS(AVARKENDOL_ProjectProjectile, VARKENDOL_PACKAGE, "Game", CLASS_Config | CLASS_HasInstancedReference)
{
    constexpr EPropertyFlags Component = CPF_EditConst | CPF_InstancedReference | CPF_ExportObject;
    Builder
        .Property<&AVARKENDOL_ProjectProjectile::CollisionComp>("CollisionComp",
                                                                CPF_Edit | CPF_DisableEditOnInstance | Component)
        .Property<&AVARKENDOL_ProjectProjectile::ProjectileMovement>(
            "ProjectileMovement", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | Component)
        .Function<&AVARKENDOL_ProjectProjectile::OnHit>("OnHit", FUNC_Final | FUNC_Public,
                                                        {"HitComp", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
}
