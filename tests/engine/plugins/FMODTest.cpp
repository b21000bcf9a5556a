/*
 * Plays FMOD events and checks what the game instance's playback recorder wrote down about them.
 * The fixture opens a world, empties the recorder and makes two events. A test then drives an
 * audio component, or the static one-shot call, and compares the records, mostly as the short text
 * lines that Described builds from them. Tests clear the recorder between phases, so a comparison
 * covers just the calls made since then. Record times follow the frames that were run, so a test
 * can tell whether two records belong to the same moment.
 */
#include "engine/gameframework/GameFixture.h"
#include "object/ContentClass.h"
#include "plugins/fmod/FMODAudioComponent.h"
#include "plugins/fmod/FMODBlueprintStatics.h"
#include "plugins/fmod/FMODEvent.h"

#include <string>
#include <vector>

namespace
{
// An actor with one audio component that does not start by itself.
class AMusicBox : public AActor
{
    DECLARE_CLASS(AMusicBox, AActor)
  public:
    explicit AMusicBox(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        Audio = CreateDefaultSubobject<UFMODAudioComponent>("Audio");
        // Keeps a spawned box silent until a test calls Play. The last test turns this on again
        // through a property default of its content class.
        Audio->SetAutoActivate(false);
        SetRootComponent(Audio);
    }
    UFMODAudioComponent* Audio = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AMusicBox, FRAMEWORK_TEST_PACKAGE, nullptr, CLASS_None)
{
    Builder.Property<&AMusicBox::Audio>("Audio", CPF_InstancedReference);
}

namespace
{
using FStrings = std::vector<std::string>;

class FMOD : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        World = Open("Pawns");
        ASSERT_NE(World, nullptr);
        // Empties the log after the map has opened, so that Records[0] is the first record made by
        // the test itself.
        Recorder().Clear();
        Fight = NewObject<UFMODEvent>(nullptr, UFMODEvent::StaticClass(), FName("Fight"));
        Break = NewObject<UFMODEvent>(nullptr, UFMODEvent::StaticClass(), FName("Break"));
    }
    void TearDown() override
    {
        // The events were made with a null outer, so the fixture marks them for collection itself,
        // before the base class tears down.
        Fight->MarkAsGarbage();
        Break->MarkAsGarbage();
        GameFixture::TearDown();
    }
    FPlaybackRecorder& Recorder() { return GameInstance->GetPlaybackRecorder(); }
    // "Kind Asset [Parameter=Value]" for each record.
    FStrings Described() const
    {
        FStrings Lines;
        for (const FPlaybackRecord& R : GameInstance->GetPlaybackRecorder().GetRecords())
        {
            // The asset reference may no longer resolve, and such a record reads "none" in place
            // of a name.
            std::string Line = R.Kind.ToString() + " " + (R.Asset.Get() ? R.Asset->GetName() : "none");
            if (!R.Parameter.IsNone())
            {
                // The cast drops the fraction: 5.f reads "Volume=5", and 5.7f would read the same.
                // Tests that compare these lines therefore use whole values.
                Line += " " + R.Parameter.ToString() + "=" + std::to_string(int(R.Value));
            }
            Lines.push_back(Line);
        }
        return Lines;
    }

    UWorld* World = nullptr;
    UFMODEvent* Fight = nullptr;
    UFMODEvent* Break = nullptr;
};

TEST_F(FMOD, OneShotIsRecordedAtItsTransformAndNothingForAnEmptyEvent)
{
    // Lets time pass first, so that the record's time is expected at 3 * FrameTime and not at
    // zero, which an unset time could match.
    Frames(3);
    APawn* Pawn = Controller()->GetPawn();
    const FTransform Where(FRotator(0.0, 45.0, 0.0), FVector(1.0, 2.0, 3.0));
    const FFMODEventInstance Instance = UFMODBlueprintStatics::PlayEventAtLocation(Pawn, Fight, Where, true);
    EXPECT_TRUE(Instance.IsValid());

    EXPECT_FALSE(UFMODBlueprintStatics::PlayEventAtLocation(Pawn, nullptr, Where, true).IsValid());
    // A destroyed event is a non-null pointer to an object marked as garbage, a different case
    // from the null event above.
    UFMODEvent* Destroyed = NewObject<UFMODEvent>();
    Destroyed->MarkAsGarbage();
    EXPECT_FALSE(UFMODBlueprintStatics::PlayEventAtLocation(Pawn, Destroyed, Where, true).IsValid());
    // Without a world there is nowhere to play.
    EXPECT_FALSE(UFMODBlueprintStatics::PlayEventAtLocation(nullptr, Fight, Where, true).IsValid());

    const TArray<FPlaybackRecord>& Records = Recorder().GetRecords();
    // One record for four calls: the three refused ones left nothing in the log.
    ASSERT_EQ(Records.Num(), 1);
    EXPECT_EQ(Records[0].Kind, FName("FMODOneShot"));
    EXPECT_EQ(Records[0].Asset.Get(), Fight);
    EXPECT_EQ(Records[0].Source.Get(), Pawn);
    EXPECT_TRUE(Records[0].Transform.Equals(Where));
    EXPECT_NEAR(Records[0].Time, 3.0 * FrameTime, 1e-9);
    // The handle's number matches the place of the play in the log, counted from one. Here it is
    // the first record; in the next test the play is the third and its number is 3.
    EXPECT_EQ(Instance.Instance, 1);
}

