/*
 * Makes, names, tracks and destroys objects. StaticConstructObject takes a block from ObjectMemory
 * and pushes an initializer on a per-thread stack, from which the UObject constructor reads its
 * class, name, outer and flags before claiming a slot in the shared table. The slot's index and
 * serial number together let a weak reference notice that its object is gone. MarkAsGarbage flags
 * and counts an object; CollectGarbage later spreads the mark to inner objects, clears the
 * survivors' references, then destroys the whole batch. The destructor gives back the slot, the
 * collector the memory.
 */
#include "object/Object.h"

#include "core/BlockPool.h"
#include "core/Log.h"
#include "object/Delegate.h"
#include "object/ObjectObserver.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <unordered_map>

DEFINE_LOG_CATEGORY_STATIC(LogObject);

namespace
{
struct FObjectSlot
{
    UObject* Object = nullptr;
    // Starts at 1, so the 0 that GetSerialNumber returns for an index out of range does not match
    // a fresh slot.
    int32 SerialNumber = 1;
};

struct FObjectTableData
{
    std::vector<FObjectSlot> Slots;
    std::vector<int32> FreeSlots;
    int32 NumLive = 0;
    int32 PendingGarbage = 0;
    std::unordered_map<const UClass*, int32> NameCounters;
    std::vector<UObject*> GarbageScratch; // kept between collections, so that one allocates only to grow it
};

FObjectTableData& TableData()
{
    // Built on first use, so an object made during another file's static initialisation still
    // finds a table.
    static FObjectTableData Data;
    return Data;
}

// A stack because constructions nest: a constructor that creates a sub-object pushes a second
// initializer, and popping it makes the owner's current again.
thread_local std::vector<const FObjectInitializer*> InitializerStack;

// The memory of collected objects, kept for the objects made after them.
constinit FBlockPool ObjectMemory;

size_t ObjectAlignment(const UClass* Class)
{
    // Raised to at least the alignment of std::max_align_t: where that is 16, a class asking for 4
    // gets 16 and one asking for 32 keeps 32.
    return size_t(std::max(Class->GetMinAlignment(), int32(alignof(std::max_align_t))));
}
} // namespace

int32 FObjectTable::Allocate(UObject* Object)
{
    FObjectTableData& T = TableData();
    int32 Index;
    if (!T.FreeSlots.empty())
    {
        // The slot freed last is reused first, and it keeps the serial number that Free raised.
        // Index order is therefore not creation order.
        Index = T.FreeSlots.back();
        T.FreeSlots.pop_back();
    }
    else
    {
        Index = int32(T.Slots.size());
        T.Slots.emplace_back();
    }
    T.Slots[size_t(Index)].Object = Object;
    ++T.NumLive;
    return Index;
}

void FObjectTable::Free(int32 Index)
{
    FObjectTableData& T = TableData();
    FObjectSlot& Slot = T.Slots[size_t(Index)];
    Slot.Object = nullptr;
    // Outdates every weak reference to the old object. If slot 5 had serial 1, a reference holding
    // (5, 1) stops resolving even after a new object takes slot 5 with serial 2.
    ++Slot.SerialNumber;
    T.FreeSlots.push_back(Index);
    --T.NumLive;
}

int32 FObjectTable::GetSerialNumber(int32 Index)
{
    const FObjectTableData& T = TableData();
    return Index >= 0 && size_t(Index) < T.Slots.size() ? T.Slots[size_t(Index)].SerialNumber : 0;
}

UObject* FObjectTable::Resolve(int32 Index, int32 SerialNumber)
{
    const FObjectTableData& T = TableData();
    if (Index < 0 || size_t(Index) >= T.Slots.size())
    {
        return nullptr;
    }
    const FObjectSlot& Slot = T.Slots[size_t(Index)];
    // A matching serial is not enough: an object marked as garbage keeps its slot and serial until
    // it is destroyed, yet must already read as null.
    if (Slot.SerialNumber != SerialNumber || !Slot.Object || Slot.Object->IsGarbage())
    {
        return nullptr;
    }
    return Slot.Object;
}

