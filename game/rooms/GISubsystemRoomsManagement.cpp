/*
 * Registers the game instance subsystem with four spawn numbers, open to editing and to content
 * graphs. They start at 0 and no code here fills them from a room's data asset.
 */
#include "rooms/GISubsystemRoomsManagement.h"

#include "module/VARKENDOL_Project.h"

IMPLEMENT_CLASS(UGISubsystemRoomsManagement, VARKENDOL_PACKAGE, nullptr, CLASS_RequiredAPI)
{
    Builder.Property<&UGISubsystemRoomsManagement::maxTimeSpawn>("maxTimeSpawn", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UGISubsystemRoomsManagement::nbMobsPerRound>("nbMobsPerRound", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UGISubsystemRoomsManagement::minNbMobsPerRound>("minNbMobsPerRound", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UGISubsystemRoomsManagement::nbMobsPerRoom>("nbMobsPerRoom", CPF_Edit | CPF_BlueprintVisible);
}
