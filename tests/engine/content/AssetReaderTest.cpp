/*
 * Tests how a content pack's assets.json becomes engine objects. The first test loads one pack
 * with several asset types and reads each object back through the registry, the second checks that
 * assets go away with their pack, and the third feeds in faulty assets and compares the whole
 * error text. URunnerData is a native class that the first test's content derives from, so that
 * defaults and overrides can be told apart.
 */
#include "content/AssetRegistry.h"
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/AnimMontage.h"
#include "framework/CurveFloat.h"
#include "framework/DataAsset.h"
#include "framework/SkeletalMesh.h"
#include "framework/StaticMesh.h"

#include <gtest/gtest.h>

namespace
{
// A data asset class content defines, with a default of its own and one the asset overrides.
class URunnerData : public UDataAsset
{
    DECLARE_CLASS(URunnerData, UDataAsset)
  public:
    // The native defaults of 0 and null differ from the values the test's content gives, so a
    // value that was not applied shows up.
    int32 Rank = 0;
    float Weight = 0.f;
    UCurveFloat* Curve = nullptr;
};
} // namespace

// Registration is what lets content name the class as a parent and set these members by their
// property names.
IMPLEMENT_CLASS(URunnerData, RUNNER_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&URunnerData::Rank>("Rank", CPF_Edit)
        .Property<&URunnerData::Weight>("Weight", CPF_Edit)
        .Property<&URunnerData::Curve>("Curve", CPF_Edit);
}

namespace
{
TEST(AssetReader, ReadsEveryAssetTypeAndRegistersItsPath)
{
    // The data asset uses a class that classes.json defines, although assets.json is listed first,
    // and refers to the curve by its path.
    auto Pack = LoadGoodPack({{"assets.json", R"({"assets": [
        {"type": "Curve", "path": "/Game/Assets/C_Ramp", "keys": [[1, 10], [0, 0], [2, 10]]},
        {"type": "Montage", "path": "/Game/Assets/AM_Swing", "length": 1.25, "properties": {"RateScale": 2}},
        {"type": "StaticMesh", "path": "/Game/Assets/SM_Ball", "collision": {"shape": "Sphere", "radius": 30}},
        {"type": "StaticMesh", "path": "/Game/Assets/SM_Can",
         "collision": {"shape": "Capsule", "radius": 20, "halfHeight": 50}},
        {"type": "SkeletalMesh", "path": "/Game/Assets/SK_Arms",
         "sockets": [{"name": "GripPoint", "location": [1, 2, 3], "rotation": [0, 90, 0]}, {"name": "Melee"}]},
        {"type": "DataAsset", "path": "/Game/Assets/DA_Heavy", "class": "/Game/Assets/BP_Data",
         "properties": {"Weight": 80, "Curve": "/Game/Assets/C_Ramp"}}]})"},
                              {"classes.json", R"({"classes": [{"path": "/Game/Assets/BP_Data", "parent": "RunnerData",
                                                  "defaults": {"Rank": 3, "Weight": 1}}]})"}});
    // An ASSERT ends the test here, since the lookups below need the pack to be alive.
    ASSERT_TRUE(Pack);
    // Keys are kept in time order whatever order content gives them in.
    auto* Curve = AssetRegistry::FindAsset<UCurveFloat>("/Game/Assets/C_Ramp");
    ASSERT_NE(Curve, nullptr);
    // Halfway between the keys (0, 0) and (1, 10) a linear curve gives 5; between (1, 10) and (2,
    // 10) it stays at 10. Keys left in content order would start at time 1.
    EXPECT_FLOAT_EQ(Curve->GetFloatValue(0.5f), 5.f);
    EXPECT_FLOAT_EQ(Curve->GetFloatValue(1.5f), 10.f);

    // Looked up by the long form of the path, with the object name after the dot; the other
    // lookups use the short form.
    auto* Montage = AssetRegistry::FindAsset<UAnimMontage>("/Game/Assets/AM_Swing.AM_Swing");
    ASSERT_NE(Montage, nullptr);
    EXPECT_FLOAT_EQ(Montage->GetPlayLength(), 1.25f);
    EXPECT_FLOAT_EQ(Montage->RateScale, 2.f);

    auto* Ball = AssetRegistry::FindAsset<UStaticMesh>("/Game/Assets/SM_Ball");
    auto* Can = AssetRegistry::FindAsset<UStaticMesh>("/Game/Assets/SM_Can");
    ASSERT_TRUE(Ball && Can);
    EXPECT_EQ(Ball->CollisionShape, EStaticMeshCollisionShape::Sphere);
    EXPECT_FLOAT_EQ(Ball->SphereRadius, 30.f);
    EXPECT_EQ(Can->CollisionShape, EStaticMeshCollisionShape::Capsule);
    EXPECT_FLOAT_EQ(Can->CapsuleHalfHeight, 50.f);

    auto* Arms = AssetRegistry::FindAsset<USkeletalMesh>("/Game/Assets/SK_Arms");
    ASSERT_NE(Arms, nullptr);
    const FMeshSocket* Grip = Arms->FindSocket(FName("GripPoint"));
    ASSERT_NE(Grip, nullptr);
    EXPECT_EQ(Grip->RelativeTransform.GetLocation(), FVector(1, 2, 3));
    // The second of the three rotation numbers is the yaw. It is compared with a tolerance because
    // the transform may not give back exactly 90.
    EXPECT_NEAR(Grip->RelativeTransform.Rotator().Yaw, 90.0, 1e-9);
    // A socket given by name alone is accepted; location and rotation are optional.
    EXPECT_NE(Arms->FindSocket(FName("Melee")), nullptr);

    // The data asset has its content class's defaults, then its own values.
    auto* Heavy = Cast<URunnerData>(AssetRegistry::FindAsset<UDataAsset>("/Game/Assets/DA_Heavy"));
    ASSERT_NE(Heavy, nullptr);
    // Rank has three candidates: 0 from C++, 3 from the content class, and none from the asset, so
    // 3 holds. Weight goes from 0 to 1 to the asset's own 80.
    EXPECT_EQ(Heavy->Rank, 3);
    EXPECT_FLOAT_EQ(Heavy->Weight, 80.f);
    // The same object as the registry returns, not a copy of the curve.
    EXPECT_EQ(Heavy->Curve, Curve);
    // Content gave the short path; the pack reports the long one.
    EXPECT_EQ(Pack->GetAssetPath(Heavy), "/Game/Assets/DA_Heavy.DA_Heavy");
}

