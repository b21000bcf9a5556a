/*
 * Checks how a weapon actor attaches to a mesh socket, to a plain component or to another actor,
 * and how it then follows, detaches or is refused. The fixture builds the same arms and weapon for
 * each test, with distinct offsets, rotations and scales so that a mixed-up transform shows.
 * Expected results are mostly computed from the socket's current world transform and the weapon's
 * start transform, then compared through ExpectTransform with a small tolerance. Attaching and
 * moving take effect at once; only the collection of destroyed actors needs a world tick.
 */
#include "FrameworkTestFixture.h"
#include "framework/SkeletalMesh.h"

namespace
{
// An arms mesh with a "GripPoint" socket, on an actor away from the origin, and a weapon to attach to it.
class AttachmentTest : public WorldTest
{
  protected:
    void SetUp() override
    {
        // Has to run first, because the lines below already use World and Make.
        WorldTest::SetUp();
        ArmsMesh = Make<USkeletalMesh>();
        ArmsMesh->AddSocket("GripPoint", FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2)));
        Arms = World->SpawnActor<AMeshActor>(FVector(100, 0, 0), FRotator(0, 0, 0));
        // Lifts the mesh above the actor's root, so the mesh ends up at (100, 0, 50) and differs
        // from the actor's own location.
        Arms->Mesh->SetRelativeLocation(FVector(0, 0, 50));
        Arms->Mesh->SetSkeletalMesh(ArmsMesh);
        Weapon = World->SpawnActor<ARecorderActor>(FVector(1, 2, 3), FRotator(0, 30, 0));
        Weapon->Root->SetRelativeScale3D(FVector(1.5, 1.5, 1.5));
        // Taken after the scale is set, so it includes the 1.5. Tests use it both to reset the
        // weapon and to compute expected results.
        WeaponStart = Weapon->GetActorTransform();
    }
    // Computed anew on each call, so it reflects a moved actor or a changed mesh. A value needed
    // from before such a change must be saved first.
    FTransform SocketWorld() const { return Arms->Mesh->GetSocketTransform("GripPoint"); }

    USkeletalMesh* ArmsMesh = nullptr;
    AMeshActor* Arms = nullptr;
    ARecorderActor* Weapon = nullptr;
    FTransform WeaponStart;
};

void ExpectTransform(const FTransform& Actual, const FTransform& Expected, const char* Why)
{
    EXPECT_TRUE(Actual.Equals(Expected, 1e-6)) << Why << ": " << Actual.ToString() << " vs " << Expected.ToString();
}

TEST_F(AttachmentTest, SocketTransformIsTheSocketOnTheMeshInWorldSpace)
{
    // Socket relative (10,0,0) yaw 90 scale 2 on a mesh at (100,0,50).
    ExpectTransform(SocketWorld(), FTransform(FRotator(0, 90, 0), FVector(110, 0, 50), FVector(2, 2, 2)), "world");
    // In component space the mesh's own position drops out and the socket's transform comes back
    // as it was added.
    ExpectTransform(Arms->Mesh->GetSocketTransform("GripPoint", RTS_Component),
                    FTransform(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2)), "component");
    EXPECT_TRUE(Arms->Mesh->DoesSocketExist("GripPoint"));
}

struct FMissingSocketCase
{
    const char* Why;
    bool bWithMesh;
    FName Socket;
};

TEST_F(AttachmentTest, MissingSocketGivesTheComponentsOwnTransform)
{
    const FMissingSocketCase Cases[] = {
        {"a name the mesh lacks", true, "Muzzle"},
        {"no name", true, NAME_None},
        {"no mesh at all", false, "GripPoint"},
    };
    for (const FMissingSocketCase& Case : Cases)
    {
        // Sets or clears the mesh for each row, so no row depends on what the one before it left
        // behind.
        Arms->Mesh->SetSkeletalMesh(Case.bWithMesh ? ArmsMesh : nullptr);
        EXPECT_FALSE(Arms->Mesh->DoesSocketExist(Case.Socket)) << Case.Why;
        ExpectTransform(Arms->Mesh->GetSocketTransform(Case.Socket), Arms->Mesh->GetComponentTransform(), Case.Why);
        // Relative to the component itself, the component's own transform is identity.
        ExpectTransform(Arms->Mesh->GetSocketTransform(Case.Socket, RTS_Component), FTransform::Identity, Case.Why);
    }
}

