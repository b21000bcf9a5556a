/*
 * Sets up an actor class that may tick, leaves begin play and tick to the base's behaviour, and
 * registers with no properties or functions of its own.
 */
#include "combat/DemonicShotgun.h"

#include "module/VARKENDOL_Project.h"

ADemonicShotgun::ADemonicShotgun(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

ADemonicShotgun::~ADemonicShotgun() = default;

void ADemonicShotgun::BeginPlay()
{
    Super::BeginPlay();
}

void ADemonicShotgun::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

IMPLEMENT_CLASS(ADemonicShotgun, VARKENDOL_PACKAGE, "Engine",
                CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
}