// The pack owns its assets: once it is gone, their paths are free for the next pack.
TEST(AssetReader, AssetsLiveAsLongAsTheirPack)
{
    const std::vector<FPackFile> Files = {
        {"assets.json", R"({"assets": [{"type": "Sound", "path": "/Game/Assets/S_Pop"}]})"}};
    // A weak pointer, so the test itself does not keep the sound alive and can ask about it after
    // the pack is gone.
    TWeakObjectPtr<UObject> Sound;
    {
        auto Pack = LoadGoodPack(Files);
        ASSERT_TRUE(Pack);
        Sound = AssetRegistry::FindAsset<UObject>("/Game/Assets/S_Pop");
        // Checked while the pack lives; otherwise the check after the block would also pass for a
        // sound that was never found.
        EXPECT_TRUE(Sound.IsValid());
    }
    // The pack was destroyed at the end of the block above, and the sound with it.
    EXPECT_FALSE(Sound.IsValid());
    EXPECT_TRUE(LoadGoodPack(Files));
}

// One faulty asset and the error it must cause.
struct FBadAsset
{
    // The JSON object alone; the loop wraps it in the assets list.
    const char* Asset;
    // Starts with the place of the fault inside the file: keys and zero-based indices joined by
    // slashes. The file name is added by the loop.
    const char* Message;
};

TEST(AssetReader, RefusesAssetsThatDoNotFitTheirType)
{
    // Each asset is the only one in its list, so all places start with /assets/0. The repeated
    // socket is reported at its second entry, index 1, and the capsule fails because its half
    // height of 10 is less than its radius of 30.
    const FBadAsset Cases[] = {
        {R"({"type": "Sound", "path": "/Game/Assets/S", "keys": []})", "/assets/0/keys: unknown key \"keys\""},
        {R"({"type": "Sound", "path": "Game/Assets/S"})",
         "/assets/0/path: \"Game/Assets/S\" is not an object path (\"/Game/Folder/Name\")"},
        {R"({"type": "StaticMesh", "path": "/Game/Assets/M", "collision": {"shape": "Box"}})",
         "/assets/0/collision: missing \"extent\""},
        {R"({"type": "StaticMesh", "path": "/Game/Assets/M", "collision": {"shape": "Sphere", "extent": [1, 1, 1]}})",
         "/assets/0/collision/extent: a Sphere has no \"extent\""},
        {R"({"type": "StaticMesh", "path": "/Game/Assets/M", "collision": {"shape": "Cone"}})",
         "/assets/0/collision/shape: unknown collision shape \"Cone\" (None, Box, Sphere, Capsule)"},
        {R"({"type": "StaticMesh", "path": "/Game/Assets/M",
             "collision": {"shape": "Capsule", "radius": 30, "halfHeight": 10}})",
         "/assets/0/collision/halfHeight: 10 is below the least value, 30"},
        {R"({"type": "SkeletalMesh", "path": "/Game/Assets/K", "sockets": [{"name": "A"}, {"name": "A"}]})",
         "/assets/0/sockets/1/name: the socket \"A\" is given twice"},
        {R"({"type": "Montage", "path": "/Game/Assets/AM", "properties": {"Nope": 1}})",
         "/assets/0/properties/Nope: UAnimMontage has no property \"Nope\""},
        {R"({"type": "DataAsset", "path": "/Game/Assets/D", "class": "DataAsset", "properties": {"Rank": 1}})",
         "/assets/0/properties/Rank: UDataAsset has no property \"Rank\""},
    };
    for (const FBadAsset& Case : Cases)
    {
        // Made anew for each case, so a message cannot carry over into the next one.
        std::string Error;
        EXPECT_FALSE(LoadTestPack({{"assets.json", std::string(R"({"assets": [)") + Case.Asset + "]}"}}, Error));
        // Compares the full text, so a change to a message's wording must be made here too. EXPECT
        // lets the remaining cases run after a mismatch.
        EXPECT_EQ(Error, std::string("assets.json: ") + Case.Message);
    }
}
} // namespace
