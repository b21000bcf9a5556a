#pragma once

#include "combat/AmmoPickUp.h"
#include "combat/HealthPickUp.h"
#include "combat/Interactible.h"
#include "combat/TP_PickUpComponent.h"
#include "framework/CapsuleComponent.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/MonsterPickUpTestTypes.h"

#include <string>
#include <vector>

// The content the combat tests play with, made once: a monster that overlaps pawns (and notes its launches), an
// ammunition pick-up (a collision box and a separate visual mesh that collides with nothing), a health pick-up, a
// plain interactible, and an actor carrying a pick-up sphere. The pick-ups' content events write to Log.
struct FPickUpTestContent
{
    UFMODEvent* PickupSound = nullptr;
    UStaticMesh* CollisionBox = nullptr;
    UStaticMesh* AmmoMesh = nullptr;
    UClass* Monster = nullptr;
    UClass* Ammo = nullptr;
    UClass* Health = nullptr;
    UClass* Plain = nullptr;
    UClass* SphereCarrier = nullptr;

    inline static std::vector<std::string> Log;

    static const FPickUpTestContent& Get()
    {
        static const FPickUpTestContent Content = Make();
        return Content;
    }

  private:
    template <typename T> static T* Asset(const char* Path)
    {
        T* Object = NewObject<T>(nullptr, T::StaticClass(), FName(Path));
        ObjectRegistry::RegisterObjectPath(Path, Object);
        return Object;
    }
    static void Logs(UClass* Class, const char* Event)
    {
        SetContentFunctionBody(Class, FName(Event), [Event](UObject*, void*) { Log.push_back(Event); });
    }
    // The interactible's "Collision Mesh" becomes its root: a box that overlaps everything.
    static UStaticMeshComponent* CollisionRoot(AActor& Actor, UStaticMesh* Mesh)
    {
        auto* Collision = Actor.GetComponentByClass<UStaticMeshComponent>();
        Collision->SetStaticMesh(Mesh);
        Collision->SetCollisionProfileName(FName("OverlapAllDynamic"));
        Actor.SetRootComponent(Collision);
        return Collision;
    }

    static FPickUpTestContent Make()
    {
        FPickUpTestContent C;
        C.PickupSound = Asset<UFMODEvent>("/Game/Tests/FMOD/Pickup");
        C.CollisionBox = Asset<UStaticMesh>("/Game/Tests/SM_PickupBox");
        C.CollisionBox->CollisionShape = EStaticMeshCollisionShape::Box;
        C.CollisionBox->BoxExtent = FVector(30.0, 30.0, 30.0);
        C.AmmoMesh = Asset<UStaticMesh>("/Game/Tests/SM_Ammo");
        UStaticMesh* Box = C.CollisionBox;
        UStaticMesh* AmmoMesh = C.AmmoMesh;

        C.Monster = CreateContentClass("/Game/Tests/BP_TestMonster", ARecordingMonster::StaticClass());
        C.Monster->AddContentInitializer(
            [](UObject* Object)
            {
                UCapsuleComponent* Capsule = static_cast<AMonster*>(Object)->GetCapsuleComponent();
                Capsule->InitCapsuleSize(40.f, 90.f);
                Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
            });

        C.Ammo = CreateContentClass("/Game/Tests/BP_TestAmmo", AAmmoPickUp::StaticClass());
        C.Ammo->AddContentInitializer(
            [Box, AmmoMesh](UObject* Object)
            {
                auto* PickUp = static_cast<AAmmoPickUp*>(Object);
                UStaticMeshComponent* Collision = CollisionRoot(*PickUp, Box);
                auto* Visual =
                    NewObject<UStaticMeshComponent>(PickUp, UStaticMeshComponent::StaticClass(), FName("Visual"));
                Visual->SetupAttachment(Collision);
                Visual->SetStaticMesh(AmmoMesh);
                Visual->SetCollisionProfileName(FName("NoCollision"));
                PickUp->MeshComponent = Visual;
            });
        C.Ammo->AddPropertyDefault("AmmoGiven", "12");
        C.Ammo->AddPropertyDefault("TimeToRespawn", "0.5");
        C.Ammo->AddPropertyDefault("VisualMesh", "/Game/Tests/SM_Ammo");
        C.Ammo->AddPropertyDefault("PickupEvent", "/Game/Tests/FMOD/Pickup");
        Logs(C.Ammo, "BP_OnInterract");

        C.Health = CreateContentClass("/Game/Tests/BP_TestHealth", AHealthPickUp::StaticClass());
        C.Health->AddContentInitializer([Box](UObject* Object) { CollisionRoot(*static_cast<AActor*>(Object), Box); });
        C.Health->AddPropertyDefault("HPGiven", "25");
        C.Health->AddPropertyDefault("PickupEvent", "/Game/Tests/FMOD/Pickup");
        Logs(C.Health, "BP_OnPlayerInteract");

        C.Plain = CreateContentClass("/Game/Tests/BP_TestInteractible", AInteractible::StaticClass());
        C.Plain->AddContentInitializer([Box](UObject* Object) { CollisionRoot(*static_cast<AActor*>(Object), Box); });

        C.SphereCarrier = CreateContentClass("/Game/Tests/BP_TestSphereCarrier", AActor::StaticClass());
        C.SphereCarrier->AddContentInitializer(
            [](UObject* Object)
            {
                auto* Actor = static_cast<AActor*>(Object);
                auto* Sphere =
                    NewObject<UTP_PickUpComponent>(Actor, UTP_PickUpComponent::StaticClass(), FName("PickUpSphere"));
                Sphere->SetCollisionProfileName(FName("OverlapAllDynamic"));
                Actor->SetRootComponent(Sphere);
            });
        ObjectRegistry::ProcessNewlyLoadedObjects();
        return C;
    }
};

// The player's arena with the monster and pick-up content. Actors are spawned into the running world where a test wants
// them; the player stands at the origin facing +X.
class PickUpFixture : public CombatFixture
{
  protected:
    void SetUp() override
    {
        CombatFixture::SetUp();
        Combat = &FPickUpTestContent::Get();
        FPickUpTestContent::Log.clear();
    }

    template <typename T> T* Spawn(UClass* Class, const FVector& Location)
    {
        return GetWorld()->SpawnActor<T>(Class, Location, FRotator());
    }
    // Teleports the player (its capsule's centre) to Location: the overlaps begin or end at once.
    void MovePlayer(const FVector& Location) { Player->SetActorLocation(Location); }
    // Moves the player onto Location and back to where it stood.
    void Touch(const FVector& Location)
    {
        const FVector Back = Player->GetActorLocation();
        MovePlayer(Location);
        MovePlayer(Back);
    }
    int32 Logged(const std::string& Event) const
    {
        int32 Count = 0;
        for (const std::string& Entry : FPickUpTestContent::Log)
        {
            Count += Entry == Event ? 1 : 0;
        }
        return Count;
    }

    const FPickUpTestContent* Combat = nullptr;
};
