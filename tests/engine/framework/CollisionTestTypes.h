#pragma once

#include "framework/Actor.h"
#include "framework/BoxComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/SphereComponent.h"
#include "framework/StaticMeshComponent.h"

#include <string>
#include <vector>

#define COLLISION_TEST_PACKAGE "/Script/CollisionTests"

// One notification an actor heard.
struct FHeardEvent
{
    std::string What; // "BeginOverlap", "EndOverlap", "ComponentHit", "ActorHit", "ActorBeginOverlap" ...
    AActor* OtherActor = nullptr;
    UPrimitiveComponent* OtherComp = nullptr;
    bool bFromSweep = false;
    FHitResult Hit;
};

// An actor whose root is a shape; from BeginPlay it records every collision notification of its root and itself.
class ACollisionTestActor : public AActor
{
    DECLARE_CLASS(ACollisionTestActor, AActor)
  public:
    explicit ACollisionTestActor(const FObjectInitializer& Initializer);

    void BeginPlay() override;

    void OnShapeBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                             UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                             const FHitResult& SweepResult);
    void OnShapeEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                           int32 OtherBodyIndex);
    void OnShapeHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                    FVector NormalImpulse, const FHitResult& Hit);
    void OnSelfHit(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit);
    void OnSelfBeginOverlap(AActor* OverlappedActor, AActor* OtherActor);
    void OnSelfEndOverlap(AActor* OverlappedActor, AActor* OtherActor);

    // The events named What, in order.
    std::vector<const FHeardEvent*> Heard(const std::string& What) const;

    UPrimitiveComponent* Shape = nullptr;
    std::vector<FHeardEvent> Events;
    // Destroys the other actor when it begins to overlap this one.
    bool bDestroyOtherOnOverlap = false;
    // Destroys this actor when something begins to overlap it.
    bool bDestroySelfOnOverlap = false;
    // Takes the mesh off this actor's static mesh component when something begins to overlap it.
    bool bClearMeshOnOverlap = false;
};

class ACollisionBoxActor : public ACollisionTestActor
{
    DECLARE_CLASS(ACollisionBoxActor, ACollisionTestActor)
  public:
    explicit ACollisionBoxActor(const FObjectInitializer& Initializer);
    UBoxComponent* Box = nullptr;
};

// A sphere of radius 32 that blocks everything ("BlockAllDynamic") unless a test changes it.
class ACollisionSphereActor : public ACollisionTestActor
{
    DECLARE_CLASS(ACollisionSphereActor, ACollisionTestActor)
  public:
    explicit ACollisionSphereActor(const FObjectInitializer& Initializer);
    USphereComponent* Sphere = nullptr;
};

// Two blocking spheres of radius 20, the second attached 30 cm ahead of the root: they overlap each other.
class ACollisionTwinActor : public ACollisionTestActor
{
    DECLARE_CLASS(ACollisionTwinActor, ACollisionTestActor)
  public:
    explicit ACollisionTwinActor(const FObjectInitializer& Initializer);
    USphereComponent* Sphere = nullptr;
    USphereComponent* Twin = nullptr;
};

class ACollisionCapsuleActor : public ACollisionTestActor
{
    DECLARE_CLASS(ACollisionCapsuleActor, ACollisionTestActor)
  public:
    explicit ACollisionCapsuleActor(const FObjectInitializer& Initializer);
    UCapsuleComponent* Capsule = nullptr;
};

class ACollisionMeshActor : public ACollisionTestActor
{
    DECLARE_CLASS(ACollisionMeshActor, ACollisionTestActor)
  public:
    explicit ACollisionMeshActor(const FObjectInitializer& Initializer);
    UStaticMeshComponent* Mesh = nullptr;
};
