#pragma once

#include "CollisionTestTypes.h"
#include "engine/framework/FrameworkTestFixture.h"
#include "framework/World.h"

// A world that has begun play, with helpers that place shapes with a collision profile.
class CollisionTest : public WorldTest
{
  protected:
    // Spawns T at Location, calling Setup on it before it begins play (to size it or choose its profile).
    template <typename T, typename F> T* SpawnWith(const FVector& Location, F&& Setup)
    {
        FActorSpawnParameters Parameters;
        Parameters.bDeferConstruction = true;
        const FTransform Transform(Location);
        T* Actor = World->SpawnActor<T>(T::StaticClass(), Transform, Parameters);
        if (Actor)
        {
            Setup(*Actor);
            Actor->FinishSpawning(Transform);
        }
        return Actor;
    }

    ACollisionBoxActor* SpawnBox(const FVector& Location, const FVector& Extent, FName Profile = FName("BlockAll"))
    {
        return SpawnWith<ACollisionBoxActor>(Location,
                                             [&](ACollisionBoxActor& Box)
                                             {
                                                 Box.Box->SetBoxExtent(Extent);
                                                 Box.Box->SetCollisionProfileName(Profile);
                                             });
    }

    ACollisionSphereActor* SpawnSphere(const FVector& Location, float Radius, FName Profile = FName("BlockAllDynamic"))
    {
        return SpawnWith<ACollisionSphereActor>(Location,
                                                [&](ACollisionSphereActor& Sphere)
                                                {
                                                    Sphere.Sphere->SetSphereRadius(Radius);
                                                    Sphere.Sphere->SetCollisionProfileName(Profile);
                                                });
    }
};
