/*
 * Makes the cable component in the constructor and sets it as root, so placing the actor places
 * the cable's start.
 */
#include "plugins/cable/CableActor.h"

#include "plugins/cable/CableComponent.h"

ACableActor::ACableActor(const FObjectInitializer& Initializer) : Super(Initializer)
{
    CableComponent = CreateDefaultSubobject<UCableComponent>("CableComponent0");
    SetRootComponent(CableComponent);
}

IMPLEMENT_CLASS(ACableActor, "/Script/CableComponent", nullptr, CLASS_None)
{
    // Read-only for Blueprint and in the editor: the pointer is set once, in the constructor.
    Builder.Property<&ACableActor::CableComponent>("CableComponent", CPF_Edit | CPF_BlueprintVisible |
                                                                         CPF_BlueprintReadOnly | CPF_EditConst |
                                                                         CPF_ExportObject | CPF_InstancedReference);
}
