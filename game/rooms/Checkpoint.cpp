/*
 * Gives a checkpoint its marker mesh and, once play begins, enters it in the world's checkpoint
 * table under its name.
 */
#include "rooms/Checkpoint.h"

#include "framework/StaticMeshComponent.h"
#include "framework/World.h"
#include "module/VARKENDOL_Project.h"
#include "rooms/CheckpointsWSSystem.h"

ACheckpoint::ACheckpoint(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    spawnPos = CreateDefaultSubobject<UStaticMeshComponent>("SpawnPosition");
}

void ACheckpoint::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    if (UCheckpointsWSSystem* Checkpoints = World ? World->GetSubsystem<UCheckpointsWSSystem>() : nullptr)
    {
        // Runs after the base's begin play, so a name set by content there is the one used. The
        // name is read at this moment: changing cpName later does not move the entry, and the
        // checkpoint stays listed under the old name.
        Checkpoints->RegisterCheckpoint(this);
    }
}

void ACheckpoint::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(ACheckpoint, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder.Property<&ACheckpoint::cpName>("cpName", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&ACheckpoint::spawnPos>("spawnPos", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly |
                                                          CPF_EditConst | CPF_DisableEditOnInstance |
                                                          CPF_InstancedReference | CPF_ExportObject);
}
