#include "content/json/ContentActions.h"

#include "content/json/ContentNames.h"
#include "core/Log.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "object/Delegate.h"
#include "object/Object.h"
#include "object/ParamBlock.h"

DEFINE_LOG_CATEGORY_STATIC(LogBlueprintUserMessages);
DEFINE_LOG_CATEGORY_STATIC(LogContentActions);

namespace
{
// Nested content bodies deeper than this are taken for content calling itself without end.
constexpr int32 MaxBodyDepth = 64;
// Content that calls events from events may fan out without nesting deep (each calling two others): the actions
// run for one event raised from native code, and for one frame of a world, are bounded.
constexpr int64 MaxActionsPerEvent = 10000;
constexpr int64 MaxActionsPerFrame = 100000;

// The state of bodies on objects outside any world, run from native code. Without a frame there is only the
// event's budget and depth, which start again with each event, so nothing of one event reaches the next.
FScriptExecutionState& WorldlessState()
{
    static FScriptExecutionState State;
    return State;
}

// The state of the innermost body running, null between events. A body on an object outside any world, run from
// inside another body, spends from that one's state: else a world's content could run a fresh event's budget,
// with no frame to bound it, for each of its own actions.
FScriptExecutionState* GRunningState = nullptr;

// The state a body on Self spends from, and whether that is a world's, which counts in the world's frame.
FScriptExecutionState& StateFor(UWorld* World, bool& bOutInWorld)
{
    if (World)
    {
        bOutInWorld = true;
        return World->GetScriptExecutionState();
    }
    FScriptExecutionState& State = GRunningState ? *GRunningState : WorldlessState();
    bOutInWorld = &State != &WorldlessState();
    return State;
}

// Starts the budget of an event raised from native code, and of a new frame when the world's frame has changed.
void BeginOutermostBody(FScriptExecutionState& State, const UWorld* World)
{
    State.ActionsInEvent = 0;
    State.bEventSpent = false;
    State.bDepthLogged = false;
    if (World && World->GetFrameNumber() != State.FrameNumber)
    {
        State.FrameNumber = World->GetFrameNumber();
        State.ActionsInFrame = 0;
        State.bFrameSpent = false;
    }
}

// Counts one action; false, logged once per event (and once per frame), when the budget is spent. Only a world's
// bodies count in a frame.
bool SpendAction(FScriptExecutionState& State, bool bInWorld, const UObject* Self)
{
    if (State.bEventSpent || (bInWorld && State.bFrameSpent))
    {
        return false;
    }
    State.bEventSpent = State.ActionsInEvent >= MaxActionsPerEvent;
    State.bFrameSpent = !State.bEventSpent && bInWorld && State.ActionsInFrame >= MaxActionsPerFrame;
    if (!State.bFrameSpent && !State.bEventSpent)
    {
        ++State.ActionsInEvent;
        State.ActionsInFrame += bInWorld ? 1 : 0;
        return true;
    }
    const std::string Name = Self ? Self->GetName() : std::string("None");
    if (State.bEventSpent)
    {
        UE_LOG(LogContentActions, Error, "%s: content ran more than %lld actions for one event; the rest is skipped",
               Name.c_str(), static_cast<long long>(MaxActionsPerEvent));
    }
    else
    {
        UE_LOG(LogContentActions, Error,
               "%s: content ran more than %lld actions in one frame; its events do nothing more this frame",
               Name.c_str(), static_cast<long long>(MaxActionsPerFrame));
    }
    return false;
}

// The game instance Object plays in: its world's, else the one its outers lead to. That covers a game instance's
// own objects while no world is open, and an actor already taken out of its world.
const UGameInstance* GameInstanceOf(const UObject* Object)
{
    if (const UWorld* World = Object ? Object->GetWorld() : nullptr)
    {
        return World->GetGameInstance();
    }
    for (const UObject* Outer = Object; Outer; Outer = Outer->GetOuter())
    {
        if (const auto* GameInstance = Cast<UGameInstance>(Outer))
        {
            return GameInstance;
        }
        if (const auto* World = Cast<UWorld>(Outer))
        {
            return World->GetGameInstance();
        }
    }
    return nullptr;
}

// A line of Object: to the print sink of its game instance, else to the log.
void Print(UObject* Object, const std::string& Text)
{
    const UGameInstance* GameInstance = GameInstanceOf(Object);
    if (GameInstance && GameInstance->GetPrintSink())
    {
        GameInstance->GetPrintSink()(Object, Text);
        return;
    }
    UE_LOG(LogBlueprintUserMessages, Log, "%s: %s", Object ? Object->GetName().c_str() : "None", Text.c_str());
}

// The parameters a call gives: every one but the result, and out-parameters only when given.
bool ReadArguments(FContentReader& Reader, const FJsonNode& Owner, const UFunction& Signature, const FValueScope& Scope,
                   std::vector<int32>& OutIndices, std::vector<FContentValue>& OutValues)
{
    const std::vector<FProperty*>& Params = Signature.GetParams();
    const bool bHasArgs = Owner.Has("args");
    const FJsonNode Args = bHasArgs ? Owner["args"] : Owner;
    if (bHasArgs && !Args->is_object() && !Args->is_array())
    {
        return Reader.Fail(Args,
                           "expected the arguments as an object (by name) or an array, got " + Args.DescribeType());
    }
    std::vector<size_t> Inputs;
    for (size_t I = 0; I < Params.size(); ++I)
    {
        if (!Params[I]->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            Inputs.push_back(I);
        }
    }
    auto IsOutput = [](const FProperty* P)
    { return P->HasAnyPropertyFlags(CPF_OutParm) && !P->HasAnyPropertyFlags(CPF_ConstParm); };
    if (bHasArgs && Args->is_array())
    {
        if (Args.Size() > Inputs.size())
        {
            return Reader.Fail(Args, Signature.GetName() + " takes " + std::to_string(Inputs.size()) +
                                         " arguments, got " + std::to_string(Args.Size()));
        }
        for (size_t I = 0; I < Inputs.size(); ++I)
        {
            const FProperty* Param = Params[Inputs[I]];
            if (I >= Args.Size())
            {
                if (!IsOutput(Param))
                {
                    return Reader.Fail(Args,
                                       "missing argument " + Quote(Param->GetName()) + " of " + Signature.GetName());
                }
                continue;
            }
            OutValues.emplace_back(Param);
            if (!ReadContentValue(Reader, Args[I], *Param, Scope, OutValues.back()))
            {
                return false;
            }
            OutIndices.push_back(int32(Inputs[I]));
        }
        return true;
    }
    if (bHasArgs)
    {
        for (auto It = Args->begin(); It != Args->end(); ++It)
        {
            bool bKnown = false;
            for (size_t Index : Inputs)
            {
                bKnown = bKnown || Params[Index]->GetName() == It.key();
            }
            if (!bKnown)
            {
                return Reader.Fail(Args[It.key()], Signature.GetName() + " has no parameter " + Quote(It.key()));
            }
        }
    }
    for (size_t Index : Inputs)
    {
        const FProperty* Param = Params[Index];
        if (!bHasArgs || !Args.Has(Param->GetName()))
        {
            if (!IsOutput(Param))
            {
                return Reader.Fail(bHasArgs ? Args : Owner,
                                   "missing argument " + Quote(Param->GetName()) + " of " + Signature.GetName());
            }
            continue;
        }
        OutValues.emplace_back(Param);
        if (!ReadContentValue(Reader, Args[Param->GetName()], *Param, Scope, OutValues.back()))
        {
            return false;
        }
        OutIndices.push_back(int32(Index));
    }
    return true;
}

bool IsCallableByContent(const UFunction& Function)
{
    return Function.HasAnyFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintEvent);
}
} // namespace

