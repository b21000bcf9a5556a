/*
 * Resolves the weak references of a hit result and builds the struct's reflection data. GetActor
 * and GetComponent look the object up at the moment of the call, so the same FHitResult can give a
 * live pointer now and null later; test the result each time. StaticStruct describes the plain
 * value fields to the reflection system and hands out one shared descriptor.
 */
#include "framework/HitResult.h"

#include "framework/Actor.h"
#include "framework/PrimitiveComponent.h"

AActor* FHitResult::GetActor() const
{
    return HitObjectHandle.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
    return Component.Get();
}

// The weak references are not reflected: content reaches them through GetActor and GetComponent.
template <> UScriptStruct* StaticStruct<FHitResult>()
{
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe; later
    // calls return the stored pointer.
    static UScriptStruct* Struct = []
    {
        UScriptStruct* S = ::Reflection::CreateStruct("/Script/Engine", "FHitResult", int32(sizeof(FHitResult)),
                                                      int32(alignof(FHitResult)),
                                                      ::Reflection::MakeStructOps<FHitResult>(nullptr, nullptr));
        const EPropertyFlags Flags = CPF_Edit | CPF_BlueprintVisible;
        // A renamed field fails to compile here, but the string beside it has to be changed by
        // hand.
        TStructBuilder<FHitResult>(S)
            .Property<&FHitResult::FaceIndex>("FaceIndex", Flags)
            .Property<&FHitResult::Time>("Time", Flags)
            .Property<&FHitResult::Distance>("Distance", Flags)
            .Property<&FHitResult::Location>("Location", Flags)
            .Property<&FHitResult::ImpactPoint>("ImpactPoint", Flags)
            .Property<&FHitResult::Normal>("Normal", Flags)
            .Property<&FHitResult::ImpactNormal>("ImpactNormal", Flags)
            .Property<&FHitResult::TraceStart>("TraceStart", Flags)
            .Property<&FHitResult::TraceEnd>("TraceEnd", Flags)
            .Property<&FHitResult::PenetrationDepth>("PenetrationDepth", Flags)
            .Property<&FHitResult::Item>("Item", Flags)
            .Property<&FHitResult::BoneName>("BoneName", Flags)
            .Property<&FHitResult::bBlockingHit>("bBlockingHit", Flags)
            .Property<&FHitResult::bStartPenetrating>("bStartPenetrating", Flags);
        return S;
    }();
    return Struct;
}
