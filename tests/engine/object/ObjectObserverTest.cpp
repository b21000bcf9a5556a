/*
 * Tests that a registered observer hears of reflected calls and delegate broadcasts before they
 * take effect. The recording observer turns each notice into a line of text holding the object's
 * ValuesSeen at that moment, so a 0 in the line proves that OnValue had not yet run. SetUp
 * registers the observer after the object is made, and TearDown removes it before the object is
 * collected.
 */
#include "object/ObjectObserver.h"

#include "ObjectTestTypes.h"
#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Writes down what it is told, with what the object looked like at that moment.
struct FRecordingObserver : IObjectObserver
{
    void OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms) override
    {
        // The cast is unchecked, so while this observer is registered events may be processed on
        // UTestThing objects only.
        const auto* Thing = static_cast<const UTestThing*>(Object);
        Seen.push_back("call " + Function->GetName() + " values seen " + std::to_string(Thing->ValuesSeen) +
                       (Parms ? " with parameters" : ""));
    }
    void OnBroadcast(const FMulticastScriptDelegate&, const UFunction* Signature, const void* Parms) override
    {
        // Reads the first parameter as an int32, which fits OnTestValue's single value; -1 stands
        // for a broadcast without parameters or signature.
        Seen.push_back("broadcast " + (Signature ? Signature->GetName() : std::string("?")) + " " +
                       std::to_string(Parms && Signature ? *static_cast<const int32*>(Parms) : -1));
    }
    std::vector<std::string> Seen;
};

class ObjectObserver : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        Thing = NewObject<UTestThing>();
        ObjectObservers::Add(&Observer);
    }
    void TearDown() override
    {
        // The observer is a member of the fixture, so it must be unregistered before the fixture
        // dies. One test has already removed it by now, so Remove has to accept an observer that
        // is no longer registered.
        ObjectObservers::Remove(&Observer);
        Thing->MarkAsGarbage();
        CollectGarbage();
    }
    UTestThing* Thing = nullptr;
    FRecordingObserver Observer;
};

TEST_F(ObjectObserver, SeesReflectedCallsBeforeTheyRun)
{
    UFunction* Function = Thing->FindFunction("OnValue");
    FParamBlock Block(Function);
    Block.SetParam(0, 3);
    Thing->ProcessEvent(Function, Block.Data());
    ASSERT_EQ(Observer.Seen.size(), 1u);
    EXPECT_EQ(Observer.Seen[0], "call OnValue values seen 0 with parameters");
    EXPECT_EQ(Thing->ValuesSeen, 1);
}

// The broadcast is reported once, with its signature, before the bindings it reaches.
TEST_F(ObjectObserver, SeesBroadcastsWithTheirSignatureBeforeTheBindings)
{
    Thing->OnValueChanged.AddDynamic(Thing, &UTestThing::OnValue);
    Thing->OnValueChanged.Broadcast(11);
    ASSERT_EQ(Observer.Seen.size(), 2u);
    EXPECT_EQ(Observer.Seen[0], "broadcast OnTestValue__DelegateSignature 11");
    // The binding runs through a reflected call of its own, hence a second line, and its 0 shows
    // that the notice came before OnValue counted the value.
    EXPECT_EQ(Observer.Seen[1], "call OnValue values seen 0 with parameters");
}

TEST_F(ObjectObserver, IsToldNothingOnceRemoved)
{
    ObjectObservers::Remove(&Observer);
    Thing->OnValueChanged.Broadcast(1);
    Thing->ProcessEvent(Thing->FindFunction("OnValue"), nullptr);
    EXPECT_TRUE(Observer.Seen.empty());
}
} // namespace
