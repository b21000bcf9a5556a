/*
 * Compares all that the game module registers with tables of expected rows: enumerations, delegate
 * signatures and classes. The fixture starts the engine and finds the module's package, and each
 * test asks the registry for what that package holds. Comparing the counts first catches an entry
 * that has no row, and the walk over the rows then catches one that is absent or differs. Two
 * further tests look at the module's own registration and at what a single source file registers.
 */
#include "core/ModuleManager.h"
#include "module/VARKENDOL_Project.h"
#include "object/EngineInit.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The game module's reflected surface as content sees it. Each class, enumeration and delegate signature of the
// module has a row here.
namespace
{
// One enumeration: its form and its entries as name and value, in the order in which they are
// registered.
struct FEnumRow
{
    const char* Name;
    UEnum::ECppForm Form;
    std::vector<std::pair<const char*, int64>> Values;
};

struct FSignatureParam
{
    const char* Name;
    const char* CppType;
    EPropertyFlags Flags;
};

// One delegate signature. The name is written without the "__DelegateSignature" ending, which the
// test adds.
struct FSignatureRow
{
    const char* Name;
    std::vector<FSignatureParam> Params;
};

struct FClassRow
{
    const char* Name; // without the prefix letter
    const char* SuperPath;
    const char* ConfigName;
    // Without CLASS_Native and CLASS_MatchedSerializers, which the test adds to each row.
    EClassFlags Flags;
    const char* WithinPath; // null: any outer
};

std::vector<std::pair<const char*, int64>> RoomValues()
{
    static const char* const Names[] = {"None",   "Room1",  "Room2",  "Room3",  "Room4",  "Room5",  "Room6",
                                        "Room7",  "Room8",  "Room9",  "Room10", "Room11", "Room12", "Room13",
                                        "Room14", "Room15", "Room16", "Room17", "Room18"};
    std::vector<std::pair<const char*, int64>> Values;
    // The bound must match the length of Names. Each value is its index, so "None" is 0 and
    // "Room18" is 18.
    for (int64 I = 0; I < 19; ++I)
    {
        Values.emplace_back(Names[I], I);
    }
    return Values;
}

const std::vector<FEnumRow>& ExpectedEnums()
{
    // Entry names are written bare for the enum classes as well: "Ready", not
    // "EGrappleState::Ready".
    static const std::vector<FEnumRow> Rows = {
        {"Rooms", UEnum::ECppForm::EnumClass, RoomValues()},
        {"EGrappleState", UEnum::ECppForm::EnumClass, {{"Ready", 0}, {"Firing", 1}, {"Attached", 2}}},
        {"EWeaponType", UEnum::ECppForm::Regular, {{"WT_Shotgun", 0}, {"WT_Rifle", 1}}},
        {"ECustomMovementMode",
         UEnum::ECppForm::Regular,
         {{"CMOVE_None", 0}, {"CMOVE_Dashing", 1}, {"CMOVE_Sliding", 2}, {"CMOVE_MAX", 3}}},
    };
    return Rows;
}

// In the package's order, which is the signatures' name order.
const std::vector<FSignatureRow>& ExpectedSignatures()
{
    // The test pairs these rows with the registry's list by index, so a new signature has to go in
    // at its place in the name order, not at the end.
    static const std::vector<FSignatureRow> Rows = {
        {"DelegateRoom", {{"_room", "Rooms", CPF_Parm}}},
        {"OnGrappleDestroyed", {}},
        {"OnGrappleHit", {}},
        {"OnGrappleKick", {{"CharaComingFrom", "FVector", CPF_Parm | CPF_ConstParm | CPF_OutParm | CPF_ReferenceParm}}},
        {"OnPickUp", {{"PickUpCharacter", "AVARKENDOL_ProjectCharacter*", CPF_Parm}}},
        {"OnUseItem", {}},
    };
    return Rows;
}

const std::vector<FClassRow>& ExpectedClasses()
{
    constexpr EClassFlags Config = CLASS_Config;
    constexpr EClassFlags Instanced = CLASS_HasInstancedReference;
    // The order of these rows does not matter, as each class is looked up by name. The component
    // classes add CLASS_DefaultToInstanced, while the subsystems and the data asset have
    // CLASS_RequiredAPI alone. Only the game instance and local player subsystems are bound to an
    // outer class. The two pick-ups derive from the module's own Interactible, so their super path
    // names this package instead of the engine's.
    static const std::vector<FClassRow> Rows = {
        {"AmmoComponent", "/Script/Engine.ActorComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
        {"DemonicRifle", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"DemonicShotgun", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"AmmoPickUp", "/Script/VARKENDOL_Project.Interactible", "Engine", Config | CLASS_RequiredAPI | Instanced,
         nullptr},
        {"Checkpoint", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"CheckpointsWSSystem", "/Script/Engine.WorldSubsystem", "Engine", CLASS_RequiredAPI, nullptr},
        {"ClassSpawnerSalle", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"ComponentRoom", "/Script/Engine.ActorComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
        {"DARoom", "/Script/Engine.DataAsset", "Engine", CLASS_RequiredAPI, nullptr},
        {"GISubsystemRoomsManagement", "/Script/Engine.GameInstanceSubsystem", "Engine", CLASS_RequiredAPI,
         "/Script/Engine.GameInstance"},
        {"GM_Varkendol2", "/Script/Engine.GameModeBase", "Game",
         Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_RequiredAPI | Instanced, nullptr},
        {"GrappleCable", "/Script/CableComponent.CableActor", "Engine", Config | CLASS_RequiredAPI | Instanced,
         nullptr},
        {"GrappleComponent", "/Script/Engine.ActorComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
        {"GrappleHook", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"LifeComponent", "/Script/Engine.ActorComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
        {"HealthPickUp", "/Script/VARKENDOL_Project.Interactible", "Engine", Config | CLASS_RequiredAPI | Instanced,
         nullptr},
        {"Interactible", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"Monster", "/Script/Engine.Character", "Game", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"TP_PickUpComponent", "/Script/Engine.SphereComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | CLASS_EditInlineNew | Instanced, nullptr},
        {"MusicManager", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"TP_WeaponComponent", "/Script/Engine.ActorComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
        {"SpawnerSalle", "/Script/Engine.Actor", "Engine", Config | CLASS_RequiredAPI | Instanced, nullptr},
        {"TimerGISubSys", "/Script/Engine.GameInstanceSubsystem", "Engine", CLASS_RequiredAPI,
         "/Script/Engine.GameInstance"},
        {"VarkendolLPSubsystem", "/Script/Engine.LocalPlayerSubsystem", "Engine", CLASS_RequiredAPI,
         "/Script/Engine.LocalPlayer"},
        {"VARKENDOL_ProjectGameMode", "/Script/Engine.GameModeBase", "Game",
         Config | CLASS_Transient | CLASS_NotPlaceable | CLASS_MinimalAPI | Instanced, nullptr},
        {"VARKENDOL_ProjectCharacter", "/Script/Engine.Character", "Game", Config | Instanced, nullptr},
        {"VARKENDOL_ProjectProjectile", "/Script/Engine.Actor", "Game", Config | Instanced, nullptr},
        {"QuellmarkMovementComponent", "/Script/Engine.CharacterMovementComponent", "Engine",
         Config | CLASS_RequiredAPI | CLASS_DefaultToInstanced | Instanced, nullptr},
    };
    return Rows;
}

class ModuleSurface : public ::testing::Test
{
  protected:
    // Runs before each test of the fixture. If the package is not found, the fatal failure keeps
    // the test body from running, so the tests can use Package without checking it.
    void SetUp() override
    {
        InitEngine();
        Package = ObjectRegistry::FindPackage(VARKENDOL_PACKAGE);
        ASSERT_NE(Package, nullptr);
    }
    UPackage* Package = nullptr;
};
} // namespace

// A plain TEST without the fixture: it reads the project names and the list of pending static
// modules, and does not call InitEngine itself.
TEST(GameModule, StartUpNamesTheGameAndRegistersOneGameModule)
{
    EXPECT_STREQ(GInternalProjectName, "VARKENDOL_Project");
    EXPECT_STREQ(GInternalGameName, "VARKENDOL_Project");
    int32 Entries = 0;
    // The list may hold other modules too, so entries are picked by name and counted. The count of
    // 1 at the end fails both when the module is absent and when it is registered twice, and shows
    // that the checks inside the loop did run.
    for (const FModuleManager::FPendingModule& Module : FModuleManager::GetPendingStaticModules())
    {
        if (Module.Name == FName("VARKENDOL_Project"))
        {
            ++Entries;
            // "VARKENDOL" is 9 characters, the underscore 1 and "Project" 7, so the name has come
            // through whole at 17.
            EXPECT_EQ(Module.Name.ToString().size(), 17u);
            // Create makes an instance that this test owns; it is destroyed at the end of the
            // block.
            std::unique_ptr<IModuleInterface> Instance = Module.Create();
            EXPECT_TRUE(Instance->IsGameModule());
            EXPECT_TRUE(Instance->SupportsDynamicReloading());
            EXPECT_TRUE(Instance->SupportsAutomaticShutdown());
        }
    }
    EXPECT_EQ(Entries, 1);
}

TEST_F(ModuleSurface, PackageIsCompiledInOnly)
{
    // Compared for equality, so any further package flag fails as well.
    EXPECT_EQ(Package->GetPackageFlags(), PKG_CompiledIn);
    EXPECT_NE(FModuleManager::GetModule(FName("VARKENDOL_Project")), nullptr);
}

TEST_F(ModuleSurface, Enumerations)
{
    const std::vector<UEnum*> Enums = ObjectRegistry::GetEnumsInPackage(Package);
    // Together with the lookups below this makes the match complete: with equal counts and each
    // row found, no enumeration is left without a row.
    ASSERT_EQ(Enums.size(), ExpectedEnums().size());
    for (const FEnumRow& Row : ExpectedEnums())
    {
        SCOPED_TRACE(Row.Name);
        // Objects are found by path, the package name and the object's name joined by a dot.
        UEnum* Enum = ObjectRegistry::FindEnum(std::string(VARKENDOL_PACKAGE ".") + Row.Name);
        ASSERT_NE(Enum, nullptr);
        EXPECT_EQ(Enum->GetCppForm(), Row.Form);
        // An ASSERT, because the loop indexes the entries by the row's size and must not run past
        // a shorter list.
        ASSERT_EQ(size_t(Enum->NumEnums()), Row.Values.size());
        for (size_t I = 0; I < Row.Values.size(); ++I)
        {
            EXPECT_EQ(Enum->GetEntries()[I].Name.ToString(), Row.Values[I].first);
            EXPECT_EQ(Enum->GetEntries()[I].Value, Row.Values[I].second);
        }
    }
}

TEST_F(ModuleSurface, DelegateSignatures)
{
    const std::vector<UFunction*> Signatures = ObjectRegistry::GetDelegateSignaturesInPackage(Package);
    // Has to stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(Signatures.size(), ExpectedSignatures().size());
    for (size_t I = 0; I < Signatures.size(); ++I)
    {
        const FSignatureRow& Row = ExpectedSignatures()[I];
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Signatures[I]->GetName(), std::string(Row.Name) + "__DelegateSignature");
        EXPECT_EQ(Signatures[I]->GetOuter(), Package);
        // A constant reference parameter also marks the signature as having out parameters.
        EXPECT_EQ(EFunctionFlags(Signatures[I]->FunctionFlags & ~uint32(FUNC_HasOutParms)),
                  FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate);
        ASSERT_EQ(size_t(Signatures[I]->NumParms()), Row.Params.size());
        for (size_t P = 0; P < Row.Params.size(); ++P)
        {
            // Parameters are matched by position, so their order is checked together with name,
            // type and flags.
            const FProperty* Param = Signatures[I]->GetParams()[P];
            EXPECT_EQ(Param->GetName(), Row.Params[P].Name);
            EXPECT_EQ(Param->GetCPPType(), Row.Params[P].CppType);
            EXPECT_EQ(Param->GetPropertyFlags(), Row.Params[P].Flags);
        }
    }
}

TEST_F(ModuleSurface, Classes)
{
    const std::vector<UClass*> Classes = ObjectRegistry::GetClassesInPackage(Package);
    ASSERT_EQ(Classes.size(), ExpectedClasses().size());
    for (const FClassRow& Row : ExpectedClasses())
    {
        SCOPED_TRACE(Row.Name);
        UClass* Class = ObjectRegistry::FindClass(std::string(VARKENDOL_PACKAGE ".") + Row.Name);
        ASSERT_NE(Class, nullptr);
        // Checked before the next line reads the super class's path.
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        EXPECT_EQ(Class->GetSuperClass()->GetPathName(), Row.SuperPath);
        EXPECT_EQ(Class->ClassConfigName, FName(Row.ConfigName));
        // An exact comparison: a flag the class has beyond its row fails just as a missing one
        // does.
        EXPECT_EQ(Class->ClassFlags, Row.Flags | CLASS_Native | CLASS_MatchedSerializers);
        // A class without an outer class and a row with a null path both become the empty string,
        // so the two can be compared without a separate case.
        EXPECT_EQ(Class->ClassWithin ? Class->ClassWithin->GetPathName() : std::string(),
                  Row.WithinPath ? Row.WithinPath : "");
    }
}

TEST_F(ModuleSurface, RoomsSourceFileRegistersAnEnumerationAndNoClass)
{
    std::vector<Reflection::FPendingRegistration::EKind> Kinds;
    for (const Reflection::FPendingRegistration& Registration : Reflection::GetPendingRegistrations())
    {
        const std::string File = Registration.SourceFile;
        // Compares only the end of the path, so the directory in front does not matter;
        // "rooms/Rooms.cpp" is 15 characters. The length is tested first because the size is
        // unsigned: for a shorter path, size() - 15 would wrap round to a huge position and
        // compare would throw.
        if (File.size() >= 15 && File.compare(File.size() - 15, 15, "rooms/Rooms.cpp") == 0)
        {
            Kinds.push_back(Registration.Kind);
        }
    }
    // The list must hold just this one kind, so a class registered from that file, or a second
    // enumeration, fails the test.
    EXPECT_EQ(Kinds,
              std::vector<Reflection::FPendingRegistration::EKind>{Reflection::FPendingRegistration::EKind::Enum});
}
