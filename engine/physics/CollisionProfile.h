#pragma once

#include "core/LogOnce.h"
#include "core/Name.h"
#include "physics/CollisionTypes.h"

#include <deque>
#include <unordered_map>

// A named set of collision settings that components select by name ("BlockAll", "Pawn", content's "Projectile").
struct FCollisionProfile
{
    FName Name;
    FCollisionSettings Settings;
};

// The profiles and channel names a game knows: the engine's own, then those content registers.
//
// Engine profiles: "NoCollision", "BlockAll", "BlockAllDynamic", "OverlapAll", "OverlapAllDynamic", "Pawn" (blocks
// everything but ignores ECC_Visibility, so a pawn's capsule does not stop its own view trace), "PhysicsActor",
// "Trigger" (query only, overlaps everything) and "CharacterMesh" (query only, ignores pawns and vehicles).
class FCollisionProfileTable
{
  public:
    // A table holding the engine's profiles and channel names only.
    FCollisionProfileTable();

    // The process-wide table that components resolve profile names in.
    static FCollisionProfileTable& Get();

    // Adds content's profile. Refused (false, logged) when the name is none or is already taken by an engine or
    // content profile.
    bool RegisterProfile(const FCollisionProfile& Profile);

    // Null for an unknown name, which is logged the first time it is asked for. The pointer stays valid until
    // ResetToEngineDefaults.
    const FCollisionProfile* FindProfile(FName Name) const;

    // Names a custom channel (ECC_GameTraceChannel1 to 18) so that content's profiles can refer to it. Refused
    // (false, logged) for an engine channel, a channel already named, or a name another channel carries.
    bool SetChannelName(ECollisionChannel Channel, FName Name);

    // "WorldStatic", "Visibility" ... for engine channels; content's name, or "GameTraceChannelN" while unnamed.
    FName GetChannelName(ECollisionChannel Channel) const;

    // Finds a channel by any name GetChannelName gives, and by content's name. False for an unknown name.
    bool FindChannel(FName Name, ECollisionChannel& OutChannel) const;

    // Drops content's profiles and channel names (a new content pack starts from the engine's).
    void ResetToEngineDefaults();

  private:
    void AddEngineProfiles();

    std::deque<FCollisionProfile> Profiles; // a deque keeps FindProfile's pointers stable as content adds profiles
    std::unordered_map<FName, size_t> ProfileByName;
    size_t EngineProfileCount = 0;
    FName ChannelNames[ECC_MAX];
    FName CustomChannelNames[ECC_MAX]; // content's names; none for engine channels and unnamed ones
    mutable FLogOnce LoggedOnce;
};