bool ReadContentAction(FContentReader& Reader, const FJsonNode& Node, const UClass* RootClass, const FValueScope& Scope,
                       const std::vector<std::string_view>& ExtraKeys, FContentAction& Out)
{
    std::vector<std::string_view> Keys = {"set", "value", "call", "raise", "args", "trace", "on"};
    Keys.insert(Keys.end(), ExtraKeys.begin(), ExtraKeys.end());
    if (!Reader.ExpectObject(Node, Keys))
    {
        return false;
    }
    const int Verbs = int(Node.Has("set")) + int(Node.Has("call")) + int(Node.Has("raise")) + int(Node.Has("trace"));
    if (Verbs != 1)
    {
        return Reader.Fail(Node, "an action has exactly one of \"set\", \"call\", \"raise\" or \"trace\"");
    }
    if (Node.Has("value") && !Node.Has("set"))
    {
        return Reader.Fail(Node["value"], "only \"set\" takes a \"value\"");
    }
    if (Node.Has("args") && !Node.Has("call") && !Node.Has("raise"))
    {
        return Reader.Fail(Node["args"], "only \"call\" and \"raise\" take \"args\"");
    }
    std::string OnPath;
    const UClass* TargetClass = RootClass;
    if (!Reader.ReadOptionalString(Node, "on", OnPath))
    {
        return false;
    }
    FPropertyPath OnTarget;
    if (!OnPath.empty())
    {
        if (!ReadObjectPath(Reader, Node["on"], OnPath, RootClass, EContentAccess::Graph, OnTarget))
        {
            return false;
        }
        TargetClass = OnTarget.TargetClass;
    }
    Out.Target = std::move(OnTarget);
    Out.RootClass = RootClass;
    Out.TargetClass = TargetClass;

    if (Node.Has("trace"))
    {
        Out.Kind = FContentAction::EKind::Trace;
        return Reader.ReadString(Node["trace"], Out.Text);
    }
    if (Node.Has("set"))
    {
        Out.Kind = FContentAction::EKind::Set;
        std::string Path;
        Out.Name = FName(Node["set"]->is_string() ? Node["set"]->get<std::string>() : std::string());
        FPropertyPath Leaf;
        if (!Reader.ReadString(Node["set"], Path) || !Reader.Require(Node, "value") ||
            !ReadPropertyPath(Reader, Node["set"], Path, TargetClass, EContentAccess::Graph, Leaf))
        {
            return false;
        }
        Out.Target.Steps.insert(Out.Target.Steps.end(), Leaf.Steps.begin(), Leaf.Steps.end());
        Out.Target.TargetClass = Leaf.TargetClass;
        Out.Target.Leaf = Leaf.Leaf;
        Out.TargetClass = Leaf.TargetClass;
        Out.Value = FContentValue(Leaf.Leaf);
        return ReadContentValue(Reader, Node["value"], *Leaf.Leaf, Scope, Out.Value);
    }
    std::string Name;
    const bool bCall = Node.Has("call");
    const FJsonNode NameNode = bCall ? Node["call"] : Node["raise"];
    if (!Reader.ReadString(NameNode, Name))
    {
        return false;
    }
    Out.Name = FName(Name);
    const UFunction* Signature = nullptr;
    if (bCall)
    {
        Out.Kind = FContentAction::EKind::Call;
        Signature = TargetClass->FindFunctionByName(Out.Name);
        if (!Signature)
        {
            return Reader.Fail(NameNode, ContentNames::GetCppName(TargetClass) + " has no function " + Quote(Name));
        }
        if (!IsCallableByContent(*Signature))
        {
            return Reader.Fail(NameNode, Quote(Name) + " of " + ContentNames::GetCppName(TargetClass) +
                                             " is not callable from content");
        }
    }
    else
    {
        Out.Kind = FContentAction::EKind::Raise;
        const FProperty* Property = TargetClass->FindPropertyByName(Out.Name);
        const auto* Delegate = CastField<FMulticastInlineDelegateProperty>(Property);
        if (!Delegate)
        {
            return Reader.Fail(NameNode, ContentNames::GetCppName(TargetClass) + " has no delegate " + Quote(Name));
        }
        if (!Delegate->HasAnyPropertyFlags(CPF_BlueprintCallable))
        {
            return Reader.Fail(NameNode, Quote(Name) + " of " + ContentNames::GetCppName(TargetClass) +
                                             " cannot be raised by content (no CPF_BlueprintCallable)");
        }
        Out.Delegate = Delegate;
        Signature = Delegate->SignatureFunction;
    }
    Out.Signature = Signature;
    std::vector<int32> Indices;
    std::vector<FContentValue> Values;
    if (!ReadArguments(Reader, Node, *Signature, Scope, Indices, Values))
    {
        return false;
    }
    for (size_t I = 0; I < Indices.size(); ++I)
    {
        Out.Arguments.push_back({Indices[I], std::move(Values[I])});
    }
    return true;
}

