/*
 * Reads a pack's project settings from JSON. Collision channel names and profiles are written
 * directly to the process-wide collision profile table, while the default map, game mode and input
 * mappings go into FProjectSettings. The table is the state the collision helpers share: channels
 * are named before profiles are read, since profiles refer to channels by name. The first failure
 * stops the read and returns false; whatever was stored before it stays in the table and in the
 * output.
 */
#include "content/json/ProjectSettingsReader.h"

#include "content/json/ContentValue.h"
#include "framework/InputKeys.h"
#include "gameframework/GameModeBase.h"
#include "object/Object.h"
#include "physics/CollisionProfile.h"

#include <cfloat>
#include <set>

namespace
{
// Looks the name up in the shared table, so it also accepts a project name that ReadChannels has
// set. Fail runs only when the lookup finds nothing, because || stops at the first true.
bool ReadChannel(FContentReader& Reader, const FJsonNode& Node, ECollisionChannel& Out)
{
    std::string Name;
    if (!Reader.ReadString(Node, Name))
    {
        return false;
    }
    return FCollisionProfileTable::Get().FindChannel(FName(Name), Out) ||
           Reader.Fail(Node, "unknown collision channel " + Quote(Name));
}

bool ReadResponse(FContentReader& Reader, const FJsonNode& Node, ECollisionResponse& Out)
{
    std::string Name;
    if (!Reader.ReadString(Node, Name))
    {
        return false;
    }
    return ParseCollisionResponse(Name, Out) ||
           Reader.Fail(Node, "unknown collision response " + Quote(Name) + " (Ignore, Overlap, Block)");
}

// Entries are applied one at a time, so each is checked against the names set by those before it.
// A failure leaves the earlier names in place.
bool ReadChannels(FContentReader& Reader, const FJsonNode& List)
{
    if (!Reader.ExpectArray(List))
    {
        return false;
    }
    FCollisionProfileTable& Table = FCollisionProfileTable::Get();
    for (size_t I = 0; I < List.Size(); ++I)
    {
        const FJsonNode Node = List[I];
        std::string Channel, Name;
        if (!Reader.ExpectObject(Node, {"channel", "name"}) || !Reader.Require(Node, "channel") ||
            !Reader.Require(Node, "name") || !Reader.ReadString(Node["channel"], Channel) ||
            !Reader.ReadString(Node["name"], Name))
        {
            return false;
        }
        ECollisionChannel Found = ECC_MAX;
        const std::string Prefix = "GameTraceChannel";
        // rfind with position 0 can match only at the start, so this is a prefix test. "Pawn"
        // fails it and cannot be renamed, whatever the table knows; "GameTraceChannel1" passes and
        // must then also be found in the table.
        if (Channel.rfind(Prefix, 0) != 0 || !Table.FindChannel(FName(Channel), Found))
        {
            return Reader.Fail(Node["channel"],
                               Quote(Channel) + " is not a free custom channel (" + Prefix + "1 to " + Prefix + "18)");
        }
        // Here the lookup has to find nothing: a name shared by two channels would make later
        // lookups by name ambiguous. Taken only receives the result and is not used further.
        ECollisionChannel Taken = ECC_MAX;
        if (Table.FindChannel(FName(Name), Taken))
        {
            return Reader.Fail(Node["name"], "the channel name " + Quote(Name) + " is taken");
        }
        if (!Table.SetChannelName(Found, FName(Name)))
        {
            return Reader.Fail(Node, "cannot name " + Quote(Channel) + " " + Quote(Name));
        }
    }
    return true;
}

// Each profile is built in a local and registered last, so one that fails halfway does not reach
// the table. Profiles registered before it remain.
bool ReadProfiles(FContentReader& Reader, const FJsonNode& List)
{
    if (!Reader.ExpectArray(List))
    {
        return false;
    }
    std::set<std::string> Names;
    for (size_t I = 0; I < List.Size(); ++I)
    {
        const FJsonNode Node = List[I];
        FCollisionProfile Profile;
        // Enabled starts with the value that applies when the key is absent, so the default and a
        // given text go through the same parser below.
        std::string Name, Enabled = "QueryAndPhysics";
        if (!Reader.ExpectObject(Node, {"name", "collisionEnabled", "objectType", "defaultResponse", "responses"}) ||
            !Reader.Require(Node, "name") || !Reader.ReadString(Node["name"], Name) ||
            !Reader.ReadOptionalString(Node, "collisionEnabled", Enabled))
        {
            return false;
        }
        Profile.Name = FName(Name);
        if (!ParseCollisionEnabled(Enabled, Profile.Settings.CollisionEnabled))
        {
            return Reader.Fail(Node["collisionEnabled"], "unknown collision setting " + Quote(Enabled) +
                                                             " (NoCollision, QueryOnly, PhysicsOnly, QueryAndPhysics)");
        }
        // Without the key, the object type stays as FCollisionProfile initialises it.
        if (Node.Has("objectType") && !ReadChannel(Reader, Node["objectType"], Profile.Settings.ObjectType))
        {
            return false;
        }
        ECollisionResponse Default = ECR_Block;
        if (Node.Has("defaultResponse") && !ReadResponse(Reader, Node["defaultResponse"], Default))
        {
            return false;
        }
        // This has to come before the single responses, because it overwrites every channel. With
        // defaultResponse "Block" and responses {"Pawn": "Ignore"}, all channels become Block
        // first and then Pawn alone changes to Ignore.
        Profile.Settings.Responses.SetAllChannels(Default);
        if (Node.Has("responses"))
        {
            const FJsonNode Responses = Node["responses"];
            // The keys here are channel names rather than a fixed set, so there is no key list to
            // hand to ExpectObject; the type is checked directly and each key is looked up in the
            // table.
            if (!Responses->is_object())
            {
                return Reader.Fail(Responses, "expected an object, got " + Responses.DescribeType());
            }
            for (auto It = Responses->begin(); It != Responses->end(); ++It)
            {
                ECollisionChannel Channel = ECC_MAX;
                ECollisionResponse Response = ECR_Block;
                if (!FCollisionProfileTable::Get().FindChannel(FName(It.key()), Channel))
                {
                    return Reader.Fail(Responses[It.key()], "unknown collision channel " + Quote(It.key()));
                }
                if (!ReadResponse(Reader, Responses[It.key()], Response))
                {
                    return false;
                }
                Profile.Settings.Responses.SetResponse(Channel, Response);
            }
        }
        // The set catches a name used twice within this list, and in that case RegisterProfile is
        // not called. A refusal by the table gives the same message.
        if (!Names.insert(Name).second || !FCollisionProfileTable::Get().RegisterProfile(Profile))
        {
            return Reader.Fail(Node["name"], "the profile name " + Quote(Name) + " is taken");
        }
    }
    return true;
}

// Out is assigned before the key is checked, so it holds the unknown key after a failure. The
// callers drop their mapping in that case.
bool ReadKey(FContentReader& Reader, const FJsonNode& Node, FName& Out)
{
    std::string Key;
    if (!Reader.ReadString(Node, Key))
    {
        return false;
    }
    Out = FName(Key);
    return EKeys::IsValidKey(Out) || Reader.Fail(Node, "unknown key " + Quote(Key));
}

// Both lists are optional, and mappings are appended in file order. A repeated name is not
// rejected, so several keys can drive the same action or axis.
bool ReadInput(FContentReader& Reader, const FJsonNode& Input, FProjectSettings& Out)
{
    if (!Reader.ExpectObject(Input, {"actions", "axes"}))
    {
        return false;
    }
    if (Input.Has("actions"))
    {
        const FJsonNode List = Input["actions"];
        if (!Reader.ExpectArray(List))
        {
            return false;
        }
        for (size_t I = 0; I < List.Size(); ++I)
        {
            const FJsonNode Node = List[I];
            FInputActionKeyMapping Mapping;
            std::string Name;
            if (!Reader.ExpectObject(Node, {"name", "key"}) || !Reader.Require(Node, "name") ||
                !Reader.Require(Node, "key") || !Reader.ReadString(Node["name"], Name) ||
                !ReadKey(Reader, Node["key"], Mapping.Key))
            {
                return false;
            }
            Mapping.ActionName = FName(Name);
            Out.ActionMappings.push_back(Mapping);
        }
    }
    if (Input.Has("axes"))
    {
        const FJsonNode List = Input["axes"];
        if (!Reader.ExpectArray(List))
        {
            return false;
        }
        for (size_t I = 0; I < List.Size(); ++I)
        {
            const FJsonNode Node = List[I];
            FInputAxisKeyMapping Mapping;
            std::string Name;
            double Scale = 1.0;
            // The limits are those of float because Scale is read as a double and narrowed below:
            // 1e39 is a valid double but lies beyond FLT_MAX. An entry without a scale keeps 1.0.
            if (!Reader.ExpectObject(Node, {"name", "key", "scale"}) || !Reader.Require(Node, "name") ||
                !Reader.Require(Node, "key") || !Reader.ReadString(Node["name"], Name) ||
                !ReadKey(Reader, Node["key"], Mapping.Key) ||
                !Reader.ReadOptionalNumber(Node, "scale", -FLT_MAX, FLT_MAX, Scale))
            {
                return false;
            }
            Mapping.AxisName = FName(Name);
            Mapping.Scale = float(Scale);
            Out.AxisMappings.push_back(Mapping);
        }
    }
    return true;
}
} // namespace

