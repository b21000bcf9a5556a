#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

// Remembers which kinds of misuse its owner has already reported, so that a fault repeated every frame is logged
// once rather than flooding the log.
class FLogOnce
{
  public:
    // True the first time Key is seen by this owner; false afterwards.
    bool First(std::string_view Key)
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