TEST_F(FMOD, ParameterGivenBeforePlayAppliesWhenItStarts)
{
    auto* Box = World->SpawnActor<AMusicBox>();
    ASSERT_NE(Box, nullptr);
    UFMODAudioComponent* Audio = Box->Audio;
    EXPECT_FALSE(Audio->IsPlaying()); // no automatic start

    Audio->SetEvent(Fight);
    // The component keeps the value while stopped, and Play sends it again once there is a play to
    // receive it.
    Audio->SetParameter("Volume", 5.f);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetParameter("Volume"), 5.f);
    // The value sent while stopped is recorded, but belongs to no play.
    EXPECT_EQ(Described(), (FStrings{"FMODSetEvent Fight", "FMODParameter Fight Volume=5"}));
    // Instance 0 marks a record that belongs to no play.
    EXPECT_EQ(Recorder().GetRecords()[1].Instance, 0);

    // One frame separates the early parameter from the play, so the play's time of one FrameTime
    // shows that times are taken per call.
    Frames(1);
    Audio->Play();
    EXPECT_TRUE(Audio->IsPlaying());
    Audio->SetParameter("Volume", 3.f);
    EXPECT_EQ(Described(), (FStrings{"FMODSetEvent Fight", "FMODParameter Fight Volume=5", "FMODPlay Fight",
                                     "FMODParameter Fight Volume=5", "FMODParameter Fight Volume=3"}));
    const TArray<FPlaybackRecord>& Records = Recorder().GetRecords();
    // The parameters belong to the play, and the first one is applied as it starts.
    EXPECT_EQ(Records[3].Instance, 3);
    // A change made during the play carries the same number, 3, as the value applied at its start.
    EXPECT_EQ(Records[4].Instance, 3);
    EXPECT_NEAR(Records[2].Time, FrameTime, 1e-9);
    EXPECT_DOUBLE_EQ(Records[3].Time, Records[2].Time);

    // Play starts again from the beginning with the last value; Stop stops, once.
    Recorder().Clear();
    // Play on a playing component stops the old play first and then applies the latest value, 3
    // and not 5. The second Stop finds nothing playing and adds no record.
    Audio->Play();
    Audio->Stop();
    Audio->Stop();
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_EQ(Described(),
              (FStrings{"FMODStop Fight", "FMODPlay Fight", "FMODParameter Fight Volume=3", "FMODStop Fight"}));
}

TEST_F(FMOD, NewEventRestartsAPlayingComponentOnly)
{
    auto* Box = World->SpawnActor<AMusicBox>();
    UFMODAudioComponent* Audio = Box->Audio;
    Audio->Play(); // no event: nothing plays
    EXPECT_FALSE(Audio->IsPlaying());

    Audio->SetEvent(Fight);
    Audio->Play();
    Recorder().Clear();
    // The old event is stopped before the new one is set and played, so the stop record still
    // names Fight.
    Audio->SetEvent(Break);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_EQ(Described(), (FStrings{"FMODStop Fight", "FMODSetEvent Break", "FMODPlay Break"}));

    Audio->Stop();
    Recorder().Clear();
    // On a stopped component the event is exchanged and nothing starts.
    Audio->SetEvent(Fight);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_EQ(Described(), FStrings{"FMODSetEvent Fight"});
}

TEST_F(FMOD, AutoActivatingComponentPlaysWhenSpawnedAndStopsWithItsActor)
{
    UClass* Class = CreateContentClass("/Game/PluginTests/BP_Jukebox", AMusicBox::StaticClass());
    ASSERT_NE(Class, nullptr);
    Class->AddPropertyDefault("Audio.bAutoActivate", "true");
    UFMODEvent* Event = Fight;
    // Writes the field directly instead of calling SetEvent, so no "FMODSetEvent" record appears
    // and the expected log begins with the play. The lambda holds the event pointer itself, not
    // the fixture.
    Class->AddContentInitializer([Event](UObject* Object) { static_cast<AMusicBox*>(Object)->Audio->Event = Event; });
    auto* Box = World->SpawnActor<AMusicBox>(Class);
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(Box->Audio->IsPlaying());
    // Destroying the actor must stop its sound. Box is not read after this; the log alone shows
    // the stop.
    World->DestroyActor(Box);
    EXPECT_EQ(Described(), (FStrings{"FMODPlay Fight", "FMODStop Fight"}));
}
} // namespace