void FContentAction::Run(UObject* Root, const FActionContext& Context) const
{
    std::string Why;
    UObject* Object = nullptr;
    if (Root && RootClass && !Root->IsA(RootClass))
    {
        Why = DescribeMismatch(*Root, RootClass);
    }
    else
    {
        Object = Target.ResolveTarget(Root, &Why);
        if (Object && TargetClass && !Object->IsA(TargetClass))
        {
            Why = DescribeMismatch(*Object, TargetClass);
            Object = nullptr;
        }
    }
    if (!Object)
    {
        if (!Why.empty())
        {
            static const char* const Verbs[] = {"set", "call", "raise", "trace"};
            UE_LOG(LogContentActions, Warning, "%s: \"%s %s\" skipped: %s", Root ? Root->GetName().c_str() : "None",
                   Verbs[int(Kind)], Kind == EKind::Trace ? Text.c_str() : Name.ToString().c_str(), Why.c_str());
        }
        return;
    }
    const FValueContext Values{Context.Self, Context.EventParms, Context.FindActor, Context.FindResult};
    switch (Kind)
    {
    case EKind::Trace: Print(Object, Text); return;
    case EKind::Set: Value.WriteTo(Target.Leaf->ContainerPtrToValuePtr(Object), Values); return;
    case EKind::Call:
    {
        // Looked up on the object's own class, so that a content implementation is found.
        UFunction* Function = Object->FindFunction(Name);
        // The arguments were laid out for the function the action was read against.
        if (!Function || (Function != Signature && !Function->IsSignatureCompatibleWith(Signature)))
        {
            return;
        }
        FParamBlock Block(Function);
        for (const FArgument& Argument : Arguments)
        {
            Argument.Value.WriteTo(Block.GetParamAddress(Argument.ParamIndex), Values);
        }
        Object->ProcessEvent(Function, Block.Data());
        if (Context.OnCalled && *Context.OnCalled)
        {
            (*Context.OnCalled)(*Function, Block.Data());
        }
        return;
    }
    case EKind::Raise:
    {
        FParamBlock Block(Signature);
        for (const FArgument& Argument : Arguments)
        {
            Argument.Value.WriteTo(Block.GetParamAddress(Argument.ParamIndex), Values);
        }
        const auto* Multicast =
            static_cast<const FMulticastScriptDelegate*>(Delegate->ContainerPtrToValuePtr(static_cast<void*>(Object)));
        Multicast->ProcessMulticastDelegate(Block.Data(), Signature);
        return;
    }
    }
}

void FContentActionList::Run(UObject* Self, const void* EventParms) const
{
    // A world is freed between frames, never while content runs: the state outlives the body.
    UWorld* World = Self ? Self->GetWorld() : nullptr;
    bool bInWorld = false;
    FScriptExecutionState& State = StateFor(World, bInWorld);
    if (State.BodyDepth >= MaxBodyDepth)
    {
        // Once per event: content that fans out would reach the limit again and again.
        if (!State.bDepthLogged)
        {
            State.bDepthLogged = true;
            UE_LOG(LogContentActions, Error, "%s: content events nested deeper than %d; the rest is skipped",
                   Self ? Self->GetName().c_str() : "None", MaxBodyDepth);
        }
        return;
    }
    if (State.BodyDepth == 0)
    {
        BeginOutermostBody(State, World);
    }
    ++State.BodyDepth;
    FScriptExecutionState* const Enclosing = GRunningState;
    GRunningState = &State;
    const FActionContext Context{Self, EventParms, nullptr, nullptr, nullptr};
    for (const FContentAction& Action : Actions)
    {
        if (!SpendAction(State, bInWorld, Self))
        {
            break;
        }
        Action.Run(Self, Context);
    }
    GRunningState = Enclosing;
    --State.BodyDepth;
}
