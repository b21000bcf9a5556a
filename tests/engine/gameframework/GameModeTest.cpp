/*
 * Checks what a game mode sets up when a map opens, and what survives a change of map. Opening a
 * map creates a world, logs the local player in, spawns and possesses a pawn and then begins play.
 * The tests follow the links between controller, pawn, player and game mode from both ends. World
 * subsystems go away with their world, while the game instance's subsystems and its local player
 * carry on into the next.
 */
#include "LogCapture.h"
#include "engine/gameframework/GameFixture.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/GameplayStatics.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/PlayerCameraManager.h"

namespace
{
// Holds a value that must outlive a world. No test creates it: the game instance has its own,
// found through GetSubsystem.
class UTravelSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UTravelSubsystem, UGameInstanceSubsystem)
  public:
    float SavedTime = 0.f;
};
} // namespace

IMPLEMENT_CLASS(UTravelSubsystem, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None) {}

namespace
{
using GameMode = GameFixture;

TEST_F(GameMode, DefaultPawnIsPossessedAndSetUpBeforePlayBegins)
{
    UWorld* World = Open("Pawns");
    ASSERT_NE(World, nullptr);
    EXPECT_TRUE(World->HasBegunPlay());
    auto* Mode = Cast<ATestGameMode>(World->GetAuthGameMode());
    ASSERT_NE(Mode, nullptr);

    APlayerController* PC = UGameplayStatics::GetPlayerController(World, 0);
    ASSERT_NE(PC, nullptr);
    EXPECT_EQ(GameInstance->GetFirstGamePlayer()->PlayerController, PC);
    EXPECT_EQ(PC->GetLocalPlayer(), GameInstance->GetFirstGamePlayer());
    auto* Pawn = PC->GetPawn<ATestPawn>();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetController(), PC);
    EXPECT_TRUE(Pawn->IsLocallyControlled());
    EXPECT_EQ(UGameplayStatics::GetPlayerPawn(World, 0), Pawn);
    EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(World, 0), nullptr); // not a character
    EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 1), nullptr);
    // The pawn serves as the context here: the lookup goes from any object in the world to that
    // world's mode.
    EXPECT_EQ(UGameplayStatics::GetGameMode(Pawn), Mode);
    EXPECT_EQ(UGameplayStatics::GetGameInstance(Pawn), GameInstance);

    // Input was set up once, before play began for the pawn and the world; then the pawn began play.
    EXPECT_EQ(Pawn->SetUpCount, 1);
    EXPECT_TRUE(Pawn->bSetUpBeforeBeginPlay);
    EXPECT_FALSE(Pawn->bWorldHadBegunPlayAtSetUp);
    ASSERT_NE(Pawn->InputComponent, nullptr);
    // Three "Jump" bindings and one "Fire"; the two axis bindings are not counted.
    EXPECT_EQ(Pawn->InputComponent->GetNumActionBindings(), 4);
    EXPECT_TRUE(Pawn->HasActorBegunPlay());

    // At the player start, with its yaw; the controller faces the same way and looks through the pawn.
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(100.0, 200.0, 300.0)));
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 90.0, 1e-9);
    EXPECT_NEAR(PC->GetControlRotation().Yaw, 90.0, 1e-9);
    ASSERT_NE(PC->PlayerCameraManager, nullptr);
    // The view target is the pawn itself, although ATestPawn adds no camera component.
    EXPECT_EQ(PC->GetViewTarget(), Pawn);
}

TEST_F(GameMode, PossessingAnotherPawnReleasesTheFirst)
{
    UWorld* World = Open("Pawns");
    APlayerController* PC = Controller();
    auto* First = PC->GetPawn<ATestPawn>();
    auto* Second = World->SpawnActor<ATestPawn>();
    ASSERT_NE(Second, nullptr);
    PC->Possess(Second);
    EXPECT_EQ(PC->GetPawn(), Second);
    EXPECT_EQ(First->GetController(), nullptr);
    // Releasing a pawn also takes away its input component, so the old pawn can no longer receive
    // keys.
    EXPECT_EQ(First->InputComponent, nullptr);
    EXPECT_EQ(Second->SetUpCount, 1);
    // Unlike the default pawn, this one is possessed in a running world, so the flag is true this
    // time.
    EXPECT_TRUE(Second->bWorldHadBegunPlayAtSetUp);

    // Destroying the possessed pawn leaves the controller without one.
    World->DestroyActor(Second);
    EXPECT_EQ(PC->GetPawn(), nullptr);
}

