#include "physics/PhysicsScene.h"

#include "core/Log.h"
#include "core/LogOnce.h"
#include "physics/BulletAllocator.h"
#include "physics/PhysicsSceneTestAccess.h"
#include "physics/SegmentDistance.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cstring>
#include <deque>
#include <variant>

DEFINE_LOG_CATEGORY_STATIC(LogPhysics);

namespace
{
// At start-up, so that nothing of Bullet is made before (a scene's or another's).
[[maybe_unused]] const bool bBulletAllocatorInstalled = InstallBulletAllocator();

btVector3 ToBt(const FVector& V)
{
    return btVector3(V.X, V.Y, V.Z);
}

FVector FromBt(const btVector3& V)
{
    return FVector(V.x(), V.y(), V.z());
}

// Normalised, as Bullet's bases must be.
btQuaternion ToBt(const FQuat& Rotation)
{
    const FQuat Q = Rotation.GetNormalized();
    return btQuaternion(Q.X, Q.Y, Q.Z, Q.W);
}

btTransform ToBt(const FQuat& Rotation, const FVector& Location)
{
    return btTransform(ToBt(Rotation), ToBt(Location));
}

btTransform ToBt(const FTransform& Transform)
{
    return ToBt(Transform.GetRotation(), Transform.GetLocation());
}

// The basis ToBt builds from a rotation, kept for the last rotation given (compared bit for bit, so that it is the
// very basis ToBt would build): a frame's movers mostly share one rotation, and the normalisation's square root and
// the quaternion's matrix are then built once. So is the turn a convex sweep between two ends of that basis reads.
class FRotationBasis
{
  public:
    const btMatrix3x3& Of(const FQuat& Rotation)
    {
        if (!bKept || std::memcmp(&Rotation, &Key, sizeof(FQuat)) != 0)
        {
            Basis.setRotation(ToBt(Rotation));
            Key = Rotation;
            bKept = true;
            bTurnKept = false;
        }
        return Basis;
    }

    btTransform At(const FQuat& Rotation, const FVector& Location) { return btTransform(Of(Rotation), ToBt(Location)); }

    // Of the basis last given: the angular velocity Bullet's convex sweep takes between two ends of this basis, and
    // the basis it turns the shape's bounds by (both read only the bases).
    struct FTurn
    {
        btVector3 AngularVelocity{0, 0, 0};
        btTransform Turned = btTransform::getIdentity();
    };
    const FTurn& Turn()
    {
        if (!bTurnKept)
        {
            const btTransform Ends(Basis);
            btVector3 LinearVelocity;
            btTransformUtil::calculateVelocity(Ends, Ends, 1.0, LinearVelocity, KeptTurn.AngularVelocity);
            KeptTurn.Turned.setIdentity();
            KeptTurn.Turned.setRotation(Ends.getRotation());
            bTurnKept = true;
        }
        return KeptTurn;
    }

  private:
    FQuat Key = FQuat::Identity;
    btMatrix3x3 Basis = btMatrix3x3::getIdentity();
    FTurn KeptTurn;
    bool bKept = false;
    bool bTurnKept = false;
};

FTransform FromBt(const btTransform& Transform)
{
    const btQuaternion Q = Transform.getRotation();
    return FTransform(FQuat(Q.x(), Q.y(), Q.z(), Q.w()), FromBt(Transform.getOrigin()));
}

// Scale is not checked: the scene applies none.
bool IsFinite(const FTransform& Transform)
{
    return !Transform.GetLocation().ContainsNaN() && !Transform.GetRotation().ContainsNaN();
}

bool IsFinite(const FVector& V)
{
    return !V.ContainsNaN();
}

// Bullet keeps a box's corners rounded by its margin inside the given extents; a margin larger than a thin box
// would turn it inside out.
constexpr double DefaultBoxMargin = 0.04;

// Bullet's convex sweep stops a shape within this of a body it reaches, and lets it sink this deep (none, as in
// Bullet's default).
constexpr double ConvexSweepReach = 0.001;
constexpr btScalar ConvexSweepAllowedPenetration = 0.0;

// Up to this many simulated bodies, a moved body tests each of them for waking rather than walking the broad phase:
// in a room of a thousand bodies the two cost the same at about 70 (bench_physics_scene, BM_MoveAmongSimulated).
constexpr size_t MaxScannedSimulatedBodies = 48;

// A Bullet shape held by value, so that queries build theirs on the stack and bodies keep theirs in place.
class FBulletShape
{
  public:
    // Null (and no shape held) for a degenerate shape.
    btConvexShape* Set(const FCollisionShape& Shape)
    {
        Storage.emplace<std::monostate>();
        if (!Shape.IsValid())
        {
            return nullptr;
        }
        switch (Shape.ShapeType)
        {
        case ECollisionShape::Sphere: return &Storage.emplace<btSphereShape>(Shape.GetSphereRadius());
        case ECollisionShape::Capsule:
        {
            const double Radius = Shape.GetCapsuleRadius();
            const double CylinderHeight = 2.0 * (Shape.GetCapsuleHalfHeight() - Radius);
            if (CylinderHeight <= 0.0)
            {
                return &Storage.emplace<btSphereShape>(Radius);
            }
            return &Storage.emplace<btCapsuleShapeZ>(Radius, CylinderHeight);
        }
        case ECollisionShape::Box:
        {
            const FVector HalfExtent = Shape.GetBoxHalfExtent();
            btBoxShape& Box = Storage.emplace<btBoxShape>(ToBt(HalfExtent));
            const double Smallest = FMath::Min(HalfExtent.X, FMath::Min(HalfExtent.Y, HalfExtent.Z));
            Box.setMargin(FMath::Min(DefaultBoxMargin, 0.25 * Smallest));
            return &Box;
        }
        case ECollisionShape::None: break;
        }
        return nullptr;
    }

    btConvexShape* Get()
    {
        return std::visit(
            [](auto& Held) -> btConvexShape*
            {
                if constexpr (std::is_same_v<std::decay_t<decltype(Held)>, std::monostate>)
                {
                    return nullptr;
                }
                else
                {
                    return &Held;
                }
            },
            Storage);
    }

    void Reset() { Storage.emplace<std::monostate>(); }

  private:
    std::variant<std::monostate, btSphereShape, btCapsuleShapeZ, btBoxShape> Storage;
};

struct FBody
{
    uint32_t Generation = 1;
    bool bLive = false;
    FCollisionShape Shape; // as last given; the body has a Bullet shape only when it is valid
    FCollisionSettings Collision;
    void* UserData = nullptr;
    bool bSimulatePhysics = false;
    bool bGenerateOverlapEvents = false;
    double RequestedMass = 0.0;
    double Mass = 0.0;
    FTransform Transform;
    FBulletShape BulletShape;               // Bullet takes shapes by non-const pointer even for queries
    std::unique_ptr<btRigidBody> RigidBody; // in the Bullet world while the body has a shape

    bool IsSimulating() const { return bSimulatePhysics && RigidBody; }
};

// The body slots, shared by the scene and the Bullet callbacks that filter by our collision rules. Each Bullet
// object's user index is its slot; the query object has -1.
struct FBodyTable
{
    std::deque<FBody> Slots; // a deque: Bullet holds pointers into the slots' shapes and bodies

    const FBody* FromObject(const btCollisionObject* Object) const
    {
        const int Index = Object ? Object->getUserIndex() : -1;
        if (Index < 0 || size_t(Index) >= Slots.size() || !Slots[Index].bLive)
        {
            return nullptr;
        }
        return &Slots[Index];
    }
    const FBody* FromProxy(const btBroadphaseProxy* Proxy) const
    {
        return FromObject(static_cast<const btCollisionObject*>(Proxy->m_clientObject));
    }
};

bool IsIgnored(const FBody& Body, const FPhysicsQueryParams& Params)
{
    return Body.UserData && std::find(Params.IgnoredUserData.begin(), Params.IgnoredUserData.end(), Body.UserData) !=
                                Params.IgnoredUserData.end();
}

// Simulation pairs: at least one body simulates, both have physics collision, and they block each other.
struct FPairFilter final : btOverlapFilterCallback
{
    explicit FPairFilter(const FBodyTable& InTable) : Table(InTable) {}

