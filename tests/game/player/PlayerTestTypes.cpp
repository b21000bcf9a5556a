/*
 * Helper classes for the player tests, registered under one script package with the functions that
 * delegates bind by name. The grapple listener takes a snapshot of grapple and movement values
 * inside each event, so a test can check afterwards what was already in effect when the event was
 * raised.
 */
#include "game/player/PlayerTestTypes.h"

#include "framework/BoxComponent.h"
#include "player/QuellmarkMovementComponent.h"

ATestBlock::ATestBlock(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Box = CreateDefaultSubobject<UBoxComponent>("Box");
    Box->SetCollisionProfileName(FName("BlockAll"));
    SetRootComponent(Box);
}

IMPLEMENT_CLASS(ATestBlock, PLAYER_TEST_PACKAGE, nullptr, CLASS_None) {}

FGrappleSighting UGrappleListener::Look() const
{
    FGrappleSighting Sighting;
    // An unset Grapple reads as Ready and an unset Movement leaves the three values at 0, so a
    // missing pointer looks like a real reading.
    Sighting.State = Grapple ? Grapple->GetState() : EGrappleState::Ready;
    if (Movement)
    {
        Sighting.GravityScale = Movement->GravityScale;
        Sighting.AirControl = Movement->AirControl;
        Sighting.GroundFriction = Movement->GroundFriction;
    }
    return Sighting;
}

void UGrappleListener::OnHit()
{
    Hits.push_back(Look());
}

void UGrappleListener::OnDestroyed()
{
    Destructions.push_back(Look());
}

IMPLEMENT_CLASS(UGrappleListener, PLAYER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UGrappleListener::OnHit>("OnHit", FUNC_Public | FUNC_Final, {})
        .Function<&UGrappleListener::OnDestroyed>("OnDestroyed", FUNC_Public | FUNC_Final, {});
}

void UGrappleReleaser::OnHit()
{
    Grapple->ReleaseGrapple();
}

IMPLEMENT_CLASS(UGrappleReleaser, PLAYER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UGrappleReleaser::OnHit>("OnHit", FUNC_Public | FUNC_Final, {});
}

IMPLEMENT_CLASS(UCallCounter, PLAYER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UCallCounter::OnCall>("OnCall", FUNC_Public | FUNC_Final, {});
}

// The class is swapped through the initializer because the base constructor creates the movement
// component under that name.
ADashOnlyCharacter::ADashOnlyCharacter(const FObjectInitializer& Initializer)
    : Super(
          Initializer.SetDefaultSubobjectClass<UQuellmarkMovementComponent>(ACharacter::CharacterMovementComponentName))
{
}

IMPLEMENT_CLASS(ADashOnlyCharacter, PLAYER_TEST_PACKAGE, nullptr, CLASS_None) {}
