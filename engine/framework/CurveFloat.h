#pragma once

#include "object/Object.h"

// One key of a float curve: a time in seconds and the value there.
struct FRichCurveKey
{
    float Time = 0.f;
    float Value = 0.f;
};

// A float curve as a list of keys sorted by time. Between two keys the value is interpolated linearly; before the
// first key and after the last it stays at that key's value.
struct FRichCurve
{
    // Inserts a key in time order; a key at the time of existing ones goes after them, so two keys at one time make
    // a step.
    void AddKey(float InTime, float InValue);
    // The value at InTime; DefaultValue when the curve has no key.
    float Eval(float InTime, float DefaultValue = 0.f) const;
    // The times of the first and last keys; both 0 when the curve has no key.
    void GetTimeRange(float& MinTime, float& MaxTime) const;
    int32 GetNumKeys() const { return Keys.Num(); }
    void Reset() { Keys.Empty(); }

    TArray<FRichCurveKey> Keys;
};

// A float curve asset: content gives its keys; timelines and gameplay code read it.
class UCurveFloat : public UObject
{
    DECLARE_CLASS(UCurveFloat, UObject)
  public:
    // The curve's value at InTime (seconds): see FRichCurve::Eval; 0 for a curve without keys.
    float GetFloatValue(float InTime) const;
    void GetTimeRange(float& MinTime, float& MaxTime) const { FloatCurve.GetTimeRange(MinTime, MaxTime); }
    void AddKey(float InTime, float InValue) { FloatCurve.AddKey(InTime, InValue); }

    FRichCurve FloatCurve;
};
