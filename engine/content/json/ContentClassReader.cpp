/*
 * Turns the class definitions of a content pack into live class objects, and sets up new objects
 * of those classes from them. DeclareClasses makes or takes back the classes, parents before
 * children, and DefineClass then reads what one holds. Both lead to one FClassData per class,
 * shared by the map in Classes() and the initializer bound to the class, so a definition read
 * later still reaches objects constructed after it. ResetAll empties that data and moves the
 * classes to Retired(), where DeclareOne looks before making a new one. A content base must be
 * defined before its children, since component lookups read its data.
 */
#include "content/json/ContentClassReader.h"

#include "content/json/ContentActions.h"
#include "content/json/ContentNames.h"
#include "content/json/ContentValue.h"
#include "content/json/PropertyPath.h"
#include "framework/Actor.h"
#include "framework/SceneComponent.h"
#include "object/ContentClass.h"
#include "object/Object.h"
#include "object/ObjectRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace
{
struct FPropertyDefault
{
    FPropertyPath Path;
    // Made for the type of Path.Leaf, the property it is written to.
    FContentValue Value;
};

struct FAddedComponent
{
    FName Name;
    UClass* Class = nullptr;
    FName AttachTo; // a component of the owner; none: the root
    FName Socket;
};

// What a content class made from JSON holds. Its single content initializer reads this, so that a later load
// can replace it.
struct FClassData
{
    UClass* Parent = nullptr;
    std::vector<FAddedComponent> Components;
    std::vector<FPropertyDefault> Defaults;

    // Empties the lists in place. The object itself must stay, because the class's initializer
    // holds a pointer to this very one.
    void Reset()
    {
        Components.clear();
        Defaults.clear();
    }
};

// Entries are added by DeclareOne and stay through ResetAll, so a class that is taken back finds
// its data here again.
std::unordered_map<const UClass*, std::shared_ptr<FClassData>>& Classes()
{
    static std::unordered_map<const UClass*, std::shared_ptr<FClassData>> Map;
    return Map;
}

// Null for a class that DeclareOne did not make, such as a native one.
FClassData* FindData(const UClass* Class)
{
    auto Found = Classes().find(Class);
    return Found == Classes().end() ? nullptr : Found->second.get();
}

// Classes of packages loaded before, no longer registered under their paths: one of them is taken back when a
// pack defines the same path with the same parent, so that loading again makes no new class.
std::unordered_multimap<std::string, UClass*>& Retired()
{
    // A multimap, because one path can have several retired classes, one for each parent it was
    // defined with.
    static std::unordered_multimap<std::string, UClass*> Map;
    return Map;
}

// Parents are compared by pointer. This works down a chain: a parent taken back is the same object
// as before, so its children match too, while a parent made anew makes its children new as well.
UClass* TakeRetired(const std::string& Path, const UClass* Parent)
{
    auto [Begin, End] = Retired().equal_range(Path);
    for (auto It = Begin; It != End; ++It)
    {
        UClass* Class = It->second;
        if (Class->GetSuperClass() == Parent)
        {
            // Erasing ends the life of the iterator, which is why Class was copied out first and
            // the loop is left at once.
            Retired().erase(It);
            ObjectRegistry::RegisterClassPath(Path, Class);
            return Class;
        }
    }
    return nullptr;
}

// Writes in list order, so the later of two defaults for one property wins. A default whose path
// leads to no object at this moment is skipped without a message.
void ApplyOwnDefaults(const FClassData& Data, UObject* Object)
{
    const FValueContext Context{Object, nullptr, nullptr, nullptr};
    for (const FPropertyDefault& Default : Data.Defaults)
    {
        if (UObject* Target = Default.Path.ResolveTarget(Object))
        {
            Default.Value.WriteTo(Default.Path.Leaf->ContainerPtrToValuePtr(Target), Context);
        }
    }
}

UActorComponent* FindComponent(const AActor& Actor, FName Name)
{
    for (UActorComponent* Component : Actor.GetComponents())
    {
        // The list may hold null entries, so the pointer is tested before its name.
        if (Component && Component->GetFName() == Name)
        {
            return Component;
        }
    }
    return nullptr;
}

// Adds the components (a scene component joins the one it names, else the root, or becomes the root of an actor
// that has none), then writes the defaults.
void InitializeObject(const FClassData& Data, UObject* Object)
{
    auto* Actor = Cast<AActor>(Object);
    for (const FAddedComponent& Added : Data.Components)
    {
        // The object is the component's outer, also when it is no actor; attachment below is for
        // scene components of actors only.
        auto* Component = Cast<UActorComponent>(StaticConstructObject(Added.Class, Object, Added.Name, RF_NoFlags));
        auto* Scene = Cast<USceneComponent>(Component);
        if (!Actor || !Scene)
        {
            continue;
        }
        // The name is looked up on the live actor, so a component can join one that was added
        // earlier in this same loop.
        auto* Parent = Added.AttachTo.IsNone() ? Actor->GetRootComponent()
                                               : Cast<USceneComponent>(FindComponent(*Actor, Added.AttachTo));
        if (Parent)
        {
            Scene->SetupAttachment(Parent, Added.Socket);
        }
        else if (!Actor->GetRootComponent())
        {
            // On an actor without a root, the first scene component added becomes the root and a
            // second one that names no parent is attached to it. If a named parent is not found
            // while a root exists, the component stays unattached.
            Actor->SetRootComponent(Scene);
        }
    }
    // Comes after the components, since a default's path may lead through one of them.
    ApplyOwnDefaults(Data, Object);
}

} // namespace

