/*
 * Checks when overlap events begin and end, and that handlers may destroy or change the actors
 * involved while they are being notified. The fixture sets a trigger box spanning 450 to 550 in X
 * and a sphere at the origin, both with a profile that overlaps. Tests move, spawn, attach or
 * reconfigure something, then count the events that each side has recorded since it was spawned.
 * The counts therefore add up over a test, and a second visit shows as two.
 */
#include "CollisionTestFixture.h"
#include "framework/StaticMesh.h"

class CollisionOverlapTest : public CollisionTest
{
  protected:
    void SetUp() override
    {
        CollisionTest::SetUp();
        Trigger = SpawnBox({500, 0, 0}, {50, 50, 50}, FName("OverlapAllDynamic"));
        Mover = SpawnSphere(FVector::ZeroVector, 20.f, FName("OverlapAllDynamic"));
    }
    ACollisionBoxActor* Trigger = nullptr;
    ACollisionSphereActor* Mover = nullptr;
};

TEST_F(CollisionOverlapTest, BeginOverlapIsRaisedOncePerNewOverlapOnBothSides)
{
    Mover->SetActorLocation({500, 0, 0});
    // The sphere moves by 10 within the box, so the pair is already known and must not be
    // announced again.
    Mover->SetActorLocation({510, 0, 0}); // still inside: nothing new

    const auto TriggerBegins = Trigger->Heard("BeginOverlap");
    ASSERT_EQ(TriggerBegins.size(), 1u);
    EXPECT_EQ(TriggerBegins[0]->OtherActor, Mover);
    EXPECT_EQ(TriggerBegins[0]->OtherComp, Mover->Sphere);
    // An unswept move found this overlap, so the event carries no sweep.
    EXPECT_FALSE(TriggerBegins[0]->bFromSweep);
    const auto MoverBegins = Mover->Heard("BeginOverlap");
    ASSERT_EQ(MoverBegins.size(), 1u);
    EXPECT_EQ(MoverBegins[0]->OtherActor, Trigger);
    EXPECT_EQ(MoverBegins[0]->OtherComp, Trigger->Box);
    EXPECT_EQ(Trigger->Heard("ActorBeginOverlap").size(), 1u);
    EXPECT_EQ(Mover->Heard("ActorBeginOverlap").size(), 1u);
    EXPECT_TRUE(Mover->Sphere->IsOverlappingActor(Trigger));

    // At 1000 the sphere is far past the box's end at 550, which ends the overlap for components
    // and actors alike.
    Mover->SetActorLocation({1000, 0, 0});
    EXPECT_EQ(Trigger->Heard("EndOverlap").size(), 1u);
    EXPECT_EQ(Mover->Heard("EndOverlap").size(), 1u);
    EXPECT_EQ(Trigger->Heard("ActorEndOverlap").size(), 1u);
    EXPECT_FALSE(Mover->Sphere->IsOverlappingActor(Trigger));

    // Coming back after a real end counts as a new overlap, hence the total of two.
    Mover->SetActorLocation({500, 0, 0});
    EXPECT_EQ(Trigger->Heard("BeginOverlap").size(), 2u);
}

TEST_F(CollisionOverlapTest, ASweptMoveThroughATriggerIsNotStoppedAndSaysSo)
{
    FHitResult Hit;
    Mover->Sphere->SetWorldLocation({520, 0, 0}, true, &Hit);
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Mover->GetActorLocation(), FVector(520, 0, 0));
    const auto Begins = Trigger->Heard("BeginOverlap");
    ASSERT_EQ(Begins.size(), 1u);
    // The one difference from an unswept arrival: the event tells the handler that a sweep found
    // the overlap.
    EXPECT_TRUE(Begins[0]->bFromSweep);
}

TEST_F(CollisionOverlapTest, AnActorSpawnedInsideATriggerOverlapsOnceItHasBegunPlay)
{
    ACollisionSphereActor* Inside = SpawnSphere({500, 0, 0}, 10.f, FName("OverlapAllDynamic"));
    // The fixture's mover is still at the origin, so this event can come from the new sphere
    // alone.
    EXPECT_EQ(Trigger->Heard("BeginOverlap").size(), 1u);
    // The binding made in the spawned actor's own BeginPlay hears of the overlap too.
    ASSERT_EQ(Inside->Heard("BeginOverlap").size(), 1u);
    EXPECT_EQ(Inside->Heard("BeginOverlap")[0]->OtherActor, Trigger);
}

TEST_F(CollisionOverlapTest, NoOverlapUnlessBothSidesGenerateOverlapEvents)
{
    // One side opting out is enough to silence both; the trigger still generates events.
    Mover->Sphere->SetGenerateOverlapEvents(false);
    Mover->SetActorLocation({500, 0, 0});
    EXPECT_TRUE(Trigger->Heard("BeginOverlap").empty());
    EXPECT_TRUE(Mover->Heard("BeginOverlap").empty());

    // Turned back on where it stands: the overlap begins there.
    Mover->Sphere->SetGenerateOverlapEvents(true);
    EXPECT_EQ(Trigger->Heard("BeginOverlap").size(), 1u);
}

