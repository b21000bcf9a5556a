#include "game/player/PlayerTestTypes.h"

#include "framework/BoxComponent.h"
#include "player/QuellmarkMovementComponent.h"

ATestBlock::ATestBlock(const FObjectInitializer& Initializer) : Super(Initializer)
{
    Box = CreateDefaultSubobject<UBoxComponent>("Box");
    Box->SetCollisionProfileName(FName("BlockAll"));
    SetRootComponent(Box);
}

IMPLEMENT_CLASS(ATestBlock, PLAYER_TEST_PACKAGE, nullptr, CLASS_None) {}

IMPLEMENT_CLASS(UCallCounter, PLAYER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&UCallCounter::OnCall>("OnCall", FUNC_Public | FUNC_Final, {});
}

ADashOnlyCharacter::ADashOnlyCharacter(const FObjectInitializer& Initializer)
    : Super(
          Initializer.SetDefaultSubobjectClass<UQuellmarkMovementComponent>(ACharacter::CharacterMovementComponentName))
{
}

IMPLEMENT_CLASS(ADashOnlyCharacter, PLAYER_TEST_PACKAGE, nullptr, CLASS_None) {}
