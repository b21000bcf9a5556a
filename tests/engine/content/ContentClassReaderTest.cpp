/*
 * Loads small well-formed packs and checks the classes they define by making objects of them:
 * defaults, inheritance, sub-object paths, event actions, reloading and the limits on runaway
 * events. Most tests load a pack, look up a class by its full path, create an object and then read
 * its members or raise BP_OnHit on it. The pack has to stay in scope while its classes are in use,
 * since they are no longer found once it is destroyed. Objects are noted in the fixture and
 * collected after each test. The last test returns to refused packs, for component lists.
 */
#include "LogCapture.h"
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>

namespace
{
class ContentClasses : public ::testing::Test
{
  protected:
    // Runs after the test body has returned, so packs held in its local variables are already
    // destroyed when the objects are collected.
    void TearDown() override
    {
        for (UObject* Object : Made)
        {
            Object->MarkAsGarbage();
        }
        CollectGarbage();
    }
    URunnerThing* Make(const char* Path)
    {
        UClass* Class = ObjectRegistry::FindClass(Path);
        // An expectation, because GoogleTest's ASSERT macros return without a value and cannot be
        // used in a function that returns one. Callers assert on the result themselves.
        EXPECT_NE(Class, nullptr) << Path;
        URunnerThing* Thing = Class ? NewObject<URunnerThing>(nullptr, Class) : nullptr;
        Made.push_back(Thing);
        return Thing;
    }
    std::vector<UObject*> Made;
};

TEST_F(ContentClasses, DefaultsOfEveryKindReachNewObjects)
{
    auto Pack = LoadGoodPack({{"assets.json", R"({"assets": [{"type": "Curve", "path": "/Game/Tests/C_Speed",
                                                               "keys": [[0, 1], [1, 3]]}]})"},
                              {"classes.json", R"({"classes": [{
        "path": "/Game/Tests/BP_Kinds", "parent": "RunnerThing",
        "defaults": {"Count": -12, "Speed": 2.5, "bArmed": true, "Small": 200, "Mode": "Busy", "Tag": "Red",
                     "Label": "a label", "Offset": [1, 2, 3], "Facing": {"Pitch": 10, "Yaw": 20, "Roll": 30},
                     "Curve": "/Game/Tests/C_Speed", "Spawns": "/Game/Tests/BP_Kinds", "Levels": [4, 5, 6],
                     "Part.Level": 9}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Kinds.BP_Kinds_C");
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->Count, -12);
    EXPECT_FLOAT_EQ(Thing->Speed, 2.5f);
    EXPECT_TRUE(Thing->bArmed);
    EXPECT_EQ(Thing->Small, 200);
    EXPECT_EQ(Thing->Mode, ERunnerMode::Busy);
    EXPECT_EQ(Thing->Tag, FName("Red"));
    EXPECT_EQ(Thing->Label, "a label");
    EXPECT_EQ(Thing->Offset, FVector(1, 2, 3));
    EXPECT_DOUBLE_EQ(Thing->Facing.Yaw, 20);
    ASSERT_NE(Thing->Curve, nullptr);
    // The keys are (0, 1) and (1, 3), so halfway between them the curve gives 1 + 0.5 * (3 - 1) =
    // 2.
    EXPECT_FLOAT_EQ(Thing->Curve->GetFloatValue(0.5f), 2.f);
    // The class names itself in its own defaults, by the short path, so a reference has to resolve
    // to a class that is still being defined.
    EXPECT_EQ(Thing->Spawns.Get(), Thing->GetClass());
    EXPECT_EQ(Thing->Levels, (TArray<int32>{4, 5, 6}));
    EXPECT_EQ(Thing->Part->Level, 9);
    // Untouched members keep the native defaults.
    EXPECT_EQ(Thing->Secret, 5);
}

