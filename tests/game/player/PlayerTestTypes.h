#pragma once

#include "framework/Actor.h"
#include "gameframework/Character.h"
#include "player/GrappleComponent.h"

#include <vector>

#define PLAYER_TEST_PACKAGE "/Script/PlayerTests"

class UBoxComponent;
class UGrappleComponent;
class UQuellmarkMovementComponent;

// A block of level geometry: a box that blocks everything, placed by its centre and half size.
class ATestBlock : public AActor
{
    DECLARE_CLASS(ATestBlock, AActor)
  public:
    explicit ATestBlock(const FObjectInitializer& Initializer);

    UBoxComponent* Box = nullptr;
};

// What a listener of the grapple's events saw when each was raised.
struct FGrappleSighting
{
    EGrappleState State = EGrappleState::Ready;
    float GravityScale = 0.f;
    float AirControl = 0.f;
    float GroundFriction = 0.f;
};

// Listens to a grapple component's two events by name, as content would.
class UGrappleListener : public UObject
{
    DECLARE_CLASS(UGrappleListener, UObject)
  public:
    void OnHit();
    void OnDestroyed();

    UGrappleComponent* Grapple = nullptr;
    UQuellmarkMovementComponent* Movement = nullptr;
    std::vector<FGrappleSighting> Hits;
    std::vector<FGrappleSighting> Destructions;

  private:
    FGrappleSighting Look() const;
};

// Releases the grapple from inside its hit notification, as a listener of content may.
class UGrappleReleaser : public UObject
{
    DECLARE_CLASS(UGrappleReleaser, UObject)
  public:
    void OnHit();
    UGrappleComponent* Grapple = nullptr;
};

// Counts the calls of a delegate without parameters.
class UCallCounter : public UObject
{
    DECLARE_CLASS(UCallCounter, UObject)
  public:
    void OnCall() { ++Calls; }
    int32 Calls = 0;
};

// A character that moves with the dash movement component but is not the player character.
class ADashOnlyCharacter : public ACharacter
{
    DECLARE_CLASS(ADashOnlyCharacter, ACharacter)
  public:
    explicit ADashOnlyCharacter(const FObjectInitializer& Initializer);
};
