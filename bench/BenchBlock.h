#pragma once

// Level geometry for the frame benchmarks. Include from exactly one source file of a benchmark program.

#include "framework/BoxComponent.h"
#include "framework/World.h"

// A box of level geometry that blocks everything.
class ABenchBlock : public AActor
{
    DECLARE_CLASS(ABenchBlock, AActor)
  public:
    explicit ABenchBlock(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        Box = CreateDefaultSubobject<UBoxComponent>("Box");
        Box->SetCollisionProfileName(FName("BlockAll"));
        SetRootComponent(Box);
    }
    UBoxComponent* Box = nullptr;
};
IMPLEMENT_CLASS(ABenchBlock, "/Script/Bench", nullptr, CLASS_None) {}

// A block with its half extents in units, sized before its collision is made.
inline ABenchBlock* SpawnBlock(UWorld& World, const FVector& Location, const FVector& Extent)
{
    FActorSpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    const FTransform Transform(Location);
    auto* Block = World.SpawnActor<ABenchBlock>(ABenchBlock::StaticClass(), Transform, Parameters);
    Block->Box->SetBoxExtent(Extent);
    Block->FinishSpawning(Transform);
    return Block;
}
