#include "AllocationCounter.h"
#include "BenchBlock.h"
#include "framework/BoxComponent.h"
#include "framework/SphereComponent.h"
#include "framework/World.h"
#include "gameframework/Character.h"
#include "movement/ProjectileMovementComponent.h"
#include "object/EngineInit.h"
#include "physics/PhysicsSceneTestAccess.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

// A small sphere bouncing around at a steady speed, as the game's projectiles do.
class ABenchProjectile : public AActor
{
    DECLARE_CLASS(ABenchProjectile, AActor)
  public:
    explicit ABenchProjectile(const FObjectInitializer& Initializer) : Super(Initializer)
    {
        Sphere = CreateDefaultSubobject<USphereComponent>("Sphere");
        Sphere->InitSphereRadius(5.f);
        Sphere->SetCollisionProfileName(FName("BlockAllDynamic"));
        SetRootComponent(Sphere);
        Movement = CreateDefaultSubobject<UProjectileMovementComponent>("Movement");
        Movement->SetUpdatedComponent(Sphere);
        Movement->InitialSpeed = 1500.f;
        Movement->bShouldBounce = true;
        Movement->Bounciness = 1.f;
        Movement->Friction = 0.f;
        Movement->ProjectileGravityScale = 0.f;
        Movement->bRotationFollowsVelocity = true;
    }
    USphereComponent* Sphere = nullptr;
    UProjectileMovementComponent* Movement = nullptr;
};
IMPLEMENT_CLASS(ABenchProjectile, "/Script/Bench", nullptr, CLASS_None) {}

namespace
{
constexpr float FrameTime = 1.f / 60.f;

// Where everything of a room stands: a walled floor growing with the count so that the crowd is as dense at every
// size, the walkers (the first is the player) and the projectiles with their headings.
struct FRoomLayout
{
    FRoomLayout(int32 Characters, int32 NumProjectiles)
    {
        Half = 150.0 * std::sqrt(double(Characters + 1)) + 500.0;
        Blocks = {{{0, 0, -50}, {Half, Half, 50}},
                  {{Half, 0, 200}, {20, Half, 200}},
                  {{-Half, 0, 200}, {20, Half, 200}},
                  {{0, Half, 200}, {Half, 20, 200}},
                  {{0, -Half, 200}, {Half, 20, 200}}};
        const int32 Side = int32(std::ceil(std::sqrt(double(Characters + 1))));
        const double Spacing = 2.0 * (Half - 200.0) / double(Side);
        for (int32 Index = 0; Index <= Characters; ++Index)
        {
            Walkers.emplace_back(-Half + 200.0 + Spacing * (Index % Side), -Half + 200.0 + Spacing * (Index / Side),
                                 90.15);
        }
        for (int32 Index = 0; Index < NumProjectiles; ++Index)
        {
            Projectiles.push_back({FVector(-Half + 300.0 + Spacing * (Index % Side) + 0.5 * Spacing,
                                           -Half + 300.0 + Spacing * ((2 * Index / Side) % Side), 150.0),
                                   37.0 * Index});
        }
    }
    // The direction the walker with this index is pushed along in the given frame.
    static FVector WalkDirection(size_t Index, int64_t Frame)
    {
        const double Angle = 2.399963 * double(Index) + 0.02 * double(Frame);
        return FVector(std::cos(Angle), std::sin(Angle), 0.0);
    }

