/*
 * Keeps the state that content's room flow shares: enemy counts, the current room and a play
 * timer. Begin of play loads the timer from the game instance's saved value and starts it, and
 * each tick then adds the frame time while it is active. Content drives the rest through the
 * registered functions; no code here writes the timer back to the saved value.
 */
#include "rooms/GM_Varkendol2.h"

#include "content/ClassFinder.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "gameframework/Pawn.h"
#include "module/VARKENDOL_Project.h"
#include "rooms/PlayerPawnClass.h"
#include "rooms/TimerGISubSys.h"

AGM_Varkendol2::AGM_Varkendol2(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // A function-local static, so the content class is looked up once, by the first construction,
    // and later ones reuse the result.
    static ConstructorHelpers::FClassFinder<APawn> PlayerPawnClassFinder(PlayerPawnContentPath);
    DefaultPawnClass = PlayerPawnClassFinder.Class;
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
}

AGM_Varkendol2::~AGM_Varkendol2()
{
    delegateRoom.Clear();
}

void AGM_Varkendol2::BeginPlay()
{
    Super::BeginPlay();
    UWorld* World = GetWorld();
    UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
    // Without a world, a game instance or the subsystem, timerPlayTime keeps the value it had and
    // the timer still starts.
    if (GameInstance)
    {
        if (UTimerGISubSys* Saved = GameInstance->GetSubsystem<UTimerGISubSys>())
        {
            // Replaces the value rather than adding to it: with 90 saved, two ticks of 0.5 seconds
            // give 91.
            timerPlayTime = Saved->savedTimerValue;
        }
    }
    isTimerActive = true;
}

void AGM_Varkendol2::Tick(float deltatime)
{
    if (isTimerActive)
    {
        timerPlayTime += deltatime;
    }
}

void AGM_Varkendol2::ActivateTimer()
{
    isTimerActive = true;
}

void AGM_Varkendol2::CallOnDelegateRoom(Rooms _room)
{
    // Handlers run before currentRoom changes, so on a move from Room1 to Room2 they are given
    // Room2 while currentRoom still reads Room1. If a handler calls this function again, the outer
    // call's room is the one that stays.
    delegateRoom.Broadcast(_room);
    currentRoom = _room;
}

void AGM_Varkendol2::DecrementNbEnnemiesAlive()
{
    // nbEnemiesSpawned is left alone and stays a running total: three increments and one decrement
    // give 2 alive and 3 spawned.
    --nbEnnemiesAlive;
}

void AGM_Varkendol2::DesactivateTimer()
{
    isTimerActive = false;
}

void AGM_Varkendol2::FlipFlopTimer()
{
    isTimerActive = !isTimerActive;
}

void AGM_Varkendol2::IncrementNbEnnemiesAlive()
{
    ++nbEnnemiesAlive;
    ++nbEnemiesSpawned;
}

IMPLEMENT_DYNAMIC_DELEGATE(FDelegateRoom, VARKENDOL_PACKAGE)

IMPLEMENT_CLASS(AGM_Varkendol2, VARKENDOL_PACKAGE, "Game",
                CLASS_Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Public | FUNC_Final;
    Builder.Function<&AGM_Varkendol2::ActivateTimer>("ActivateTimer", Callable)
        .Function<&AGM_Varkendol2::CallOnDelegateRoom>("CallOnDelegateRoom", Callable, {"_room"})
        .Function<&AGM_Varkendol2::DecrementNbEnnemiesAlive>("DecrementNbEnnemiesAlive", Callable)
        .Function<&AGM_Varkendol2::DesactivateTimer>("DesactivateTimer", Callable)
        .Function<&AGM_Varkendol2::FlipFlopTimer>("FlipFlopTimer", Callable)
        .Function<&AGM_Varkendol2::IncrementNbEnnemiesAlive>("IncrementNbEnnemiesAlive", Callable)
        .Function<&AGM_Varkendol2::Tick>("Tick", FUNC_Public, {"deltatime"})
        .Property<&AGM_Varkendol2::delegateRoom>("delegateRoom", CPF_BlueprintAssignable | CPF_InstancedReference)
        .Property<&AGM_Varkendol2::nbEnnemiesAlive>("nbEnnemiesAlive", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGM_Varkendol2::currentRoom>("currentRoom", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGM_Varkendol2::maxTimeToSpawn>("maxTimeToSpawn", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGM_Varkendol2::nbEnemiesSpawned>("nbEnemiesSpawned", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGM_Varkendol2::timerPlayTime>("timerPlayTime", CPF_Edit | CPF_BlueprintVisible)
        .Property<&AGM_Varkendol2::isTimerActive>("isTimerActive",
                                                  CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
