/*
 * Checks that equal text gives names with one shared index, that case counts in comparison, and
 * that empty text is the same as no name.
 */
#include <gtest/gtest.h>

#include "core/Name.h"

TEST(Name, InternsEqualTextToOneIndex)
{
    const FName A("BP_OnLifeChange");
    const FName B(std::string("BP_OnLifeChange"));
    EXPECT_EQ(A, B);
    EXPECT_EQ(A.GetIndex(), B.GetIndex());
    EXPECT_EQ(A.ToString(), "BP_OnLifeChange");
    EXPECT_NE(A, FName("bp_onlifechange"));  // case matters: reflected names are exact
}

TEST(Name, EmptyIsNone)
{
    EXPECT_TRUE(FName().IsNone());
    EXPECT_TRUE(FName("").IsNone());
    EXPECT_EQ(FName(""), NAME_None);
    EXPECT_FALSE(FName("None_").IsNone());
}
