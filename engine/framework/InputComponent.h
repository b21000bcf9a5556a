#pragma once

#include "framework/ActorComponent.h"

#include <type_traits>

// A native handler: an object, held weakly, and one of its member functions (called virtually when virtual).
// Copyable and allocation-free. Calling it does nothing once the object is gone or being destroyed.
template <typename... TArgs> class TInputHandler
{
  public:
    template <typename T> void Bind(T* InObject, void (T::*Function)(TArgs...))
    {
        static_assert(std::is_base_of_v<UObject, T>);
        Object = InObject;
        Stored = reinterpret_cast<FStoredFunction>(Function);
        Invoke = &InvokeAs<T>;
    }

    // Whether the object is still there to be called.
    bool IsBound() const { return Invoke && ::IsValid(Object.Get()); }
    UObject* GetObject() const { return Object.Get(); }

    // Calls the handler; false when its object is gone.
    bool Execute(TArgs... Args) const
    {
        UObject* Live = Object.Get();
        if (!Invoke || !::IsValid(Live))
        {
            return false;
        }
        Invoke(Live, Stored, Args...);
        return true;
    }

  private:
    // Any member-function pointer type round-trips through this one.
    using FStoredFunction = void (UObject::*)(TArgs...);

    template <typename T> static void InvokeAs(UObject* Live, FStoredFunction Function, TArgs... Args)
    {
        (static_cast<T*>(Live)->*reinterpret_cast<void (T::*)(TArgs...)>(Function))(Args...);
    }

    TWeakObjectPtr<UObject> Object;
    FStoredFunction Stored = nullptr;
    void (*Invoke)(UObject*, FStoredFunction, TArgs...) = nullptr;
};

// The key events an action binding listens for.
enum EInputEvent : uint8
{
    IE_Pressed = 0,
    IE_Released = 1,
    IE_Repeat = 2,
    IE_DoubleClick = 3,
    IE_Axis = 4,
    IE_MAX = 5,
};

// A named action bound to a handler for one key event.
struct FInputActionBinding
{
    FName ActionName;
    EInputEvent KeyEvent = IE_Pressed;
    bool bConsumeInput = true;       // keys that trigger it reach no input component lower in the stack
    bool bExecuteWhenPaused = false; // whether it runs while the game is paused
    TInputHandler<> ActionDelegate;
};

// A named axis bound to a handler that receives the axis value every frame.
struct FInputAxisBinding
{
    FName AxisName;
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    TInputHandler<float> AxisDelegate;
    float AxisValue = 0.f; // the value last passed to the handler
};

// Named action and axis bindings, in binding order. The player controller feeds it each frame: action handlers for
// the frame's key presses and releases, then every axis handler with its value (0 included).
class UInputComponent : public UActorComponent
{
    DECLARE_CLASS(UInputComponent, UActorComponent)
  public:
    explicit UInputComponent(const FObjectInitializer& Initializer);

    // Binds Function of Object (held weakly) to an action's key event. The reference stays valid until the next
    // binding is added.
    template <typename T>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, T* Object,
                                    std::type_identity_t<void (T::*)()> Function)
    {
        FInputActionBinding& Binding = ActionBindings.emplace_back();
        Binding.ActionName = ActionName;
        Binding.KeyEvent = KeyEvent;
        Binding.ActionDelegate.Bind(Object, Function);
        return Binding;
    }

    // Binds Function of Object (held weakly) to an axis; it is called every frame with the axis value.
    template <typename T>
    FInputAxisBinding& BindAxis(FName AxisName, T* Object, std::type_identity_t<void (T::*)(float)> Function)
    {
        FInputAxisBinding& Binding = AxisBindings.emplace_back();
        Binding.AxisName = AxisName;
        Binding.AxisDelegate.Bind(Object, Function);
        return Binding;
    }

    int32 GetNumActionBindings() const { return ActionBindings.Num(); }
    const FInputActionBinding& GetActionBinding(int32 Index) const { return ActionBindings[Index]; }
    void ClearActionBindings() { ActionBindings.Empty(); }
    // The value last passed to the handler of the named axis; 0 when it is not bound.
    float GetAxisValue(FName AxisName) const;

    TArray<FInputActionBinding> ActionBindings;
    TArray<FInputAxisBinding> AxisBindings;
    // When set, components lower in the stack get no input at all.
    bool bBlockInput = false;
};
