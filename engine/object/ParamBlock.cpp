/*
 * Sets up and tears down the memory that holds one call's parameters: it picks inline or heap
 * storage by size, zeroes it, lets each property construct its value in place, and later destroys
 * those values before freeing the storage.
 */
#include "object/ParamBlock.h"

#include <new>

FParamBlock::FParamBlock(const UFunction* InFunction) : Function(InFunction), Memory(Inline)
{
    const int32 Size = Function->ParmsSize();
    if (Size > InlineSize)
    {
        // A block of 1024 bytes still fits inline; 1025 goes to the heap. The alignment given here
        // must match the one in the destructor's delete.
        Memory = static_cast<uint8*>(::operator new(size_t(Size), std::align_val_t(16)));
    }
    std::memset(Memory, 0, size_t(std::max(Size, 1)));
    if (Function->HasOnlyPlainParams())
    {
        return; // zero bytes are every plain parameter's default
    }
    for (FProperty* Param : Function->GetParams())
    {
        Param->InitializeValue(Param->ContainerPtrToValuePtr(Memory));
    }
}

FParamBlock::~FParamBlock()
{
    if (!Function->HasOnlyPlainParams())
    {
        for (FProperty* Param : Function->GetParams())
        {
            Param->DestroyValue(Param->ContainerPtrToValuePtr(Memory));
        }
    }
    if (Memory != Inline)
    {
        ::operator delete(Memory, std::align_val_t(16));
    }
}

void FParamBlock::FailParam(const UFunction* Function, const FProperty* Param, int32 Index)
{
    // Null means Index lies outside the parameters. Index counts from zero, so 2 is reported as
    // parameter 3.
    if (!Param)
    {
        Reflection::Fail(Function->GetPathName() + " has " + std::to_string(Function->NumParms()) +
                         " parameters; a value was given for parameter " + std::to_string(Index + 1));
    }
    Reflection::Fail(Function->GetPathName() + ": parameter " + Param->GetName() + " is " + Param->GetCPPType() +
                     ", not of the type of the value given");
}
