#include "ObjectTestTypes.h"
#include "object/ObjectRegistry.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Every registration error goes through one failure path: the process stops with a message that names the fault.
namespace
{
struct FRegistrationFailure
{
    const char* Name;
    std::function<void()> Register;
    const char* Message; // a regular expression the message must match
};

class RegistrationFailureDeathTest : public testing::TestWithParam<FRegistrationFailure>
{
  protected:
    static void SetUpTestSuite() { ObjectRegistry::ProcessNewlyLoadedObjects(); }
};

const FRegistrationFailure Failures[] = {
    {"function_declared_twice",
     []
     {
         UClass* Class = UTestThing::StaticClass();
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
};

TEST_P(RegistrationFailureDeathTest, StopsWithAMessageNamingTheFault)
{
    EXPECT_DEATH(GetParam().Register(), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Table, RegistrationFailureDeathTest, testing::ValuesIn(Failures),
                         [](const testing::TestParamInfo<FRegistrationFailure>& Info) { return Info.param.Name; });
} // namespace
