/*
 * Builds the content classes and assets that the combat tests spawn, once, and hands out the same
 * set on later calls. WeaponClass makes a weapon class and attaches an initializer that gives new
 * actors a root mesh and an ammunition component, or leaves either out. Some classes also get a
 * ReceiveBeginPlay body, for weapons that destroy themselves or simulate physics. Order matters
 * while building: the ammunition classes must exist before the weapons that name them, and the box
 * mesh before the body that captures it.
 */
#include "game/combat/CombatTestTypes.h"

#include "combat/DemonicRifle.h"
#include "combat/DemonicShotgun.h"
#include "framework/SkeletalMesh.h"
#include "framework/StaticMesh.h"
#include "framework/StaticMeshComponent.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"

// The empty body adds no reflected properties, so the list of calls is there for native test code
// alone.
IMPLEMENT_CLASS(UCountingAmmoComponent, COMBAT_TEST_PACKAGE, nullptr, CLASS_None) {}

namespace
{
// Gives each new actor of Class a root mesh and, with AmmoClass, an ammunition component.
UClass* WeaponClass(const char* Path, UClass* Parent, UClass* AmmoClass, bool bRoot = true)
{
    UClass* Class = CreateContentClass(Path, Parent);
    // Captures by value, because the initializer stays with the class and runs long after this
    // function has returned.
    Class->AddContentInitializer(
        [AmmoClass, bRoot](UObject* Object)
        {
            // Parent must therefore be an actor class.
            auto* Actor = static_cast<AActor*>(Object);
            if (bRoot)
            {
                auto* Mesh = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName("Mesh"));
                // Without collision a spawned weapon neither blocks nor pushes the player.
                Mesh->SetCollisionProfileName(FName("NoCollision"));
                // Snapping to a socket replaces all of this.
                Mesh->SetRelativeTransform(
                    FTransform(FRotator(0.0, 30.0, 0.0), FVector(5.0, 6.0, 7.0), FVector(3.0, 3.0, 3.0)));
                Actor->SetRootComponent(Mesh);
            }
            if (AmmoClass)
            {
                auto* Ammo = NewObject<UAmmoComponent>(Actor, AmmoClass, FName("Ammo"));
                // LoaderAmmo is left at its starting 0, so the reload at BeginPlay has work to do:
                // the loader gets 8 and the reserve drops from 100 to 92.
                Ammo->TotalAmmo = 100;
                Ammo->MaxLoaderAmmo = 8;
            }
        });
    return Class;
}
} // namespace

const CombatTestContent& CombatTestContent::Get()
{
    // A function-local static is built on the first call only, so the paths below are registered
    // once however many tests ask for the content.
    static const CombatTestContent Content = []
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        CombatTestContent C;
        C.PlainAmmo = CreateContentClass("/Game/CombatTests/BP_PlainAmmo", UAmmoComponent::StaticClass());
        C.CountingAmmo = CreateContentClass("/Game/CombatTests/BP_CountingAmmo", UCountingAmmoComponent::StaticClass());
        // The shotgun carries a content subclass of the ammunition component and the rifle the
        // native class itself, so both kinds are found on weapons.
        C.Shotgun = WeaponClass("/Game/CombatTests/BP_Shotgun", ADemonicShotgun::StaticClass(), C.PlainAmmo);
        C.Rifle =
            WeaponClass("/Game/CombatTests/BP_Rifle", ADemonicRifle::StaticClass(), UAmmoComponent::StaticClass());
        C.ShotgunWithoutAmmo =
            WeaponClass("/Game/CombatTests/BP_ShotgunWithoutAmmo", ADemonicShotgun::StaticClass(), nullptr);
        C.GunWithCountingAmmo =
            WeaponClass("/Game/CombatTests/BP_CountingRifle", ADemonicRifle::StaticClass(), C.CountingAmmo);
        C.ShotgunWithCountingAmmo =
            WeaponClass("/Game/CombatTests/BP_CountingShotgun", ADemonicShotgun::StaticClass(), C.CountingAmmo);
        // Has an ammunition component but derives from plain AActor, so it is not one of the
        // game's gun classes.
        C.Melee = WeaponClass("/Game/CombatTests/BP_MorningStar", AActor::StaticClass(), UAmmoComponent::StaticClass());
        // The last argument leaves out the root mesh, so the actor has no component of its own to
        // attach by.
        C.RootlessShotgun = WeaponClass("/Game/CombatTests/BP_RootlessShotgun", ADemonicShotgun::StaticClass(),
                                        UAmmoComponent::StaticClass(), false);
        C.SelfDestroyingShotgun = WeaponClass("/Game/CombatTests/BP_SelfDestroyingShotgun",
                                              ADemonicShotgun::StaticClass(), UAmmoComponent::StaticClass());
        // The weapon destroys itself in its own BeginPlay event, so it may already be on its way
        // out when the code that spawned it receives it.
        SetContentFunctionBody(C.SelfDestroyingShotgun, FName("ReceiveBeginPlay"),
                               [](UObject* Self, void*) { static_cast<AActor*>(Self)->Destroy(); });
        C.Box = NewObject<UStaticMesh>(nullptr, UStaticMesh::StaticClass(), FName("SM_CombatBox"));
        C.Box->CollisionShape = EStaticMeshCollisionShape::Box;
        C.Box->BoxExtent = FVector(2.0, 2.0, 2.0);
        C.SimulatingRifle = WeaponClass("/Game/CombatTests/BP_SimulatingRifle", ADemonicRifle::StaticClass(),
                                        UAmmoComponent::StaticClass());
        // A lambda cannot capture a member such as C.Box by name, so the pointer is copied to a
        // local first.
        UStaticMesh* Box = C.Box;
        // The order counts. The profile replaces the NoCollision set by the initializer along with
        // all channel responses, so the pawn channel can be set to ignore only after it.
        // Simulation comes last, when the mesh already has a shape and collision.
        SetContentFunctionBody(C.SimulatingRifle, FName("ReceiveBeginPlay"),
                               [Box](UObject* Self, void*)
                               {
                                   auto* Mesh = static_cast<AActor*>(Self)->GetComponentByClass<UStaticMeshComponent>();
                                   Mesh->SetStaticMesh(Box);
                                   Mesh->SetCollisionProfileName(FName("PhysicsActor"));
                                   Mesh->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
                                   Mesh->SetSimulatePhysics(true);
                               });
        C.Arms = NewObject<USkeletalMesh>(nullptr, USkeletalMesh::StaticClass(), FName("SK_CombatArms"));
        // Registered under a path so that content defaults can name the mesh by it.
        ObjectRegistry::RegisterObjectPath("/Game/CombatTests/SK_CombatArms", C.Arms);
        // The three sockets differ in rotation, offset and scale (1, 2 and 0.5), so a weapon's
        // transform tells which one it was snapped to.
        C.Arms->AddSocket(FName("GripPoint"),
                          FTransform(FRotator(0.0, 90.0, 0.0), FVector(2.0, 14.0, 4.0), FVector(1.0, 1.0, 1.0)));
        C.Arms->AddSocket(FName("Second"),
                          FTransform(FRotator(10.0, -90.0, 0.0), FVector(-2.0, -14.0, 4.0), FVector(2.0, 2.0, 2.0)));
        C.Arms->AddSocket(FName("Melee"),
                          FTransform(FRotator(0.0, 0.0, 30.0), FVector(10.0, 0.0, -6.0), FVector(0.5, 0.5, 0.5)));
        return C;
    }();
    return Content;
}
