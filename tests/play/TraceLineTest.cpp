/*
 * Plays one frame of a small pack with a trace attached, then has each case cause a single trace
 * line and return the fields that line should hold. The cases work through the fixture: they call
 * the trace's hooks, the session's script hook, the print sink or the log. The parameterised test
 * rebuilds the line from those fields and compares bytes and counts, so the output buffer must be
 * empty when a case starts. The fixture's Old helpers and ParamsAsDocument are the reference, and
 * they must stay independent of the trace's own writing and naming code.
 */
#include "engine/content/PackTestHelpers.h"
#include "engine/content/RunnerTestTypes.h"
#include "framework/Actor.h"
#include "framework/HitResult.h"
#include "framework/PrimitiveComponent.h"
#include "framework/World.h"
#include "gameframework/GameInstance.h"
#include "object/ParamBlock.h"
#include "play/PlaySession.h"
#include "play/PlayTrace.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>

// Each type of trace line, written straight into the trace's buffer, compared with the line built as a document
// and dumped (the way the trace once wrote every line), on plain and odd values: numbers that are not finite or
// are -0, text that needs escaping or is not valid UTF-8, missing objects.
namespace
{
// The escapes in the last actor's name stand in a raw string, so it is the JSON parser that turns
// them into a quote, a tab and an accented letter. Actor A's location has one number to round, one
// that rounds to zero and one very large.
const std::vector<FPackFile> PackFiles = {
    {"project.json", R"({"defaultMap": "Lines"})"},
    {"classes.json", R"({"classes": [{"path": "/Game/Lines/BP_LineHelper", "parent": "RunnerActor"}]})"},
    {"assets.json", R"({"assets": [{"type": "DataAsset", "path": "/Game/Data/DA_Lines", "class": "RunnerRecord"}]})"},
    {"maps/Lines.json", R"({"actors": [
        {"name": "Start", "class": "PlayerStart", "location": [0, 0, 100]},
        {"name": "A", "class": "RunnerActor", "location": [1.23456789, -0.00001, 1e17]},
        {"name": "Odd \"one\"\t\u00e9", "class": "RunnerActor"}]})"}};

// The script's entries the cases hand to the trace, by their place.
const char* const ScriptText = R"({"events": [
    {"frame": 50, "actor": "A", "call": "Split", "args": {"Total": 9}},
    {"frame": 50, "actor": "A", "call": "Heal", "args": {"Amount": 5}},
    {"frame": 50, "actor": "A", "set": "Health", "value": 3},
    {"frame": 50, "actor": "@spawned/BP_LineHelper_C_0", "call": "Heal", "args": {"Amount": 1}},
    {"frame": 50, "actor": "@subsystem/RunnerSaveSubsystem", "set": "SavedHealth", "value": 1}]})";

// A call's parameters built as a document, the way the trace once built them: every parameter but the result,
// each null when no block was given.
FJson ParamsAsDocument(const UFunction& Function, const void* Parms, const ReflectedJson::FObjectNamer& Namer)
{
    FJson Out = FJson::object();
    // FJson keeps keys in the order they were added, so the parameters must be walked in their
    // declared order to give the same bytes.
    for (const FProperty* Param : Function.GetParams())
    {
        if (!Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            // A default-made FJson is null, which is what a parameter shows when there is no block
            // to read.
            Out[Param->GetName()] =
                Parms ? ReflectedJson::ValueToJson(*Param, Param->ContainerPtrToValuePtr(Parms), Namer) : FJson();
        }
    }
    return Out;
}