    struct FBlock
    {
        FVector Location;
        FVector Extent;
    };
    struct FProjectile
    {
        FVector Location;
        double Yaw = 0.0; // degrees
    };
    double Half = 0.0;
    std::vector<FBlock> Blocks;
    std::vector<FVector> Walkers;
    std::vector<FProjectile> Projectiles;
};

// The room played by the engine: characters walking under movement input, projectiles bouncing, and simulated crates
// resting on a wall out of everyone's way (so that the scene has simulated bodies to wake).
struct FRoom
{
    FRoom(int32 Characters, int32 Projectiles, int32 Crates = 0)
    {
        InitEngine();
        World = NewObject<UWorld>();
        const FRoomLayout Layout(Characters, Projectiles);
        for (const FRoomLayout::FBlock& Block : Layout.Blocks)
        {
            SpawnBlock(*World, Block.Location, Block.Extent);
        }
        for (const FVector& Place : Layout.Walkers)
        {
            Walkers.push_back(World->SpawnActor<ACharacter>(Place, FRotator::ZeroRotator));
        }
        for (const FRoomLayout::FProjectile& Projectile : Layout.Projectiles)
        {
            World->SpawnActor<ABenchProjectile>(Projectile.Location, FRotator(0.0, Projectile.Yaw, 0.0));
        }
        for (int32 Index = 0; Index < Crates; ++Index)
        {
            SpawnCrate(*World, FVector(Layout.Half, 60.0 * Index - 30.0 * Crates, 420.0));
        }
        World->BeginPlay();
        // Play under way: the first frames size what is reused later.
        for (int32 Frame = 0; Frame < 60; ++Frame)
        {
            Step();
        }
    }
    ~FRoom()
    {
        World->TearDown();
        World->MarkAsGarbage();
        CollectGarbage();
    }
    // One frame: every character gets movement input along a direction that turns slowly, then the world ticks.
    void Step()
    {
        ++Frame;
        for (size_t Index = 0; Index < Walkers.size(); ++Index)
        {
            Walkers[Index]->AddMovementInput(FRoomLayout::WalkDirection(Index, Frame));
        }
        World->Tick(FrameTime);
    }

    static void SpawnCrate(UWorld& World, const FVector& Location)
    {
        UBoxComponent* Box = SpawnBlock(World, Location, FVector(15.0))->Box;
        Box->SetCollisionProfileName(FName("PhysicsActor"));
        Box->SetSimulatePhysics(true);
    }

    UWorld* World = nullptr;
    std::vector<ACharacter*> Walkers;
    int64_t Frame = 0;
};

// The same room in a bare Bullet collision world, issuing per frame only the queries a walking frame needs: per
// character one move sweep, a slide sweep when blocked, one floor sweep and one transform update; per projectile
// one sweep and one transform update. What the engine costs beyond this is its own.
struct FBareRoom
{
    // The engine's character capsule (cm), its floor sweep's shorter capsule and reach, its walking speed (cm/s).
    static constexpr double CapsuleRadius = 34.0;
    static constexpr double CapsuleHalfHeight = 88.0;
    static constexpr double FloorShrink = (CapsuleHalfHeight - CapsuleRadius) * 0.1;
    static constexpr double FloorSweepDistance = 45.0 + 2.4 + 2.4 + FloorShrink;
    static constexpr double WalkSpeed = 600.0;
    static constexpr double ProjectileRadius = 5.0;
    static constexpr double ProjectileSpeed = 1500.0;
    static constexpr double BoxMargin = 0.04;

    // The nearest hit of anything but the mover.
    struct FSweepCallback final : btCollisionWorld::ClosestConvexResultCallback
    {
        FSweepCallback(const btCollisionObject* InSelf, const btVector3& From, const btVector3& To)
            : ClosestConvexResultCallback(From, To), Self(InSelf)
        {
        }
        bool needsCollision(btBroadphaseProxy* Proxy) const override { return Proxy->m_clientObject != Self; }
        const btCollisionObject* Self;
    };

    struct FMover
    {
        std::unique_ptr<btCollisionObject> Object;
        btVector3 Velocity{0, 0, 0}; // projectiles only
    };