TEST_F(GameMode, WithoutPlayerStartThePawnSpawnsAtTheOrigin)
{
    // The null function means nothing is placed in this world, hence no player start to spawn at.
    GameInstance->AddMap("Empty", {ATestGameMode::StaticClass(), nullptr});
    ASSERT_NE(Open("Empty"), nullptr);
    APawn* Pawn = Controller()->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector::ZeroVector));
}

TEST_F(GameMode, WorldSubsystemIsNewInEachWorldAndGameInstanceSubsystemKeepsItsValues)
{
    UWorld* First = Open("Pawns");
    ASSERT_NE(First, nullptr);
    auto* FirstSubsystem = First->GetSubsystem<UTestWorldSubsystem>();
    ASSERT_NE(FirstSubsystem, nullptr);
    EXPECT_EQ(FirstSubsystem->GetWorld(), First);
    // It exists before the map's actors begin play.
    ASubsystemUser* User = nullptr;
    First->ForEachActor<ASubsystemUser>([&](ASubsystemUser* A) { User = A; });
    ASSERT_NE(User, nullptr);
    // Compares the pointer stored during BeginPlay, which would be null had the subsystem been
    // created later.
    EXPECT_EQ(User->FoundAtBeginPlay, FirstSubsystem);

    // Both values differ from their defaults of 0, so a reset and a carried-over value can be told
    // apart after the change.
    FirstSubsystem->Value = 42;
    auto* Travel = GameInstance->GetSubsystem<UTravelSubsystem>();
    ASSERT_NE(Travel, nullptr);
    Travel->SavedTime = 12.5f;
    // Weak pointers watch the old objects without keeping them alive; First, FirstSubsystem and
    // User must not be dereferenced after the change.
    TWeakObjectPtr<UTestWorldSubsystem> WeakFirst = FirstSubsystem;
    TWeakObjectPtr<UWorld> WeakWorld = First;
    // The counter is static and keeps counting across tests, so only the difference from here
    // means anything.
    const int32 Deinitialized = UTestWorldSubsystem::Deinitializations;

    // Content asks for the level change during a frame; it happens once the frame has ended.
    UGameplayStatics::OpenLevel(User, "Characters");
    EXPECT_EQ(GameInstance->GetWorld(), First);
    // The requested change happens at the end of this frame, which is why the world was still the
    // first one above.
    Frames(1);
    UWorld* Second = GameInstance->GetWorld();
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(GameInstance->GetCurrentMapName(), FName("Characters"));
    EXPECT_FALSE(WeakWorld.IsValid());
    EXPECT_FALSE(WeakFirst.IsValid());
    // Exactly one more: the old world's subsystem is shut down once, and the new one is still in
    // use.
    EXPECT_EQ(UTestWorldSubsystem::Deinitializations, Deinitialized + 1);

    auto* SecondSubsystem = Second->GetSubsystem<UTestWorldSubsystem>();
    ASSERT_NE(SecondSubsystem, nullptr);
    EXPECT_EQ(SecondSubsystem->Value, 0);
    // The same object, not a copy with equal values.
    EXPECT_EQ(GameInstance->GetSubsystem<UTravelSubsystem>(), Travel);
    EXPECT_FLOAT_EQ(Travel->SavedTime, 12.5f);

    // The same local player is logged in again, with a new controller and pawn.
    APlayerController* PC = GameInstance->GetFirstGamePlayer()->PlayerController;
    ASSERT_NE(PC, nullptr);
    EXPECT_EQ(PC->GetWorld(), Second);
    EXPECT_NE(PC->GetPawn<ATestCharacter>(), nullptr);
    EXPECT_EQ(GameInstance->GetNumLocalPlayers(), 1);
}

// A refused map returns null and logs the reason before anything is torn down, so the running
// world and its play state stay as they were.
TEST_F(GameMode, UnknownMapIsRefusedAndTheWorldStays)
{
    UWorld* World = Open("Pawns");
    FLogCapture Log;
    EXPECT_EQ(GameInstance->OpenLevel("NoSuchMap"), nullptr);
    EXPECT_TRUE(Log.Contains("cannot open map \"NoSuchMap\""));
    EXPECT_EQ(GameInstance->GetWorld(), World);
    EXPECT_TRUE(World->HasBegunPlay());
}
} // namespace
