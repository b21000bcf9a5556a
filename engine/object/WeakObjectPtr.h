#pragma once

#include "object/Containers.h"

class UObject;

// The global table of live objects. Each slot has a serial number that changes when the slot is freed, so an
// (index, serial) pair names one object for ever and reads null once that object is gone.
class FObjectTable
{
  public:
    static int32 Allocate(UObject* Object);
    static void Free(int32 Index);
    static int32 GetSerialNumber(int32 Index);
    // The object in the slot when the serial matches and the object is not garbage; null otherwise.
    static UObject* Resolve(int32 Index, int32 SerialNumber);
    static UObject* GetObjectAt(int32 Index);
    static int32 Capacity();
    static int32 NumLive();
};

// A reference that does not keep its target alive and reads null once the target is destroyed.
template <typename T = UObject> class TWeakObjectPtr
{
  public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    template <typename U> TWeakObjectPtr(U* Object)
    {
        Assign(static_cast<const UObject*>(static_cast<const T*>(Object)));
    }
    template <typename U>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other)
        : ObjectIndex(Other.ObjectIndex), ObjectSerialNumber(Other.ObjectSerialNumber)
    {
        static_assert(std::is_convertible_v<U*, T*>);
    }
    template <typename U> TWeakObjectPtr& operator=(U* Object)
    {
        Assign(static_cast<const UObject*>(static_cast<const T*>(Object)));
        return *this;
    }

    T* Get() const { return static_cast<T*>(FObjectTable::Resolve(ObjectIndex, ObjectSerialNumber)); }
    bool IsValid() const { return Get() != nullptr; }
    // True when this never named an object (as opposed to naming one that is gone).
    bool IsExplicitlyNull() const { return ObjectIndex < 0; }
    void Reset()
    {
        ObjectIndex = -1;
        ObjectSerialNumber = 0;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return IsValid(); }

    // Two weak pointers are equal when they name the same object, whether or not it still lives.
    template <typename U> bool operator==(const TWeakObjectPtr<U>& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
    }
    bool HasSameIndexAndSerialNumber(const UObject* Object) const;

  private:
    template <typename U> friend class TWeakObjectPtr;
    void Assign(const UObject* Object);

    int32 ObjectIndex = -1;
    int32 ObjectSerialNumber = 0;
};

int32 GetObjectInternalIndex(const UObject* Object);

template <typename T> void TWeakObjectPtr<T>::Assign(const UObject* Object)
{
    if (!Object)
    {
        Reset();
        return;
    }
    ObjectIndex = GetObjectInternalIndex(Object);
    ObjectSerialNumber = FObjectTable::GetSerialNumber(ObjectIndex);
}

template <typename T> bool TWeakObjectPtr<T>::HasSameIndexAndSerialNumber(const UObject* Object) const
{
    return Object && ObjectIndex == GetObjectInternalIndex(Object) &&
           ObjectSerialNumber == FObjectTable::GetSerialNumber(ObjectIndex);
}