const float NaN = std::numeric_limits<float>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Holds the session, the trace and the objects the cases use. The members are public because the
// cases are free functions that get the fixture by reference.
class TraceLines : public ::testing::Test
{
  public:
    void SetUp() override
    {
        Pack = LoadGoodPack(PackFiles);
        ASSERT_TRUE(Pack);
        FJsonFile File;
        FContentError Error;
        ASSERT_TRUE(ParseJsonFile("script.json", ScriptText, File, Error)) << Error.ToString();
        ASSERT_TRUE(InputScriptReader::ReadInputScript(*Pack, File, "Lines", Script, Error)) << Error.ToString();
        // The session gets the address of Script, which therefore stays in the fixture beside it.
        Session = std::make_unique<FPlaySession>(*Pack, &Script);
        Trace = std::make_unique<FPlayTrace>(Out, *Pack);
        Trace->AddTracedPackage(RUNNER_TEST_PACKAGE);
        // Attached before Start, so that the trace is in place when the map's actors are made.
        Trace->Attach(*Session);
        ASSERT_TRUE(Session->Start("Lines"));
        // One frame of 1/60 s. The script's entries wait for frame 50, so none of them runs by
        // itself; ScriptLine hands them to the session by hand.
        Session->Tick(1.f / 60.f);
        A = Cast<ARunnerActor>(Session->FindActor(FName("A")));
        Odd = Cast<ARunnerActor>(Session->FindActor(FName("Odd \"one\"\t\xc3\xa9")));
        ASSERT_TRUE(A && Odd);
        // Held by an actor, and held by nothing; both named with bytes that are not UTF-8.
        Held = NewObject<URunnerThing>(A, URunnerThing::StaticClass(), FName("held \xff\xfe"));
        // It has no outer, so naming finds no actor to start from. Its name ends in the first byte
        // of a two-byte sequence, which is not valid UTF-8 alone.
        Loose = NewObject<URunnerThing>(nullptr, URunnerThing::StaticClass(), FName("loose \"\xc3"));
        Helper = Session->GetWorld()->SpawnActor(Pack->GetClasses().at(0));
        ASSERT_NE(Helper, nullptr);
        // Drops the lines written by the start, the frame and the spawn above, because the tests
        // compare the whole buffer with one line.
        Out.str("");
    }
    void TearDown() override
    {
        // googletest calls TearDown even after an ASSERT in SetUp has failed, and then Loose may
        // still be null.
        if (Loose)
        {
            Loose->MarkAsGarbage();
        }
        // The trace goes first, because it is attached to the session and was built on the pack;
        // the session follows while the pack is still there.
        Trace.reset();
        Session.reset();
    }

    // How the trace named objects when it built its lines as documents.
    std::string OldNameOf(const UObject* Object) const
    {
        if (!Object)
        {
            return "None";
        }
        // An actor is named alone, without what holds it.
        if (Object->IsA<AActor>())
        {
            return Object->GetName();
        }
        std::string Name = Object->GetName();
        // Puts the name of each holder in front until an actor is reached. Held, whose outer is A,
        // gives "A." and then its own name; a component of a component would show both names after
        // the actor's.
        for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
        {
            Name = Outer->GetName() + "." + Name;
            if (Outer->IsA<AActor>())
            {
                return Name;
            }
        }
        // No actor holds the object, so the joined name is dropped. An asset of the pack gets its
        // path; anything else, such as Loose, gets its bare name.
        const std::string Path = Pack->GetAssetPath(Object);
        return Path.empty() ? Object->GetName() : Path;
    }
    FJson OldName(const UObject* Object) const { return OldNameOf(Object); }
    // The two forms differ on null: OldName gives the string "None", this one a JSON null. The
    // audio fields use this one.
    FJson OldNameOrNull(const UObject* Object) const { return Object ? OldName(Object) : FJson(nullptr); }

    // The line as it was built: frame, time and type, then the fields, dumped with invalid UTF-8 replaced.
    std::string OldLine(const char* Type, const FJson& Fields) const
    {
        // The insertion order of the keys is the order of the bytes, so frame, time and type must
        // be set before the case's own fields.
        FJson Line = FJson::object();
        Line["frame"] = Session->GetFrame();
        // Read at the moment of comparison, which is right only because no case advances the
        // session after its line is written.
        Line["time"] = ReflectedJson::Round(Session->GetWorld()->GetTimeSeconds());
        Line["type"] = Type;
        for (auto It = Fields.begin(); It != Fields.end(); ++It)
        {
            Line[It.key()] = It.value();
        }
        // An indent of -1 keeps the document on one line. The replace handler stands in for bytes
        // that are not UTF-8, where the default would throw on names such as Held's. Each trace
        // line ends with a line feed.
        return Line.dump(-1, ' ', false, FJson::error_handler_t::replace) + "\n";
    }

