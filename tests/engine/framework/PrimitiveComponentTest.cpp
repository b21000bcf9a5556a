/*
 * Tests primitive components: how a blocking hit is announced, how a hit result behaves when its
 * actor goes away and when read through reflection, and how collision profiles, shape scaling and
 * default values work. The tests run in the world of WorldTest but set up their state by hand,
 * filling in hit results and calling setters instead of simulating movement. A small capsule actor
 * and a listener object, both registered with the class system here, supply the shapes and receive
 * the hit.
 */
#include "FrameworkTestFixture.h"
#include "framework/BoxComponent.h"
#include "framework/CameraComponent.h"
#include "framework/CapsuleComponent.h"
#include "framework/SphereComponent.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "object/ContentClass.h"
#include "physics/CollisionProfile.h"

namespace
{
// An actor whose root is a capsule with a sphere under it.
class ACapsuleActor : public AActor
{
    DECLARE_CLASS(ACapsuleActor, AActor)
  public:
    explicit ACapsuleActor(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        Capsule = CreateDefaultSubobject<UCapsuleComponent>("Capsule");
        // The scaling test takes these sizes as its unscaled base.
        Capsule->InitCapsuleSize(30.f, 90.f);
        RootComponent = Capsule;
        Sphere = CreateDefaultSubobject<USphereComponent>("Sphere");
        Sphere->SetupAttachment(Capsule);
    }
    UCapsuleComponent* Capsule = nullptr;
    USphereComponent* Sphere = nullptr;
};
IMPLEMENT_CLASS(ACapsuleActor, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&ACapsuleActor::Capsule>("Capsule", CPF_None).Property<&ACapsuleActor::Sphere>("Sphere", CPF_None);
}

// Listens to a component's hit notification.
class UHitListener : public UObject
{
    DECLARE_CLASS(UHitListener, UObject)
  public:
    void OnComponentHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                        FVector NormalImpulse, const FHitResult& Hit)
    {
        GFrameworkCalls.push_back("ComponentHit");
        SeenComponent = HitComponent;
        SeenOther = OtherActor;
        SeenOtherComp = OtherComp;
        // Copied because the hit arrives by reference and is needed after the broadcast. The
        // objects above are kept as untyped pointers, for comparing identity only.
        SeenImpact = Hit.ImpactPoint;
        (void)NormalImpulse;
    }
    const void* SeenComponent = nullptr;
    const void* SeenOther = nullptr;
    const void* SeenOtherComp = nullptr;
    FVector SeenImpact;
};
IMPLEMENT_CLASS(UHitListener, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    // Names are given in the order of the handler's parameters and must change along with them.
    Builder.Function<&UHitListener::OnComponentHit>(
        "OnComponentHit", FUNC_Public, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"});
}

using PrimitiveComponentTest = WorldTest;

TEST_F(PrimitiveComponentTest, BlockingHitRaisesComponentThenActorNotifications)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    ACapsuleActor* Self = World->SpawnActor<ACapsuleActor>();
    ACapsuleActor* Other = World->SpawnActor<ACapsuleActor>();
    UHitListener* ComponentListener = Make<UHitListener>();
    UFrameworkListener* ActorListener = Make<UFrameworkListener>();
    // A failed binding stops the test here, so it cannot be mistaken for a notification that was
    // not sent.
    ASSERT_TRUE(Self->Capsule->OnComponentHit.AddDynamic(ComponentListener, &UHitListener::OnComponentHit));
    ASSERT_TRUE(Self->OnActorHit.AddDynamic(ActorListener, &UFrameworkListener::OnHit));

    // The argument becomes the hit's Time, which the actor listener must report back as 0.5.
    FHitResult Hit(0.5f);
    Hit.bBlockingHit = true;
    Hit.ImpactPoint = FVector(1, 2, 3);
    Hit.HitObjectHandle = Other;
    Hit.Component = Other->Capsule;
    // Dispatched directly, with no movement or physics step. Self owns the component whose
    // listeners are called, while the hit names Other as the thing struck.
    Self->Capsule->DispatchBlockingHit(*Self, Hit);

    EXPECT_EQ(ComponentListener->SeenComponent, Self->Capsule);
    EXPECT_EQ(ComponentListener->SeenOther, Other);
    EXPECT_EQ(ComponentListener->SeenOtherComp, Other->Capsule);
    EXPECT_EQ(ComponentListener->SeenImpact, FVector(1, 2, 3));
    EXPECT_EQ(ActorListener->HitCalls, 1);
    EXPECT_FLOAT_EQ(ActorListener->SeenHitTime, 0.5f);
}

