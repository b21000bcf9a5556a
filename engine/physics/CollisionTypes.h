#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A body's object type and a query's trace channel share one numbering, so a body answers "what do you do to
// channel C" for object types and trace channels alike.
enum ECollisionChannel : uint8_t
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_Camera,
    ECC_PhysicsBody,
    ECC_Vehicle,
    ECC_Destructible,
    // Content names these (a custom object type such as "Projectile", or a custom trace channel).
    ECC_GameTraceChannel1,
    ECC_GameTraceChannel2,
    ECC_GameTraceChannel3,
    ECC_GameTraceChannel4,
    ECC_GameTraceChannel5,
    ECC_GameTraceChannel6,
    ECC_GameTraceChannel7,
    ECC_GameTraceChannel8,
    ECC_GameTraceChannel9,
    ECC_GameTraceChannel10,
    ECC_GameTraceChannel11,
    ECC_GameTraceChannel12,
    ECC_GameTraceChannel13,
    ECC_GameTraceChannel14,
    ECC_GameTraceChannel15,
    ECC_GameTraceChannel16,
    ECC_GameTraceChannel17,
    ECC_GameTraceChannel18,
    ECC_MAX,
};

// Ordered weakest first: the response between two bodies is the weaker of the two.
enum ECollisionResponse : uint8_t
{
    ECR_Ignore,
    ECR_Overlap,
    ECR_Block,
};

namespace ECollisionEnabled
{
enum Type : uint8_t
{
    NoCollision,
    QueryOnly,   // traces, sweeps and overlaps see the body; simulation does not
    PhysicsOnly, // simulation only
    QueryAndPhysics,
};
}

inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::QueryOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

inline bool CollisionEnabledHasPhysics(ECollisionEnabled::Type Enabled)
{
    return Enabled == ECollisionEnabled::PhysicsOnly || Enabled == ECollisionEnabled::QueryAndPhysics;
}

// A response for every channel. Starts blocking everything.
struct FCollisionResponseContainer
{
    FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
    explicit FCollisionResponseContainer(ECollisionResponse Response) { SetAllChannels(Response); }

    void SetAllChannels(ECollisionResponse Response) { Responses.fill(Response); }
    // Does nothing for ECC_MAX or beyond.
    void SetResponse(ECollisionChannel Channel, ECollisionResponse Response)
    {
        if (Channel < ECC_MAX)
        {
            Responses[Channel] = Response;
        }
    }
    // ECR_Ignore for ECC_MAX or beyond.
    ECollisionResponse GetResponse(ECollisionChannel Channel) const
    {
        return Channel < ECC_MAX ? Responses[Channel] : ECR_Ignore;
    }

    bool operator==(const FCollisionResponseContainer& Other) const = default;

  private:
    std::array<ECollisionResponse, ECC_MAX> Responses;
};

// What a body collides as: whether it collides at all, its object type, and its response to every channel.
struct FCollisionSettings
{
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    ECollisionChannel ObjectType = ECC_WorldStatic;
    FCollisionResponseContainer Responses;

    bool operator==(const FCollisionSettings& Other) const = default;
};

// The response between two bodies: block when each blocks the other's object type, ignore when either ignores the
// other, overlap otherwise.
inline ECollisionResponse GetMutualResponse(ECollisionChannel TypeA, const FCollisionResponseContainer& ResponsesA,
                                            ECollisionChannel TypeB, const FCollisionResponseContainer& ResponsesB)
{
    const ECollisionResponse AToB = ResponsesA.GetResponse(TypeB);
    const ECollisionResponse BToA = ResponsesB.GetResponse(TypeA);
    return AToB < BToA ? AToB : BToA;
}

// Text forms as content writes them ("Ignore", "Overlap", "Block"; "NoCollision", "QueryOnly", "PhysicsOnly",
// "QueryAndPhysics"). False, leaving Out unchanged, for any other text.
bool ParseCollisionResponse(std::string_view Text, ECollisionResponse& Out);
bool ParseCollisionEnabled(std::string_view Text, ECollisionEnabled::Type& Out);
