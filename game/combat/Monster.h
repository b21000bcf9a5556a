#pragma once

#include "gameframework/Character.h"
#include "object/Delegate.h"

class UInputComponent;
class ULifeComponent;

// Raised on a monster by a grappling player who touches it, with the player's location.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGrappleKick, const FVector&, CharaComingFrom);

// The module's enemy character; content gives it its behaviour. A grappling player who flies into it kicks it
// away (the player character raises OnGrappleKick); content may also launch it with a force of its own.
class AMonster : public ACharacter
{
    DECLARE_CLASS(AMonster, ACharacter)
  public:
    explicit AMonster(const FObjectInitializer& Initializer);
    ~AMonster() override;

    // Binds KickMonster to the monster's own OnGrappleKick.
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    // The monster takes no player input.
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    // Launches the monster away from CharacterLocation: KickForce along the unit direction horizontally (none when
    // the two are within 0.01 cm), and KickForce × 0.01 upward whatever the direction.
    void KickMonster(const FVector& CharacterLocation);
    // Launches the monster with direction.X × force, direction.Y × force and force × 0.1 upward; direction is used
    // as given, its Z not at all.
    void KickMonsterCustom(float force, FVector direction);

    // The monster's health, the "LifeComponent" sub-object with the component's own defaults.
    ULifeComponent* lifeComponent = nullptr;
    // Horizontal launch speed of the grapple kick, cm/s.
    float KickForce = 0.f;
    FOnGrappleKick OnGrappleKick;
};