    // Gives OldNameOf the appending form that ValueToJson expects, so references inside parameters
    // are named by the reference code as well.
    const ReflectedJson::FObjectNamer OldNamer = [this](std::string& Text, const UObject* Object)
    { Text += OldNameOf(Object); };

    // The script entry at Index handed to the trace as run on Target, with the call it made (if any), and the
    // fields the trace built for it.
    FJson ScriptLine(size_t Index, UObject* Target, const FScriptCall* Call)
    {
        const FInputScriptEvent& Event = Script.Events[Index];
        Session->OnScriptEvent(Event, Target, Call);
        const FContentAction& Action = Script.GetAction(Event);
        // The actor is described from the script's entry and not from Target, so the field is
        // there even when no target was found.
        FJson Fields{{"actor", Event.Target.Describe()},
                     {"action", Action.GetKind() == FContentAction::EKind::Set ? "set" : "call"}};
        if (!Action.GetName().IsNone())
        {
            Fields["name"] = Action.GetName().ToString();
        }
        // A skipped entry gives its reason: a spawned target may not exist yet or no longer, while
        // other kinds of target are simply not found.
        if (!Target)
        {
            Fields["skipped"] =
                Event.Target.Kind == FScriptTarget::EKind::Spawned ? "not spawned, or gone" : "no such actor";
        }
        // Parameters are listed only together with a result. A call without one shows neither
        // field, even if it was given arguments.
        if (const FProperty* Result = Call ? Call->Function->GetReturnProperty() : nullptr)
        {
            Fields["params"] = ParamsAsDocument(*Call->Function, Call->Parms, OldNamer);
            Fields["result"] =
                ReflectedJson::ValueToJson(*Result, Result->ContainerPtrToValuePtr(Call->Parms), OldNamer);
        }
        FJson OutParams = FJson::object();
        // Without a call the loop runs over an empty list, so no block is read.
        for (const FProperty* Param : Call ? Call->Function->GetParams() : std::vector<FProperty*>())
        {
            // Takes the parameters the call could have written. The result has its own field, and
            // a const parameter cannot be changed by the call, so both are left out.
            if (Param->HasAnyPropertyFlags(CPF_OutParm) && !Param->HasAnyPropertyFlags(CPF_ReturnParm | CPF_ConstParm))
            {
                OutParams[Param->GetName()] =
                    ReflectedJson::ValueToJson(*Param, Param->ContainerPtrToValuePtr(Call->Parms), OldNamer);
            }
        }
        // The key is left out when there is nothing to show; an empty object would change the
        // bytes.
        if (!OutParams.empty())
        {
            Fields["out"] = std::move(OutParams);
        }
        return Fields;
    }
    // Sets one object parameter by its place, so that a case can leave the others as the block was
    // made, as the overlap case does.
    static void SetObject(FParamBlock& Block, int32 Index, UObject* Object)
    {
        FObjectProperty::SetObjectPropertyValue(Block.GetParamAddress(Index), Object);
    }

    // The order matters: the session is built from Pack and Script, and the trace writes to Out.
    // Members are destroyed in reverse, so what is used outlives its user.
    std::unique_ptr<FContentPack> Pack;
    FInputScript Script;
    std::ostringstream Out;
    std::unique_ptr<FPlaySession> Session;
    std::unique_ptr<FPlayTrace> Trace;
    ARunnerActor* A = nullptr;
    ARunnerActor* Odd = nullptr;
    URunnerThing* Held = nullptr;
    URunnerThing* Loose = nullptr;
    AActor* Helper = nullptr; // of the pack's class, owned by no one
};