TEST_F(AttachmentTest, AttachingAtAMissingSocketAttachesToTheComponentAndLogs)
{
    FLogCapture Log;
    // A missing socket is no failure: the call returns true, logs the name and uses the mesh's own
    // transform as the target.
    ASSERT_TRUE(Weapon->AttachToComponent(Arms->Mesh, FAttachmentTransformRules::SnapToTargetIncludingScale, "Muzzle"));
    EXPECT_TRUE(Log.Contains("has no socket Muzzle"));
    ExpectTransform(Weapon->GetActorTransform(), Arms->Mesh->GetComponentTransform(), "snapped to the mesh");
    EXPECT_EQ(Weapon->GetAttachParentActor(), Arms);
}

struct FAttachRuleCase
{
    const char* Why;
    FAttachmentTransformRules Rules;
    // Computes the expected world transform from the weapon's transform before attaching and the
    // socket's world transform.
    FTransform (*Expected)(const FTransform& WeaponStart, const FTransform& Socket);
};

TEST_F(AttachmentTest, AttachmentRulesPlaceTheChild)
{
    // In a product of transforms the left one is applied first, so Start * Socket reads the
    // weapon's old world values as relative to the socket. Location (1, 2, 3) is scaled by 2 to
    // (2, 4, 6), turned by yaw 90 to (-4, 2, 6) and moved to (106, 2, 56); yaw becomes 30 + 90 =
    // 120 and scale 1.5 * 2 = 3.
    const FAttachRuleCase Cases[] = {
        {"snap to target takes the socket's transform, scale included",
         FAttachmentTransformRules::SnapToTargetIncludingScale,
         [](const FTransform&, const FTransform& Socket) { return Socket; }},
        {"keep world keeps the world transform", FAttachmentTransformRules::KeepWorldTransform,
         [](const FTransform& Start, const FTransform&) { return Start; }},
        {"keep relative uses the old world values as relative ones", FAttachmentTransformRules::KeepRelativeTransform,
         [](const FTransform& Start, const FTransform& Socket) { return Start * Socket; }},
        {"snap without scale keeps the world scale", FAttachmentTransformRules::SnapToTargetNotIncludingScale,
         [](const FTransform& Start, const FTransform& Socket)
         { return FTransform(Socket.GetRotation(), Socket.GetLocation(), Start.GetScale3D()); }},
        {"each part by its own rule",
         FAttachmentTransformRules(EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld,
                                   EAttachmentRule::SnapToTarget, true),
         [](const FTransform& Start, const FTransform& Socket)
         { return FTransform(Start.GetRotation(), Socket.GetLocation(), Socket.GetScale3D()); }},
    };
    for (const FAttachRuleCase& Case : Cases)
    {
        // Detaching comes before the reset, so that the start transform is set on a free actor and
        // each rule begins from the same place. On the first pass there is nothing to detach.
        Weapon->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
        Weapon->SetActorTransform(WeaponStart);
        ExpectTransform(Weapon->GetActorTransform(), WeaponStart, "before");

        ASSERT_TRUE(Weapon->AttachToComponent(Arms->Mesh, Case.Rules, "GripPoint")) << Case.Why;

        ExpectTransform(Weapon->GetActorTransform(), Case.Expected(WeaponStart, SocketWorld()), Case.Why);
        EXPECT_EQ(Weapon->GetAttachParentActor(), Arms) << Case.Why;
        EXPECT_EQ(Weapon->GetAttachParentSocketName(), FName("GripPoint")) << Case.Why;
    }
}

