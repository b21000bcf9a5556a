/*
 * Tests the object system from class registration to collection: what a native class registers,
 * how objects and their sub-objects are built, how reflected calls pass parameters, what content
 * classes may add, and how delegates, weak pointers and enumerations behave. Most tests make
 * objects of UTestThing or a class derived from it, act on them through reflection, and read the
 * effect back from plain C++ members. Where log output matters, a capture is opened before the
 * step that should or should not log. The death tests at the end use no fixture, and the one that
 * relies on registered classes registers them itself.
 */
#include "LogCapture.h"
#include "ObjectFixture.h"
#include "ObjectTestTypes.h"
#include "core/Log.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using ObjectSystem = FObjectFixture;

// Calls a reflected function by name with a parameter block the way content does.
int32 CallDescribe(UObject* Object, int32 A, uint8 FlagByte)
{
    UFunction* Function = Object->FindFunction("Describe");
    FParamBlock Block(Function);
    // Parameters are set by index. The second one is written as a raw byte because a C++ bool
    // could not carry values such as 2 or 0x80, and the result is read from the same block once
    // the call has filled it in.
    Block.SetParam(0, A);
    *static_cast<uint8*>(Block.GetParamAddress(1)) = FlagByte;
    Object->ProcessEvent(Function, Block.Data());
    return Block.GetReturnValue<int32>();
}
} // namespace

TEST_F(ObjectSystem, ClassAccessorBuildsOnce)
{
    UClass* First = UTestThing::StaticClass();
    // The count is taken after the first access, so the second access must leave it unchanged; the
    // total of 1 also covers accesses made by earlier tests in the same process.
    const int32 Built = GTestThingDescribeCount;
    EXPECT_EQ(UTestThing::StaticClass(), First);
    EXPECT_EQ(GTestThingDescribeCount, Built);
    EXPECT_EQ(Built, 1);
    // The registered name drops the C++ prefix: UTestThing becomes TestThing.
    EXPECT_EQ(First->GetName(), "TestThing");
    EXPECT_EQ(First->GetOuter()->GetName(), TEST_PACKAGE);
    EXPECT_EQ(ObjectRegistry::FindClass(TEST_PACKAGE ".TestThing"), First);
    EXPECT_TRUE(First->HasAllClassFlags(CLASS_Native | CLASS_MatchedSerializers | CLASS_Config));
    EXPECT_EQ(First->ClassConfigName, FName("Game"));
    EXPECT_EQ(UTestThingChild::StaticClass()->ClassConfigName, FName("Game")); // inherited
}

TEST_F(ObjectSystem, MembersInDeclarationOrderWithDeducedTypes)
{
    const auto& Properties = UTestThing::StaticClass()->GetOwnProperties();
    std::vector<std::string> Names;
    for (const auto& P : Properties)
    {
        // Joins name and type, so that one comparison checks the declaration order and each
        // deduced type together.
        Names.push_back(P->GetName() + ":" + P->GetCPPType());
    }
    EXPECT_EQ(Names,
              (std::vector<std::string>{"Part:UTestPart*", "Other:UObject*", "Others:TArray<UObject*>", "bReady:bool",
                                        "Count:int32", "Mode:ETestMode", "OnValueChanged:FOnTestValue"}));
    const UFunction* Describe = UTestThing::StaticClass()->FindFunctionByName("Describe");
    ASSERT_NE(Describe, nullptr);
    // The return value counts as a parameter and comes last: two inputs and ReturnValue make 3.
    ASSERT_EQ(Describe->NumParms(), 3);
    EXPECT_EQ(Describe->GetParams()[2]->GetName(), "ReturnValue");
    EXPECT_TRUE(Describe->GetParams()[2]->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
    // A const reference carries the out and reference flags as well as the const one, so
    // CPF_OutParm alone does not mean that the function writes to the parameter.
    const UFunction* TakeVector = UTestThing::StaticClass()->FindFunctionByName("TakeVector");
    EXPECT_TRUE(
        TakeVector->GetParams()[0]->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm));
    // Functions get a native body; an event implemented by content has none.
    std::vector<std::string> Native;
    for (const auto& Function : UTestThing::StaticClass()->GetOwnFunctions())
    {
        if (Function->NativeFunc)
        {
            Native.push_back(Function->GetName());
        }
    }
    EXPECT_EQ(Native, (std::vector<std::string>{"Describe", "TakeVector", "OnValue"}));
}