TEST_F(CollisionOverlapTest, BlockingShapesDoNotOverlap)
{
    Trigger->Box->SetCollisionProfileName(FName("BlockAll"));
    Mover->Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
    // Unswept, so the sphere really ends up inside the box. Even then a pair that blocks reports
    // no overlap.
    Mover->SetActorLocation({500, 0, 0});
    EXPECT_TRUE(Trigger->Heard("BeginOverlap").empty());
}

TEST_F(CollisionOverlapTest, DestroyingAnActorEndsItsOverlaps)
{
    Mover->SetActorLocation({500, 0, 0});
    Mover->Destroy();
    // The trigger hears the end during Destroy itself, with no tick in between.
    EXPECT_EQ(Trigger->Heard("EndOverlap").size(), 1u);
    EXPECT_EQ(Trigger->Heard("ActorEndOverlap").size(), 1u);
    EXPECT_TRUE(Trigger->Box->GetOverlapInfos().IsEmpty());
}

TEST_F(CollisionOverlapTest, AHandlerMayDestroyWhatBeginsToOverlap)
{
    Trigger->bDestroyOtherOnOverlap = true;
    ACollisionSphereActor* Other = SpawnSphere({0, 300, 0}, 20.f, FName("OverlapAllDynamic"));
    // Both spheres are moved in one after the other, and the trigger's handler destroys each of
    // them inside the call that moved it.
    Other->SetActorLocation({500, 10, 0});
    Mover->SetActorLocation({500, 0, 0});
    EXPECT_FALSE(IsValid(Other));
    EXPECT_FALSE(IsValid(Mover));
    EXPECT_EQ(Trigger->Heard("BeginOverlap").size(), 2u);
    // Destroying the other actor from within its begin event must still produce the matching end,
    // so begins and ends balance at two.
    EXPECT_EQ(Trigger->Heard("EndOverlap").size(), 2u);
    World->Tick(1.f / 60.f);
    // Checked after a full frame, when no entry for a destroyed sphere may be left behind.
    EXPECT_TRUE(Trigger->Box->GetOverlapInfos().IsEmpty());
}

// Pick-ups remove themselves, or their mesh, from inside the toucher's notification.
TEST_F(CollisionOverlapTest, AHandlerMayDestroyItsOwnActor)
{
    Trigger->bDestroySelfOnOverlap = true;
    // A weak pointer does not keep the trigger alive, so it can show later whether the object was
    // really collected.
    TWeakObjectPtr<ACollisionBoxActor> Weak(Trigger);
    // Spawned at Y 60 with radius 20, the sphere reaches down to 40, inside the box's edge at 50.
    // The spawn alone sets off the trigger's handler.
    ACollisionSphereActor* Other = SpawnSphere({500, 60, 0}, 20.f, FName("OverlapAllDynamic"));
    // Destroyed but not yet collected: the pointer can still be passed to IsValid because no tick
    // has run.
    EXPECT_FALSE(IsValid(Trigger));
    ASSERT_EQ(Other->Heard("BeginOverlap").size(), 1u);
    EXPECT_EQ(Other->Heard("EndOverlap").size(), 1u);
    EXPECT_TRUE(Other->Sphere->GetOverlapInfos().IsEmpty());
    // The mover goes on moving; the trigger is collected when the frame ends.
    Mover->SetActorLocation({500, 0, 0});
    // The mover now stands where the trigger was, and a destroyed trigger must not begin an
    // overlap.
    EXPECT_TRUE(Mover->Heard("BeginOverlap").empty());
    World->Tick(1.f / 60.f);
    EXPECT_FALSE(Weak.Get());
    // The toucher must outlive the trigger that destroyed itself.
    EXPECT_TRUE(World->GetActors().Contains(static_cast<AActor*>(Other)));
}

TEST_F(CollisionOverlapTest, AHandlerMayTakeItsOwnMeshAwayAndPutItBack)
{
    UStaticMesh* Crate = Make<UStaticMesh>();
    Crate->CollisionShape = EStaticMeshCollisionShape::Box;
    Crate->BoxExtent = FVector(50, 50, 50);
    ACollisionMeshActor* PickUp =
        SpawnWith<ACollisionMeshActor>({0, 500, 0},
                                       [&](ACollisionMeshActor& Actor)
                                       {
                                           Actor.Mesh->SetStaticMesh(Crate);
                                           Actor.Mesh->SetCollisionProfileName(FName("OverlapAllDynamic"));
                                       });
    PickUp->bClearMeshOnOverlap = true;
    Mover->SetActorLocation({0, 500, 0});
    // The handler took the mesh away inside the mover's SetActorLocation. Without a mesh there is
    // no shape, so the overlap that had just begun ends in the same call.
    EXPECT_EQ(PickUp->Mesh->GetStaticMesh(), nullptr);
    EXPECT_EQ(Mover->Heard("BeginOverlap").size(), 1u);
    EXPECT_EQ(Mover->Heard("EndOverlap").size(), 1u);
    EXPECT_TRUE(Mover->Sphere->GetOverlapInfos().IsEmpty());
    World->Tick(1.f / 60.f);

    // Back where the mover stands: the overlap begins again at once.
    PickUp->bClearMeshOnOverlap = false;
    PickUp->Mesh->SetStaticMesh(Crate);
    EXPECT_EQ(Mover->Heard("BeginOverlap").size(), 2u);
    EXPECT_TRUE(Mover->Sphere->IsOverlappingActor(PickUp));
}

