/*
 * Defines the ready-made attachment and detachment rules and registers the engine enums with
 * reflection.
 */
#include "framework/EngineTypes.h"

// The last argument leaves welding off in these attachment constants; a caller that wants it
// builds its own rules. Static initialisers in other source files cannot count on these objects
// being built yet.
const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                      false);
// Scale has a rule of its own, hence the longer constructor: a child of world scale 2 under a
// parent of scale 4 keeps 2, with relative scale 0.5.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                         EAttachmentRule::SnapToTarget,
                                                                                         EAttachmentRule::KeepWorld,
                                                                                         false);

const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld);

IMPLEMENT_ENUM(EAttachmentRule, "/Script/Engine")
IMPLEMENT_ENUM(ETeleportType, "/Script/Engine")
IMPLEMENT_ENUM(ESpawnActorCollisionHandlingMethod, "/Script/Engine")
IMPLEMENT_NAMESPACED_ENUM(EEndPlayReason, "/Script/Engine")