TEST_F(PrimitiveComponentTest, HitResultReadsNullOnceTheHitActorIsGone)
{
    ABareActor* Target = World->SpawnActor<ABareActor>();
    FHitResult Hit;
    Hit.HitObjectHandle = Target;
    EXPECT_EQ(Hit.GetActor(), Target);
    Target->Destroy();
    // The result is read only after a world tick, so the test says nothing about what GetActor
    // returns between Destroy and that tick.
    World->Tick(0.1f);
    EXPECT_EQ(Hit.GetActor(), nullptr);
    // No component was ever put into this hit, so this checks the empty case, not a component that
    // was destroyed.
    EXPECT_EQ(Hit.GetComponent(), nullptr);
}

TEST_F(PrimitiveComponentTest, HitResultIsReflectedForContent)
{
    // Reflection names leave out the F prefix of the C++ type.
    UScriptStruct* Struct = ObjectRegistry::FindStruct("/Script/Engine.HitResult");
    ASSERT_NE(Struct, nullptr);
    FHitResult Hit;
    Hit.bBlockingHit = true;
    Hit.Location = FVector(4, 5, 6);
    Hit.Time = 0.25f;
    const FProperty* Blocking = Struct->FindPropertyByName("bBlockingHit");
    const FProperty* Location = Struct->FindPropertyByName("Location");
    const FProperty* Time = Struct->FindPropertyByName("Time");
    // The properties are dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(Blocking && Location && Time);
    // A bool is read through its property class, since a reflected bool may be a bit within a
    // byte. The other two are cast straight to their C++ types, which must match the members
    // exactly.
    EXPECT_TRUE(FBoolProperty::GetPropertyValue(Blocking->ContainerPtrToValuePtr(&Hit)));
    EXPECT_EQ(*static_cast<const FVector*>(Location->ContainerPtrToValuePtr(&Hit)), FVector(4, 5, 6));
    EXPECT_EQ(*static_cast<const float*>(Time->ContainerPtrToValuePtr(&Hit)), 0.25f);
    EXPECT_NE(Struct->FindPropertyByName("TraceEnd"), nullptr);
    EXPECT_NE(Struct->FindPropertyByName("bStartPenetrating"), nullptr);
}

TEST_F(PrimitiveComponentTest, CollisionProfileGivesTheSettingsAndSingleChangesMakeItCustom)
{
    // The bare actor serves only as the component's outer. The test does not register the
    // component, so the setters are checked without that step.
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>(World->SpawnActor<ABareActor>());
    const FCollisionProfile* Pawn = FCollisionProfileTable::Get().FindProfile("Pawn");
    ASSERT_NE(Pawn, nullptr);

    Capsule->SetCollisionProfileName("Pawn");
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Pawn"));
    EXPECT_EQ(Capsule->GetCollisionObjectType(), Pawn->Settings.ObjectType);
    EXPECT_EQ(Capsule->GetCollisionEnabled(), Pawn->Settings.CollisionEnabled);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannels(), Pawn->Settings.Responses);

    // One changed response renames the profile to "Custom", but the remaining settings stay: the
    // object type checked below is still the one from "Pawn".
    Capsule->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Custom"));
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Camera), ECR_Ignore);
    EXPECT_EQ(Capsule->GetCollisionObjectType(), Pawn->Settings.ObjectType);

    Capsule->SetCollisionResponseToAllChannels(ECR_Overlap);
    Capsule->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_WorldStatic), ECR_Overlap);
    EXPECT_EQ(Capsule->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
}

TEST_F(PrimitiveComponentTest, ProfileNamedByContentIsAppliedAtRegistration)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    UClass* Content = CreateContentClass("/Game/Tests/BP_Trigger", ACapsuleActor::StaticClass());
    // Writes only the profile name into the body, bypassing SetCollisionProfileName. The settings
    // checked at the end must therefore have been looked up from that name later, while the actor
    // was being spawned.
    Content->AddContentInitializer(
        [](UObject* Object) { Cast<ACapsuleActor>(Object)->Sphere->BodyInstance.CollisionProfileName = "Trigger"; });
    // Run again because the content class was created after the previous pass and must be
    // processed before it is spawned.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    ACapsuleActor* Actor = World->SpawnActor<ACapsuleActor>(Content);
    ASSERT_NE(Actor, nullptr);
    const FCollisionProfile* Trigger = FCollisionProfileTable::Get().FindProfile("Trigger");
    ASSERT_NE(Trigger, nullptr);
    EXPECT_EQ(Actor->Sphere->GetCollisionEnabled(), Trigger->Settings.CollisionEnabled);
    EXPECT_EQ(Actor->Sphere->GetCollisionResponseToChannels(), Trigger->Settings.Responses);
}

