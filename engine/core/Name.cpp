/*
 * Interns text in one table behind a mutex: each distinct string gets the next index, and an FName
 * stores only that index.
 */
#include "core/Name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
struct FNameTable
{
    std::mutex Lock;
    std::deque<std::string> Entries{std::string()};  // a deque keeps references stable as it grows
    // The keys view the strings in Entries, so Entries must be declared, and thus built, first.
    std::unordered_map<std::string_view, uint32_t> Lookup{{std::string_view(Entries.front()), 0}};
};

FNameTable& Table()
{
    static FNameTable Instance;
    return Instance;
}
}  // namespace

FName::FName(std::string_view Text)
{
    if (Text.empty())
    {
        return;
    }
    FNameTable& T = Table();
    std::lock_guard Guard(T.Lock);
    auto Found = T.Lookup.find(Text);
    if (Found != T.Lookup.end())
    {
        Index = Found->second;
        return;
    }
    Index = static_cast<uint32_t>(T.Entries.size());
    const std::string& Stored = T.Entries.emplace_back(Text);
    T.Lookup.emplace(std::string_view(Stored), Index);
}

const std::string& FName::ToString() const
{
    FNameTable& T = Table();
    std::lock_guard Guard(T.Lock);
    // The reference stays valid after the lock is released because entries are never removed or
    // changed.
    return T.Entries[Index];
}
