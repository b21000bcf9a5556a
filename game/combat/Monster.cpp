#include "combat/Monster.h"

#include "combat/LifeComponent.h"
#include "module/VARKENDOL_Project.h"

#include <cmath>

namespace
{
// Squared lengths below this give the kick no direction.
constexpr float KickDirectionMinSquaredLength = 1e-4f;
// Share of the kick force that lifts the monster.
constexpr float KickLiftFactor = 0.01f;
// Share of a custom kick's force that lifts the monster.
constexpr float CustomKickLiftFactor = 0.1f;

// D at unit length, D itself when already exactly 1, zero when its squared length is below the minimum.
FVector KickDirection(const FVector& D)
{
    const double SquaredLength = D.X * D.X + D.Y * D.Y + D.Z * D.Z;
    if (SquaredLength == 1.0)
    {
        return D;
    }
    if (SquaredLength < double(KickDirectionMinSquaredLength))
    {
        return FVector::ZeroVector;
    }
    return D * (1.0 / std::sqrt(SquaredLength));
}
} // namespace

AMonster::AMonster(const FObjectInitializer& Initializer) : Super(Initializer)
{
    PrimaryActorTick.bCanEverTick = true;
    lifeComponent = CreateDefaultSubobject<ULifeComponent>("LifeComponent");
    KickForce = 5000.f;
}

AMonster::~AMonster()
{
    OnGrappleKick.Clear();
}

void AMonster::BeginPlay()
{
    Super::BeginPlay();
    OnGrappleKick.AddDynamic(this, &AMonster::KickMonster);
}

void AMonster::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void AMonster::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    Super::SetupPlayerInputComponent(PlayerInputComponent);
}

void AMonster::KickMonster(const FVector& CharacterLocation)
{
    const FVector Direction = KickDirection(GetActorLocation() - CharacterLocation);
    const double Force = KickForce;
    // The lift does not depend on the direction: Direction.Z only shortens the horizontal part.
    LaunchCharacter(FVector(Force * Direction.X, Force * Direction.Y, Force * double(KickLiftFactor)), true, true);
}

void AMonster::KickMonsterCustom(float force, FVector direction)
{
    const double Force = force;
    LaunchCharacter(FVector(direction.X * Force, direction.Y * Force, Force * double(CustomKickLiftFactor)), true,
                    true);
}

IMPLEMENT_CLASS(AMonster, VARKENDOL_PACKAGE, "Game", CLASS_Config | CLASS_RequiredAPI | CLASS_HasInstancedReference)
{
    Builder
        .Property<&AMonster::lifeComponent>("lifeComponent", CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject |
                                                                 CPF_BlueprintReadOnly | CPF_EditConst |
                                                                 CPF_InstancedReference)
        .Property<&AMonster::KickForce>("KickForce", CPF_Edit)
        .Property<&AMonster::OnGrappleKick>("OnGrappleKick",
                                            CPF_InstancedReference | CPF_BlueprintAssignable | CPF_BlueprintCallable)
        .Function<&AMonster::KickMonster>("KickMonster", FUNC_Final | FUNC_Public, {"CharacterLocation"})
        .Function<&AMonster::KickMonsterCustom>("KickMonsterCustom", FUNC_BlueprintCallable | FUNC_Final | FUNC_Public,
                                                {"force", "direction"});
}

IMPLEMENT_DYNAMIC_DELEGATE(FOnGrappleKick, VARKENDOL_PACKAGE)