    bool needBroadphaseCollision(btBroadphaseProxy* ProxyA, btBroadphaseProxy* ProxyB) const override
    {
        const FBody* A = Table.FromProxy(ProxyA);
        const FBody* B = Table.FromProxy(ProxyB);
        if (!A || !B || !(A->IsSimulating() || B->IsSimulating()))
        {
            return false;
        }
        if (!CollisionEnabledHasPhysics(A->Collision.CollisionEnabled) ||
            !CollisionEnabledHasPhysics(B->Collision.CollisionEnabled))
        {
            return false;
        }
        return GetMutualResponse(A->Collision.ObjectType, A->Collision.Responses, B->Collision.ObjectType,
                                 B->Collision.Responses) == ECR_Block;
    }

    const FBodyTable& Table;
};

// How a moving shape (a sweep or an overlap query) answers each body.
struct FMoverFilter
{
    const FBodyTable& Table;
    ECollisionChannel ObjectType;
    const FCollisionResponseContainer& Responses;
    const FPhysicsQueryParams& Params;
    int SelfIndex = -1;

    ECollisionResponse ResponseTo(const FBody& Body, int BodyIndex) const
    {
        if (BodyIndex == SelfIndex || !CollisionEnabledHasQuery(Body.Collision.CollisionEnabled) ||
            IsIgnored(Body, Params))
        {
            return ECR_Ignore;
        }
        return GetMutualResponse(ObjectType, Responses, Body.Collision.ObjectType, Body.Collision.Responses);
    }
    ECollisionResponse ResponseTo(const btBroadphaseProxy* Proxy) const
    {
        const FBody* Body = Table.FromProxy(Proxy);
        return Body ? ResponseTo(*Body, static_cast<const btCollisionObject*>(Proxy->m_clientObject)->getUserIndex())
                    : ECR_Ignore;
    }
};

// True when Point lies inside the object's shape (touching the surface is not inside).
bool ContainsPoint(const btCollisionObject& Object, const btVector3& Point)
{
    btGjkEpaSolver2::sResults Results;
    const auto* Shape = static_cast<const btConvexShape*>(Object.getCollisionShape());
    return btGjkEpaSolver2::SignedDistance(Point, 0.0, Shape, Object.getWorldTransform(), Results) < 0.0;
}

struct FTraceCallback final : btCollisionWorld::RayResultCallback
{
    FTraceCallback(const FBodyTable& InTable, ECollisionChannel InChannel, const FPhysicsQueryParams& InParams,
                   const btVector3& InFrom)
        : Table(InTable), Channel(InChannel), Params(InParams), From(InFrom)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        const FBody* Body = Table.FromProxy(Proxy);
        return Body && CollisionEnabledHasQuery(Body->Collision.CollisionEnabled) &&
               Body->Collision.Responses.GetResponse(Channel) == ECR_Block && !IsIgnored(*Body, Params);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
    {
        // A trace leaving a shape it started in does not hit it.
        if (ContainsPoint(*Result.m_collisionObject, From))
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = Result.m_hitFraction;
        m_collisionObject = Result.m_collisionObject;
        HitNormal = bNormalInWorldSpace ? Result.m_hitNormalLocal
                                        : m_collisionObject->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    const FBodyTable& Table;
    ECollisionChannel Channel;
    const FPhysicsQueryParams& Params;
    btVector3 From;
    btVector3 HitNormal{0, 0, 0};
};

// A sphere or a capsule where it stands: the points within Radius of its core, the segment [A, B] (a point for a
// sphere).
struct FRoundShape
{
    FVector A;
    FVector B;
    double Radius = 0.0;
};

bool GetRoundShape(const btCollisionShape& Shape, const btTransform& At, FRoundShape& Out)
{
    switch (Shape.getShapeType())
    {
    case SPHERE_SHAPE_PROXYTYPE:
        Out.A = FromBt(At.getOrigin());
        Out.B = Out.A;
        Out.Radius = static_cast<const btSphereShape&>(Shape).getRadius();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE:
    {
        const auto& Capsule = static_cast<const btCapsuleShape&>(Shape);
        const btVector3 Half = At.getBasis().getColumn(Capsule.getUpAxis()) * Capsule.getHalfHeight();
        Out.A = FromBt(At.getOrigin() - Half);
        Out.B = FromBt(At.getOrigin() + Half);
        Out.Radius = Capsule.getRadius();
        return true;
    }
    default: return false;
    }
}

// Where a round mover may meet a body: anywhere along its move, at its start.
struct FRoundReach
{
    bool bAlongMove = true;
    bool bAtStart = true;
};

// Keeps from Bullet's narrow phase the round bodies a round mover provably cannot reach.
//
// A sphere's or a capsule's Bullet margin is its radius: Bullet measures the cores and takes the margins off, so the
// distance it finds between two round shapes is their cores' less the radii, up to rounding. The callers keep a
// start contact only when it penetrates; Bullet's convex sweep reports a hit only where the shapes come within its
// reach (a thousandth of a centimetre, give or take the allowed penetration passed to it) at some point of the move,
// and there the mover's core lies in the parallelogram its start core spans with the move (the rotation does not
// change). So a body whose core stays farther than the radii and the pad from that parallelogram (from the start
// core, for the contact tests) is one on which Bullet reports nothing the callers keep. The pad, the gate's plus
// that reach, is far beyond the rounding of these distances and of Bullet's (about 1e-8 of the lengths and
// coordinates) and of the rotation Bullet rebuilds between the two ends.
struct FRoundPrefilter
{
    // False, and nothing is refused, when the mover is not round.
    bool Set(const btCollisionShape& Shape, const btTransform& From, const btVector3& InMove, btScalar InPad)
    {
        Move = FromBt(InMove);
        Pad = InPad;
        return GetRoundShape(Shape, From, Mover);
    }

    // Only along the move unless bStartToo.
    FRoundReach ReachOf(const btCollisionObject& Object, bool bStartToo) const
    {
        FRoundShape Body;
        if (!GetRoundShape(*Object.getCollisionShape(), Object.getWorldTransform(), Body))
        {
            return {};
        }
        const double Reach = Mover.Radius + Body.Radius + Pad;
        FRoundReach Found;
        if (Move != FVector::ZeroVector)
        {
            Found.bAlongMove = SegmentParallelogramDistance(Body.A, Body.B, Mover.A, Mover.B - Mover.A, Move) <= Reach;
            Found.bAtStart =
                Found.bAlongMove && (!bStartToo || SegmentSegmentDistance(Body.A, Body.B, Mover.A, Mover.B) <= Reach);
        }
        else
        {
            Found.bAlongMove = SegmentSegmentDistance(Body.A, Body.B, Mover.A, Mover.B) <= Reach;
            Found.bAtStart = Found.bAlongMove;
        }
        return Found;
    }

