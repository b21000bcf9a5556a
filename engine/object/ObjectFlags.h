/*
 * Defines the bit flags carried by objects, classes, properties, functions and packages. Each
 * enumerator other than the zero one is a single bit, so a set of flags is one integer, joined
 * with | and tested with a mask. The enums are unscoped with a fixed underlying type, which makes
 * any combination of bits a valid value even when no enumerator names it. The operators exist
 * because the built-in ones yield plain integers, which C++ does not convert back to an enum
 * implicitly.
 */
#pragma once

#include <cstdint>

// Flags of an object instance.
enum EObjectFlags : uint32_t
{
    RF_NoFlags = 0,
    RF_Public = 1u << 0,
    // Added by CreateDefaultSubobject when its caller asks for a transient sub-object, giving 2 |
    // 8 = 10 together with RF_DefaultSubObject.
    RF_Transient = 1u << 1,
    RF_ClassDefaultObject = 1u << 2,
    RF_DefaultSubObject = 1u << 3,
    // IsValid rejects an object with this bit just as it does one with RF_Garbage.
    RF_BeginDestroyed = 1u << 4, // destruction has started: the object is no longer valid for gameplay
    // UObject::MarkAsGarbage sets this and also counts the object, and the collector relies on
    // both.
    RF_Garbage = 1u << 5,        // freed by the next collection
};
constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B)
{
    // The casts to uint32_t select the built-in operator; a bare A | B here would call this same
    // function without end.
    return EObjectFlags(uint32_t(A) | uint32_t(B));
}

// Flags of a class.
enum EClassFlags : uint32_t
{
    CLASS_None = 0,
    // StaticConstructObject refuses a class with this bit, logs the reason and returns null.
    CLASS_Abstract = 1u << 0,
    CLASS_DefaultConfig = 1u << 1,
    CLASS_Config = 1u << 2,
    CLASS_Transient = 1u << 3,
    CLASS_Optional = 1u << 4,
    CLASS_MatchedSerializers = 1u << 5,
    CLASS_ProjectUserConfig = 1u << 6,
    CLASS_Native = 1u << 7,
    // Bit 8 is skipped before this one, as are 15, 17 and 18 further down, so a value cannot be
    // worked out from its position in the list.
    CLASS_NotPlaceable = 1u << 9,
    CLASS_PerObjectConfig = 1u << 10,
    CLASS_ReplicationDataIsSetUp = 1u << 11,
    CLASS_EditInlineNew = 1u << 12,
    CLASS_CollapseCategories = 1u << 13,
    CLASS_Interface = 1u << 14,
    CLASS_Const = 1u << 16,
    CLASS_MinimalAPI = 1u << 19,
    CLASS_RequiredAPI = 1u << 20,
    CLASS_DefaultToInstanced = 1u << 21,
    CLASS_TokenStreamAssembled = 1u << 22,
    CLASS_HasInstancedReference = 1u << 23,
    CLASS_Hidden = 1u << 24,
    CLASS_Deprecated = 1u << 25,
    CLASS_HideDropDown = 1u << 26,
    CLASS_GlobalUserConfig = 1u << 27,
    CLASS_Intrinsic = 1u << 28,
    CLASS_Constructed = 1u << 29,
    CLASS_ConfigDoNotCheckDefaults = 1u << 30,
    // The top bit of the 32, so no further flag fits above it, and the shift needs the unsigned
    // 1u.
    CLASS_NewerVersionExists = 1u << 31,
};
constexpr EClassFlags operator|(EClassFlags A, EClassFlags B)
{
    return EClassFlags(uint32_t(A) | uint32_t(B));
}

