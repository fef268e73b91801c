/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it, and turns the
 * contacts into Enter, Stay and Exit calls on components. FixedStep sets the order: Sync brings
 * component state into Bullet, the world steps, WriteBack copies poses to the transforms,
 * GatherContacts compares the touching pairs with those of the step before, and Dispatch calls the
 * handlers. Sync works from flags and last-seen copies kept on the components (mShapeDirty,
 * mRebuild, mPoseSeen, mLayerSeen), so unchanged objects cost little more than comparisons. A
 * shape that is replaced waits in the graveyard until the bodies have been rebuilt without it.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_bridge.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/block_pool.h"
#include "engine/scene/game_object.h"
#include "engine/scene/indexed_list.h"
#include "engine/scene/time.h"

namespace engine {

// ==== Helpers ===================================================================================

namespace detail {

// The user index says what the user pointer is, so it has to be tested before the cast. A
// standalone collider is its own object; a body has to be narrowed down to one of its members.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
    const auto& members = PhysicsWorld::MembersOf(*rb);
    // BuildBody adds the compound children in mMembers order, so child 2 is members[2]. A lone
    // shape comes without a usable child index and falls through to the single member. With
    // several members and no valid index the answer is null, and the callers skip that contact or
    // hit.
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < members.size()) return members[childIndex];
    return members.size() == 1 ? members[0] : nullptr;
}

}  // namespace detail

namespace {

using detail::ToBt;
using detail::ToGlm;

// A contact point counts while the surfaces are closer than this; Bullet keeps points a little
// longer, which would make exits late.
constexpr float kContactOffset = 0.01f;

// Bullet's memory: objects join and leave the world all through a run (pools park and hand out,
// layers change on every hit), and each time Bullet frees and allocates small blocks. They come
// from a block pool, so after warm-up that churn costs no heap allocation, nor does a block size
// first needed late in a run (a longer snake, more machines on a line). The pool outlives every
// world, statics included, so it is never destroyed.
BlockPool& BulletBlocks() {
    static BlockPool& pool = *new BlockPool(4096, 16 * 1024, 4 * 1024 * 1024);
    return pool;
}

void* BulletAlloc(std::size_t size) {
    return BulletBlocks().Allocate(size);
}
void BulletFree(void* p) {
    BulletBlocks().Free(p);
}

// Destroying a parent takes its children along, so an object counts as doomed when any ancestor is
// being destroyed, even if its own flag is not set.
bool Doomed(const GameObject& o) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroying()) return true;
    }
    return false;
}

// Compares bits, not values: the smallest change counts as a move, and 0.0 differs from -0.0. A
// false difference only costs an extra update, while a tolerance would let slow movement go
// unnoticed.
bool SamePose(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0;
}

// Unscaled pose of a transform.
btTransform PoseOf(const Transform& t) {
    return ToBt(t.Position(), t.Rotation());
}

// Where the Bullet body of a rigid body stands: its object's pose, moved to a lone shape's centre.
btTransform BodyPose(const Transform& t, const glm::vec3& offset) {
    // The offset is in the object's rotated but unscaled frame. With offset (0, 1, 0) and a
    // quarter turn about z, the body stands one unit toward -x of the object. WriteBack undoes
    // exactly this, so the two must change together.
    const glm::quat q = t.Rotation();
    return ToBt(t.Position() + q * offset, q);
}

// Where a collider's shape sits in the world: its object's pose moved by its (scaled) centre.
btTransform ShapePose(const Collider& c) {
    // TransformPoint applies the world scale to the centre only; the shape itself already has the
    // scale built in by CreateShape, so the Bullet transform carries none.
    const Transform& t = c.GetTransform();
    return ToBt(t.TransformPoint(c.Center()), t.Rotation());
}

// A static collider sleeps, so Bullet does not refresh its bounds every step (we do when it
// moves). One carried by a body stays awake, or two sleeping objects would never be compared; one
// that moved this step is awake for that step, so that it finds (and wakes) sleeping bodies.
int StandaloneState(const Collider& c, bool moved) {
    return PhysicsWorld::CachedBodyOf(c) || moved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
}

// The tag test leaves standalone colliders out: they are put into a sleeping state on purpose and
// must not be woken by GatherContacts.
bool IsSleepingDynamic(const btCollisionObject* o) {
    return o->getUserIndex() == detail::kBodyTag && !o->isActive() && !o->isStaticOrKinematicObject();
}

// What ShouldMeet needs to know about one object. For a standalone collider rb is the body it is
// attached to, and dynamic is false, because only a body's own object is moved by the solver.
struct Side {
    const Rigidbody* rb;
    int layer;
    bool trigger;
    bool dynamic;
};

// Averages the two surfaces' materials, the usual engine default.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
    // Bullet calls this for contacts where an object carries CF_CUSTOM_MATERIAL_CALLBACK. Friction
    // 0.6 against 0.2 gives 0.4, where Bullet's own product would give 0.12. When either collider
    // can't be found, Bullet's values stay.
    Collider* c0 = detail::ColliderOf(w0->getCollisionObject(), i0);
    Collider* c1 = detail::ColliderOf(w1->getCollisionObject(), i1);
    if (c0 && c1) {
        cp.m_combinedFriction = 0.5f * (c0->Material().friction + c1->Material().friction);
        cp.m_combinedRestitution = 0.5f * (c0->Material().bounciness + c1->Material().bounciness);
    }
    return true;
}

}  // namespace

// ==== Bullet world ==============================================================================

struct PhysicsWorld::Impl {
    // While this callback is installed, Bullet does not look at the group and mask numbers given
    // when objects are added. ShouldMeet is then the whole rule for which pairs exist.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return PhysicsWorld::ShouldMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                            static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Bullet's working arrays grow by doubling as a run's peak rises (more machines on a line, a
    // longer snake); room for a busy track is made with the world instead.
    static constexpr int kPeakObjects = 4096;
    static constexpr int kPeakContacts = 512;
    // Derived only to reach a protected Bullet array, as Solver below is. The reserved counts are
    // no limits: the arrays still grow past them.
    struct Dispatcher : btCollisionDispatcher {
        explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) {
            m_manifoldsPtr.reserve(kPeakContacts);
        }
    };
    struct Solver : btSequentialImpulseConstraintSolver {
        Solver() {
            m_tmpSolverBodyPool.reserve(kPeakContacts);
            m_tmpSolverContactConstraintPool.reserve(kPeakContacts);
            m_tmpSolverContactFrictionConstraintPool.reserve(kPeakContacts);
            m_orderTmpConstraintPool.reserve(kPeakContacts);
            m_orderFrictionConstraintPool.reserve(kPeakContacts);
        }
    };

    // Declaration order matters: the world keeps pointers to the four members above it, so they
    // must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    Solver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::vector<btCollisionShape*> graveyard;  // shapes freed once no compound holds them
};