TEST_F(AttachmentTest, ChildrenFollowTheirParentAndTheSocket)
{
    ASSERT_TRUE(Weapon->AttachToComponent(Arms->Mesh, FAttachmentTransformRules::KeepWorldTransform, "GripPoint"));
    // Saved before anything moves. Multiplying it by the socket's later world transform gives the
    // place where the weapon must be then.
    const FTransform Relative = Weapon->GetActorTransform().GetRelativeTransform(SocketWorld());

    Arms->SetActorLocationAndRotation(FVector(-50, 300, 20), FRotator(0, -60, 0));
    ExpectTransform(Weapon->GetActorTransform(), Relative * SocketWorld(), "after the parent actor moved");
    // Grandchildren follow too: the weapon's own components are under its root.
    ExpectTransform(Weapon->Root->GetComponentTransform(), Weapon->GetActorTransform(), "root");

    // A new mesh moves the socket, and what hangs on it.
    USkeletalMesh* Other = Make<USkeletalMesh>();
    // The same socket name at another offset, without rotation or scale. The weapon must keep its
    // relative transform and find the socket again by name.
    Other->AddSocket("GripPoint", FTransform(FVector(0, 0, -20)));
    Arms->Mesh->SetSkeletalMesh(Other);
    ExpectTransform(Weapon->GetActorTransform(), Relative * SocketWorld(), "after the mesh changed");
}

TEST_F(AttachmentTest, AttachToActorUsesTheOtherRoot)
{
    // Given an actor and no socket, the weapon hangs on that actor's root and not on its mesh.
    ASSERT_TRUE(Weapon->AttachToActor(Arms, FAttachmentTransformRules::SnapToTargetNotIncludingScale));
    EXPECT_EQ(Weapon->Root->GetAttachParent(), Arms->Root);
    EXPECT_TRUE(Weapon->GetActorLocation().Equals(Arms->GetActorLocation()));
    ASSERT_EQ(Arms->Root->GetAttachChildren().Num(), 2); // the mesh, then the weapon
    EXPECT_EQ(Arms->Root->GetAttachChildren()[1], Weapon->Root);
}

TEST_F(AttachmentTest, CyclesAreRefused)
{
    FLogCapture Log;
    // The weapon now sits below the arms' mesh, which is itself below the arms' root. Attaching
    // the arms to the weapon would close a loop; attaching a component to itself or to null is
    // refused as well.
    ASSERT_TRUE(Weapon->AttachToComponent(Arms->Mesh, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Arms->AttachToComponent(Weapon->Root, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Arms->Root->AttachToComponent(Arms->Root, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Arms->Root->AttachToComponent(nullptr, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_TRUE(Log.Contains("one of its own children"));
    EXPECT_EQ(Arms->GetAttachParentActor(), nullptr);
}

TEST_F(AttachmentTest, DestroyingTheParentLeavesTheChildWhereItIs)
{
    ASSERT_TRUE(
        Weapon->AttachToComponent(Arms->Mesh, FAttachmentTransformRules::SnapToTargetIncludingScale, "GripPoint"));
    const FTransform Held = Weapon->GetActorTransform();
    Arms->Destroy();
    // The child is detached within Destroy itself, before any tick, and keeps the world transform
    // it had at the socket.
    EXPECT_EQ(Weapon->GetAttachParentActor(), nullptr);
    ExpectTransform(Weapon->GetActorTransform(), Held, "detached, in place");
    World->Tick(0.1f);
    EXPECT_TRUE(IsValid(Weapon));
    ExpectTransform(Weapon->GetActorTransform(), Held, "after the collection");
}

TEST_F(AttachmentTest, RelativeSettersKeepExactValuesAndMoveChildren)
{
    Weapon->AttachToComponent(Arms->Root, FAttachmentTransformRules::KeepRelativeTransform);
    Weapon->Root->SetRelativeLocation(FVector(0.1, 0.2, 0.3));
    Weapon->Root->SetRelativeRotation(FRotator(10, 20, 30));
    // Exact comparison on purpose of the rule that relative values are stored as given; going
    // through a quaternion and back could round the angles.
    EXPECT_EQ(Weapon->Root->RelativeLocation, FVector(0.1, 0.2, 0.3));
    EXPECT_EQ(Weapon->Root->RelativeRotation, FRotator(10, 20, 30));

    FHitResult Hit;
    // Starts as true so that the false expected below proves that AddWorldOffset wrote to the
    // result.
    Hit.bBlockingHit = true;
    Weapon->Root->AddWorldOffset(FVector(0, 0, 10), true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit); // no sweep yet: always the whole way
    EXPECT_FLOAT_EQ(Hit.Time, 1.f);
    // The parent root has neither rotation nor scale, so 10 units up in the world are also 10
    // units in relative Z: 0.3 + 10 = 10.3.
    EXPECT_TRUE(Weapon->Root->RelativeLocation.Equals(FVector(0.1, 0.2, 10.3)));
}
} // namespace
