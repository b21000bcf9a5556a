#pragma once

#include "MovementTestTypes.h"
#include "engine/framework/CollisionTestFixture.h"
#include "framework/CapsuleComponent.h"

// A floor whose top is at Z 0, and helpers to place characters on it and run frames.
class MovementTest : public CollisionTest
{
  protected:
    static constexpr float FrameTime = 1.f / 60.f;
    // Where the capsule's centre sits on the floor: its half height plus the floor distance kept.
    static constexpr double StandingZ = 88.0 + 2.15;

    void SetUp() override
    {
        CollisionTest::SetUp();
        Floor = SpawnBox({0, 0, -50}, {5000, 5000, 50});
    }

    AMovementTestCharacter* SpawnCharacter(const FVector& Location)
    {
        return World->SpawnActor<AMovementTestCharacter>(Location, FRotator::ZeroRotator);
    }
    AMovementTestCharacter* SpawnStanding(double X = 0.0, double Y = 0.0)
    {
        AMovementTestCharacter* Character = SpawnCharacter({X, Y, StandingZ});
        Frames(1);
        return Character;
    }
    // A character high in the air with no gravity and no air control, falling at rest after one frame, so that only
    // forces move it; its movement has a mass of 50.
    URecordingCharacterMovement* SpawnFloatingAtRest()
    {
        URecordingCharacterMovement* Movement = SpawnCharacter({0, 0, 5000})->Movement();
        Movement->GravityScale = 0.f;
        Movement->AirControl = 0.f;
        Movement->Mass = 50.f;
        Frames(1);
        return Movement;
    }
    void Frames(int32 Count, float DeltaTime = FrameTime)
    {
        for (int32 Frame = 0; Frame < Count; ++Frame)
        {
            World->Tick(DeltaTime);
        }
    }
    // Adds the same movement input before each of Count frames.
    void Walk(ACharacter* Character, const FVector& Direction, int32 Count)
    {
        for (int32 Frame = 0; Frame < Count; ++Frame)
        {
            Character->AddMovementInput(Direction, 1.f);
            World->Tick(FrameTime);
        }
    }

    ACollisionBoxActor* Floor = nullptr;
};
