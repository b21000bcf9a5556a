/*
 * Checks how classes and assets are found by path: how a short path is completed, how the found
 * object is tested against the class asked for, and what is logged when the look-up fails. The
 * tests share one registry that lasts for the whole process. The suite's set-up creates one
 * content class there, which later tests look up both directly and through the constructor helper.
 * Paths therefore have to stay distinct between tests, and BP_LateData must not be registered
 * before the test that creates it late.
 */
#include "content/ClassFinder.h"

#include "content/AssetRegistry.h"
#include "LogCapture.h"
#include "framework/DataAsset.h"
#include "framework/SoundBase.h"
#include "object/ContentClass.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Looks its class up from its constructor, once for all its objects, as game modes do.
class UFinderUser : public UObject
{
    DECLARE_CLASS(UFinderUser, UObject)
  public:
    UFinderUser()
    {
        // A function-local static is initialised by the first construction only, and its result,
        // even a null one, serves the objects made later. A plain local would look the path up
        // again for each object and defeat the test that uses this class.
        static ConstructorHelpers::FClassFinder<UDataAsset> Finder("/Game/ContentTests/BP_LateData");
        FoundClass = Finder.Class;
    }
    UClass* FoundClass = nullptr;
};
} // namespace

IMPLEMENT_CLASS(UFinderUser, "/Script/ContentTests", nullptr, CLASS_None) {}

namespace
{
// The class is created once for the suite, not per test, because the registry outlives the single
// tests and the path can stay in use for all of them.
class ContentRegistry : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        DataClass = CreateContentClass("/Game/ContentTests/BP_Data", UDataAsset::StaticClass());
    }
    // Static because SetUpTestSuite runs without a fixture object. The first test asserts that it
    // is set before relying on the path.
    static inline UClass* DataClass = nullptr;
};

struct FClassCase
{
    const char* Path;
    // A pointer to the StaticClass function, not its result, so the class is fetched only when the
    // loop reaches the row.
    UClass* (*RequiredBase)();
    const char* Expected; // the found class's name, or null for none
    const char* LogText;  // a line the look-up writes, or null for none
};

// A path without a dot gets its last part repeated with _C: "/Game/ContentTests/BP_Data" is looked
// up as "/Game/ContentTests/BP_Data.BP_Data_C". A path that already has a dot is used as it
// stands, and so is the empty one, which the log quotes as "". The base check accepts subclasses,
// as the row finding DataAsset through UObject shows.
TEST_F(ContentRegistry, ClassLookUpCompletesThePathAndChecksTheBase)
{
    ASSERT_NE(DataClass, nullptr);
    const FClassCase Cases[] = {
        {"/Game/ContentTests/BP_Data", &UDataAsset::StaticClass, "BP_Data_C", nullptr},
        {"/Game/ContentTests/BP_Data.BP_Data_C", &UDataAsset::StaticClass, "BP_Data_C", nullptr},
        {"/Script/Engine.DataAsset", &UObject::StaticClass, "DataAsset", nullptr},
        {"/Game/ContentTests/BP_Nothing", &UDataAsset::StaticClass, nullptr,
         "no class at \"/Game/ContentTests/BP_Nothing.BP_Nothing_C\""},
        // A class of another base is refused, named with the base that was asked for.
        {"/Game/ContentTests/BP_Data", &USoundBase::StaticClass, nullptr,
         "class \"/Game/ContentTests/BP_Data.BP_Data_C\" is not a SoundBase"},
        {"", &UObject::StaticClass, nullptr, "no class at \"\""},
    };
    for (const FClassCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        // Made anew for each row, so the line count below covers this look-up alone.
        FLogCapture Log;
        UClass* Found = AssetRegistry::FindClass(Case.Path, Case.RequiredBase());
        if (Case.Expected)
        {
            ASSERT_NE(Found, nullptr);
            EXPECT_EQ(Found->GetName(), Case.Expected);
        }
        else
        {
            EXPECT_EQ(Found, nullptr);
        }
        // A successful look-up must be silent and a failed one must write exactly one line, so
        // noise is caught as well as silence.
        EXPECT_EQ(Log.Lines.size(), Case.LogText ? 1u : 0u);
        if (Case.LogText)
        {
            // Prints the first captured line on failure, with a guard because the capture may be
            // empty.
            EXPECT_TRUE(Log.Contains(Case.LogText)) << (Log.Lines.empty() ? "" : Log.Lines[0]);
        }
    }
}