    FBareRoom(int32 Characters, int32 Projectiles)
        : Dispatcher(&Configuration), World(&Dispatcher, &Broadphase, &Configuration),
          Capsule(CapsuleRadius, 2.0 * (CapsuleHalfHeight - CapsuleRadius)),
          FloorCapsule(CapsuleRadius, 2.0 * (CapsuleHalfHeight - FloorShrink - CapsuleRadius)), Sphere(ProjectileRadius)
    {
        const FRoomLayout Layout(Characters, Projectiles);
        for (const FRoomLayout::FBlock& Block : Layout.Blocks)
        {
            auto& Shape = BoxShapes.emplace_back(
                std::make_unique<btBoxShape>(btVector3(Block.Extent.X, Block.Extent.Y, Block.Extent.Z)));
            Shape->setMargin(BoxMargin);
            Add(Statics.emplace_back(), Shape.get(), Block.Location);
        }
        for (const FVector& Place : Layout.Walkers)
        {
            Add(Walkers.emplace_back(), &Capsule, Place);
        }
        for (const FRoomLayout::FProjectile& Projectile : Layout.Projectiles)
        {
            FMover& Mover = Add(Flying.emplace_back(), &Sphere, Projectile.Location);
            const double Yaw = FMath::DegreesToRadians(Projectile.Yaw);
            Mover.Velocity = btVector3(std::cos(Yaw), std::sin(Yaw), 0.0) * ProjectileSpeed;
        }
        World.updateAabbs();
        for (int32 Frame = 0; Frame < 60; ++Frame)
        {
            Step();
        }
    }
    ~FBareRoom()
    {
        for (auto* List : {&Statics, &Walkers, &Flying})
        {
            for (FMover& Mover : *List)
            {
                World.removeCollisionObject(Mover.Object.get());
            }
        }
    }

    FMover& Add(FMover& Mover, btCollisionShape* Shape, const FVector& Location)
    {
        Mover.Object = std::make_unique<btCollisionObject>();
        Mover.Object->setCollisionShape(Shape);
        Mover.Object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(Location)));
        World.addCollisionObject(Mover.Object.get());
        return Mover;
    }
    static btVector3 ToBt(const FVector& V) { return btVector3(V.X, V.Y, V.Z); }

    // Sweeps Shape from Origin by Delta and returns the hit's fraction (1 without a hit).
    double Sweep(const btCollisionObject* Self, const btConvexShape& Shape, const btVector3& Origin,
                 const btVector3& Delta, btVector3& OutNormal)
    {
        const btVector3 To = Origin + Delta;
        FSweepCallback Callback(Self, Origin, To);
        World.convexSweepTest(&Shape, btTransform(btQuaternion::getIdentity(), Origin),
                              btTransform(btQuaternion::getIdentity(), To), Callback);
        OutNormal = Callback.m_hitNormalWorld;
        return Callback.hasHit() ? Callback.m_closestHitFraction : 1.0;
    }

    void Place(btCollisionObject& Object, const btVector3& Location)
    {
        Object.setWorldTransform(btTransform(btQuaternion::getIdentity(), Location));
        World.updateSingleAabb(&Object);
    }

    void Step()
    {
        ++Frame;
        btVector3 Normal;
        for (size_t Index = 0; Index < Walkers.size(); ++Index)
        {
            btCollisionObject& Object = *Walkers[Index].Object;
            btVector3 Location = Object.getWorldTransform().getOrigin();
            btVector3 Delta = ToBt(FRoomLayout::WalkDirection(Index, Frame)) * (WalkSpeed * FrameTime);
            const double Time = Sweep(&Object, Capsule, Location, Delta, Normal);
            Location += Delta * Time;
            if (Time < 1.0)
            {
                Normal.setZ(0.0);
                Delta = (Delta - Normal * Delta.dot(Normal)) * (1.0 - Time);
                Location += Delta * Sweep(&Object, Capsule, Location, Delta, Normal);
            }
            Sweep(&Object, FloorCapsule, Location, btVector3(0, 0, -FloorSweepDistance), Normal);
            Place(Object, Location);
        }
        for (FMover& Projectile : Flying)
        {
            btCollisionObject& Object = *Projectile.Object;
            btVector3 Location = Object.getWorldTransform().getOrigin();
            const btVector3 Delta = Projectile.Velocity * FrameTime;
            const double Time = Sweep(&Object, Sphere, Location, Delta, Normal);
            Location += Delta * Time;
            if (Time < 1.0)
            {
                Projectile.Velocity -= 2.0 * Projectile.Velocity.dot(Normal) * Normal;
            }
            Place(Object, Location);
        }
    }

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher;
    btDbvtBroadphase Broadphase;
    btCollisionWorld World;
    btCapsuleShapeZ Capsule;
    btCapsuleShapeZ FloorCapsule;
    btSphereShape Sphere;
    std::vector<std::unique_ptr<btBoxShape>> BoxShapes;
    std::vector<FMover> Statics;
    std::vector<FMover> Walkers;
    std::vector<FMover> Flying;
    int64_t Frame = 0;
};

