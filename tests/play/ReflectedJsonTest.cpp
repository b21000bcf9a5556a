#include "play/ReflectedJson.h"

#include "engine/content/RunnerTestTypes.h"
#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"

#include <gtest/gtest.h>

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
        Thing->MarkAsGarbage();
        Listener->MarkAsGarbage();
        CollectGarbage();
    }
    // The JSON text of one of Thing's properties.
    std::string Text(const char* Name) const
    {
        const FProperty* Property = Thing->GetClass()->FindPropertyByName(FName(Name));
        EXPECT_NE(Property, nullptr) << Name;
        return ReflectedJson::ValueToJson(*Property, Property->ContainerPtrToValuePtr(Thing), Namer).dump();
    }
    ReflectedJson::FObjectNamer Namer = [](const UObject* Object) { return "<" + Object->GetName() + ">"; };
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

TEST_F(ReflectedJsonTest, WritesACallsParametersWithoutItsResult)
{
    const UFunction* Function = Thing->FindFunction("BP_OnHit");
    ASSERT_NE(Function, nullptr);
    FParamBlock Block(Function);
    Block.SetParams(int32(7), Listener);
    EXPECT_EQ(ReflectedJson::ParamsToJson(*Function, Block.Data(), Namer).dump(), R"({"Damage":7,"By":"<Listener>"})");
    EXPECT_EQ(ReflectedJson::ParamsToJson(*Function, nullptr, Namer).dump(), R"({"Damage":null,"By":null})");
}
} // namespace
