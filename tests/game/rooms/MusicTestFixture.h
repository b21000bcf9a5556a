#pragma once

#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameModeBase.h"
#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"
#include "plugins/fmod/FMODAudioComponent.h"
#include "plugins/fmod/FMODEvent.h"
#include "rooms/MusicManager.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A level with one music manager holding three break tracks ("Break0" to "Break2") and three fight tracks
// ("Drop0" to "Drop2") with FadeTime 5, unless a test configures it otherwise before play begins. Frames are a
// quarter of a second, so the fade values are exact: a fade-out takes ten frames to reach FadeTime and ends at the
// eleventh.
class MusicFixture : public ::testing::Test
{
  protected:
    using FStrings = std::vector<std::string>;
    static constexpr float FrameTime = 0.25f;

    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        for (int32 I = 0; I < 3; ++I)
        {
            Breaks.Add(NewObject<UFMODEvent>(nullptr, UFMODEvent::StaticClass(), FName("Break" + std::to_string(I))));
            Drops.Add(NewObject<UFMODEvent>(nullptr, UFMODEvent::StaticClass(), FName("Drop" + std::to_string(I))));
        }
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
    }
    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        for (UFMODEvent* Event : Breaks)
        {
            Event->MarkAsGarbage();
        }
        for (UFMODEvent* Event : Drops)
        {
            Event->MarkAsGarbage();
        }
        CollectGarbage();
    }

    // Opens the level; Configure sees the manager before play begins. Records start empty after begin of play
    // when bClear.
    AMusicManager* Open(const std::function<void(AMusicManager&)>& Configure = {}, bool bClear = true)
    {
        GameInstance->AddMap("Music", {AGameModeBase::StaticClass(), [this, Configure](UWorld& World)
                                       {
                                           Manager = World.SpawnActor<AMusicManager>();
                                           Manager->BreakEvents = Breaks;
                                           Manager->DropEvents = Drops;
                                           if (Configure)
                                           {
                                               Configure(*Manager);
                                           }
                                       }});
        if (!GameInstance->OpenLevel("Music"))
        {
            return nullptr;
        }
        Break = Manager->BreakComponent.Get();
        Drop = Manager->DropComponent.Get();
        if (bClear)
        {
            Recorder().Clear();
        }
        return Manager;
    }

    // Content's calls, by name.
    void Call(const char* Function)
    {
        UFunction* Found = Manager->FindFunction(FName(Function));
        ASSERT_NE(Found, nullptr) << Function;
        Manager->ProcessEvent(Found, nullptr);
    }
    void CallPlayStopMusic(bool bPlay)
    {
        UFunction* Found = Manager->FindFunction(FName("PlayStopMusic"));
        ASSERT_NE(Found, nullptr);
        FParamBlock Block(Found);
        Block.SetParam(0, bPlay);
        Manager->ProcessEvent(Found, Block.Data());
    }

    void Frames(int32 Count, float DeltaSeconds = FrameTime)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(DeltaSeconds);
        }
    }

    FPlaybackRecorder& Recorder() { return GameInstance->GetPlaybackRecorder(); }

    // The records of the two components since the last clear: "Break Play Break1", "Drop SetEvent none",
    // "Drop Volume=2.25".
    FStrings Described() const
    {
        FStrings Lines;
        for (const FPlaybackRecord& R : GameInstance->GetPlaybackRecorder().GetRecords())
        {
            const UObject* Source = R.Source.Get();
            if (Source != Break && Source != Drop)
            {
                continue;
            }
            std::string Line = Source == Break ? "Break " : "Drop ";
            if (!R.Parameter.IsNone())
            {
                char Value[32];
                std::snprintf(Value, sizeof(Value), "%g", double(R.Value));
                Line += R.Parameter.ToString() + "=" + Value;
            }
            else
            {
                Line += R.Kind.ToString().substr(4) + " " + (R.Asset.Get() ? R.Asset->GetName() : "none");
            }
            Lines.push_back(Line);
        }
        return Lines;
    }
    // Clears the records, runs Step, and returns what the components recorded meanwhile.
    FStrings During(const std::function<void()>& Step)
    {
        Recorder().Clear();
        Step();
        return Described();
    }

    TArray<UFMODEvent*> Breaks;
    TArray<UFMODEvent*> Drops;
    UGameInstance* GameInstance = nullptr;
    AMusicManager* Manager = nullptr;
    UFMODAudioComponent* Break = nullptr;
    UFMODAudioComponent* Drop = nullptr;
};