// A case: has the trace write one line, and gives that line's type and fields as they were built.
struct FLineCase
{
    const char* Name;
    const char* Type;
    FJson (*Write)(TraceLines& Test, FPlayTrace& Trace);
};

namespace Cases
{
FJson Spawn(TraceLines& F, FPlayTrace& Trace)
{
    // The owner is set before the hook is called, because the line shows the owner the actor has
    // at that moment.
    F.A->SetOwner(F.Odd);
    // Angles that round to whole numbers: -0.00004 and 1e-9 to zero, 359.99999 to 360. The
    // expected fields read the rotation back from the actor, so they hold whatever the setter
    // kept.
    F.A->SetActorRotation(FRotator(-0.00004, 359.99999, 1e-9));
    Trace.OnActorSpawned(F.A);
    return FJson{{"actor", F.OldName(F.A)},
                 {"class", "ARunnerActor"},
                 {"location", ReflectedJson::Vector(F.A->GetActorLocation())},
                 {"rotation", ReflectedJson::Rotator(F.A->GetActorRotation())},
                 {"owner", F.OldName(F.Odd)}};
}
FJson SpawnOfContentClassWithoutOwner(TraceLines& F, FPlayTrace& Trace)
{
    AActor* Helper = F.Helper;
    Trace.OnActorSpawned(Helper);
    // No owner field at all, not even a null one, when the actor has no owner. The class is named
    // as content names it, with _C at the end.
    return FJson{{"actor", F.OldName(Helper)},
                 {"class", "BP_LineHelper_C"},
                 {"location", ReflectedJson::Vector(Helper->GetActorLocation())},
                 {"rotation", ReflectedJson::Rotator(Helper->GetActorRotation())}};
}
FJson Destroy(TraceLines& F, FPlayTrace& Trace)
{
    AActor* Destroyed = F.Odd;
    // The signature has one object parameter, so the address of the pointer serves as the
    // parameter block. The delegate belongs to A but the parameter is Odd, which shows that the
    // line names the parameter.
    Trace.OnBroadcast(F.A->OnDestroyed, FActorDestroyedSignature::GetSignatureFunction(), &Destroyed);
    return FJson{{"actor", F.OldName(Destroyed)}};
}
FJson DestroyOfNone(TraceLines& F, FPlayTrace& Trace)
{
    AActor* Destroyed = nullptr;
    Trace.OnBroadcast(F.A->OnDestroyed, FActorDestroyedSignature::GetSignatureFunction(), &Destroyed);
    // A null actor still gets a line, with the name "None".
    return FJson{{"actor", "None"}};
}
FJson EventOfAHeldObject(TraceLines& F, FPlayTrace& Trace)
{
    const UFunction* Function = F.Held->FindFunction("BP_OnHit");
    FParamBlock Block(Function);
    // The second argument is named with a quote and a broken byte, so escaping and replacement are
    // tested inside the parameters as well as in the object's own name.
    Block.SetParams(int32(-7), F.Loose);
    Trace.OnProcessEvent(F.Held, Function, Block.Data());
    return FJson{{"object", F.OldName(F.Held)},
                 {"function", "BP_OnHit"},
                 {"params", ParamsAsDocument(*Function, Block.Data(), F.OldNamer)}};
}
FJson EventWithoutParameters(TraceLines& F, FPlayTrace& Trace)
{
    const UFunction* Function = F.Loose->FindFunction("BP_OnHit");
    // The null block must not be read: the parameters are listed as null.
    Trace.OnProcessEvent(F.Loose, Function, nullptr);
    return FJson{{"object", F.OldName(F.Loose)},
                 {"function", "BP_OnHit"},
                 {"params", ParamsAsDocument(*Function, nullptr, F.OldNamer)}};
}
FJson BroadcastOfAnActorsDelegate(TraceLines& F, FPlayTrace& Trace)
{
    const UFunction* Signature = FOnRunnerScore::GetSignatureFunction();
    FParamBlock Block(Signature);
    Block.SetParams(int32(12));
    // The trace is given only the delegate itself, yet the line must name the object that holds it
    // and the property it is held in.
    Trace.OnBroadcast(F.Odd->OnScore, Signature, Block.Data());
    return FJson{{"object", F.OldName(F.Odd)},
                 {"delegate", "OnScore"},
                 {"signature", "OnRunnerScore"},
                 {"params", ParamsAsDocument(*Signature, Block.Data(), F.OldNamer)}};
}
FJson BroadcastOfAnUnheldDelegate(TraceLines&, FPlayTrace& Trace)
{
    const UFunction* Signature = FOnRunnerScore::GetSignatureFunction();
    FOnRunnerScore Unheld;
    FParamBlock Block(Signature);
    Block.SetParams(int32(-1));
    // This delegate is a local variable, so no object holds it: the object is null and the
    // signature's name stands in for the delegate's.
    Trace.OnBroadcast(Unheld, Signature, Block.Data());
    return FJson{{"object", nullptr},
                 {"delegate", "OnRunnerScore"},
                 {"signature", "OnRunnerScore"},
                 {"params", FJson{{"Score", -1}}}};
}
FJson OverlapWithNoOtherActor(TraceLines& F, FPlayTrace& Trace)
{
    const UFunction* Signature = FComponentBeginOverlapSignature::GetSignatureFunction();
    FParamBlock Block(Signature);
    TraceLines::SetObject(Block, 0, F.Odd->GetRootComponent());
    // The signature makes this an overlap line, although the delegate passed in is the actor's
    // OnDestroyed. Only parameter 0 was set, so the line is written without another actor.
    Trace.OnBroadcast(F.Odd->OnDestroyed, Signature, Block.Data());
    FJson Params = ParamsAsDocument(*Signature, Block.Data(), F.OldNamer);
    return FJson{{"component", Params["OverlappedComponent"]},
                 {"other", Params["OtherActor"]},
                 {"otherComponent", Params["OtherComp"]}};
}
FJson HitAtOddNumbers(TraceLines& F, FPlayTrace& Trace)
{
    const UFunction* Signature = FComponentHitSignature::GetSignatureFunction();
    FParamBlock Block(Signature);
    TraceLines::SetObject(Block, 0, F.A->GetRootComponent());
    TraceLines::SetObject(Block, 1, F.Odd);
    TraceLines::SetObject(Block, 2, F.Odd->GetRootComponent());
    // The hit result is taken to be the last parameter. If the signature gained one after it, the
    // cast below would read the wrong memory.
    const int32 HitIndex = int32(Signature->GetParams().size()) - 1;
    auto& Hit = *static_cast<FHitResult*>(Block.GetParamAddress(HitIndex));
    // Three numbers with no plain JSON form: not a number, minus infinity and minus zero.
    Hit.ImpactPoint = FVector(double(NaN), -Inf, -0.0);
    Hit.ImpactNormal = FVector(1e17, -0.00004, 0.00005);
    Trace.OnBroadcast(F.A->OnDestroyed, Signature, Block.Data());
    FJson Params = ParamsAsDocument(*Signature, Block.Data(), F.OldNamer);
    // The line uses shorter keys than the signature does: HitComponent becomes component, and the
    // impact point becomes location.
    return FJson{{"component", Params["HitComponent"]},
                 {"other", Params["OtherActor"]},
                 {"otherComponent", Params["OtherComp"]},
                 {"location", ReflectedJson::Vector(Hit.ImpactPoint)},
                 {"normal", ReflectedJson::Vector(Hit.ImpactNormal)}};
}
FJson ImpulseAtOddNumbers(TraceLines& F, FPlayTrace& Trace)
{
    auto* Component = Cast<UPrimitiveComponent>(F.Odd->GetRootComponent());
    const FVector Impulse(-Inf, double(NaN), -0.0);
    // The first two numbers lie about halfway between steps of the fourth decimal, where two ways
    // of rounding would most easily differ.
    const FVector Location(123456789.00005, -0.00005, 2.5);
    Trace.OnImpulseAtLocation(Component, Impulse, Location);
    return FJson{{"component", F.OldName(Component)},
                 {"impulse", ReflectedJson::Vector(Impulse)},
                 {"location", ReflectedJson::Vector(Location)}};
}
FJson AudioWithEveryField(TraceLines& F, FPlayTrace& Trace)
{
    FPlaybackRecord Record;
    Record.Kind = FName("FMODSetParameter");
    Record.Asset = F.Pack->GetAssets().at(0);
    Record.Source = F.Held;
    Record.Transform.SetLocation(FVector(-0.0, 1e-9, -1.23456));
    Record.Parameter = FName("Odd \"param\" \xff");
    Record.Value = NaN;
    Record.Instance = 3;
    // Record returns the number it gave to the entry. The case uses that number instead of a fixed
    // one, since it may depend on what was recorded earlier in the session.
    const int32 Number = Trace.Record(Record);
    EXPECT_GT(Number, 0);
    return FJson{{"kind", "FMODSetParameter"},
                 {"asset", F.OldNameOrNull(Record.Asset.Get())},
                 {"source", F.OldNameOrNull(Record.Source.Get())},
                 {"location", ReflectedJson::Vector(Record.Transform.GetLocation())},
                 {"parameter", Record.Parameter.ToString()},
                 {"value", ReflectedJson::Round(Record.Value)},
                 {"instance", 3},
                 {"record", Number}};
}
FJson AudioOfAMontageFromNothing(TraceLines&, FPlayTrace& Trace)
{
    FPlaybackRecord Record;
    Record.Kind = FName("Montage");
    Record.Value = -0.f;
    const int32 Number = Trace.Record(Record);
    // The asset and the source are written as null when missing, whereas the parameter and the
    // instance, left unset here, have no field at all. The value -0 is written 0.0.
    return FJson{{"kind", "Montage"}, {"asset", nullptr},
                 {"source", nullptr}, {"location", FJson::array({0.0, 0.0, 0.0})},
                 {"value", 0.0},      {"record", Number}};
}
FJson PrintOfEscapedText(TraceLines& F, FPlayTrace&)
{
    const std::string Text = "say \"hi\"\\ \n\t\x01 \x7f caf\xc3\xa9 bad \xff";
    // Calls the sink as a print would. Text mixes named escapes, a control character, valid UTF-8
    // and a lone ff byte, so one line goes through several branches of the string writer.
    F.Session->GetGameInstance()->GetPrintSink()(F.Odd, Text);
    return FJson{{"object", F.OldName(F.Odd)}, {"text", Text}};
}
FJson PrintOfNone(TraceLines& F, FPlayTrace&)
{
    F.Session->GetGameInstance()->GetPrintSink()(nullptr, "plain");
    return FJson{{"object", "None"}, {"text", "plain"}};
}
FJson LogLine(TraceLines&, FPlayTrace&)
{
    static const FLogCategory Category{FName("LogOdd\"")};
    // Goes through the global log and uses neither argument, so the line arrives only if the
    // attached trace also listens there.
    Log::Write(Category, ELogVerbosity::Warning, "broken \xc3( and \"quoted\"");
    return FJson{{"category", "LogOdd\""},
                 {"verbosity", Log::GetVerbosityName(ELogVerbosity::Warning)},
                 {"text", "broken \xc3( and \"quoted\""}};
}
// An input entry handed to the trace, and its fields as they were built.
FJson InputLine(TraceLines& F, FInputScriptEvent::EKind Kind, const char* Key, float Value = 0.f, int32 LastFrame = 0)
{
    FInputScriptEvent Event;
    Event.Kind = Kind;
    Event.Key = FName(Key);
    Event.Value = Value;
    Event.LastFrame = LastFrame;
    // Key entries have no target and make no call, so both pointers are null.
    F.Session->OnScriptEvent(Event, nullptr, nullptr);
    // Press and release share one shape with only the key and the event; Value and LastFrame
    // matter for an axis alone.
    if (Kind != FInputScriptEvent::EKind::Axis)
    {
        return FJson{{"key", Key}, {"event", Kind == FInputScriptEvent::EKind::Press ? "pressed" : "released"}};
    }
    return FJson{{"key", Key}, {"event", "axis"}, {"value", ReflectedJson::Round(Value)}, {"lastFrame", LastFrame}};
}
FJson InputPress(TraceLines& F, FPlayTrace&)
{
    return InputLine(F, FInputScriptEvent::EKind::Press, "SpaceBar");
}
FJson InputRelease(TraceLines& F, FPlayTrace&)
{
    return InputLine(F, FInputScriptEvent::EKind::Release, "Key \"\\");
}
FJson InputAxisOfNaN(TraceLines& F, FPlayTrace&)
{
    // Joins a value that is not a number with the lowest 32-bit integer, which has the most digits
    // and a sign.
    return InputLine(F, FInputScriptEvent::EKind::Axis, "Gamepad_LeftY", NaN, -2147483647 - 1);
}
FJson InputAxisOfMinusZero(TraceLines& F, FPlayTrace&)
{
    // Rounded to four decimals this is minus zero, which must be written without its sign.
    return InputLine(F, FInputScriptEvent::EKind::Axis, "MouseX", -0.00001f, 7);
}
FJson Open(TraceLines& F, FPlayTrace&)
{
    FInputScriptEvent Event;
    Event.Kind = FInputScriptEvent::EKind::OpenMap;
    // The name ends after two bytes of a three-byte sequence, so its end must be replaced.
    Event.Map = FName("Map \"2\" \xe2\x82");
    F.Session->OnScriptEvent(Event, nullptr, nullptr);
    return FJson{{"map", Event.Map.ToString()}};
}

FJson ScriptCallWithResultAndOut(TraceLines& F, FPlayTrace&)
{
    const UFunction* Function = F.A->FindFunction("Split");
    FParamBlock Block(Function);
    // Split is not run here. The block is filled by hand, so that the trace finds values to read
    // as it would after a call.
    Block.SetParams(int32(9), int32(1), int32(4));
    // Holds only a pointer into Block, so Block must live until ScriptLine has returned.
    const FScriptCall Call{Function, Block.Data()};
    return F.ScriptLine(0, F.A, &Call);
}
FJson ScriptCallWithoutResult(TraceLines& F, FPlayTrace&)
{
    const UFunction* Function = F.A->FindFunction("Heal");
    FParamBlock Block(Function);
    Block.SetParams(int32(5));
    const FScriptCall Call{Function, Block.Data()};
    // Run on Odd although the entry names A, which proves that the line's actor comes from the
    // entry.
    return F.ScriptLine(1, F.Odd, &Call);
}
FJson ScriptSet(TraceLines& F, FPlayTrace&)
{
    return F.ScriptLine(2, F.A, nullptr);
}
FJson ScriptSkippedOnASpawnedActor(TraceLines& F, FPlayTrace&)
{
    // The entry's target is of the spawned kind, so the reason must be "not spawned, or gone".
    return F.ScriptLine(3, nullptr, nullptr);
}
FJson ScriptSkippedOnASubsystem(TraceLines& F, FPlayTrace&)
{
    // The target names a subsystem, which gets the general reason "no such actor".
    return F.ScriptLine(4, nullptr, nullptr);
}
} // namespace Cases