struct FShapeScaleCase
{
    const char* Why;
    FVector Scale;
    float Radius;
    float HalfHeight;
    float SphereRadius;
};

TEST_F(PrimitiveComponentTest, ShapeSizesScaleWithTheComponent)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    ACapsuleActor* Actor = World->SpawnActor<ACapsuleActor>();
    Actor->Sphere->SetSphereRadius(10.f);
    // In the last row the capsule radius is 30 * min(3, 2) = 60, its half height 90 * 0.5 = 45,
    // and the sphere radius 10 * min(3, 2, 0.5) = 5. The scaled half height may thus end up below
    // the scaled radius.
    const FShapeScaleCase Cases[] = {
        {"unscaled", FVector(1, 1, 1), 30.f, 90.f, 10.f},
        {"uniform", FVector(2, 2, 2), 60.f, 180.f, 20.f},
        {"the radius takes the smaller horizontal scale, the sphere the smallest", FVector(3, 2, 0.5), 60.f, 45.f, 5.f},
    };
    for (const FShapeScaleCase& Case : Cases)
    {
        // Sets the scale instead of multiplying it, so rows do not build on each other. The sphere
        // follows because it is attached to the capsule.
        Actor->SetActorScale3D(Case.Scale);
        EXPECT_FLOAT_EQ(Actor->Capsule->GetScaledCapsuleRadius(), Case.Radius) << Case.Why;
        EXPECT_FLOAT_EQ(Actor->Capsule->GetScaledCapsuleHalfHeight(), Case.HalfHeight) << Case.Why;
        EXPECT_FLOAT_EQ(Actor->Sphere->GetScaledSphereRadius(), Case.SphereRadius) << Case.Why;
        // Scaling must leave the stored radius untouched.
        EXPECT_FLOAT_EQ(Actor->Capsule->GetUnscaledCapsuleRadius(), 30.f) << Case.Why;
    }
    // The half height never falls below the radius.
    Actor->Capsule->SetCapsuleSize(40.f, 10.f);
    // A half height of 10 was asked for with radius 40, so it is raised to 40. The unscaled getter
    // is used because the actor still has the scale of the last row.
    EXPECT_FLOAT_EQ(Actor->Capsule->GetUnscaledCapsuleHalfHeight(), 40.f);
}

TEST_F(PrimitiveComponentTest, ComponentDefaultsAsTheGameExpects)
{
    UCameraComponent* Camera = NewObject<UCameraComponent>(World->SpawnActor<ABareActor>());
    EXPECT_FLOAT_EQ(Camera->FieldOfView, 90.f);
    EXPECT_FALSE(Camera->bUsePawnControlRotation);
    Camera->SetFieldOfView(120.f);
    EXPECT_FLOAT_EQ(Camera->FieldOfView, 120.f);

    UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(World->SpawnActor<ABareActor>());
    UStaticMesh* Mesh = Make<UStaticMesh>();
    EXPECT_TRUE(MeshComponent->SetStaticMesh(Mesh));
    // The return value tells whether the mesh changed, so setting the same one again gives false.
    EXPECT_FALSE(MeshComponent->SetStaticMesh(Mesh));
    EXPECT_EQ(MeshComponent->GetStaticMesh(), Mesh);

    UBoxComponent* Box = NewObject<UBoxComponent>(World->SpawnActor<ABareActor>());
    Box->SetBoxExtent(FVector(1, 2, 3));
    // The component has unit scale, so the scaled extent equals the one just set.
    EXPECT_EQ(Box->GetScaledBoxExtent(), FVector(1, 2, 3));
    EXPECT_TRUE(MeshComponent->CastShadow);
    EXPECT_EQ(MeshComponent->CanCharacterStepUpOn, ECB_Yes);
    MeshComponent->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
    EXPECT_EQ(MeshComponent->GetWalkableSlopeOverride().WalkableSlopeBehavior, WalkableSlope_Unwalkable);
}
} // namespace