// Decides from the cached mLayer, mTrigger, mAttached and mBuiltKinematic, not from the live
// components. Bullet asks only when a pair forms, so after changing a cached value the object has
// to be re-added or its proxy refreshed, or old pairs live on.
bool PhysicsWorld::ShouldMeet(const btCollisionObject* o0, const btCollisionObject* o1) {
    auto side = [](const btCollisionObject* o) -> Side {
        if (o->getUserIndex() == detail::kBodyTag) {
            const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
            return {rb, rb->mLayer, false, !rb->mBuiltKinematic};
        }
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        return {c->mAttached, c->mLayer, c->mTrigger, false};
    };
    if (!o0 || !o1 || o0->getUserIndex() == 0 || o1->getUserIndex() == 0) return false;
    Side a = side(o0), b = side(o1);
    // Keeps a trigger from reporting the body it is carried by. Two static colliders both have a
    // null body, hence the test for null first.
    if (a.rb && a.rb == b.rb) return false;
    if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) return false;
    // A trigger overlap needs a body on at least one side: a kinematic body entering a static
    // trigger is reported, a static collider standing in one is not.
    if (a.trigger || b.trigger) return a.rb || b.rb;
    // Solid pairs need something the solver can move, so a kinematic body against a static wall,
    // or against another kinematic body, gives no contact at all.
    return a.dynamic || b.dynamic;
}

const std::vector<Collider*>& PhysicsWorld::MembersOf(const Rigidbody& rb) {
    return rb.mMembers;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : mScene(&scene) {
    // The hooks are global to Bullet, so installing them once serves every world. It has to happen
    // before Impl is made, or BulletFree would later get blocks that BulletAlloc never handed out.
    static const bool hooked = [] {
        btAlignedAllocSetCustom(BulletAlloc, BulletFree);
        gContactAddedCallback = CombineMaterials;
        return true;
    }();
    (void)hooked;
    mImpl = std::make_unique<Impl>();
    btDiscreteDynamicsWorld& w = mImpl->world;
    w.setGravity(ToBt(mGravity));
    w.setForceUpdateAllAabbs(false);  // static colliders are updated one by one when they move
    w.getPairCache()->setOverlapFilterCallback(&mImpl->filter);
    w.getCollisionObjectArray().reserve(Impl::kPeakObjects);
    mColliders.reserve(512);
    mParkedColliders.reserve(1024);
    mBodies.reserve(128);
    mParkedBodies.reserve(1024);
    mParkQueue.reserve(256);
    mParkBodyQueue.reserve(256);
    mPairs.reserve(256);
    mRecords.reserve(1024);
    mEvents.reserve(512);
    mPoints.reserve(2048);
    mDestroyEvents.reserve(64);
    mImpl->graveyard.reserve(64);
    mMatrixSeen = Physics::MatrixVersion();
}

// The components may outlive the world, so each is detached and gets a null mWorld. Their Bullet
// objects are taken out but not deleted here; the world itself frees only the shapes in the
// graveyard.
PhysicsWorld::~PhysicsWorld() {
    btDiscreteDynamicsWorld& w = mImpl->world;
    for (auto* list : {&mColliders, &mParkedColliders}) {
        for (Collider* c : *list) {
            if (c->mObject && c->mPlacement == Collider::Placement::Standalone)
                w.removeCollisionObject(c->mObject);
            c->mPlacement = Collider::Placement::None;
            c->mWorld = nullptr;
        }
    }
    for (auto* list : {&mBodies, &mParkedBodies}) {
        for (Rigidbody* rb : *list) {
            if (rb->mBody && rb->mInWorld) w.removeRigidBody(rb->mBody);
            rb->mInWorld = false;
            rb->mWorld = nullptr;
        }
    }
    for (btCollisionShape* s : mImpl->graveyard) delete s;
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    mGravity = g;
    mImpl->world.setGravity(ToBt(g));
    // BuildBody sets BT_DISABLE_WORLD_GRAVITY, so the call above does not reach our bodies and
    // each one needs its own. Parked bodies are not walked: they go through BuildBody on return,
    // which reads mGravity.
    for (Rigidbody* rb : mBodies) {
        if (rb->mBody && rb->mUseGravity) rb->mBody->setGravity(ToBt(g));
    }
}

void PhysicsWorld::ApplyDamping(Rigidbody* rb) const {
    // Bullet damps by (1 - d)^dt; the drag we offer loses drag × v per second, step by step.
    const float dt = std::max(Time::FixedDeltaTime(), 1e-4f);
    // One step should scale the speed by 1 / (1 + drag * dt); raising that to 1 / dt cancels
    // Bullet's power of dt. With drag 2 and dt 0.02 the factor is 0.9615 a step and d is about
    // 0.86. The result holds only for the dt it was computed with.
    auto damping = [dt](float drag) { return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt); };
    rb->mBody->setDamping(damping(rb->mDrag), damping(rb->mAngularDrag));
}

// ==== Registry ==================================================================================

// The walked and parked lists: an item's place in the one it is in makes moves O(1).
template <class T>
void PhysicsWorld::TakeOut(std::vector<T*>& list, T* item) {
    indexed_list::Remove<&T::mRegistryIndex>(list, item);
}

template <class T>
void PhysicsWorld::PutIn(std::vector<T*>& list, T* item) {
    indexed_list::Add<&T::mRegistryIndex>(list, item);
}

template <class T>
void PhysicsWorld::Dequeue(std::vector<T*>& queue, T* item) {
    // The flag mirrors membership in the queue, so the search below always finds the item. An item
    // must leave the queue before it is destroyed, since ApplyParking follows the raw pointer.
    if (!item->mParkQueued) return;
    queue.erase(std::find(queue.begin(), queue.end(), item));
    item->mParkQueued = false;
}

void PhysicsWorld::Register(Collider* c) {
    // Starts in the walked list even when its object is parked; the queued change moves it over at
    // the next Sync. Bullet hears of the collider only in SyncCollider.
    PutIn(mColliders, c);
    if (c->GetGameObject().ParkedInHierarchy()) ParkChanged(c);
}

