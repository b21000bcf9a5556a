/*
 * Turns content's words into collision enum values by searching two small constant tables, one for
 * each enum.
 */
#include "physics/CollisionTypes.h"

#include <utility>

bool ParseCollisionResponse(std::string_view Text, ECollisionResponse& Out)
{
    static constexpr std::pair<std::string_view, ECollisionResponse> Table[] = {
        {"Ignore", ECR_Ignore},
        {"Overlap", ECR_Overlap},
        {"Block", ECR_Block},
    };
    for (const auto& [Name, Response] : Table)
    {
        // The match is exact in case and length: "block" or "Block " fails. Out is written only on
        // a match, so a caller can preset its default.
        if (Name == Text)
        {
            Out = Response;
            return true;
        }
    }
    return false;
}

bool ParseCollisionEnabled(std::string_view Text, ECollisionEnabled::Type& Out)
{
    // A new ECollisionEnabled value needs a row here before content can name it.
    static constexpr std::pair<std::string_view, ECollisionEnabled::Type> Table[] = {
        {"NoCollision", ECollisionEnabled::NoCollision},
        {"QueryOnly", ECollisionEnabled::QueryOnly},
        {"PhysicsOnly", ECollisionEnabled::PhysicsOnly},
        {"QueryAndPhysics", ECollisionEnabled::QueryAndPhysics},
    };
    for (const auto& [Name, Enabled] : Table)
    {
        if (Name == Text)
        {
            Out = Enabled;
            return true;
        }
    }
    return false;
}
