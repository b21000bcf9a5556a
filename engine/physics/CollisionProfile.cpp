/*
 * Keeps the named collision settings and the channel names, and resolves names to them. Profiles
 * sit in a deque, and a map leads from each name to its position. The constructor adds the
 * engine's profiles first, so positions below EngineProfileCount are the engine's, and a reset
 * cuts the deque back to that count. Channels have a fixed name and, for custom ones, an optional
 * second name from content, kept in a parallel array. A refused registration or channel name is
 * logged and changes neither profiles nor names.
 */
#include "physics/CollisionProfile.h"

#include "core/Log.h"

#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogCollisionProfile);

namespace
{
// Exceptions are written after the fill, so they win over AllChannels: "Pawn" first blocks every
// channel, then has Visibility set to ignore.
FCollisionProfile MakeProfile(const char* Name, ECollisionEnabled::Type Enabled, ECollisionChannel ObjectType,
                              ECollisionResponse AllChannels,
                              std::initializer_list<std::pair<ECollisionChannel, ECollisionResponse>> Exceptions = {})
{
    FCollisionProfile Profile;
    Profile.Name = FName(Name);
    Profile.Settings.CollisionEnabled = Enabled;
    Profile.Settings.ObjectType = ObjectType;
    Profile.Settings.Responses.SetAllChannels(AllChannels);
    for (const auto& [Channel, Response] : Exceptions)
    {
        Profile.Settings.Responses.SetResponse(Channel, Response);
    }
    return Profile;
}

constexpr const char* EngineChannelNames[] = {
    "WorldStatic", "WorldDynamic", "Pawn", "Visibility", "Camera", "PhysicsBody", "Vehicle", "Destructible",
};
constexpr int FirstCustomChannel = ECC_GameTraceChannel1;
// Eight names for channels 0 to 7: an engine channel added to the enum without a name here stops
// the build. The order is not checked and must follow the enum, since names are read by channel
// number.
static_assert(std::size(EngineChannelNames) == FirstCustomChannel);

bool IsCustomChannel(ECollisionChannel Channel)
{
    // Channels 8 to 25; ECC_MAX is 26 and is only the count.
    return Channel >= FirstCustomChannel && Channel < ECC_MAX;
}
} // namespace

FCollisionProfileTable::FCollisionProfileTable()
{
    for (int Channel = 0; Channel < ECC_MAX; ++Channel)
    {
        // Custom names count from 1: channel 8 gives 8 - 8 + 1, "GameTraceChannel1", and channel
        // 25 gives "GameTraceChannel18".
        ChannelNames[Channel] = Channel < FirstCustomChannel
                                    ? FName(EngineChannelNames[Channel])
                                    : FName("GameTraceChannel" + std::to_string(Channel - FirstCustomChannel + 1));
    }
    AddEngineProfiles();
}

FCollisionProfileTable& FCollisionProfileTable::Get()
{
    // Built on the first call, so code that runs during static initialisation can already use it.
    static FCollisionProfileTable Instance;
    return Instance;
}

void FCollisionProfileTable::AddEngineProfiles()
{
    using namespace ECollisionEnabled;
    const FCollisionProfile EngineProfiles[] = {
        MakeProfile("NoCollision", NoCollision, ECC_WorldStatic, ECR_Ignore),
        MakeProfile("BlockAll", QueryAndPhysics, ECC_WorldStatic, ECR_Block),
        MakeProfile("BlockAllDynamic", QueryAndPhysics, ECC_WorldDynamic, ECR_Block),
        MakeProfile("OverlapAll", QueryOnly, ECC_WorldStatic, ECR_Overlap),
        MakeProfile("OverlapAllDynamic", QueryOnly, ECC_WorldDynamic, ECR_Overlap),
        MakeProfile("Pawn", QueryAndPhysics, ECC_Pawn, ECR_Block, {{ECC_Visibility, ECR_Ignore}}),
        MakeProfile("PhysicsActor", QueryAndPhysics, ECC_PhysicsBody, ECR_Block),
        MakeProfile("Trigger", QueryOnly, ECC_WorldDynamic, ECR_Overlap),
        MakeProfile("CharacterMesh", QueryOnly, ECC_Pawn, ECR_Block,
                    {{ECC_Pawn, ECR_Ignore}, {ECC_Vehicle, ECR_Ignore}}),
    };
    for (const FCollisionProfile& Profile : EngineProfiles)
    {
        // The size before the push is the position the profile is about to take, so the map entry
        // must be made first.
        ProfileByName.emplace(Profile.Name, Profiles.size());
        Profiles.push_back(Profile);
    }
    // Taken before content can register anything; it marks the border between engine and content
    // profiles from here on.
    EngineProfileCount = Profiles.size();
}

