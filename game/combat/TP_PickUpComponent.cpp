/*
 * Turns the sphere's overlap notifications into a single pick-up announcement. BeginPlay binds the
 * handler, the handler filters for the player character and broadcasts OnPickUp, and then it
 * unbinds itself, which is what makes the announcement happen once.
 */
#include "combat/TP_PickUpComponent.h"

#include "module/VARKENDOL_Project.h"
#include "player/VARKENDOL_ProjectCharacter.h"

UTP_PickUpComponent::UTP_PickUpComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    SphereRadius = 32.f;
}

UTP_PickUpComponent::~UTP_PickUpComponent()
{
    OnPickUp.Clear();
}

void UTP_PickUpComponent::BeginPlay()
{
    Super::BeginPlay();
    // The handler is bound by name, so OnSphereBeginOverlap has to stay registered in the class
    // table.
    OnComponentBeginOverlap.AddDynamic(this, &UTP_PickUpComponent::OnSphereBeginOverlap);
}

void UTP_PickUpComponent::OnSphereBeginOverlap(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*, int32,
                                               bool, const FHitResult&)
{
    AVARKENDOL_ProjectCharacter* Character = Cast<AVARKENDOL_ProjectCharacter>(OtherActor);
    if (!Character)
    {
        // Leaves before the unbinding, so a monster or other actor passing through does not use up
        // the one announcement.
        return;
    }
    OnPickUp.Broadcast(Character);
    // Content's own bindings on the same notification stay.
    OnComponentBeginOverlap.RemoveAll(this);
}

IMPLEMENT_CLASS(UTP_PickUpComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_EditInlineNew |
                    CLASS_HasInstancedReference)
{
    Builder.Property<&UTP_PickUpComponent::OnPickUp>("OnPickUp", CPF_BlueprintAssignable | CPF_InstancedReference)
        .Function<&UTP_PickUpComponent::OnSphereBeginOverlap>(
            "OnSphereBeginOverlap", FUNC_Final | FUNC_Protected,
            {"OverlappedComponent", "OtherActor", "OtherComp", "OtherBodyIndex", "bFromSweep", "SweepResult"});
}

IMPLEMENT_DYNAMIC_DELEGATE(FOnPickUp, VARKENDOL_PACKAGE)
