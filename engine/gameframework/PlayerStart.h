#pragma once

#include "framework/Actor.h"

class UCapsuleComponent;

// Where the game mode spawns a player's pawn: its location and yaw.
class APlayerStart : public AActor
{
    DECLARE_CLASS(APlayerStart, AActor)
  public:
    explicit APlayerStart(const FObjectInitializer& Initializer);

    // A name a game mode may choose a start by.
    FName PlayerStartTag;
    // The space a pawn takes at the start; it collides with nothing.
    UCapsuleComponent* CapsuleComponent = nullptr;
};
