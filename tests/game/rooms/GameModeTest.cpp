/*
 * Tests the room game modes in a running game instance: room changes, enemy counters, the play
 * timer and its hand-over between levels, and the pawn class taken from the player Blueprint. The
 * fixture registers the Blueprint first, because a mode's finder looks it up once and keeps the
 * result. Tests then open a map, drive the mode directly, by function name or by ticking frames,
 * and read its public fields. The last test needs the Blueprint absent, so it does without the
 * fixture.
 */
#include "LogCapture.h"
#include "framework/World.h"
#include "game/PlayerBlueprint.h"
#include "gameframework/GameInstance.h"
#include "gameframework/PlayerController.h"
#include "module/VARKENDOL_Project.h"
#include "object/ContentClass.h"
#include "object/Event.h"
#include "rooms/GM_Varkendol2.h"
#include "rooms/TimerGISubSys.h"
#include "rooms/VARKENDOL_ProjectGameMode.h"

#include <gtest/gtest.h>

// Listens to a room game mode's delegateRoom as content would: by function name.
class URoomListener : public UObject
{
    DECLARE_CLASS(URoomListener, UObject)
  public:
    void OnRoom(Rooms _room)
    {
        Heard.Add(_room);
        // Read during the broadcast, so it shows whether currentRoom changes before or after
        // listeners run; without a game mode it records None.
        CurrentRoomSeen.Add(GameMode ? GameMode->currentRoom : Rooms::None);
    }
    AGM_Varkendol2* GameMode = nullptr;
    TArray<Rooms> Heard;
    TArray<Rooms> CurrentRoomSeen;
};
IMPLEMENT_CLASS(URoomListener, "/Script/GameTests", nullptr, CLASS_None)
{
    Builder.Function<&URoomListener::OnRoom>("OnRoom", FUNC_Public | FUNC_Final, {"_room"});
}

namespace
{
constexpr float FrameTime = 1.f / 60.f;

class RoomGameMode : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Blueprint = EnsurePlayerBlueprint();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
        GameInstance->AddMap("Arena", {AGM_Varkendol2::StaticClass(), nullptr});
        GameInstance->AddMap("Plain", {AVARKENDOL_ProjectGameMode::StaticClass(), nullptr});
    }
    void TearDown() override
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }
    // Adding Arena again replaces the entry from SetUp, so a test can open the same map with a
    // content subclass as its mode. Gives null when no world opens or its mode is of another
    // class.
    AGM_Varkendol2* OpenArena(UClass* Mode = AGM_Varkendol2::StaticClass())
    {
        GameInstance->AddMap("Arena", {Mode, nullptr});
        UWorld* World = GameInstance->OpenLevel("Arena");
        return World ? Cast<AGM_Varkendol2>(World->GetAuthGameMode()) : nullptr;
    }
    void Frames(int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            GameInstance->Tick(FrameTime);
        }
    }

    UClass* Blueprint = nullptr;
    UGameInstance* GameInstance = nullptr;
};

TEST_F(RoomGameMode, ListenerSeesThePreviousRoomAndTheNewOneAfterwards)
{
    AGM_Varkendol2* Mode = OpenArena();
    ASSERT_NE(Mode, nullptr);
    auto* Listener = NewObject<URoomListener>(Mode);
    Listener->GameMode = Mode;
    ASSERT_TRUE(Mode->delegateRoom.AddDynamic(Listener, &URoomListener::OnRoom));

    Mode->CallOnDelegateRoom(Rooms::Room3);
    EXPECT_EQ(Mode->currentRoom, Rooms::Room3);
    Mode->CallOnDelegateRoom(Rooms::Room3); // unchanged: raised again
    Mode->CallOnDelegateRoom(Rooms::Room18);
    EXPECT_EQ(Listener->Heard, (TArray<Rooms>{Rooms::Room3, Rooms::Room3, Rooms::Room18}));
    // Each entry is the room before its call: None before the first Room3, Room3 before the
    // repeat, and Room3 again before Room18.
    EXPECT_EQ(Listener->CurrentRoomSeen, (TArray<Rooms>{Rooms::None, Rooms::Room3, Rooms::Room3}));
    EXPECT_EQ(Mode->currentRoom, Rooms::Room18);
}

