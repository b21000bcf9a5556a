#include "ObjectTestTypes.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Enumerations whose registered entries are read from the list written in their declaration. The expected values
// are the compiler's, so a value read differently from the language's rules shows.

// Explicit values in each base, each followed by an implicit one.
DECLARE_ENUM_CLASS(ETestSparse, uint32, Low = 2,
                   AfterLow, // one more than the explicit value before it
                   Hex = 0x1F, AfterHex, Binary = 0b1000'0000, AfterBinary, Octal = 0400u, AfterOctal)

// Comments in the list (with commas and '=' in them), a negative start, an alias of an earlier enumerator, a
// negated one and a list that ends with a comma.
DECLARE_ENUM(ETestCommented, int32,
             TC_Below = -2, // below zero, = -2, and the next is -1
             TC_Minus1,
             /* a block comment, = 5, between two enumerators */ TC_Zero,
             TC_Alias = TC_Below, // a second name for the first value
             TC_AfterAlias,
             TC_Negated = -TC_Minus1, // a sign before an earlier enumerator
             TC_MAX, )

// The widest underlying type: a value past int64's range registers with the same bits.
DECLARE_ENUM_CLASS(ETestWide, uint64, Small = +7, Top = 0xFFFF'FFFF'FFFF'FFFEull, AfterTop)

// Registered under the namespace's name, written scoped.
DECLARE_NAMESPACED_ENUM(ETestPhase, uint8, Start = 1, Middle, End = Start)

IMPLEMENT_ENUM(ETestSparse, TEST_PACKAGE)
IMPLEMENT_ENUM(ETestCommented, TEST_PACKAGE)
IMPLEMENT_ENUM(ETestWide, TEST_PACKAGE)
IMPLEMENT_NAMESPACED_ENUM(ETestPhase, TEST_PACKAGE)

namespace
{
struct FEnumDeclarationCase
{
    const char* Name; // the registered name
    UEnum* (*Accessor)();
    UEnum::ECppForm Form;
    std::vector<std::pair<const char*, int64>> Entries; // in declaration order
};

const FEnumDeclarationCase Cases[] = {
    {"ETestSparse",
     &StaticEnum<ETestSparse>,
     UEnum::ECppForm::EnumClass,
     {{"Low", int64(ETestSparse::Low)},
      {"AfterLow", int64(ETestSparse::AfterLow)},
      {"Hex", int64(ETestSparse::Hex)},
      {"AfterHex", int64(ETestSparse::AfterHex)},
      {"Binary", int64(ETestSparse::Binary)},
      {"AfterBinary", int64(ETestSparse::AfterBinary)},
      {"Octal", int64(ETestSparse::Octal)},
      {"AfterOctal", int64(ETestSparse::AfterOctal)}}},
    {"ETestCommented",
     &StaticEnum<ETestCommented>,
     UEnum::ECppForm::Regular,
     {{"TC_Below", TC_Below},
      {"TC_Minus1", TC_Minus1},
      {"TC_Zero", TC_Zero},
      {"TC_Alias", TC_Alias},
      {"TC_AfterAlias", TC_AfterAlias},
      {"TC_Negated", TC_Negated},
      {"TC_MAX", TC_MAX}}},
    {"ETestWide",
     &StaticEnum<ETestWide>,
     UEnum::ECppForm::EnumClass,
     {{"Small", int64(ETestWide::Small)}, {"Top", int64(ETestWide::Top)}, {"AfterTop", int64(ETestWide::AfterTop)}}},
    {"ETestPhase",
     &StaticEnum<ETestPhase::Type>,
     UEnum::ECppForm::EnumClass,
     {{"Start", ETestPhase::Start}, {"Middle", ETestPhase::Middle}, {"End", ETestPhase::End}}},
};

void PrintTo(const FEnumDeclarationCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class EnumDeclaration : public testing::TestWithParam<FEnumDeclarationCase>
{
  protected:
    void SetUp() override { ObjectRegistry::ProcessNewlyLoadedObjects(); }
};

TEST_P(EnumDeclaration, RegistersTheDeclaredNamesAndValuesInOrder)
{
    const FEnumDeclarationCase& Case = GetParam();
    UEnum* Enum = Case.Accessor();
    ASSERT_NE(Enum, nullptr);
    EXPECT_EQ(ObjectRegistry::FindEnum(std::string(TEST_PACKAGE ".") + Case.Name), Enum);
    EXPECT_EQ(Enum->GetCppForm(), Case.Form);
    std::vector<std::pair<std::string, int64>> Registered;
    for (const UEnum::FEntry& Entry : Enum->GetEntries())
    {
        Registered.emplace_back(Entry.Name.ToString(), Entry.Value);
    }
    const std::vector<std::pair<std::string, int64>> Expected(Case.Entries.begin(), Case.Entries.end());
    EXPECT_EQ(Registered, Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EnumDeclaration, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<FEnumDeclarationCase>& Info) { return Info.param.Name; });
} // namespace