// Takes the collider out of Bullet before the lists. Neither its shape nor its object is freed
// here, but afterwards no compound holds the shape, so the owner can free it.
void PhysicsWorld::Unregister(Collider* c) {
    if (c->mWorld != this) return;
    if (c->mPlacement == Collider::Placement::Standalone) RemoveStandalone(c);
    if (c->mPlacement == Collider::Placement::Member) LeaveBody(c);
    c->mPlacement = Collider::Placement::None;
    Dequeue(mParkQueue, c);
    TakeOut(c->mParkedOut ? mParkedColliders : mColliders, c);
    c->mParkedOut = false;
    c->mWorld = nullptr;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    PutIn(mBodies, rb);
    // Makes every collider look for its body again in the next SyncCollider, because the new body
    // may be nearer than the one found before, or the first one at all.
    ++mAttachEpoch;
    if (rb->GetGameObject().ParkedInHierarchy()) ParkChanged(rb);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->mWorld != this) return;
    if (rb->mBody && rb->mInWorld) mImpl->world.removeRigidBody(rb->mBody);
    rb->mInWorld = false;
    // The children's shapes belong to their colliders and live on, so the compound has to let go
    // of them and they must not be deleted with the body.
    if (rb->mCompound) {
        while (rb->mCompound->getNumChildShapes() > 0)
            rb->mCompound->removeChildShapeByIndex(rb->mCompound->getNumChildShapes() - 1);
    }
    // With no placement left, the next Sync treats the former members as new: they become static,
    // or join a body further up.
    for (Collider* c : rb->mMembers) {
        c->mOwner = nullptr;
        c->mChildIndex = -1;
        c->mPlacement = Collider::Placement::None;
    }
    rb->mMembers.clear();
    // Triggers and parked colliders point at the body through mAttached without being in mMembers.
    // Both lists are walked so that Deliver and StepVelocityOf never read a dead body.
    for (auto* list : {&mColliders, &mParkedColliders}) {
        for (Collider* c : *list) {
            if (c->mAttached == rb) c->mAttached = nullptr;
        }
    }
    Dequeue(mParkBodyQueue, rb);
    TakeOut(rb->mParkedOut ? mParkedBodies : mBodies, rb);
    rb->mParkedOut = false;
    rb->mWorld = nullptr;
    ++mAttachEpoch;
}

// Only queues. ApplyParking reads the state when it runs, so parking and unparking between two
// steps cancel out and cost no Bullet work.
void PhysicsWorld::ParkChanged(Collider* c) {
    if (c->mParkQueued) return;
    c->mParkQueued = true;
    mParkQueue.push_back(c);
}

void PhysicsWorld::ParkChanged(Rigidbody* rb) {
    if (rb->mParkQueued) return;
    rb->mParkQueued = true;
    mParkBodyQueue.push_back(rb);
}

// Bodies first: a collider leaving its body then finds the body already out of the world.
void PhysicsWorld::ApplyParking() {
    for (Rigidbody* rb : mParkBodyQueue) {
        rb->mParkQueued = false;
        const bool parked = rb->GetGameObject().ParkedInHierarchy();
        if (parked == rb->mParkedOut) continue;
        if (parked && rb->mInWorld) {
            mImpl->world.removeRigidBody(rb->mBody);
            rb->mInWorld = false;
        }
        // Sync works this out again for walked bodies. For a parked body it stays false, which
        // keeps SyncCollider from placing any collider attached to it.
        rb->mEligible = false;
        TakeOut(parked ? mBodies : mParkedBodies, rb);
        PutIn(parked ? mParkedBodies : mBodies, rb);
        rb->mParkedOut = parked;
    }
    mParkBodyQueue.clear();
    for (Collider* c : mParkQueue) {
        c->mParkQueued = false;
        const bool parked = c->GetGameObject().ParkedInHierarchy();
        if (parked == c->mParkedOut) continue;
        // Only the way out needs work here. A collider coming back has no placement, so
        // SyncCollider, which runs later in the same Sync, sees a difference and puts it in again.
        if (parked) {
            if (c->mPlacement == Collider::Placement::Standalone) RemoveStandalone(c);
            if (c->mPlacement == Collider::Placement::Member) LeaveBody(c);
            c->mPlacement = Collider::Placement::None;
        }
        TakeOut(parked ? mColliders : mParkedColliders, c);
        PutIn(parked ? mParkedColliders : mColliders, c);
        c->mParkedOut = parked;
    }
    mParkQueue.clear();
}

// The Bullet object stays allocated on the collider, so that SyncCollider can put the same one
// back later.
void PhysicsWorld::RemoveStandalone(Collider* c) {
    if (c->mObject) mImpl->world.removeCollisionObject(c->mObject);
}

void PhysicsWorld::LeaveBody(Collider* c) {
    Rigidbody* rb = c->mOwner;
    c->mOwner = nullptr;
    c->mChildIndex = -1;
    if (!rb) return;
    // A body made of this shape alone leaves the world until it is rebuilt, so that no query
    // meets a shape that is about to be freed.
    if (rb->mBody && rb->mBody->getCollisionShape() == c->mShape && rb->mInWorld) {
        // BuildBody starts the body from mVelocity and mAngularVelocity, so the simulated speed is
        // saved for it. A velocity set by code and still pending wins, and a kinematic body has no
        // simulated speed to keep.
        if (!rb->mBuiltKinematic && !rb->mVelocityPending) {
            rb->mVelocity = ToGlm(rb->mBody->getLinearVelocity());
            rb->mAngularVelocity = ToGlm(rb->mBody->getAngularVelocity());
        }
        mImpl->world.removeRigidBody(rb->mBody);
        rb->mInWorld = false;
    }
    // Erasing shifts the later members, so their mChildIndex no longer fits. The mRebuild flag set
    // below covers the gap: SyncCollider leaves children alone while it is set, and BuildBody
    // numbers them anew.
    auto& m = rb->mMembers;
    m.erase(std::remove(m.begin(), m.end(), c), m.end());
    // Empty the compound now, so it never holds a shape that is about to be freed.
    if (rb->mCompound) {
        while (rb->mCompound->getNumChildShapes() > 0)
            rb->mCompound->removeChildShapeByIndex(rb->mCompound->getNumChildShapes() - 1);
    }
    rb->mRebuild = true;
}

// Ends every pair of the collider at once instead of waiting for the next GatherContacts. Called
// while the collider is still whole, because handlers on the other side get a reference to it.
void PhysicsWorld::ColliderDestroyed(Collider* c) {
    // The other side hears the Exit now, while this collider still exists.
    mDestroyEvents.clear();
    auto involved = [c](const Pair& p) { return p.a.Get() == c || p.b.Get() == c; };
    for (const Pair& p : mPairs) {
        if (!involved(p)) continue;
        Event e{};
        e.key = p.key;
        e.a = p.a;
        e.b = p.b;
        e.kind = EventKind::Exit;
        e.trigger = p.trigger;
        mDestroyEvents.push_back(e);
    }
    // The pairs go before any handler runs, so the next GatherContacts can't report the same Exit
    // again. The events hold copies of what they need.
    mPairs.erase(std::remove_if(mPairs.begin(), mPairs.end(), involved), mPairs.end());
    // Leaves Bullet first, so a query made inside an Exit handler no longer finds the collider.
    // Its mAttached stays set, which lets Deliver still name the body.
    Unregister(c);
    for (const Event& e : mDestroyEvents) {
        Collider* other = e.a.Get() == c ? e.b.Get() : e.a.Get();
        // An object that is itself on the way out, alone or with a parent, gets no Exit.
        if (!other || Doomed(other->GetGameObject())) continue;
        Deliver(e, other == e.a.Get());
    }
    mDestroyEvents.clear();
}

