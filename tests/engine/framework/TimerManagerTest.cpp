/*
 * Ticks a timer manager by hand and checks when its timers fire, in what order, and what a
 * callback may do to the manager that is calling it. Targets count their calls, add their tag to a
 * log shared by the test and can run a hook that sets or clears timers from inside the callback.
 * Timers are set with a member function or with a delegate bound by name, and both must go quiet
 * once the object is gone. The remaining tests cover handles: when they become invalid, how
 * pausing keeps time, and why an old handle cannot reach a newer timer.
 */
#include "framework/TimerManager.h"

#include "ObjectFixture.h"
#include "core/Log.h"
#include "object/ObjectRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A timer target that records each call, under its tag, in a log shared by the test.
class UTimerTestTarget : public UObject
{
    DECLARE_CLASS(UTimerTestTarget, UObject)
  public:
    // The count goes up before the hook runs, so a hook reading Calls sees the current call
    // included.
    void Fire()
    {
        ++Calls;
        if (Log)
        {
            Log->push_back(Tag);
        }
        if (OnFire)
        {
            OnFire(*this);
        }
    }
    // Only here to be refused, as a timer delegate accepts no parameters.
    void TakesInt(int32) {}

    int32 Calls = 0;
    std::string Tag;
    std::vector<std::string>* Log = nullptr;
    // A plain function pointer, so hooks cannot capture; whatever they need has to be reached
    // through Self, which is why the manager and handles are stored on the target.
    void (*OnFire)(UTimerTestTarget& Self) = nullptr;
    // For callbacks that act on the manager.
    FTimerManager* Manager = nullptr;
    FTimerHandle Handle;
    // Names another target's timer, for a hook that clears it.
    FTimerHandle Other;
    // Hooks store what they saw in this field and the next, and the test checks them after the
    // tick.
    bool bSeenActiveInCallback = false;
    float SeenRemainingInCallback = 0.f;
};

IMPLEMENT_CLASS(UTimerTestTarget, "/Script/FrameworkTests", nullptr, CLASS_None)
{
    Builder.Function<&UTimerTestTarget::Fire>("Fire", FUNC_Public, {})
        .Function<&UTimerTestTarget::TakesInt>("TakesInt", FUNC_Public, {"Value"});
}

namespace
{
class TimerManager : public FObjectFixture
{
  protected:
    // Each target shares the test's Order log and manager, so entries from several targets form a
    // single sequence.
    UTimerTestTarget* MakeTarget(std::string Tag = "")
    {
        auto* Target = NewObject<UTimerTestTarget>();
        Target->Tag = std::move(Tag);
        Target->Log = &Order;
        Target->Manager = &Timers;
        Made.push_back(Target);
        return Target;
    }

    FTimerManager Timers;
    std::vector<std::string> Order;
};

struct FScheduleCase
{
    const char* Name;
    float Rate;
    bool bLoop;
    // Counted from the moment of setting and used for the first call only; later rounds are Rate
    // apart.
    float FirstDelay;
    std::vector<float> Ticks;      // seconds, one Tick each
    // A running total, not calls per tick. It is indexed along with Ticks, so both need the same
    // length.
    std::vector<int32> CallsAfter; // calls so far after each tick
    bool bActiveAtEnd;
};

const FScheduleCase ScheduleCases[] = {
    // The pick-up's respawn: -1 means one full delay, and a one-shot fires once.
    {"FirstDelayMinusOneIsOneFullRate", 1.f, false, -1.f, {0.5f, 0.49f, 0.02f, 5.f}, {0, 0, 1, 1}, false},
    {"ExplicitFirstDelayThenRate", 1.f, true, 0.25f, {0.25f, 0.9f, 0.2f}, {1, 1, 2}, true},
    {"FirstDelayZeroFiresOnNextTick", 1.f, false, 0.f, {0.f, 2.f}, {1, 1}, false},
    {"LoopFiresEveryRate", 0.5f, true, -1.f, {0.5f, 0.25f, 0.25f, 0.5f}, {1, 1, 2, 3}, true},
    // A long tick fires an overdue loop once per elapsed round.
    {"OverdueLoopCatchesUp", 1.f, true, -1.f, {3.5f, 0.5f}, {3, 4}, true},
    {"RateZeroStartsNothing", 0.f, false, -1.f, {1.f, 10.f}, {0, 0}, false},
    {"NegativeRateStartsNothing", -2.f, true, 0.f, {1.f, 10.f}, {0, 0}, false},
};

// Must share a namespace with FScheduleCase for GoogleTest to find it; it makes failures show the
// case name.
void PrintTo(const FScheduleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TimerSchedule : public TimerManager, public ::testing::WithParamInterface<FScheduleCase>
{
};

TEST_P(TimerSchedule, FiresAsScheduled)
{
    const FScheduleCase& Case = GetParam();
    UTimerTestTarget* Target = MakeTarget();
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, Case.Rate, Case.bLoop, Case.FirstDelay);
    // A rate of zero or less starts no timer, whatever the first delay, and leaves the handle
    // invalid.
    EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.f);
    for (size_t I = 0; I < Case.Ticks.size(); ++I)
    {
        Timers.Tick(Case.Ticks[I]);
        EXPECT_EQ(Target->Calls, Case.CallsAfter[I]) << "after tick " << I;
    }
    // Also asked with an invalid handle in the zero and negative rate cases, where the answer has
    // to be false.
    EXPECT_EQ(Timers.IsTimerActive(Handle), Case.bActiveAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerSchedule, ::testing::ValuesIn(ScheduleCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TimerManager, RateZeroOnLiveHandleClearsIt)
{
    UTimerTestTarget* Target = MakeTarget();
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, 1.f);
    // Setting the rate to 0 resets Handle itself, so a copy is kept to show that the timer is gone
    // too, not just the handle.
    const FTimerHandle Old = Handle;
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, 0.f);
    EXPECT_FALSE(Handle.IsValid());
    EXPECT_FALSE(Timers.IsTimerActive(Old));
    Timers.Tick(2.f);
    EXPECT_EQ(Target->Calls, 0);
}

