#pragma once

#include "combat/Monster.h"
#include "object/Object.h"
#include "player/GrappleComponent.h"

#include <vector>

#define MONSTER_PICKUP_TEST_PACKAGE "/Script/MonsterPickUpTests"

class AVARKENDOL_ProjectCharacter;
class UPrimitiveComponent;
struct FHitResult;

// A monster that notes each launch it is given before the engine carries it out.
class ARecordingMonster : public AMonster
{
    DECLARE_CLASS(ARecordingMonster, AMonster)
  public:
    explicit ARecordingMonster(const FObjectInitializer& Initializer);
    void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride) override;

    struct FLaunch
    {
        FVector Velocity;
        bool bXYOverride = false;
        bool bZOverride = false;
    };
    std::vector<FLaunch> Launches;
};

// A content handler of a monster's OnGrappleKick: what it saw when the kick was raised.
class UKickListener : public UObject
{
    DECLARE_CLASS(UKickListener, UObject)
  public:
    void OnKick(const FVector& CharaComingFrom);

    UGrappleComponent* Grapple = nullptr;
    ARecordingMonster* Monster = nullptr;
    struct FSighting
    {
        FVector From;
        EGrappleState State = EGrappleState::Ready;
        size_t LaunchesBefore = 0;
    };
    std::vector<FSighting> Kicks;
};

// Content's handlers of a pick-up component: its OnPickUp, and a binding of its own on the sphere's begin-overlap.
class UPickUpListener : public UObject
{
    DECLARE_CLASS(UPickUpListener, UObject)
  public:
    void OnPickUp(AVARKENDOL_ProjectCharacter* PickUpCharacter);
    void OnOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                   int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult);

    std::vector<AVARKENDOL_ProjectCharacter*> PickedBy;
    std::vector<AActor*> Overlaps;
};