// Unlike Resolve, this checks neither serial nor garbage flag, so it can return an object awaiting
// collection. A free slot or an index out of range gives null.
UObject* FObjectTable::GetObjectAt(int32 Index)
{
    const FObjectTableData& T = TableData();
    return Index >= 0 && size_t(Index) < T.Slots.size() ? T.Slots[size_t(Index)].Object : nullptr;
}

// Counts free slots too, which makes it the upper bound for walking indices with GetObjectAt;
// NumLive counts occupied slots only.
int32 FObjectTable::Capacity()
{
    return int32(TableData().Slots.size());
}
int32 FObjectTable::NumLive()
{
    return TableData().NumLive;
}

int32 GetObjectInternalIndex(const UObject* Object)
{
    return Object->GetUniqueID();
}

const FObjectInitializer* FObjectInitializer::Get()
{
    return InitializerStack.empty() ? nullptr : InitializerStack.back();
}

IMPLEMENT_CLASS(UObject, "/Script/CoreUObject", nullptr, CLASS_None) {}

UObject::UObject()
{
    const FObjectInitializer* Initializer = FObjectInitializer::Get();
    // Comparing the address as well catches an object built directly inside another object's
    // constructor, where the stack is not empty but its top belongs to the owner.
    if (!Initializer || Initializer->Obj != this)
    {
        Reflection::Fail("an object was constructed outside NewObject");
    }
    ClassPrivate = Initializer->Class;
    NamePrivate = Initializer->Name;
    OuterPrivate = Initializer->Outer;
    ObjectFlags = Initializer->Flags;
    InternalIndex = FObjectTable::Allocate(this);
}

// The argument is ignored: the delegated constructor reads the top of the stack, so both
// constructors apply the same check.
UObject::UObject(const FObjectInitializer&) : UObject() {}

UObject::~UObject()
{
    FObjectTable::Free(InternalIndex);
}

std::string UObject::GetPathName() const
{
    // Recurses to the outermost object first: Mesh inside Door inside Map gives "Map.Door.Mesh".
    return OuterPrivate ? OuterPrivate->GetPathName() + "." + GetName() : GetName();
}

// Use this rather than SetFlags(RF_Garbage): CollectGarbage returns at once while the count is
// zero, so a bare flag would not start a collection. The test keeps a second call from counting
// the object twice.
void UObject::MarkAsGarbage()
{
    if (!IsGarbage())
    {
        SetFlags(RF_Garbage);
        ++TableData().PendingGarbage;
    }
}

UWorld* UObject::GetWorld() const
{
    // Climbs the outers until an override of GetWorld answers or the chain ends.
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    if (!Function)
    {
        UE_LOG(LogObject, Warning, "%s has no function %s", ClassPrivate ? ClassPrivate->GetName().c_str() : "?",
               Name.c_str());
    }
    // Still null when the lookup failed; the check only logs, so the caller has to handle it.
    return Function;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (Function && AcceptsFunction(*Function))
    {
        InvokeAccepted(*Function, Parms);
    }
}

// Needs a function with an owner class. AcceptsFunction ensures that by accepting functions
// without one before it gets here.
void UObject::LogRefusedFunction(const UFunction& Function) const
{
    UE_LOG(LogObject, Warning, "%s is not a %s: %s not called", GetName().c_str(),
           Function.GetOwnerClass()->GetName().c_str(), Function.GetName().c_str());
}

