/*
 * Registers the per-player subsystem class and exposes its one integer to the editor and
 * Blueprints.
 */
#include "combat/VarkendolLPSubsystem.h"

#include "module/VARKENDOL_Project.h"

IMPLEMENT_CLASS(UVarkendolLPSubsystem, VARKENDOL_PACKAGE, nullptr, CLASS_RequiredAPI)
{
    Builder.Property<&UVarkendolLPSubsystem::SG_Ammo>("SG_Ammo", CPF_Edit | CPF_BlueprintVisible);
}
