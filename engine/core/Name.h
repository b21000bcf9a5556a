#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// An interned name: two names compare and hash by their index in the process-wide name table.
// Comparison is case-sensitive; the empty string is NAME_None (index 0).
class FName
{
public:
    FName() = default;
    FName(const char* Text) : FName(std::string_view(Text ? Text : "")) {}
    FName(const std::string& Text) : FName(std::string_view(Text)) {}
    explicit FName(std::string_view Text);

    const std::string& ToString() const;
    const char* c_str() const { return ToString().c_str(); }
    uint32_t GetIndex() const { return Index; }
    bool IsNone() const { return Index == 0; }

    friend bool operator==(FName A, FName B) { return A.Index == B.Index; }
    friend bool operator!=(FName A, FName B) { return A.Index != B.Index; }
    // Orders by interning order, not alphabetically.
    friend bool operator<(FName A, FName B) { return A.Index < B.Index; }

private:
    uint32_t Index = 0;
};

inline const FName NAME_None;

template <>
struct std::hash<FName>
{
    size_t operator()(FName Name) const noexcept { return std::hash<uint32_t>()(Name.GetIndex()); }
};
