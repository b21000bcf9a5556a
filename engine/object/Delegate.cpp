/*
 * Binds reflected functions to weakly held objects, singly or in a list, and calls them through
 * ProcessEvent. Binding checks the object, the function and its parameters up front, so a
 * broadcast does not look functions up or compare parameters again. A broadcast walks the list by
 * index while listeners may change it, so removal blanks an entry in place and Compact erases the
 * blanks once no broadcast is running. An entry with no function name is such a blank, and
 * searches and calls skip it.
 */
#include "object/Delegate.h"

#include "core/Log.h"
#include "object/Object.h"
#include "object/ObjectObserver.h"

DEFINE_LOG_CATEGORY_STATIC(LogDelegate);

bool FMulticastScriptDelegate::Add(UObject* Object, FName FunctionName, const UFunction* Signature)
{
    if (!IsValid(Object))
    {
        UE_LOG(LogDelegate, Warning, "cannot bind %s: no valid object", FunctionName.c_str());
        return false;
    }
    UFunction* Function = Object->FindFunction(FunctionName);
    if (!Function)
    {
        UE_LOG(LogDelegate, Warning, "cannot bind %s: %s has no such function", FunctionName.c_str(),
               Object->GetClass()->GetName().c_str());
        return false;
    }
    // A null Signature counts as compatible, so the message below can rely on having one.
    if (!Function->IsSignatureCompatibleWith(Signature))
    {
        UE_LOG(LogDelegate, Warning, "cannot bind %s.%s: its parameters do not match %s",
               Object->GetClass()->GetName().c_str(), FunctionName.c_str(), Signature->GetName().c_str());
        return false;
    }
    InvocationList.Add({TWeakObjectPtr<UObject>(Object), FunctionName, Function});
    return true;
}

bool FScriptDelegate::BindUFunction(UObject* Object, FName FunctionName, bool (*Accepts)(const UFunction*))
{
    Unbind();
    if (!IsValid(Object))
    {
        UE_LOG(LogDelegate, Warning, "cannot bind %s: no valid object", FunctionName.c_str());
        return false;
    }
    UFunction* Function = Object->FindFunction(FunctionName);
    // Function is tested first, so Accepts is not called with null.
    if (!Function || (Accepts && !Accepts(Function)))
    {
        UE_LOG(LogDelegate, Warning, "cannot bind %s.%s: %s", Object->GetClass()->GetName().c_str(),
               FunctionName.c_str(), Function ? "its parameters do not fit" : "no such function");
        return false;
    }
    Binding = {TWeakObjectPtr<UObject>(Object), FunctionName, Function};
    return true;
}

void FScriptDelegate::ProcessDelegate(void* Parms) const
{
    if (UObject* Object = Binding.Object.Get(); Object && Binding.Function)
    {
        Object->ProcessEvent(Binding.Function, Parms);
    }
}

// A pair already in the list counts as success and returns before Signature is checked.
bool FMulticastScriptDelegate::AddUnique(UObject* Object, FName FunctionName, const UFunction* Signature)
{
    if (Contains(Object, FunctionName))
    {
        return true;
    }
    return Add(Object, FunctionName, Signature);
}

// The result points into InvocationList, so adding or compacting can leave it dangling.
const FScriptDelegateBinding* FMulticastScriptDelegate::FindBinding(const UObject* Object, FName FunctionName) const
{
    for (const FScriptDelegateBinding& B : InvocationList)
    {
        if (!B.FunctionName.IsNone() && B.FunctionName == FunctionName && B.Object.HasSameIndexAndSerialNumber(Object))
        {
            return &B;
        }
    }
    return nullptr;
}

bool FMulticastScriptDelegate::Contains(const UObject* Object, FName FunctionName) const
{
    return Object && FindBinding(Object, FunctionName) != nullptr;
}

// Drops just the first match, so a pair added twice needs two calls.
void FMulticastScriptDelegate::Remove(const UObject* Object, FName FunctionName)
{
    for (FScriptDelegateBinding& B : InvocationList)
    {
        if (!B.FunctionName.IsNone() && B.FunctionName == FunctionName && B.Object.HasSameIndexAndSerialNumber(Object))
        {
            // Blanked rather than erased: erasing would shift later entries under a running
            // broadcast, which would then skip one.
            B = FScriptDelegateBinding();
            bNeedsCompaction = true;
            break;
        }
    }
    Compact();
}

void FMulticastScriptDelegate::RemoveAll(const UObject* Object)
{
    for (FScriptDelegateBinding& B : InvocationList)
    {
        if (B.Object.HasSameIndexAndSerialNumber(Object))
        {
            B = FScriptDelegateBinding();
            bNeedsCompaction = true;
        }
    }
    Compact();
}

void FMulticastScriptDelegate::Clear()
{
    for (FScriptDelegateBinding& B : InvocationList)
    {
        B = FScriptDelegateBinding();
    }
    bNeedsCompaction = true;
    Compact();
}

bool FMulticastScriptDelegate::IsBound() const
{
    for (const FScriptDelegateBinding& B : InvocationList)
    {
        if (!B.FunctionName.IsNone() && B.Object.IsValid())
        {
            return true;
        }
    }
    return false;
}

TArray<FScriptDelegateBinding> FMulticastScriptDelegate::GetAllBindings() const
{
    TArray<FScriptDelegateBinding> Out;
    for (const FScriptDelegateBinding& B : InvocationList)
    {
        if (!B.FunctionName.IsNone() && B.Object.IsValid())
        {
            Out.Add(B);
        }
    }
    return Out;
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms, const UFunction* Signature) const
{
    if (ObjectObservers::GAnyObserver)
    {
        ObjectObservers::NotifyBroadcast(*this, Signature, Parms);
    }
    // A count rather than a flag: a listener may broadcast this delegate again, and when that
    // inner call ends, taking the depth from 2 to 1, it must not compact the list the outer one is
    // still walking.
    ++BroadcastDepth;
    // Bindings added during the broadcast lie past Count and wait for the next one.
    const int32 Count = InvocationList.Num();
    for (int32 I = 0; I < Count; ++I)
    {
        // Copied: a listener may add bindings, which can move the list.
        const FScriptDelegateBinding Binding = InvocationList[size_t(I)];
        // With a Count of 3, if the listener in slot 0 removes the one in slot 1, slot 1 is blank
        // here, slot 2 still runs, and the Compact below leaves two entries.
        if (Binding.FunctionName.IsNone())
        {
            continue;
        }
        if (UObject* Object = Binding.Object.Get())
        {
            Object->ProcessEvent(Binding.Function, Parms);
        }
    }
    --BroadcastDepth;
    Compact();
}

void FMulticastScriptDelegate::RemoveStaleBindings()
{
    for (FScriptDelegateBinding& B : InvocationList)
    {
        if (!B.FunctionName.IsNone() && !B.Object.IsValid())
        {
            B = FScriptDelegateBinding();
            bNeedsCompaction = true;
        }
    }
    Compact();
}

// Const because ProcessMulticastDelegate is const and calls it; the fields it changes are mutable.
// During a broadcast the flag stays set, so the outermost one does the erasing when it ends.
void FMulticastScriptDelegate::Compact() const
{
    if (BroadcastDepth > 0 || !bNeedsCompaction)
    {
        return;
    }
    std::erase_if(InvocationList, [](const FScriptDelegateBinding& B) { return B.FunctionName.IsNone(); });
    bNeedsCompaction = false;
}
