/*
 * Lets the spawn point tick, passes begin of play and each tick on to the base class unchanged,
 * and registers its room for editing only.
 */
#include "rooms/SpawnerSalle.h"

#include "module/VARKENDOL_Project.h"

ASpawnerSalle::ASpawnerSalle(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void ASpawnerSalle::BeginPlay()
{
    Super::BeginPlay();
}

void ASpawnerSalle::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(ASpawnerSalle, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder.Property<&ASpawnerSalle::myRoom>("myRoom", CPF_Edit);
}
