/*
 * Checks how reflected properties become JSON by two routes that must agree: ValueToJson builds a
 * document, and AppendValue adds text to a string. One test pins the exact text of chosen values.
 * A parameterised suite then puts an object into plain and odd states and compares both routes on
 * each property its class reports. The last test covers a call's parameter block. The objects are
 * made anew for each test, and a naming callback decides how references to them are written.
 */
#include "play/ReflectedJson.h"

#include "engine/content/RunnerTestTypes.h"
#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
class ReflectedJsonTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ObjectRegistry::ProcessNewlyLoadedObjects();
        Thing = NewObject<URunnerThing>(nullptr, URunnerThing::StaticClass(), FName("Thing"));
        Listener = NewObject<URunnerThing>(nullptr, URunnerThing::StaticClass(), FName("Listener"));
    }
    void TearDown() override
    {
        // Both objects are marked before the single collection, so that one pass can take them
        // both.
        Thing->MarkAsGarbage();
        Listener->MarkAsGarbage();
        CollectGarbage();
    }
    // The JSON text of one of Thing's properties.
    std::string Text(const char* Name) const
    {
        const FProperty* Property = Thing->GetClass()->FindPropertyByName(FName(Name));
        EXPECT_NE(Property, nullptr) << Name;
        // dump() without arguments gives compact text but throws on invalid UTF-8, so this helper
        // suits only values whose text is well formed.
        return ReflectedJson::ValueToJson(*Property, Property->ContainerPtrToValuePtr(Thing), Namer).dump();
    }
    // The angle brackets show that a name came through this callback: Listener is written
    // <Listener>, and a null object would be <None>.
    ReflectedJson::FObjectNamer Namer = [](std::string& Out, const UObject* Object)
    { Out += "<" + (Object ? Object->GetName() : std::string("None")) + ">"; };
    URunnerThing* Thing = nullptr;
    URunnerThing* Listener = nullptr;
};

TEST_F(ReflectedJsonTest, WritesValuesTheSameWayEveryTime)
{
    Thing->Speed = 0.1f;                                // a float's noise is rounded away
    Thing->Offset = FVector(1.23456789, -0.00001, 2.5); // -0 after rounding is written 0
    Thing->Facing = FRotator(0, 90, 0);
    Thing->Mode = ERunnerMode::Busy;
    Thing->Levels = {1, 2};
    Thing->Tag = FName("Red");
    Thing->OnScore.AddDynamic(Listener, &URunnerThing::NoteScore);
    // Numbers are rounded to four decimals, so 1.23456789 gives 1.2346. Label, Curve, Part and
    // bArmed are not set above, so their rows pin the defaults.
    const std::pair<const char*, const char*> Cases[] = {
        {"Speed", "0.1"},
        {"Offset", "[1.2346,0.0,2.5]"},
        {"Facing", "[0.0,90.0,0.0]"},
        {"Mode", "\"Busy\""},
        {"Levels", "[1,2]"},
        {"Tag", "\"Red\""},
        {"Label", "\"\""},
        {"Curve", "null"},
        {"Part", "\"<Part>\""},
        {"bArmed", "false"},
        {"OnScore", "[\"<Listener>.NoteScore\"]"},
    };
    for (const auto& [Name, Expected] : Cases)
    {
        EXPECT_EQ(Text(Name), Expected) << Name;
    }
}

// A state of Thing to write every property of, both ways.
struct FThingState
{
    const char* Name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*Set)(URunnerThing& Thing, URunnerThing& Listener);
};