TEST_F(TimerManager, ObjectGoneNeverCalls)
{
    UTimerTestTarget* Native = MakeTarget();
    UTimerTestTarget* ByName = MakeTarget();
    FTimerHandle NativeHandle;
    FTimerHandle ByNameHandle;
    Timers.SetTimer(NativeHandle, Native, &UTimerTestTarget::Fire, 1.f, true);
    FTimerDynamicDelegate Dynamic;
    ASSERT_TRUE(Dynamic.BindUFunction(ByName, "Fire"));
    Timers.SetTimer(ByNameHandle, Dynamic, 1.f, false);
    // Marked but not collected, so the targets' call counts can still be read after the tick.
    Native->MarkAsGarbage();
    ByName->MarkAsGarbage();
    Timers.Tick(1.5f);
    EXPECT_EQ(Native->Calls, 0);
    EXPECT_EQ(ByName->Calls, 0);
    // The looping timer is dropped, not kept firing at nothing.
    EXPECT_FALSE(Timers.IsTimerActive(NativeHandle));
    EXPECT_FALSE(Timers.IsTimerActive(ByNameHandle));
}

TEST_F(TimerManager, DynamicDelegateCallsByName)
{
    UTimerTestTarget* Target = MakeTarget();
    FTimerDynamicDelegate Dynamic;
    ASSERT_TRUE(Dynamic.BindUFunction(Target, "Fire"));
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Dynamic, 0.5f, true);
    Timers.Tick(1.f);
    // One tick of 1 s covers the rounds at 0.5 and 1.
    EXPECT_EQ(Target->Calls, 2);
}

// What BindDynamic(Object, Handler) expands to compiles only for a function without parameters.
template <typename TUser, auto Handler>
concept CTimerBindable = requires(FTimerDynamicDelegate Delegate, TUser* User)
{
    // A call that does not compile turns the concept false rather than breaking the build, so the
    // refusal of TakesInt can be asserted.
    Delegate.__Internal_BindDynamic(User, Handler, FName());
};
static_assert(CTimerBindable<UTimerTestTarget, &UTimerTestTarget::Fire>);
static_assert(!CTimerBindable<UTimerTestTarget, &UTimerTestTarget::TakesInt>);

TEST_F(TimerManager, DynamicDelegateBoundByMemberPointerCallsThatFunction)
{
    UTimerTestTarget* Target = MakeTarget();
    FTimerDynamicDelegate Dynamic;
    ASSERT_TRUE(Dynamic.BindDynamic(Target, &UTimerTestTarget::Fire));
    // The bound name is the bare function name, without the class qualifier written in the bind.
    EXPECT_EQ(Dynamic.GetFunctionName(), FName("Fire"));
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Dynamic, 0.5f, true);
    Timers.Tick(1.f);
    EXPECT_EQ(Target->Calls, 2);
}