// ==== Step ======================================================================================

void PhysicsWorld::FixedStep(float step) {
    Sync(step);
    // Zero substeps makes Bullet advance by exactly one step of this length, with no time carried
    // over and no interpolated poses. WriteBack and the speeds taken in SyncBody count on one call
    // being one step.
    mImpl->world.stepSimulation(step, 0, step);
    WriteBack();
    GatherContacts();
    Dispatch();
}

void PhysicsWorld::Sync(float step) {
    const bool matrixChanged = mMatrixSeen != Physics::MatrixVersion();
    mMatrixSeen = Physics::MatrixVersion();

    ApplyParking();
    // The order of the loops matters. Colliders read mEligible, so the bodies settle it first;
    // colliders then fill mMembers and set mRebuild, which SyncBody acts on in the third loop.
    for (Rigidbody* rb : mBodies) {
        rb->mEligible = rb->IsActiveAndEnabled() && !rb->GetGameObject().ParkedInHierarchy();
        if (!rb->mEligible && rb->mInWorld) {
            mImpl->world.removeRigidBody(rb->mBody);
            rb->mInWorld = false;
        }
        // Covers new bodies as well as those that were disabled or parked: whatever changed while
        // they were out is picked up by building them again.
        if (rb->mEligible && !rb->mInWorld) rb->mRebuild = true;
    }
    // Index loop: nothing here adds colliders, but keep to the scene's habit.
    for (std::size_t i = 0; i < mColliders.size(); ++i) SyncCollider(mColliders[i]);
    for (Rigidbody* rb : mBodies) {
        if (rb->mEligible) SyncBody(rb, step);
    }
    // Only now has SyncBody given the bodies in the world their new shapes, so nothing Bullet
    // steps still points at these.
    for (btCollisionShape* s : mImpl->graveyard) delete s;
    mImpl->graveyard.clear();

    // Bullet keeps its pairs and does not ask the filter twice. Refreshing a proxy drops the
    // object's pairs and finds them anew, so a contact between layers that now ignore each other
    // ends in this step. This runs last, when all placements are settled.
    if (matrixChanged) {
        btDiscreteDynamicsWorld& w = mImpl->world;
        for (Collider* c : mColliders) {
            if (c->mPlacement == Collider::Placement::Standalone) w.refreshBroadphaseProxy(c->mObject);
        }
        for (Rigidbody* rb : mBodies) {
            if (rb->mInWorld) w.refreshBroadphaseProxy(rb->mBody);
        }
    }
}