// The second column is both the type written in the line and the key of the trace's count, so it
// must match the trace's own word. The first column becomes part of the test's name and must be
// unique.
const FLineCase LineCases[] = {
    {"Spawn", "spawn", &Cases::Spawn},
    {"SpawnOfContentClassWithoutOwner", "spawn", &Cases::SpawnOfContentClassWithoutOwner},
    {"Destroy", "destroy", &Cases::Destroy},
    {"DestroyOfNone", "destroy", &Cases::DestroyOfNone},
    {"EventOfAHeldObject", "event", &Cases::EventOfAHeldObject},
    {"EventWithoutParameters", "event", &Cases::EventWithoutParameters},
    {"BroadcastOfAnActorsDelegate", "broadcast", &Cases::BroadcastOfAnActorsDelegate},
    {"BroadcastOfAnUnheldDelegate", "broadcast", &Cases::BroadcastOfAnUnheldDelegate},
    {"OverlapWithNoOtherActor", "overlap", &Cases::OverlapWithNoOtherActor},
    {"HitAtOddNumbers", "hit", &Cases::HitAtOddNumbers},
    {"ImpulseAtOddNumbers", "impulse", &Cases::ImpulseAtOddNumbers},
    {"AudioWithEveryField", "audio", &Cases::AudioWithEveryField},
    {"AudioOfAMontageFromNothing", "audio", &Cases::AudioOfAMontageFromNothing},
    {"PrintOfEscapedText", "print", &Cases::PrintOfEscapedText},
    {"PrintOfNone", "print", &Cases::PrintOfNone},
    {"Log", "log", &Cases::LogLine},
    {"InputPress", "input", &Cases::InputPress},
    {"InputRelease", "input", &Cases::InputRelease},
    {"InputAxisOfNaN", "input", &Cases::InputAxisOfNaN},
    {"InputAxisOfMinusZero", "input", &Cases::InputAxisOfMinusZero},
    {"Open", "open", &Cases::Open},
    {"ScriptCallWithResultAndOut", "script", &Cases::ScriptCallWithResultAndOut},
    {"ScriptCallWithoutResult", "script", &Cases::ScriptCallWithoutResult},
    {"ScriptSet", "script", &Cases::ScriptSet},
    {"ScriptSkippedOnASpawnedActor", "script", &Cases::ScriptSkippedOnASpawnedActor},
    {"ScriptSkippedOnASubsystem", "script", &Cases::ScriptSkippedOnASubsystem},
};

