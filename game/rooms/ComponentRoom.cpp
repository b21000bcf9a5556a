/*
 * Lets the component tick, passes begin of play and each tick on to the base class unchanged, and
 * registers the list of room assets for editing and for content graphs.
 */
#include "rooms/ComponentRoom.h"

#include "module/VARKENDOL_Project.h"
#include "rooms/DARoom.h"

UComponentRoom::UComponentRoom(const FObjectInitializer& Initializer) : Super(Initializer)
{
    // Only permits ticking; TickComponent adds no work of its own.
    PrimaryComponentTick.bCanEverTick = true;
}

void UComponentRoom::BeginPlay()
{
    Super::BeginPlay();
}

void UComponentRoom::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

IMPLEMENT_CLASS(UComponentRoom, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    Builder.Property<&UComponentRoom::dataAssetRoom>("dataAssetRoom", CPF_Edit | CPF_BlueprintVisible);
}
