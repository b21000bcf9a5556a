/*
 * Turns JSON asset definitions into live objects in two passes. DeclareAsset finds the type in a
 * table, checks the keys and the path, then constructs and registers the object. DefineAsset later
 * fills that same object: class defaults first, then the data its type has keys for, then
 * reflected properties. A failure goes to the FContentReader with the node at fault and returns
 * false; whatever was already written to the asset stays there.
 */
#include "content/json/AssetReader.h"

#include "content/AssetRegistry.h"
#include "content/json/ContentClassReader.h"
#include "content/json/ContentNames.h"
#include "content/json/ContentValue.h"
#include "content/json/PropertyPath.h"
#include "framework/AnimMontage.h"
#include "framework/AssetKinds.h"
#include "framework/CurveFloat.h"
#include "framework/DataAsset.h"
#include "framework/SkeletalMesh.h"
#include "framework/SoundBase.h"
#include "framework/StaticMesh.h"

#include <algorithm>
#include <cfloat>

namespace
{
// One row per value of "type". Name is a borrowed pointer, so its text must outlive the table.
struct FAssetType
{
    const char* Name;
    UClass* (*Class)();
    std::vector<std::string_view> Keys; // besides "type", "path" and "properties"
};

// Built on the first call and kept from then on, so a kind registered later is not seen. FindType
// takes the first match, which lets a plug-in's kind win over an engine kind of the same name.
const std::vector<FAssetType>& AssetTypes()
{
    // The plug-ins' kinds (registered before any pack is read), then the engine's.
    static const std::vector<FAssetType> Types = []
    {
        std::vector<FAssetType> All;
        for (const FAssetKind& Kind : AssetKinds::GetRegistered())
        {
            // Plug-in kinds get no keys of their own: their definitions take only "type", "path"
            // and "properties".
            All.push_back({Kind.Name, Kind.Class, {}});
        }
        All.insert(All.end(), {
                                  {"Sound", &USoundBase::StaticClass, {}},
                                  {"Curve", &UCurveFloat::StaticClass, {"keys"}},
                                  {"Montage", &UAnimMontage::StaticClass, {"length"}},
                                  {"StaticMesh", &UStaticMesh::StaticClass, {"collision"}},
                                  {"SkeletalMesh", &USkeletalMesh::StaticClass, {"sockets"}},
                                  {"DataAsset", &UDataAsset::StaticClass, {"class"}},
                              });
        return All;
    }();
    return Types;
}

std::string TypeList()
{
    std::string List;
    for (const FAssetType& Type : AssetTypes())
    {
        List += (List.empty() ? "" : ", ") + std::string(Type.Name);
    }
    return List;
}

// The result points into the static table, so it stays valid after the call. Null means the
// failure was already reported.
const FAssetType* FindType(FContentReader& Reader, const FJsonNode& Definition)
{
    std::string Name;
    if (!Reader.Require(Definition, "type") || !Reader.ReadString(Definition["type"], Name))
    {
        return nullptr;
    }
    for (const FAssetType& Type : AssetTypes())
    {
        if (Name == Type.Name)
        {
            return &Type;
        }
    }
    Reader.Fail(Definition["type"], "unknown asset type " + Quote(Name) + " (" + TypeList() + ")");
    return nullptr;
}

// Handles each key as a property path from the asset's class. A value is read in full before it is
// written, so a bad one leaves its own property untouched, while properties handled before it keep
// their new values.
bool ReadProperties(FContentReader& Reader, const FJsonNode& Properties, UObject* Asset)
{
    if (!Properties->is_object())
    {
        return Reader.Fail(Properties, "expected an object, got " + Properties.DescribeType());
    }
    // No event is running here, so the scope is empty and the context holds just the asset,
    // without event parameters or finders.
    const FValueScope Scope;
    const FValueContext Context{Asset, nullptr, nullptr, nullptr};
    for (auto It = Properties->begin(); It != Properties->end(); ++It)
    {
        const FJsonNode Node = Properties[It.key()];
        FPropertyPath Path;
        if (!ReadPropertyPath(Reader, Node, It.key(), Asset->GetClass(), EContentAccess::ClassDefaults, Path))
        {
            return false;
        }
        FContentValue Value(Path.Leaf);
        if (!ReadContentValue(Reader, Node, *Path.Leaf, Scope, Value))
        {
            return false;
        }
        // The path may lead to an object other than the asset. When it resolves to none, the value
        // is dropped and reading goes on.
        if (UObject* Target = Path.ResolveTarget(Asset))
        {
            Value.WriteTo(Path.Leaf->ContainerPtrToValuePtr(Target), Context);
        }
    }
    return true;
}

bool ReadCurveKeys(FContentReader& Reader, const FJsonNode& Keys, UCurveFloat& Curve)
{
    if (!Reader.ExpectArray(Keys))
    {
        return false;
    }
    // The listed keys replace the ones the curve has, for example from class defaults; an empty
    // array leaves none.
    Curve.FloatCurve.Reset();
    for (size_t I = 0; I < Keys.Size(); ++I)
    {
        const FJsonNode Key = Keys[I];
        if (!Key->is_array() || Key.Size() != 2)
        {
            return Reader.Fail(Key, "expected a key [time, value]");
        }
        double Time = 0, Value = 0;
        // The limits are those of float because both numbers are narrowed below: 1e39 fits a
        // double but not a float.
        if (!Reader.ReadNumber(Key[0], -FLT_MAX, FLT_MAX, Time) || !Reader.ReadNumber(Key[1], -FLT_MAX, FLT_MAX, Value))
        {
            return false;
        }
        Curve.AddKey(float(Time), float(Value));
    }
    return true;
}
// The shape decides which other keys are required, and those are also the only ones allowed: a
// Sphere with an "extent" fails, and so does a Capsule without "halfHeight".
bool ReadCollision(FContentReader& Reader, const FJsonNode& Node, UStaticMesh& Mesh)
{
    std::string Shape;
    if (!Reader.ExpectObject(Node, {"shape", "extent", "radius", "halfHeight"}) || !Reader.Require(Node, "shape") ||
        !Reader.ReadString(Node["shape"], Shape))
    {
        return false;
    }
    const int64 Value = StaticEnum<EStaticMeshCollisionShape>()->GetValueByName(Shape);
    if (Value == UEnum::INDEX_NONE)
    {
        return Reader.Fail(Node["shape"], "unknown collision shape " + Quote(Shape) + " (None, Box, Sphere, Capsule)");
    }
    // Set before the sizes are checked, so a failure further down leaves the mesh with the new
    // shape.
    Mesh.CollisionShape = EStaticMeshCollisionShape(Value);
    std::vector<std::string_view> Needed;
    switch (Mesh.CollisionShape)
    {
    case EStaticMeshCollisionShape::None: break;
    case EStaticMeshCollisionShape::Box: Needed = {"extent"}; break;
    case EStaticMeshCollisionShape::Sphere: Needed = {"radius"}; break;
    case EStaticMeshCollisionShape::Capsule: Needed = {"radius", "halfHeight"}; break;
    }
    for (auto It = Node->begin(); It != Node->end(); ++It)
    {
        if (It.key() != "shape" && std::find(Needed.begin(), Needed.end(), It.key()) == Needed.end())
        {
            return Reader.Fail(Node[It.key()], "a " + Shape + " has no " + Quote(It.key()));
        }
    }
    for (std::string_view Key : Needed)
    {
        if (!Reader.Require(Node, Key))
        {
            return false;
        }
    }
    double Radius = 0, HalfHeight = 0;
    if (Node.Has("extent"))
    {
        FVector Extent;
        if (!Reader.ReadVector(Node["extent"], Extent))
        {
            return false;
        }
        if (Extent.X < 0 || Extent.Y < 0 || Extent.Z < 0)
        {
            return Reader.Fail(Node["extent"], "a box extent is not negative");
        }
        Mesh.BoxExtent = Extent;
    }
    // The radius has to be read first, as it is the lower limit of the half height: with a radius
    // of 40, a halfHeight of 30 is refused.
    if (!Reader.ReadOptionalNumber(Node, "radius", 0, FLT_MAX, Radius) ||
        !Reader.ReadOptionalNumber(Node, "halfHeight", Radius, FLT_MAX, HalfHeight))
    {
        return false;
    }
    // Both radius fields get the one value, whichever shape is used. For None and Box, which have
    // neither key, these sizes become 0.
    Mesh.SphereRadius = Mesh.CapsuleRadius = float(Radius);
    Mesh.CapsuleHalfHeight = float(HalfHeight);
    return true;
}

bool ReadSockets(FContentReader& Reader, const FJsonNode& List, USkeletalMesh& Mesh)
{
    if (!Reader.ExpectArray(List))
    {
        return false;
    }
    for (size_t I = 0; I < List.Size(); ++I)
    {
        const FJsonNode Node = List[I];
        std::string Name;
        if (!Reader.ExpectObject(Node, {"name", "location", "rotation", "scale"}) || !Reader.Require(Node, "name") ||
            !Reader.ReadString(Node["name"], Name))
        {
            return false;
        }
        // Sockets are added one at a time, so this finds a name repeated within the list as well
        // as one the mesh already had.
        if (Mesh.FindSocket(FName(Name)))
        {
            return Reader.Fail(Node["name"], "the socket " + Quote(Name) + " is given twice");
        }
        FTransform Transform;
        if (!Reader.ReadPlacement(Node, Transform))
        {
            return false;
        }
        Mesh.AddSocket(FName(Name), Transform);
    }
    return true;
}
} // namespace