TEST_F(RoomGameMode, ContentCallsByNameReachTheSameFunctions)
{
    AGM_Varkendol2* Mode = OpenArena();
    ASSERT_NE(Mode, nullptr);
    UFunction* Call = Mode->FindFunction("CallOnDelegateRoom");
    ASSERT_NE(Call, nullptr);
    FParamBlock Block(Call);
    Block.SetParam(0, Rooms::Room7);
    Mode->ProcessEvent(Call, Block.Data());
    EXPECT_EQ(Mode->currentRoom, Rooms::Room7);
    Mode->ProcessEvent(Mode->FindFunction("IncrementNbEnnemiesAlive"), nullptr);
    EXPECT_EQ(Mode->nbEnnemiesAlive, 1);
}

TEST_F(RoomGameMode, CountersFromTheirDefaults)
{
    AGM_Varkendol2* Mode = OpenArena();
    ASSERT_NE(Mode, nullptr);
    EXPECT_EQ(Mode->nbEnnemiesAlive, 0);
    EXPECT_EQ(Mode->nbEnemiesSpawned, 0);
    EXPECT_EQ(Mode->maxTimeToSpawn, 2);
    EXPECT_EQ(Mode->currentRoom, Rooms::None);
    Mode->DecrementNbEnnemiesAlive();
    EXPECT_EQ(Mode->nbEnnemiesAlive, -1); // no lower bound
    Mode->IncrementNbEnnemiesAlive();
    EXPECT_EQ(Mode->nbEnnemiesAlive, 0);
    // The alive count went from 0 to -1 and back, but only the increment counts a spawn; the
    // decrement leaves this total alone.
    EXPECT_EQ(Mode->nbEnemiesSpawned, 1);
}

TEST_F(RoomGameMode, TimerFunctionsAndTicks)
{
    AGM_Varkendol2* Mode = OpenArena();
    ASSERT_NE(Mode, nullptr);
    EXPECT_TRUE(Mode->isTimerActive); // switched on when play began
    Frames(6);
    EXPECT_NEAR(Mode->timerPlayTime, 6 * FrameTime, 1e-6);

    Mode->FlipFlopTimer();
    EXPECT_FALSE(Mode->isTimerActive);
    const float Stopped = Mode->timerPlayTime;
    Frames(10);
    EXPECT_EQ(Mode->timerPlayTime, Stopped);
    Mode->FlipFlopTimer();
    EXPECT_TRUE(Mode->isTimerActive);

    // Called twice to show that it sets the flag off rather than toggling it, which would leave
    // the timer running after the second call.
    Mode->DesactivateTimer();
    Mode->DesactivateTimer();
    EXPECT_FALSE(Mode->isTimerActive);
    Mode->ActivateTimer();
    Frames(1);
    EXPECT_NEAR(Mode->timerPlayTime, Stopped + FrameTime, 1e-6);
}

TEST_F(RoomGameMode, TimerSwitchedOffBeforePlayIsSwitchedOnByBeginPlay)
{
    // The world is built by hand because OpenLevel also begins play, leaving no moment to switch
    // the timer off first.
    UWorld* World = NewObject<UWorld>(GameInstance);
    World->SetGameInstance(GameInstance);
    auto* Mode = World->SpawnActor<AGM_Varkendol2>();
    ASSERT_NE(Mode, nullptr);
    EXPECT_FALSE(Mode->isTimerActive);
    Mode->ActivateTimer();
    Mode->DesactivateTimer();
    World->BeginPlay();
    EXPECT_TRUE(Mode->isTimerActive);
    // This world was not opened through the game instance, so the test ends and discards it
    // itself.
    World->TearDown();
    World->MarkAsGarbage();
}

TEST_F(RoomGameMode, SavedPlayTimeIsTakenOverThenResetForTheNextLevel)
{
    auto* Saved = GameInstance->GetSubsystem<UTimerGISubSys>();
    ASSERT_NE(Saved, nullptr);
    EXPECT_EQ(Saved->savedTimerValue, 0.f);
    EXPECT_TRUE(Saved->oldSchoolMode);
    Saved->savedTimerValue = 42.5f;

    AGM_Varkendol2* Mode = OpenArena();
    ASSERT_NE(Mode, nullptr);
    EXPECT_EQ(Mode->timerPlayTime, 42.5f);
    Frames(3);
    // The tolerance is wider than in the timer test: near 42.5 neighbouring floats lie about 4e-6
    // apart, so each added frame rounds more coarsely.
    EXPECT_NEAR(Mode->timerPlayTime, 42.5f + 3 * FrameTime, 1e-5);

    // Content stores the play time before the level changes; the module only resets it.
    Saved->savedTimerValue = Mode->timerPlayTime;
    Saved->ProcessEvent(Saved->FindFunction("ResetTimer"), nullptr);
    EXPECT_EQ(Saved->savedTimerValue, 0.f);
    // The weak pointer can tell that the old mode is gone without keeping it alive; Mode itself
    // must not be used once the next level has opened.
    TWeakObjectPtr<AGM_Varkendol2> Previous(Mode);
    AGM_Varkendol2* Next = OpenArena();
    ASSERT_NE(Next, nullptr);
    EXPECT_FALSE(Previous.IsValid());                               // the next level has a game mode of its own
    EXPECT_EQ(GameInstance->GetSubsystem<UTimerGISubSys>(), Saved); // the same subsystem across levels
    EXPECT_EQ(Next->timerPlayTime, 0.f);
}

