/*
 * Evaluates a float curve held as keys sorted by time. Insertion and evaluation use the same
 * binary search, and evaluation relies on the order that insertion keeps. The curve asset forwards
 * to this and offers the lookup to Blueprint.
 */
#include "framework/CurveFloat.h"

#include <algorithm>

namespace
{
bool KeyTimeLess(float Time, const FRichCurveKey& Key)
{
    return Time < Key.Time;
}
} // namespace

void FRichCurve::AddKey(float InTime, float InValue)
{
    // The search passes keys of equal time, so the later addition wins at a step: (0, 0), (1, 0),
    // (1, 5), (2, 5) gives 5 at time 1.
    const auto Where = std::upper_bound(Keys.begin(), Keys.end(), InTime, KeyTimeLess);
    Keys.insert(Where, FRichCurveKey{InTime, InValue});
}

float FRichCurve::Eval(float InTime, float DefaultValue) const
{
    if (Keys.IsEmpty())
    {
        return DefaultValue;
    }
    if (InTime <= Keys.front().Time)
    {
        return Keys.front().Value;
    }
    // Past both end tests InTime lies strictly inside the key range, so the search below can
    // return neither the first key nor the end.
    if (InTime >= Keys.back().Time)
    {
        return Keys.back().Value;
    }
    // First key strictly after InTime: it and the key before it bracket InTime, with the earlier key's time below
    // or at InTime, so the span is never empty.
    const auto After = std::upper_bound(Keys.begin(), Keys.end(), InTime, KeyTimeLess);
    const FRichCurveKey& A = *(After - 1);
    const FRichCurveKey& B = *After;
    // Keys (0, 10) and (2, 20) at time 0.5 give an Alpha of 0.25 and the value 12.5.
    const float Alpha = (InTime - A.Time) / (B.Time - A.Time);
    return A.Value + (B.Value - A.Value) * Alpha;
}

void FRichCurve::GetTimeRange(float& MinTime, float& MaxTime) const
{
    if (Keys.IsEmpty())
    {
        MinTime = 0.f;
        MaxTime = 0.f;
        return;
    }
    MinTime = Keys.front().Time;
    MaxTime = Keys.back().Time;
}

float UCurveFloat::GetFloatValue(float InTime) const
{
    return FloatCurve.Eval(InTime);
}

IMPLEMENT_CLASS(UCurveFloat, "/Script/Engine", nullptr, CLASS_None)
{
    Builder.Function<&UCurveFloat::GetFloatValue>(
        "GetFloatValue", FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const | FUNC_Public, {"InTime"});
}
