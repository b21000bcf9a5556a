/*
 * Registers an actor class with ticking enabled whose begin play and tick only forward to the
 * base, and which exposes no properties or functions of its own.
 */
#include "combat/DemonicRifle.h"

#include "module/VARKENDOL_Project.h"

ADemonicRifle::ADemonicRifle(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

ADemonicRifle::~ADemonicRifle() = default;

void ADemonicRifle::BeginPlay()
{
    Super::BeginPlay();
}

void ADemonicRifle::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(ADemonicRifle, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
}
