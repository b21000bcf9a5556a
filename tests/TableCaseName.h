#pragma once

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

template <const auto&> using TTableIndex = int;

// The parameter of a test over tables of cases: an index into the one table, or a tuple of one index into each.
template <const auto&... Tables>
using TTableCase = std::conditional_t<sizeof...(Tables) == 1, int, std::tuple<TTableIndex<Tables>...>>;

template <const auto&... Tables, size_t... Index>
std::string JoinTableCaseNames(const TTableCase<Tables...>& Indices, std::index_sequence<Index...>)
{
    std::string Name;
    ((Name += Index == 0 ? "" : "_", Name += Tables[std::get<Index>(Indices)].Name), ...);
    return Name;
}

// Names a case of a test over tables whose rows have a Name: by the rows its indices pick, joined by '_'. The fourth
// argument of INSTANTIATE_TEST_SUITE_P, in parentheses when it lists more than one table (the macro splits at commas).
template <const auto&... Tables> std::string TableCaseName(const testing::TestParamInfo<TTableCase<Tables...>>& Info)
{
    if constexpr (sizeof...(Tables) == 1)
    {
        return (std::string(Tables[Info.param].Name), ...);
    }
    else
    {
        return JoinTableCaseNames<Tables...>(Info.param, std::index_sequence_for<TTableIndex<Tables>...>());
    }
}