TEST_F(ObjectSystem, BoolMemberIsFoundAtItsOffset)
{
    auto* Thing = Make<UTestThing>();
    FProperty* Ready = UTestThing::StaticClass()->FindPropertyByName("bReady");
    ASSERT_NE(Ready, nullptr);
    // Writes through the property's offset and reads through the C++ member; a wrong offset would
    // leave bReady unset.
    FBoolProperty::SetPropertyValue(Ready->ContainerPtrToValuePtr(Thing), true);
    EXPECT_TRUE(Thing->bReady);
}

TEST_F(ObjectSystem, ConstructionRunsMemberInitialisersAndConstructor)
{
    auto* Thing = Make<UTestThing>();
    EXPECT_EQ(Thing->Count, 7);
    EXPECT_EQ(Thing->Other, nullptr);
    ASSERT_NE(Thing->Part, nullptr);
    EXPECT_EQ(Thing->Part->GetName(), "Part");
    EXPECT_EQ(Thing->Part->GetOuter(), Thing);
    EXPECT_TRUE(Thing->Part->HasAnyFlags(RF_DefaultSubObject));
    EXPECT_EQ(Thing->Part->GetClass(), UTestPart::StaticClass());
}

TEST_F(ObjectSystem, DerivedConstructorReplacesSubobjectClass)
{
    auto* Child = Make<UTestThingChild>();
    ASSERT_NE(Child->Part, nullptr);
    // The derived class changes which class the sub-object is made from, while the inherited Part
    // member still points to it.
    EXPECT_EQ(Child->Part->GetClass(), UTestPartLarge::StaticClass());
}

TEST_F(ObjectSystem, ReflectedCallOfOverridableRunsMostDerivedOverride)
{
    auto* Base = Make<UTestThing>();
    auto* Child = Make<UTestThingChild>();
    // The same arguments give 2 from the base and 101 from the child, so the number tells which
    // body ran.
    EXPECT_EQ(CallDescribe(Base, 1, 1), 2);
    EXPECT_EQ(CallDescribe(Child, 1, 1), 101);
}

TEST_F(ObjectSystem, BoolParameterAnyNonZeroByteIsTrue)
{
    auto* Thing = Make<UTestThing>();
    for (const uint8 Byte : {uint8(1), uint8(2), uint8(0x80), uint8(0xFF)})
    {
        // Cleared each time, so that a true left by the previous byte cannot pass for this one.
        Thing->LastFlag = false;
        CallDescribe(Thing, 0, Byte);
        EXPECT_TRUE(Thing->LastFlag) << int(Byte);
    }
    // The loop leaves LastFlag true, so the zero byte has to change it back for the check to hold.
    CallDescribe(Thing, 0, 0);
    EXPECT_FALSE(Thing->LastFlag);
}

TEST_F(ObjectSystem, ConstReferenceParameterUsedInPlace)
{
    auto* Thing = Make<UTestThing>();
    UFunction* Function = Thing->FindFunction("TakeVector");
    FParamBlock Block(Function);
    Block.SetParam(0, FVector(1, 2, 3));
    Thing->ProcessEvent(Function, Block.Data());
    // Equal addresses prove that the function received a reference into the block itself and not a
    // copy of the vector.
    EXPECT_EQ(Thing->LastVectorAddress, Block.GetParamAddress(0));
    EXPECT_EQ(Thing->LastVector, FVector(1, 2, 3));
}

TEST_F(ObjectSystem, EventWithoutContentBodyDoesNothingAndReportsNothing)
{
    // Opened before the object is made, so a line logged during construction would fail the test
    // too.
    FLogCapture Log;
    auto* Thing = Make<UTestThing>();
    Thing->RaiseChanged(1.f, 2.f);
    EXPECT_TRUE(Log.Lines.empty());
}

