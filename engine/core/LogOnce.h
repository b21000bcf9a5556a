#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

// Remembers which faults its owner has already reported, so that a fault repeated every frame is logged once
// rather than flooding the log. The owner is what the fault concerns (a scene, a table), or a function-local static
// for a fault logged once per process: `static FLogOnce Once; if (Once.First()) UE_LOG(...);`.
class FLogOnce
{
  public:
    // True the first time Key is seen by this owner; false afterwards. An owner with one fault needs no key.
    bool First(std::string_view Key = {})
    {
        if (Seen.find(Key) != Seen.end())
        {
            return false;
        }
        Seen.emplace(Key);
        return true;
    }
    void Reset() { Seen.clear(); }

  private:
    std::set<std::string, std::less<>> Seen;
};
