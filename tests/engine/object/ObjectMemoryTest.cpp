#include "ObjectFixture.h"
#include "ObjectTestTypes.h"
#include "core/AddressSanitizer.h"

#include <string>

namespace
{
class ObjectMemory : public FObjectFixture
{
  protected:
    // Makes an object of T and collects it; returns where it was.
    template <typename T> const void* MakeAndCollect()
    {
        T* Object = NewObject<T>(nullptr);
        Object->MarkAsGarbage();
        CollectGarbage();
        return Object;
    }
};

TEST_F(ObjectMemory, ObjectMadeAfterACollectedOneTakesItsMemory)
{
    const void* Collected = MakeAndCollect<UTestPart>();
    const int64 Before = GetObjectMemorySystemAllocations();
    UTestPart* Next = Make<UTestPart>();
    EXPECT_EQ(GetObjectMemorySystemAllocations(), Before);
    EXPECT_EQ(static_cast<const void*>(Next), Collected);
    // Built afresh on the kept memory.
    EXPECT_EQ(Next->Size, 0);
    EXPECT_EQ(Next->GetClass(), UTestPart::StaticClass());
}

TEST_F(ObjectMemory, ObjectAliveKeepsItsMemory)
{
    UTestPart* Alive = Make<UTestPart>();
    MakeAndCollect<UTestPart>();
    UTestPart* Next = Make<UTestPart>();
    EXPECT_NE(Next, Alive);
    EXPECT_TRUE(IsValid(Alive));
}

// The collector frees the sub-objects inside a collected object too; their memory serves the next one alike.
TEST_F(ObjectMemory, ObjectWithSubObjectsMadeAgainTakesNoNewMemory)
{
    MakeAndCollect<UTestThing>();
    const int64 Before = GetObjectMemorySystemAllocations();
    UTestThing* Next = Make<UTestThing>();
    ASSERT_NE(Next->Part, nullptr);
    EXPECT_EQ(GetObjectMemorySystemAllocations(), Before);
}

using ObjectMemoryDeathTest = ObjectMemory;

// A collected object's memory kept for the next object is poisoned: a read through a pointer left to it is
// reported as AddressSanitizer reports a use after free.
TEST_F(ObjectMemoryDeathTest, ReadOfACollectedObjectIsReported)
{
    if (!VARKENDOL_ASAN)
    {
        GTEST_SKIP() << "only AddressSanitizer sees the poisoning";
    }
    UTestPart* Part = NewObject<UTestPart>(nullptr);
    Part->Size = 5;
    volatile const int32* Size = &Part->Size;
    Part->MarkAsGarbage();
    CollectGarbage();
    EXPECT_DEATH((void)*Size, "use-after-poison");
}

struct FNameCase
{
    const char* Name;
    std::string ClassName;
    int32 Number;
    std::string Expected;
};

class ObjectName : public testing::TestWithParam<FNameCase>
{
};

TEST_P(ObjectName, IsTheClassNameAndTheNumber)
{
    const FNameCase& Case = GetParam();
    EXPECT_EQ(MakeObjectName(Case.ClassName, Case.Number).ToString(), Case.Expected);
}

// The longest class name formatted in place, and one past it, which takes the slower way to the same text.
const std::string LongestInPlace(244, 'L');
const std::string PastInPlace(245, 'P');

INSTANTIATE_TEST_SUITE_P(Cases, ObjectName,
                         testing::Values(FNameCase{"First", "StaticMeshComponent", 0, "StaticMeshComponent_0"},
                                         FNameCase{"ContentClass", "BP_GrappleHook_C", 12, "BP_GrappleHook_C_12"},
                                         FNameCase{"ShortClass", "A", 7, "A_7"},
                                         FNameCase{"LargestNumber", "Sphere", 2147483647, "Sphere_2147483647"},
                                         FNameCase{"LongestInPlace", LongestInPlace, 2147483647,
                                                   LongestInPlace + "_2147483647"},
                                         FNameCase{"PastInPlace", PastInPlace, 31, PastInPlace + "_31"}),
                         [](const testing::TestParamInfo<FNameCase>& Info) { return std::string(Info.param.Name); });

TEST_F(ObjectMemory, UnnamedObjectsAreNamedAfterTheirClassInOrder)
{
    const UTestPartLarge* First = Make<UTestPartLarge>();
    const UTestPartLarge* Second = Make<UTestPartLarge>();
    const std::string FirstName = First->GetName();
    const std::string Prefix = "TestPartLarge_";
    ASSERT_EQ(FirstName.rfind(Prefix, 0), 0u) << FirstName;
    const int Number = std::stoi(FirstName.substr(Prefix.size()));
    EXPECT_EQ(Second->GetName(), Prefix + std::to_string(Number + 1));
}
} // namespace