bool FCollisionProfileTable::RegisterProfile(const FCollisionProfile& Profile)
{
    if (Profile.Name.IsNone())
    {
        UE_LOG(LogCollisionProfile, Warning, "A collision profile without a name was refused");
        return false;
    }
    const auto Found = ProfileByName.find(Profile.Name);
    if (Found != ProfileByName.end())
    {
        // The position tells who owns the name: the nine engine profiles hold 0 to 8, so 9 and up
        // came from content.
        UE_LOG(LogCollisionProfile, Warning,
               "Collision profile \"%s\" is already defined (%s); the new one was refused", Profile.Name.c_str(),
               Found->second < EngineProfileCount ? "by the engine" : "by content");
        return false;
    }
    ProfileByName.emplace(Profile.Name, Profiles.size());
    Profiles.push_back(Profile);
    return true;
}

const FCollisionProfile* FCollisionProfileTable::FindProfile(FName Name) const
{
    const auto Found = ProfileByName.find(Name);
    if (Found != ProfileByName.end())
    {
        return &Profiles[Found->second];
    }
    // Keyed by the profile's name, so each unknown name gets its own warning. LoggedOnce is
    // mutable because this lookup is const.
    if (LoggedOnce.First(Name.ToString()))
    {
        UE_LOG(LogCollisionProfile, Warning, "Unknown collision profile \"%s\"", Name.c_str());
    }
    return nullptr;
}

bool FCollisionProfileTable::SetChannelName(ECollisionChannel Channel, FName Name)
{
    // Must come first: the checks below index the name arrays by Channel.
    if (!IsCustomChannel(Channel))
    {
        UE_LOG(LogCollisionProfile, Warning, "Channel %d cannot be renamed to \"%s\": only custom channels take names",
               int(Channel), Name.c_str());
        return false;
    }
    if (Name.IsNone())
    {
        UE_LOG(LogCollisionProfile, Warning, "Custom channel %s cannot take an empty name",
               ChannelNames[Channel].c_str());
        return false;
    }
    // A custom channel is named once; only ResetToEngineDefaults frees it for another name.
    if (!CustomChannelNames[Channel].IsNone())
    {
        UE_LOG(LogCollisionProfile, Warning, "Custom channel %s is already named \"%s\"; \"%s\" was refused",
               ChannelNames[Channel].c_str(), CustomChannelNames[Channel].c_str(), Name.c_str());
        return false;
    }
    ECollisionChannel Existing;
    // Fixed names count as taken too, even the channel's own: "GameTraceChannel1" is refused for
    // every custom channel, so a name leads to one channel only.
    if (FindChannel(Name, Existing))
    {
        UE_LOG(LogCollisionProfile, Warning, "Channel name \"%s\" is already used by %s", Name.c_str(),
               ChannelNames[Existing].c_str());
        return false;
    }
    CustomChannelNames[Channel] = Name;
    return true;
}

FName FCollisionProfileTable::GetChannelName(ECollisionChannel Channel) const
{
    // Both arrays hold ECC_MAX names, so this value and those beyond it would read past their
    // ends.
    if (Channel >= ECC_MAX)
    {
        return NAME_None;
    }
    return CustomChannelNames[Channel].IsNone() ? ChannelNames[Channel] : CustomChannelNames[Channel];
}

bool FCollisionProfileTable::FindChannel(FName Name, ECollisionChannel& OutChannel) const
{
    // Channels without a content name hold none in CustomChannelNames, so a none name would
    // otherwise match the first of them, channel 0.
    if (Name.IsNone())
    {
        return false;
    }
    for (int Channel = 0; Channel < ECC_MAX; ++Channel)
    {
        // A renamed channel still answers to its fixed name. OutChannel is written only on a
        // match.
        if (ChannelNames[Channel] == Name || CustomChannelNames[Channel] == Name)
        {
            OutChannel = ECollisionChannel(Channel);
            return true;
        }
    }
    return false;
}

void FCollisionProfileTable::ResetToEngineDefaults()
{
    // Removing from the end of a deque leaves the engine's profiles in place; only the profiles
    // content added are destroyed.
    Profiles.resize(EngineProfileCount);
    // Rebuilt from what is left, as entries of dropped profiles would point past the end and keep
    // their names taken.
    ProfileByName.clear();
    for (size_t Index = 0; Index < Profiles.size(); ++Index)
    {
        ProfileByName.emplace(Profiles[Index].Name, Index);
    }
    for (FName& Name : CustomChannelNames)
    {
        Name = NAME_None;
    }
    // Lets a name that was already reported as unknown be reported again after the reset.
    LoggedOnce.Reset();
}
