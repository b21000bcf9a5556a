/*
 * Actors built around one collision shape that log the collision notifications they get, so that a
 * test can check them afterwards. A subclass constructor creates its components and stores one in
 * Shape; the base BeginPlay then binds handlers to that component and to the actor itself. Each
 * handler appends one entry to Events, and Heard filters that list by name. The overlap handler
 * can also destroy actors or clear a mesh in the middle of the notification, as the flags ask.
 */
#include "CollisionTestTypes.h"

#include "framework/PrimitiveComponent.h"
#include "framework/StaticMeshComponent.h"

ACollisionTestActor::ACollisionTestActor(const FObjectInitializer& Initializer) : Super(Initializer) {}

// Handlers are bound after Super::BeginPlay, so a notification broadcast before or during that
// call leaves no entry in Events.
void ACollisionTestActor::BeginPlay()
{
    Super::BeginPlay();
    // The base constructor leaves Shape null; an actor of the base class itself therefore binds
    // only the actor-level events.
    if (Shape)
    {
        Shape->OnComponentBeginOverlap.AddDynamic(this, &ACollisionTestActor::OnShapeBeginOverlap);
        Shape->OnComponentEndOverlap.AddDynamic(this, &ACollisionTestActor::OnShapeEndOverlap);
        Shape->OnComponentHit.AddDynamic(this, &ACollisionTestActor::OnShapeHit);
    }
    OnActorHit.AddDynamic(this, &ACollisionTestActor::OnSelfHit);
    OnActorBeginOverlap.AddDynamic(this, &ACollisionTestActor::OnSelfBeginOverlap);
    OnActorEndOverlap.AddDynamic(this, &ACollisionTestActor::OnSelfEndOverlap);
}

void ACollisionTestActor::OnShapeBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                              int32, bool bFromSweep, const FHitResult& SweepResult)
{
    // Recorded before the reactions below, so the entry exists even if one of them destroys an
    // actor. It holds raw pointers that are not cleared here; after a collection they serve for
    // identity only.
    Events.push_back({"BeginOverlap", OtherActor, OtherComp, bFromSweep, SweepResult});
    if (bDestroyOtherOnOverlap && OtherActor)
    {
        OtherActor->Destroy();
    }
    if (bClearMeshOnOverlap)
    {
        // The lookup goes by class, not through Shape, so the flag has no effect on an actor
        // without a static mesh component.
        if (auto* Mesh = GetComponentByClass<UStaticMeshComponent>())
        {
            Mesh->SetStaticMesh(nullptr);
        }
    }
    // Destroying this actor comes last, so the mesh lookup above still works on an actor that has
    // not been destroyed by this handler.
    if (bDestroySelfOnOverlap)
    {
        Destroy();
    }
}

void ACollisionTestActor::OnShapeEndOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                                            int32)
{
    // An end of overlap brings no sweep or hit data, so both fields keep neutral values.
    Events.push_back({"EndOverlap", OtherActor, OtherComp, false, {}});
}

void ACollisionTestActor::OnShapeHit(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent* OtherComp, FVector,
                                     const FHitResult& Hit)
{
    Events.push_back({"ComponentHit", OtherActor, OtherComp, false, Hit});
}

void ACollisionTestActor::OnSelfHit(AActor*, AActor* OtherActor, FVector, const FHitResult& Hit)
{
    // The actor-level event has no component parameter, so the other component is read from the
    // hit result and is null when the hit names none.
    Events.push_back({"ActorHit", OtherActor, Hit.GetComponent(), false, Hit});
}

void ACollisionTestActor::OnSelfBeginOverlap(AActor*, AActor* OtherActor)
{
    Events.push_back({"ActorBeginOverlap", OtherActor, nullptr, false, {}});
}

void ACollisionTestActor::OnSelfEndOverlap(AActor*, AActor* OtherActor)
{
    Events.push_back({"ActorEndOverlap", OtherActor, nullptr, false, {}});
}

// The pointers refer to elements of Events, so they hold only until the next notification, which
// may reallocate the vector. Names must match exactly: "Overlap" finds neither "BeginOverlap" nor
// "EndOverlap", and an unheard name gives an empty list.
std::vector<const FHeardEvent*> ACollisionTestActor::Heard(const std::string& What) const
{
    std::vector<const FHeardEvent*> Found;
    for (const FHeardEvent& Event : Events)
    {
        if (Event.What == What)
        {
            Found.push_back(&Event);
        }
    }
    return Found;
}

