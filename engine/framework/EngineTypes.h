#pragma once

#include "core/Math.h"
#include "core/Name.h"
#include "framework/HitResult.h"
#include "framework/TickFunction.h"
#include "object/Reflect.h"

class AActor;
class APawn;

// How an attachment treats one part (location, rotation or scale) of the attached component's transform.
DECLARE_ENUM_CLASS(EAttachmentRule, uint8,
                   KeepRelative, // the relative value stays; the world value follows the new parent
                   KeepWorld,    // the world value stays; the relative value is computed against the new parent
                   SnapToTarget  // the part takes the parent's (socket's) value: relative identity
)

struct FAttachmentTransformRules
{
    EAttachmentRule LocationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule RotationRule = EAttachmentRule::KeepRelative;
    EAttachmentRule ScaleRule = EAttachmentRule::KeepRelative;
    // Simulated bodies of the child join the parent's body (stored; the physics integration honours it).
    bool bWeldSimulatedBodies = false;

    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }
    FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
                              EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }

    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;
    // Location and rotation snap; the world scale is kept.
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
};

enum class EDetachmentRule : uint8
{
    KeepRelative, // the relative value becomes the world value
    KeepWorld,    // the world value stays
};

struct FDetachmentTransformRules
{
    EDetachmentRule LocationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule RotationRule = EDetachmentRule::KeepWorld;
    EDetachmentRule ScaleRule = EDetachmentRule::KeepWorld;

    explicit FDetachmentTransformRules(EDetachmentRule InRule)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule)
    {
    }

    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;
};

// Why play ends for an actor or a component.
DECLARE_NAMESPACED_ENUM(EEndPlayReason, uint8,
                        Destroyed,        // destroyed through the world
                        LevelTransition,  // its level is left for another
                        EndPlayInEditor,  // play stopped by the host
                        RemovedFromWorld, // its level was unloaded
                        Quit              // the program ends
)

// How a move treats simulated bodies: carried along with their velocity (None), or teleported.
DECLARE_ENUM_CLASS(ETeleportType, uint8, None,
                   TeleportPhysics, // moved without changing velocity
                   ResetPhysics     // moved, and velocity cleared
)

// What a spawn does when the new actor would collide at its place (honoured once collision exists).
DECLARE_ENUM_CLASS(ESpawnActorCollisionHandlingMethod, uint8,
                   Undefined, // the spawned class's own setting
                   AlwaysSpawn, AdjustIfPossibleButAlwaysSpawn, AdjustIfPossibleButDontSpawnIfColliding,
                   DontSpawnIfColliding)

// What kind of frame the world is running.
enum ELevelTick : uint8
{
    LEVELTICK_TimeOnly,
    LEVELTICK_ViewportsOnly,
    LEVELTICK_All,
    LEVELTICK_PauseTick,
};

// The space a socket or component transform is expressed in.
enum ERelativeTransformSpace : uint8
{
    RTS_World,
    RTS_Actor,
    RTS_Component,
    RTS_ParentBoneSpace,
};

// How a spawn is done. Defaults: no name, template, owner or instigator; the class's collision handling.
struct FActorSpawnParameters
{
    // The new actor's object name; none: a unique name made from the class.
    FName Name;
    // Not supported: the class defaults are always used, and a template is logged.
    AActor* Template = nullptr;
    AActor* Owner = nullptr;
    // The pawn responsible (any actor is accepted).
    AActor* Instigator = nullptr;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
    // Returns the actor before its construction and begin play; AActor::FinishSpawning completes it.
    bool bDeferConstruction = false;
};
