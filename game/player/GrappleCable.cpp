/*
 * Registers the cable actor class, adding no properties or behaviour to those of ACableActor.
 */
#include "player/GrappleCable.h"

#include "module/VARKENDOL_Project.h"

AGrappleCable::AGrappleCable(const FObjectInitializer& Initializer) : Super(Initializer) {}

IMPLEMENT_CLASS(AGrappleCable, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
}
