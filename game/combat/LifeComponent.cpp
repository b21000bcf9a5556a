/*
 * Holds a life count and reports its changes. LoseGainLife is the path for damage and healing: it
 * measures the lost fraction, writes the clamped life, measures again and decides from the two
 * fractions whether to raise BP_OnLifeChange. GetHealthPercent works out the same kind of fraction
 * for content on request and changes nothing.
 */
#include "combat/LifeComponent.h"

#include "module/VARKENDOL_Project.h"
#include "object/Event.h"
#include "plugins/fmod/FMODEvent.h"

#include <algorithm>

namespace
{
// Made once at start-up, before the class registers.
const FName NAME_BP_OnLifeChange("BP_OnLifeChange");

// The lost fraction at or above which a heal that brings the life above it is not announced.
constexpr double LowLifeLostFraction = 0.6;

// 1 − Life × Reciprocal in 32-bit floats; all life lost (1) without a positive maximum.
float LostFraction(int32 Life, float Reciprocal, bool bPositiveMax)
{
    if (!bPositiveMax)
    {
        return 1.f;
    }
    const float Kept = float(Life) * Reciprocal;
    return 1.f - Kept;
}
} // namespace

ULifeComponent::ULifeComponent(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryComponentTick.bCanEverTick = true;
}

void ULifeComponent::BeginPlay()
{
    Super::BeginPlay();
}

void ULifeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

float ULifeComponent::GetHealthPercent() const
{
    if (hpMax <= 0)
    {
        return 1.f;
    }
    // Both counts become floats before the division, since an integer division would drop the
    // fraction: 75 of 100 gives 1 - 0.75 = 0.25 lost.
    const float Kept = float(hp) / float(hpMax);
    return 1.f - Kept;
}

void ULifeComponent::LoseGainLife(int32 _hp)
{
    // Kept because hp is overwritten before the event, which reports both values.
    const int32 OldLife = hp;
    const bool bPositiveMax = hpMax > 0;
    // The test on hpMax keeps 0 out of the division; LostFraction then ignores the reciprocal and
    // returns 1.
    const float Reciprocal = bPositiveMax ? 1.f / float(hpMax) : 0.f;
    const float LostBefore = LostFraction(OldLife, Reciprocal, bPositiveMax);

    // In 64 bits the sum of two 32-bit values cannot overflow, so a huge change still clamps.
    const int64 Sum = int64(OldLife) + int64(_hp);
    // With hpMax at 100, a life of 90 plus 25 sums to 115 and is cut to 100, while 90 minus 200
    // gives 0.
    const int64 Cap = bPositiveMax ? int64(hpMax) : 0;
    const int32 NewLife = int32(Sum < 0 ? 0 : std::min(Sum, Cap));
    hp = NewLife;

    if (!HealthBackEvent)
    {
        return;
    }
    const float LostAfter = LostFraction(NewLife, Reciprocal, bPositiveMax);
    // With hpMax at 100, a heal from 30 to 50 takes the lost fraction from 0.7 to 0.5 and is not
    // announced; one from 30 to 35 stops at 0.65 and is. Without a positive maximum both fractions
    // are 1, so this is false.
    const bool bClimbsOutOfLowLife =
        double(LostBefore) >= LowLifeLostFraction && !(double(LostAfter) >= LowLifeLostFraction);
    if (!bClimbsOutOfLowLife)
    {
        // Also reached when the clamp leaves the life as it was: a heal at 100 of 100 reports 100
        // and 100.
        BP_OnLifeChange(OldLife, NewLife);
    }
}

void ULifeComponent::BP_OnLifeChange(int32 previousLife, int32 currentLife)
{
    RaiseEvent(this, NAME_BP_OnLifeChange, previousLife, currentLife);
}

IMPLEMENT_CLASS(ULifeComponent, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_HasInstancedReference)
{
    Builder.Property<&ULifeComponent::hp>("hp", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ULifeComponent::hpMax>("hpMax", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ULifeComponent::HealthBackEvent>("HealthBackEvent", CPF_Edit)
        .Event<&ULifeComponent::BP_OnLifeChange>("BP_OnLifeChange", FUNC_Public, {"previousLife", "currentLife"})
        .Function<&ULifeComponent::GetHealthPercent>("GetHealthPercent",
                                                     FUNC_BlueprintCallable | FUNC_Final | FUNC_Public, {})
        .Function<&ULifeComponent::LoseGainLife>("LoseGainLife", FUNC_BlueprintCallable | FUNC_Final | FUNC_Public,
                                                 {"_hp"});
}