const FThingState ThingStates[] = {
    {"Defaults", [](URunnerThing&, URunnerThing&) {}},
    {"SetValues",
     [](URunnerThing& Thing, URunnerThing& Listener)
     {
         // The lowest 32-bit integer, written as a subtraction because the literal 2147483648 does
         // not fit in an int.
         Thing.Count = -2147483647 - 1;
         Thing.Speed = -1234.56789f;
         Thing.bArmed = true;
         Thing.Small = 255;
         Thing.Mode = ERunnerMode::Busy;
         Thing.Tag = FName("Blue");
         Thing.Label = "plain text";
         // At four decimals -0.00004 rounds to zero and 0.00005 lies at the halfway point, while
         // 1e17 times 10000 is beyond a 64-bit integer.
         Thing.Offset = FVector(1e17, -0.00004, 0.00005);
         Thing.Facing = FRotator(-90, 359.99999, 1e-9);
         Thing.Spawns = URunnerThing::StaticClass();
         Thing.Levels = {0, -1, 7};
         Thing.Part = nullptr;
         Thing.OnScore.AddDynamic(&Listener, &URunnerThing::NoteScore);
         Thing.OnQuiet.AddDynamic(&Thing, &URunnerThing::NoteScore);
     }},
    {"UnnamedEnumValueAndOddNumbers",
     [](URunnerThing& Thing, URunnerThing&)
     {
         Thing.Mode = static_cast<ERunnerMode>(7);
         Thing.Speed = std::numeric_limits<float>::quiet_NaN();
         Thing.Offset = FVector(std::numeric_limits<double>::infinity(), -0.0, 123456789.00005);
     }},
    {"EscapedText", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "say \"hi\"\\ \n\t\x01 \x7f caf\xc3\xa9"; }},
    {"QuoteAndBackslash", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "a \"b\" \\ c"; }},
    {"InvalidUtf8", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "bad \xff\xfe byte"; }},
    {"NamedEscapesAndWellFormedUtf8",
     [](URunnerThing& Thing, URunnerThing&)
     {
         // Sequences of two, three and four bytes; the last is U+10FFFF, the highest code point.
         // The space after \x7f ends that escape, which would otherwise take in the hex letters of
         // "caf".
         Thing.Label =
             "tab\there \"q\" \\ new\nline\r \b \f \x7f caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf";
     }},
    {"OverlongUtf8", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "slash \xc0\xaf and \xe0\x80\xaf"; }},
    {"SurrogateInUtf8", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "half \xed\xa0\x80 pair"; }},
    {"Utf8PastTheLastCodePoint", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "big \xf4\x90\x80\x80"; }},
    {"TruncatedUtf8", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "cut \xe2\x82"; }},
    {"LoneContinuationByte", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "\x80 alone"; }},
    {"OtherControlCharacter", [](URunnerThing& Thing, URunnerThing&) { Thing.Label = "bell \x07 and \x1f"; }},
    {"EscapedName", [](URunnerThing& Thing, URunnerThing&) { Thing.Tag = FName("Tab\tQuote\""); }},
};

void PrintTo(const FThingState& State, std::ostream* Out)
{
    *Out << State.Name;
}

class AppendedValues : public ReflectedJsonTest, public ::testing::WithParamInterface<FThingState>
{
};

TEST_P(AppendedValues, AreTheTextValueToJsonDumpsTo)
{
    GetParam().Set(*Thing, *Listener);
    const std::vector<FProperty*> Properties = Thing->GetClass()->GetAllProperties();
    // Without this an empty property list would let the loop pass with nothing compared.
    ASSERT_FALSE(Properties.empty());
    for (const FProperty* Property : Properties)
    {
        const void* Value = Property->ContainerPtrToValuePtr(Thing);
        // The prefix proves that AppendValue adds to the string and leaves what is already there.
        std::string Appended = "prefix:";
        ReflectedJson::AppendValue(Appended, *Property, Value, Namer);
        // The replace handler writes U+FFFD for invalid bytes; the default one would throw on the
        // states with broken UTF-8.
        EXPECT_EQ(Appended, "prefix:" + ReflectedJson::ValueToJson(*Property, Value, Namer)
                                            .dump(-1, ' ', false, FJson::error_handler_t::replace))
            << Property->GetName();
    }
}

// The state names become parts of test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Thing, AppendedValues, ::testing::ValuesIn(ThingStates),
                         [](const ::testing::TestParamInfo<FThingState>& Info) { return Info.param.Name; });

TEST_F(ReflectedJsonTest, WritesACallsParametersWithoutItsResult)
{
    const UFunction* Function = Thing->FindFunction("BP_OnHit");
    ASSERT_NE(Function, nullptr);
    FParamBlock Block(Function);
    Block.SetParams(int32(7), Listener);
    std::string Given;
    ReflectedJson::AppendParams(Given, *Function, Block.Data(), Namer);
    EXPECT_EQ(Given, R"({"Damage":7,"By":"<Listener>"})");
    std::string NoneGiven;
    // Without a block the parameters are still listed, each as null.
    ReflectedJson::AppendParams(NoneGiven, *Function, nullptr, Namer);
    EXPECT_EQ(NoneGiven, R"({"Damage":null,"By":null})");
}
} // namespace
