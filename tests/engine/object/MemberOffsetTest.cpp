#include "object/Reflect.h"

#include <gtest/gtest.h>

namespace
{
struct FBase
{
    double Weight = 0.0;
    bool bFlag = false;
};

struct FDerived : FBase
{
    virtual ~FDerived() = default;
    int32 Count = 0;
    bool bReady = false;
};

struct FVirtualDerived : virtual FBase
{
    bool bOwn = false;
};

// A member of the class itself or of a non-virtual base has one place in every object; one reached through a
// virtual base does not, and is refused at compile time.
static_assert(Reflection::CFixedOffsetMember<FDerived, &FDerived::bReady>);
static_assert(Reflection::CFixedOffsetMember<FDerived, &FBase::bFlag>);
static_assert(Reflection::CFixedOffsetMember<FVirtualDerived, &FVirtualDerived::bOwn>);
static_assert(!Reflection::CFixedOffsetMember<FVirtualDerived, &FBase::bFlag>);
static_assert(!Reflection::CFixedOffsetMember<FDerived, &FVirtualDerived::bOwn>);

int32 OffsetIn(const void* Object, const void* Member)
{
    return int32(static_cast<const uint8*>(Member) - static_cast<const uint8*>(Object));
}
} // namespace

// Bools take the same way as every other type, in a class with a vtable and through a base.
TEST(MemberOffset, IsWhereTheMemberLivesForEveryType)
{
    const FDerived Object;
    EXPECT_EQ((Reflection::MemberOffset<FDerived, &FDerived::Count>()), OffsetIn(&Object, &Object.Count));
    EXPECT_EQ((Reflection::MemberOffset<FDerived, &FDerived::bReady>()), OffsetIn(&Object, &Object.bReady));
    EXPECT_EQ((Reflection::MemberOffset<FDerived, &FBase::Weight>()), OffsetIn(&Object, &Object.Weight));
    EXPECT_EQ((Reflection::MemberOffset<FDerived, &FBase::bFlag>()), OffsetIn(&Object, &Object.bFlag));
    EXPECT_EQ((Reflection::MemberOffset<FBase, &FBase::bFlag>()),
              OffsetIn(&Object, &Object.bFlag) - OffsetIn(&Object, static_cast<const FBase*>(&Object)));
}
