/*
 * Builds a content class on top of a native character in code, spawns it in a running world and
 * checks what arrived on the actor. Property defaults, an initializer that adds a component and an
 * event body are all attached to the class first; the spawn then applies them. Afterwards a plain
 * native character is spawned to show that the changes stayed on the subclass.
 */
#include "engine/gameframework/GameFixture.h"
#include "LogCapture.h"
#include "framework/CameraComponent.h"
#include "framework/SphereComponent.h"
#include "object/ContentClass.h"

namespace
{
using ContentActor = GameFixture;

// A content subclass of a character: defaults on the class and on a default sub-object, a component added by
// content, and an event body. Bad defaults are logged and skipped; the good ones still apply.
TEST_F(ContentActor, ClassDefaultsComponentsAndEventBodies)
{
    UClass* Class = CreateContentClass("/Game/ContentTests/BP_Runner", ATestCharacter::StaticClass());
    ASSERT_NE(Class, nullptr);
    Class->AddPropertyDefault("JumpMaxCount", "2");
    // Values are given as text and converted to the property's type. A dotted name first goes to
    // the default sub-object and then to its member.
    Class->AddPropertyDefault("CharacterMovement.MaxWalkSpeed", "900");
    Class->AddPropertyDefault("Camera.FieldOfView", "100");
    Class->AddPropertyDefault("NoSuchProperty", "1");
    // BaseEyeHeight is a number, so "tall" cannot be converted and the native 64 is expected
    // below.
    Class->AddPropertyDefault("BaseEyeHeight", "tall");
    Class->AddContentInitializer(
        [](UObject* Object)
        {
            // The cast holds because the class derives from ATestCharacter, which is a character.
            auto* Character = static_cast<ACharacter*>(Object);
            auto* Sphere = NewObject<USphereComponent>(Character, USphereComponent::StaticClass(), FName("Reach"));
            Sphere->SetupAttachment(Character->GetRootComponent());
            Sphere->SetRelativeLocation(FVector(50.0, 0.0, 0.0));
        });
    SetContentFunctionBody(Class, "ReceiveBeginPlay",
                           [](UObject* Self, void*) { FCallLog::Add("BeginPlay of " + Self->GetClass()->GetName()); });

    GameInstance->AddMap("Runner", {ACharacterGameMode::StaticClass(), nullptr});
    ASSERT_NE(Open("Runner"), nullptr);
    // Starts after the defaults were added and before the spawn, so the lines expected below about
    // the two bad defaults must come from making the actor, not from adding the defaults.
    FLogCapture Log;
    UWorld* World = GameInstance->GetWorld();
    const FVector Location(0.0, 0.0, 500.0);
    auto* Runner = World->SpawnActor<ATestCharacter>(Class, Location, FRotator());
    ASSERT_NE(Runner, nullptr);
    EXPECT_EQ(Runner->GetClass(), Class);

    EXPECT_EQ(Runner->JumpMaxCount, 2);
    EXPECT_FLOAT_EQ(Runner->GetCharacterMovement()->MaxWalkSpeed, 900.f);
    EXPECT_FLOAT_EQ(Runner->Camera->FieldOfView, 100.f);
    EXPECT_FLOAT_EQ(Runner->BaseEyeHeight, 64.f);
    EXPECT_TRUE(Log.Contains("NoSuchProperty"));
    EXPECT_TRUE(Log.Contains("BaseEyeHeight"));

    auto* Reach = Cast<USphereComponent>(Runner->GetComponentByClass<USphereComponent>());
    ASSERT_NE(Reach, nullptr);
    EXPECT_EQ(Reach->GetFName(), FName("Reach"));
    EXPECT_TRUE(Reach->IsRegistered());
    // The sphere hangs on the root with an offset of (50, 0, 0) and the actor spawns unrotated at
    // (0, 0, 500), which gives (50, 0, 500).
    EXPECT_TRUE(Reach->GetComponentLocation().Equals(FVector(50.0, 0.0, 500.0)));

    // Comparing the whole list shows that the event body ran exactly once and that nothing else
    // was recorded.
    EXPECT_EQ(FCallLog::Get(), std::vector<std::string>{"BeginPlay of BP_Runner_C"});

    // The native class is untouched.
    auto* Native = World->SpawnActor<ATestCharacter>();
    EXPECT_EQ(Native->JumpMaxCount, 1);
    EXPECT_EQ(Native->GetComponentByClass<USphereComponent>(), nullptr);
}
} // namespace
