/*
 * Tests a float curve: the value it gives at a time, the time range it reports, and its getter
 * called through reflection. Each row of the case table becomes one test that builds a fresh
 * curve, adds the keys in row order and checks a single sample. Tests that create a curve object
 * mark it as garbage and collect it at the end.
 */
#include "framework/CurveFloat.h"

#include "object/ObjectRegistry.h"
#include "object/ParamBlock.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct FEvalCase
{
    const char* Name;
    std::vector<std::pair<float, float>> Keys; // added in this order
    float Time;
    float Expected;
};

// In "BetweenKeysLinear", 2.5 lies three quarters of the way from 1 to 3, so the value is 10 +
// 0.75 * (-10 - 10) = -5.
const FEvalCase EvalCases[] = {
    {"NoKeysIsZero", {}, 1.f, 0.f},
    {"SingleKeyEverywhere", {{2.f, 7.f}}, -5.f, 7.f},
    {"BeforeFirstKeyHoldsFirst", {{1.f, 4.f}, {3.f, 8.f}}, 0.f, 4.f},
    {"AfterLastKeyHoldsLast", {{1.f, 4.f}, {3.f, 8.f}}, 10.f, 8.f},
    {"AtKey", {{0.f, 0.f}, {1.f, 10.f}, {3.f, -10.f}}, 1.f, 10.f},
    {"BetweenKeysLinear", {{0.f, 0.f}, {1.f, 10.f}, {3.f, -10.f}}, 2.5f, -5.f},
    {"KeysAddedOutOfOrderAreSorted", {{3.f, -10.f}, {0.f, 0.f}, {1.f, 10.f}}, 0.5f, 5.f},
    // Two keys at one time make a step: just after it the later key's value holds.
    {"StepAtSharedTime", {{0.f, 0.f}, {1.f, 1.f}, {1.f, 5.f}, {2.f, 5.f}}, 1.5f, 5.f},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const FEvalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CurveFloatEval : public ::testing::TestWithParam<FEvalCase>
{
  protected:
    void SetUp() override { ObjectRegistry::ProcessNewlyLoadedObjects(); }
};

TEST_P(CurveFloatEval, Value)
{
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    for (const auto& [Time, Value] : GetParam().Keys)
    {
        Curve->AddKey(Time, Value);
    }
    EXPECT_FLOAT_EQ(Curve->GetFloatValue(GetParam().Time), GetParam().Expected);
    Curve->MarkAsGarbage();
    CollectGarbage();
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CurveFloatEval, ::testing::ValuesIn(EvalCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CurveFloat, TimeRangeIsFirstAndLastKey)
{
    FRichCurve Curve;
    // Starting at -1 shows that an empty curve really writes 0 to both outputs.
    float Min = -1.f;
    float Max = -1.f;
    Curve.GetTimeRange(Min, Max);
    EXPECT_EQ(std::make_pair(Min, Max), std::make_pair(0.f, 0.f));
    Curve.AddKey(2.f, 0.f);
    Curve.AddKey(-1.f, 0.f);
    Curve.AddKey(0.5f, 0.f);
    Curve.GetTimeRange(Min, Max);
    EXPECT_EQ(std::make_pair(Min, Max), std::make_pair(-1.f, 2.f));
}

TEST(CurveFloat, GetFloatValueCallableByName)
{
    ObjectRegistry::ProcessNewlyLoadedObjects();
    UCurveFloat* Curve = NewObject<UCurveFloat>();
    Curve->AddKey(0.f, 90.f);
    Curve->AddKey(1.f, 120.f);
    EXPECT_EQ(ObjectRegistry::FindClass("/Script/Engine.CurveFloat"), UCurveFloat::StaticClass());
    UFunction* Function = Curve->FindFunction("GetFloatValue");
    ASSERT_NE(Function, nullptr);
    FParamBlock Block(Function);
    // Halfway between the keys: 90 + 0.5 * (120 - 90) = 105.
    Block.SetParam(0, 0.5f);
    Curve->ProcessEvent(Function, Block.Data());
    EXPECT_FLOAT_EQ(Block.GetReturnValue<float>(), 105.f);
    Curve->MarkAsGarbage();
    CollectGarbage();
}
} // namespace