// Finds the body the collider belongs to, then the placement it should have. If placement, shape
// or owner changed, it leaves Bullet and enters afresh; otherwise only pose, layer and activation
// are brought up to date.
void PhysicsWorld::SyncCollider(Collider* c) {
    using P = Collider::Placement;
    GameObject& o = c->GetGameObject();
    Transform& t = o.GetTransform();

    // Which body it belongs to changes only when bodies come or go, or when it is re-parented.
    const Transform* root = &t;
    while (root->Parent()) root = root->Parent();
    bool attachChanged = false;
    if (c->mAttachEpoch != mAttachEpoch || c->mParentSeen != t.Parent() || c->mRootSeen != root) {
        Rigidbody* found = o.GetComponentInParent<Rigidbody>();
        // Used only for a collider that stays standalone. A solid one that changes body is caught
        // by the owner test further down.
        attachChanged = found != c->mAttached;
        c->mAttached = found;
        c->mAttachEpoch = mAttachEpoch;
        c->mParentSeen = t.Parent();
        c->mRootSeen = root;
    }

    P want = P::None;
    // Under a disabled or parked body the wish stays None: the collider leaves physics with its
    // body and does not turn into a static one.
    if (c->IsActiveAndEnabled() && !o.ParkedInHierarchy()) {
        if (!c->mAttached) {
            want = P::Standalone;
        } else if (c->mAttached->mEligible) {
            want = c->mTrigger ? P::Standalone : P::Member;
        }
    }

    // A new world scale means a new shape.
    const glm::mat4& pose = t.LocalToWorld();
    const bool moved = !SamePose(pose, c->mPoseSeen);
    // Compared with the scale the shape was built at, not with the last step's, so a slow change
    // adds up until it passes the threshold. The threshold absorbs rounding in the scale of a
    // turning object.
    if (moved && want != P::None && c->mShape) {
        glm::vec3 scale = glm::abs(t.LossyScale());
        if (glm::any(glm::greaterThan(glm::abs(scale - c->mShapeScale), glm::vec3(1e-5f))))
            c->mShapeDirty = true;
    }

    btDiscreteDynamicsWorld& w = mImpl->world;
    // Leaving the old place always comes before entering the new one, so a shape is never in the
    // world and in a compound together.
    if (c->mShapeDirty || want != c->mPlacement || (want == P::Member && c->mOwner != c->mAttached)) {
        if (c->mPlacement == P::Standalone) RemoveStandalone(c);
        if (c->mPlacement == P::Member) LeaveBody(c);
        c->mPlacement = P::None;
        // A collider that is out keeps its dirty flag, so several changes made while it is
        // disabled cost one new shape, built on its return.
        if (want == P::None) return;
        if (c->mShapeDirty || !c->mShape) {
            // Not deleted yet: the collider's own object or the body it just left can still point
            // at this shape until a new one is set.
            if (c->mShape) mImpl->graveyard.push_back(c->mShape);
            c->mShapeScale = glm::abs(t.LossyScale());
            c->mShape = c->CreateShape(c->mShapeScale);
            c->mShapeDirty = false;
        }
        c->mLayer = o.Layer();
        c->mLayerSeen = o.LayerVersion();
        c->mPoseSeen = pose;
        if (want == P::Member) {
            // Only signs up. The compound child and its index are made by BuildBody later in the
            // same Sync, after all members are known.
            c->mOwner = c->mAttached;
            c->mOwner->mMembers.push_back(c);
            c->mOwner->mRebuild = true;
        } else {
            if (!c->mObject) {
                c->mObject = new btCollisionObject();
                c->mObject->setUserIndex(detail::kColliderTag);
                c->mObject->setUserPointer(c);
            }
            btCollisionObject* obj = c->mObject;
            obj->setCollisionShape(c->mShape);
            // A trigger still goes through contact generation, which is how GatherContacts learns
            // of overlaps; the no-response flag only keeps the solver from pushing.
            int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            if (c->mTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            obj->setCollisionFlags(flags);
            obj->setFriction(c->mMaterial.friction);
            obj->setRestitution(c->mMaterial.bounciness);
            obj->forceActivationState(StandaloneState(*c, false));
            obj->setWorldTransform(ShapePose(*c));
            obj->setInterpolationWorldTransform(obj->getWorldTransform());
            w.addCollisionObject(obj, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        }
        c->mPlacement = want;
        return;
    }

    if (c->mPlacement == P::Member) {
        // A child collider moved by code relative to its body: move its compound child.
        Rigidbody* rb = c->mOwner;
        // The world pose also changes whenever the body itself moves, so the local pose is
        // compared before the compound is touched. A lone shape is left out because it sits on the
        // body's own object. Only the child's place changes here; mass and inertia stay as
        // BuildBody set them.
        if (moved && !rb->mRebuild && rb->mBody && rb->mBody->getCollisionShape() == rb->mCompound &&
            c->mChildIndex >= 0 && c->mChildIndex < rb->mCompound->getNumChildShapes()) {
            const btTransform local = PoseOf(rb->GetTransform()).inverse() * ShapePose(*c);
            const btTransform& now = rb->mCompound->getChildTransform(c->mChildIndex);
            // The squared limit means 0.00001 units. The rotation test takes the absolute dot
            // product because q and -q are the same rotation.
            if ((local.getOrigin() - now.getOrigin()).length2() > 1e-10f ||
                std::abs(std::abs(local.getRotation().dot(now.getRotation())) - 1.0f) > 1e-6f) {
                rb->mCompound->updateChildTransform(c->mChildIndex, local);
            }
        }
        c->mPoseSeen = pose;
        return;
    }
    if (c->mPlacement != P::Standalone) {
        c->mPoseSeen = pose;
        return;
    }
    const int state = StandaloneState(*c, moved);
    if (c->mObject->getActivationState() != state) c->mObject->forceActivationState(state);
    // Whether it meets static colliders depends on having a body: let the filter look again.
    if (attachChanged) w.refreshBroadphaseProxy(c->mObject);
    if (moved) {
        // Both poses are written, so Bullet sees a jump and no speed. The bounds have to follow by
        // hand, or the broadphase would go on testing the old place.
        c->mObject->setWorldTransform(ShapePose(*c));
        c->mObject->setInterpolationWorldTransform(c->mObject->getWorldTransform());
        w.updateSingleAabb(c->mObject);
        c->mPoseSeen = pose;
    }
    // The cached layer is updated before the refresh, because the refresh makes Bullet call
    // ShouldMeet, which reads it.
    if (c->mLayerSeen != o.LayerVersion()) {
        c->mLayer = o.Layer();
        c->mLayerSeen = o.LayerVersion();
        w.refreshBroadphaseProxy(c->mObject);
    }
}

// Makes the Bullet body match the component and its members, reusing the btRigidBody if there is
// one. The body is out of the world meanwhile and is added again at the end, since its shape, mass
// and flags all may change.
void PhysicsWorld::BuildBody(Rigidbody* rb, float step) {
    btDiscreteDynamicsWorld& w = mImpl->world;
    Transform& t = rb->GetTransform();
    // Keep what the simulation gave it across the rebuild, unless code said otherwise.
    if (rb->mInWorld) {
        if (!rb->mBuiltKinematic && !rb->mVelocityPending) {
            rb->mVelocity = ToGlm(rb->mBody->getLinearVelocity());
            rb->mAngularVelocity = ToGlm(rb->mBody->getAngularVelocity());
        }
        w.removeRigidBody(rb->mBody);
        rb->mInWorld = false;
    }
    // A pending move becomes a jump here: the saved pose is set to the new one below, so even a
    // kinematic body does not sweep through this rebuild.
    if (rb->mMovePending || rb->mRotatePending) {
        t.SetPositionAndRotation(rb->mMovePending ? rb->mMoveTarget : t.Position(),
                                 rb->mRotatePending ? rb->mMoveRotation : t.Rotation());
        rb->mMovePending = rb->mRotatePending = false;
    }
    if (!rb->mCompound) rb->mCompound = new btCompoundShape(true, static_cast<int>(rb->mMembers.size()) + 1);
    btCompoundShape* compound = rb->mCompound;
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    // A lone shape on the body's own object is used as it is: cheaper to collide than a compound
    // of one, and the common case (heads, bodies, blocks).
    btCollisionShape* shape = compound;
    rb->mBodyOffset = glm::vec3(0.0f);
    // A collider on a child object can be moved relative to the body, which only a compound child
    // can follow, so it doesn't qualify.
    if (rb->mMembers.size() == 1 && &rb->mMembers[0]->GetGameObject() == &rb->GetGameObject()) {
        Collider* c = rb->mMembers[0];
        shape = c->mShape;
        // Bullet turns a body about its origin, so a lone shape needs the body at its centre. The
        // world offset is turned back into the object's frame but keeps its scale: centre (0, 0.5,
        // 0) under scale 2 gives (0, 1, 0).
        rb->mBodyOffset = glm::inverse(t.Rotation()) * (t.TransformPoint(c->Center()) - t.Position());
        c->mChildIndex = 0;
    } else {
        // The inverse of an unscaled pose, so the child offsets are in world units: a shape
        // centred at x = 12 on an unrotated body at x = 10 becomes a child at x = 2.
        const btTransform toLocal = PoseOf(t).inverse();
        for (std::size_t i = 0; i < rb->mMembers.size(); ++i) {
            Collider* c = rb->mMembers[i];
            compound->addChildShape(toLocal * ShapePose(*c), c->mShape);
            c->mChildIndex = static_cast<int>(i);
        }
    }
    const btTransform pose = BodyPose(t, rb->mBodyOffset);

    const bool kinematic = rb->mKinematic;
    // Bullet takes mass 0 to mean a body that forces can't move.
    const float mass = kinematic ? 0.0f : rb->mMass;
    btVector3 inertia(0, 0, 0);
    if (!kinematic && !rb->mMembers.empty()) shape->calculateLocalInertia(mass, inertia);
    // Bullet turns zero inertia into zero inverse inertia, and the body could never rotate. This
    // covers a body without members; mass 2 gives 0.8 on each axis.
    if (!kinematic && inertia.isZero())
        inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);  // a point mass
    if (!rb->mBody) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        rb->mBody = new btRigidBody(info);
        rb->mBody->setUserIndex(detail::kBodyTag);
        rb->mBody->setUserPointer(rb);
    } else {
        rb->mBody->setCollisionShape(shape);
        rb->mBody->setMassProps(mass, inertia);
    }
    btRigidBody* body = rb->mBody;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Has to come after the mass: Bullet marks a body of mass 0 as static, and writing the whole
    // set of flags leaves a kinematic body with the kinematic flag instead. It also clears that
    // flag on a body that has become dynamic.
    body->setCollisionFlags(flags);
    // Without this flag addRigidBody would overwrite the gravity set on the next line with the
    // world's, and mUseGravity = false would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->mUseGravity && !kinematic ? ToBt(mGravity) : btVector3(0, 0, 0));
    body->updateInertiaTensor();
    ApplyDamping(rb);
    if (!rb->mMembers.empty()) {
        // A body has one friction and bounciness, so the first member's stand in. CombineMaterials
        // replaces them for each contact whose colliders it can find.
        body->setFriction(rb->mMembers[0]->mMaterial.friction);
        body->setRestitution(rb->mMembers[0]->mMaterial.bounciness);
    }
    // The world pose is set first because setCenterOfMassTransform saves the current one as the
    // last pose of a kinematic body. With both equal, the body starts without a speed. That call
    // also turns the inertia to the new rotation.
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setCenterOfMassTransform(pose);
    rb->mBuiltKinematic = kinematic;
    rb->SetConstraints(rb->mConstraints);
    if (kinematic) {
        rb->mVelocity = glm::vec3(0.0f);
        rb->mAngularVelocity = glm::vec3(0.0f);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Bullet's factors are 0 on a locked axis, so speed kept from before the rebuild is
        // dropped there: (3, 4, 0) with factor (1, 0, 1) starts as (3, 0, 0).
        body->setLinearVelocity(ToBt(rb->mVelocity) * body->getLinearFactor());
        body->setAngularVelocity(ToBt(rb->mAngularVelocity) * body->getAngularFactor());
    }
    // Forced, because the plain setter does not take a body out of DISABLE_DEACTIVATION. A rebuilt
    // body starts awake, so it reacts to its new shape and place.
    body->forceActivationState(kinematic || !rb->mSleepingAllowed ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body->clearForces();
    // Layer and mBuiltKinematic must be current before the body is added, since adding it can
    // already make the filter ask ShouldMeet.
    rb->mLayer = rb->GetGameObject().Layer();
    rb->mLayerSeen = rb->GetGameObject().LayerVersion();
    w.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb->mInWorld = true;
    rb->mRebuild = false;
    rb->mVelocityPending = false;
    // Takes the pose as known, so that the next SyncBody doesn't mistake it for a move made by
    // code.
    rb->mPoseSeen = t.LocalToWorld();
    rb->mStepPosition = ToGlm(pose.getOrigin());
    rb->mStepRotation = ToGlm(pose.getRotation());
    rb->mStepVelocity = kinematic ? glm::vec3(0.0f) : rb->mVelocity;
    (void)step;
}

// Tells two kinds of movement apart: a requested move (mMovePending, mRotatePending), which a
// kinematic body sweeps along, and a transform written directly, which is a jump. Then it notes
// pose and speed before the step, for WriteBack and for the contact reports.
void PhysicsWorld::SyncBody(Rigidbody* rb, float step) {
    if (rb->mRebuild || !rb->mInWorld) {
        BuildBody(rb, step);
        return;
    }
    btRigidBody* body = rb->mBody;
    Transform& t = rb->GetTransform();
    if (rb->mMovePending || rb->mRotatePending) {
        t.SetPositionAndRotation(rb->mMovePending ? rb->mMoveTarget : t.Position(),
                                 rb->mRotatePending ? rb->mMoveRotation : t.Rotation());
        rb->mMovePending = rb->mRotatePending = false;
        body->setWorldTransform(BodyPose(t, rb->mBodyOffset));
        // A kinematic body sweeps: Bullet takes its speed from the last saved pose.
        if (!rb->mBuiltKinematic) body->setInterpolationWorldTransform(body->getWorldTransform());
        // Forced, since a sleeping body would otherwise stay at rest in its new place, even in
        // mid-air.
        body->activate(true);
        rb->mPoseSeen = t.LocalToWorld();
    } else if (!SamePose(t.LocalToWorld(), rb->mPoseSeen)) {
        // Moved from code: a teleport, for either kind.
        body->setWorldTransform(BodyPose(t, rb->mBodyOffset));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->activate(true);
        rb->mPoseSeen = t.LocalToWorld();
    }
    if (rb->mLayerSeen != rb->GetGameObject().LayerVersion()) {
        rb->mLayer = rb->GetGameObject().Layer();
        rb->mLayerSeen = rb->GetGameObject().LayerVersion();
        mImpl->world.refreshBroadphaseProxy(body);
    }
    rb->mStepPosition = ToGlm(body->getWorldTransform().getOrigin());
    rb->mStepRotation = ToGlm(body->getWorldTransform().getRotation());
    if (rb->mBuiltKinematic) {
        // After a requested move the saved pose is still last step's: from x = 1 to 1.1 in a step
        // of 0.02 gives a speed of 5. After a jump both poses are equal and the speed is 0.
        btVector3 last = body->getInterpolationWorldTransform().getOrigin();
        rb->mStepVelocity = (rb->mStepPosition - ToGlm(last)) / step;
    } else {
        // Read before the solver runs, so a contact reports the speed of approach and not what is
        // left after the bounce.
        rb->mStepVelocity = ToGlm(body->getLinearVelocity());
    }
}

// Carries results only from Bullet to the transforms. Kinematic bodies are skipped because their
// transform is the source, and sleeping ones because they have not moved.
void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : mBodies) {
        if (!rb->mInWorld || rb->mBuiltKinematic) continue;
        btRigidBody* body = rb->mBody;
        if (!body->isActive()) continue;
        btTransform tr = body->getWorldTransform();
        glm::vec3 p = ToGlm(tr.getOrigin());
        glm::quat q = ToGlm(tr.getRotation());
        const RigidbodyConstraints c = rb->mConstraints;
        if (Any(c)) {
            // Solver corrections can leak into frozen axes; put them back exactly.
            glm::vec3 v = ToGlm(body->getLinearVelocity());
            const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX,
                                                  RigidbodyConstraints::FreezePositionY,
                                                  RigidbodyConstraints::FreezePositionZ};
            for (int i = 0; i < 3; ++i) {
                if (Any(c & axes[i])) {
                    // mStepPosition is the body's pose from just before this step, in the same
                    // frame as p, so the axis returns to its exact value and errors can't add up
                    // over many steps.
                    p[i] = rb->mStepPosition[i];
                    v[i] = 0.0f;
                }
            }
            // The rotation goes back only when all of FreezeRotation is set. With a single axis
            // frozen, the old rotation would also undo the turns that are allowed.
            if ((c & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) {
                q = rb->mStepRotation;
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
            body->setLinearVelocity(ToBt(v));
            tr = ToBt(p, q);
            body->setWorldTransform(tr);
            body->setInterpolationWorldTransform(tr);
        }
        Transform& t = rb->GetTransform();
        // The inverse of BodyPose: an unrotated body at y = 3 with offset (0, 1, 0) puts its
        // object at y = 2.
        t.SetPositionAndRotation(p - q * rb->mBodyOffset, q);
        // Without this, the next SyncBody would take our own write for a teleport and wake the
        // body every step, so it could never fall asleep.
        rb->mPoseSeen = t.LocalToWorld();
    }
}

