#pragma once

#include "object/Object.h"
#include "object/WeakObjectPtr.h"

class AActor;
class UAnimMontage;
class USkeletalMeshComponent;

// What Montage_Play returns.
DECLARE_ENUM_CLASS(EMontagePlayReturnType, uint8,
                   MontageLength, // the montage's length at a play rate of 1, seconds
                   Duration       // how long it plays at the given rate, seconds
)

// The animation state of one skeletal mesh component (its outer).
class UAnimInstance : public UObject
{
    DECLARE_CLASS(UAnimInstance, UObject)
  public:
    USkeletalMeshComponent* GetOwningComponent() const;
    AActor* GetOwningActor() const;

    // Plays a montage (one at a time: a montage already playing stops), starting InTimeToStartMontageAt seconds in,
    // at InPlayRate times its own rate. Returns its length or its duration at that rate (ReturnValueType); 0, and
    // nothing plays, for an empty montage, one of length 0, or a play rate of 0 or less. Nothing is animated: the
    // play is recorded by the game instance's playback backend, and the montage plays for its duration of world
    // time. bStopAllMontages is accepted for callers; with one montage at a time, every play stops the former.
    float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.f,
                       EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength,
                       float InTimeToStartMontageAt = 0.f, bool bStopAllMontages = true);
    // Stops the montage (any montage when null).
    void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
    // Whether the montage (any montage when null) is playing now.
    bool Montage_IsPlaying(const UAnimMontage* Montage) const;
    // The montage playing now; null when none.
    UAnimMontage* GetCurrentActiveMontage() const;

  private:
    double CurrentWorldTime() const;

    TWeakObjectPtr<UAnimMontage> ActiveMontage;
    double MontageEndTime = 0.0; // world time, seconds
};