    FRoundShape Mover;
    FVector Move = FVector::ZeroVector;
    double Pad = 0.0;
};

struct FSweepCallback final : btCollisionWorld::ConvexResultCallback
{
    FSweepCallback(const FMoverFilter& InFilter, const FRoundPrefilter* InRound) : Filter(InFilter), Round(InRound) {}

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        if (Filter.ResponseTo(Proxy) != ECR_Block ||
            (Round && !Round->ReachOf(*static_cast<const btCollisionObject*>(Proxy->m_clientObject), false).bAlongMove))
        {
            return false;
        }
        ++CastBodies;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
    {
        m_closestHitFraction = Result.m_hitFraction;
        HitObject = Result.m_hitCollisionObject;
        HitPoint = Result.m_hitPointLocal;
        HitNormal = bNormalInWorldSpace ? Result.m_hitNormalLocal
                                        : HitObject->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    const FMoverFilter& Filter;
    const FRoundPrefilter* Round; // null when the mover is not round or the prefilter is off
    mutable int64_t CastBodies = 0;
    const btCollisionObject* HitObject = nullptr;
    btVector3 HitPoint{0, 0, 0};
    btVector3 HitNormal{0, 0, 0};
};

struct FContact
{
    int BodyIndex = -1;
    double Distance = 0.0; // negative when penetrating
    btVector3 NormalOutOfBody;
    btVector3 PointOnBody;
};

// Collects the contacts of the query object with every body the filter answers with at least MinResponse.
struct FContactCallback final : btCollisionWorld::ContactResultCallback
{
    FContactCallback(const FMoverFilter& InFilter, ECollisionResponse InMinResponse,
                     const btCollisionObject* InQueryObject, std::vector<FContact>& InContacts)
        : Filter(InFilter), MinResponse(InMinResponse), QueryObject(InQueryObject), Contacts(InContacts)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override { return Filter.ResponseTo(Proxy) >= MinResponse; }

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrapper0, int, int,
                             const btCollisionObjectWrapper* Wrapper1, int, int) override
    {
        // Bullet's normal points from the second object toward the first; either may be the query object.
        const bool bQueryIsFirst = Wrapper0->getCollisionObject() == QueryObject;
        const btCollisionObject* Other =
            bQueryIsFirst ? Wrapper1->getCollisionObject() : Wrapper0->getCollisionObject();
        FContact& Contact = Contacts.emplace_back();
        Contact.BodyIndex = Other->getUserIndex();
        Contact.Distance = Point.getDistance();
        Contact.NormalOutOfBody = bQueryIsFirst ? Point.m_normalWorldOnB : -Point.m_normalWorldOnB;
        Contact.PointOnBody = bQueryIsFirst ? Point.getPositionWorldOnB() : Point.getPositionWorldOnA();
        return 0.0;
    }

    const FMoverFilter& Filter;
    ECollisionResponse MinResponse;
    const btCollisionObject* QueryObject;
    std::vector<FContact>& Contacts;
};

// What is added around a query's bounds before bodies' bounds are compared with them: a hundredth of a centimetre
// and a share of the bounds' size and distance from the origin, far more than any rounding of the bounds or of the
// distances Bullet computes.
btScalar GatePad(const btVector3& Min, const btVector3& Max)
{
    btVector3 Far = Min.absolute();
    Far.setMax(Max.absolute());
    return 0.01 + 1e-6 * (Far[Far.maxAxis()] + (Max - Min).length());
}

// The bodies near a query shape at its start, on which Bullet's contact test could find a contact its callers keep,
// and how many are near enough to the bounds swept along its move for Bullet's convex sweep to hit it (an overlap
// query is a sweep that does not move). One broad-phase walk, over the padded swept bounds, finds them.
//
// Bullet's contact test looks only at the bodies the filter answers with at least MinResponse whose broad-phase
// volume meets the query's bounds; that volume is fattened by margins and motion, so a body is gated further by its
// own bounds, taken from its shape where the narrow phase reads it (the broad phase's copy lags a simulated body),
// which contain the shape with its margin:
// - The callers keep a contact only when it penetrates: the sweep beyond StartPenetrationTolerance, the overlap
//   query at any depth. Two shapes whose distance is negative share a point, which lies in both bounds; bounds
//   apart by more than the pad hold shapes that far apart, which no rounding brings below zero. So the contact test
//   runs body by body on the near ones only: a body left out either is not in Bullet's own walk or has only
//   contacts the callers drop, and what they keep (each body's deepest) does not depend on the order of the bodies.
// - Bullet's convex sweep stops the shape where it comes within a thousandth of a centimetre of a body; on its way
//   the shape stays inside the bounds swept along the move (the rotation does not change), so a body whose bounds
//   stay farther than the pad (ten times that) from them is never hit.
struct FQueryGate final : btBroadphaseAabbCallback
{
    FQueryGate(const FMoverFilter& InFilter, ECollisionResponse InMinResponse, const btVector3& InStartMin,
               const btVector3& InStartMax, btScalar InPad, const btVector3& SweptMin, const btVector3& SweptMax,
               const FRoundPrefilter* InRound, std::vector<btCollisionObject*>& OutNearStart)
        : Filter(InFilter), MinResponse(InMinResponse), Round(InRound),
          StartBounds(btDbvtVolume::FromMM(InStartMin, InStartMax)), Pad(InPad, InPad, InPad),
          StartMin(InStartMin - Pad), StartMax(InStartMax + Pad), SweepMin(SweptMin - Pad), SweepMax(SweptMax + Pad),
          NearStart(OutNearStart)
    {
        NearStart.clear();
    }

    void Walk(btBroadphaseInterface& Broadphase) { Broadphase.aabbTest(SweepMin, SweepMax, *this); }

    bool process(const btBroadphaseProxy* Proxy) override
    {
        if (Filter.ResponseTo(Proxy) < MinResponse)
        {
            return true;
        }
        auto* Object = static_cast<btCollisionObject*>(Proxy->m_clientObject);
        btVector3 BodyMin, BodyMax;
        Object->getCollisionShape()->getAabb(Object->getWorldTransform(), BodyMin, BodyMax);
        if (!TestAabbAgainstAabb2(BodyMin, BodyMax, SweepMin, SweepMax))
        {
            return true;
        }
        const FRoundReach Reach = Round ? Round->ReachOf(*Object, true) : FRoundReach();
        if (!Reach.bAlongMove)
        {
            return true;
        }
        if (NumNearSweep++ == 0)
        {
            NearSweep = Object;
        }
        // The very test the contact test's own broad-phase walk makes (the scene's broad phase is a btDbvtBroadphase).
        if (Reach.bAtStart && Intersect(static_cast<const btDbvtProxy*>(Proxy)->leaf->volume, StartBounds) &&
            TestAabbAgainstAabb2(BodyMin, BodyMax, StartMin, StartMax))
        {
            NearStart.push_back(Object);
        }
        return true;
    }

