/*
 * Registers the saved play time, the mode flag and the reset for content. The reset clears the
 * saved value only; a running game mode's timer goes on.
 */
#include "rooms/TimerGISubSys.h"

#include "module/VARKENDOL_Project.h"

void UTimerGISubSys::ResetTimer()
{
    savedTimerValue = 0.f;
}

IMPLEMENT_CLASS(UTimerGISubSys, VARKENDOL_PACKAGE, nullptr, CLASS_RequiredAPI)
{
    Builder.Function<&UTimerGISubSys::ResetTimer>("ResetTimer", FUNC_BlueprintCallable | FUNC_Public | FUNC_Final)
        .Property<&UTimerGISubSys::savedTimerValue>("savedTimerValue", CPF_Edit | CPF_BlueprintVisible)
        .Property<&UTimerGISubSys::oldSchoolMode>("oldSchoolMode", CPF_Edit | CPF_BlueprintVisible);
}
