/*
 * Checks what a montage or a sound call returns and what it leaves in the game instance's playback
 * recorder. The fixture opens a map, takes the controller's ATestCharacter, gives its mesh an anim
 * instance and makes a half-second montage. It clears the recorder last, so the records a test
 * counts come from that test's own calls.
 */
#include "engine/gameframework/GameFixture.h"
#include "framework/AnimInstance.h"
#include "framework/AnimMontage.h"
#include "framework/SkeletalMeshComponent.h"
#include "framework/SoundBase.h"
#include "gameframework/GameplayStatics.h"

namespace
{
class AnimationSound : public GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_NE(Open("Characters"), nullptr);
        Character = Controller()->GetPawn<ATestCharacter>();
        ASSERT_NE(Character, nullptr);
        Character->GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
        Anim = Character->GetMesh()->GetAnimInstance();
        ASSERT_NE(Anim, nullptr);
        Montage = NewObject<UAnimMontage>(nullptr, UAnimMontage::StaticClass(), FName("Fire"));
        Montage->SequenceLength = 0.5f;
        GameInstance->GetPlaybackRecorder().Clear();
    }
    void TearDown() override
    {
        Montage->MarkAsGarbage();
        GameFixture::TearDown();
    }
    ATestCharacter* Character = nullptr;
    UAnimInstance* Anim = nullptr;
    UAnimMontage* Montage = nullptr;
};

// Expected is 0.5, the montage's length, or for Duration that length divided by both rates: 0.5 /
// 2 = 0.25 at play rate 2, and 0.5 / 0.5 = 1 when the montage's own rate is 0.5.
struct FMontageCase
{
    const char* Why;
    float PlayRate;
    EMontagePlayReturnType ReturnType;
    float RateScale;
    float Expected;
};

TEST_F(AnimationSound, MontagePlayReturnsTheLength)
{
    const FMontageCase Cases[] = {
        {"length", 1.f, EMontagePlayReturnType::MontageLength, 1.f, 0.5f},
        {"length whatever the rate", 2.f, EMontagePlayReturnType::MontageLength, 1.f, 0.5f},
        {"duration at the rate", 2.f, EMontagePlayReturnType::Duration, 1.f, 0.25f},
        {"duration with the montage's own rate", 1.f, EMontagePlayReturnType::Duration, 0.5f, 1.f},
        {"no play at rate 0", 0.f, EMontagePlayReturnType::MontageLength, 1.f, 0.f},
    };
    for (const FMontageCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        Montage->RateScale = Case.RateScale;
        EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, Case.PlayRate, Case.ReturnType, 0.f, true), Case.Expected);
    }
    EXPECT_FLOAT_EQ(Anim->Montage_Play(nullptr), 0.f);
    // Five cases and one null montage were tried; the rate of 0 and the null are refused without a
    // record, which leaves 4.
    EXPECT_EQ(GameInstance->GetPlaybackRecorder().GetRecords(FName("Montage")).Num(), 4);

    // It plays for its duration of world time.
    Montage->RateScale = 1.f;
    Anim->Montage_Play(Montage);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
    // Still active after 29 frames and over after 31, so the exact end has a frame of slack on
    // either side.
    Frames(29);
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), Montage);
    Frames(2);
    EXPECT_FALSE(Anim->Montage_IsPlaying(nullptr));
}

TEST_F(AnimationSound, SoundAtLocationIsRecordedWithItsPlace)
{
    USoundBase* Sound = NewObject<USoundBase>(nullptr, USoundBase::StaticClass(), FName("Shot"));
    const FVector Where(10.0, 20.0, 30.0);
    UGameplayStatics::PlaySoundAtLocation(Character, Sound, Where, FRotator(), 0.5f);
    UGameplayStatics::PlaySoundAtLocation(Character, nullptr, Where);
    const TArray<FPlaybackRecord> Records = GameInstance->GetPlaybackRecorder().GetRecords(FName("SoundAtLocation"));
    // The call with a null sound leaves no record.
    ASSERT_EQ(Records.Num(), 1);
    EXPECT_EQ(Records[0].Asset.Get(), Sound);
    EXPECT_TRUE(Records[0].Transform.GetLocation().Equals(Where));
    EXPECT_FLOAT_EQ(Records[0].Value, 0.5f);
    Sound->MarkAsGarbage();
}
} // namespace
