/*
 * Tests that answers remembered between calls, both function lookups on classes and the reference
 * lists a collection scans with, stay right when classes change or a second collection runs. The
 * lookup tests give content classes bodies that push a tag into a shared vector, raise
 * RaiseChanged on objects, then check the order of the tags and what FindFunctionByName returns.
 * The parameterized test takes a native or a content holder through two rounds, with a target that
 * is either garbage or alive, and checks the holder's pointer, array and delegate after each
 * collection.
 */
#include "ObjectFixture.h"
#include "ObjectTestTypes.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"
#include "object/WeakObjectPtr.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using KeptFunctionLookup = FObjectFixture;

// A content body for RaiseChanged that records which class's body ran.
FScriptBody RecordAs(std::vector<std::string>& Seen, std::string Tag)
{
    // Seen is captured by reference and Tag by copy, so the vector must outlive every call of the
    // body.
    return [&Seen, Tag](UObject*, void*) { Seen.push_back(Tag); };
}
} // namespace

TEST_F(KeptFunctionLookup, ClassMadeAgainAtAFreedPathFindsItsOwnBody)
{
    std::vector<std::string> Seen;
    const std::string Path = "/Game/Tests/BP_Reloaded.BP_Reloaded_C";
    UClass* First = CreateContentClass(Path, UTestThing::StaticClass());
    ASSERT_NE(First, nullptr);
    UFunction* FirstBody = SetContentFunctionBody(First, "RaiseChanged", RecordAs(Seen, "first"));
    auto* Old = Make<UTestThing>(First);
    // Raises the event once before the path is freed, so that a lookup on First has already been
    // made when Second appears.
    Old->RaiseChanged(0.f, 1.f);
    EXPECT_EQ(First->FindFunctionByName("RaiseChanged"), FirstBody);

    // A later pack frees the path and makes a class there again.
    ObjectRegistry::UnregisterClassPath(Path, First);
    // Same path and same parent as First but a different class, so an answer remembered by path or
    // name instead of by class would run the wrong body.
    UClass* Second = CreateContentClass(Path, UTestThing::StaticClass());
    ASSERT_NE(Second, nullptr);
    ASSERT_NE(Second, First);
    UFunction* SecondBody = SetContentFunctionBody(Second, "RaiseChanged", RecordAs(Seen, "second"));
    auto* New = Make<UTestThing>(Second);
    New->RaiseChanged(0.f, 1.f);
    // Old still has First as its class. Raising on it after New shows that the lookup on Second
    // did not replace First's answer, which is why the tags end as first, second, first.
    Old->RaiseChanged(0.f, 1.f);
    EXPECT_EQ(Second->FindFunctionByName("RaiseChanged"), SecondBody);
    EXPECT_EQ(First->FindFunctionByName("RaiseChanged"), FirstBody);
    EXPECT_EQ(Seen, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(KeptFunctionLookup, DerivedContentClassOverridingAnEventItsParentHad)
{
    std::vector<std::string> Seen;
    UClass* Parent = CreateContentClass("/Game/Tests/BP_KeptParent", UTestThing::StaticClass());
    ASSERT_NE(Parent, nullptr);
    UFunction* ParentBody = SetContentFunctionBody(Parent, "RaiseChanged", RecordAs(Seen, "parent"));
    // Child starts with no function of its own, so a lookup on it climbs to Parent.
    UClass* Child = CreateContentClass("/Game/Tests/BP_KeptChild", Parent);
    ASSERT_NE(Child, nullptr);
    auto* Thing = Make<UTestThing>(Child);

    // Looked up (and kept) on the child before it overrides: the parent's body.
    Thing->RaiseChanged(0.f, 1.f);
    EXPECT_EQ(Child->FindFunctionByName("RaiseChanged"), ParentBody);

    // Giving Child its own body has to drop what was remembered for Child; otherwise the next
    // raise would record "parent" a second time.
    UFunction* ChildBody = SetContentFunctionBody(Child, "RaiseChanged", RecordAs(Seen, "child"));
    ASSERT_NE(ChildBody, ParentBody);
    EXPECT_EQ(ChildBody->GetSuperFunction(), ParentBody);
    Thing->RaiseChanged(0.f, 1.f);
    // An object of the parent class must still run the parent's body: the override counts for
    // Child and not upwards.
    Make<UTestThing>(Parent)->RaiseChanged(0.f, 1.f);
    EXPECT_EQ(Child->FindFunctionByName("RaiseChanged"), ChildBody);
    EXPECT_EQ(Parent->FindFunctionByName("RaiseChanged"), ParentBody);
    EXPECT_EQ(Seen, (std::vector<std::string>{"parent", "child", "parent"}));
}

TEST_F(KeptFunctionLookup, FunctionAddedAfterAMissIsFound)
{
    UClass* Parent = CreateContentClass("/Game/Tests/BP_LateParent", UTestThing::StaticClass());
    UClass* Child = CreateContentClass("/Game/Tests/BP_LateChild", Parent);
    ASSERT_NE(Child, nullptr);
    // This miss is asked for on purpose, so that there is a negative answer to go stale when the
    // function is added to Parent.
    EXPECT_EQ(Child->FindFunctionByName("LateEvent"), nullptr);
    // Added to the base: the child's kept miss must not hide it.
    UFunction* Late = SetContentFunctionBody(Parent, "LateEvent", [](UObject*, void*) {});
    ASSERT_NE(Late, nullptr);
    EXPECT_EQ(Child->FindFunctionByName("LateEvent"), Late);
    // With false as the second argument the base classes are left out, and LateEvent belongs to
    // Parent, so Child has none of its own.
    EXPECT_EQ(Child->FindFunctionByName("LateEvent", false), nullptr);
}

namespace
{
// What a collection must do to a holder's references when Target becomes garbage.
struct FCollectionCase
{
    const char* Name;
    bool bContentHolder; // the holder's class is a content class, whose reference list comes from its bases
    // False means the target is alive through the checked collection and is ended afterwards.
    bool bTargetIsGarbage;
};

class KeptReferenceProperties : public FObjectFixture, public ::testing::WithParamInterface<FCollectionCase>
{
};

UClass* HolderClass(bool bContent)
{
    if (!bContent)
    {
        return UTestThing::StaticClass();
    }
    // Made on the first call and then reused, since two of the four cases ask for a content holder
    // at this one path.
    static UClass* Content = CreateContentClass("/Game/Tests/BP_Holder", UTestThing::StaticClass());
    return Content;
}
} // namespace

TEST_P(KeptReferenceProperties, CollectionNullsReferencesAndFreesGarbageEachTime)
{
    const FCollectionCase& Case = GetParam();
    auto* Holder = Make<UTestThing>(HolderClass(Case.bContentHolder));
    ASSERT_NE(Holder, nullptr);
    // Twice: the second collection scans with the lists the first one kept.
    for (int32 Round = 0; Round < 2; ++Round)
    {
        SCOPED_TRACE(Round);
        // Each round makes a fresh target and ends it before the round is over, whichever branch
        // is taken.
        auto* Target = NewObject<UTestThing>();
        TWeakObjectPtr<UTestThing> Weak(Target);
        Holder->Other = Target;
        // Holder is in its own array beside Target, so the checks can tell that a dead entry is
        // nulled in place while a live one keeps its position.
        Holder->Others = {Target, Holder};
        ASSERT_TRUE(Holder->OnValueChanged.AddDynamic(Target, &UTestThing::OnValue));
        if (Case.bTargetIsGarbage)
        {
            Target->MarkAsGarbage();
        }
        CollectGarbage();
        if (Case.bTargetIsGarbage)
        {
            EXPECT_FALSE(Weak.IsValid());
            EXPECT_EQ(Holder->Other, nullptr);
            EXPECT_EQ(Holder->Others, (TArray<UObject*>{nullptr, Holder}));
            EXPECT_FALSE(Holder->OnValueChanged.HasInvocations());
        }
        else
        {
            EXPECT_EQ(Weak.Get(), Target);
            EXPECT_EQ(Holder->Other, Target);
            EXPECT_EQ(Holder->Others, (TArray<UObject*>{Target, Holder}));
            EXPECT_TRUE(Holder->OnValueChanged.HasInvocations());
            // Unbinds and ends the live target here, so that the next round starts without an old
            // binding and the pending count below is zero in this branch too.
            Holder->OnValueChanged.Clear();
            Target->MarkAsGarbage();
            CollectGarbage();
        }
        EXPECT_EQ(GetPendingGarbageCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, KeptReferenceProperties,
                         ::testing::Values(FCollectionCase{"NativeHolderGarbageTarget", false, true},
                                           FCollectionCase{"ContentHolderGarbageTarget", true, true},
                                           FCollectionCase{"NativeHolderLiveTarget", false, false},
                                           FCollectionCase{"ContentHolderLiveTarget", true, false}),
                         [](const ::testing::TestParamInfo<FCollectionCase>& Info) { return Info.param.Name; });
