/*
 * Tests typed calls, which pass plain C++ arguments to a reflected function, and holds them
 * against the untyped route of a filled FParamBlock and ProcessEvent. Single tests cover virtual
 * dispatch, refusal, content bodies, out-parameters and object arguments. One table then makes the
 * same call by both routes and compares what a recording observer was told, and another asks Fits
 * which C++ signatures a function accepts. The fixture's Make supplies the objects.
 */
#include "object/TypedFunction.h"

#include "LogCapture.h"
#include "ObjectFixture.h"
#include "ObjectTestTypes.h"
#include "object/ContentClass.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A target for the typed calls the shared test types do not make: out-parameters and object references.
class UTestTypedTarget : public UObject
{
    DECLARE_CLASS(UTestTypedTarget, UObject)
  public:
    // The whole part of Value and what is left of it.
    void Split(float Value, int32& Whole, float& Rest)
    {
        // The cast cuts toward zero, so 2.75 gives 2 and 0.75, while -2.75 would give -2 and
        // -0.75. Value must lie within the range of int32.
        Whole = int32(Value);
        Rest = Value - float(Whole);
    }
    // The part's size, -1 without a part.
    int32 SizeOf(UTestPart* Part) { return Part ? Part->Size : -1; }
};

IMPLEMENT_CLASS(UTestTypedTarget, TEST_PACKAGE, nullptr, CLASS_None)
{
    // Out-parameters are named along with the inputs, in the order of the C++ parameters.
    Builder.Function<&UTestTypedTarget::Split>("Split", FUNC_Public | FUNC_Final, {"Value", "Whole", "Rest"})
        .Function<&UTestTypedTarget::SizeOf>("SizeOf", FUNC_Public | FUNC_Final, {"Part"});
}

namespace
{
using DescribeCall = TTypedFunction<int32(int32, bool)>;

// Gives the function as UTestThing registered it, whatever the class of the object it is later
// called on. The override and refusal tests depend on that.
UFunction* Describe()
{
    return UTestThing::StaticClass()->FindFunctionByName("Describe");
}

// Writes down each reflected call it is told of, with its parameters as their properties read them.
struct FCallRecorder : IObjectObserver
{
    FCallRecorder() { ObjectObservers::Add(this); }
    // This also runs for a recorder that a test has already removed by hand, so a second removal
    // has to be harmless.
    ~FCallRecorder() override { ObjectObservers::Remove(this); }
    // Registration goes by address. A copy would never have been added, yet its destructor would
    // remove it.
    FCallRecorder(const FCallRecorder&) = delete;
    FCallRecorder& operator=(const FCallRecorder&) = delete;

    void OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms) override
    {
        std::string Line = Object->GetClass()->GetName() + "." + Function->GetName();
        for (const FProperty* Param : Function->GetParams())
        {
            // Parms is a raw block, so each property finds its own place in it before turning the
            // value into text. A call reported without a block gets a question mark for each
            // value.
            Line += " " + Param->GetName() + "=" +
                    (Parms ? Param->ExportText(Param->ContainerPtrToValuePtr(Parms)) : std::string("?"));
        }
        Seen.push_back(Line);
    }
    std::vector<std::string> Seen;
};

using TypedFunction = FObjectFixture;

TEST_F(TypedFunction, ReachesTheMostDerivedOverride)
{
    const DescribeCall Call(Describe()); // bound to the base class's function
    auto* Base = Make<UTestThing>();
    auto* Child = Make<UTestThingChild>();
    EXPECT_EQ(Call(Base, int32(1), true), 2);
    // 1 + 100 shows that the child's body ran, although Call was bound through the base class. The
    // base's body would have given 2.
    EXPECT_EQ(Call(Child, int32(1), true), 101);
    EXPECT_TRUE(Child->LastFlag);
    EXPECT_EQ(Call(Child, int32(4), false), 104);
    EXPECT_FALSE(Child->LastFlag);
}

TEST_F(TypedFunction, RefusesAnObjectOfAnotherClassAsProcessEventDoes)
{
    const DescribeCall Call(Describe());
    auto* Part = Make<UTestPart>();
    FCallRecorder Recorder;
    FLogCapture Log;
    // Describe(1) returns 2 or more in either class, so 0 can only mean that no body ran.
    EXPECT_EQ(Call(Part, int32(1), true), 0);
    EXPECT_EQ(Call(nullptr, int32(1), true), 0);
    EXPECT_EQ(DescribeCall()(Make<UTestThing>(), int32(1), true), 0); // unbound
    EXPECT_TRUE(Recorder.Seen.empty());
    // Three calls were refused but only the wrong class is logged. The null object and the unbound
    // call stay silent.
    ASSERT_EQ(Log.Lines.size(), 1u);
    EXPECT_EQ(Log.Lines[0], Part->GetName() + " is not a TestThing: Describe not called");

    FParamBlock Block(Describe());
    // The untyped route must refuse the same object too, and in the same words.
    Part->ProcessEvent(Describe(), Block.Data());
    ASSERT_EQ(Log.Lines.size(), 2u);
    // The repeated refusal is logged again and not swallowed as a duplicate.
    EXPECT_EQ(Log.Lines[1], Log.Lines[0]);
}

