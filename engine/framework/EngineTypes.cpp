#include "framework/EngineTypes.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                      false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                         EAttachmentRule::SnapToTarget,
                                                                                         EAttachmentRule::KeepWorld,
                                                                                         false);

const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld);

IMPLEMENT_ENUM(EAttachmentRule, "/Script/Engine", {{"KeepRelative", 0}, {"KeepWorld", 1}, {"SnapToTarget", 2}})
IMPLEMENT_ENUM(ETeleportType, "/Script/Engine", {{"None", 0}, {"TeleportPhysics", 1}, {"ResetPhysics", 2}})
IMPLEMENT_ENUM(ESpawnActorCollisionHandlingMethod, "/Script/Engine",
               {{"Undefined", 0},
                {"AlwaysSpawn", 1},
                {"AdjustIfPossibleButAlwaysSpawn", 2},
                {"AdjustIfPossibleButDontSpawnIfColliding", 3},
                {"DontSpawnIfColliding", 4}})

// A namespaced enumeration: its values are written "EEndPlayReason::Destroyed", as those of a scoped one.
template <> UEnum* StaticEnum<EEndPlayReason::Type>()
{
    static UEnum* Enum = ::Reflection::CreateEnum(
        "/Script/Engine", "EEndPlayReason", UEnum::ECppForm::EnumClass,
        {{"Destroyed", 0}, {"LevelTransition", 1}, {"EndPlayInEditor", 2}, {"RemovedFromWorld", 3}, {"Quit", 4}});
    return Enum;
}
static ::Reflection::FRegistrant PendingEnum_EEndPlayReason({::Reflection::FPendingRegistration::EKind::Enum,
                                                             "/Script/Engine", "EEndPlayReason", __FILE__,
                                                             [] { StaticEnum<EEndPlayReason::Type>(); }, nullptr});
