/*
 * Keeps track of one montage at a time by its asset and the world time at which it ends; no pose
 * is computed here. Montage_Play sets both and hands a playback record to the recorder,
 * Montage_Stop drops the asset, and the queries compare the end time with the world clock. No step
 * runs when a montage finishes: it simply stops being reported.
 */
#include "framework/AnimInstance.h"

#include "framework/Actor.h"
#include "framework/AnimMontage.h"
#include "framework/PlaybackRecorder.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/World.h"

#include <algorithm>

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    // Looks at the direct outer only; an instance made inside anything else has no component and
    // so no owning actor.
    return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
    USkeletalMeshComponent* Component = GetOwningComponent();
    return Component ? Component->GetOwner() : nullptr;
}

double UAnimInstance::CurrentWorldTime() const
{
    const UWorld* World = GetWorld();
    // Without a world the clock stands at 0, so a montage played then does not run out.
    return World ? World->GetTimeSeconds() : 0.0;
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType,
                                  float InTimeToStartMontageAt, bool)
{
    // A refused call returns 0 and leaves the current montage playing. The rate tests also keep
    // the divisions below from dividing by zero.
    if (!IsValid(MontageToPlay) || MontageToPlay->GetPlayLength() <= 0.f || InPlayRate <= 0.f ||
        MontageToPlay->RateScale <= 0.f)
    {
        return 0.f;
    }
    const float Length = MontageToPlay->GetPlayLength();
    const float EffectiveRate = InPlayRate * MontageToPlay->RateScale;
    // With length 6, start 3, InPlayRate 2 and RateScale 1.5, the effective rate is 3 and the
    // montage ends 1 second from now. A negative start counts as 0; one at or past the end leaves
    // nothing to play.
    const float Remaining = std::max(0.f, Length - std::max(0.f, InTimeToStartMontageAt));
    ActiveMontage = MontageToPlay;
    MontageEndTime = CurrentWorldTime() + double(Remaining / EffectiveRate);

    FPlaybackRecord Record;
    Record.Kind = FName("Montage");
    Record.Asset = MontageToPlay;
    Record.Source = GetOwningComponent();
    if (const USkeletalMeshComponent* Mesh = GetOwningComponent())
    {
        Record.Transform = Mesh->GetComponentTransform();
    }
    // The caller's rate alone; RateScale is left to be read from the asset.
    Record.Value = InPlayRate;
    RecordPlayback(this, Record);

    // Both results cover the whole montage whatever the start: in the example above 6, or 6 / 3 =
    // 2 seconds.
    return ReturnValueType == EMontagePlayReturnType::MontageLength ? Length : Length / EffectiveRate;
}

void UAnimInstance::Montage_Stop(float, const UAnimMontage* Montage)
{
    // Null stops whatever is active, while a montage other than the active one changes nothing.
    // The stop is immediate, as the blend time is not used.
    if (!Montage || ActiveMontage.Get() == Montage)
    {
        ActiveMontage.Reset();
    }
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
    const UAnimMontage* Active = GetCurrentActiveMontage();
    return Active && (!Montage || Active == Montage);
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
    UAnimMontage* Active = ActiveMontage.Get();
    // The end itself is excluded: with an end time of 10, the montage is active at 9.9 and gone at
    // 10.
    return Active && CurrentWorldTime() < MontageEndTime ? Active : nullptr;
}

IMPLEMENT_ENUM(EMontagePlayReturnType, "/Script/Engine")

IMPLEMENT_CLASS(UAnimInstance, "/Script/Engine", nullptr, CLASS_None)
{
    Builder
        .Function<&UAnimInstance::GetOwningComponent>(
            "GetOwningComponent", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Public | FUNC_Const)
        .Function<&UAnimInstance::GetOwningActor>("GetOwningActor", FUNC_BlueprintCallable | FUNC_BlueprintPure |
                                                                        FUNC_Public | FUNC_Const)
        .Function<&UAnimInstance::Montage_Play>(
            "Montage_Play", FUNC_BlueprintCallable | FUNC_Public,
            {"MontageToPlay", "InPlayRate", "ReturnValueType", "InTimeToStartMontageAt", "bStopAllMontages"})
        .Function<&UAnimInstance::Montage_Stop>("Montage_Stop", FUNC_BlueprintCallable | FUNC_Public,
                                                {"InBlendOutTime", "Montage"})
        .Function<&UAnimInstance::Montage_IsPlaying>(
            "Montage_IsPlaying", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {"Montage"})
        .Function<&UAnimInstance::GetCurrentActiveMontage>(
            "GetCurrentActiveMontage", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {});
}
