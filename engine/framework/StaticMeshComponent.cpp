/*
 * Swaps the mesh a component shows and passes the change on through the virtual
 * OnStaticMeshChanged, which by default updates the body's shape.
 */
#include "framework/StaticMeshComponent.h"

#include "framework/StaticMesh.h"

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& Initializer) : Super(Initializer) {}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Setting the same mesh again, or null when there is none, skips the body update.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    // Runs after the store, because the hook has to see the new mesh.
    OnStaticMeshChanged();
    return true;
}

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Property<&UStaticMeshComponent::StaticMesh>("StaticMesh", CPF_Edit | CPF_BlueprintVisible)
        .Function<&UStaticMeshComponent::SetStaticMesh>("SetStaticMesh", FUNC_BlueprintCallable | FUNC_Public,
                                                        {"NewMesh"})
        .Function<&UStaticMeshComponent::GetStaticMesh>("GetStaticMesh", FUNC_BlueprintCallable | FUNC_BlueprintPure |
                                                                             FUNC_Public | FUNC_Const);
}
