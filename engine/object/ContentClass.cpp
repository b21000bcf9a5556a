/*
 * Builds classes at run time on top of an existing parent and gives them function bodies.
 * CreateContentClass completes the path, makes the class from the parent's layout and constructor,
 * and hands it to the registry. SetContentFunctionBody then fills or overrides its functions,
 * relying on UClass for the search and the storage.
 */
#include "object/ContentClass.h"

#include "core/Log.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"

DEFINE_LOG_CATEGORY_STATIC(LogContentClass);

std::string CompleteContentClassPath(const std::string& Path)
{
    if (Path.find('.') != std::string::npos)
    {
        return Path;
    }
    // A path without a slash is used whole: "BP_X" becomes "BP_X.BP_X_C".
    const size_t Slash = Path.rfind('/');
    return Path + "." + Path.substr(Slash == std::string::npos ? 0 : Slash + 1) + "_C";
}

UClass* CreateContentClass(const std::string& ObjectPath, UClass* Parent)
{
    if (!Parent)
    {
        UE_LOG(LogContentClass, Error, "%s: no parent class", ObjectPath.c_str());
        return nullptr;
    }
    const std::string Path = CompleteContentClassPath(ObjectPath);
    // Checked before the package is adopted, so a refused path creates nothing.
    if (ObjectRegistry::FindClass(Path))
    {
        UE_LOG(LogContentClass, Error, "%s: a class is already registered there", Path.c_str());
        return nullptr;
    }
    // Completion guarantees a dot. "/Game/A/BP_X.BP_X_C" splits into the package "/Game/A/BP_X"
    // and the class name "BP_X_C".
    const size_t Dot = Path.rfind('.');
    UPackage* Package = ObjectRegistry::AdoptPackage(Path.substr(0, Dot), PKG_None).get();
    // Size and alignment are the parent's because its constructor builds the objects.
    auto Class = std::make_unique<UClass>(FName(Path.substr(Dot + 1)), Package, Parent, Parent->GetPropertiesSize(),
                                          Parent->GetMinAlignment(), Parent->ClassConstructor);
    Class->bContentClass = true;
    // A content class completes its parent: it is neither native nor abstract, whatever the parent is.
    Class->ClassFlags = EClassFlags(Parent->ClassFlags & ~uint32(CLASS_Native | CLASS_Abstract));
    Class->ClassConfigName = Parent->ClassConfigName;
    Class->CppPrefix = Parent->CppPrefix;
    UClass* Raw = Class.get();
    ObjectRegistry::AdoptField(std::move(Class));
    // Comes last, so a search by path finds the class only once it is fully set up.
    ObjectRegistry::RegisterClassPath(Path, Raw);
    return Raw;
}

UFunction* SetContentFunctionBody(UClass* ContentClass, FName FunctionName, FScriptBody Body)
{
    if (!ContentClass || !ContentClass->IsContentClass())
    {
        UE_LOG(LogContentClass, Error, "%s: only a content class takes function bodies", FunctionName.c_str());
        return nullptr;
    }
    // Replaces the body in place, so pointers to the function and kept searches stay valid.
    if (UFunction* Own = ContentClass->FindFunctionByName(FunctionName, false))
    {
        Own->ScriptBody = std::move(Body);
        return Own;
    }
    UFunction* Inherited = ContentClass->FindFunctionByName(FunctionName);
    // An inherited function without a native body may be overridden, even one from another content
    // class.
    if (Inherited && Inherited->NativeFunc)
    {
        UE_LOG(LogContentClass, Error, "%s: %s has a native body and cannot be replaced",
               ContentClass->GetName().c_str(), FunctionName.c_str());
        return nullptr;
    }
    EFunctionFlags Flags = Inherited ? Inherited->FunctionFlags : (FUNC_Public | FUNC_BlueprintCallable | FUNC_Event);
    auto Function = std::make_unique<UFunction>(FunctionName, ContentClass, Flags, Inherited);
    Function->ScriptBody = std::move(Body);
    // The search above has just kept the inherited function, or null, for this name; AddFunction
    // makes that result stale, so the next search finds the new one.
    return ContentClass->AddFunction(std::move(Function));
}