TEST_F(ContentRegistry, ClassFinderRefusesTheWrongBase)
{
    FLogCapture Log;
    ConstructorHelpers::FClassFinder<USoundBase> Finder("/Game/ContentTests/BP_Data");
    EXPECT_FALSE(Finder.Succeeded());
    EXPECT_EQ(Finder.Class.Get(), nullptr);
    EXPECT_TRUE(Log.Contains("is not a SoundBase"));

    // The same path with the right base still succeeds, so the refusal above concerned the type
    // asked for and left the class in place. Both finders are plain locals, and each makes its own
    // look-up.
    ConstructorHelpers::FClassFinder<UDataAsset> Right("/Game/ContentTests/BP_Data");
    EXPECT_EQ(Right.Class.Get(), DataClass);
}

// The finder of a constructor looks up once: a class registered after the first construction is not seen by later
// constructions, and the failure is logged once.
TEST_F(ContentRegistry, ConstructorFinderLooksUpOnce)
{
    FLogCapture Log;
    UFinderUser* First = NewObject<UFinderUser>();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->FoundClass, nullptr);
    // The capture starts before the first construction, so this counts the one failed look-up. An
    // earlier construction of UFinderUser in the process would have used it up, and the count
    // would be 0.
    EXPECT_EQ(Log.Count("BP_LateData"), 1);

    ASSERT_NE(CreateContentClass("/Game/ContentTests/BP_LateData", UDataAsset::StaticClass()), nullptr);
    UFinderUser* Second = NewObject<UFinderUser>();
    EXPECT_EQ(Second->FoundClass, nullptr);
    EXPECT_EQ(Log.Count("BP_LateData"), 1);
    // Shows that the class really is registered by now, so the null in Second can only come from
    // the finder's kept result.
    EXPECT_NE(AssetRegistry::FindClass("/Game/ContentTests/BP_LateData", UDataAsset::StaticClass()), nullptr);

    First->MarkAsGarbage();
    Second->MarkAsGarbage();
    CollectGarbage();
}

struct FAssetCase
{
    const char* Path;
    UClass* (*RequiredClass)();
    // Chooses what the look-up must return: the very Sound object registered by the test, or null.
    bool bFound;
    const char* LogText;
};

// Assets complete their paths like classes but without the _C: ".../Audio/Shot" becomes
// ".../Audio/Shot.Shot". The test goes through the life of one path: registered, looked up,
// refused to a second object, and empty again once its asset has been collected.
TEST_F(ContentRegistry, AssetLookUpChecksTheClass)
{
    USoundBase* Sound = NewObject<USoundBase>(nullptr, USoundBase::StaticClass(), FName("Shot"));
    ASSERT_TRUE(AssetRegistry::RegisterAsset("/Game/ContentTests/Audio/Shot", Sound));
    const FAssetCase Cases[] = {
        {"/Game/ContentTests/Audio/Shot", &USoundBase::StaticClass, true, nullptr},
        {"/Game/ContentTests/Audio/Shot.Shot", &UObject::StaticClass, true, nullptr},
        {"/Game/ContentTests/Audio/Shot", &UDataAsset::StaticClass, false,
         "asset \"/Game/ContentTests/Audio/Shot.Shot\" is a SoundBase, not a DataAsset"},
        {"/Game/ContentTests/Audio/Missing", &USoundBase::StaticClass, false,
         "no asset at \"/Game/ContentTests/Audio/Missing.Missing\""},
    };
    for (const FAssetCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Path);
        FLogCapture Log;
        UObject* Found = AssetRegistry::FindAsset(Case.Path, Case.RequiredClass());
        EXPECT_EQ(Found, Case.bFound ? Sound : nullptr);
        EXPECT_EQ(Log.Lines.size(), Case.LogText ? 1u : 0u);
        if (Case.LogText)
        {
            EXPECT_TRUE(Log.Contains(Case.LogText));
        }
    }

    // A path that a live asset holds is not given to another.
    FLogCapture Log;
    USoundBase* Other = NewObject<USoundBase>();
    EXPECT_FALSE(AssetRegistry::RegisterAsset("/Game/ContentTests/Audio/Shot", Other));
    EXPECT_TRUE(Log.Contains("/Game/ContentTests/Audio/Shot.Shot"));
    // The refused registration must not have displaced the first holder.
    EXPECT_EQ(AssetRegistry::FindAsset<USoundBase>("/Game/ContentTests/Audio/Shot"), Sound);

    // Once the asset is gone, nothing is found there.
    Sound->MarkAsGarbage();
    Other->MarkAsGarbage();
    // The null below depends on this collection having run. It shows that the registry gives up an
    // asset that is gone instead of returning a stale pointer.
    CollectGarbage();
    EXPECT_EQ(AssetRegistry::FindAsset<USoundBase>("/Game/ContentTests/Audio/Shot"), nullptr);
}
} // namespace
