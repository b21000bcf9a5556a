/*
 * Implements the sample classes that the object tests construct, call and inspect. Each
 * registration body lists, through Builder, the functions, events and properties that reflection
 * then finds by name, with parameter names in C++ order. The method bodies return easily told
 * values or store what reached them in plain members, so a test can see which body ran and with
 * what.
 */
#include "ObjectTestTypes.h"

#include "object/Event.h"

// Counts runs of UTestThing's registration body below, not calls of Describe.
int32 GTestThingDescribeCount = 0;

IMPLEMENT_DYNAMIC_DELEGATE(FOnTestValue, TEST_PACKAGE)
IMPLEMENT_ENUM(ETestMode, TEST_PACKAGE)

IMPLEMENT_CLASS(UTestPart, TEST_PACKAGE, "Engine", CLASS_DefaultToInstanced)
{
    Builder.Property<&UTestPart::Size>("Size", CPF_Edit);
}

IMPLEMENT_CLASS(UTestPartLarge, TEST_PACKAGE, nullptr, CLASS_None) {}

UTestThing::UTestThing(const FObjectInitializer& Initializer) : UObject(Initializer)
{
    // The name is the key by which UTestThingChild swaps in another class, so it must stay the
    // same in both places.
    Part = CreateDefaultSubobject<UTestPart>("Part");
}

int32 UTestThing::Describe(int32 A, bool bFlag)
{
    LastFlag = bFlag;
    return A + 1;
}

void UTestThing::TakeVector(const FVector& V)
{
    // Keeping the address beside the value lets a test tell a reference passed through from a
    // copy. It is for comparison only, as V may be gone after the call.
    LastVectorAddress = &V;
    LastVector = V;
}

void UTestThing::RaiseChanged(float Previous, float Current)
{
    RaiseEvent(this, FName("RaiseChanged"), Previous, Current);
}

void UTestThing::OnValue(int32 Value)
{
    ++ValuesSeen;
    LastValue = Value;
}

IMPLEMENT_CLASS(UTestThing, TEST_PACKAGE, "Game", CLASS_Config)
{
    ++GTestThingDescribeCount;
    Builder.Function<&UTestThing::Describe>("Describe", FUNC_BlueprintCallable | FUNC_Public, {"A", "bFlag"})
        .Function<&UTestThing::TakeVector>("TakeVector", FUNC_BlueprintCallable | FUNC_Public | FUNC_Final, {"V"})
        .Event<&UTestThing::RaiseChanged>("RaiseChanged", FUNC_Public, {"Previous", "Current"})
        .Function<&UTestThing::OnValue>("OnValue", FUNC_Public | FUNC_Final, {"Value"})
        .Property<&UTestThing::Part>("Part", CPF_Edit | CPF_ExportObject | CPF_InstancedReference)
        .Property<&UTestThing::Other>("Other", CPF_Edit)
        .Property<&UTestThing::Others>("Others", CPF_Edit)
        .Property<&UTestThing::bReady>("bReady", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UTestThing::Count>("Count", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UTestThing::Mode>("Mode", CPF_Edit)
        .Property<&UTestThing::OnValueChanged>("OnValueChanged", CPF_BlueprintAssignable);
}

// Replaces the class of the base's "Part" before the base constructor creates it.
UTestThingChild::UTestThingChild(const FObjectInitializer& Initializer)
    : UTestThing(Initializer.SetDefaultSubobjectClass<UTestPartLarge>("Part"))
{
}

int32 UTestThingChild::Describe(int32 A, bool bFlag)
{
    LastFlag = bFlag;
    // The base adds 1, so the result tells which body ran: 1 gives 101 here and 2 there.
    return A + 100;
}

IMPLEMENT_CLASS(UTestThingChild, TEST_PACKAGE, nullptr, CLASS_None) {}