namespace ProjectSettingsReader
{
bool ReadProjectSettings(FContentReader& Reader, const FJsonNode& Root, FProjectSettings& Out)
{
    // Without this reset, reading the same settings twice would fail in ReadChannels, which
    // refuses names the table already knows. It happens before any validation, so even a failed
    // read discards the previous project's channels and profiles.
    FCollisionProfileTable::Get().ResetToEngineDefaults();
    Out = FProjectSettings();
    if (!Reader.ExpectObject(Root,
                             {"defaultMap", "defaultGameMode", "collisionChannels", "collisionProfiles", "input"}) ||
        !Reader.ReadOptionalString(Root, "defaultMap", Out.DefaultMap))
    {
        return false;
    }
    if (Root.Has("defaultGameMode") &&
        !ReadClassName(Reader, Root["defaultGameMode"], AGameModeBase::StaticClass(), Out.DefaultGameMode))
    {
        return false;
    }
    // The order matters: a profile whose objectType is "Projectile" can be read only after
    // ReadChannels has given a channel that name. An absent section counts as success, and &&
    // skips the remaining sections after a failure.
    return (!Root.Has("collisionChannels") || ReadChannels(Reader, Root["collisionChannels"])) &&
           (!Root.Has("collisionProfiles") || ReadProfiles(Reader, Root["collisionProfiles"])) &&
           (!Root.Has("input") || ReadInput(Reader, Root["input"], Out));
}
} // namespace ProjectSettingsReader