TEST_F(TimerManager, DynamicDelegateRefusesMissingOrParameterFunction)
{
    int32 Lines = 0;
    // Counts every line logged until the sink is put back, so a new log line from any call in
    // between would change the total below.
    Log::FSink Previous = Log::SetSink([&Lines](const FLogCategory&, ELogVerbosity, std::string_view) { ++Lines; });
    UTimerTestTarget* Target = MakeTarget();
    FTimerDynamicDelegate Dynamic;
    EXPECT_FALSE(Dynamic.BindUFunction(Target, "NoSuchFunction"));
    EXPECT_FALSE(Dynamic.BindUFunction(Target, "TakesInt"));
    EXPECT_FALSE(Dynamic.BindUFunction(nullptr, "Fire"));
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Dynamic, 1.f, false);
    // The lambda refers to the local Lines, so it must not stay installed after the test returns.
    Log::SetSink(std::move(Previous));
    EXPECT_FALSE(Handle.IsValid());
    // One line for each of the three refused binds and one for setting a timer with the unbound
    // delegate.
    EXPECT_EQ(Lines, 4);
}

TEST_F(TimerManager, FiresInExpiryOrderTiesInSettingOrder)
{
    FTimerHandle A, B, C, D, Loop;
    Timers.SetTimer(A, MakeTarget("A"), &UTimerTestTarget::Fire, 3.f);
    Timers.SetTimer(B, MakeTarget("B"), &UTimerTestTarget::Fire, 1.f);
    Timers.SetTimer(C, MakeTarget("C"), &UTimerTestTarget::Fire, 2.5f);
    Timers.SetTimer(D, MakeTarget("D"), &UTimerTestTarget::Fire, 1.f); // same expiry as B, set after it
    Timers.SetTimer(Loop, MakeTarget("L"), &UTimerTestTarget::Fire, 1.f, true);
    // Due times are B, D and L at 1, L at 2, C at 2.5, then A and L at 3. At both ties the timer
    // set first goes first.
    Timers.Tick(3.f);
    // The overdue loop's rounds interleave with the one-shots by expiry.
    EXPECT_EQ(Order, (std::vector<std::string>{"B", "D", "L", "L", "C", "A", "L"}));
}

TEST_F(TimerManager, OneShotClearedBeforeItsCallbackSoItCanSetItselfAgain)
{
    UTimerTestTarget* Target = MakeTarget();
    Target->OnFire = [](UTimerTestTarget& Self)
    {
        Self.bSeenActiveInCallback = Self.Manager->IsTimerActive(Self.Handle);
        // Sets itself again on calls 1 and 2 only, so the third call ends the chain.
        if (Self.Calls < 3)
        {
            Self.Manager->SetTimer(Self.Handle, &Self, &UTimerTestTarget::Fire, 1.f);
        }
    };
    Timers.SetTimer(Target->Handle, Target, &UTimerTestTarget::Fire, 1.f);
    Timers.Tick(1.f);
    EXPECT_EQ(Target->Calls, 1);
    EXPECT_FALSE(Target->bSeenActiveInCallback);
    EXPECT_TRUE(Timers.IsTimerActive(Target->Handle));
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Target->Handle), 1.f);
    // A timer set inside a callback counts from the tick's end, and never fires within the tick that set it.
    Timers.Tick(5.f);
    // Five seconds pass but only one call is added: the one-shot fires once, and the timer it sets
    // is due 1 s after this tick.
    EXPECT_EQ(Target->Calls, 2);
    Timers.Tick(1.f);
    EXPECT_EQ(Target->Calls, 3);
    EXPECT_FALSE(Timers.IsTimerActive(Target->Handle));
}

TEST_F(TimerManager, LoopMovedToNextRoundBeforeItsCallback)
{
    UTimerTestTarget* Target = MakeTarget();
    Target->OnFire = [](UTimerTestTarget& Self)
    {
        Self.bSeenActiveInCallback = Self.Manager->IsTimerActive(Self.Handle);
        Self.SeenRemainingInCallback = Self.Manager->GetTimerRemaining(Self.Handle);
        // By now the loop is already waiting for its next round, so clearing it here cancels that
        // round as well.
        Self.Manager->ClearTimer(Self.Handle); // stops the loop from inside
    };
    Timers.SetTimer(Target->Handle, Target, &UTimerTestTarget::Fire, 1.f, true);
    Timers.Tick(1.f);
    EXPECT_TRUE(Target->bSeenActiveInCallback);
    EXPECT_FLOAT_EQ(Target->SeenRemainingInCallback, 1.f);
    // Would cover five more rounds if the loop had survived.
    Timers.Tick(5.f);
    EXPECT_EQ(Target->Calls, 1);
}