UObject* UObject::CreateDefaultSubobject(FName Name, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                         bool bIsRequired, bool bTransient)
{
    const FObjectInitializer* Initializer = FObjectInitializer::Get();
    UClass* Class = ClassToCreateByDefault;
    // Only the object whose constructor is running on this thread passes, because the replacement
    // classes live in its initializer.
    if (Initializer && Initializer->Obj == this)
    {
        // The first entry for a name wins. A derived constructor adds its entry before its base
        // constructor runs, so the most derived class decides.
        if (UClass* Override = Initializer->FindSubobjectClassOverride(Name))
        {
            if (Override->IsChildOf(ReturnType))
            {
                Class = Override;
            }
            else
            {
                // An unsuitable replacement is logged and dropped, and the sub-object is still
                // made with the default class.
                UE_LOG(LogObject, Error, "%s: the class %s given for sub-object %s is not a %s", GetName().c_str(),
                       Override->GetName().c_str(), Name.c_str(), ReturnType->GetName().c_str());
            }
        }
    }
    else
    {
        UE_LOG(LogObject, Error, "%s: sub-object %s can only be created in the constructor", GetName().c_str(),
               Name.c_str());
        return nullptr;
    }
    (void)bIsRequired;
    EObjectFlags Flags = RF_DefaultSubObject;
    if (bTransient)
    {
        Flags = Flags | RF_Transient;
    }
    return StaticConstructObject(Class, this, Name, Flags);
}

void LogNewObjectWrongClass(const UClass* Class, const UClass* Base)
{
    UE_LOG(LogObject, Error, "NewObject: %s is not a %s", Class->GetName().c_str(), Base->GetName().c_str());
}

FName MakeObjectName(std::string_view ClassName, int32 Number)
{
    // Formatted in place: only a name the table has not seen allocates, to keep it.
    char Text[256];
    constexpr size_t NumberRoom = 12; // "_" and a 32-bit number with its sign
    // The limit is 256 - 12 = 244 characters; a longer class name takes the allocating path and
    // yields the same form of name.
    if (ClassName.size() > sizeof(Text) - NumberRoom)
    {
        return FName(std::string(ClassName) + "_" + std::to_string(Number));
    }
    char* End = std::copy(ClassName.begin(), ClassName.end(), Text);
    *End++ = '_';
    End = std::to_chars(End, Text + sizeof(Text), Number).ptr;
    return FName(std::string_view(Text, size_t(End - Text)));
}

int64 GetObjectMemorySystemAllocations()
{
    return ObjectMemory.GetSystemAllocations();
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    if (!Class)
    {
        UE_LOG(LogObject, Error, "NewObject: no class given");
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogObject, Error, "NewObject: %s is abstract", Class->GetName().c_str());
        return nullptr;
    }
    // A class with ClassWithin set needs an outer of that class, so a null outer is refused too.
    if (Class->ClassWithin && (!Outer || !Outer->IsA(Class->ClassWithin)))
    {
        UE_LOG(LogObject, Error, "NewObject: an object of %s must be inside a %s", Class->GetName().c_str(),
               Class->ClassWithin->GetName().c_str());
        return nullptr;
    }
    if (Name.IsNone())
    {
        // The counter is per class and rises after use, so the first unnamed object gets "_0". It
        // does not go down when objects die.
        Name = MakeObjectName(Class->GetName(), TableData().NameCounters[Class]++);
    }
    // Not cleared: every member has its own initialiser.
    void* Memory = ObjectMemory.Allocate(size_t(Class->GetPropertiesSize()), ObjectAlignment(Class));
    // No object exists here yet. The address only identifies the one being built, and the UObject
    // constructor compares it with its own this.
    UObject* Object = static_cast<UObject*>(Memory);
    {
        FObjectInitializer Initializer(Object, Class, Name, Outer, Flags);
        // The stack holds a pointer to a local, so the pop has to come before this block ends.
        InitializerStack.push_back(&Initializer);
        // The constructor comes from the native class, while the initializer and the block's size
        // come from Class itself. A content class thus runs native code but keeps its own
        // identity.
        Class->GetNativeClass()->ClassConstructor(Initializer);
        InitializerStack.pop_back();
    }
    // Follows the constructor so that content defaults overwrite native ones. The initializer is
    // already popped, so PostInitProperties can no longer create default sub-objects.
    Class->ApplyContentDefaults(Object);
    Object->PostInitProperties();
    return Object;
}

