#pragma once

#include "content/json/ContentValue.h"
#include "content/json/PropertyPath.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UFunction;
class UObject;

// What an action runs against.
struct FActionContext
{
    UObject* Self = nullptr;          // the object whose event runs (or the actor a script names)
    const void* EventParms = nullptr; // the event's parameter block
    const std::function<UObject*(FName)>* FindActor = nullptr;
    // Told of the function a Call action ran, with its parameter block (the result last), right after the call.
    const std::function<void(const UFunction& Function, const void* Parms)>* OnCalled = nullptr;
    const std::function<const void*(FName, const FProperty*)>* FindResult = nullptr; // see FValueContext
};

// One thing that content does: set a reflected property, call a reflected function with arguments, raise a
// delegate property, or write a line. Each may act on an object reached from Self by a path ("on"). A line goes to
// the print sink (UGameInstance::SetPrintSink) of the game instance the object plays in: its world's, else the one
// its outers lead to; without one, it is logged under LogBlueprintUserMessages as "Object: text".
class FContentAction
{
  public:
    enum class EKind : uint8_t
    {
        Set,
        Call,
        Raise,
        Trace,
    };

    // Runs on the object "on" leads to from Root; does nothing when that path reaches None, and skips, with a logged
    // line, when Root or the object reached is not of the class the action was read for.
    void Run(UObject* Root, const FActionContext& Context) const;
    EKind GetKind() const { return Kind; }
    FName GetName() const { return Name; }
    // The called function as declared, or the raised delegate's signature; null for Set and Trace.
    const UFunction* GetSignature() const { return Signature; }

  private:
    friend bool ReadContentAction(FContentReader&, const FJsonNode&, const UClass*, const FValueScope&,
                                  const std::vector<std::string_view>&, FContentAction&);
    struct FArgument
    {
        int32 ParamIndex = 0; // in the function's or signature's parameters
        FContentValue Value;
    };

    EKind Kind = EKind::Trace;
    FPropertyPath Target; // from Root to the object acted on (and, for Set, the property)
    // What the root and the object acted on were checked to be when the action was read; at play a name may come
    // to mean an object of another class, which the action then skips.
    const UClass* RootClass = nullptr;
    const UClass* TargetClass = nullptr;
    FName Name; // the function or delegate property
    const FProperty* Delegate = nullptr;
    const UFunction* Signature = nullptr; // the called function (declared) or the delegate's signature
    std::vector<FArgument> Arguments;
    FContentValue Value; // for Set
    std::string Text;    // for Trace
};

// Reads one action: {"set": "Path.To.Property", "value": V}, {"call": "Function", "args": {...}},
// {"raise": "DelegateProperty", "args": {...}} or {"trace": "text"}, each with an optional "on": "Path.To.Object"
// from the root. RootClass is what the root is known to be; ExtraKeys are other keys the caller reads itself.
// Functions must be callable from content, delegates raisable by it, properties visible and writable to it.
bool ReadContentAction(FContentReader& Reader, const FJsonNode& Node, const UClass* RootClass, const FValueScope& Scope,
                       const std::vector<std::string_view>& ExtraKeys, FContentAction& Out);

// A list of actions run in order: the body of an event implemented by content.
struct FContentActionList
{
    std::vector<FContentAction> Actions;

    // Runs every action on Self with the event's parameter block. Bodies that run inside one another deeper than
    // a fixed limit (64: content calling itself without end) are skipped, and that is logged once per event. The
    // actions run for one event raised from native code (10000), and in one frame of a world (100000), are bounded
    // too: past the bound the rest is skipped, with one logged line.
    //
    // The depth and the counts are those of Self's world (UWorld::GetScriptExecutionState), so content in one
    // world never spends or cuts another's: a body on an object of another world, run from inside this one,
    // begins an event of its own there. A body on an object outside any world (made on its own, a class default)
    // run from inside another body spends from that body's state; run from native code, it spends from one state
    // that such objects share, without a frame budget.
    void Run(UObject* Self, const void* EventParms) const;
};
