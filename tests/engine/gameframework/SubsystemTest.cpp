/*
 * Checks that a game instance and its local players create, own and tear down their subsystems.
 * Two small subsystem classes are declared and registered here: one counts its initialize and
 * deinitialize calls, the other carries a value that shows whether two instances share state. The
 * fixture registers newly loaded classes, then starts a game instance, and the tests look
 * subsystems up by class on that instance or on local players made from it. Weak pointers followed
 * by a garbage collection show when a subsystem is really gone.
 */
#include "LogCapture.h"
#include "framework/WorldSubsystem.h"
#include "gameframework/GameInstance.h"
#include "gameframework/GameInstanceSubsystem.h"
#include "gameframework/LocalPlayer.h"
#include "gameframework/LocalPlayerSubsystem.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>

namespace
{
class UTestGameSubsystem : public UGameInstanceSubsystem
{
    DECLARE_CLASS(UTestGameSubsystem, UGameInstanceSubsystem)
  public:
    void Initialize(FSubsystemCollection& Collection) override
    {
        Super::Initialize(Collection);
        ++Initializations;
    }
    void Deinitialize() override { ++Deinitializations; }

    float Saved = 0.f;
    int32 Initializations = 0;
    // Static so that it can still be read once the subsystem has been torn down. Earlier tests and
    // their TearDown raise it too, so compare it with a value taken just before the step under
    // test, never with a fixed number.
    static inline int32 Deinitializations = 0;
};

class UTestPlayerSubsystem : public ULocalPlayerSubsystem
{
    DECLARE_CLASS(UTestPlayerSubsystem, ULocalPlayerSubsystem)
  public:
    int32 Ammo = 123;
};
} // namespace

IMPLEMENT_CLASS(UTestGameSubsystem, "/Script/FrameworkTests", nullptr, CLASS_None) {}
IMPLEMENT_CLASS(UTestPlayerSubsystem, "/Script/FrameworkTests", nullptr, CLASS_None)
{
    Builder.Property<&UTestPlayerSubsystem::Ammo>("Ammo", CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
class Subsystems : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Comes before Init, so that the classes declared above are registered when the game
        // instance creates its subsystems.
        ObjectRegistry::ProcessNewlyLoadedObjects();
        GameInstance = NewObject<UGameInstance>();
        GameInstance->Init();
    }
    void TearDown() override
    {
        // The shutdown test has already called this once on the same instance, so Shutdown has to
        // tolerate a second call.
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }
    UGameInstance* GameInstance = nullptr;
};

TEST_F(Subsystems, GameInstanceMakesOneOfEachClassInsideItself)
{
    auto* Subsystem = GameInstance->GetSubsystem<UTestGameSubsystem>();
    ASSERT_NE(Subsystem, nullptr);
    EXPECT_EQ(Subsystem->GetOuter(), GameInstance);
    EXPECT_EQ(Subsystem->GetGameInstance(), GameInstance);
    EXPECT_EQ(Subsystem->Initializations, 1);
    // Initializing again makes nothing new.
    GameInstance->Init();
    EXPECT_EQ(GameInstance->GetSubsystem<UTestGameSubsystem>(), Subsystem);
    EXPECT_EQ(Subsystem->Initializations, 1);
    // Asked by a base class, the first subsystem derived from it answers.
    EXPECT_NE(GameInstance->GetSubsystemBase(UGameInstanceSubsystem::StaticClass()), nullptr);
    // A local player subsystem belongs to a player, so the game instance has none to give and
    // answers null.
    EXPECT_EQ(GameInstance->GetSubsystem<UTestPlayerSubsystem>(), nullptr);

    // Each game instance has its own.
    UGameInstance* Other = NewObject<UGameInstance>();
    Other->Init();
    EXPECT_NE(Other->GetSubsystem<UTestGameSubsystem>(), Subsystem);
    // TearDown ends only the fixture's own instance, so this one is ended here.
    Other->Shutdown();
    Other->MarkAsGarbage();
}

TEST_F(Subsystems, ShutdownDeinitializesAndDestroysThem)
{
    // A weak pointer does not keep the subsystem alive, so it can be asked after the collection
    // whether the object still exists.
    TWeakObjectPtr<UTestGameSubsystem> Subsystem = GameInstance->GetSubsystem<UTestGameSubsystem>();
    const int32 Before = UTestGameSubsystem::Deinitializations;
    GameInstance->Shutdown();
    EXPECT_EQ(UTestGameSubsystem::Deinitializations, Before + 1);
    EXPECT_EQ(GameInstance->GetSubsystem<UTestGameSubsystem>(), nullptr);
    CollectGarbage();
    EXPECT_FALSE(Subsystem.IsValid());
}

TEST_F(Subsystems, OneLocalPlayerSubsystemPerLocalPlayer)
{
    ULocalPlayer* First = GameInstance->CreateLocalPlayer();
    ULocalPlayer* Second = GameInstance->CreateLocalPlayer();
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(GameInstance->GetFirstGamePlayer(), First);
    auto* A = First->GetSubsystem<UTestPlayerSubsystem>();
    auto* B = Second->GetSubsystem<UTestPlayerSubsystem>();
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    EXPECT_NE(A, B);
    EXPECT_EQ(A->GetLocalPlayer(), First);
    EXPECT_EQ(B->GetLocalPlayer(), Second);
    // Ammo starts at 123 in both; writing 7 to the first player's must leave the second's at 123.
    A->Ammo = 7;
    EXPECT_EQ(B->Ammo, 123);

    // The subsystem goes with its local player.
    TWeakObjectPtr<UTestPlayerSubsystem> WeakA = A;
    GameInstance->RemoveLocalPlayer(First);
    CollectGarbage();
    EXPECT_FALSE(WeakA.IsValid());
    EXPECT_EQ(Second->GetSubsystem<UTestPlayerSubsystem>(), B);
}

TEST_F(Subsystems, SubsystemOutsideItsOwnerKindIsRefused)
{
    // The capture has to exist before NewObject runs, or the message would be missed.
    FLogCapture Log;
    // The outer given is a game instance where the class demands a local player, so creation
    // yields null and logs the reason.
    EXPECT_EQ(NewObject<UTestPlayerSubsystem>(GameInstance), nullptr);
    EXPECT_TRUE(Log.Contains("must be inside a LocalPlayer"));
}

// Game-instance and local-player subsystems demand their owner as outer; world subsystems demand none.
TEST_F(Subsystems, OnlyGameInstanceAndLocalPlayerSubsystemsRequireTheirOwnerAsOuter)
{
    EXPECT_EQ(UGameInstanceSubsystem::StaticClass()->ClassWithin, UGameInstance::StaticClass());
    EXPECT_EQ(ULocalPlayerSubsystem::StaticClass()->ClassWithin, ULocalPlayer::StaticClass());
    EXPECT_EQ(UWorldSubsystem::StaticClass()->ClassWithin, nullptr);
}
} // namespace