// The file lists the youngest class first, so parents must be resolved before their children
// whatever the order. Count is 10 in the base and 20 in the child, which the grandchild inherits;
// Speed is 4 in the base, and the grandchild's own 9 wins.
TEST_F(ContentClasses, ChildrenInheritDefaultsWhateverTheFileOrder)
{
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [
        {"path": "/Game/Tests/BP_Grandchild", "parent": "/Game/Tests/BP_Child", "defaults": {"Speed": 9}},
        {"path": "/Game/Tests/BP_Child", "parent": "/Game/Tests/BP_Base", "defaults": {"Count": 20}},
        {"path": "/Game/Tests/BP_Base", "parent": "/Script/RunnerTests.RunnerThing",
         "defaults": {"Count": 10, "Speed": 4}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Grandchild.BP_Grandchild_C");
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->Count, 20);
    EXPECT_FLOAT_EQ(Thing->Speed, 9.f);
    EXPECT_TRUE(Thing->GetClass()->IsChildOf(ObjectRegistry::FindClass("/Game/Tests/BP_Base.BP_Base_C")));
}

// A derived native constructor replaced the sub-object's class: its own properties are reachable by path.
TEST_F(ContentClasses, SubObjectPathsSeeTheClassTheConstructorChose)
{
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Large",
        "parent": "URunnerThingLarge", "defaults": {"Part.Extra": 1.5}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Large.BP_Large_C");
    ASSERT_NE(Thing, nullptr);
    // Part is declared with the base type, which has no Extra; the cast relies on the large
    // thing's constructor having made a URunnerPartLarge.
    EXPECT_FLOAT_EQ(static_cast<URunnerPartLarge*>(Thing->Part)->Extra, 1.5f);
}

TEST_F(ContentClasses, EventActionsSetCallRaiseAndTrace)
{
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Events",
        "parent": "RunnerThing",
        "events": {"BP_OnHit": [
            {"set": "Count", "value": {"param": "Damage"}},
            {"call": "AddScore", "args": {"Amount": {"param": "Damage"}}},
            {"set": "Level", "on": "Part", "value": 7},
            {"raise": "OnScore", "args": {"Score": 42}},
            {"trace": "hit"},
            {"call": "Later"}],
         "Later": [{"call": "AddScore", "args": {"Amount": 1000}}]}}]})"}});
    ASSERT_TRUE(Pack);
    FLogCapture Log;
    URunnerThing* Thing = Make("/Game/Tests/BP_Events.BP_Events_C");
    ASSERT_NE(Thing, nullptr);
    // A plain native object, separate from the one under test, so what the raised delegate
    // delivers can be told apart from Thing's own score.
    URunnerThing* Listener = Make("/Script/RunnerTests.RunnerThing");
    Thing->OnScore.AddDynamic(Listener, &URunnerThing::NoteScore);

    // Damage is 5, and the actions run in the order of the list: two of them read the parameter,
    // one writes to the sub-object and the last calls the event named Later.
    Thing->BP_OnHit(5, nullptr);

    EXPECT_EQ(Thing->Count, 5);
    // 5 from the parameter, then 1000 from the event the class defines after the one that calls it.
    EXPECT_EQ(Thing->Score, 1005);
    // The "on" key redirects the set to the sub-object Part.
    EXPECT_EQ(Thing->Part->Level, 7);
    EXPECT_EQ(Listener->NotedScores, 1);
    EXPECT_EQ(Listener->LastNotedScore, 42);
    // Outside a world the line is logged.
    EXPECT_EQ(Log.Count(Thing->GetName() + ": hit"), 1);
}
// A second pack in the same process finds the class objects the first one made, with what it now says they hold.
TEST_F(ContentClasses, LoadingAgainKeepsTheClassWithItsNewDefaultsAndEvents)
{
    UClass* First = nullptr;
    {
        auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Again",
            "parent": "RunnerThing", "defaults": {"Count": 1}, "events": {"BP_OnHit": [{"set": "Score", "value": 1}]}}]})"}});
        ASSERT_TRUE(Pack);
        // Only the pointer outlives the inner block. The first pack is destroyed before the second
        // is loaded, and the test then expects the same class object to come back.
        First = ObjectRegistry::FindClass("/Game/Tests/BP_Again.BP_Again_C");
    }
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Again",
        "parent": "RunnerThing", "defaults": {"Speed": 3}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Again.BP_Again_C");
    ASSERT_NE(Thing, nullptr);
    EXPECT_EQ(Thing->GetClass(), First);
    // The native default: the 1 from the first pack must not linger when the second says nothing
    // about Count.
    EXPECT_EQ(Thing->Count, 3);
    EXPECT_FLOAT_EQ(Thing->Speed, 3.f);
    Thing->BP_OnHit(1, nullptr);
    // The second pack defines no body for BP_OnHit, so raising it must do nothing; the first
    // pack's body would have set 1.
    EXPECT_EQ(Thing->Score, 0);

    // With another parent the path gets a class of its own; nothing of the earlier one remains in it.
    Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Again",
        "parent": "RunnerThingLarge"}]})"}});
    ASSERT_TRUE(Pack);
    UClass* Other = ObjectRegistry::FindClass("/Game/Tests/BP_Again.BP_Again_C");
    ASSERT_NE(Other, nullptr);
    // First has the old parent, and objects of it still exist, so a changed parent calls for a new
    // class object instead of altering the old one.
    EXPECT_NE(Other, First);
    EXPECT_EQ(Other->GetSuperClass(), URunnerThingLarge::StaticClass());
}