const UClass* ContentClassReader::FindComponentClass(const UClass* Class, FName Name)
{
    // Content's own components are searched first. Native ones are known only from an instance, so
    // the template of the nearest native class is searched for them; a class that has no template,
    // an abstract one for example, yields none.
    if (const UClass* Added = ContentClassReader::FindAddedComponentClass(Class, Name))
    {
        return Added;
    }
    const auto* Template = Cast<AActor>(ContentNames::GetNativeTemplate(Class->GetNativeClass()));
    const UActorComponent* Native = Template ? FindComponent(*Template, Name) : nullptr;
    return Native ? Native->GetClass() : nullptr;
}

namespace
{
using ContentClassReader::FindComponentClass;

// Finds the parent a definition names, or says why there is none yet.
UClass* FindParent(const FJsonNode& Definition, std::string& OutWhy)
{
    // Leaves OutWhy empty in this case; FailUndeclarable then falls back to a general message.
    if (!Definition.Has("parent") || !Definition["parent"]->is_string())
    {
        return nullptr;
    }
    return ContentNames::FindClass(Definition["parent"]->get<std::string>(), OutWhy);
}

// Parent must already be resolved. OutClass is written only on success, so DeclareClasses can read
// null as "not declared yet".
bool DeclareOne(FContentReader& Reader, const FJsonNode& Definition, UClass* Parent, UClass*& OutClass)
{
    std::string Path;
    if (!Reader.ReadString(Definition["path"], Path))
    {
        return false;
    }
    // Refuses "Game/A" (no leading slash), "/Game//A" (an empty folder) and "/Game/A/" (no name at
    // the end).
    if (Path.front() != '/' || Path.find("//") != std::string::npos || Path.back() == '/')
    {
        return Reader.Fail(Definition["path"], Quote(Path) + " is not an object path (\"/Game/Folder/Name\")");
    }
    // Registration, the search among retired classes and the messages all use the completed path,
    // so they agree on one spelling.
    const std::string Full = CompleteContentClassPath(Path);
    if (ObjectRegistry::FindClass(Full))
    {
        return Reader.Fail(Definition["path"], "a class is already registered at " + Quote(Full));
    }
    // Returns before an initializer is added: the class still has the one from its first
    // declaration, and a second would add its components twice.
    if (UClass* Again = TakeRetired(Full, Parent))
    {
        OutClass = Again;
        return true;
    }
    UClass* Class = CreateContentClass(Full, Parent);
    if (!Class)
    {
        return Reader.Fail(Definition["path"], "cannot make a class at " + Quote(Full));
    }
    auto Data = std::make_shared<FClassData>();
    Data->Parent = Parent;
    // The lambda copies the shared pointer before the map takes over the original. The data is
    // still empty here and is read when an object is constructed, not now.
    Class->AddContentInitializer([Data](UObject* Object) { InitializeObject(*Data, Object); });
    Classes().emplace(Class, std::move(Data));
    OutClass = Class;
    return true;
}

// Data must be the entry of Class itself. Each component is stored as soon as it is checked, so
// the lookups for the next one already see it. An "attachTo" can therefore name a component listed
// earlier, but not one listed further on.
bool ReadComponents(FContentReader& Reader, const FJsonNode& List, UClass* Class, FClassData& Data)
{
    if (!Reader.ExpectArray(List))
    {
        return false;
    }
    if (!Class->IsChildOf(AActor::StaticClass()))
    {
        return Reader.Fail(List, "only actor classes take components");
    }
    for (size_t I = 0; I < List.Size(); ++I)
    {
        const FJsonNode Node = List[I];
        std::string Name, AttachTo, Socket;
        UClass* ComponentClass = nullptr;
        // The order matters: the keys are checked and required before their values are read, and
        // the first failure ends the chain.
        if (!Reader.ExpectObject(Node, {"name", "class", "attachTo", "socket"}) || !Reader.Require(Node, "name") ||
            !Reader.Require(Node, "class") || !Reader.ReadString(Node["name"], Name) ||
            !ReadClassName(Reader, Node["class"], UActorComponent::StaticClass(), ComponentClass) ||
            !Reader.ReadOptionalString(Node, "attachTo", AttachTo) ||
            !Reader.ReadOptionalString(Node, "socket", Socket))
        {
            return false;
        }
        if (ComponentClass->HasAnyClassFlags(CLASS_Abstract))
        {
            return Reader.Fail(Node["class"], ContentNames::GetCppName(ComponentClass) + " is abstract");
        }
        // Covers reflected properties, native components, those of content bases, and a name used
        // twice in this list.
        if (Class->FindPropertyByName(FName(Name)) || FindComponentClass(Class, FName(Name)))
        {
            return Reader.Fail(Node["name"], ContentNames::GetCppName(Class) + " already has a member " + Quote(Name));
        }
        // "socket" may stand without "attachTo" and then means a socket of the root, so a missing
        // parent is an error only when one was named. Either key is refused on a component that is
        // not a scene component.
        if (!AttachTo.empty() || !Socket.empty())
        {
            const UClass* ParentClass = FindComponentClass(Class, FName(AttachTo));
            if (!ComponentClass->IsChildOf(USceneComponent::StaticClass()))
            {
                return Reader.Fail(Node, ContentNames::GetCppName(ComponentClass) +
                                             " has no place in the world to attach (not a USceneComponent)");
            }
            if (!AttachTo.empty() && (!ParentClass || !ParentClass->IsChildOf(USceneComponent::StaticClass())))
            {
                return Reader.Fail(Node["attachTo"],
                                   ContentNames::GetCppName(Class) + " has no scene component " + Quote(AttachTo));
            }
        }
        Data.Components.push_back({FName(Name), ComponentClass, FName(AttachTo), FName(Socket)});
    }
    return true;
}

bool ReadDefaults(FContentReader& Reader, const FJsonNode& Defaults, const UClass* Class, FClassData& Data)
{
    if (!Defaults->is_object())
    {
        return Reader.Fail(Defaults, "expected an object, got " + Defaults.DescribeType());
    }
    // Left empty, unlike the scope in ReadEvents: no event is running when defaults are written.
    const FValueScope Scope;
    for (auto It = Defaults->begin(); It != Defaults->end(); ++It)
    {
        const FJsonNode Node = Defaults[It.key()];
        FPropertyDefault Default;
        if (!ReadPropertyPath(Reader, Node, It.key(), Class, EContentAccess::ClassDefaults, Default.Path))
        {
            return false;
        }
        // The value has to know its property before it is read, because the same JSON is read
        // according to the leaf's type.
        Default.Value = FContentValue(Default.Path.Leaf);
        if (!ReadContentValue(Reader, Node, *Default.Path.Leaf, Scope, Default.Value))
        {
            return false;
        }
        // Stored only once path and value are both read. Entries from before a failure remain
        // until the next Reset.
        Data.Defaults.push_back(std::move(Default));
    }
    return true;
}

// Works in two passes over the same unchanged object. Both visit the keys in the same order, which
// is what lets Functions be matched by position.
bool ReadEvents(FContentReader& Reader, const FJsonNode& Events, UClass* Class)
{
    if (!Events->is_object())
    {
        return Reader.Fail(Events, "expected an object, got " + Events.DescribeType());
    }
    // Every event first, so that actions may call events the class defines further on.
    std::vector<const UFunction*> Functions;
    for (auto It = Events->begin(); It != Events->end(); ++It)
    {
        const FName Name(It.key());
        const UFunction* Inherited = Class->FindFunctionByName(Name);
        // A name that is not inherited passes this check and the next, and becomes a new event of
        // the class.
        if (Inherited && Inherited->NativeFunc)
        {
            return Reader.Fail(Events[It.key()], Quote(It.key()) + " of " + ContentNames::GetCppName(Class) +
                                                     " has a native body; content cannot replace it");
        }
        if (Inherited && !Inherited->HasAnyFunctionFlags(FUNC_BlueprintEvent))
        {
            return Reader.Fail(Events[It.key()], Quote(It.key()) + " of " + ContentNames::GetCppName(Class) +
                                                     " is not an event content can implement");
        }
        if (It.key().empty())
        {
            return Reader.Fail(Events[It.key()], "an event needs a name");
        }
        // Declares the function with no body yet, so that actions read in the second pass can find
        // it.
        UFunction* Own = SetContentFunctionBody(Class, Name, nullptr);
        // An inherited declaration is preferred as the scope's event; the function just made
        // serves only for names new to the class.
        Functions.push_back(Inherited ? Inherited : Own);
    }
    size_t Index = 0;
    for (auto It = Events->begin(); It != Events->end(); ++It, ++Index)
    {
        const FJsonNode List = Events[It.key()];
        if (!Reader.ExpectArray(List))
        {
            return false;
        }
        FValueScope Scope;
        Scope.SelfClass = Class;
        Scope.Event = Functions[Index];
        // Shared, because the function object installed below keeps the list alive after this loop
        // ends and may itself be copied.
        auto Body = std::make_shared<FContentActionList>();
        for (size_t I = 0; I < List.Size(); ++I)
        {
            Body->Actions.emplace_back();
            if (!ReadContentAction(Reader, List[I], Class, Scope, {}, Body->Actions.back()))
            {
                return false;
            }
        }
        // Installed only when the whole list was read; after a failure the event keeps its empty
        // body.
        SetContentFunctionBody(Class, FName(It.key()), [Body](UObject* Self, void* Parms) { Body->Run(Self, Parms); });
    }
    return true;
}
// The key must hold a string. DeclareClasses checks that for "path" and "parent" of every
// definition before it calls anything that gets here.
std::string CompletedPath(const FJsonNode& Definition, std::string_view Key)
{
    return CompleteContentClassPath((*Definition[Key]).get<std::string>());
}

// One class per path in a pack: a second definition would silently replace the first.
bool RefuseRepeatedPaths(FContentReader& Reader, const std::vector<FJsonNode>& Definitions)
{
    // Points into Definitions, which does not change during the loop. The keys are completed
    // paths, so two spellings of one path count as a repeat.
    std::unordered_map<std::string, const FJsonNode*> First;
    for (const FJsonNode& Definition : Definitions)
    {
        const std::string Path = CompletedPath(Definition, "path");
        const auto [Found, bNew] = First.emplace(Path, &Definition);
        if (!bNew)
        {
            const FJsonNode& Earlier = *Found->second;
            return Reader.Fail(Definition["path"], "the class " + Quote(Path) + " is defined twice; first at " +
                                                       Earlier.GetFile() + ": " + Earlier["path"].GetPointer());
        }
    }
    return true;
}

// Says why definition Index cannot be declared: its parent is unknown, or the parents of the pack's classes not yet
// declared lead back to where they started.
bool FailUndeclarable(FContentReader& Reader, const std::vector<FJsonNode>& Definitions,
                      const std::vector<UClass*>& Declared, size_t Index)
{
    // Only classes still undeclared can be part of a cycle, so the walk below is limited to them.
    std::unordered_map<std::string, size_t> Waiting;
    for (size_t I = 0; I < Definitions.size(); ++I)
    {
        if (!Declared[I])
        {
            Waiting.emplace(CompletedPath(Definitions[I], "path"), I);
        }
    }
    // Follows parents from Index until one lies outside Waiting or comes up again. Each step adds
    // a definition not yet in the chain, so the walk ends.
    std::vector<size_t> Chain{Index};
    for (;;)
    {
        const std::string Parent = (*Definitions[Chain.back()]["parent"]).get<std::string>();
        // Only a name with a leading slash can mean a class of this pack; short names are looked
        // up among native classes.
        const auto Next = Parent.front() == '/' ? Waiting.find(CompleteContentClassPath(Parent)) : Waiting.end();
        // The error goes to the end of the chain, not to Index: if A waits for B and B names a
        // missing class, B's parent is reported.
        if (Next == Waiting.end())
        {
            std::string Why;
            FindParent(Definitions[Chain.back()], Why);
            return Reader.Fail(Definitions[Chain.back()]["parent"], Why.empty() ? "unknown parent class" : Why);
        }
        // The ring may begin after the start. With A under B, B under C and C under B, the chain
        // is A, B, C, the repeat is found at B, and the message reads "B -> C -> B" without A.
        const auto Seen = std::find(Chain.begin(), Chain.end(), Next->second);
        if (Seen != Chain.end())
        {
            std::string Ring;
            for (auto It = Seen; It != Chain.end(); ++It)
            {
                Ring += CompletedPath(Definitions[*It], "path") + " -> ";
            }
            Ring += CompletedPath(Definitions[*Seen], "path");
            return Reader.Fail(Definitions[*Seen]["parent"], "the parent classes make a cycle: " + Ring);
        }
        Chain.push_back(Next->second);
    }
}
} // namespace