TEST_F(TypedFunction, RunsAContentBodyWithItsValues)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_TypedThing", UTestThing::StaticClass());
    ASSERT_NE(Content, nullptr);
    std::vector<std::pair<float, float>> Seen;
    SetContentFunctionBody(Content, "RaiseChanged",
                           [&Seen](UObject*, void* Parms)
                           {
                               // RaiseChanged has two float parameters and no result, so its block
                               // can be read as an array of two floats. Another signature would
                               // need its own reading.
                               const float* Values = static_cast<const float*>(Parms);
                               Seen.emplace_back(Values[0], Values[1]);
                           });
    // The class to construct is chosen at run time, while the pointer keeps the native parent's
    // type.
    auto* Thing = Make<UTestThing>(Content);
    const TTypedFunction<void(float, float)> RaiseChanged(Thing->FindFunction("RaiseChanged"));
    RaiseChanged(Thing, 1.5f, 3.f);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], std::make_pair(1.5f, 3.f));
    RaiseChanged(Make<UTestThing>(), 0.f, 0.f); // the native object of the parent class has no body
    EXPECT_EQ(Seen.size(), 1u);
}

TEST_F(TypedFunction, WritesOutParametersBack)
{
    auto* Target = Make<UTestTypedTarget>();
    const TTypedFunction<void(float, int32&, float&)> Split(Target->FindFunction("Split"));
    // Both variables start at zero, so the checks below can pass only if the call wrote to them.
    int32 Whole = 0;
    float Rest = 0.f;
    Split(Target, 2.75f, Whole, Rest);
    EXPECT_EQ(Whole, 2);
    EXPECT_FLOAT_EQ(Rest, 0.75f);
}

TEST_F(TypedFunction, PassesObjectsOfDerivedClassesAndNull)
{
    auto* Target = Make<UTestTypedTarget>();
    auto* Large = Make<UTestPartLarge>();
    // 9 is neither the default size 0 nor the -1 for a missing part, so it can only have been read
    // from this object.
    Large->Size = 9;
    const TTypedFunction<int32(UTestPart*)> SizeOf(Target->FindFunction("SizeOf"));
    EXPECT_EQ(SizeOf(Target, Large), 9);
    EXPECT_EQ(SizeOf(Target, nullptr), -1);
}

// Each call is made untyped, as content and scripts make it (a block filled by SetParam, then ProcessEvent), and
// typed; the observers must be told the same, values included, or nothing when the call is refused.
struct FObservedCall
{
    const char* Name;
    // A function and not a class pointer, so that the class is fetched when the test runs and not
    // while the table is being initialized.
    UClass* (*Class)();
    void (*Untyped)(UObject* Object);
    void (*Typed)(UObject* Object);
};

UClass* ContentThing()
{
    // The class is created on the first call and returned again afterwards, so its path is not
    // created twice.
    static UClass* Content = []
    {
        UClass* Class = CreateContentClass("/Game/Tests/BP_ObservedThing", UTestThing::StaticClass());
        // An empty body will do, because the test compares only what observers are told.
        SetContentFunctionBody(Class, "RaiseChanged", [](UObject*, void*) {});
        return Class;
    }();
    return Content;
}

void DescribeUntyped(UObject* Object)
{
    FParamBlock Block(Describe());
    // Only A and bFlag are given. The block's third parameter, ReturnValue, keeps what the block
    // started with.
    Block.SetParams(int32(7), true);
    Object->ProcessEvent(Describe(), Block.Data());
}
void DescribeTyped(UObject* Object)
{
    const DescribeCall Call(Describe());
    // These values must equal those in DescribeUntyped, since the recorded lines are compared as
    // text.
    Call(Object, int32(7), true);
}

// Within a row both callables must pass equal values. The object_of_another_class row is the one
// in which both calls are refused.
const FObservedCall ObservedCalls[] = {
    {"native_body", &UTestThing::StaticClass, &DescribeUntyped, &DescribeTyped},
    {"derived_override", &UTestThingChild::StaticClass, &DescribeUntyped, &DescribeTyped},
    {"object_of_another_class", &UTestPart::StaticClass, &DescribeUntyped, &DescribeTyped},
    {"content_body", &ContentThing,
     [](UObject* Object)
     {
         UFunction* Function = Object->FindFunction("RaiseChanged");
         FParamBlock Block(Function);
         Block.SetParams(0.25f, -2.f);
         Object->ProcessEvent(Function, Block.Data());
     },
     [](UObject* Object)
     { TTypedFunction<void(float, float)>(Object->FindFunction("RaiseChanged"))(Object, 0.25f, -2.f); }},
    {"out_parameters", &UTestTypedTarget::StaticClass,
     [](UObject* Object)
     {
         UFunction* Function = Object->FindFunction("Split");
         FParamBlock Block(Function);
         // The out-parameters get starting values as well, 3 and 0.5 as in the typed call below,
         // because the recorder writes them out along with the input.
         Block.SetParams(1.5f, int32(3), 0.5f);
         Object->ProcessEvent(Function, Block.Data());
     },
     [](UObject* Object)
     {
         int32 Whole = 3;
         float Rest = 0.5f;
         TTypedFunction<void(float, int32&, float&)>(Object->FindFunction("Split"))(Object, 1.5f, Whole, Rest);
     }},
};

