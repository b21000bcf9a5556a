/*
 * Converts the basic math structs to and from text of the form "(X=1,Y=2,Z=3)". One pair of
 * templates does the work from a list of names and a matching list of values or addresses, and
 * thin wrappers adapt it to each struct through untyped pointers. The macros at the end attach
 * these wrappers to the structs' reflection data.
 */
#include "object/CoreStructs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Reads "(A=1,B=2,C=3)" into the named fields, in any order; every field must be given, once.
template <size_t N> bool ImportFields(std::string_view Text, const char* const (&Names)[N], double* const (&Fields)[N])
{
    // The size test keeps a lone bracket from being read as both ends.
    if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')')
    {
        return false;
    }
    Text = Text.substr(1, Text.size() - 2);
    // Values are collected here first, so a failure part way leaves the target struct untouched.
    double Values[N];
    bool Seen[N] = {};
    while (!Text.empty())
    {
        const size_t Comma = Text.find(',');
        std::string_view Item = Text.substr(0, Comma);
        Text = Comma == std::string_view::npos ? std::string_view() : Text.substr(Comma + 1);
        // Only spaces before a name are skipped; "X =1" and "X= 1" are both refused.
        while (!Item.empty() && Item.front() == ' ')
        {
            Item.remove_prefix(1);
        }
        const size_t Equals = Item.find('=');
        if (Equals == std::string_view::npos)
        {
            return false;
        }
        const std::string_view Key = Item.substr(0, Equals);
        std::string_view Number = Item.substr(Equals + 1);
        // N stands for an unknown name. The test below checks it before using it as an index into
        // Seen.
        size_t Index = N;
        for (size_t I = 0; I < N; ++I)
        {
            if (Key == Names[I])
            {
                Index = I;
            }
        }
        double Value = 0;
        const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
        // The number must use up all its text, so "1.5f" fails. from_chars also accepts "inf" and
        // "nan", which is why the value must be finite as well.
        if (Index == N || Seen[Index] || Error != std::errc() || End != Number.data() + Number.size() ||
            !std::isfinite(Value))
        {
            return false;
        }
        Values[Index] = Value;
        Seen[Index] = true;
    }
    // Catches missing fields, including the empty "()".
    for (size_t I = 0; I < N; ++I)
    {
        if (!Seen[I])
        {
            return false;
        }
    }
    for (size_t I = 0; I < N; ++I)
    {
        *Fields[I] = Values[I];
    }
    return true;
}

// Writes six decimals, so 0.1234567 comes back from a round trip as 0.123457. A vector of 1, 2 and
// 3 gives "(X=1.000000,Y=2.000000,Z=3.000000)", which ImportFields accepts.
template <size_t N> std::string ExportFields(const char* const (&Names)[N], const double (&Values)[N])
{
    std::string Out = "(";
    for (size_t I = 0; I < N; ++I)
    {
        char Buffer[64];
        std::snprintf(Buffer, sizeof(Buffer), "%s%s=%.6f", I ? "," : "", Names[I], Values[I]);
        Out += Buffer;
    }
    return Out + ")";
}

// The order of the names must match the order in which the wrappers below pass their values and
// addresses; a mismatch would compile and swap components. Matching is case-sensitive.
constexpr const char* VectorNames[] = {"X", "Y", "Z"};
constexpr const char* Vector2DNames[] = {"X", "Y"};
constexpr const char* RotatorNames[] = {"Pitch", "Yaw", "Roll"};
constexpr const char* QuatNames[] = {"X", "Y", "Z", "W"};

std::string ExportVector(const void* V)
{
    const auto& Vec = *static_cast<const FVector*>(V);
    return ExportFields(VectorNames, {Vec.X, Vec.Y, Vec.Z});
}
bool ImportVector(std::string_view Text, void* V)
{
    auto& Vec = *static_cast<FVector*>(V);
    return ImportFields(Text, VectorNames, {&Vec.X, &Vec.Y, &Vec.Z});
}
std::string ExportVector2D(const void* V)
{
    const auto& Vec = *static_cast<const FVector2D*>(V);
    return ExportFields(Vector2DNames, {Vec.X, Vec.Y});
}
bool ImportVector2D(std::string_view Text, void* V)
{
    auto& Vec = *static_cast<FVector2D*>(V);
    return ImportFields(Text, Vector2DNames, {&Vec.X, &Vec.Y});
}
std::string ExportRotator(const void* V)
{
    const auto& R = *static_cast<const FRotator*>(V);
    return ExportFields(RotatorNames, {R.Pitch, R.Yaw, R.Roll});
}
bool ImportRotator(std::string_view Text, void* V)
{
    auto& R = *static_cast<FRotator*>(V);
    return ImportFields(Text, RotatorNames, {&R.Pitch, &R.Yaw, &R.Roll});
}
std::string ExportQuat(const void* V)
{
    const auto& Q = *static_cast<const FQuat*>(V);
    return ExportFields(QuatNames, {Q.X, Q.Y, Q.Z, Q.W});
}
// The rotation is written as pitch, yaw and roll, not as a quaternion. The nested brackets contain
// commas, at which ImportFields would split, so it cannot read this form.
std::string ExportTransform(const void* V)
{
    const auto& T = *static_cast<const FTransform*>(V);
    const FVector L = T.GetLocation();
    const FRotator R = T.Rotator();
    const FVector S = T.GetScale3D();
    return "(Rotation=" + ExportRotator(&R) + ",Translation=" + ExportVector(&L) + ",Scale3D=" + ExportVector(&S) + ")";
}
} // namespace

// The quaternion and the transform pass null for the importer: they can be written as text but not
// read back through it.
IMPLEMENT_STRUCT(FVector, "/Script/CoreUObject", &ExportVector, &ImportVector)
IMPLEMENT_STRUCT(FVector2D, "/Script/CoreUObject", &ExportVector2D, &ImportVector2D)
IMPLEMENT_STRUCT(FRotator, "/Script/CoreUObject", &ExportRotator, &ImportRotator)
IMPLEMENT_STRUCT(FQuat, "/Script/CoreUObject", &ExportQuat, nullptr)
IMPLEMENT_STRUCT(FTransform, "/Script/CoreUObject", &ExportTransform, nullptr)