    const FMoverFilter& Filter;
    ECollisionResponse MinResponse;
    const FRoundPrefilter* Round; // null when the mover is not round or the prefilter is off
    btDbvtVolume StartBounds;     // the query shape's bounds at the start, as Bullet's contact test walks them
    btVector3 Pad;
    btVector3 StartMin, StartMax;               // padded
    btVector3 SweepMin, SweepMax;               // padded
    std::vector<btCollisionObject*>& NearStart; // in the order of Bullet's own walk
    int NumNearSweep = 0;                       // bodies near enough to the swept bounds to be hit
    btCollisionObject* NearSweep = nullptr;     // the first of them
};

// Bullet's convex sweep when only the body can be hit: the cast its broad-phase walk makes on meeting the body, so
// none of the walk is needed, behind the very ray-box test that walk makes at the body's leaf (reached whenever that
// test passes, its ancestors' volumes holding the leaf's). The gate's test is looser: it takes the body in a corner
// of the swept bounds the move never comes near, and reads the shape where the broad phase's volume of a simulated
// body lags it.
void CastOnOnlyBody(btCollisionObject& Object, const btConvexShape& Shape, const btTransform& From,
                    const btTransform& To, const FRotationBasis::FTurn& Turn, FSweepCallback& Callback)
{
    // The shape's bounds about its centre, grown by any turn between the ends, as Bullet's convex sweep takes them.
    btVector3 ShapeMin, ShapeMax;
    Shape.calculateTemporalAabb(Turn.Turned, btVector3(0, 0, 0), Turn.AngularVelocity, 1.0, ShapeMin, ShapeMax);

    // The ray as Bullet's sweep callback sets it up.
    const btVector3 Move = To.getOrigin() - From.getOrigin();
    const btVector3 Direction = Move.fuzzyZero() ? btVector3(0, 0, 0) : Move.normalized();
    btVector3 InverseDirection;
    unsigned int Signs[3];
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        InverseDirection[Axis] = Direction[Axis] == 0.0 ? btScalar(BT_LARGE_FLOAT) : 1.0 / Direction[Axis];
        Signs[Axis] = InverseDirection[Axis] < 0.0;
    }
    const btDbvtVolume& Volume = static_cast<const btDbvtProxy*>(Object.getBroadphaseHandle())->leaf->volume;
    const btVector3 Bounds[2] = {Volume.Mins() - ShapeMax, Volume.Maxs() - ShapeMin};
    btScalar EntryTime = 1.0;
    if (!btRayAabb2(From.getOrigin(), InverseDirection, Signs, Bounds, EntryTime, 0.0, Direction.dot(Move)))
    {
        return;
    }
    ++Callback.CastBodies;
    btCollisionWorld::objectQuerySingle(&Shape, From, To, &Object, Object.getCollisionShape(),
                                        Object.getWorldTransform(), Callback, ConvexSweepAllowedPenetration);
}

void WakeIfSimulated(const btCollisionObject& Object)
{
    if (!Object.isStaticOrKinematicObject())
    {
        Object.activate(true);
    }
}

// Wakes the simulated bodies whose broad-phase volume meets the box, so that none stays asleep on a body that moved
// away.
struct FWakeCallback final : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* Proxy) override
    {
        WakeIfSimulated(*static_cast<const btCollisionObject*>(Proxy->m_clientObject));
        return true;
    }
};

void ResetHit(FPhysicsHit& Hit, const FVector& Start, const FVector& End)
{
    Hit = FPhysicsHit();
    Hit.TraceStart = Start;
    Hit.TraceEnd = End;
    Hit.Location = End;
}
} // namespace

