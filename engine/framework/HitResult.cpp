#include "framework/HitResult.h"

#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"

#include <cstddef>

AActor* FHitResult::GetActor() const
{
    return HitObjectHandle.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

namespace
{
template <typename TMember> void AddHitField(UScriptStruct* Struct, const char* Name, size_t Offset)
{
    Struct->AddProperty(
        ::Reflection::MakeProperty<TMember>(FName(Name), CPF_Edit | CPF_BlueprintVisible, int32(Offset)));
}
} // namespace

// The weak references are not reflected: content reaches them through GetActor and GetComponent.
template <> UScriptStruct* StaticStruct<FHitResult>()
{
    static UScriptStruct* Struct = []
    {
        UScriptStruct* S = ::Reflection::CreateStruct("/Script/Engine", "FHitResult", int32(sizeof(FHitResult)),
                                                      int32(alignof(FHitResult)),
                                                      ::Reflection::MakeStructOps<FHitResult>(nullptr, nullptr));
        AddHitField<int32>(S, "FaceIndex", offsetof(FHitResult, FaceIndex));
        AddHitField<float>(S, "Time", offsetof(FHitResult, Time));
        AddHitField<float>(S, "Distance", offsetof(FHitResult, Distance));
        AddHitField<FVector>(S, "Location", offsetof(FHitResult, Location));
        AddHitField<FVector>(S, "ImpactPoint", offsetof(FHitResult, ImpactPoint));
        AddHitField<FVector>(S, "Normal", offsetof(FHitResult, Normal));
        AddHitField<FVector>(S, "ImpactNormal", offsetof(FHitResult, ImpactNormal));
        AddHitField<FVector>(S, "TraceStart", offsetof(FHitResult, TraceStart));
        AddHitField<FVector>(S, "TraceEnd", offsetof(FHitResult, TraceEnd));
        AddHitField<float>(S, "PenetrationDepth", offsetof(FHitResult, PenetrationDepth));
        AddHitField<int32>(S, "Item", offsetof(FHitResult, Item));
        AddHitField<FName>(S, "BoneName", offsetof(FHitResult, BoneName));
        AddHitField<bool>(S, "bBlockingHit", offsetof(FHitResult, bBlockingHit));
        AddHitField<bool>(S, "bStartPenetrating", offsetof(FHitResult, bStartPenetrating));
        return S;
    }();
    return Struct;
}
