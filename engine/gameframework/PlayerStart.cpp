/*
 * Gives the start a capsule as its root component, so the actor's place is the capsule's, and
 * registers the tag and the capsule as properties.
 */
#include "gameframework/PlayerStart.h"

#include "framework/CapsuleComponent.h"

APlayerStart::APlayerStart(const FObjectInitializer& Initializer) : Super(Initializer)
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>("CollisionCapsule");
    // Radius and half-height: the capsule is 80 wide and 184 tall.
    CapsuleComponent->InitCapsuleSize(40.f, 92.f);
    CapsuleComponent->SetCollisionProfileName(FName("NoCollision"));
    CapsuleComponent->SetGenerateOverlapEvents(false);
    SetRootComponent(CapsuleComponent);
}

IMPLEMENT_CLASS(APlayerStart, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&APlayerStart::PlayerStartTag>("PlayerStartTag", CPF_Edit | CPF_BlueprintVisible)
        .Property<&APlayerStart::CapsuleComponent>("CapsuleComponent",
                                                   CPF_EditConst | CPF_ExportObject | CPF_InstancedReference);
}
