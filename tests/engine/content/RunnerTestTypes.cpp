/*
 * Registers the test types with the reflection system and gives them their small native bodies.
 * Content reaches a member by the name and flags given in its class's Builder block, so those
 * blocks decide what a pack may call, bind or set. The BP_ functions do no work of their own: they
 * pass their arguments to RaiseEvent under their registered name, where a content class's body can
 * take over. Calls such as Heal combine the two, changing native state first and then telling
 * content and delegate listeners.
 */
#include "engine/content/RunnerTestTypes.h"

#include "framework/World.h"
#include "object/Event.h"

IMPLEMENT_DYNAMIC_DELEGATE(FOnRunnerScore, RUNNER_TEST_PACKAGE)
IMPLEMENT_ENUM(ERunnerMode, RUNNER_TEST_PACKAGE)

IMPLEMENT_CLASS(URunnerPart, RUNNER_TEST_PACKAGE, nullptr, CLASS_DefaultToInstanced)
{
    Builder.Property<&URunnerPart::Level>("Level", CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URunnerPartLarge, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    // Only the added field is registered here; Level is registered by the parent class.
    Builder.Property<&URunnerPartLarge::Extra>("Extra", CPF_Edit | CPF_BlueprintVisible);
}

URunnerThing::URunnerThing(const FObjectInitializer& Initializer) : UObject(Initializer)
{
    // The name "Part" is also the key by which URunnerThingLarge swaps the class of this
    // subobject, so the two strings must stay the same.
    Part = CreateDefaultSubobject<URunnerPart>("Part");
}

void URunnerThing::AddScore(int32 Amount)
{
    Score += Amount;
}

// Keeps both the number of calls and the last value, so a test can tell a delegate that fired
// twice from one that fired once.
void URunnerThing::NoteScore(int32 InScore)
{
    ++NotedScores;
    LastNotedScore = InScore;
}

void URunnerThing::BP_OnHit(int32 Damage, URunnerThing* By)
{
    // The name must match the one given to Event in the Builder block, and the arguments follow
    // the order of the parameters.
    RaiseEvent(this, FName("BP_OnHit"), Damage, By);
}

IMPLEMENT_CLASS(URunnerThing, RUNNER_TEST_PACKAGE, "Game", CLASS_None)
{
    // The flags differ on purpose from member to member. NoteScore lacks FUNC_BlueprintCallable,
    // Secret has no flags at all, Locked pairs its visibility with read-only flags, and OnQuiet
    // lacks the CPF_BlueprintCallable that OnScore has. Giving them all the same flags would take
    // away the cases that content must be refused.
    Builder.Function<&URunnerThing::AddScore>("AddScore", FUNC_BlueprintCallable | FUNC_Public, {"Amount"})
        .Function<&URunnerThing::NoteScore>("NoteScore", FUNC_Public | FUNC_Final, {"InScore"})
        .Event<&URunnerThing::BP_OnHit>("BP_OnHit", FUNC_Public, {"Damage", "By"})
        .Property<&URunnerThing::Count>("Count", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::Speed>("Speed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::bArmed>("bArmed", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::Small>("Small", CPF_Edit)
        .Property<&URunnerThing::Mode>("Mode", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::Tag>("Tag", CPF_Edit)
        .Property<&URunnerThing::Label>("Label", CPF_Edit)
        .Property<&URunnerThing::Offset>("Offset", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::Facing>("Facing", CPF_Edit)
        .Property<&URunnerThing::Curve>("Curve", CPF_Edit)
        .Property<&URunnerThing::Spawns>("Spawns", CPF_Edit)
        .Property<&URunnerThing::Levels>("Levels", CPF_Edit)
        .Property<&URunnerThing::Part>("Part", CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_EditConst |
                                                   CPF_ExportObject | CPF_InstancedReference)
        .Property<&URunnerThing::Score>("Score", CPF_Edit | CPF_BlueprintVisible)
        .Property<&URunnerThing::Secret>("Secret", CPF_None)
        .Property<&URunnerThing::Locked>("Locked",
                                         CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly)
        .Property<&URunnerThing::OnScore>("OnScore", CPF_BlueprintAssignable | CPF_BlueprintCallable)
        .Property<&URunnerThing::OnQuiet>("OnQuiet", CPF_BlueprintAssignable);
}

// The class override has to be in the initializer before the base constructor runs, since that
// constructor creates the part.
URunnerThingLarge::URunnerThingLarge(const FObjectInitializer& Initializer)
    : URunnerThing(Initializer.SetDefaultSubobjectClass<URunnerPartLarge>("Part"))
{
}

// Nothing to register: the class differs from its parent only in the part it constructs.
IMPLEMENT_CLASS(URunnerThingLarge, RUNNER_TEST_PACKAGE, nullptr, CLASS_None) {}

ARunnerActor::ARunnerActor(const FObjectInitializer& Initializer) : AActor(Initializer) {}

void ARunnerActor::Heal(int32 Amount)
{
    // Health changes first so that content and listeners both see the new value. From 10, Heal(1)
    // raises BP_OnHealed(11) and broadcasts 11; another actor's Heal bound to OnScore then adds
    // 11, not 1, taking it from 10 to 21. Health is read again for the broadcast, so a change made
    // by content in BP_OnHealed reaches the listeners.
    Health += Amount;
    BP_OnHealed(Health);
    OnScore.Broadcast(Health);
}

void ARunnerActor::BP_OnHealed(int32 NewHealth)
{
    RaiseEvent(this, FName("BP_OnHealed"), NewHealth);
}

int32 ARunnerActor::Split(int32 Total, int32& OutRest)
{
    // Total is always twice the result plus OutRest: 7 gives 3 and 1. Division truncates toward
    // zero, so -7 gives -3 and -1.
    OutRest = Total % 2;
    return Total / 2;
}

ARunnerActor* ARunnerActor::SpawnHelper(TSubclassOf<ARunnerActor> Class, int32 InHealth)
{
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    // Without a world or a class nothing is spawned and the result is null, which callers must
    // expect.
    auto* Helper = GetWorld() && Class ? GetWorld()->SpawnActor<ARunnerActor>(Class.Get(), Parameters) : nullptr;
    if (Helper)
    {
        // Set directly and not through Heal, so no BP_OnHealed or OnScore follows. Whatever runs
        // inside SpawnActor still sees the health the class starts with.
        Helper->Health = InHealth;
    }
    return Helper;
}

IMPLEMENT_CLASS(ARunnerActor, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Function<&ARunnerActor::Heal>("Heal", FUNC_BlueprintCallable | FUNC_Public, {"Amount"})
        .Function<&ARunnerActor::Split>("Split", FUNC_BlueprintCallable | FUNC_Public, {"Total", "OutRest"})
        .Function<&ARunnerActor::SpawnHelper>("SpawnHelper", FUNC_BlueprintCallable | FUNC_Public,
                                              {"Class", "InHealth"})
        .Event<&ARunnerActor::BP_OnHealed>("BP_OnHealed", FUNC_Public, {"NewHealth"})
        .Property<&ARunnerActor::Health>("Health", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ARunnerActor::Friend>("Friend", CPF_Edit | CPF_BlueprintVisible)
        .Property<&ARunnerActor::OnScore>("OnScore", CPF_BlueprintAssignable | CPF_BlueprintCallable);
}

IMPLEMENT_CLASS(URunnerSaveSubsystem, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&URunnerSaveSubsystem::SavedHealth>("SavedHealth", CPF_Edit | CPF_BlueprintVisible);
}

int32 URunnerTallySubsystem::Bump(int32 By)
{
    // A negative By lowers the tally; there is no lower bound.
    Tally += By;
    return Tally;
}

IMPLEMENT_CLASS(URunnerTallySubsystem, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    // Tally has no CPF_Edit, unlike the fields of the other subsystems here.
    Builder.Function<&URunnerTallySubsystem::Bump>("Bump", FUNC_BlueprintCallable | FUNC_Public, {"By"})
        .Property<&URunnerTallySubsystem::Tally>("Tally", CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URunnerLocalSubsystem, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&URunnerLocalSubsystem::Presses>("Presses", CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URunnerWorldSubsystem, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&URunnerWorldSubsystem::Visits>("Visits", CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(URunnerRecord, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&URunnerRecord::Level>("Level", CPF_Edit | CPF_BlueprintVisible);
}
