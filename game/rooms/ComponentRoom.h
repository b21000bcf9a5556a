#pragma once

#include "framework/ActorComponent.h"

class UDARoom;

// The room data assets of its owner, for content.
class UComponentRoom : public UActorComponent
{
    DECLARE_CLASS(UComponentRoom, UActorComponent)
  public:
    explicit UComponentRoom(const FObjectInitializer& Initializer);

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

    TArray<UDARoom*> dataAssetRoom;
};
