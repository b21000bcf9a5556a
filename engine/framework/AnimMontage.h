#pragma once

#include "object/Object.h"

// An animation montage asset. Only its timing matters here: nothing is animated.
class UAnimMontage : public UObject
{
    DECLARE_CLASS(UAnimMontage, UObject)
  public:
    // Length at a play rate of 1, in seconds.
    float GetPlayLength() const { return SequenceLength; }

    float SequenceLength = 0.f; // seconds
    float RateScale = 1.f;      // multiplies every play rate the montage is played at
};