namespace ContentClassReader
{
// Classes declared before a failure are not undone; they keep their paths until ResetAll.
bool DeclareClasses(FContentReader& Reader, const std::vector<FJsonNode>& Definitions, std::vector<UClass*>& OutClasses)
{
    OutClasses.assign(Definitions.size(), nullptr);
    for (const FJsonNode& Definition : Definitions)
    {
        std::string Path, Parent;
        if (!Reader.ExpectObject(Definition, {"path", "parent", "components", "defaults", "events"}) ||
            !Reader.Require(Definition, "path") || !Reader.Require(Definition, "parent") ||
            !Reader.ReadString(Definition["path"], Path) || !Reader.ReadString(Definition["parent"], Parent))
        {
            return false;
        }
    }
    if (!RefuseRepeatedPaths(Reader, Definitions))
    {
        return false;
    }
    // Declares what it can until nothing is left; a parent that never appears is then reported.
    size_t Left = Definitions.size();
    // A class can serve as a parent as soon as it is declared, even within the same pass. For C
    // under B, B under A and A under a native class, listed in that order, the first pass declares
    // A, the second B and the third C; listed the other way round, one pass is enough.
    while (Left > 0)
    {
        size_t Declared = 0;
        for (size_t I = 0; I < Definitions.size(); ++I)
        {
            std::string Why;
            // The reason is dropped here, since the parent may still be declared in a later pass.
            UClass* Parent = OutClasses[I] ? nullptr : FindParent(Definitions[I], Why);
            if (!Parent)
            {
                continue;
            }
            if (!DeclareOne(Reader, Definitions[I], Parent, OutClasses[I]))
            {
                return false;
            }
            ++Declared;
        }
        // With Left above zero, at least one entry is still null, so the loop inside is sure to
        // return.
        if (Declared == 0)
        {
            for (size_t I = 0; I < Definitions.size(); ++I)
            {
                if (!OutClasses[I])
                {
                    return FailUndeclarable(Reader, Definitions, OutClasses, I);
                }
            }
        }
        Left -= Declared;
    }
    return true;
}

// Can be called again for the same class: the earlier contents are cleared first, so nothing from
// an older definition is mixed in.
bool DefineClass(FContentReader& Reader, const FJsonNode& Definition, UClass* Class)
{
    FClassData* Data = FindData(Class);
    if (!Data)
    {
        return Reader.Fail(Definition, "not a class made by content");
    }
    Data->Reset();
    // Drops only the bodies. The function objects stay with the class, and an event the new
    // definition leaves out does nothing of its own any more.
    for (const std::unique_ptr<UFunction>& Function : Class->GetOwnFunctions())
    {
        Function->ScriptBody = nullptr;
    }
    // Components go first, so that FindComponentClass knows them while defaults and events are
    // read. A missing section is allowed and leaves that part empty.
    return (!Definition.Has("components") || ReadComponents(Reader, Definition["components"], Class, *Data)) &&
           (!Definition.Has("defaults") || ReadDefaults(Reader, Definition["defaults"], Class, *Data)) &&
           (!Definition.Has("events") || ReadEvents(Reader, Definition["events"], Class));
}

namespace
{
uint64_t ResetCount = 0;
}

uint64_t GetResetCount()
{
    return ResetCount;
}

uint64_t ResetAll()
{
    for (auto& [Class, Data] : Classes())
    {
        Data->Reset();
        for (const std::unique_ptr<UFunction>& Function : Class->GetOwnFunctions())
        {
            Function->ScriptBody = nullptr;
        }
        // The next pack finds none of them unless it defines them again.
        const std::string Path = Class->GetPathName();
        // A class retired earlier fails this test, because its path is free or held by a newer
        // class with another parent. It is thus neither retired twice nor able to free a path that
        // is not its own.
        if (ObjectRegistry::FindClass(Path) == Class)
        {
            ObjectRegistry::UnregisterClassPath(Path, const_cast<UClass*>(Class));
            Retired().emplace(Path, const_cast<UClass*>(Class));
        }
    }
    // Returns the new count, so the first reset gives 1 and 0 means that none has happened.
    return ++ResetCount;
}

const UClass* FindAddedComponentClass(const UClass* Class, FName Name)
{
    // Goes from the class towards its bases and stops at the first native one.
    for (const UClass* C = Class; C && C->IsContentClass(); C = C->GetSuperClass())
    {
        if (const FClassData* Data = FindData(C))
        {
            for (const FAddedComponent& Component : Data->Components)
            {
                if (Component.Name == Name)
                {
                    return Component.Class;
                }
            }
        }
    }
    return nullptr;
}

// Searches the components the actor has now, whether native or added by content. An owner that is
// no actor gives null.
UObject* FindAddedComponent(UObject* Owner, FName Name)
{
    const auto* Actor = Cast<AActor>(Owner);
    return Actor ? FindComponent(*Actor, Name) : nullptr;
}

void ApplyDefaults(const UClass* Class, UObject* Object)
{
    if (!Class || !Class->IsContentClass())
    {
        return;
    }
    // Bases write first so that the derived class has the last word: with 100 in the base and 150
    // in the child, the object ends with 150. The recursion stops at the first native class. No
    // components are added here.
    ApplyDefaults(Class->GetSuperClass(), Object);
    if (const FClassData* Data = FindData(Class))
    {
        ApplyOwnDefaults(*Data, Object);
    }
}
} // namespace ContentClassReader