// A pack sees only its own classes: one that an earlier pack defined is unknown to the next.
TEST_F(ContentClasses, APackDoesNotFindTheClassesOfAnEarlierOne)
{
    // The returned pack is a temporary that is destroyed with this statement, so by the next line
    // its classes can no longer be found.
    ASSERT_TRUE(LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Gone",
        "parent": "RunnerThing"}]})"}}));
    EXPECT_EQ(ObjectRegistry::FindClass("/Game/Tests/BP_Gone.BP_Gone_C"), nullptr);
    std::string Error;
    EXPECT_FALSE(LoadTestPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Child",
        "parent": "/Game/Tests/BP_Gone"}]})"}},
                              Error));
    // The parent is quoted as the file writes it, not in the completed form with _C.
    EXPECT_EQ(Error, "classes.json: /classes/0/parent: unknown class \"/Game/Tests/BP_Gone\"");
}

// Content that raises its own event without end is stopped, not left to overflow the stack.
TEST_F(ContentClasses, EventsRaisingThemselvesEndlesslyAreCutOff)
{
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Loop", "parent": "RunnerThing",
        "events": {"BP_OnHit": [{"call": "AddScore", "args": [1]},
                                {"call": "BP_OnHit", "args": {"Damage": 0, "By": null}}]}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Loop.BP_Loop_C");
    ASSERT_NE(Thing, nullptr);
    FLogCapture Log;
    Thing->BP_OnHit(0, nullptr);
    // Each body adds 1 before it calls itself, so the score counts the bodies that ran: 64 levels
    // are allowed and the next call is refused.
    EXPECT_EQ(Thing->Score, 64);
    // Once the deepest call is refused, the bodies return one after another with nothing left to
    // do, so there is a single line.
    EXPECT_EQ(Log.Count("content events nested deeper than 64"), 1);
}

