/*
 * Checks that a pick-up sphere announces the first player to overlap it once, then drops its own
 * overlap handler, while overlaps by other actors leave it waiting. Open() spawns the carrier,
 * finds the sphere on it and binds one listener to both the pick-up announcement and the raw
 * overlap, so a test can compare the two counts. Tests call Open() first: Sphere and Listener are
 * null until then.
 */
#include "game/combat/MonsterPickUpFixture.h"

namespace
{
const FVector SpherePlace(300.0, 300.0, 60.0);
const FVector OnTheSphere(300.0, 300.0, 98.25);

class PickUpComponentFixture : public PickUpFixture
{
  protected:
    void Open()
    {
        ASSERT_NE(OpenArena(), nullptr);
        AActor* Carrier = Spawn<AActor>(Combat->SphereCarrier, SpherePlace);
        ASSERT_NE(Carrier, nullptr);
        Sphere = Carrier->GetComponentByClass<UTP_PickUpComponent>();
        ASSERT_NE(Sphere, nullptr);
        Listener = NewObject<UPickUpListener>(Carrier);
        ASSERT_TRUE(Sphere->OnPickUp.AddDynamic(Listener, &UPickUpListener::OnPickUp));
        ASSERT_TRUE(Sphere->OnComponentBeginOverlap.AddDynamic(Listener, &UPickUpListener::OnOverlap));
    }
    UTP_PickUpComponent* Sphere = nullptr;
    UPickUpListener* Listener = nullptr;
};

TEST_F(PickUpComponentFixture, ASphereOfThirtyTwoUnits)
{
    Open();
    EXPECT_EQ(Sphere->GetUnscaledSphereRadius(), 32.f);
}

TEST_F(PickUpComponentFixture, OtherActorsLeaveItListening)
{
    Open();
    ARecordingMonster* Monster = Spawn<ARecordingMonster>(Combat->Monster, FVector(3000.0, 3000.0, 300.0));
    // In and out again: one overlap by a non-player, which the raw overlap binding must hear while
    // nothing is announced.
    Monster->SetActorLocation(SpherePlace);
    Monster->SetActorLocation(FVector(3000.0, 3000.0, 300.0));
    ASSERT_EQ(Listener->Overlaps.size(), 1u);
    EXPECT_TRUE(Listener->PickedBy.empty());

    Touch(OnTheSphere);
    ASSERT_EQ(Listener->PickedBy.size(), 1u);
    EXPECT_EQ(Listener->PickedBy[0], Player);
}

TEST_F(PickUpComponentFixture, TheFirstPlayerOverlapIsAnnouncedOnceAndContentKeepsListening)
{
    Open();
    Touch(OnTheSphere);
    Touch(OnTheSphere);
    Touch(OnTheSphere);
    ASSERT_EQ(Listener->PickedBy.size(), 1u);
    EXPECT_EQ(Listener->PickedBy[0], Player);
    // Content's own binding on the same notification heard every touch.
    EXPECT_EQ(Listener->Overlaps.size(), 3u);
    EXPECT_FALSE(Sphere->OnComponentBeginOverlap.Contains(Sphere, FName("OnSphereBeginOverlap")));
}
} // namespace