TEST_F(CollisionOverlapTest, ActorOverlapBeginsWithItsFirstComponentPairAndEndsWithItsLast)
{
    ACollisionTwinActor* Twin =
        SpawnWith<ACollisionTwinActor>({0, 500, 0},
                                       [](ACollisionTwinActor& Actor)
                                       {
                                           Actor.Sphere->SetCollisionProfileName(FName("OverlapAllDynamic"));
                                           Actor.Twin->SetCollisionProfileName(FName("OverlapAllDynamic"));
                                       });
    // The centres are at 470 and 500, both between the trigger's faces at 450 and 550: two
    // component pairs, but one actor pair.
    Twin->SetActorLocation({470, 0, 0}); // both spheres inside the trigger
    EXPECT_EQ(Trigger->Heard("BeginOverlap").size(), 2u);
    EXPECT_EQ(Trigger->Heard("ActorBeginOverlap").size(), 1u);
    // The centres are now at 405 and 435 with the trigger's face at 450. One component pair ends,
    // while the other keeps the actor overlap open.
    Twin->SetActorLocation({405, 0, 0}); // only the twin, 30 ahead, still inside
    EXPECT_EQ(Trigger->Heard("EndOverlap").size(), 1u);
    EXPECT_TRUE(Trigger->Heard("ActorEndOverlap").empty());
    // The last pair ends here, and the actor overlap with it.
    Twin->SetActorLocation({0, 500, 0});
    EXPECT_EQ(Trigger->Heard("ActorEndOverlap").size(), 1u);
}

// However the mover comes to be inside the trigger, the overlap begins at once, on both sides, not by a sweep.
struct FArrivalCase
{
    const char* Name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*Arrive)(ACollisionSphereActor& Mover, ACollisionBoxActor& Holder);
};

class OverlapOnArrival : public CollisionOverlapTest, public ::testing::WithParamInterface<FArrivalCase>
{
};

TEST_P(OverlapOnArrival, BeginsAtOnceOnBothSides)
{
    // A holder outside the trigger that collides with nothing.
    ACollisionBoxActor* Holder = SpawnBox({0, 500, 0}, {5, 5, 5}, FName("NoCollision"));
    GetParam().Arrive(*Mover, *Holder);
    // Makes sure that the case really brought the mover to the trigger, so a missing event cannot
    // be blamed on a wrong place.
    ASSERT_TRUE(Mover->GetActorLocation().Equals({500, 0, 0}, 1e-6)) << Mover->GetActorLocation().ToString();
    const auto TriggerBegins = Trigger->Heard("BeginOverlap");
    ASSERT_EQ(TriggerBegins.size(), 1u);
    EXPECT_EQ(TriggerBegins[0]->OtherComp, Mover->Sphere);
    EXPECT_FALSE(TriggerBegins[0]->bFromSweep);
    EXPECT_EQ(Mover->Heard("BeginOverlap").size(), 1u);
    EXPECT_TRUE(Mover->Sphere->IsOverlappingActor(Trigger));
}

const FArrivalCase ArrivalCases[] = {
    {"Teleported",
     [](ACollisionSphereActor& Mover, ACollisionBoxActor&) {
         Mover.SetActorLocation({500, 0, 0}, false, nullptr, ETeleportType::TeleportPhysics);
     }},
    {"AttachedInside",
     [](ACollisionSphereActor& Mover, ACollisionBoxActor& Holder)
     {
         Holder.SetActorLocation({500, 0, 0});
         // The holder is already inside, so snapping to it is what moves the sphere into the
         // trigger.
         Mover.AttachToActor(&Holder, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
     }},
    {"CarriedByItsParent",
     [](ACollisionSphereActor& Mover, ACollisionBoxActor& Holder)
     {
         // Reverse order: the sphere first snaps to the holder outside the trigger, then enters
         // only because its parent moves.
         Mover.AttachToActor(&Holder, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
         Holder.SetActorLocation({500, 0, 0});
     }},
};

// GoogleTest builds test names from these strings, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, OverlapOnArrival, ::testing::ValuesIn(ArrivalCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