TEST_F(RoomGameMode, ContentSubclassNeverGetsItsPerFrameEvent)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_RoomGameMode", AGM_Varkendol2::StaticClass());
    ASSERT_NE(Content, nullptr);
    int32 Ticks = 0;
    int32 BeginPlays = 0;
    SetContentFunctionBody(Content, "ReceiveTick", [&Ticks](UObject*, void*) { ++Ticks; });
    SetContentFunctionBody(Content, "ReceiveBeginPlay", [&BeginPlays](UObject*, void*) { ++BeginPlays; });
    AGM_Varkendol2* Mode = OpenArena(Content);
    ASSERT_NE(Mode, nullptr);
    Frames(5);
    EXPECT_EQ(BeginPlays, 1); // the base's begin play runs
    // The timer check below still advances by five frames, so the native tick runs and only the
    // content event is held back.
    EXPECT_EQ(Ticks, 0);
    EXPECT_NEAR(Mode->timerPlayTime, 5 * FrameTime, 1e-6);
}

TEST_F(RoomGameMode, BothGameModesSpawnThePlayerBlueprint)
{
    for (const char* Map : {"Arena", "Plain"})
    {
        SCOPED_TRACE(Map);
        UWorld* World = GameInstance->OpenLevel(Map);
        ASSERT_NE(World, nullptr);
        AGameModeBase* Mode = World->GetAuthGameMode();
        ASSERT_NE(Mode, nullptr);
        EXPECT_EQ(Mode->DefaultPawnClass.Get(), Blueprint);
        APlayerController* Controller = nullptr;
        World->ForEachActor<APlayerController>([&](APlayerController* PC) { Controller = PC; });
        ASSERT_NE(Controller, nullptr);
        ASSERT_NE(Controller->GetPawn(), nullptr);
        EXPECT_EQ(Controller->GetPawn()->GetClass(), Blueprint);
    }
    // However many objects are built, each class keeps the class its finder found.
    UWorld* World = GameInstance->GetWorld();
    for (int32 I = 0; I < 3; ++I)
    {
        EXPECT_EQ(World->SpawnActor<AGM_Varkendol2>()->DefaultPawnClass.Get(), Blueprint);
        EXPECT_EQ(World->SpawnActor<AVARKENDOL_ProjectGameMode>()->DefaultPawnClass.Get(), Blueprint);
    }
}

// Runs in a fresh process, where no game mode has been built and the Blueprint is not registered.
TEST(GameModeWithoutBlueprint, LookUpFailsOnceIsLoggedAndLeavesNoPawnClass)
{
    // The threadsafe style starts the test program again for the child; a plain fork would inherit
    // the classes and look-up results that earlier tests left behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto Check = []
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        FLogCapture Log;
        UWorld* World = NewObject<UWorld>();
        bool bOk = true;
        // Three builds with the Blueprint absent must give one failed look-up and one log entry,
        // since later objects reuse the first result.
        for (int32 I = 0; I < 3; ++I)
        {
            bOk = bOk && World->SpawnActor<AGM_Varkendol2>()->DefaultPawnClass.Get() == nullptr;
        }
        // Registered too late: the finder keeps what it found.
        EnsurePlayerBlueprint();
        bOk = bOk && World->SpawnActor<AGM_Varkendol2>()->DefaultPawnClass.Get() == nullptr;
        // This class has a finder of its own, which first runs here, after registration, and so
        // succeeds where the other class stays without a pawn class.
        bOk = bOk && World->SpawnActor<AVARKENDOL_ProjectGameMode>()->DefaultPawnClass.Get() != nullptr;
        const int32 Failures = Log.Count("BP_FirstPersonCharacter");
        // Any failure exits with 10 plus the number of logged look-ups: 11 means the log was right
        // but a pawn class was not, 12 that the failure was logged twice.
        std::exit(bOk && Failures == 1 ? 0 : 10 + Failures);
    };
    EXPECT_EXIT(Check(), ::testing::ExitedWithCode(0), "");
}
} // namespace