namespace AssetReader
{
// First pass. OutAsset is set only on success. The registry holds assets weakly, so the caller
// must keep the object alive.
bool DeclareAsset(FContentReader& Reader, const FJsonNode& Definition, UObject*& OutAsset)
{
    // Checked against the keys of all types first, so that a misspelt key is reported before the
    // type is looked up. A key added to a row of the table must be added here too.
    if (!Reader.ExpectObject(Definition,
                             {"type", "path", "properties", "keys", "length", "class", "collision", "sockets"}))
    {
        return false;
    }
    const FAssetType* Type = FindType(Reader, Definition);
    if (!Type)
    {
        return false;
    }
    // The second check is against the type's own keys: a Sound with "length" passes the first and
    // fails here.
    std::vector<std::string_view> Keys = {"type", "path", "properties"};
    Keys.insert(Keys.end(), Type->Keys.begin(), Type->Keys.end());
    std::string Path;
    if (!Reader.ExpectObject(Definition, Keys) || !Reader.Require(Definition, "path") ||
        !Reader.ReadString(Definition["path"], Path))
    {
        return false;
    }
    // Requires a leading slash, a name at the end and no empty folder: "Game/Jump", "/Game/" and
    // "/Game//Jump" are all refused.
    if (Path.front() != '/' || Path.back() == '/' || Path.back() == '.' || Path.find("//") != std::string::npos)
    {
        return Reader.Fail(Definition["path"], Quote(Path) + " is not an object path (\"/Game/Folder/Name\")");
    }
    UClass* Class = Type->Class();
    // Only the DataAsset row allows this key, so Class is UDataAsset here and stays so when no
    // class is given.
    if (Definition.Has("class"))
    {
        UClass* Given = nullptr;
        if (!ReadClassName(Reader, Definition["class"], Class, Given))
        {
            return false;
        }
        if (Given->HasAnyClassFlags(CLASS_Abstract))
        {
            return Reader.Fail(Definition["class"], ContentNames::GetCppName(Given) + " is abstract");
        }
        Class = Given;
    }
    const std::string Full = AssetRegistry::CompleteAssetPath(Path);
    // Tested before construction, so a duplicate gets its own message and no object is made for
    // it.
    if (ContentNames::FindAsset(Full))
    {
        return Reader.Fail(Definition["path"], "an asset is already registered at " + Quote(Full));
    }
    // The object is named by the text after the last dot: "/Game/Audio/Jump.Jump" gives "Jump".
    UObject* Asset = StaticConstructObject(Class, nullptr, FName(Full.substr(Full.rfind('.') + 1)), RF_Public);
    if (!Asset || !AssetRegistry::RegisterAsset(Full, Asset))
    {
        return Reader.Fail(Definition["path"], "cannot make an asset at " + Quote(Full));
    }
    OutAsset = Asset;
    return true;
}

// Second pass, on the object DeclareAsset made from the same definition. The keys are not checked
// again here, so that call must have succeeded. Defaults are applied first because they would
// otherwise overwrite what the definition sets.
bool DefineAsset(FContentReader& Reader, const FJsonNode& Definition, UObject* Asset)
{
    // A data asset of a content class was made before its class was read.
    ContentClassReader::ApplyDefaults(Asset->GetClass(), Asset);
    if (auto* Curve = Cast<UCurveFloat>(Asset); Curve && Definition.Has("keys"))
    {
        if (!ReadCurveKeys(Reader, Definition["keys"], *Curve))
        {
            return false;
        }
    }
    if (auto* Montage = Cast<UAnimMontage>(Asset); Montage && Definition.Has("length"))
    {
        double Length = 0;
        if (!Reader.ReadNumber(Definition["length"], 0, FLT_MAX, Length))
        {
            return false;
        }
        Montage->SequenceLength = float(Length);
    }
    if (auto* Mesh = Cast<UStaticMesh>(Asset); Mesh && Definition.Has("collision"))
    {
        if (!ReadCollision(Reader, Definition["collision"], *Mesh))
        {
            return false;
        }
    }
    if (auto* Mesh = Cast<USkeletalMesh>(Asset); Mesh && Definition.Has("sockets"))
    {
        if (!ReadSockets(Reader, Definition["sockets"], *Mesh))
        {
            return false;
        }
    }
    // Properties come last, so they win over a value set above. A definition without them is
    // complete as it is.
    return !Definition.Has("properties") || ReadProperties(Reader, Definition["properties"], Asset);
}
} // namespace AssetReader