template <typename RoomType, typename... TExtra>
void RunFrames(benchmark::State& State, int32 Characters, int32 Projectiles, TExtra... Extra)
{
    RoomType Room(Characters, Projectiles, Extra...);
    const long Before = GAllocations.load();
    FSweepQueryCounts QueriesBefore;
    int64_t OverlapTestsBefore = 0;
    if constexpr (std::is_same_v<RoomType, FRoom>)
    {
        QueriesBefore = FPhysicsSceneTestAccess::GetSweepQueryCounts(Room.World->GetPhysicsScene());
        OverlapTestsBefore = FPhysicsSceneTestAccess::GetOverlapContactTests(Room.World->GetPhysicsScene());
    }
    for (auto _ : State)
    {
        Room.Step();
    }
    ReportAllocations(State, Before);
    const int64_t MoverFrames = State.iterations() * (Characters + 1 + Projectiles);
    State.SetItemsProcessed(MoverFrames);
    if constexpr (std::is_same_v<RoomType, FRoom>)
    {
        // The Bullet queries of the engine's sweeps and overlap queries, per mover and frame.
        const FSweepQueryCounts Queries =
            FPhysicsSceneTestAccess::GetSweepQueryCounts(Room.World->GetPhysicsScene()) - QueriesBefore;
        const auto PerMoverFrame = [MoverFrames](int64_t Count) { return double(Count) / double(MoverFrames); };
        State.counters["contact tests"] = PerMoverFrame(Queries.ContactTests);
        State.counters["sweeps"] = PerMoverFrame(Queries.ConvexSweeps);
        State.counters["direct casts"] = PerMoverFrame(Queries.DirectCasts);
        State.counters["rays"] = PerMoverFrame(Queries.SurfaceRays);
        State.counters["casts"] = PerMoverFrame(Queries.CastBodies);
        State.counters["overlap tests"] = PerMoverFrame(
            FPhysicsSceneTestAccess::GetOverlapContactTests(Room.World->GetPhysicsScene()) - OverlapTestsBefore);
    }
}
} // namespace

// One frame of the room with the player, N walking characters and N / 2 bouncing projectiles.
static void BM_MovementFrame(benchmark::State& State)
{
    RunFrames<FRoom>(State, int32(State.range(0)), int32(State.range(0) / 2));
}
BENCHMARK(BM_MovementFrame)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// One frame of the room with the player and N walking characters.
static void BM_MovementFrameCharacters(benchmark::State& State)
{
    RunFrames<FRoom>(State, int32(State.range(0)), 0);
}
BENCHMARK(BM_MovementFrameCharacters)->Arg(100)->Arg(200)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same room's bare collision queries: the limit of what a movement frame can cost.
static void BM_MovementFrameBareQueries(benchmark::State& State)
{
    RunFrames<FBareRoom>(State, int32(State.range(0)), int32(State.range(0) / 2));
}
BENCHMARK(BM_MovementFrameBareQueries)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Exactly 1,000 walking characters (the player and 999 more) and 100 projectiles, played by the engine and as bare
// queries.
constexpr int32 CrowdCharacters = 999;
constexpr int32 CrowdProjectiles = 100;
static void BM_MovementFrameCrowd(benchmark::State& State)
{
    RunFrames<FRoom>(State, CrowdCharacters, CrowdProjectiles);
}
BENCHMARK(BM_MovementFrameCrowd)->Unit(benchmark::kMillisecond);
// The crowd with a few simulated crates in the room: every move wakes what simulates near it.
static void BM_MovementFrameCrowdAmongCrates(benchmark::State& State)
{
    RunFrames<FRoom>(State, CrowdCharacters, CrowdProjectiles, int32(State.range(0)));
}
BENCHMARK(BM_MovementFrameCrowdAmongCrates)->Arg(4)->Unit(benchmark::kMillisecond);
static void BM_MovementFrameCrowdBareQueries(benchmark::State& State)
{
    RunFrames<FBareRoom>(State, CrowdCharacters, CrowdProjectiles);
}
BENCHMARK(BM_MovementFrameCrowdBareQueries)->Unit(benchmark::kMillisecond);
