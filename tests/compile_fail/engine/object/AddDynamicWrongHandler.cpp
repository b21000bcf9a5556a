// expect: CDynamicHandler
// A handler whose parameters do not match the delegate's signature does not compile.
#include "object/Delegate.h"
#include "object/Object.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCount, int32, Count);

class UListener : public UObject
{
  public:
    void OnCount(int32 Count);
    void OnRatio(float Ratio);
};

bool Bind(FOnCount& Delegate, UListener* Listener)
{
#ifdef VARKENDOL_COMPILE_CONTROL
    return Delegate.AddDynamic(Listener, &UListener::OnCount);
#else
    return Delegate.AddDynamic(Listener, &UListener::OnRatio);
#endif
}
