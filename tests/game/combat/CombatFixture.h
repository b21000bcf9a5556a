#pragma once

#include "combat/LifeComponent.h"
#include "game/player/PlayerFixture.h"
#include "object/ObjectObserver.h"
#include "object/ParamBlock.h"

#include <string>
#include <vector>

// One content event as it was raised: on what, which, and its integer parameters in order.
struct FRaisedEvent
{
    const UObject* Object = nullptr;
    std::string Name;
    std::vector<int32> Ints;

    bool operator==(const FRaisedEvent&) const = default;
};

// Sees every content event (a function flagged as an event) raised while it lives, whether content implements it
// or not.
class FEventLog : public IObjectObserver
{
  public:
    FEventLog() { ObjectObservers::Add(this); }
    ~FEventLog() override { ObjectObservers::Remove(this); }
    FEventLog(const FEventLog&) = delete;
    FEventLog& operator=(const FEventLog&) = delete;

    void OnProcessEvent(UObject* Object, const UFunction* Function, const void* Parms) override
    {
        if (!(Function->FunctionFlags & FUNC_Event))
        {
            return;
        }
        FRaisedEvent Event{Object, Function->GetName(), {}};
        for (const FProperty* Param : Function->GetParams())
        {
            if (Parms && Param->GetCPPType() == "int32")
            {
                Event.Ints.push_back(*static_cast<const int32*>(Param->ContainerPtrToValuePtr(Parms)));
            }
        }
        Events.push_back(std::move(Event));
    }

    // The events of that name, in order.
    std::vector<FRaisedEvent> Named(const char* Name) const
    {
        std::vector<FRaisedEvent> Found;
        for (const FRaisedEvent& Event : Events)
        {
            if (Event.Name == Name)
            {
                Found.push_back(Event);
            }
        }
        return Found;
    }
    int32 Count(const char* Name) const { return int32(Named(Name).size()); }

    std::vector<FRaisedEvent> Events;
};

// Calls a reflected function by name as content does, with its parameters in order.
template <typename... TArgs> void CallReflected(UObject* Object, const char* Name, const TArgs&... Args)
{
    UFunction* Function = Object->FindFunction(FName(Name));
    ASSERT_NE(Function, nullptr) << Name;
    FParamBlock Block(Function);
    if constexpr (sizeof...(TArgs) > 0)
    {
        Block.SetParams(Args...);
    }
    Object->ProcessEvent(Function, Block.Data());
}

// The reflected GetHealthPercent of a life component.
inline float ReflectedHealthPercent(ULifeComponent* Life)
{
    UFunction* Function = Life->FindFunction(FName("GetHealthPercent"));
    EXPECT_NE(Function, nullptr);
    if (!Function)
    {
        return -1.f;
    }
    FParamBlock Block(Function);
    Life->ProcessEvent(Function, Block.Data());
    return Block.GetReturnValue<float>();
}

// The player fixture with the weapon and debug actions mapped, and a player class whose life component has a
// HealthBackEvent.
class CombatFixture : public PlayerFixture
{
  protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        UInputSettings* Input = GameInstance->GetInputSettings();
        Input->AddActionMapping("Switch_Weapon", "Q");
        Input->AddActionMapping("MeleeStrike", "F");
        Input->AddActionMapping("Debug_Ammo", "F1");
        Input->AddActionMapping("Debug_Health", "F2");
        Input->AddActionMapping("Debug_Death", "F3");
    }

    static UClass* PlayerWithHealthBackEvent()
    {
        // Kept here: the path registry holds assets weakly.
        static UFMODEvent* Event = nullptr;
        static UClass* Class = []
        {
            Event = NewObject<UFMODEvent>(nullptr, UFMODEvent::StaticClass(), FName("HealthBack"));
            ObjectRegistry::RegisterObjectPath("/Game/CombatTests/FMOD/HealthBack", Event);
            UClass* Made =
                CreateContentClass("/Game/CombatTests/BP_HealthBackPlayer", FPlayerTestContent::Get().Player);
            Made->AddPropertyDefault("lifeComponent.HealthBackEvent", "/Game/CombatTests/FMOD/HealthBack");
            return Made;
        }();
        return Class;
    }

    ULifeComponent* Life() const { return Player ? Player->lifeComponent : nullptr; }
};