TEST_F(ObjectSystem, ContentClassEventDefaultsAndSubobjectDefaults)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_Thing", UTestThing::StaticClass());
    ASSERT_NE(Content, nullptr);
    // The short path is completed with the asset's own name and _C: /Game/Tests/BP_Thing gives
    // BP_Thing.BP_Thing_C in the same folder.
    EXPECT_EQ(Content->GetPathName(), "/Game/Tests/BP_Thing.BP_Thing_C");
    EXPECT_EQ(ObjectRegistry::FindClass("/Game/Tests/BP_Thing.BP_Thing_C"), Content);
    std::vector<std::pair<float, float>> Seen;
    SetContentFunctionBody(Content, "RaiseChanged",
                           [&Seen](UObject*, void* Parms)
                           {
                               // The event's two float parameters lie side by side in the block,
                               // in declaration order.
                               const float* Values = static_cast<const float*>(Parms);
                               Seen.emplace_back(Values[0], Values[1]);
                           });
    // Defaults are given as text and converted to the property's type when an object is made, so
    // they are added before Make. A dot reaches into a sub-object, and an enumeration takes the
    // bare name of its value.
    Content->AddPropertyDefault("Count", "42");
    Content->AddPropertyDefault("Part.Size", "5");
    Content->AddPropertyDefault("Mode", "On");

    auto* Thing = Make<UTestThing>(Content);
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->GetClass(), Content);
    EXPECT_EQ(Thing->Count, 42);
    EXPECT_EQ(Thing->Part->Size, 5);
    EXPECT_EQ(Thing->Mode, ETestMode::On);
    Thing->RaiseChanged(1.5f, 3.f);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0], std::make_pair(1.5f, 3.f));
    // A native object of the parent class still raises nothing.
    Make<UTestThing>()->RaiseChanged(0.f, 0.f);
    EXPECT_EQ(Seen.size(), 1u);
}

// Adds nothing to its parent but the abstract flag given at registration.
class UTestAbstractThing : public UTestThing
{
    DECLARE_CLASS(UTestAbstractThing, UTestThing)
  public:
    using UTestThing::UTestThing;
};
IMPLEMENT_CLASS(UTestAbstractThing, TEST_PACKAGE, nullptr, CLASS_Abstract) {}

TEST_F(ObjectSystem, ContentClassOfAnAbstractClassCanBeMade)
{
    FLogCapture Log;
    // The class derives from the requested type, so it is the abstract flag alone that makes this
    // return null.
    EXPECT_EQ(NewObject<UTestThing>(nullptr, UTestAbstractThing::StaticClass()), nullptr);
    UClass* Content = CreateContentClass("/Game/Tests/BP_Concrete", UTestAbstractThing::StaticClass());
    ASSERT_NE(Content, nullptr);
    // A content class does not take over the abstract flag of its parent, which is why an object
    // of it can be made below.
    EXPECT_FALSE(Content->HasAnyClassFlags(CLASS_Abstract | CLASS_Native));
    auto* Thing = Make<UTestThing>(Content);
    ASSERT_NE(Thing, nullptr);
    EXPECT_TRUE(Thing->IsA<UTestAbstractThing>());
}

TEST_F(ObjectSystem, ContentDefaultNamingNothingIsLogged)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_BadDefault", UTestThing::StaticClass());
    Content->AddPropertyDefault("NoSuchThing", "1");
    Content->AddPropertyDefault("Count", "not a number");
    // Opened after the defaults were added, so both messages must come from making the object,
    // when the defaults are applied.
    FLogCapture Log;
    auto* Thing = Make<UTestThing>(Content);
    // Text that does not convert leaves the value from native construction, 7, in place.
    EXPECT_EQ(Thing->Count, 7);
    EXPECT_TRUE(Log.Contains("NoSuchThing"));
    EXPECT_TRUE(Log.Contains("Count"));
}

TEST_F(ObjectSystem, ContentCannotReplaceNativeBody)
{
    UClass* Content = CreateContentClass("/Game/Tests/BP_Replace", UTestThing::StaticClass());
    FLogCapture Log;
    // Describe has a native body, so the request is refused with null and a message; RaiseChanged
    // has none and accepts a content body.
    EXPECT_EQ(SetContentFunctionBody(Content, "Describe", [](UObject*, void*) {}), nullptr);
    EXPECT_TRUE(Log.Contains("Describe"));
}

TEST_F(ObjectSystem, MissingFunctionIsLoggedWithClass)
{
    FLogCapture Log;
    auto* Thing = Make<UTestThing>();
    EXPECT_EQ(Thing->FindFunctionChecked("NoSuchFunction"), nullptr);
    EXPECT_TRUE(Log.Contains("TestThing has no function NoSuchFunction"));
    Thing->ProcessEvent(nullptr, nullptr); // nothing to run
}

TEST_F(ObjectSystem, WeakPointerReadsNullOnceDestroyed)
{
    auto* Thing = NewObject<UTestThing>();
    TWeakObjectPtr<UTestThing> Weak(Thing);
    EXPECT_EQ(Weak.Get(), Thing);
    Thing->MarkAsGarbage();
    // The weak pointer reads null from the moment of marking, before a collection has freed
    // anything.
    EXPECT_EQ(Weak.Get(), nullptr);
    EXPECT_FALSE(IsValid(Thing));
    CollectGarbage();
    EXPECT_EQ(Weak.Get(), nullptr);
    // The slot is reused by a new object; the old weak pointer still reads null.
    auto* Next = Make<UTestThing>();
    (void)Next;
    // The weak pointer has to tell the two objects apart by more than the slot they share.
    EXPECT_EQ(Weak.Get(), nullptr);
}