struct FPhysicsScene::FImpl
{
    explicit FImpl(const FPhysicsSceneSettings& InSettings) : Settings(InSettings)
    {
        const FPhysicsSceneSettings Defaults;
        if (!FMath::IsFinite(Settings.GravityZ) || !FMath::IsFinite(Settings.FixedDeltaTime) ||
            Settings.FixedDeltaTime <= 0.0 || Settings.MaxSubstepsPerStep < 1)
        {
            UE_LOG(LogPhysics, Warning,
                   "Physics scene settings refused (gravity %g, substep %g s, %d substeps); the defaults are used",
                   Settings.GravityZ, Settings.FixedDeltaTime, Settings.MaxSubstepsPerStep);
            Settings = Defaults;
        }
        Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&PairFilter);
        World.setGravity(btVector3(0, 0, Settings.GravityZ));
        // Bodies that did not move keep their bounds; the scene refreshes a body's bounds whenever it is set.
        World.setForceUpdateAllAabbs(false);
    }

    ~FImpl()
    {
        for (FBody& Body : Table.Slots)
        {
            if (Body.RigidBody)
            {
                World.removeRigidBody(Body.RigidBody.get());
            }
        }
    }

    // Logs once per caller: a fault repeated every frame must not flood the log.
    void RefuseNonFinite(const char* Caller, const char* What, const std::string& Value)
    {
        if (LoggedOnce.First(Caller))
        {
            UE_LOG(LogPhysics, Warning, "%s: NaN or infinite %s refused (%s)", Caller, What, Value.c_str());
        }
    }

    // The live body a handle names, or null (logged once) for a stale or foreign handle.
    FBody* Find(FPhysicsBodyHandle Handle, const char* Caller)
    {
        if (Handle.Index < Table.Slots.size())
        {
            FBody& Body = Table.Slots[Handle.Index];
            if (Body.bLive && Body.Generation == Handle.Generation)
            {
                return &Body;
            }
        }
        if (LoggedOnce.First("Handle"))
        {
            UE_LOG(LogPhysics, Warning, "%s: body handle %u/%u is not valid in this scene (removed, or never added)",
                   Caller, Handle.Index, Handle.Generation);
        }
        return nullptr;
    }

    // Wakes the simulated bodies (asleep or awake) whose broad-phase volume meets the object's bounds. A few are
    // tested one by one with the test the broad phase's walk makes at its leaves (a leaf it reaches meets the bounds
    // exactly when that test passes, its ancestors' volumes holding its own); many, the broad phase is walked.
    void WakeAround(const btCollisionObject& Object)
    {
        const btBroadphaseProxy* Proxy = Object.getBroadphaseHandle();
        if (SimulatedSlots.empty() || !Proxy)
        {
            return;
        }
        const bool bScan = WakeWalk == EWakeWalk::Auto ? SimulatedSlots.size() <= MaxScannedSimulatedBodies
                                                       : WakeWalk == EWakeWalk::Scan;
        if (!bScan)
        {
            FWakeCallback Wake;
            Broadphase.aabbTest(Proxy->m_aabbMin, Proxy->m_aabbMax, Wake);
            return;
        }
        const btDbvtVolume Bounds = btDbvtVolume::FromMM(Proxy->m_aabbMin, Proxy->m_aabbMax);
        const auto WakeIfMet = [&Bounds](const btCollisionObject& Other)
        {
            const auto* OtherProxy = static_cast<const btDbvtProxy*>(Other.getBroadphaseHandle());
            if (OtherProxy && Intersect(OtherProxy->leaf->volume, Bounds))
            {
                WakeIfSimulated(Other);
            }
        };
        // A rebuilt body is listed only after its wake; waking a body twice is waking it once.
        WakeIfMet(Object);
        for (const uint32_t Index : SimulatedSlots)
        {
            if (const btRigidBody* Body = Table.Slots[Index].RigidBody.get())
            {
                WakeIfMet(*Body);
            }
        }
    }

    // Builds the body's Bullet object from its shape (replaced by NewShape when given), transform and simulation
    // flag, in place of any earlier one. A simulated body keeps its velocity.
    void RebuildRigidBody(FBody& Body, uint32_t Index, const FCollisionShape* NewShape = nullptr)
    {
        btVector3 LinearVelocity(0, 0, 0);
        btVector3 AngularVelocity(0, 0, 0);
        if (Body.RigidBody)
        {
            if (Body.RigidBody->getInvMass() > 0.0)
            {
                LinearVelocity = Body.RigidBody->getLinearVelocity();
                AngularVelocity = Body.RigidBody->getAngularVelocity();
            }
            WakeAround(*Body.RigidBody);
            World.removeRigidBody(Body.RigidBody.get());
            Body.RigidBody.reset();
        }
        if (NewShape)
        {
            Body.Shape = *NewShape;
            Body.BulletShape.Set(*NewShape);
        }
        Body.Mass = 0.0;
        btConvexShape* Shape = Body.BulletShape.Get();
        if (!Shape)
        {
            return;
        }
        Body.Mass = Body.RequestedMass > 0.0 ? Body.RequestedMass : Body.Shape.GetVolume() * DefaultDensity;
        const double SimulatedMass = Body.bSimulatePhysics ? Body.Mass : 0.0;
        btVector3 Inertia(0, 0, 0);
        if (SimulatedMass > 0.0)
        {
            Shape->calculateLocalInertia(SimulatedMass, Inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo Info(SimulatedMass, nullptr, Shape, Inertia);
        Info.m_startWorldTransform = ToBt(Body.Transform);
        Body.RigidBody = std::make_unique<btRigidBody>(Info);
        btRigidBody& RigidBody = *Body.RigidBody;
        RigidBody.setUserIndex(int(Index));
        if (Body.bSimulatePhysics)
        {
            RigidBody.setLinearVelocity(LinearVelocity);
            RigidBody.setAngularVelocity(AngularVelocity);
            // Continuous collision keeps fast bodies from passing through thin ones within one substep.
            const FVector HalfExtent = Body.Shape.GetBoxHalfExtent();
            const double Smallest = Body.Shape.IsBox()
                                        ? FMath::Min(HalfExtent.X, FMath::Min(HalfExtent.Y, HalfExtent.Z))
                                        : FMath::Max(Body.Shape.GetSphereRadius(), Body.Shape.GetCapsuleRadius());
            RigidBody.setCcdMotionThreshold(0.5 * Smallest);
            RigidBody.setCcdSweptSphereRadius(0.4 * Smallest);
        }
        else
        {
            // Moved by the game, not by the solver: kinematic, so contacts see how it moves.
            RigidBody.setCollisionFlags(RigidBody.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        World.addRigidBody(&RigidBody, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        WakeAround(RigidBody);
    }

    void UpdateSimulatedList(uint32_t Index, bool bSimulating)
    {
        const auto Found = std::lower_bound(SimulatedSlots.begin(), SimulatedSlots.end(), Index);
        const bool bListed = Found != SimulatedSlots.end() && *Found == Index;
        if (bSimulating && !bListed)
        {
            SimulatedSlots.insert(Found, Index);
        }
        else if (!bSimulating && bListed)
        {
            SimulatedSlots.erase(Found);
        }
    }

    bool Sweep(btConvexShape* Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
               const FMoverFilter& Filter, FPhysicsHit& OutHit);
    bool Overlap(btConvexShape* Shape, const FTransform& Transform, const FMoverFilter& Filter,
                 std::vector<FPhysicsOverlap>& OutOverlaps);
    // Bullet's contact test of the shape standing there, into Contacts: on the bodies of NearStart only, in turn,
    // when bOnNearStart, else on all the broad phase holds near it.
    void TestContacts(btConvexShape* Shape, const btTransform& At, const FMoverFilter& Filter,
                      ECollisionResponse MinResponse, bool bOnNearStart)
    {
        QueryObject.setCollisionShape(Shape);
        QueryObject.setWorldTransform(At);
        FContactCallback ContactCallback(Filter, MinResponse, &QueryObject, Contacts);
        if (!bOnNearStart)
        {
            World.contactTest(&QueryObject, ContactCallback);
            return;
        }
        for (btCollisionObject* Object : NearStart)
        {
            World.contactPairTest(&QueryObject, Object, ContactCallback);
        }
    }
    void FillBodyOfHit(FPhysicsHit& Hit, int BodyIndex) const
    {
        const FBody& Body = Table.Slots[BodyIndex];
        Hit.Body = FPhysicsBodyHandle{uint32_t(BodyIndex), Body.Generation};
        Hit.UserData = Body.UserData;
    }

    FPhysicsSceneSettings Settings;
    FBodyTable Table;
    FPairFilter PairFilter{Table};
    btDefaultCollisionConfiguration CollisionConfiguration;
    btCollisionDispatcher Dispatcher{&CollisionConfiguration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &CollisionConfiguration};
    std::vector<uint32_t> FreeSlots;
    std::vector<uint32_t> SimulatedSlots; // ascending
    std::vector<FPhysicsBodyMove> Moves;
    int NumBodies = 0;

    // Scratch of the queries, kept so that a query allocates nothing once warmed up.
    btCollisionObject QueryObject;
    std::vector<FContact> Contacts;
    std::vector<btCollisionObject*> NearStart; // of the last gated query
    // Apart, as bodies are set to normalised rotations and queried at their components' own.
    FRotationBasis QueryBasis;
    FRotationBasis BodyBasis;
    FLogOnce LoggedOnce;
    // Off only in tests, to compare against sweeps that always run Bullet's contact test and convex sweep.
    bool bGateSweeps = true;
    // Set only by tests and benchmarks, to compare the two walks.
    EWakeWalk WakeWalk = EWakeWalk::Auto;
    FSweepQueryCounts SweepQueries;
    // Off only in tests, to compare against overlap queries that always run Bullet's contact test.
    bool bGateOverlaps = true;
    int64_t OverlapContactTests = 0;
    // Off only in tests, to see what the gates do on round shapes without it.
    bool bFilterRoundShapes = true;
};

bool FPhysicsScene::FImpl::Sweep(btConvexShape* Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
                                 const FMoverFilter& Filter, FPhysicsHit& OutHit)
{
    const btTransform From = QueryBasis.At(Rotation, Start);
    const btTransform To(From.getBasis(), ToBt(End));

    // One broad-phase walk over the whole sweep tells where the contact test and the convex sweep can find
    // anything. The pad also covers the rounding of Bullet's ray-box test and of the rotation it reads between the
    // two ends (the same rotation).
    btVector3 StartMin, StartMax, EndMin, EndMax;
    Shape->getAabb(From, StartMin, StartMax);
    Shape->getAabb(To, EndMin, EndMax);
    btVector3 SweepMin = StartMin;
    btVector3 SweepMax = StartMax;
    SweepMin.setMin(EndMin);
    SweepMax.setMax(EndMax);
    const btScalar Pad = GatePad(SweepMin, SweepMax);
    FRoundPrefilter RoundPrefilter;
    const bool bRound = bGateSweeps && bFilterRoundShapes &&
                        RoundPrefilter.Set(*Shape, From, To.getOrigin() - From.getOrigin(),
                                           Pad + ConvexSweepReach + FMath::Abs(ConvexSweepAllowedPenetration));
    const FRoundPrefilter* Round = bRound ? &RoundPrefilter : nullptr;
    FQueryGate Gate(Filter, ECR_Block, StartMin, StartMax, Pad, SweepMin, SweepMax, Round, NearStart);
    if (bGateSweeps)
    {
        Gate.Walk(Broadphase);
    }

    // A shape that starts inside a blocking body is stuck there: report the deepest such body.
    Contacts.clear();
    if (!bGateSweeps || !NearStart.empty())
    {
        TestContacts(Shape, From, Filter, ECR_Block, bGateSweeps);
        ++SweepQueries.ContactTests;
    }
    const FContact* Deepest = nullptr;
    for (const FContact& Contact : Contacts)
    {
        if (Contact.Distance < -StartPenetrationTolerance &&
            (!Deepest || Contact.Distance < Deepest->Distance ||
             (Contact.Distance == Deepest->Distance && Contact.BodyIndex < Deepest->BodyIndex)))
        {
            Deepest = &Contact;
        }
    }
    if (Deepest)
    {
        OutHit.bBlockingHit = true;
        OutHit.bStartPenetrating = true;
        OutHit.Time = 0.0;
        OutHit.Distance = 0.0;
        OutHit.Location = Start;
        OutHit.ImpactPoint = FromBt(Deepest->PointOnBody);
        OutHit.Normal = FromBt(Deepest->NormalOutOfBody).GetSafeNormal();
        OutHit.ImpactNormal = OutHit.Normal;
        OutHit.PenetrationDepth = -Deepest->Distance;
        FillBodyOfHit(OutHit, Deepest->BodyIndex);
        return true;
    }

    const FVector Delta = End - Start;
    const double Length = Delta.Size();
    if (Length <= UE_SMALL_NUMBER || (bGateSweeps && Gate.NumNearSweep == 0))
    {
        return false;
    }
    // With one body to hit, the order of Bullet's walk cannot matter (a tie takes two), nor the bodies it casts on
    // in vain.
    FSweepCallback SweepCallback(Filter, Round);
    if (bGateSweeps && Gate.NumNearSweep == 1)
    {
        CastOnOnlyBody(*Gate.NearSweep, *Shape, From, To, QueryBasis.Turn(), SweepCallback);
        ++SweepQueries.DirectCasts;
    }
    else
    {
        World.convexSweepTest(Shape, From, To, SweepCallback, ConvexSweepAllowedPenetration);
    }
    ++SweepQueries.ConvexSweeps;
    SweepQueries.CastBodies += SweepCallback.CastBodies;
    if (!SweepCallback.HitObject)
    {
        return false;
    }
    const FVector Direction = Delta / Length;
    const double SafeDistance = FMath::Max(0.0, SweepCallback.m_closestHitFraction * Length - SweepPullBackDistance);
    OutHit.bBlockingHit = true;
    OutHit.Time = SafeDistance / Length;
    OutHit.Distance = SafeDistance;
    OutHit.Location = Start + Direction * SafeDistance;
    OutHit.ImpactPoint = FromBt(SweepCallback.HitPoint);
    OutHit.Normal = FromBt(SweepCallback.HitNormal).GetSafeNormal();
    OutHit.ImpactNormal = OutHit.Normal;
    // The surface the mover ran into: at an edge or a corner this is a face's normal where Normal leans.
    const btVector3 RayFrom = SweepCallback.HitPoint - ToBt(Direction);
    const btVector3 RayTo = SweepCallback.HitPoint + ToBt(Direction);
    btCollisionWorld::ClosestRayResultCallback Surface(RayFrom, RayTo);
    auto* HitObject = const_cast<btCollisionObject*>(SweepCallback.HitObject);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), RayFrom),
                                    btTransform(btQuaternion::getIdentity(), RayTo), HitObject,
                                    HitObject->getCollisionShape(), HitObject->getWorldTransform(), Surface);
    ++SweepQueries.SurfaceRays;
    if (Surface.hasHit() && Surface.m_hitNormalWorld.dot(ToBt(Direction)) < 0.0)
    {
        OutHit.ImpactNormal = FromBt(Surface.m_hitNormalWorld).GetSafeNormal();
    }
    FillBodyOfHit(OutHit, SweepCallback.HitObject->getUserIndex());
    return true;
}

bool FPhysicsScene::FImpl::Overlap(btConvexShape* Shape, const FTransform& Transform, const FMoverFilter& Filter,
                                   std::vector<FPhysicsOverlap>& OutOverlaps)
{
    const btTransform At = QueryBasis.At(Transform.GetRotation(), Transform.GetLocation());
    Contacts.clear();
    if (bGateOverlaps)
    {
        btVector3 Min, Max;
        Shape->getAabb(At, Min, Max);
        const btScalar Pad = GatePad(Min, Max);
        FRoundPrefilter RoundPrefilter;
        const bool bRound = bFilterRoundShapes && RoundPrefilter.Set(*Shape, At, btVector3(0, 0, 0), Pad);
        FQueryGate Gate(Filter, ECR_Overlap, Min, Max, Pad, Min, Max, bRound ? &RoundPrefilter : nullptr, NearStart);
        Gate.Walk(Broadphase);
        if (NearStart.empty())
        {
            return false;
        }
    }
    TestContacts(Shape, At, Filter, ECR_Overlap, bGateOverlaps);
    ++OverlapContactTests;
    // Bullet may report several points per body: keep each body's deepest.
    std::sort(Contacts.begin(), Contacts.end(),
              [](const FContact& A, const FContact& B)
              { return A.BodyIndex != B.BodyIndex ? A.BodyIndex < B.BodyIndex : A.Distance < B.Distance; });
    bool bAnyBlocking = false;
    for (size_t Index = 0; Index < Contacts.size(); ++Index)
    {
        const FContact& Contact = Contacts[Index];
        if ((Index > 0 && Contacts[Index - 1].BodyIndex == Contact.BodyIndex) || Contact.Distance >= 0.0)
        {
            continue;
        }
        const FBody& Body = Table.Slots[Contact.BodyIndex];
        FPhysicsOverlap& Overlap = OutOverlaps.emplace_back();
        Overlap.Body = FPhysicsBodyHandle{uint32_t(Contact.BodyIndex), Body.Generation};
        Overlap.UserData = Body.UserData;
        Overlap.Response = Filter.ResponseTo(Body, Contact.BodyIndex);
        Overlap.bGenerateOverlapEvents = Body.bGenerateOverlapEvents;
        bAnyBlocking = bAnyBlocking || Overlap.Response == ECR_Block;
    }
    return bAnyBlocking;
}

void FPhysicsSceneTestAccess::SetSweepGate(FPhysicsScene& Scene, bool bGate)
{
    Scene.Impl->bGateSweeps = bGate;
}

void FPhysicsSceneTestAccess::SetWakeWalk(FPhysicsScene& Scene, EWakeWalk Walk)
{
    Scene.Impl->WakeWalk = Walk;
}

void FPhysicsSceneTestAccess::PutToSleep(FPhysicsScene& Scene, FPhysicsBodyHandle Body)
{
    if (const FBody* Found = Scene.Impl->Find(Body, "PutToSleep"); Found && Found->RigidBody)
    {
        Found->RigidBody->setActivationState(ISLAND_SLEEPING);
    }
}

bool FPhysicsSceneTestAccess::IsAwake(const FPhysicsScene& Scene, FPhysicsBodyHandle Body)
{
    const FBody* Found = Scene.Impl->Find(Body, "IsAwake");
    return Found && Found->RigidBody && Found->RigidBody->isActive();
}

FSweepQueryCounts FPhysicsSceneTestAccess::GetSweepQueryCounts(const FPhysicsScene& Scene)
{
    return Scene.Impl->SweepQueries;
}

void FPhysicsSceneTestAccess::SetRoundShapePrefilter(FPhysicsScene& Scene, bool bFilter)
{
    Scene.Impl->bFilterRoundShapes = bFilter;
}

void FPhysicsSceneTestAccess::SetOverlapGate(FPhysicsScene& Scene, bool bGate)
{
    Scene.Impl->bGateOverlaps = bGate;
}

int64_t FPhysicsSceneTestAccess::GetOverlapContactTests(const FPhysicsScene& Scene)
{
    return Scene.Impl->OverlapContactTests;
}

FPhysicsScene::FPhysicsScene(const FPhysicsSceneSettings& Settings) : Impl(std::make_unique<FImpl>(Settings)) {}

FPhysicsScene::~FPhysicsScene() = default;

FPhysicsBodyHandle FPhysicsScene::AddBody(const FPhysicsBodyDesc& Desc)
{
    if (!IsFinite(Desc.Transform))
    {
        Impl->RefuseNonFinite("AddBody", "transform", Desc.Transform.ToString());
        return {};
    }
    uint32_t Index;
    if (!Impl->FreeSlots.empty())
    {
        Index = Impl->FreeSlots.back();
        Impl->FreeSlots.pop_back();
    }
    else
    {
        Index = uint32_t(Impl->Table.Slots.size());
        Impl->Table.Slots.emplace_back();
    }
    FBody& Body = Impl->Table.Slots[Index];
    Body.bLive = true;
    Body.Collision = Desc.Collision;
    Body.UserData = Desc.UserData;
    Body.bSimulatePhysics = Desc.bSimulatePhysics;
    Body.bGenerateOverlapEvents = Desc.bGenerateOverlapEvents;
    Body.RequestedMass = 0.0;
    if (FMath::IsFinite(Desc.Mass) && Desc.Mass >= 0.0)
    {
        Body.RequestedMass = Desc.Mass;
    }
    else if (Impl->LoggedOnce.First("AddBody.Mass"))
    {
        UE_LOG(LogPhysics, Warning, "AddBody: mass %g refused; the mass is derived from the shape", Desc.Mass);
    }
    Body.Transform = FTransform(Desc.Transform.GetRotation().GetNormalized(), Desc.Transform.GetLocation());
    if (!Desc.Shape.IsValid() && Impl->LoggedOnce.First("Shape"))
    {
        UE_LOG(LogPhysics, Warning, "AddBody: degenerate shape %s refused; the body has no shape",
               Desc.Shape.ToString().c_str());
    }
    Impl->RebuildRigidBody(Body, Index, &Desc.Shape);
    Impl->UpdateSimulatedList(Index, Body.IsSimulating());
    ++Impl->NumBodies;
    return FPhysicsBodyHandle{Index, Body.Generation};
}

bool FPhysicsScene::RemoveBody(FPhysicsBodyHandle Handle)
{
    FBody* Body = Impl->Find(Handle, "RemoveBody");
    if (!Body)
    {
        return false;
    }
    if (Body->RigidBody)
    {
        Impl->WakeAround(*Body->RigidBody);
        Impl->World.removeRigidBody(Body->RigidBody.get());
        Body->RigidBody.reset();
    }
    Body->BulletShape.Reset();
    Impl->UpdateSimulatedList(Handle.Index, false);
    const uint32_t NextGeneration = Body->Generation + 1;
    *Body = FBody();
    Body->Generation = NextGeneration == 0 ? 1 : NextGeneration;
    Impl->FreeSlots.push_back(Handle.Index);
    --Impl->NumBodies;
    return true;
}

bool FPhysicsScene::IsValid(FPhysicsBodyHandle Handle) const
{
    return Handle.Index < Impl->Table.Slots.size() && Impl->Table.Slots[Handle.Index].bLive &&
           Impl->Table.Slots[Handle.Index].Generation == Handle.Generation;
}

int FPhysicsScene::GetNumBodies() const
{
    return Impl->NumBodies;
}

bool FPhysicsScene::SetBodyTransform(FPhysicsBodyHandle Handle, const FTransform& Transform, bool bTeleport)
{
    FBody* Body = Impl->Find(Handle, "SetBodyTransform");
    if (!Body)
    {
        return false;
    }
    if (!IsFinite(Transform))
    {
        Impl->RefuseNonFinite("SetBodyTransform", "transform", Transform.ToString());
        return false;
    }
    const FTransform Unscaled(Transform.GetRotation().GetNormalized(), Transform.GetLocation());
    if (Unscaled.Equals(Body->Transform, 0.0))
    {
        return true; // writing back a simulated body's own move must not keep it awake
    }
    Body->Transform = Unscaled;
    if (btRigidBody* RigidBody = Body->RigidBody.get())
    {
        Impl->WakeAround(*RigidBody);
        const btTransform BulletTransform =
            Impl->BodyBasis.At(Body->Transform.GetRotation(), Body->Transform.GetLocation());
        RigidBody->setWorldTransform(BulletTransform);
        if (bTeleport || Body->bSimulatePhysics)
        {
            RigidBody->setInterpolationWorldTransform(BulletTransform);
        }
        if (!Body->bSimulatePhysics && bTeleport)
        {
            RigidBody->setLinearVelocity(btVector3(0, 0, 0));
            RigidBody->setAngularVelocity(btVector3(0, 0, 0));
        }
        RigidBody->activate(true);
        Impl->World.updateSingleAabb(RigidBody);
        Impl->WakeAround(*RigidBody);
    }
    return true;
}

FTransform FPhysicsScene::GetBodyTransform(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyTransform");
    return Body ? Body->Transform : FTransform::Identity;
}

bool FPhysicsScene::SetBodyCollision(FPhysicsBodyHandle Handle, const FCollisionSettings& Collision)
{
    FBody* Body = Impl->Find(Handle, "SetBodyCollision");
    if (!Body)
    {
        return false;
    }
    Body->Collision = Collision;
    if (btRigidBody* RigidBody = Body->RigidBody.get())
    {
        // Simulation pairs were filtered with the old settings: make the broad phase pair the body afresh.
        Impl->World.refreshBroadphaseProxy(RigidBody);
        RigidBody->activate(true);
        Impl->WakeAround(*RigidBody);
    }
    return true;
}

FCollisionSettings FPhysicsScene::GetBodyCollision(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyCollision");
    return Body ? Body->Collision : FCollisionSettings();
}

bool FPhysicsScene::SetBodyShape(FPhysicsBodyHandle Handle, const FCollisionShape& Shape)
{
    FBody* Body = Impl->Find(Handle, "SetBodyShape");
    if (!Body)
    {
        return false;
    }
    if (!Shape.IsValid() && Impl->LoggedOnce.First("Shape"))
    {
        UE_LOG(LogPhysics, Warning, "SetBodyShape: degenerate shape %s refused; the body has no shape",
               Shape.ToString().c_str());
    }
    Impl->RebuildRigidBody(*Body, Handle.Index, &Shape);
    Impl->UpdateSimulatedList(Handle.Index, Body->IsSimulating());
    return Shape.IsValid();
}

FCollisionShape FPhysicsScene::GetBodyShape(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyShape");
    return Body && Body->RigidBody ? Body->Shape : FCollisionShape();
}

bool FPhysicsScene::SetBodyGenerateOverlapEvents(FPhysicsBodyHandle Handle, bool bGenerateOverlapEvents)
{
    FBody* Body = Impl->Find(Handle, "SetBodyGenerateOverlapEvents");
    if (!Body)
    {
        return false;
    }
    Body->bGenerateOverlapEvents = bGenerateOverlapEvents;
    return true;
}

bool FPhysicsScene::GetBodyGenerateOverlapEvents(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyGenerateOverlapEvents");
    return Body && Body->bGenerateOverlapEvents;
}

void* FPhysicsScene::GetBodyUserData(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyUserData");
    return Body ? Body->UserData : nullptr;
}

bool FPhysicsScene::SetSimulatePhysics(FPhysicsBodyHandle Handle, bool bSimulate)
{
    FBody* Body = Impl->Find(Handle, "SetSimulatePhysics");
    if (!Body)
    {
        return false;
    }
    if (Body->bSimulatePhysics != bSimulate)
    {
        Body->bSimulatePhysics = bSimulate;
        Impl->RebuildRigidBody(*Body, Handle.Index);
        Impl->UpdateSimulatedList(Handle.Index, Body->IsSimulating());
    }
    return true;
}

bool FPhysicsScene::IsSimulating(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "IsSimulating");
    return Body && Body->IsSimulating();
}

