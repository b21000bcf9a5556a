/*
 * Gives the combat tests a monster and two listeners that write down what reaches them, for the
 * tests to read back afterwards. The recording monster still passes each launch on, so its
 * movement stays real. The listeners' handlers are registered by name for reflection, which lets
 * them be bound like content's own.
 */
#include "game/combat/MonsterPickUpTestTypes.h"

#include "framework/PrimitiveComponent.h"
#include "player/VARKENDOL_ProjectCharacter.h"

ARecordingMonster::ARecordingMonster(const FObjectInitializer& Initializer) : Super(Initializer) {}

void ARecordingMonster::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
    Launches.push_back({LaunchVelocity, bXYOverride, bZOverride});
    Super::LaunchCharacter(LaunchVelocity, bXYOverride, bZOverride);
}

IMPLEMENT_CLASS(ARecordingMonster, MONSTER_PICKUP_TEST_PACKAGE, nullptr, CLASS_None) {}

void UKickListener::OnKick(const FVector& CharaComingFrom)
{
    // Both pointers are optional; without them the entry holds Ready and 0. With a monster set, a
    // count of 0 on the first kick shows that the event came before the launch.
    Kicks.push_back({CharaComingFrom, Grapple ? Grapple->GetState() : EGrappleState::Ready,
                     Monster ? Monster->Launches.size() : 0});
}

IMPLEMENT_CLASS(UKickListener, MONSTER_PICKUP_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UKickListener::OnKick>("OnKick", FUNC_Public | FUNC_Final, {"CharaComingFrom"});
}

void UPickUpListener::OnPickUp(AVARKENDOL_ProjectCharacter* PickUpCharacter)
{
    PickedBy.push_back(PickUpCharacter);
}

void UPickUpListener::OnOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*, int32, bool,
                                const FHitResult&)
{
    Overlaps.push_back(OtherActor);
}

IMPLEMENT_CLASS(UPickUpListener, MONSTER_PICKUP_TEST_PACKAGE, nullptr, CLASS_None)
{
    // The names follow the order of the C++ parameters, including those OnOverlap leaves unnamed
    // and ignores.
    Builder.Function<&UPickUpListener::OnPickUp>("OnPickUp", FUNC_Public | FUNC_Final, {"PickUpCharacter"})
        .Function<&UPickUpListener::OnOverlap>(
            "OnOverlap", FUNC_Public | FUNC_Final,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}