TEST_F(ObjectSystem, CollectionNullsReflectedReferencesAndFreesSubobjects)
{
    auto* Holder = Make<UTestThing>();
    auto* Target = NewObject<UTestThing>();
    // Taken while Target is alive, because Target->Part cannot be read once the collection has
    // freed Target.
    TWeakObjectPtr<UTestPart> TargetPart(Target->Part);
    Holder->Other = Target;
    Holder->Others = {Target, Holder};
    Target->MarkAsGarbage();
    EXPECT_EQ(Holder->Other, Target); // references hold until the collection
    CollectGarbage();
    EXPECT_EQ(Holder->Other, nullptr);
    // The dead entry becomes null and is not removed, so the array keeps its length and the other
    // entries their indices.
    EXPECT_EQ(Holder->Others, (TArray<UObject*>{nullptr, Holder}));
    EXPECT_FALSE(TargetPart.IsValid());
    EXPECT_EQ(GetPendingGarbageCount(), 0);
}

TEST_F(ObjectSystem, DelegateSkipsDestroyedBindingAndCallsInOrder)
{
    auto* Source = Make<UTestThing>();
    auto* A = Make<UTestThing>();
    auto* Gone = NewObject<UTestThing>();
    auto* B = Make<UTestThing>();
    EXPECT_TRUE(Source->OnValueChanged.AddDynamic(A, &UTestThing::OnValue));
    EXPECT_TRUE(Source->OnValueChanged.AddDynamic(Gone, &UTestThing::OnValue));
    EXPECT_TRUE(Source->OnValueChanged.AddDynamic(B, &UTestThing::OnValue));
    // Marked but not yet collected, so the binding is still in the list and the broadcast itself
    // must pass over it while still reaching B after it.
    Gone->MarkAsGarbage();
    Source->OnValueChanged.Broadcast(9);
    EXPECT_EQ(A->LastValue, 9);
    EXPECT_EQ(B->LastValue, 9);
    // Gone may be read here only because its memory lasts until the collection on the next line.
    EXPECT_EQ(Gone->ValuesSeen, 0);
    CollectGarbage();
    // The collection drops the dead binding from the list, taking it from three to two.
    EXPECT_EQ(Source->OnValueChanged.GetAllBindings().Num(), 2);
}

TEST_F(ObjectSystem, DelegateRefusesMissingOrMismatchedFunction)
{
    FLogCapture Log;
    auto* Source = Make<UTestThing>();
    // Bound by name, as content binds: native code cannot compile either (see DelegateBindingTest).
    EXPECT_FALSE(Source->OnValueChanged.Add(Source, "NoSuchFunction", FOnTestValue::GetSignature()));
    // TakeVector takes a vector where the signature has an int32, so finding the function by name
    // is not enough to bind it.
    EXPECT_FALSE(Source->OnValueChanged.Add(Source, "TakeVector", FOnTestValue::GetSignature())); // wrong parameters
    EXPECT_FALSE(Source->OnValueChanged.IsBound());
    // One line for each refusal.
    EXPECT_EQ(Log.Lines.size(), 2u);
}

// A listener that changes the list while the delegate broadcasts.
class UTestMutatingListener : public UObject
{
    DECLARE_CLASS(UTestMutatingListener, UObject)
  public:
    void OnValue(int32 Value)
    {
        ++Calls;
        // Without a Source the listener just counts. With one, it removes a binding that is still
        // to come, then its own, which is running, and adds a new one, all inside the broadcast.
        if (Source)
        {
            Source->OnValueChanged.RemoveDynamic(Victim, &UTestThing::OnValue);
            Source->OnValueChanged.RemoveDynamic(this, &UTestMutatingListener::OnValue);
            Source->OnValueChanged.AddDynamic(Late, &UTestThing::OnValue);
        }
        (void)Value;
    }
    // These three are not registered as properties, so a collection does not null them. OnValue
    // tests Source alone, so the test sets all three before it broadcasts.
    UTestThing* Source = nullptr;
    UTestThing* Victim = nullptr;
    UTestThing* Late = nullptr;
    int32 Calls = 0;
};
IMPLEMENT_CLASS(UTestMutatingListener, TEST_PACKAGE, nullptr, CLASS_None)
{
    // The list holds one name because OnValue has one parameter; the two counts must agree.
    Builder.Function<&UTestMutatingListener::OnValue>("OnValue", FUNC_Public | FUNC_Final, {"Value"});
}

