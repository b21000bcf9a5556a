/*
 * Lays out a function's parameter block and compares parameter lists. Each AddParam call places
 * one parameter after those before it, so the calls must come in declaration order. An override
 * copies its super function's layout when constructed, so the super's parameters must be complete
 * by then.
 */
#include "object/Function.h"

#include "object/Class.h"
#include "object/Object.h"

#include <algorithm>

UFunction::UFunction(FName InName, UField* InOuter, EFunctionFlags InFlags, UFunction* InSuperFunction)
    : UStruct(InName, InOuter, InSuperFunction, 0, 1), FunctionFlags(InFlags),
      OwnerClass(dynamic_cast<UClass*>(InOuter))
{
    if (InSuperFunction)
    {
        bPlainParams = InSuperFunction->bPlainParams;
        Params = InSuperFunction->Params;
        ReturnProperty = InSuperFunction->ReturnProperty;
        PropertiesSize = InSuperFunction->PropertiesSize;
        MinAlignment = InSuperFunction->MinAlignment;
    }
}

FProperty* UFunction::AddParam(std::unique_ptr<FProperty> Param)
{
    const int32 Align = std::max(Param->GetMinAlignment(), 1);
    // Rounds up to the next multiple of Align: with 5 bytes used and an alignment of 4, the offset
    // is (5 + 3) / 4 * 4 = 8.
    const int32 Offset = (PropertiesSize + Align - 1) / Align * Align;
    Param->Offset = Offset;
    PropertiesSize = Offset + Param->GetSize();
    MinAlignment = std::max(MinAlignment, Align);
    if (Param->HasAnyPropertyFlags(CPF_OutParm))
    {
        FunctionFlags = FunctionFlags | FUNC_HasOutParms;
    }
    // Param is moved from here, so its layout is set first and Raw is used afterwards.
    FProperty* Raw = AddProperty(std::move(Param));
    Params.push_back(Raw);
    switch (Raw->GetKind())
    {
    case EPropertyKind::Str:
    case EPropertyKind::Struct:
    case EPropertyKind::Array:
    case EPropertyKind::MulticastInlineDelegate: bPlainParams = false; break;
    default: break;
    }
    if (Raw->HasAnyPropertyFlags(CPF_ReturnParm))
    {
        ReturnProperty = Raw;
    }
    return Raw;
}

namespace
{
const UStruct* ReferencedType(const FProperty* P)
{
    if (auto* O = CastField<FObjectProperty>(P))
    {
        return O->PropertyClass;
    }
    if (auto* S = CastField<FStructProperty>(P))
    {
        return S->Struct;
    }
    return nullptr;
}
} // namespace

bool UFunction::IsSignatureCompatibleWith(const UFunction* Signature) const
{
    if (!Signature)
    {
        return true;
    }
    const auto& Mine = GetParams();
    const auto& Theirs = Signature->GetParams();
    if (Mine.size() != Theirs.size())
    {
        return false;
    }
    for (size_t I = 0; I < Mine.size(); ++I)
    {
        // ReferencedType gives null for kinds other than objects and structures, so those are
        // compared by kind alone; parameter names and flags play no part.
        if (Mine[I]->GetKind() != Theirs[I]->GetKind() || ReferencedType(Mine[I]) != ReferencedType(Theirs[I]))
        {
            return false;
        }
    }
    return true;
}
