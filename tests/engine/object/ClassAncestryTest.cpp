#include "ObjectFixture.h"
#include "ObjectTestTypes.h"
#include "TableCaseName.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"
#include "object/Reflect.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>

// A second child of UTestThing, beside UTestThingChild.
class UTestThingSibling : public UTestThing
{
    DECLARE_CLASS(UTestThingSibling, UTestThing)
  public:
    using UTestThing::UTestThing;
};
IMPLEMENT_CLASS(UTestThingSibling, TEST_PACKAGE, nullptr, CLASS_None) {}

namespace
{
// Content classes as the content reader makes them: one from a native class, one from that content class.
UClass* ContentChild()
{
    const char* Path = "/Game/AncestryTests/BP_Child.BP_Child_C";
    UClass* Found = ObjectRegistry::FindClass(Path);
    return Found ? Found : CreateContentClass(Path, UTestThingChild::StaticClass());
}

UClass* ContentGrandchild()
{
    const char* Path = "/Game/AncestryTests/BP_Grandchild.BP_Grandchild_C";
    UClass* Found = ObjectRegistry::FindClass(Path);
    return Found ? Found : CreateContentClass(Path, ContentChild());
}

struct FAncestryCase
{
    const char* Name;
    UClass* (*Class)();
    UClass* (*Base)();
    bool bChild;
};

const FAncestryCase AncestryCases[] = {
    {"Self", &UTestThing::StaticClass, &UTestThing::StaticClass, true},
    {"Parent", &UTestThingChild::StaticClass, &UTestThing::StaticClass, true},
    {"Grandparent", &UTestThingChild::StaticClass, &UObject::StaticClass, true},
    // A base is never a child of what derives from it: the chain is read at the deeper class's depth.
    {"ParentOfChild", &UTestThing::StaticClass, &UTestThingChild::StaticClass, false},
    // Same depth, other branch: the chains differ only in their last link.
    {"Sibling", &UTestThingSibling::StaticClass, &UTestThingChild::StaticClass, false},
    // A shallower class of another branch: its depth lands on one of the asking class's own bases.
    {"UnrelatedShallower", &UTestThingChild::StaticClass, &UTestPart::StaticClass, false},
    {"UnrelatedDeeper", &UTestPart::StaticClass, &UTestThingChild::StaticClass, false},
    {"ContentClassOfNativeParent", &ContentChild, &UTestThingChild::StaticClass, true},
    {"ContentClassOfNativeGrandparent", &ContentChild, &UTestThing::StaticClass, true},
    {"ContentClassOfNativeSibling", &ContentChild, &UTestThingSibling::StaticClass, false},
    {"NativeOfContentClass", &UTestThingChild::StaticClass, &ContentChild, false},
    {"RunTimeClassOfContentParent", &ContentGrandchild, &ContentChild, true},
    {"RunTimeClassOfObject", &ContentGrandchild, &UObject::StaticClass, true},
    {"RunTimeClassSelf", &ContentGrandchild, &ContentGrandchild, true},
    {"ContentParentOfRunTimeClass", &ContentChild, &ContentGrandchild, false},
    {"RunTimeClassOfUnrelated", &ContentGrandchild, &UTestPartLarge::StaticClass, false},
};

class ClassAncestry : public FObjectFixture, public ::testing::WithParamInterface<TTableCase<AncestryCases>>
{
};

TEST_P(ClassAncestry, IsChildOfAndIsAAgree)
{
    const FAncestryCase& Case = AncestryCases[GetParam()];
    UClass* Class = Case.Class();
    UClass* Base = Case.Base();
    ASSERT_NE(Class, nullptr);
    ASSERT_NE(Base, nullptr);
    EXPECT_EQ(Class->IsChildOf(Base), Case.bChild);
    EXPECT_EQ(static_cast<const UStruct*>(Class)->IsChildOf(Base), Case.bChild);
    const UObject* Object = Make<UObject>(Class);
    ASSERT_NE(Object, nullptr);
    EXPECT_EQ(Object->IsA(Base), Case.bChild);
}

INSTANTIATE_TEST_SUITE_P(Table, ClassAncestry, ::testing::Range(0, int(std::size(AncestryCases))),
                         TableCaseName<AncestryCases>);

using ClassAncestryEdges = FObjectFixture;

TEST_F(ClassAncestryEdges, NothingIsAChildOfNull)
{
    EXPECT_FALSE(UTestThing::StaticClass()->IsChildOf(static_cast<const UClass*>(nullptr)));
    EXPECT_FALSE(UObject::StaticClass()->IsChildOf(static_cast<const UClass*>(nullptr)));
}

TEST_F(ClassAncestryEdges, CastFollowsTheChainOfAContentClass)
{
    UTestThing* Thing = Make<UTestThing>(ContentGrandchild());
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Cast<UTestThingChild>(Thing), Thing);
    EXPECT_EQ(Cast<UTestThingSibling>(Thing), nullptr);
    EXPECT_EQ(Cast<UTestPart>(Thing), nullptr);
}

// Structures and functions have chains too: a structure is its own root, a content class's body of an inherited
// event has the event as its base.
TEST_F(ClassAncestryEdges, StructuresAndFunctionsHaveTheirOwnChains)
{
    const UScriptStruct* Vector = StaticStruct<FVector>();
    ASSERT_NE(Vector, nullptr);
    EXPECT_TRUE(Vector->IsChildOf(Vector));
    EXPECT_FALSE(Vector->IsChildOf(UObject::StaticClass()));
    const UFunction* Event = UTestThing::StaticClass()->FindFunctionByName("RaiseChanged", false);
    ASSERT_NE(Event, nullptr);
    const UFunction* Body = SetContentFunctionBody(ContentGrandchild(), "RaiseChanged", [](UObject*, void*) {});
    ASSERT_NE(Body, nullptr);
    ASSERT_EQ(Body->GetSuperFunction(), Event);
    EXPECT_TRUE(Body->IsChildOf(Event));
    EXPECT_FALSE(Event->IsChildOf(Body));
}
} // namespace
