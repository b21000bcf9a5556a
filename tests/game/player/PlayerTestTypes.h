#pragma once

#include "framework/Actor.h"
#include "framework/Character.h"

#define PLAYER_TEST_PACKAGE "/Script/PlayerTests"

class UBoxComponent;
class UQuellmarkMovementComponent;

// A block of level geometry: a box that blocks everything, placed by its centre and half size.
class ATestBlock : public AActor
{
    DECLARE_CLASS(ATestBlock, AActor)
  public:
    explicit ATestBlock(const FObjectInitializer& Initializer);

    UBoxComponent* Box = nullptr;
};

// Counts the calls of a delegate without parameters.
class UCallCounter : public UObject
{
    DECLARE_CLASS(UCallCounter, UObject)
  public:
    void OnCall() { ++Calls; }
    int32 Calls = 0;
};

// A character that moves with the dash movement component but is not the player character.
class ADashOnlyCharacter : public ACharacter
{
    DECLARE_CLASS(ADashOnlyCharacter, ACharacter)
  public:
    explicit ADashOnlyCharacter(const FObjectInitializer& Initializer);
};
