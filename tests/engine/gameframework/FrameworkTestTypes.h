#pragma once

#include "framework/InputComponent.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/Character.h"
#include "gameframework/GameModeBase.h"

#include <string>
#include <vector>

#define FRAMEWORK_TEST_PACKAGE "/Script/FrameworkTests"

// What the test objects' handlers were called with, in call order.
struct FCallLog
{
    static std::vector<std::string>& Get();
    static void Add(std::string Entry) { Get().push_back(std::move(Entry)); }
    static void Clear() { Get().clear(); }
};

// Receives input bindings that a pawn makes for it; logs "<Name>" for each call.
class UTestListener : public UObject
{
    DECLARE_CLASS(UTestListener, UObject)
  public:
    void OnAction() { FCallLog::Add(Tag); }
    std::string Tag;
};

// A pawn whose input set-up is a table of bindings given before it is spawned (see SetUpBindings).
class ATestPawn : public APawn
{
    DECLARE_CLASS(ATestPawn, APawn)
  public:
    explicit ATestPawn(const FObjectInitializer& Initializer);

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

    void OnJumpPressed() { FCallLog::Add("JumpPressed"); }
    void OnJumpReleased() { FCallLog::Add("JumpReleased"); }
    void OnFirePressed() { FCallLog::Add("FirePressed"); }
    void OnJumpPressedAgain() { FCallLog::Add("JumpPressedAgain"); }
    void OnMoveForward(float Value) { FCallLog::Add("MoveForward " + std::to_string(Value)); }
    void OnTurn(float Value) { FCallLog::Add("Turn " + std::to_string(Value)); }

    // Observed by the possession test.
    bool bSetUpBeforeBeginPlay = false;
    bool bWorldHadBegunPlayAtSetUp = false;
    int32 SetUpCount = 0;
};

// A character bound like a first-person player: move axes, mouse look, jump.
class ATestCharacter : public ACharacter
{
    DECLARE_CLASS(ATestCharacter, ACharacter)
  public:
    explicit ATestCharacter(const FObjectInitializer& Initializer);

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
    void OnMoveForward(float Value);
    void OnMoveRight(float Value);

    class UCameraComponent* Camera = nullptr;
};

class ATestGameMode : public AGameModeBase
{
    DECLARE_CLASS(ATestGameMode, AGameModeBase)
  public:
    explicit ATestGameMode(const FObjectInitializer& Initializer);
};

class ACharacterGameMode : public AGameModeBase
{
    DECLARE_CLASS(ACharacterGameMode, AGameModeBase)
  public:
    explicit ACharacterGameMode(const FObjectInitializer& Initializer);
};

class UTestWorldSubsystem : public UWorldSubsystem
{
    DECLARE_CLASS(UTestWorldSubsystem, UWorldSubsystem)
  public:
    int32 Value = 0;
    static inline int32 Deinitializations = 0;
    void Deinitialize() override { ++Deinitializations; }
};

// Finds its world's subsystem when play begins, as a checkpoint does.
class ASubsystemUser : public AActor
{
    DECLARE_CLASS(ASubsystemUser, AActor)
  public:
    explicit ASubsystemUser(const FObjectInitializer& Initializer) : Super(Initializer) {}
    void BeginPlay() override;
    UTestWorldSubsystem* FoundAtBeginPlay = nullptr;
};