// The name lists follow the parameter order of each handler, including parameters the definitions
// leave unnamed. Change a signature and its list together.
IMPLEMENT_CLASS(ACollisionTestActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder
        .Function<&ACollisionTestActor::OnShapeBeginOverlap>(
            "OnShapeBeginOverlap", FUNC_Public,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"})
        .Function<&ACollisionTestActor::OnShapeEndOverlap>(
            "OnShapeEndOverlap", FUNC_Public, {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex"})
        .Function<&ACollisionTestActor::OnShapeHit>("OnShapeHit", FUNC_Public,
                                                    {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"})
        .Function<&ACollisionTestActor::OnSelfHit>("OnSelfHit", FUNC_Public,
                                                   {"SelfActor", "OtherActor", "NormalImpulse", "Hit"})
        .Function<&ACollisionTestActor::OnSelfBeginOverlap>("OnSelfBeginOverlap", FUNC_Public,
                                                            {"OverlappedActor", "OtherActor"})
        .Function<&ACollisionTestActor::OnSelfEndOverlap>("OnSelfEndOverlap", FUNC_Public,
                                                          {"OverlappedActor", "OtherActor"});
}

ACollisionBoxActor::ACollisionBoxActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Box = CreateDefaultSubobject<UBoxComponent>("Box");
    // Without this assignment the base BeginPlay would bind nothing to the box.
    Shape = Box;
    SetRootComponent(Box);
}

IMPLEMENT_CLASS(ACollisionBoxActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACollisionBoxActor::Box>("Box", CPF_BlueprintVisible);
}

ACollisionSphereActor::ACollisionSphereActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Sphere = CreateDefaultSubobject<USphereComponent>("Sphere");
    Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
    Shape = Sphere;
    SetRootComponent(Sphere);
}

IMPLEMENT_CLASS(ACollisionSphereActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACollisionSphereActor::Sphere>("Sphere", CPF_BlueprintVisible);
}

ACollisionTwinActor::ACollisionTwinActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Sphere = CreateDefaultSubobject<USphereComponent>("Sphere");
    Sphere->InitSphereRadius(20.f);
    Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
    // Only the root sphere becomes Shape, so component events broadcast by Twin are not recorded.
    Shape = Sphere;
    SetRootComponent(Sphere);
    Twin = CreateDefaultSubobject<USphereComponent>("Twin");
    Twin->InitSphereRadius(20.f);
    Twin->SetCollisionProfileName(FName("BlockAllDynamic"));
    Twin->SetupAttachment(Sphere);
    // Relative to the root sphere. The centres are 30 apart and the radii add up to 20 + 20 = 40,
    // so the spheres interpenetrate by 10 along X at unit scale.
    Twin->RelativeLocation = FVector(30.0, 0.0, 0.0);
}

IMPLEMENT_CLASS(ACollisionTwinActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACollisionTwinActor::Sphere>("Sphere", CPF_BlueprintVisible)
        .Property<&ACollisionTwinActor::Twin>("Twin", CPF_BlueprintVisible);
}

ACollisionCapsuleActor::ACollisionCapsuleActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Capsule = CreateDefaultSubobject<UCapsuleComponent>("Capsule");
    Shape = Capsule;
    SetRootComponent(Capsule);
}

IMPLEMENT_CLASS(ACollisionCapsuleActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACollisionCapsuleActor::Capsule>("Capsule", CPF_BlueprintVisible);
}

ACollisionMeshActor::ACollisionMeshActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // No mesh asset is set here; a test has to assign one. This is also the component that
    // bClearMeshOnOverlap finds.
    Mesh = CreateDefaultSubobject<UStaticMeshComponent>("Mesh");
    Shape = Mesh;
    SetRootComponent(Mesh);
}

IMPLEMENT_CLASS(ACollisionMeshActor, COLLISION_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACollisionMeshActor::Mesh>("Mesh", CPF_BlueprintVisible);
}
