#pragma once

#include "framework/ActorComponent.h"

class UFMODEvent;

// A life count and its maximum, for the player and the monsters. Content reads and writes both; LoseGainLife keeps
// the life within 0 to hpMax and tells content of the change.
class ULifeComponent : public UActorComponent
{
    DECLARE_CLASS(ULifeComponent, UActorComponent)
  public:
    explicit ULifeComponent(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    // The fraction of life lost: 0 at full life, 1 at none; outside 0 to 1 when hp is. 1 when hpMax is 0 or below.
    float GetHealthPercent() const;
    // Adds _hp (negative hurts) and keeps the result within 0 to hpMax (0 when hpMax is 0 or below), without
    // overflow. Raises BP_OnLifeChange only when HealthBackEvent is set, and then not when the life climbs from at
    // most 40 % to more than 40 % of hpMax.
    void LoseGainLife(int32 _hp);

    // Event implemented by content.
    void BP_OnLifeChange(int32 previousLife, int32 currentLife);

    int32 hp = 0;
    int32 hpMax = 0;
    // Never played: whether it is set decides whether LoseGainLife raises BP_OnLifeChange at all.
    UFMODEvent* HealthBackEvent = nullptr;
};
