/*
 * Checks that misuse of reflection stops the process with a message naming the culprit. One table
 * of registration mistakes and one of parameter and call mistakes feed the same death test, which
 * runs a row's callable and matches what it prints against the row's pattern. A plain test at the
 * end covers the opposite case, an object of a derived class that must be accepted.
 */
#include "ObjectTestTypes.h"
#include "object/Event.h"
#include "object/ObjectRegistry.h"
#include "object/TypedFunction.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every registration error goes through one failure path: the process stops with a message that names the fault.
namespace
{
// One row of either table. Name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique within its table.
struct FRegistrationFailure
{
    const char* Name;
    std::function<void()> Register;
    // Matching a part of the output is enough, so a row may give just the start of a long message.
    // Brackets, plus signs and stars meant literally need escaping.
    const char* Message; // a regular expression the message must match
};

// The DeathTest ending makes GoogleTest run these suites before others, ahead of tests that might
// start threads.
class RegistrationFailureDeathTest : public testing::TestWithParam<FRegistrationFailure>
{
  protected:
    // Runs once for each of the two instantiations, before its first row, because the rows look up
    // functions of registered classes.
    static void SetUpTestSuite() { ObjectRegistry::ProcessNewlyLoadedObjects(); }
};

// In the enumeration rows a value must be an integer literal or an enumerator already read. "A =
// B, B = 1" therefore fails at A, since B only comes later.
const FRegistrationFailure Failures[] = {
    {"function_declared_twice",
     []
     {
         UClass* Class = UTestThing::StaticClass();
         // UTestThing's own registration has already added a Describe, so this one collides by
         // name although it has no parameters.
         Class->AddFunction(std::make_unique<UFunction>(FName("Describe"), Class, FUNC_Public));
     },
     "reflection: /Script/ObjectTests.TestThing declares the function Describe twice"},
    {"member_declared_twice",
     [] { TStructBuilder<UTestThing>(UTestThing::StaticClass()).Property<&UTestThing::Count>("Count", CPF_Edit); },
     "reflection: /Script/ObjectTests.TestThing declares the member Count twice"},
    {"structure_registered_twice",
     [] { Reflection::CreateStruct("/Script/CoreUObject", "FVector", 24, 8, UScriptStruct::FOps()); },
     "reflection: two structures are registered as /Script/CoreUObject.Vector"},
    {"delegate_signature_missing",
     [] { Reflection::FindDelegateSignature(TEST_PACKAGE, "NoSuchThing__DelegateSignature"); },
     "reflection: no delegate signature NoSuchThing__DelegateSignature in /Script/ObjectTests"},
    // An enumerator list that cannot be read is not guessed at.
    {"enumerator_value_an_expression",
     [] { Reflection::CreateEnum(TEST_PACKAGE, "ETestUnreadable", UEnum::ECppForm::Regular, "A, B = A + 1, C"); },
     "reflection: enumeration ETestUnreadable: the value of B \\(A \\+ 1\\) is neither an integer literal nor an "
     "earlier enumerator"},
    {"enumerator_value_a_character",
     [] { Reflection::CreateEnum(TEST_PACKAGE, "ETestCharacter", UEnum::ECppForm::Regular, "A = '1'"); },
     "reflection: enumeration ETestCharacter: the value of A \\('1'\\) is neither"},
    {"enumerator_value_a_later_enumerator",
     [] { Reflection::CreateEnum(TEST_PACKAGE, "ETestLater", UEnum::ECppForm::EnumClass, "A = B, B = 1"); },
     "reflection: enumeration ETestLater: the value of A \\(B\\) is neither"},
    {"enumerator_name_with_an_attribute",
     [] { Reflection::CreateEnum(TEST_PACKAGE, "ETestAttribute", UEnum::ECppForm::Regular, "A, B [[deprecated]]"); },
     "reflection: enumeration ETestAttribute: B \\[\\[deprecated\\]\\] is not an enumerator name"},
};

TEST_P(RegistrationFailureDeathTest, StopsWithAMessageNamingTheFault)
{
    // The callable runs in a child process, so whatever a row registers before it stops does not
    // reach the tests that follow.
    EXPECT_DEATH(GetParam().Register(), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Table, RegistrationFailureDeathTest, testing::ValuesIn(Failures),
                         [](const testing::TestParamInfo<FRegistrationFailure>& Info) { return Info.param.Name; });
} // namespace

// Filling a parameter block or raising an event with a value of another type than the parameter's, or binding a
// typed call to a function of other parameters, stops the same way, before anything is written.
namespace
{
// A function taking one reference to a UTestPart.
UFunction* TakesPart()
{
    // The function has no owning class, which is why its message starts with plain TakesPart and
    // no class path.
    static UFunction Function(FName("TakesPart"), nullptr, FUNC_None);
    // True on the first call only. Later calls find one parameter and must not add Part again.
    if (Function.NumParms() == 0)
    {
        Reflection::AddParams<void, UTestPart*>(&Function, {"Part"});
    }
    return &Function;
}

const FRegistrationFailure ParamFailures[] = {
    {"value_of_another_type",
     []
     {
         FParamBlock Block(UTestThing::StaticClass()->FindFunctionByName("Describe"));
         // Parameter 0 is the int32 A, so the float is refused instead of being converted.
         Block.SetParam(0, 1.5f);
     },
     "reflection: /Script/ObjectTests.TestThing:Describe: parameter A is int32, not of the type of the value given"},
    {"value_past_the_parameters",
     []
     {
         FParamBlock Block(UTestThing::StaticClass()->FindFunctionByName("OnValue"));
         // The second value has index 1, which the message counts from one as parameter 2.
         Block.SetParams(int32(1), int32(2));
     },
     "reflection: /Script/ObjectTests.TestThing:OnValue has 1 parameters; a value was given for parameter 2"},
    {"object_of_another_class",
     []
     {
         FParamBlock Block(TakesPart());
         // UTestThing and UTestPart share only the base UObject, and neither derives from the
         // other.
         Block.SetParam(0, NewObject<UTestThing>());
     },
     "reflection: TakesPart: parameter Part is UTestPart\\*, not of the type of the value given"},
    {"read_as_another_type",
     []
     {
         FParamBlock Block(UTestThing::StaticClass()->FindFunctionByName("OnValue"));
         // Reading is checked against the parameter's type just as writing is.
         Block.GetParam<float>(0);
     },
     "reflection: /Script/ObjectTests.TestThing:OnValue: parameter Value is int32"},
    {"event_raised_with_another_type",
     [] { RaiseEvent(NewObject<UTestThing>(), FName("RaiseChanged"), int32(1), int32(2)); },
     "reflection: /Script/ObjectTests.TestThing:RaiseChanged: parameter Previous is float"},
    {"typed_call_bound_to_another_signature",
     [] { TTypedFunction<int32(float, bool)> Call(UTestThing::StaticClass()->FindFunctionByName("Describe")); },
     "reflection: /Script/ObjectTests.TestThing:Describe \\(int32 A, bool bFlag, int32 ReturnValue\\) does not take "
     "the "
     "arguments and result of the typed call bound to it"},
};

INSTANTIATE_TEST_SUITE_P(Params, RegistrationFailureDeathTest, testing::ValuesIn(ParamFailures),
                         [](const testing::TestParamInfo<FRegistrationFailure>& Info) { return Info.param.Name; });
} // namespace

TEST(ParamBlock, TakesAnObjectOfADerivedClassForABaseClassParameter)
{
    // This test lies outside the death test suites, so it cannot rely on their setup having run.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    auto* Part = NewObject<UTestPartLarge>();
    FParamBlock Block(TakesPart());
    Block.SetParam(0, Part);
    EXPECT_EQ(Block.GetParam<UTestPart*>(0), Part);
    // No fixture disposes of the object here, so the test marks and collects it itself, after the
    // last use of the pointer.
    Part->MarkAsGarbage();
    CollectGarbage();
}
