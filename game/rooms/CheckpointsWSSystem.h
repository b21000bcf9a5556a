#pragma once

#include "framework/WorldSubsystem.h"
#include "object/WeakObjectPtr.h"

#include <string_view>
#include <unordered_map>

class ACheckpoint;

// The checkpoints of one world by name. Names are the same key when they match once the ASCII letters A to Z are
// folded to lower case; every other character must match exactly ("Hall" and "HALL" are one key, "É" and "é" two).
class UCheckpointsWSSystem : public UWorldSubsystem
{
    DECLARE_CLASS(UCheckpointsWSSystem, UWorldSubsystem)
  public:
    // The checkpoint last registered under the key of cpname; none when there is none or it has been destroyed.
    ACheckpoint* GetCp(FString cpname);
    // Files cp under a copy of its current name, replacing the entry of the same key. Does nothing with none or a
    // checkpoint that is being destroyed.
    void RegisterCheckpoint(ACheckpoint* cp);

    // The current checkpoint's name, for content; never read here.
    FString currentCP;

  private:
    struct FNameHash
    {
        size_t operator()(std::string_view Name) const;
    };
    struct FNameEqual
    {
        bool operator()(std::string_view A, std::string_view B) const;
    };

    // Held weakly: the table never keeps a checkpoint alive, and entries are never removed.
    std::unordered_map<FString, TWeakObjectPtr<ACheckpoint>, FNameHash, FNameEqual> Checkpoints;
};