TEST_F(ObjectSystem, ChangingBindingsDuringBroadcastIsSafe)
{
    auto* Source = Make<UTestThing>();
    auto* Listener = Make<UTestMutatingListener>();
    auto* Victim = Make<UTestThing>();
    auto* Late = Make<UTestThing>();
    Listener->Source = Source;
    Listener->Victim = Victim;
    Listener->Late = Late;
    // The listener is bound first, so that it runs and removes Victim before Victim's turn.
    Source->OnValueChanged.AddDynamic(Listener, &UTestMutatingListener::OnValue);
    Source->OnValueChanged.AddDynamic(Victim, &UTestThing::OnValue);
    Source->OnValueChanged.Broadcast(1);
    EXPECT_EQ(Listener->Calls, 1);
    EXPECT_EQ(Victim->ValuesSeen, 0); // removed before its turn
    EXPECT_EQ(Late->ValuesSeen, 0);   // added during the broadcast: waits for the next
    // Only Late is bound by now: the listener removed Victim and itself, so its count stays at 1.
    Source->OnValueChanged.Broadcast(2);
    EXPECT_EQ(Listener->Calls, 1);
    EXPECT_EQ(Late->LastValue, 2);
}

TEST_F(ObjectSystem, DelegateSignatureInPackage)
{
    UFunction* Signature = FOnTestValue::GetSignature();
    // The signature's name is the delegate type's name without its F, followed by a fixed suffix.
    EXPECT_EQ(Signature->GetName(), "OnTestValue__DelegateSignature");
    EXPECT_EQ(Signature->GetOuter(), ObjectRegistry::FindPackage(TEST_PACKAGE));
    EXPECT_TRUE(Signature->HasAllFunctionFlags(FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate));
    ASSERT_EQ(Signature->NumParms(), 1);
    EXPECT_EQ(Signature->GetParams()[0]->GetName(), "Value");
}

TEST_F(ObjectSystem, EnumValuesByName)
{
    UEnum* Enum = StaticEnum<ETestMode>();
    EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
    // A value is found by its scoped or its bare name, and an unknown name gives INDEX_NONE. The
    // way back from a value gives the bare name.
    EXPECT_EQ(Enum->GetValueByName("ETestMode::On"), 1);
    EXPECT_EQ(Enum->GetValueByName("On"), 1);
    EXPECT_EQ(Enum->GetValueByName("Sideways"), UEnum::INDEX_NONE);
    EXPECT_EQ(Enum->GetNameByValue(0), FName("Off"));
}

TEST_F(ObjectSystem, NewObjectRefusesWrongClass)
{
    FLogCapture Log;
    // UTestPart is not a UTestThing, so nothing is made; a null class is refused likewise, and
    // each refusal logs one line.
    EXPECT_EQ(NewObject<UTestThing>(nullptr, UTestPart::StaticClass()), nullptr);
    EXPECT_EQ(StaticConstructObject(nullptr, nullptr), nullptr);
    EXPECT_EQ(Log.Lines.size(), 2u);
}

TEST(ObjectSystemDeath, DuplicateClassNameFailsNamingBoth)
{
    // Registers the native classes first, so that the name is already taken when the call below
    // asks for it.
    ObjectRegistry::ProcessNewlyLoadedObjects();
    // The prefix is dropped from "UTestThing" before registration, so it lands on the path that
    // TestThing holds. The message has to name both.
    EXPECT_DEATH(Reflection::CreateNativeClass(TEST_PACKAGE, "UTestThing", nullptr, 8, 8, nullptr),
                 "two classes are registered as /Script/ObjectTests.TestThing: TestThing and UTestThing");
}

TEST(ObjectSystemDeath, ParameterNamesMustMatchArity)
{
    // Kept in a lambda because the commas in the template arguments would split the arguments of
    // the EXPECT_DEATH macro.
    auto AddTooFewNames = []
    {
        UFunction Function(FName("Broken"), nullptr, FUNC_None);
        // The leading void is the return type and needs no name, so int32 and float make two
        // parameters against the one name given.
        Reflection::AddParams<void, int32, float>(&Function, {"OnlyOne"});
    };
    EXPECT_DEATH(AddTooFewNames(), "1 parameter names given for 2 parameters");
}