TEST_F(TimerManager, CallbackClearsAnotherDueTimerAndSetsANewOne)
{
    UTimerTestTarget* First = MakeTarget("First");
    UTimerTestTarget* Second = MakeTarget("Second");
    UTimerTestTarget* Third = MakeTarget("Third");
    First->OnFire = [](UTimerTestTarget& Self)
    {
        // Second is due at 1.5, inside the same tick, so being due already does not protect a
        // timer from an earlier callback.
        Self.Manager->ClearTimer(Self.Other);
        Self.Manager->SetTimer(Self.Handle, &Self, &UTimerTestTarget::Fire, 0.5f);
    };
    FTimerHandle ThirdHandle;
    Timers.SetTimer(First->Handle, First, &UTimerTestTarget::Fire, 1.f);
    Timers.SetTimer(First->Other, Second, &UTimerTestTarget::Fire, 1.5f);
    Timers.SetTimer(ThirdHandle, Third, &UTimerTestTarget::Fire, 2.f);
    // All three are due within this tick. First fires at 1 and clears Second, Third fires at 2,
    // and First's new timer counts from the end of the tick, so it is due at 2.5.
    Timers.Tick(2.f);
    EXPECT_EQ(Order, (std::vector<std::string>{"First", "Third"}));
    EXPECT_EQ(Second->Calls, 0);
    Timers.Tick(0.5f);
    EXPECT_EQ(First->Calls, 2);
}

TEST_F(TimerManager, PauseKeepsRemainingTime)
{
    UTimerTestTarget* Target = MakeTarget();
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, 2.f);
    Timers.Tick(0.5f);
    Timers.PauseTimer(Handle);
    EXPECT_TRUE(Timers.IsTimerPaused(Handle));
    EXPECT_FALSE(Timers.IsTimerActive(Handle));
    // Paused time does not count: 0.5 of the 2 s has passed, so 1.5 s stay left however long the
    // pause lasts.
    Timers.Tick(10.f);
    EXPECT_EQ(Target->Calls, 0);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 1.5f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.5f);
    Timers.UnPauseTimer(Handle);
    EXPECT_TRUE(Timers.IsTimerActive(Handle));
    // Leaves 0.5 s of the 1.5, so only the next tick may fire it.
    Timers.Tick(1.f);
    EXPECT_EQ(Target->Calls, 0);
    Timers.Tick(0.5f);
    EXPECT_EQ(Target->Calls, 1);
    // The one-shot has ended, and a handle without a timer reports -1 for both times.
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), -1.f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), -1.f);
}

TEST_F(TimerManager, StaleHandleNamesNothingAfterSlotReuse)
{
    UTimerTestTarget* Target = MakeTarget();
    FTimerHandle Old;
    Timers.SetTimer(Old, Target, &UTimerTestTarget::Fire, 1.f);
    Timers.Tick(1.f);
    FTimerHandle New;
    Timers.SetTimer(New, Target, &UTimerTestTarget::Fire, 1.f);
    // Both handles share an index, so the index alone cannot identify a timer; the old handle must
    // still not match the new one.
    EXPECT_EQ(New.Index, Old.Index); // the freed slot is reused
    EXPECT_FALSE(Timers.IsTimerActive(Old));
    FTimerHandle Stale = Old;
    // Resets the handle passed in but must leave alone the timer that now occupies the slot.
    Timers.ClearTimer(Stale);
    EXPECT_FALSE(Stale.IsValid());
    EXPECT_TRUE(Timers.IsTimerActive(New));
}

TEST_F(TimerManager, ClearAllTimersForObjectLeavesOthers)
{
    UTimerTestTarget* Cleared = MakeTarget("Cleared");
    UTimerTestTarget* Kept = MakeTarget("Kept");
    FTimerHandle A, B, C;
    Timers.SetTimer(A, Cleared, &UTimerTestTarget::Fire, 1.f, true);
    Timers.SetTimer(B, Kept, &UTimerTestTarget::Fire, 1.f);
    Timers.SetTimer(C, Cleared, &UTimerTestTarget::Fire, 0.5f);
    // Works by object rather than by handle, removing both the loop and the one-shot of Cleared.
    // Within the 2 s tick both would have fired, while Kept's one-shot fires once.
    Timers.ClearAllTimersForObject(Cleared);
    Timers.Tick(2.f);
    EXPECT_EQ(Order, (std::vector<std::string>{"Kept"}));
}
} // namespace
