/*
 * Supplies the shared base of things that are used by touch: a collision mesh, ticking and an
 * Interact that destroys the actor. The health pick-up destroys itself in its own override, while
 * the ammunition pick-up's override never reaches this one and so stays.
 */
#include "combat/Interactible.h"

#include "framework/StaticMeshComponent.h"
#include "module/VARKENDOL_Project.h"
#include "player/VARKENDOL_ProjectCharacter.h"

AInteractible::AInteractible(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // Default sub-objects can only be created during construction; derived classes get this one
    // through their Super call.
    collisionMesh = CreateDefaultSubobject<UStaticMeshComponent>("Collision Mesh");
}

void AInteractible::BeginPlay()
{
    Super::BeginPlay();
}

void AInteractible::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void AInteractible::Interact(AVARKENDOL_ProjectCharacter*)
{
    Destroy();
}

IMPLEMENT_CLASS(AInteractible, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder
        .Property<&AInteractible::collisionMesh>("collisionMesh", CPF_Edit | CPF_BlueprintVisible | CPF_EditConst |
                                                                      CPF_InstancedReference | CPF_ExportObject |
                                                                      CPF_Protected)
        .Function<&AInteractible::Interact>("Interact", FUNC_BlueprintCallable | FUNC_Public, {"_c"});
}
