/*
 * Checks where a cable's two ends lie while its end is free, attached to another actor, or
 * attached through an unsuitable property. The fixture spawns a cable at the origin and a
 * character to attach it to; the tests change the attachment or move the character, run a frame,
 * and only then read the ends.
 */
#include "engine/gameframework/GameFixture.h"
#include "LogCapture.h"
#include "plugins/cable/CableActor.h"
#include "plugins/cable/CableComponent.h"

namespace
{
class CableEnds : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        World = Open("Pawns");
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(World, nullptr);
        Cable = World->SpawnActor<ACableActor>(FVector(0.0, 0.0, 0.0), FRotator());
        // Turned to face +Y, so an offset along the character's own X shows up along the world's Y
        // and cannot be mistaken for a world offset.
        Hook = World->SpawnActor<ATestCharacter>(FVector(500.0, 0.0, 0.0), FRotator(0.0, 90.0, 0.0));
        ASSERT_NE(Cable, nullptr);
        ASSERT_NE(Hook, nullptr);
    }
    UWorld* World = nullptr;
    ACableActor* Cable = nullptr;
    ATestCharacter* Hook = nullptr;
};

struct FCableCase
{
    const char* Why;
    FName ComponentProperty;
    FVector EndLocation;
    FVector ExpectedEnd; // with the hook at (500, 0, 0) facing +Y, before it moves
};

TEST_F(CableEnds, EndFollowsTheActorItIsAttachedTo)
{
    UCableComponent* Component = Cable->CableComponent;
    ASSERT_EQ(Cable->GetRootComponent(), Component);
    // Unattached, the end sits at EndLocation in the cable's own frame.
    Frames(1);
    EXPECT_TRUE(Component->GetCableEnd().Equals(FVector(100.0, 0.0, 0.0)));

    // In the last case the quarter turn carries the offset (10, 0, 0) to (0, 10, 0), giving (500,
    // 10, 0).
    const FCableCase Cases[] = {
        {"the actor's root", NAME_None, FVector::ZeroVector, FVector(500.0, 0.0, 0.0)},
        {"a component named by its property", "Camera", FVector::ZeroVector, FVector(500.0, 0.0, 64.0)},
        {"EndLocation is an offset in the end component's frame", NAME_None, FVector(10.0, 0.0, 0.0),
         FVector(500.0, 10.0, 0.0)},
    };
    for (const FCableCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        // The previous case left the hook at (800, -300, 50), while ExpectedEnd assumes it is
        // here.
        Hook->SetActorLocation(FVector(500.0, 0.0, 0.0));
        Component->EndLocation = Case.EndLocation;
        Component->SetAttachEndTo(Hook, Case.ComponentProperty, NAME_None);
        EXPECT_EQ(Component->GetAttachedActor(), Hook);
        Frames(1);
        EXPECT_TRUE(Component->GetCableStart().Equals(FVector::ZeroVector));
        EXPECT_TRUE(Component->GetCableEnd().Equals(Case.ExpectedEnd, 1e-6)) << Component->GetCableEnd().ToString();

        // The end follows the actor frame by frame; the start stays with the cable.
        Hook->SetActorLocation(FVector(800.0, -300.0, 50.0));
        Frames(1);
        // The hook moved without turning, so each expected end shifts by the same (300, -300, 50).
        EXPECT_TRUE(Component->GetCableEnd().Equals(Case.ExpectedEnd + FVector(300.0, -300.0, 50.0), 1e-6));
    }

    // Once the actor is gone the end returns to the cable.
    Component->EndLocation = FVector::ZeroVector;
    World->DestroyActor(Hook);
    Frames(1);
    EXPECT_EQ(Component->GetAttachedActor(), nullptr);
    EXPECT_TRUE(Component->GetCableEnd().Equals(FVector::ZeroVector));
}

TEST_F(CableEnds, PropertyThatNamesNoComponentIsLogged)
{
    FLogCapture Log;
    Cable->CableComponent->EndLocation = FVector::ZeroVector;
    Cable->CableComponent->SetAttachEndTo(Hook, "JumpMaxCount", NAME_None);
    EXPECT_TRUE(Log.Contains("no scene component in a property \"JumpMaxCount\""));
    Frames(1);
    // The hook's root is at X = 500, so an end at the origin shows that the cable did not fall
    // back to that root.
    EXPECT_TRUE(Cable->CableComponent->GetCableEnd().Equals(FVector::ZeroVector));
}
} // namespace