// ==== Contacts ==================================================================================

namespace {

std::uint32_t GenOf(const Collider* c) {
    return c->HandleGeneration();
}

// Only the body's linear velocity, without what its spin adds at the contact point; a static
// collider counts as standing still.
glm::vec3 ColliderStepVelocity(const Collider* c) {
    const Rigidbody* rb = PhysicsWorld::CachedBodyOf(*c);
    return rb ? PhysicsWorld::StepVelocityOf(*rb) : glm::vec3(0.0f);
}

}  // namespace

Rigidbody* PhysicsWorld::CachedBodyOf(const Collider& c) {
    return c.mAttached;
}

// A body out of the world may hold the speed of an old step, so it reports none.
glm::vec3 PhysicsWorld::StepVelocityOf(const Rigidbody& rb) {
    return rb.mInWorld ? rb.mStepVelocity : glm::vec3(0.0f);
}

// Builds this step's events in three passes: collect the contact points as records, sort and group
// them by collider pair, then compare the groups with mPairs from the step before. A pair gets
// Enter when new, Stay when known, and Exit when it was not seen.
void PhysicsWorld::GatherContacts() {
    ++mStamp;
    mRecords.clear();
    mEvents.clear();
    mPoints.clear();

    btDispatcher& d = mImpl->dispatcher;
    const int manifolds = d.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n > 0) {
            // Something awake touches a sleeping body (a static collider moved into it): wake it.
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            if (IsSleepingDynamic(o0) && o1->isActive()) const_cast<btCollisionObject*>(o0)->activate(true);
            if (IsSleepingDynamic(o1) && o0->isActive()) const_cast<btCollisionObject*>(o1)->activate(true);
        }
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A point at 0.005 counts as touching and one at 0.02 does not, although Bullet still
            // holds it.
            if (pt.getDistance() > kContactOffset) continue;
            Collider* c0 = detail::ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = detail::ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Record r;
            ContactPoint cp;
            cp.point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
            cp.separation = pt.getDistance();
            // Bullet's normal on B points from B toward A: for A that is "from the other toward this".
            glm::vec3 n0 = ToGlm(pt.m_normalWorldOnB);
            // Bullet may list the two in either order. Putting the lower handle index first gives
            // a pair one key, and the normal turns along: with indices 7 and 3, the collider with
            // 3 becomes a and the normal is negated.
            if (c0->HandleIndex() <= c1->HandleIndex()) {
                r.a = c0;
                r.b = c1;
                cp.normal = n0;
            } else {
                r.a = c1;
                r.b = c0;
                cp.normal = -n0;
            }
            r.forA = cp;
            // The key includes the generations, so a pair matches last step's only if index and
            // generation agree on both sides.
            r.key = {r.a->HandleIndex(), GenOf(r.a), r.b->HandleIndex(), GenOf(r.b)};
            mRecords.push_back(r);
        }
    }
    // Brings all points of a pair together, even from several manifolds, so that the loop below
    // can take each pair as one run and make one event of it.
    std::sort(mRecords.begin(), mRecords.end(),
              [](const Record& x, const Record& y) { return x.key < y.key; });

    for (std::size_t i = 0; i < mRecords.size();) {
        std::size_t end = i;
        while (end < mRecords.size() && mRecords[end].key == mRecords[i].key) ++end;
        const Record& r = mRecords[i];
        Event e{};
        e.key = r.key;
        e.a = r.a;
        e.b = r.b;
        e.trigger = r.a->IsTrigger() || r.b->IsTrigger();
        // An offset and not a pointer, as mPoints may still grow and move. Deliver makes the span
        // once the list is complete.
        e.firstPoint = static_cast<std::uint32_t>(mPoints.size());
        e.pointCount = static_cast<std::uint32_t>(end - i);
        e.relativeVelocityForA = ColliderStepVelocity(r.b) - ColliderStepVelocity(r.a);
        for (std::size_t k = i; k < end; ++k) mPoints.push_back(mRecords[k].forA);
        // Each pair stores its points twice, first for a, then with turned normals for b. With
        // firstPoint 10 and 2 points, a reads 10 and 11, b reads 12 and 13.
        for (std::size_t k = i; k < end; ++k) {
            ContactPoint flipped = mRecords[k].forA;
            flipped.normal = -flipped.normal;
            mPoints.push_back(flipped);
        }
        // mPairs is kept sorted by key, which this search needs; inserting at the place it returns
        // keeps it so.
        auto it = std::lower_bound(mPairs.begin(), mPairs.end(), r.key,
                                   [](const Pair& p, const Key& k) { return p.key < k; });
        if (it != mPairs.end() && it->key == r.key && it->trigger != e.trigger) {
            // A collider turned trigger (or back) while touching: the old contact ends, a new one starts.
            Event exit = e;
            exit.kind = EventKind::Exit;
            exit.trigger = it->trigger;
            exit.pointCount = 0;
            mEvents.push_back(exit);
            it->trigger = e.trigger;
            it->stamp = mStamp;
            e.kind = EventKind::Enter;
        } else if (it != mPairs.end() && it->key == r.key) {
            it->stamp = mStamp;
            e.kind = EventKind::Stay;
        } else {
            mPairs.insert(it, Pair{r.key, r.a, r.b, mStamp, e.trigger});
            e.kind = EventKind::Enter;
        }
        mEvents.push_back(e);
        i = end;
    }

    // Pairs without this step's stamp were not touched above, so their contact is over. They get
    // an event before being erased, as the event is built from the pair.
    for (const Pair& p : mPairs) {
        if (p.stamp == mStamp) continue;
        Event e{};
        e.key = p.key;
        e.a = p.a;
        e.b = p.b;
        e.kind = EventKind::Exit;
        e.trigger = p.trigger;
        mEvents.push_back(e);
    }
    const std::uint32_t stamp = mStamp;
    mPairs.erase(
        std::remove_if(mPairs.begin(), mPairs.end(), [stamp](const Pair& p) { return p.stamp != stamp; }),
        mPairs.end());
    // One event per pair, except an Exit followed by an Enter when a trigger flag flipped.
    std::sort(mEvents.begin(), mEvents.end(), [](const Event& x, const Event& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.kind == EventKind::Exit && y.kind != EventKind::Exit;
    });
}

