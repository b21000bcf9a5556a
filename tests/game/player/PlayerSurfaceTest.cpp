/*
 * Pins the player classes in two ways: a table of expected reflected members is compared with each
 * class, and a spawned player and hook are checked for the values their constructors leave behind.
 * The first test needs no world, just registered classes. The second opens the fixture's arena
 * with the native character class, so that content defaults do not cover the native ones, then
 * reads members directly or by reflected name.
 */
#include "game/ClassSurface.h"
#include "game/player/PlayerFixture.h"

#include <string>
#include <vector>

// The reflected members of the player classes as content sees them: names, types and flags, in declaration order,
// and the native tables. Members that other features add to the character come with those features.
namespace
{
constexpr EPropertyFlags EditVisible = CPF_Edit | CPF_BlueprintVisible;
constexpr EPropertyFlags Component = CPF_ExportObject | CPF_InstancedReference;
constexpr EPropertyFlags Assignable = CPF_BlueprintAssignable | CPF_BlueprintCallable | CPF_InstancedReference;
// A const reference parameter is flagged as out and reference as well as const, so SweepResult and
// Hit carry all four flags, while parameters passed by value have CPF_Parm alone.
constexpr EPropertyFlags ConstRef = CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm;

std::vector<FClassSurface> Surfaces()
{
    // Each entry holds the class, its properties, its functions with their parameters, and the
    // names of its native functions. The last list repeats the functions flagged FUNC_Native:
    // GetMesh1P appears there, whereas BP_OnAmmoPickup, a blueprint event without that flag, does
    // not. Empty lists are expectations too: AGrappleCable is listed with no reflected members.
    // Adding, moving or reflagging a listed member means changing its row.
    return {
        {AVARKENDOL_ProjectCharacter::StaticClass(),
         {
             {"Mesh1P", "USkeletalMeshComponent*", EditVisible | Component},
             {"FirstPersonCameraComponent", "UCameraComponent*",
              EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | Component},
             {"GrappleComponent", "UGrappleComponent*",
              EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | Component},
             {"TurnRateGamepad", "float", EditVisible | CPF_BlueprintReadOnly | CPF_EditConst},
             {"OnUseItem", "FOnUseItem", Assignable},
             {"lifeComponent", "ULifeComponent*", EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | Component},
             {"DoubleJumpEvent", "UFMODEvent*", CPF_Edit},
             {"FootStepEvent", "UFMODEvent*", CPF_Edit},
         },
         {
             {"BP_BonkWithMorningStar", FUNC_Event | FUNC_BlueprintEvent | FUNC_Public, {}},
             {"BP_OnAmmoPickup", FUNC_Event | FUNC_BlueprintEvent | FUNC_Public, {}},
             {"BP_OnSwitchWeapon", FUNC_Event | FUNC_BlueprintEvent | FUNC_Public, {}},
             {"GetMesh1P",
              FUNC_Native | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Final | FUNC_Public,
              {{"ReturnValue", "USkeletalMeshComponent*", CPF_Parm | CPF_OutParm | CPF_ReturnParm}}},
             {"OnCapsuleBeginOverlap",
              FUNC_Native | FUNC_Final | FUNC_Protected,
              {{"OverlappedComponent", "UPrimitiveComponent*", CPF_Parm},
               {"OtherActor", "AActor*", CPF_Parm},
               {"OtherComp", "UPrimitiveComponent*", CPF_Parm},
               {"OtherBodyIndex", "int32", CPF_Parm},
               {"bFromSweep", "bool", CPF_Parm},
               {"SweepResult", "FHitResult", ConstRef}}},
         },
         {"GetMesh1P", "OnCapsuleBeginOverlap"}},
        {UQuellmarkMovementComponent::StaticClass(),
         {
             {"Character", "AVARKENDOL_ProjectCharacter*",
              EditVisible | CPF_BlueprintReadOnly | CPF_EditConst | CPF_Protected},
             {"DashImpulse", "float", EditVisible | CPF_BlueprintReadOnly | CPF_Protected},
             {"DashDurationSeconds", "float", EditVisible | CPF_BlueprintReadOnly | CPF_Protected},
             {"DashCooldownSeconds", "float", EditVisible | CPF_BlueprintReadOnly | CPF_Protected},
             {"DashEvent", "UFMODEvent*", CPF_Edit},
         },
         {{"OnGrappleHit", FUNC_Native | FUNC_Final | FUNC_Protected, {}}},
         {"OnGrappleHit"}},
        {UGrappleComponent::StaticClass(),
         {
             {"Speed", "float", EditVisible | CPF_Protected},
             {"MaxDistance", "float", EditVisible | CPF_Protected},
             {"State", "EGrappleState", EditVisible | CPF_Protected},
             {"GrappleHookDefault", "TSubclassOf<AGrappleHook>", EditVisible | CPF_Protected},
             {"GrappleHook", "AGrappleHook*", CPF_Protected},
             {"GrappleCableDefault", "TSubclassOf<AGrappleCable>", EditVisible | CPF_Protected},
             {"GrappleCable", "AGrappleCable*", CPF_Protected},
             {"GrappleForce", "float", EditVisible | CPF_Protected},
             {"InitialHookDirection2D", "FVector2D", EditVisible | CPF_Protected},
             {"DefaultFieldOfView", "float", EditVisible | CPF_BlueprintReadOnly | CPF_Protected},
             {"GrappleFieldOfView", "float", EditVisible | CPF_Protected},
             {"CurveFOV", "UCurveFloat*", CPF_Edit | CPF_Protected},
             {"OnGrappleHitEvent", "FOnGrappleHit", Assignable},
             {"OnGrappleDestroyedEvent", "FOnGrappleDestroyed", Assignable},
             {"ChainSoundEvent", "UFMODEvent*", CPF_Edit},
             {"ImpactSoundEvent", "UFMODEvent*", CPF_Edit},
         },
         {
             {"ChangeFOV", FUNC_Native | FUNC_Final | FUNC_Protected, {}},
             {"OnGrappleDestroyed",
              FUNC_Native | FUNC_Final | FUNC_Protected,
              {{"DestroyedActor", "AActor*", CPF_Parm}}},
             {"OnGrappleHit",
              FUNC_Native | FUNC_Final | FUNC_Protected,
              {{"SelfActor", "AActor*", CPF_Parm},
               {"OtherActor", "AActor*", CPF_Parm},
               {"NormalImpulse", "FVector", CPF_Parm},
               {"Hit", "FHitResult", ConstRef}}},
         },
         {"ChangeFOV", "OnGrappleDestroyed", "OnGrappleHit"}},
        {AGrappleHook::StaticClass(),
         {
             {"Sphere", "UStaticMeshComponent*", EditVisible | Component | CPF_Protected},
             {"ProjectileMovement", "UProjectileMovementComponent*", EditVisible | Component | CPF_Protected},
             {"Velocity", "FVector", EditVisible},
         },
         {},
         {}},
        {AGrappleCable::StaticClass(), {}, {}, {}},
    };
}

TEST(PlayerSurface, ReflectedMembersInDeclarationOrder)
{
    // No fixture runs for this test, so it completes pending class registration itself before
    // Surfaces asks for the classes.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    for (const FClassSurface& Surface : Surfaces())
    {
        ExpectClassSurface(Surface);
    }
}

// Adds nothing to the fixture; it gives the test a suite name of its own, since TEST_F takes that
// name from the class.
class PlayerDefaults : public PlayerFixture
{
};

TEST_F(PlayerDefaults, ConstructorsSetTheDefaults)
{
    // The native class is passed explicitly: the default, Content->Player, fills in sounds, hook,
    // cable and curve, and the null checks below would fail. The assert ends the test if there is
    // no player, because the lines after it dereference Player, Movement and Grapple.
    ASSERT_NE(OpenArena(AVARKENDOL_ProjectCharacter::StaticClass()), nullptr);
    EXPECT_FLOAT_EQ(GetProperty<float>(Movement, "DashImpulse"), 4000.f);
    // At the fixture's step of 1/60 s, a duration of 0.1 s is 6 frames and the cooldown of 0.5 s
    // is 30, which helps in choosing frame counts for dash tests.
    EXPECT_FLOAT_EQ(GetProperty<float>(Movement, "DashDurationSeconds"), 0.1f);
    EXPECT_FLOAT_EQ(GetProperty<float>(Movement, "DashCooldownSeconds"), 0.5f);
    EXPECT_EQ(GetProperty<AVARKENDOL_ProjectCharacter*>(Movement, "Character"), Player);
    EXPECT_EQ(Movement->DashEvent, nullptr);

    EXPECT_FLOAT_EQ(GetProperty<float>(Grapple, "Speed"), 5000.f);
    EXPECT_FLOAT_EQ(GetProperty<float>(Grapple, "MaxDistance"), 1000.f);
    EXPECT_EQ(Grapple->GetState(), EGrappleState::Ready);
    EXPECT_FLOAT_EQ(GetProperty<float>(Grapple, "GrappleForce"), 1200.f);
    EXPECT_FLOAT_EQ(GetProperty<float>(Grapple, "DefaultFieldOfView"), 90.f);
    EXPECT_FLOAT_EQ(GetProperty<float>(Grapple, "GrappleFieldOfView"), 120.f);
    // GetProperty also yields null for an unknown name, so this check and the next rely on the
    // surface test above to pin the names. The member is a TSubclassOf, read here as the class
    // pointer it holds.
    EXPECT_EQ(GetProperty<UClass*>(Grapple, "GrappleHookDefault"), nullptr);
    EXPECT_EQ(GetProperty<UCurveFloat*>(Grapple, "CurveFOV"), nullptr);
    EXPECT_TRUE(Grapple->PrimaryComponentTick.WantsTick());
    EXPECT_EQ(Player->DoubleJumpEvent, nullptr);
    EXPECT_EQ(Player->FootStepEvent, nullptr);

    // Uses the native class, so the mesh and collision from the test hook's initializer are not
    // applied. At z = 5000 it is well clear of the floor and the player.
    auto* Hook =
        GetWorld()->SpawnActor<AGrappleHook>(AGrappleHook::StaticClass(), FVector(0.0, 0.0, 5000.0), FRotator());
    ASSERT_NE(Hook, nullptr);
    EXPECT_TRUE(Hook->PrimaryActorTick.bCanEverTick);
    const auto* Sphere = GetProperty<UStaticMeshComponent*>(Hook, "Sphere");
    const auto* Projectile = GetProperty<UProjectileMovementComponent*>(Hook, "ProjectileMovement");
    ASSERT_NE(Sphere, nullptr);
    ASSERT_NE(Projectile, nullptr);
    // The object name is given when the component is created and the property name by the
    // declaration, so the two could drift apart; both are expected to stay equal.
    EXPECT_EQ(Sphere->GetFName(), FName("Sphere"));
    EXPECT_EQ(Projectile->GetFName(), FName("ProjectileMovement"));
    EXPECT_TRUE(Hook->Velocity.IsZero());
}
} // namespace