double FPhysicsScene::GetBodyMass(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetBodyMass");
    return Body ? Body->Mass : 0.0;
}

bool FPhysicsScene::LineTraceSingleByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                             const FPhysicsQueryParams& Params, FPhysicsHit& OutHit) const
{
    ResetHit(OutHit, Start, End);
    if (Start.ContainsNaN() || End.ContainsNaN())
    {
        Impl->RefuseNonFinite("LineTraceSingleByChannel", "trace", Start.ToString() + " to " + End.ToString());
        return false;
    }
    const double Length = (End - Start).Size();
    if (Length <= UE_SMALL_NUMBER)
    {
        return false;
    }
    const btVector3 From = ToBt(Start);
    const btVector3 To = ToBt(End);
    FTraceCallback Callback(Impl->Table, TraceChannel, Params, From);
    Impl->World.rayTest(From, To, Callback);
    if (!Callback.hasHit())
    {
        return false;
    }
    const double Time = Callback.m_closestHitFraction;
    OutHit.bBlockingHit = true;
    OutHit.Time = Time;
    OutHit.Distance = Time * Length;
    OutHit.Location = Start + (End - Start) * Time;
    OutHit.ImpactPoint = OutHit.Location;
    OutHit.Normal = FromBt(Callback.HitNormal).GetSafeNormal();
    OutHit.ImpactNormal = OutHit.Normal;
    Impl->FillBodyOfHit(OutHit, Callback.m_collisionObject->getUserIndex());
    return true;
}

