/*
 * Gives the standard vector the engine's int32 counts and indices, with -1 for an item not found,
 * and packs an enumeration into one byte. TArray derives publicly from the vector, so iterators
 * and standard algorithms work on it directly.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using int32 = int32_t;
using uint8 = uint8_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;

using FString = std::string;

// A growable array with the engine's spelling of the common operations.
template <typename T> class TArray : public std::vector<T>
{
  public:
    using std::vector<T>::vector;

    int32 Num() const { return int32(this->size()); }
    bool IsEmpty() const { return this->empty(); }
    // Refuses the -1 that Find returns for a missing item.
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
    int32 Add(const T& Item)
    {
        this->push_back(Item);
        return Num() - 1;
    }
    // Searches linearly with ==, so the cost grows with the array.
    int32 AddUnique(const T& Item)
    {
        const int32 Found = Find(Item);
        return Found >= 0 ? Found : Add(Item);
    }
    int32 Find(const T& Item) const
    {
        auto It = std::find(this->begin(), this->end(), Item);
        return It == this->end() ? -1 : int32(It - this->begin());
    }
    bool Contains(const T& Item) const { return Find(Item) >= 0; }
    // Removes every element equal to Item; returns how many were removed.
    int32 Remove(const T& Item)
    {
        const auto Before = this->size();
        // Moves the kept elements forward in order, then cuts the tail: removing 1 from 1,2,1,3
        // leaves 2,3 and returns 2.
        this->erase(std::remove(this->begin(), this->end(), Item), this->end());
        return int32(Before - this->size());
    }
    // Index must be valid; later elements move down by one.
    void RemoveAt(int32 Index) { this->erase(this->begin() + Index); }
    void Empty() { this->clear(); }
    // The array must not be empty.
    T& Last() { return this->back(); }
    const T& Last() const { return this->back(); }
};

// A plain enumeration stored in one byte.
template <typename TEnum> class TEnumAsByte
{
  public:
    TEnumAsByte() = default;
    // Keeps only the low eight bits, so the enumeration's values must lie within 0 to 255.
    TEnumAsByte(TEnum InValue) : Value(uint8(InValue)) {}
    operator TEnum() const { return TEnum(Value); }
    TEnum GetValue() const { return TEnum(Value); }
    bool operator==(TEnum Other) const { return Value == uint8(Other); }

  private:
    uint8 Value = 0;
};
