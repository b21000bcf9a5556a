/*
 * Declares the reflected classes, enumeration and delegate that the object tests share. UTestThing
 * carries one function or property of each kind under test, and UTestThingChild overrides its
 * virtual function and changes the class of its part, so that dispatch and subobject replacement
 * can be observed.
 */
#pragma once

#include "core/Math.h"
#include "object/CoreStructs.h"
#include "object/Delegate.h"
#include "object/Object.h"

#define TEST_PACKAGE "/Script/ObjectTests"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTestValue, int32, Value);

DECLARE_ENUM_CLASS(ETestMode, uint8, Off, On)

class UTestPart : public UObject
{
    DECLARE_CLASS(UTestPart, UObject)
  public:
    int32 Size = 0;
};

class UTestPartLarge : public UTestPart
{
    DECLARE_CLASS(UTestPartLarge, UTestPart)
};

class UTestThing : public UObject
{
    DECLARE_CLASS(UTestThing, UObject)
  public:
    explicit UTestThing(const FObjectInitializer& Initializer);

    virtual int32 Describe(int32 A, bool bFlag);
    void TakeVector(const FVector& V);
    void RaiseChanged(float Previous, float Current); // event implemented by content
    void OnValue(int32 Value);

    UTestPart* Part = nullptr;
    UObject* Other = nullptr;
    TArray<UObject*> Others;
    bool bReady = false;
    // The default is not zero, so a value set by the class can be told from zeroed memory.
    int32 Count = 7;
    ETestMode Mode = ETestMode::Off;
    FOnTestValue OnValueChanged;

    // Native observations, not reflected.
    bool LastFlag = false;
    // Points at the caller's argument and is not owned, so it must not be read through after the
    // call.
    const FVector* LastVectorAddress = nullptr;
    FVector LastVector;
    int32 ValuesSeen = 0;
    int32 LastValue = 0;
};

class UTestThingChild : public UTestThing
{
    DECLARE_CLASS(UTestThingChild, UTestThing)
  public:
    UTestThingChild(const FObjectInitializer& Initializer);
    int32 Describe(int32 A, bool bFlag) override;
};

extern int32 GTestThingDescribeCount;