void PhysicsWorld::Dispatch() {
    // Side a hears first, then b. Each Deliver looks the colliders up again, so if a handler on
    // one side destroys either collider, the other call does nothing.
    for (std::size_t i = 0; i < mEvents.size(); ++i) {
        Deliver(mEvents[i], true);
        Deliver(mEvents[i], false);
    }
}

namespace {

template <class Call>
void SendTo(GameObject& o, const Ref<Collider>& self, Call&& call) {
    const auto& components = o.Components();
    // Index loop: a handler may add components.
    for (std::size_t k = 0; k < components.size(); ++k) {
        // Tested before each component, because the handler that just ran may have destroyed the
        // collider, and its object with it.
        if (!self) return;
        Component* comp = components[k].get();
        if (comp->IsActiveAndEnabled()) call(*comp);
    }
}

}  // namespace

// Calls the handlers on the collider's own object and then, if the body sits on another object, on
// that one too. This is how a body hears of contacts on the colliders of its children.
void PhysicsWorld::Deliver(const Event& e, bool toA) {
    const Ref<Collider>& selfRef = toA ? e.a : e.b;
    const Ref<Collider>& otherRef = toA ? e.b : e.a;
    Collider* self = selfRef.Get();
    Collider* other = otherRef.Get();
    if (!self || !other) return;
    GameObject& here = self->GetGameObject();
    Rigidbody* selfBody = self->mAttached;
    GameObject* bodyObject =
        selfBody && &selfBody->GetGameObject() != &here ? &selfBody->GetGameObject() : nullptr;
    // Held as a Ref because handlers on the first object may destroy the body's object before its
    // turn comes.
    Ref<GameObject> bodyRef(bodyObject);

    if (e.trigger) {
        auto call = [&](Component& c) {
            // Looked up for every component, since an earlier handler may have destroyed the other
            // collider.
            Collider* o = otherRef.Get();
            if (!o) return;
            switch (e.kind) {
                case EventKind::Enter:
                    c.OnTriggerEnter(*o);
                    break;
                case EventKind::Stay:
                    c.OnTriggerStay(*o);
                    break;
                case EventKind::Exit:
                    c.OnTriggerExit(*o);
                    break;
            }
        };
        SendTo(here, selfRef, call);
        if (bodyRef) SendTo(*bodyRef, selfRef, call);
        return;
    }

    Collision col;
    col.gameObject = &other->GetGameObject();
    col.collider = other;
    col.rigidbody = other->mAttached;
    // Stored once, as b minus a. For b the same difference has the opposite sign, just as its
    // normals have.
    col.relativeVelocity = toA ? e.relativeVelocityForA : -e.relativeVelocityForA;
    if (e.kind != EventKind::Exit && e.pointCount > 0) {
        col.contacts = std::span<const ContactPoint>(mPoints.data() + e.firstPoint + (toA ? 0 : e.pointCount),
                                                     e.pointCount);
    }
    auto call = [&](Component& c) {
        // The raw pointers in col were taken once, so this check keeps later components from
        // getting a collider that an earlier handler destroyed.
        if (!otherRef) return;
        switch (e.kind) {
            case EventKind::Enter:
                c.OnCollisionEnter(col);
                break;
            case EventKind::Stay:
                c.OnCollisionStay(col);
                break;
            case EventKind::Exit:
                c.OnCollisionExit(col);
                break;
        }
    };
    SendTo(here, selfRef, call);
    if (bodyRef) SendTo(*bodyRef, selfRef, call);
}

