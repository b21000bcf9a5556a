#include "content/json/ContentActions.h"

#include "content/json/ContentNames.h"
#include "core/Log.h"
#include "framework/World.h"
#include "object/Delegate.h"
#include "object/Object.h"
#include "object/ParamBlock.h"
#include "object/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY_STATIC(LogBlueprintUserMessages);
DEFINE_LOG_CATEGORY_STATIC(LogContentActions);

namespace
{
ContentOutput::FSink& OutputSink()
{
    static ContentOutput::FSink Sink;
    return Sink;
}

// Nested content bodies deeper than this are taken for content calling itself without end.
constexpr int32 MaxBodyDepth = 64;
int32 GBodyDepth = 0;

// Content that calls events from events may fan out without nesting deep (each calling two others): the actions
// run for one event raised from native code, and for one frame of a world, are bounded.
constexpr int64_t MaxActionsPerEvent = 10000;
constexpr int64_t MaxActionsPerFrame = 100000;
struct FActionBudget
{
    int64_t InEvent = 0;
    int64_t InFrame = 0;
    TWeakObjectPtr<UWorld> FrameWorld; // weak: a later world may take a freed one's memory
    uint64 FrameNumber = 0;
    bool bEventSpent = false; // set once the event's budget ran out: the bodies still running stop too
    bool bFrameSpent = false;
    bool bInWorld = false;     // the event runs on an object of a world, whose frame it counts in
    bool bDepthLogged = false; // the event went too deep, and that was logged
};
FActionBudget GBudget;

// Starts the budget of an event raised from native code (and of a new frame, when the world's frame has changed).
void BeginOutermostBody(const UObject* Self)
{
    GBudget.InEvent = 0;
    GBudget.bEventSpent = false;
    GBudget.bDepthLogged = false;
    UWorld* World = Self ? Self->GetWorld() : nullptr;
    GBudget.bInWorld = World != nullptr;
    if (World && (World != GBudget.FrameWorld.Get() || World->GetFrameNumber() != GBudget.FrameNumber))
    {
        GBudget.FrameWorld = World;
        GBudget.FrameNumber = World->GetFrameNumber();
        GBudget.InFrame = 0;
        GBudget.bFrameSpent = false;
    }
}

// Counts one action; false, logged once per event (and once per frame), when the budget is spent.
bool SpendAction(const UObject* Self)
{
    if (GBudget.bEventSpent || (GBudget.bInWorld && GBudget.bFrameSpent))
    {
        return false;
    }
    GBudget.bEventSpent = GBudget.InEvent >= MaxActionsPerEvent;
    GBudget.bFrameSpent = !GBudget.bEventSpent && GBudget.bInWorld && GBudget.InFrame >= MaxActionsPerFrame;
    if (!GBudget.bFrameSpent && !GBudget.bEventSpent)
    {
        ++GBudget.InEvent;
        GBudget.InFrame += GBudget.bInWorld ? 1 : 0;
        return true;
    }
    const std::string Name = Self ? Self->GetName() : std::string("None");
    if (GBudget.bEventSpent)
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

namespace ContentOutput
{
FSink SetSink(FSink Sink)
{
    FSink Previous = std::move(OutputSink());
    OutputSink() = std::move(Sink);
    return Previous;
}

void Write(UObject* Self, const std::string& Text)
{
    if (OutputSink())
    {
        OutputSink()(Self, Text);
        return;
    }
    UE_LOG(LogBlueprintUserMessages, Log, "%s: %s", Self ? Self->GetName().c_str() : "None", Text.c_str());
}
} // namespace ContentOutput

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
    case EKind::Trace: ContentOutput::Write(Object, Text); return;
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
    if (GBodyDepth >= MaxBodyDepth)
    {
        // Once per event: content that fans out would reach the limit again and again.
        if (!GBudget.bDepthLogged)
        {
            GBudget.bDepthLogged = true;
            UE_LOG(LogContentActions, Error, "%s: content events nested deeper than %d; the rest is skipped",
                   Self ? Self->GetName().c_str() : "None", MaxBodyDepth);
        }
        return;
    }
    if (GBodyDepth == 0)
    {
        BeginOutermostBody(Self);
    }
    ++GBodyDepth;
    const FActionContext Context{Self, EventParms, nullptr, nullptr, nullptr};
    for (const FContentAction& Action : Actions)
    {
        if (!SpendAction(Self))
        {
            break;
        }
        Action.Run(Self, Context);
    }
    --GBodyDepth;
}
