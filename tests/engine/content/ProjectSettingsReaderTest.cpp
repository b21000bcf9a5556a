/*
 * Checks what a pack's project.json turns into once loaded. One test reads the collision table
 * while the pack lives and again after it is gone, another configures a game instance from the
 * pack and looks at its input mappings and maps, and two more load bad settings and compare the
 * whole error line. The two tests of good settings share one set of files, so a change there can
 * shift the values both expect.
 */
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/InputSettings.h"
#include "gameframework/GameInstance.h"
#include "physics/CollisionProfile.h"

#include <gtest/gtest.h>

namespace
{
// The default, Pawn and Bolt responses all differ, so mixing them up would show. Each input name
// appears twice with different keys, because a repeated name must add a mapping and not replace
// the earlier one.
const std::vector<FPackFile> Files = {{"project.json", R"({
        "defaultMap": "Two",
        "collisionChannels": [{"channel": "GameTraceChannel2", "name": "Bolt"}],
        "collisionProfiles": [{"name": "BoltProfile", "collisionEnabled": "QueryOnly", "objectType": "Bolt",
                               "defaultResponse": "Overlap", "responses": {"Pawn": "Ignore", "Bolt": "Block"}}],
        "input": {"actions": [{"name": "Fire", "key": "LeftMouseButton"}, {"name": "Fire", "key": "F"}],
                  "axes": [{"name": "Walk", "key": "W"}, {"name": "Walk", "key": "S", "scale": -0.5}]}})"},
                                      {"maps/One.json", R"({})"},
                                      {"maps/Two.json", R"({"gameMode": "GameModeBase"})"}};

TEST(ProjectSettingsReader, ProfilesAndChannelsJoinTheEngineTableForAsLongAsThePack)
{
    {
        auto Pack = LoadGoodPack(Files);
        ASSERT_TRUE(Pack);
        FCollisionProfileTable& Table = FCollisionProfileTable::Get();
        ECollisionChannel Bolt = ECC_MAX;
        ASSERT_TRUE(Table.FindChannel(FName("Bolt"), Bolt));
        EXPECT_EQ(Bolt, ECC_GameTraceChannel2);
        const FCollisionProfile* Profile = Table.FindProfile(FName("BoltProfile"));
        ASSERT_NE(Profile, nullptr);
        EXPECT_EQ(Profile->Settings.CollisionEnabled, ECollisionEnabled::QueryOnly);
        EXPECT_EQ(Profile->Settings.ObjectType, ECC_GameTraceChannel2);
        // WorldStatic has no entry in the profile's responses, so it takes the default, Overlap.
        EXPECT_EQ(Profile->Settings.Responses.GetResponse(ECC_WorldStatic), ECR_Overlap);
        EXPECT_EQ(Profile->Settings.Responses.GetResponse(ECC_Pawn), ECR_Ignore);
        EXPECT_EQ(Profile->Settings.Responses.GetResponse(ECC_GameTraceChannel2), ECR_Block);
        // No file of the pack defines BlockAll: the pack's profiles must add to the table, not
        // replace it.
        EXPECT_NE(Table.FindProfile(FName("BlockAll")), nullptr);
        EXPECT_EQ(Pack->GetDefaultMap(), "Two");
    }
    // The pack was destroyed at the end of the block above, and its channel name must have left
    // the table with it.
    ECollisionChannel Bolt = ECC_MAX;
    EXPECT_FALSE(FCollisionProfileTable::Get().FindChannel(FName("Bolt"), Bolt));
}

// A game instance the pack configures, shut down and freed with its world at the end of the test.
struct FPlayedGameInstance
{
    explicit FPlayedGameInstance(const FContentPack& Pack)
    {
        GameInstance = NewObject<UGameInstance>(nullptr, UGameInstance::StaticClass(), FName("GameInstance"));
        Pack.ConfigureGameInstance(*GameInstance);
    }
    // As a destructor this also runs when a failed ASSERT leaves the test early.
    ~FPlayedGameInstance()
    {
        GameInstance->Shutdown();
        GameInstance->MarkAsGarbage();
        CollectGarbage();
    }
    UGameInstance* GameInstance = nullptr;
};

TEST(ProjectSettingsReader, InputMappingsAndMapsReachTheGameInstance)
{
    auto Pack = LoadGoodPack(Files);
    ASSERT_TRUE(Pack);
    // Declared after Pack and so destroyed before it: the game instance is shut down and collected
    // while the pack still exists.
    FPlayedGameInstance Played(*Pack);
    UGameInstance* GameInstance = Played.GameInstance;
    const UInputSettings* Input = GameInstance->GetInputSettings();
    ASSERT_NE(Input, nullptr);
    ASSERT_EQ(Input->GetActionMappings().Num(), 2);
    EXPECT_EQ(Input->GetActionMappings()[1].ActionName, FName("Fire"));
    EXPECT_EQ(Input->GetActionMappings()[1].Key, FName("F"));
    ASSERT_EQ(Input->GetAxisMappings().Num(), 2);
    EXPECT_FLOAT_EQ(Input->GetAxisMappings()[1].Scale, -0.5f);
    EXPECT_TRUE(GameInstance->HasMap(FName("One")));
    // One is not the default map, so the level opened here can only come from the name asked for.
    ASSERT_TRUE(GameInstance->OpenLevel(FName("One")));
    EXPECT_EQ(GameInstance->GetCurrentMapName(), FName("One"));
}

TEST(ProjectSettingsReader, RefusesADefaultMapThePackLacks)
{
    std::string Error;
    EXPECT_FALSE(LoadTestPack({{"project.json", R"({"defaultMap": "Three"})"}, {"maps/One.json", "{}"}}, Error));
    EXPECT_EQ(Error, "project.json: /defaultMap: unknown map \"Three\"");
}

TEST(ProjectSettingsReader, RefusesAChannelThatIsNotFree)
{
    std::string Error;
    // The 0 in the expected path is the index of the refused entry in collisionChannels.
    EXPECT_FALSE(
        LoadTestPack({{"project.json", R"({"collisionChannels": [{"channel": "Pawn", "name": "Mine"}]})"}}, Error));
    EXPECT_EQ(Error, "project.json: /collisionChannels/0/channel: \"Pawn\" is not a free custom channel "
                     "(GameTraceChannel1 to GameTraceChannel18)");
}
} // namespace
