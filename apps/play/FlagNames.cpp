/*
 * Turns a flag word into the names of the flags set in it. Constant tables pair flags with their
 * spelling, one table for each flag type, and a single template walks whichever table it is given.
 * The functions in the FlagNames namespace are thin entry points that pick the table matching
 * their argument's type. Nothing is kept between calls, so the tables alone decide which names can
 * appear and in what order.
 */
#include "play/FlagNames.h"

#include <cstdint>
#include <utility>

namespace
{
// A flag with its own name.
#define FLAG(Flag)                                                                                                     \
    {                                                                                                                  \
        Flag, #Flag                                                                                                    \
    }

// Walks the table from first row to last, so the names come out in row order whatever the values
// are: a new row has to be placed where its bit belongs. N is deduced from the array, so a new row
// needs no count changed. A word of zero gives an empty vector, and a set bit that has no row is
// left out silently.
template <typename TFlags, size_t N>
std::vector<std::string> Names(uint64_t Flags, const std::pair<TFlags, const char*> (&Table)[N])
{
    std::vector<std::string> Out;
    for (const auto& [Flag, Name] : Table)
    {
        // One shared bit is enough to match, so a row should stand for a single bit: a row of two
        // bits would be listed when just one of them is set.
        if (Flags & uint64_t(Flag))
        {
            Out.emplace_back(Name);
        }
    }
    return Out;
}

// The # operator in FLAG makes the string from the argument's own text, so FLAG(CLASS_Config)
// becomes {CLASS_Config, "CLASS_Config"} and a renamed enumerator takes its string along.
constexpr std::pair<EClassFlags, const char*> ClassFlagsNames[] = {
    FLAG(CLASS_Abstract),
    FLAG(CLASS_DefaultConfig),
    FLAG(CLASS_Config),
    FLAG(CLASS_Transient),
    FLAG(CLASS_Optional),
    FLAG(CLASS_MatchedSerializers),
    FLAG(CLASS_ProjectUserConfig),
    FLAG(CLASS_Native),
    FLAG(CLASS_NotPlaceable),
    FLAG(CLASS_PerObjectConfig),
    FLAG(CLASS_ReplicationDataIsSetUp),
    FLAG(CLASS_EditInlineNew),
    FLAG(CLASS_CollapseCategories),
    FLAG(CLASS_Interface),
    FLAG(CLASS_Const),
    FLAG(CLASS_MinimalAPI),
    FLAG(CLASS_RequiredAPI),
    FLAG(CLASS_DefaultToInstanced),
    FLAG(CLASS_TokenStreamAssembled),
    FLAG(CLASS_HasInstancedReference),
    FLAG(CLASS_Hidden),
    FLAG(CLASS_Deprecated),
    FLAG(CLASS_HideDropDown),
    FLAG(CLASS_GlobalUserConfig),
    FLAG(CLASS_Intrinsic),
    FLAG(CLASS_Constructed),
    FLAG(CLASS_ConfigDoNotCheckDefaults),
    FLAG(CLASS_NewerVersionExists),
};
constexpr std::pair<EPropertyFlags, const char*> PropertyFlagsNames[] = {
    FLAG(CPF_Edit),
    FLAG(CPF_ConstParm),
    FLAG(CPF_BlueprintVisible),
    FLAG(CPF_ExportObject),
    FLAG(CPF_BlueprintReadOnly),
    FLAG(CPF_Net),
    FLAG(CPF_EditFixedSize),
    FLAG(CPF_Parm),
    FLAG(CPF_OutParm),
    FLAG(CPF_ZeroConstructor),
    FLAG(CPF_ReturnParm),
    FLAG(CPF_DisableEditOnTemplate),
    FLAG(CPF_Transient),
    FLAG(CPF_Config),
    FLAG(CPF_DisableEditOnInstance),
    FLAG(CPF_EditConst),
    FLAG(CPF_GlobalConfig),
    FLAG(CPF_InstancedReference),
    FLAG(CPF_DuplicateTransient),
    FLAG(CPF_SaveGame),
    FLAG(CPF_NoClear),
    FLAG(CPF_ReferenceParm),
    FLAG(CPF_BlueprintAssignable),
    FLAG(CPF_Deprecated),
    FLAG(CPF_IsPlainOldData),
    FLAG(CPF_RepSkip),
    FLAG(CPF_RepNotify),
    FLAG(CPF_Interp),
    FLAG(CPF_NonTransactional),
    FLAG(CPF_EditorOnly),
    FLAG(CPF_NoDestructor),
    FLAG(CPF_AutoWeak),
    FLAG(CPF_ContainsInstancedReference),
    FLAG(CPF_AssetRegistrySearchable),
    FLAG(CPF_SimpleDisplay),
    FLAG(CPF_AdvancedDisplay),
    FLAG(CPF_Protected),
    FLAG(CPF_BlueprintCallable),
    FLAG(CPF_BlueprintAuthorityOnly),
    FLAG(CPF_TextExportTransient),
    FLAG(CPF_NonPIEDuplicateTransient),
    FLAG(CPF_ExposeOnSpawn),
    FLAG(CPF_PersistentInstance),
    FLAG(CPF_UObjectWrapper),
    FLAG(CPF_HasGetValueTypeHash),
    FLAG(CPF_NativeAccessSpecifierPublic),
    FLAG(CPF_NativeAccessSpecifierProtected),
    FLAG(CPF_NativeAccessSpecifierPrivate),
    FLAG(CPF_SkipSerialization),
};
constexpr std::pair<EFunctionFlags, const char*> FunctionFlagsNames[] = {
    FLAG(FUNC_Final),
    FLAG(FUNC_RequiredAPI),
    FLAG(FUNC_BlueprintAuthorityOnly),
    FLAG(FUNC_BlueprintCosmetic),
    FLAG(FUNC_Net),
    FLAG(FUNC_NetReliable),
    FLAG(FUNC_NetRequest),
    FLAG(FUNC_Exec),
    FLAG(FUNC_Native),
    FLAG(FUNC_Event),
    FLAG(FUNC_NetResponse),
    FLAG(FUNC_Static),
    FLAG(FUNC_NetMulticast),
    FLAG(FUNC_UbergraphFunction),
    FLAG(FUNC_MulticastDelegate),
    FLAG(FUNC_Public),
    FLAG(FUNC_Private),
    FLAG(FUNC_Protected),
    FLAG(FUNC_Delegate),
    FLAG(FUNC_NetServer),
    FLAG(FUNC_HasOutParms),
    FLAG(FUNC_HasDefaults),
    FLAG(FUNC_NetClient),
    FLAG(FUNC_DLLImport),
    FLAG(FUNC_BlueprintCallable),
    FLAG(FUNC_BlueprintEvent),
    FLAG(FUNC_BlueprintPure),
    FLAG(FUNC_EditorOnly),
    FLAG(FUNC_Const),
    FLAG(FUNC_NetValidate),
};
#undef FLAG
} // namespace

namespace FlagNames
{
std::vector<std::string> Class(EClassFlags Flags)
{
    // The enum converts implicitly to the 64-bit word that Names takes, while TFlags is deduced
    // from the table alone.
    return Names(Flags, ClassFlagsNames);
}

std::vector<std::string> Property(EPropertyFlags Flags)
{
    return Names(Flags, PropertyFlagsNames);
}

std::vector<std::string> Function(EFunctionFlags Flags)
{
    return Names(Flags, FunctionFlagsNames);
}
} // namespace FlagNames