void PrintTo(const FLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TraceLineWriter : public TraceLines, public ::testing::WithParamInterface<FLineCase>
{
};

TEST_P(TraceLineWriter, WritesTheBytesTheDumpedDocumentHad)
{
    const FLineCase& Case = GetParam();
    // The start of the session has already written lines, some perhaps of this type, so the test
    // checks that the count grows by one and not what it is.
    const int Before = Trace->GetCounts().count(Case.Type) ? Trace->GetCounts().at(Case.Type) : 0;
    // The case must run before OldLine is called, because it may change the objects that the line
    // describes.
    const FJson Fields = Case.Write(*this, *Trace);
    // Compares the entire buffer, so a second line caused by the same action fails too.
    EXPECT_EQ(Out.str(), OldLine(Case.Type, Fields));
    EXPECT_EQ(Trace->GetCounts().at(Case.Type), Before + 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceLineWriter, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<FLineCase>& Info) { return Info.param.Name; });

TEST_F(TraceLines, NamesObjectsAsTheyWereNamed)
{
    const UObject* Asset = Pack->GetAssets().at(0);
    ASSERT_NE(Asset, nullptr);
    // One object for each way of naming: null, actors, objects held by an actor, one held by
    // nothing and an asset of the pack.
    const UObject* Objects[] = {nullptr, A, Odd, Held, Loose, A->GetRootComponent(), Asset};
    for (const UObject* Object : Objects)
    {
        std::string Fresh;
        Trace->AppendNameOf(Fresh, Object);
        EXPECT_EQ(Fresh, OldNameOf(Object));
        // The second call starts from text that must be kept, and it asks for the same object
        // again, so a repeated lookup must give the same name.
        std::string Appended = "x";
        Trace->AppendNameOf(Appended, Object);
        EXPECT_EQ(Appended, "x" + OldNameOf(Object));
    }
}
} // namespace