class TypedFunctionObserved : public FObjectFixture, public testing::WithParamInterface<FObservedCall>
{
};

TEST_P(TypedFunctionObserved, ToldAsTheUntypedCallTellsThem)
{
    UObject* Object = Make<UObject>(GetParam().Class());
    ASSERT_NE(Object, nullptr);
    FLogCapture Log; // a refused call's warning is not this test's concern
    FCallRecorder Untyped;
    GetParam().Untyped(Object);
    // Without this, Untyped would hear the typed call too and end up with two lines.
    ObjectObservers::Remove(&Untyped);
    FCallRecorder Typed;
    GetParam().Typed(Object);
    EXPECT_EQ(Typed.Seen, Untyped.Seen);
    // Describe does not belong to UTestPart, so nobody is told of that call. Checking the count
    // also keeps two empty lists from passing as equal in the other rows.
    EXPECT_EQ(Untyped.Seen.size(), GetParam().Class() == UTestPart::StaticClass() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedFunctionObserved, testing::ValuesIn(ObservedCalls),
                         [](const testing::TestParamInfo<FObservedCall>& Info) { return Info.param.Name; });

// Whether a typed call's types fit a function's parameters, each case against the function it names.
struct FFitCase
{
    const char* Name;
    UClass* (*Class)();
    const char* Function;
    // Points at the static Fits of one TTypedFunction type, so the signature under test is part of
    // the row.
    bool (*Fits)(const UFunction& Function);
    bool bFits;
};

// Number, order and types of the parameters must agree, and so must the result. An object pointer
// may differ in one direction: UTestPartLarge* fits a UTestPart* parameter, UObject* does not. A
// const reference parameter accepts a plain value.
const FFitCase FitCases[] = {
    {"exact", &UTestThing::StaticClass, "Describe", &DescribeCall::Fits, true},
    {"parameter_of_another_type", &UTestThing::StaticClass, "Describe", &TTypedFunction<int32(float, bool)>::Fits,
     false},
    {"parameters_swapped", &UTestThing::StaticClass, "Describe", &TTypedFunction<int32(bool, int32)>::Fits, false},
    {"parameter_missing", &UTestThing::StaticClass, "Describe", &TTypedFunction<int32(int32)>::Fits, false},
    {"parameter_too_many", &UTestThing::StaticClass, "Describe", &TTypedFunction<int32(int32, bool, int32)>::Fits,
     false},
    {"result_missing", &UTestThing::StaticClass, "Describe", &TTypedFunction<void(int32, bool)>::Fits, false},
    {"result_of_another_type", &UTestThing::StaticClass, "Describe", &TTypedFunction<float(int32, bool)>::Fits, false},
    {"result_where_there_is_none", &UTestThing::StaticClass, "OnValue", &TTypedFunction<int32(int32)>::Fits, false},
    // A value parameter cannot be written back.
    {"out_parameter_for_a_value", &UTestThing::StaticClass, "Describe", &TTypedFunction<int32(int32&, bool)>::Fits,
     false},
    {"out_parameters", &UTestTypedTarget::StaticClass, "Split", &TTypedFunction<void(float, int32&, float&)>::Fits,
     true},
    {"out_parameter_of_another_type", &UTestTypedTarget::StaticClass, "Split",
     &TTypedFunction<void(float, float&, float&)>::Fits, false},
    {"const_reference_as_value", &UTestThing::StaticClass, "TakeVector", &TTypedFunction<void(FVector)>::Fits, true},
    {"object_of_a_derived_class", &UTestTypedTarget::StaticClass, "SizeOf",
     &TTypedFunction<int32(UTestPartLarge*)>::Fits, true},
    // The function may read members a base class object does not have.
    {"object_of_a_base_class", &UTestTypedTarget::StaticClass, "SizeOf", &TTypedFunction<int32(UObject*)>::Fits, false},
};

class TypedFunctionFits : public FObjectFixture, public testing::WithParamInterface<FFitCase>
{
};

TEST_P(TypedFunctionFits, OnlyTheFunctionsParameters)
{
    const UFunction* Function = GetParam().Class()->FindFunctionByName(GetParam().Function);
    // Catches a row that names a function its class lacks, before the pointer is dereferenced.
    ASSERT_NE(Function, nullptr);
    EXPECT_EQ(GetParam().Fits(*Function), GetParam().bFits);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedFunctionFits, testing::ValuesIn(FitCases),
                         [](const testing::TestParamInfo<FFitCase>& Info) { return Info.param.Name; });
} // namespace