// ==== Queries ===================================================================================

namespace {

// Reads layer and trigger flag from the component, not from the copies used for pairs. Mask 4 has
// only bit 2 set and so accepts layer 2 alone.
bool Accepts(const Collider* c, unsigned layerMask, bool includeTriggers) {
    if (!c) return false;
    if (c->IsTrigger() && !includeTriggers) return false;
    const int layer = c->GetGameObject().Layer();
    return (layerMask >> layer) & 1u;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    unsigned mask;
    bool triggers;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(unsigned m, bool t) : mask(m), triggers(t) {}
    // Replaces Bullet's group and mask test, so the choice is left to Accepts, which sees the
    // single collider and not just the body.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o && o->getUserIndex() != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index here. A lone shape has no such info, and
        // with -1 ColliderOf falls back to the only member.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = detail::ColliderOf(r.m_collisionObject, child);
        // Returning the current fraction leaves the ray's length as it is: a rejected trigger at
        // 0.3 does not hide a wall at 0.6.
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        // Shortens the ray to this hit, so that what comes later can only be nearer and the last
        // one accepted is the nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    unsigned mask;
    bool triggers;
    std::vector<Collider*>* out;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o && o->getUserIndex() != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points where the shapes are close but still apart; only touching or
        // overlapping ones count.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can come as either of the two objects, so it is recognised by address and the
        // other side is looked up.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        Collider* c = firstIsProbe ? detail::ColliderOf(w1->getCollisionObject(), i1)
                                   : detail::ColliderOf(w0->getCollisionObject(), i0);
        // A collider can come up once for each contact point, so it is added only if it is not in
        // the list yet.
        if (Accepts(c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
            out->push_back(c);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                           unsigned layerMask, RaycastHit& hit, bool includeTriggers) const {
    const float len = glm::length(dir);
    // Written as a negated comparison so that a NaN distance is refused as well. When nothing is
    // found, hit is left as it was.
    if (len < 1e-8f || !(maxDistance > 0.0f)) return false;
    const glm::vec3 unit = dir / len;
    // Keeps the end point finite when the caller passes infinity.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * reach);
    RayCallback cb(layerMask, includeTriggers);
    // Tests the Bullet world as it stands, so a transform changed since the last Sync is still met
    // at its old place.
    mImpl->world.rayTest(from, to, cb);
    if (!cb.hit) return false;
    // The fraction runs along the capped ray: 0.4 of a reach of 5 is a distance of 2, whatever the
    // length of dir.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.normal));
    hit.collider = cb.hit;
    hit.rigidbody = cb.hit->mAttached;
    return true;
}

std::size_t PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, unsigned layerMask,
                                        std::vector<Collider*>& out, bool includeTriggers) const {
    out.clear();
    if (!(radius > 0.0f)) return 0;
    btSphereShape sphere(radius);
    // The probe lives for this call only and is never added to the world, so it makes no pairs and
    // raises no events.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    cb.out = &out;
    mImpl->world.contactTest(&probe, cb);
    // Bullet's order depends on its internal tree; sorting by handle index gives callers the same
    // order for the same set of colliders.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->HandleIndex() < b->HandleIndex(); });
    return out.size();
}

}  // namespace engine