// Content that calls its event twice from itself nests no deeper than the limit, yet would run 2^64 bodies: the
// actions run for one event raised from native code are bounded, and the next event has a bound of its own.
TEST_F(ContentClasses, EventsFanningOutWithoutEndAreCutOffPerEvent)
{
    auto Pack = LoadGoodPack({{"classes.json", R"({"classes": [{"path": "/Game/Tests/BP_Fan", "parent": "RunnerThing",
        "events": {"BP_OnHit": [{"call": "AddScore", "args": [1]},
                                {"call": "BP_OnHit", "args": {"Damage": 0, "By": null}},
                                {"call": "BP_OnHit", "args": {"Damage": 0, "By": null}}]}}]})"}});
    ASSERT_TRUE(Pack);
    URunnerThing* Thing = Make("/Game/Tests/BP_Fan.BP_Fan_C");
    ASSERT_NE(Thing, nullptr);
    FLogCapture Log;
    Thing->BP_OnHit(0, nullptr);
    const int32 FirstScore = Thing->Score;
    // Each body adds one and calls two: of the 10000 actions, between a third and a half add to the score.
    EXPECT_GE(FirstScore, 3333);
    // A body adds once and makes at most two calls, so at least a third of the 10000 actions add,
    // hence 3333. Each body but the first was entered by a call, so there are about as many calls
    // as additions or more, hence at most 5000.
    EXPECT_LE(FirstScore, 5000);
    EXPECT_EQ(Log.Count("content ran more than 10000 actions for one event; the rest is skipped"), 1);
    Thing->BP_OnHit(0, nullptr);
    // The same event started with a fresh allowance runs the same actions and adds the same amount
    // again. An allowance carried over from the first event would leave the score unchanged.
    EXPECT_EQ(Thing->Score, 2 * FirstScore);
    EXPECT_EQ(Log.Count("content ran more than 10000 actions for one event"), 2);
}

TEST_F(ContentClasses, ComponentsAreForActorClassesAndAttachToSceneComponents)
{
    // Each pair is one class entry and the message it must give. The component list is refused on
    // a non-actor class even when empty. The second and third rows both attach to "Root", which
    // the class does not have, yet the second is told about its component's class, so that check
    // comes first. The last row shows that a name is also taken when the parent class has a member
    // called so, not just when an earlier component in the list uses it.
    const std::pair<const char*, const char*> Cases[] = {
        {R"({"path": "/Game/Tests/BP_C1", "parent": "RunnerThing", "components": []})",
         "classes.json: /classes/0/components: only actor classes take components"},
        {R"({"path": "/Game/Tests/BP_C2", "parent": "RunnerActor",
             "components": [{"name": "A", "class": "ActorComponent", "attachTo": "Root"}]})",
         "classes.json: /classes/0/components/0: UActorComponent has no place in the world to attach (not a "
         "USceneComponent)"},
        {R"({"path": "/Game/Tests/BP_C3", "parent": "RunnerActor",
             "components": [{"name": "A", "class": "SceneComponent", "attachTo": "Root"}]})",
         "classes.json: /classes/0/components/0/attachTo: BP_C3_C has no scene component \"Root\""},
        {R"({"path": "/Game/Tests/BP_C4", "parent": "RunnerActor",
             "components": [{"name": "A", "class": "SceneComponent"}, {"name": "A", "class": "SceneComponent"}]})",
         "classes.json: /classes/0/components/1/name: BP_C4_C already has a member \"A\""},
        {R"({"path": "/Game/Tests/BP_C5", "parent": "RunnerActor", "components": [{"name": "A", "class": "Actor"}]})",
         "classes.json: /classes/0/components/0/class: AActor is not a UActorComponent"},
        {R"({"path": "/Game/Tests/BP_C6", "parent": "RunnerActor", "components": [{"name": "Health", "class": "SceneComponent"}]})",
         "classes.json: /classes/0/components/0/name: BP_C6_C already has a member \"Health\""},
    };
    for (const auto& [Class, Message] : Cases)
    {
        std::string Error;
        // Wraps the entry as the only class of the file, which is why the messages start at
        // /classes/0. The first piece is made a std::string because two character pointers cannot
        // be added.
        EXPECT_FALSE(LoadTestPack({{"classes.json", std::string(R"({"classes": [)") + Class + "]}"}}, Error));
        EXPECT_EQ(Error, Message);
    }
}
} // namespace