bool FPhysicsScene::SweepSingle(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start,
                                const FVector& End, ECollisionChannel ObjectType,
                                const FCollisionResponseContainer& Responses, const FPhysicsQueryParams& Params,
                                FPhysicsHit& OutHit) const
{
    ResetHit(OutHit, Start, End);
    if (Start.ContainsNaN() || End.ContainsNaN() || Rotation.ContainsNaN())
    {
        Impl->RefuseNonFinite("SweepSingle", "sweep", Start.ToString() + " to " + End.ToString());
        return false;
    }
    FBulletShape QueryShape;
    btConvexShape* BulletShape = QueryShape.Set(Shape);
    if (!BulletShape)
    {
        if (Impl->LoggedOnce.First("QueryShape"))
        {
            UE_LOG(LogPhysics, Warning, "SweepSingle: degenerate shape %s finds nothing", Shape.ToString().c_str());
        }
        return false;
    }
    const FMoverFilter Filter{Impl->Table, ObjectType, Responses, Params};
    return Impl->Sweep(BulletShape, Rotation, Start, End, Filter, OutHit);
}

bool FPhysicsScene::SweepSingle(FPhysicsBodyHandle Handle, const FVector& Start, const FVector& End,
                                const FPhysicsQueryParams& Params, FPhysicsHit& OutHit) const
{
    ResetHit(OutHit, Start, End);
    FBody* Body = Impl->Find(Handle, "SweepSingle");
    if (!Body)
    {
        return false;
    }
    if (Start.ContainsNaN() || End.ContainsNaN())
    {
        Impl->RefuseNonFinite("SweepSingle", "sweep", Start.ToString() + " to " + End.ToString());
        return false;
    }
    if (!Body->RigidBody || !CollisionEnabledHasQuery(Body->Collision.CollisionEnabled))
    {
        return false;
    }
    const FMoverFilter Filter{Impl->Table, Body->Collision.ObjectType, Body->Collision.Responses, Params,
                              int(Handle.Index)};
    return Impl->Sweep(Body->BulletShape.Get(), Body->Transform.GetRotation(), Start, End, Filter, OutHit);
}

