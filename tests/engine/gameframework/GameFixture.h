/*
 * Gives each test a fresh game instance with key mappings and two registered maps, and removes it
 * afterwards. SetUp only registers the maps; no world exists until a test calls Open. Frames then
 * advances the game in fixed steps, and Controller finds the player in the current world.
 */
#pragma once

#include "engine/gameframework/FrameworkTestTypes.h"
#include "framework/InputSettings.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/PlayerController.h"
#include "gameframework/PlayerStart.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>

// A game instance with the test input mappings and two maps: "Pawns" (ATestGameMode) and "Characters"
// (ACharacterGameMode), each with a player start at (100, 200, 300) facing yaw 90 and an ASubsystemUser.
class GameFixture : public ::testing::Test
{
  protected:
    static constexpr float FrameTime = 1.f / 60.f;

    void SetUp() override
    {
        // Registers the classes declared so far, which has to come before objects of them are
        // created.
        ObjectRegistry::ProcessNewlyLoadedObjects();
        FCallLog::Clear();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
        UInputSettings* Input = GameInstance->GetInputSettings();
        Input->AddActionMapping("Jump", "SpaceBar");
        Input->AddActionMapping("Jump", "Gamepad_FaceButton_Bottom");
        Input->AddActionMapping("Fire", "LeftMouseButton");
        Input->AddAxisMapping("MoveForward", "W", 1.f);
        // The opposite scale on the same axis makes W and S cancel out when both are held.
        Input->AddAxisMapping("MoveForward", "S", -1.f);
        Input->AddAxisMapping("MoveRight", "D", 1.f);
        Input->AddAxisMapping("Turn", "MouseX", 1.f);
        Input->AddAxisMapping("LookUp", "MouseY", -1.f);
        // Handed to both maps to fill their worlds, so they differ only in game mode.
        const auto Place = [](UWorld& World)
        {
            const FVector Location(100.0, 200.0, 300.0);
            const FRotator Rotation(0.0, 90.0, 0.0);
            World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), Location, Rotation);
            World.SpawnActor<ASubsystemUser>();
        };
        GameInstance->AddMap("Pawns", {ATestGameMode::StaticClass(), Place});
        GameInstance->AddMap("Characters", {ACharacterGameMode::StaticClass(), Place});
    }

    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        // Collecting here keeps this test's objects from lingering into the next one.
        CollectGarbage();
    }

    UWorld* Open(const char* Map) { return GameInstance->OpenLevel(Map); }
    APlayerController* Controller() const
    {
        UWorld* World = GameInstance->GetWorld();
        APlayerController* Found = nullptr;
        if (World)
        {
            // The loop visits each controller, but only the first is kept; the result is null
            // without a world or a controller.
            World->ForEachActor<APlayerController>([&](APlayerController* PC) { Found = Found ? Found : PC; });
        }
        return Found;
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(FrameTime);
        }
    }

    UGameInstance* GameInstance = nullptr;
};
