/*
 * Registers the data asset class with its four spawn numbers, each open to editing and to content
 * graphs; no range or relation between them is set here.
 */
#include "rooms/DARoom.h"

#include "module/VARKENDOL_Project.h"

IMPLEMENT_CLASS(UDARoom, VARKENDOL_PACKAGE, nullptr, CLASS_RequiredAPI)
{
    Builder.Property<&UDARoom::maxTimeSpawn>("maxTimeSpawn", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UDARoom::nbMobsPerRound>("nbMobsPerRound", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UDARoom::minNbMobsPerRound>("minNbMobsPerRound", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UDARoom::nbMobsPerRoom>("nbMobsPerRoom", CPF_Edit | CPF_BlueprintVisible);
}