bool FPhysicsScene::OverlapMulti(const FCollisionShape& Shape, const FTransform& Transform,
                                 ECollisionChannel ObjectType, const FCollisionResponseContainer& Responses,
                                 const FPhysicsQueryParams& Params, std::vector<FPhysicsOverlap>& OutOverlaps) const
{
    OutOverlaps.clear();
    if (!IsFinite(Transform))
    {
        Impl->RefuseNonFinite("OverlapMulti", "transform", Transform.ToString());
        return false;
    }
    FBulletShape QueryShape;
    btConvexShape* BulletShape = QueryShape.Set(Shape);
    if (!BulletShape)
    {
        if (Impl->LoggedOnce.First("QueryShape"))
        {
            UE_LOG(LogPhysics, Warning, "OverlapMulti: degenerate shape %s finds nothing", Shape.ToString().c_str());
        }
        return false;
    }
    const FMoverFilter Filter{Impl->Table, ObjectType, Responses, Params};
    return Impl->Overlap(BulletShape, Transform, Filter, OutOverlaps);
}

bool FPhysicsScene::OverlapMulti(FPhysicsBodyHandle Handle, const FPhysicsQueryParams& Params,
                                 std::vector<FPhysicsOverlap>& OutOverlaps) const
{
    OutOverlaps.clear();
    FBody* Body = Impl->Find(Handle, "OverlapMulti");
    if (!Body || !Body->RigidBody || !CollisionEnabledHasQuery(Body->Collision.CollisionEnabled))
    {
        return false;
    }
    const FMoverFilter Filter{Impl->Table, Body->Collision.ObjectType, Body->Collision.Responses, Params,
                              int(Handle.Index)};
    return Impl->Overlap(Body->BulletShape.Get(), Body->Transform, Filter, OutOverlaps);
}

void FPhysicsScene::Step(double DeltaSeconds)
{
    Impl->Moves.clear();
    if (!FMath::IsFinite(DeltaSeconds))
    {
        Impl->RefuseNonFinite("Step", "time step", std::to_string(DeltaSeconds));
        return;
    }
    if (DeltaSeconds <= 0.0)
    {
        return;
    }
    Impl->World.stepSimulation(DeltaSeconds, Impl->Settings.MaxSubstepsPerStep, Impl->Settings.FixedDeltaTime);
    for (const uint32_t Index : Impl->SimulatedSlots)
    {
        FBody& Body = Impl->Table.Slots[Index];
        const FTransform Now = FromBt(Body.RigidBody->getWorldTransform());
        if (Now.Equals(Body.Transform, 0.0))
        {
            continue;
        }
        Body.Transform = Now;
        Impl->Moves.push_back(FPhysicsBodyMove{FPhysicsBodyHandle{Index, Body.Generation}, Body.UserData, Now});
    }
}

std::span<const FPhysicsBodyMove> FPhysicsScene::GetMovedBodies() const
{
    return Impl->Moves;
}

bool FPhysicsScene::AddImpulse(FPhysicsBodyHandle Handle, const FVector& Impulse, bool bVelChange)
{
    FBody* Body = Impl->Find(Handle, "AddImpulse");
    if (!Body)
    {
        return false;
    }
    if (!IsFinite(Impulse))
    {
        Impl->RefuseNonFinite("AddImpulse", "impulse", Impulse.ToString());
        return false;
    }
    if (!Body->IsSimulating())
    {
        return false;
    }
    Body->RigidBody->applyCentralImpulse(ToBt(bVelChange ? Impulse * Body->Mass : Impulse));
    Body->RigidBody->activate(true);
    return true;
}

bool FPhysicsScene::AddImpulseAtLocation(FPhysicsBodyHandle Handle, const FVector& Impulse, const FVector& Location)
{
    FBody* Body = Impl->Find(Handle, "AddImpulseAtLocation");
    if (!Body)
    {
        return false;
    }
    if (!IsFinite(Impulse) || !IsFinite(Location))
    {
        Impl->RefuseNonFinite("AddImpulseAtLocation", "impulse", Impulse.ToString() + " at " + Location.ToString());
        return false;
    }
    if (!Body->IsSimulating())
    {
        return false;
    }
    btRigidBody& RigidBody = *Body->RigidBody;
    RigidBody.applyImpulse(ToBt(Impulse), ToBt(Location) - RigidBody.getCenterOfMassPosition());
    RigidBody.activate(true);
    return true;
}

FVector FPhysicsScene::GetLinearVelocity(FPhysicsBodyHandle Handle) const
{
    const FBody* Body = Impl->Find(Handle, "GetLinearVelocity");
    return Body && Body->IsSimulating() ? FromBt(Body->RigidBody->getLinearVelocity()) : FVector::ZeroVector;
}

bool FPhysicsScene::SetLinearVelocity(FPhysicsBodyHandle Handle, const FVector& Velocity)
{
    FBody* Body = Impl->Find(Handle, "SetLinearVelocity");
    if (!Body)
    {
        return false;
    }
    if (!IsFinite(Velocity))
    {
        Impl->RefuseNonFinite("SetLinearVelocity", "velocity", Velocity.ToString());
        return false;
    }
    if (!Body->IsSimulating())
    {
        return false;
    }
    Body->RigidBody->setLinearVelocity(ToBt(Velocity));
    Body->RigidBody->activate(true);
    return true;
}
