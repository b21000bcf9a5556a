/*
 * Carries the launch velocity of a newly spawned hook into its projectile movement. The spawning
 * code writes Velocity between the deferred spawn and its finish, and BeginPlay copies it once, so
 * later writes to the field do not change the flight. Hits and destruction are not handled here
 * but left to whoever binds to the actor's events.
 */
#include "player/GrappleHook.h"

#include "framework/StaticMeshComponent.h"
#include "module/VARKENDOL_Project.h"
#include "movement/ProjectileMovementComponent.h"

AGrappleHook::AGrappleHook(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    Sphere = CreateDefaultSubobject<UStaticMeshComponent>("Sphere");
    ProjectileMovement = CreateDefaultSubobject<UProjectileMovementComponent>("ProjectileMovement");
}

void AGrappleHook::BeginPlay()
{
    // The base call runs content's begin-play first, so a Velocity that content changes there is
    // still the one copied below.
    Super::BeginPlay();
    // Content's begin-play may have cleared the reference.
    if (ProjectileMovement)
    {
        ProjectileMovement->Velocity = Velocity;
    }
}

void AGrappleHook::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(AGrappleHook, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder
        .Property<&AGrappleHook::Sphere>("Sphere", CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject |
                                                       CPF_InstancedReference | CPF_Protected)
        .Property<&AGrappleHook::ProjectileMovement>("ProjectileMovement", CPF_Edit | CPF_BlueprintVisible |
                                                                               CPF_ExportObject |
                                                                               CPF_InstancedReference | CPF_Protected)
        .Property<&AGrappleHook::Velocity>("Velocity", CPF_Edit | CPF_BlueprintVisible);
}
