/*
 * Lets the spawner tick, hands begin of play and each tick straight to the base class, and
 * registers the class with its four properties. The game mode, start flag and round are only
 * stored for content; no code here acts on them.
 */
#include "rooms/ClassSpawnerSalle.h"

#include "module/VARKENDOL_Project.h"
#include "rooms/GM_Varkendol2.h"

AClassSpawnerSalle::AClassSpawnerSalle(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

void AClassSpawnerSalle::BeginPlay()
{
    Super::BeginPlay();
}

void AClassSpawnerSalle::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(AClassSpawnerSalle, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    // Only myRoom has CPF_Edit; the other three are reached from content graphs alone.
    Builder.Property<&AClassSpawnerSalle::myGameModeVarkendol>("myGameModeVarkendol", CPF_BlueprintVisible)
        .Property<&AClassSpawnerSalle::start>("start", CPF_BlueprintVisible)
        .Property<&AClassSpawnerSalle::currentRound>("currentRound", CPF_BlueprintVisible)
        .Property<&AClassSpawnerSalle::myRoom>("myRoom", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
