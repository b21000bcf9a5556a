/*
 * Checks which handlers a dynamic multicast delegate accepts and how bound ones behave. The first
 * half runs entirely in the compiler: a concept asks whether the binding calls compile for a
 * delegate, an object type and a handler, and static asserts list the accepted and refused pairs.
 * The tests after it use reflected objects to check the signature's names and a full round of
 * binding, broadcasting and removing.
 */
#include "ObjectFixture.h"
#include "ObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
// One parameter is a const reference and the other a mutable one, so the asserts can tell the two
// kinds apart.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTestVectorSignal, const FVector&, Where, int32&, Counter);

// Handlers checked against the signatures at compile time; never bound, so not reflected.
class UTestHandlers : public UTestThing
{
  public:
    void TakesInt(int32) {}
    void TakesConstRefInt(const int32&) {}
    void TakesRefInt(int32&) {}
    void TakesFloat(float) {}
    int32 ReturnsInt(int32) { return 0; }
    void TakesTwo(int32, int32) {}
    void TakesNothing() {}
    void ConstTakesInt(int32) const {}
    void TakesVectorAndCounter(const FVector&, int32&) {}
    void TakesVectorCopyAndCounterCopy(FVector, int32) {}
    void TakesVectorByRef(FVector&, int32&) {}
};

// What AddDynamic(Object, Handler) expands to must be callable.
template <typename TDelegate, typename TUser, auto Handler>
concept CCanAddDynamic = requires(TDelegate Delegate, TUser* User)
{
    // All four calls must compile for the concept to hold. They are never run, so an empty name
    // will do.
    Delegate.__Internal_AddDynamic(User, Handler, FName());
    Delegate.__Internal_AddUniqueDynamic(User, Handler, FName());
    Delegate.__Internal_RemoveDynamic(User, Handler, FName());
    Delegate.__Internal_IsAlreadyBound(User, Handler, FName());
};

static_assert(CCanAddDynamic<FOnTestValue, UTestThing, &UTestThing::OnValue>);
static_assert(CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestThing::OnValue>); // a base class's handler
static_assert(CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::TakesConstRefInt>);
// A const member function is accepted as well, since it can be called on a mutable object.
static_assert(CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::ConstTakesInt>);
static_assert(!CCanAddDynamic<FOnTestValue, UTestThing, &UTestThing::TakeVector>); // another parameter type
static_assert(!CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::TakesFloat>);
static_assert(!CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::TakesRefInt>); // would change a copy
static_assert(!CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::ReturnsInt>);
static_assert(!CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::TakesTwo>);
static_assert(!CCanAddDynamic<FOnTestValue, UTestHandlers, &UTestHandlers::TakesNothing>);
static_assert(!CCanAddDynamic<FOnTestValue, UTestPart, &UTestThing::OnValue>); // not a handler of that object
static_assert(!CCanAddDynamic<FOnTestValue, UTestThing, &UTestThing::Count>);  // not a function

static_assert(CCanAddDynamic<FTestVectorSignal, UTestHandlers, &UTestHandlers::TakesVectorAndCounter>);
// A handler may take copies of what the signature passes by reference.
static_assert(CCanAddDynamic<FTestVectorSignal, UTestHandlers, &UTestHandlers::TakesVectorCopyAndCounterCopy>);
// Refused because the signature promises a const vector, which a mutable reference could change.
static_assert(!CCanAddDynamic<FTestVectorSignal, UTestHandlers, &UTestHandlers::TakesVectorByRef>);

// The parameter names come from the declaration alone.
static_assert(FTestVectorSignal::ParamNames.size() == 2);

using DelegateBinding = FObjectFixture;
} // namespace

TEST_F(DelegateBinding, SignatureTakesTheDeclaredParameterNames)
{
    const UFunction* Signature = FOnTestValue::GetSignature();
    ASSERT_EQ(Signature->NumParms(), 1);
    EXPECT_EQ(Signature->GetParams()[0]->GetName(), "Value");
    // The signature's name is the delegate type's without its leading F, plus a fixed suffix.
    EXPECT_EQ(Signature->GetName(), "OnTestValue__DelegateSignature");
}

TEST_F(DelegateBinding, AddDynamicBindsTheFunctionTheMemberPointerNames)
{
    // Source and listener are separate objects, so the counts below show that the handler runs on
    // the listener.
    auto* Source = Make<UTestThing>();
    auto* Listener = Make<UTestThing>();
    ASSERT_TRUE(Source->OnValueChanged.AddDynamic(Listener, &UTestThing::OnValue));
    EXPECT_TRUE(Source->OnValueChanged.IsAlreadyBound(Listener, &UTestThing::OnValue));
    // Returns true although the handler is already bound, but adds no second binding: the
    // broadcast below reaches the listener once.
    EXPECT_TRUE(Source->OnValueChanged.AddUniqueDynamic(Listener, &UTestThing::OnValue));
    Source->OnValueChanged.Broadcast(4);
    EXPECT_EQ(Listener->ValuesSeen, 1);
    EXPECT_EQ(Listener->LastValue, 4);
    Source->OnValueChanged.RemoveDynamic(Listener, &UTestThing::OnValue);
    // The removed handler was the only one, so nothing is left bound.
    EXPECT_FALSE(Source->OnValueChanged.IsBound());
}