bool IsValid(const UObject* Object)
{
    // Either flag alone makes the object invalid.
    return Object && !Object->HasAnyFlags(RF_Garbage | RF_BeginDestroyed);
}

int32 GetPendingGarbageCount()
{
    return TableData().PendingGarbage;
}

namespace
{
bool IsGarbageObject(const UObject* Object)
{
    return Object && Object->IsGarbage();
}

// Run on survivors only, before anything is destroyed, because it reads the flags of the objects
// referred to.
void ClearReferences(UObject* Object)
{
    for (const FProperty* Property : Object->GetClass()->GetReferenceProperties())
    {
        void* Value = const_cast<FProperty*>(Property)->ContainerPtrToValuePtr(Object);
        if (auto* ObjectProperty = CastField<FObjectProperty>(Property))
        {
            (void)ObjectProperty;
            if (IsGarbageObject(FObjectProperty::GetObjectPropertyValue(Value)))
            {
                FObjectProperty::SetObjectPropertyValue(Value, nullptr);
            }
        }
        else if (auto* ArrayProperty = CastField<FArrayProperty>(Property))
        {
            const int32 Count = ArrayProperty->Num(Value);
            for (int32 I = 0; I < Count; ++I)
            {
                void* Element = ArrayProperty->GetElement(Value, I);
                if (IsGarbageObject(FObjectProperty::GetObjectPropertyValue(Element)))
                {
                    // Nulled in place: the array keeps its length and the other elements their
                    // indices.
                    FObjectProperty::SetObjectPropertyValue(Element, nullptr);
                }
            }
        }
        else if (CastField<FMulticastInlineDelegateProperty>(Property))
        {
            static_cast<FMulticastScriptDelegate*>(Value)->RemoveStaleBindings();
        }
    }
}
} // namespace

void CollectGarbage()
{
    FObjectTableData& T = TableData();
    if (T.PendingGarbage == 0)
    {
        return;
    }
    // Objects inside garbage are garbage too.
    bool bChanged = true;
    // Repeats until a pass marks nothing, since an inner object may sit in an earlier slot than
    // its outer. With C in B in garbage A and slots ordered C, B, A, the first pass marks B, the
    // second C, and the third ends the loop.
    while (bChanged)
    {
        bChanged = false;
        for (const FObjectSlot& Slot : T.Slots)
        {
            UObject* Object = Slot.Object;
            if (Object && !Object->IsGarbage() && Object->GetOuter() && Object->GetOuter()->IsGarbage())
            {
                Object->MarkAsGarbage();
                bChanged = true;
            }
        }
    }
    // Taken out while in use: a destructor that collects again starts from an empty list of its own.
    std::vector<UObject*> Garbage = std::move(T.GarbageScratch);
    Garbage.clear();
    for (const FObjectSlot& Slot : T.Slots)
    {
        if (Slot.Object)
        {
            if (Slot.Object->IsGarbage())
            {
                Garbage.push_back(Slot.Object);
            }
            else
            {
                ClearReferences(Slot.Object);
            }
        }
    }
    // A separate loop, so that each BeginDestroy runs before this loop's first destructor and can
    // still reach other objects of the batch.
    for (UObject* Object : Garbage)
    {
        Object->BeginDestroy();
    }
    for (UObject* Object : Garbage)
    {
        // The destructor is virtual, so derived parts are destroyed first and ~UObject frees the
        // slot last. The block goes back to the pool only after that.
        Object->~UObject();
        ObjectMemory.Free(Object);
    }
    T.PendingGarbage = 0;
    Garbage.clear();
    // Keeps whichever list has the larger capacity for the next collection.
    if (Garbage.capacity() > T.GarbageScratch.capacity())
    {
        T.GarbageScratch = std::move(Garbage);
    }
}