// Flags of a reflected property or parameter.
enum EPropertyFlags : uint64_t
{
    CPF_None = 0,
    CPF_Edit = 0x0000000000000001,
    CPF_ConstParm = 0x0000000000000002,
    CPF_BlueprintVisible = 0x0000000000000004,
    CPF_ExportObject = 0x0000000000000008,
    CPF_BlueprintReadOnly = 0x0000000000000010,
    CPF_Net = 0x0000000000000020,
    CPF_EditFixedSize = 0x0000000000000040,
    CPF_Parm = 0x0000000000000080,
    CPF_OutParm = 0x0000000000000100,
    CPF_ZeroConstructor = 0x0000000000000200,
    CPF_ReturnParm = 0x0000000000000400,
    CPF_DisableEditOnTemplate = 0x0000000000000800,
    CPF_Transient = 0x0000000000002000,
    CPF_Config = 0x0000000000004000,
    CPF_DisableEditOnInstance = 0x0000000000010000,
    CPF_EditConst = 0x0000000000020000,
    CPF_GlobalConfig = 0x0000000000040000,
    CPF_InstancedReference = 0x0000000000080000,
    CPF_DuplicateTransient = 0x0000000000200000,
    CPF_SaveGame = 0x0000000001000000,
    CPF_NoClear = 0x0000000002000000,
    CPF_ReferenceParm = 0x0000000008000000,
    CPF_BlueprintAssignable = 0x0000000010000000,
    CPF_Deprecated = 0x0000000020000000,
    CPF_IsPlainOldData = 0x0000000040000000,
    CPF_RepSkip = 0x0000000080000000,
    CPF_RepNotify = 0x0000000100000000,
    CPF_Interp = 0x0000000200000000,
    CPF_NonTransactional = 0x0000000400000000,
    CPF_EditorOnly = 0x0000000800000000,
    CPF_NoDestructor = 0x0000001000000000,
    CPF_AutoWeak = 0x0000004000000000,
    CPF_ContainsInstancedReference = 0x0000008000000000,
    CPF_AssetRegistrySearchable = 0x0000010000000000,
    CPF_SimpleDisplay = 0x0000020000000000,
    CPF_AdvancedDisplay = 0x0000040000000000,
    CPF_Protected = 0x0000080000000000,
    CPF_BlueprintCallable = 0x0000100000000000,
    CPF_BlueprintAuthorityOnly = 0x0000200000000000,
    CPF_TextExportTransient = 0x0000400000000000,
    CPF_NonPIEDuplicateTransient = 0x0000800000000000,
    CPF_ExposeOnSpawn = 0x0001000000000000,
    CPF_PersistentInstance = 0x0002000000000000,
    CPF_UObjectWrapper = 0x0004000000000000,
    CPF_HasGetValueTypeHash = 0x0008000000000000,
    CPF_NativeAccessSpecifierPublic = 0x0010000000000000,
    CPF_NativeAccessSpecifierProtected = 0x0020000000000000,
    CPF_NativeAccessSpecifierPrivate = 0x0040000000000000,
    CPF_SkipSerialization = 0x0080000000000000,
};
constexpr EPropertyFlags operator|(EPropertyFlags A, EPropertyFlags B)
{
    return EPropertyFlags(uint64_t(A) | uint64_t(B));
}
// Returns the enum rather than a bool, so a test compares the result with CPF_None or relies on
// non-zero being true.
constexpr EPropertyFlags operator&(EPropertyFlags A, EPropertyFlags B)
{
    return EPropertyFlags(uint64_t(A) & uint64_t(B));
}
// Meant for clearing together with &: (CPF_Edit | CPF_Net) is 0x21, and masking it with ~CPF_Edit
// leaves 0x20, which is CPF_Net. The result also has bits set that no enumerator names, so it is a
// mask and not a set of flags.
constexpr EPropertyFlags operator~(EPropertyFlags A)
{
    return EPropertyFlags(~uint64_t(A));
}

// Flags of a reflected function.
enum EFunctionFlags : uint32_t
{
    FUNC_None = 0,
    FUNC_Final = 0x00000001,
    FUNC_RequiredAPI = 0x00000002,
    FUNC_BlueprintAuthorityOnly = 0x00000004,
    FUNC_BlueprintCosmetic = 0x00000008,
    // The values 0x10 and 0x20 are not used by this enum.
    FUNC_Net = 0x00000040,
    FUNC_NetReliable = 0x00000080,
    FUNC_NetRequest = 0x00000100,
    FUNC_Exec = 0x00000200,
    FUNC_Native = 0x00000400,
    FUNC_Event = 0x00000800,
    FUNC_NetResponse = 0x00001000,
    FUNC_Static = 0x00002000,
    FUNC_NetMulticast = 0x00004000,
    FUNC_UbergraphFunction = 0x00008000,
    FUNC_MulticastDelegate = 0x00010000,
    FUNC_Public = 0x00020000,
    FUNC_Private = 0x00040000,
    FUNC_Protected = 0x00080000,
    FUNC_Delegate = 0x00100000,
    FUNC_NetServer = 0x00200000,
    FUNC_HasOutParms = 0x00400000,
    FUNC_HasDefaults = 0x00800000,
    FUNC_NetClient = 0x01000000,
    FUNC_DLLImport = 0x02000000,
    FUNC_BlueprintCallable = 0x04000000,
    FUNC_BlueprintEvent = 0x08000000,
    FUNC_BlueprintPure = 0x10000000,
    FUNC_EditorOnly = 0x20000000,
    FUNC_Const = 0x40000000,
    // Bit 31, which fits only because the underlying type is unsigned.
    FUNC_NetValidate = 0x80000000,
};
constexpr EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B)
{
    // Combines as for the other enums: FUNC_Native | FUNC_Public is 0x400 | 0x20000 = 0x20400.
    return EFunctionFlags(uint32_t(A) | uint32_t(B));
}

// Flags of a package.
enum EPackageFlags : uint32_t
{
    PKG_None = 0,
    PKG_CompiledIn = 0x00000010,
};
