// The kit's cloth over the library's soft bodies. The library gives the
// particles, their edge and bending links, collisions with the scene's
// shapes and anchors to bodies. Ours on top: gravity and the external
// acceleration per cloth, sleeping, the share of their pushes bodies keep
// (none for a one-way cloth), pressure, self-collision, the targets of
// skinned cloth, tearing, and the write-back into the owner's buffers.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
// 16-bit indices number at most this many particles.
constexpr uint32_t kMaxParticles = 65536;
// The most one step pushes the surface out or in to hold its volume, as a share of the mean rest edge.
constexpr float kMaxPressureStepShare = 0.1f;

// Copies byte-wise, so the owner's buffer needs no alignment, and widens the index to 64 bits
// before multiplying, so large strides do not overflow. The stride counts bytes: with 32, element
// 3 starts at byte 96.
btVector3 ReadVector(const void* base, uint32_t stride, int index)
{
    float v[3];
    std::memcpy(v, static_cast<const uint8_t*>(base) + uint64_t(index) * stride, sizeof(v));
    return btVector3(v[0], v[1], v[2]);
}

// Writes the three floats alone, so whatever else the owner interleaves within the stride keeps
// its value.
void WriteVector(void* base, uint32_t stride, int index, const btVector3& value)
{
    const float v[3] = {value.x(), value.y(), value.z()};
    std::memcpy(static_cast<uint8_t*>(base) + uint64_t(index) * stride, v, sizeof(v));
}

void WriteIndex(void* base, uint32_t stride, size_t index, uint16_t value)
{
    std::memcpy(static_cast<uint8_t*>(base) + uint64_t(index) * stride, &value, sizeof(value));
}

// A NaN fails both comparisons and so counts as out of range; the descriptor check and the setters
// rely on that.
bool InRange(float value, float low, float high)
{
    return value >= low && value <= high;
}

// Puts the smaller index in the high half, so both directions of an edge give one key: (5, 2) and
// (2, 5) both become 2 * 65536 + 5 = 131077. Both indices must fit 16 bits, and the constructor
// unpacks them the same way.
uint32_t EdgeKey(int a, int b)
{
    return (uint32_t(std::min(a, b)) << 16) | uint32_t(std::max(a, b));
}

// A body whose push on a cloth counts for waking it: one that moves.
bool IsMovingBody(const btCollisionObject* object)
{
    return object != nullptr && !object->isStaticObject() && object->isActive();
}

// Registered by InstallClothStep as a post-tick callback. The library calls it once the rigid
// bodies have been stepped and contacts found, but before it solves the soft bodies, so the
// velocities noted here are still free of the cloths' pushes.
void ClothTick(btDynamicsWorld* world, btScalar)
{
    static_cast<BulletScene*>(world->getWorldUserInfo())->NoteClothPushes();
}

// The grid cell of a point, as one key.
uint64_t CellKey(const btVector3& point, float cellSize)
{
    // Rounds down rather than towards zero, so the cells on both sides of zero stay apart. The
    // offset of 2^20 keeps cell numbers positive within 21 bits: with a cell size of 0.5, -0.2
    // lies in cell -1, stored as 1048575. Cells further out than 2^20 wrap round and may share a
    // key with others.
    const auto coordinate = [cellSize](float value)
    { return uint64_t(int64_t(std::floor(value / cellSize)) + (int64_t(1) << 20)) & 0x1FFFFFu; };
    // Three coordinates of 21 bits fill 63 bits, so they do not overlap in the key.
    return (coordinate(point.x()) << 42) | (coordinate(point.y()) << 21) | coordinate(point.z());
}
} // namespace

BulletCloth* ClothOfObject(const btCollisionObject* object)
{
    // The tag is tested before the downcast because the object may be of any collision type; the
    // cloth's constructor sets both the tag and m_tag.
    if (object == nullptr || object->getUserIndex2() != kClothObjectTag)
        return nullptr;
    return static_cast<BulletCloth*>(static_cast<const btSoftBody*>(object)->m_tag);
}

// Checks the descriptor against the cooked mesh it names. CreateCloth calls it before building
// anything, so the constructor can use the mesh and the position buffer without testing them
// again.
bool KitClothDesc::IsValid() const
{
    const auto* cooked = static_cast<const BulletClothMesh*>(clothMesh);
    if (cooked == nullptr || cooked->released)
        return false;
    const uint32_t particles = uint32_t(cooked->vertices.size());
    const uint32_t indices = uint32_t(cooked->triangles.size());
    // Positions are required; normals, indices and parent indices are optional and are checked
    // when given. Triangle indices must be declared 16-bit because WriteIndex stores two bytes for
    // each.
    const bool buffersFit =
        meshData.positions != nullptr && meshData.positionStride >= sizeof(Vector3f) &&
        meshData.maxVertices >= particles &&
        (meshData.normals == nullptr || meshData.normalStride >= sizeof(Vector3f)) &&
        (meshData.indices == nullptr || (meshData.maxIndices >= indices && meshData.indexStride >= sizeof(uint16_t) &&
                                         (meshData.flags & kKitMeshData16BitIndices) != 0)) &&
        (meshData.parentIndices == nullptr || meshData.parentIndexStride >= sizeof(uint16_t));
    // The comparisons are written so that a NaN makes them false and the descriptor invalid.
    // Stretching stiffness must be above zero because the library divides by it in the link
    // constants; tear factors start at 1, the unstretched length.
    return buffersFit && thickness > 0.0f && std::isfinite(thickness) && selfCollisionThickness >= 0.0f &&
           density > 0.0f && std::isfinite(density) && InRange(bendingStiffness, 0.0f, 1.0f) &&
           stretchingStiffness > 0.0f && stretchingStiffness <= 1.0f && InRange(dampingCoefficient, 0.0f, 1.0f) &&
           InRange(friction, 0.0f, 1.0f) && pressure >= 0.0f && tearFactor >= 1.0f && attachmentTearFactor >= 1.0f &&
           collisionResponseCoefficient >= 0.0f && InRange(attachmentResponseCoefficient, 0.0f, 1.0f) &&
           solverIterations >= 1 && IsFiniteVector(globalPosition) && IsFiniteVector(externalAcceleration) &&
           collisionGroup >= 0 && collisionGroup < kKitCollisionGroupCount;
}

// The cloth meshes

BulletClothMesh::BulletClothMesh(CookedMesh&& cooked)
    : vertices(std::move(cooked.vertices)), triangles(std::move(cooked.triangles)),
      tearable((cooked.flags & kKitClothMeshTearable) != 0)
{
}

int KitClothMesh::GetVertexCount() const
{
    return int(static_cast<const BulletClothMesh&>(*this).vertices.size());
}

int KitClothMesh::GetTriangleCount() const
{
    // The cooked triangles are a flat list of corner indices, three to a triangle.
    return int(static_cast<const BulletClothMesh&>(*this).triangles.size() / 3);
}

bool KitClothMesh::IsTearable() const
{
    return static_cast<const BulletClothMesh&>(*this).tearable;
}

// Reads a cooked mesh and keeps it in the SDK's list. A failed read is reported and gives null.
// The new mesh has no users; each cloth made from it adds one.
KitClothMesh* KitSDK::CreateClothMesh(KitStream& stream)
{
    auto& self = static_cast<BulletSDK&>(*this);
    CookedMesh cooked;
    std::string error;
    if (!ReadCookedMesh(stream, kCookedClothMesh, cooked, error))
    {
        self.ReportError(kKitErrorInvalidParameter, error.c_str(), __FILE__, __LINE__);
        return nullptr;
    }
    auto* mesh = new BulletClothMesh(std::move(cooked));
    self.clothMeshes.push_back(mesh);
    return mesh;
}

// Release is deferred while cloths use the mesh: it is marked here, and the destructor of the last
// cloth removes and deletes it. With two cloths alive, the mesh goes when the second one is
// released.
void KitSDK::ReleaseClothMesh(KitClothMesh* kitMesh)
{
    auto& self = static_cast<BulletSDK&>(*this);
    auto* mesh = static_cast<BulletClothMesh*>(kitMesh);
    if (mesh == nullptr || mesh->released || self.clothMeshes.findLinearSearch(mesh) >= self.clothMeshes.size())
    {
        self.ReportError(kKitErrorInvalidOperation, "The cloth mesh cannot be released", __FILE__, __LINE__);
        return;
    }
    // Marked before the user count is looked at, since the mark tells the last cloth to delete the
    // mesh. It also makes IsValid refuse new cloths on this mesh and makes a second release an
    // error.
    mesh->released = true;
    if (mesh->users == 0)
    {
        self.clothMeshes.remove(mesh);
        delete mesh;
    }
}

// Released meshes that cloths still use remain in the list, so they are left out of the count.
int KitSDK::GetClothMeshCount() const
{
    const auto& self = static_cast<const BulletSDK&>(*this);
    int count = 0;
    for (int i = 0; i < self.clothMeshes.size(); ++i)
        count += self.clothMeshes[i]->released ? 0 : 1;
    return count;
}

// The cloth

BulletCloth::BulletCloth(BulletScene& owner, const KitClothDesc& description)
    : scene(&owner), mesh(static_cast<BulletClothMesh*>(description.clothMesh)), desc(description),
      triangles(mesh->triangles), restParticleCount(int(mesh->vertices.size())), wakeCounter(description.wakeUpCounter)
{
    // Holds the mesh for the cloth's lifetime; the destructor gives this back.
    ++mesh->users;
    const int count = restParticleCount;
    // Room for what tearing adds, made now: the particles never move in
    // memory, so the library's links, faces and anchors that point at them stay valid.
    const int capacity = mesh->tearable ? int(std::min<uint32_t>({desc.meshData.maxVertices, kMaxParticles})) : count;
    // The body starts without particles; they are appended below once the array has its full room.
    // The body is not yet in the world: CreateCloth adds it after construction.
    body = new btSoftBody(&owner.world.getWorldInfo(), 0, nullptr, nullptr);
    body->setUserPointer(nullptr);
    // The tag and the back pointer belong together: ClothOfObject tests the first and then trusts
    // the second to be a cloth.
    body->setUserIndex2(kClothObjectTag);
    body->m_tag = this;
    body->getCollisionShape()->setMargin(desc.thickness);
    body->m_nodes.reserve(std::max(capacity, count));
    const btTransform pose(ToBt(desc.globalRotation), ToBt(desc.globalPosition));
    for (int i = 0; i < count; ++i)
    {
        // The mass of 1 is a placeholder that UpdateMasses replaces through ApplyMaterial. The
        // pose is applied to the particles themselves, so all later work is in world space.
        body->appendNode(pose * ToBt(mesh->vertices[size_t(i)]), 1.0f);
        body->m_nodes[i].index = i;
    }
    // The library gives a new soft body one default material, which serves the edges. The bending
    // links get their own, both for a separate stiffness and because comparing materials is how
    // the code below tells the two kinds of link apart.
    edgeMaterial = body->m_materials[0];
    bendMaterial = body->appendMaterial();

    // Faces of the triangles that have three corners; each edge once, with the
    // corners across it for the bending pairs.
    std::unordered_map<uint32_t, std::vector<int>> across;
    // One area for each cooked triangle, including those skipped below, whose area stays zero.
    // Indexed by triangle, not by face.
    restAreas.assign(triangles.size() / 3, 0.0f);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const int a = triangles[t];
        const int b = triangles[t + 1];
        const int c = triangles[t + 2];
        if (a == b || b == c || a == c)
            continue;
        // Skipped triangles make face numbers differ from triangle numbers, so faceTriangles gets
        // one entry for each face, in the same order. UpdateMasses and Split use it to get back to
        // the triangle.
        body->appendFace(a, b, c, edgeMaterial);
        faceTriangles.push_back(int(t / 3));
        const btVector3& xa = body->m_nodes[a].m_x;
        const btVector3& xb = body->m_nodes[b].m_x;
        const btVector3& xc = body->m_nodes[c].m_x;
        restAreas[t / 3] = 0.5f * (xb - xa).cross(xc - xa).length();
        // Sums the signed volumes of the tetrahedra between the origin and each face; for a closed
        // surface wound outwards this is the enclosed volume. The face (1,0,0), (0,1,0), (0,0,1)
        // adds 1/6. Inward winding gives a negative sum, and Finish then leaves pressure out.
        restVolume += xa.dot(xb.cross(xc)) / 6.0f;
        across[EdgeKey(a, b)].push_back(c);
        across[EdgeKey(b, c)].push_back(a);
        across[EdgeKey(c, a)].push_back(b);
    }
    float edgeSum = 0.0f;
    for (const auto& [key, corners] : across)
    {
        const int a = int(key >> 16);
        const int b = int(key & 0xFFFFu);
        // The link takes the present distance as its rest length. The particles are still in their
        // cooked shape here, so this is the true rest length.
        body->appendLink(&body->m_nodes[a], &body->m_nodes[b], edgeMaterial, false);
        edgeSum += body->m_links[body->m_links.size() - 1].m_rl;
        // Two different corners mean an inner edge with a triangle on each side. A border edge has
        // one corner, and an edge shared by three or more triangles has no single pair to hold
        // apart, so neither gets a bending pair.
        if (corners.size() == 2 && corners[0] != corners[1])
            bendPairs.push_back(
                {corners[0], corners[1], (body->m_nodes[corners[0]].m_x - body->m_nodes[corners[1]].m_x).length()});
    }
    // Scales the pressure limit and the tearing of attachments. A cloth without edges takes its
    // thickness, which avoids a division by zero.
    meanRestEdge = across.empty() ? desc.thickness : edgeSum / float(across.size());
    // Asks for contacts with rigid bodies through their signed distance and for nothing else; the
    // cloth's contact with itself is handled by SeparateOwnParticles.
    body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    // Comes after faces, rest areas and bending pairs are complete, because it adds the bending
    // links and works out the masses from them.
    ApplyMaterial();
    body->updateNormals();
    body->updateBounds();
    ApplyActivation();
    // Gives the owner the starting triangles, and a parent count of zero when parents are asked
    // for; later writes happen when tearing has changed the triangles.
    WriteIndices();
}

BulletCloth::~BulletCloth()
{
    // The body must be out of the world by now; ReleaseCloth removes it before deleting the cloth.
    delete body;
    // The count drops whether or not the mesh was released. A mesh not yet released stays in the
    // SDK's list for further cloths.
    if (--mesh->users == 0 && mesh->released)
    {
        scene->sdk->clothMeshes.remove(mesh);
        delete mesh;
    }
}

void BulletCloth::ApplyActivation()
{
    // The state has to be forced: the plain setter does not leave either of these two states once
    // it is set. The library's own deactivation is off while the cloth is simulated, because
    // Finish decides about sleep.
    body->forceActivationState(IsSimulated() ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
}

// Carries the descriptor's material values into the soft body. Called at construction and by the
// setters whose values affect links or masses; repeating it with unchanged values changes nothing.
void BulletCloth::ApplyMaterial()
{
    body->getCollisionShape()->setMargin(desc.thickness);
    edgeMaterial->m_kLST = desc.stretchingStiffness;
    // Zero stiffness counts as no bending at all: the links are removed instead of being kept with
    // a stiffness the library would divide by.
    const bool bending = (desc.flags & kKitClothBending) != 0 && desc.bendingStiffness > 0.0f;
    if (bending)
        bendMaterial->m_kLST = desc.bendingStiffness;
    SetBendingLinks(bending);
    body->m_cfg.kDP = (desc.flags & kKitClothDamping) != 0 ? desc.dampingCoefficient : 0.0f;
    body->m_cfg.kDF = desc.friction;
    body->m_cfg.piterations = desc.solverIterations;
    // Last, because the link constants it refreshes combine the stiffness set above, the inverse
    // masses and the links just added or removed.
    UpdateMasses();
}

void BulletCloth::SetBendingLinks(bool present)
{
    // Nothing happens when the links are already as asked. To rebuild them after bendPairs
    // changed, the caller must switch them off and on again, as Tear does.
    if (present == bendingLinksPresent)
        return;
    if (present)
    {
        for (const BendPair& pair : bendPairs)
        {
            body->appendLink(&body->m_nodes[pair.a], &body->m_nodes[pair.b], bendMaterial, false);
            // The library has just measured the present distance, which may be stretched or
            // folded; the distance stored at construction replaces it.
            body->m_links[body->m_links.size() - 1].m_rl = pair.rest;
        }
    }
    else
    {
        // Packs the edge links to the front in their order and cuts off the rest. This moves links
        // to other indices, so no link index may be kept across the call.
        int kept = 0;
        for (int i = 0; i < body->m_links.size(); ++i)
            if (body->m_links[i].m_material != bendMaterial)
                body->m_links[kept++] = body->m_links[i];
        body->m_links.resize(kept);
    }
    bendingLinksPresent = present;
    // Links were made with their rest lengths set: the library must not
    // take the present (stretched) lengths as the rest ones.
    body->m_bUpdateRtCst = false;
}

bool BulletCloth::IsPinned(int node) const
{
    // The negated comparison makes zero, negative and NaN distances all count as pinned. Particles
    // added by tearing lie past the end of the coefficients and are therefore free.
    return HasTargets() && size_t(node) < coefficients.size() && !(coefficients[size_t(node)].maxDistance > 0.0f);
}

// Gives each corner a third of its triangle's mass, taken from the rest area so that stretching
// does not change the weight. A density of 0.2 and an area of 3 put 0.2 on each corner. Must run
// again whenever faces, pins or link stiffness change.
void BulletCloth::UpdateMasses()
{
    const int count = body->m_nodes.size();
    std::vector<float> masses(size_t(count), 0.0f);
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        const float share = desc.density * restAreas[size_t(faceTriangles[size_t(f)])] / 3.0f;
        // The distance from the first node is the particle's number, which works because the nodes
        // lie in one array.
        for (btSoftBody::Node* corner : body->m_faces[f].m_n)
            masses[size_t(corner - &body->m_nodes[0])] += share;
    }
    // A particle on no triangle weighs what the others do on average.
    float total = 0.0f;
    int weighed = 0;
    for (float mass : masses)
        if (mass > 0.0f)
        {
            total += mass;
            ++weighed;
        }
    // With no triangle to average over, the density itself serves as the mass, so the division
    // below has a value above zero.
    const float fallback = weighed > 0 ? total / float(weighed) : desc.density;
    for (int i = 0; i < count; ++i)
    {
        const float mass = masses[size_t(i)] > 0.0f ? masses[size_t(i)] : fallback;
        // An inverse mass of zero makes the solver treat a pinned particle as immovable while it
        // still pulls on its neighbours.
        body->m_nodes[i].m_im = IsPinned(i) ? 0.0f : 1.0f / mass;
    }
    body->updateLinkConstants();
}

// The step

void BulletCloth::Prepare(float dt, const btVector3& gravity)
{
    if (sleeping)
    {
        // The contacts a moving body made with the sleeping cloth in the last step wake it.
        for (int i = 0; i < body->m_rcontacts.size(); ++i)
            if (IsMovingBody(body->m_rcontacts[i].m_cti.m_colObj))
            {
                WakeUp(desc.wakeUpCounter);
                break;
            }
        // The library empties the contacts of soft bodies it simulates, not of inactive ones.
        // Emptying them here keeps old contacts from piling up or waking the cloth later.
        body->m_rcontacts.resize(0);
    }
    // Comes after the waking test, so a cloth woken just now already takes part in this step.
    ApplyActivation();
    if (!IsSimulated())
        return;
    // The library's own gravity is off: each cloth takes its own, with its acceleration.
    const btVector3 acceleration =
        ToBt(desc.externalAcceleration) + ((desc.flags & kKitClothGravity) != 0 ? gravity : btVector3(0, 0, 0));
    // A velocity change, independent of mass: gravity of -9.81 and an external 1 upwards over 0.02
    // s give -0.1762.
    const btVector3 change = acceleration * dt;
    for (int i = 0; i < body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = body->m_nodes[i];
        // Particles without inverse mass take no acceleration. For a pinned one the velocity is
        // set, not added to: a target 0.1 away with a step of 0.02 gives a speed of 5.
        if (node.m_im > 0.0f)
            node.m_v += change;
        else if (IsPinned(i) && dt > 0.0f)
            // A pinned particle moves onto its target in the step, dragging its neighbours.
            node.m_v = (targets[i] - node.m_x) / dt;
    }
}

// Runs in the tick callback, between finding contacts and solving the cloth. It notes each body
// the cloth may push, together with the share of that push the body is to keep.
void BulletCloth::NotePushes(BulletScene& owner)
{
    // Emptying the list before the solver reads it is what switches collision off for this step.
    if ((desc.flags & kKitClothDisableCollision) != 0)
        body->m_rcontacts.resize(0);
    // A one-way cloth still collides with bodies; its share of zero makes FinishCloths give them
    // back their earlier velocities.
    const float contactShare = (desc.flags & kKitClothTwoWayCollision) != 0 ? desc.collisionResponseCoefficient : 0.0f;
    // Contacts hold a const collision object. The upcast gives null for anything that is not a
    // rigid body, and those are passed over.
    for (int i = 0; i < body->m_rcontacts.size(); ++i)
        if (btRigidBody* rigid = const_cast<btRigidBody*>(btRigidBody::upcast(body->m_rcontacts[i].m_cti.m_colObj)))
            owner.NoteClothPush(*rigid, contactShare);
    for (int i = 0; i < body->m_anchors.size(); ++i)
    {
        // Attachment i describes anchor i, an order that AttachToShape and RemoveAttachment keep.
        const bool twoWay = (attachments[size_t(i)].flags & kKitClothAttachmentTwoWay) != 0;
        owner.NoteClothPush(*body->m_anchors[i].m_body, twoWay ? desc.attachmentResponseCoefficient : 0.0f);
    }
}

// Corrects the solved cloth and hands it out. The order matters: targets come after pressure and
// self-collision so that their limits have the last word on positions, and tearing then measures
// the edges as they will be shown.
void BulletCloth::Finish(float dt)
{
    bool moved = false;
    if ((desc.flags & kKitClothPressure) != 0 && desc.pressure > 0.0f && restVolume > 0.0f)
        moved |= HoldPressure();
    if ((desc.flags & kKitClothSelfCollision) != 0 && desc.selfCollisionThickness > 0.0f)
        moved |= SeparateOwnParticles();
    if (HasTargets())
    {
        FollowTargets();
        moved = true;
    }
    // The flag alone is not enough: the constructor reserves room for more particles when the mesh
    // was cooked as tearable.
    if ((desc.flags & kKitClothTearable) != 0 && mesh->tearable)
        moved |= Tear();
    if (!attachments.empty())
        TearAttachments();
    // Normals and bounds from the solver no longer fit once positions or faces have changed.
    // Removing attachments moves nothing, so it does not count.
    if (moved)
    {
        body->updateNormals();
        body->updateBounds();
    }
    // A cloth with targets is not put to sleep here, since its targets can move while the cloth
    // itself is still.
    if (!HasTargets())
    {
        const float sleepVelocity = scene->sdk->parameters[kKitParameterDefaultSleepLinVelSquared];
        float fastest = 0.0f;
        for (int i = 0; i < body->m_nodes.size(); ++i)
            fastest = std::max(fastest, body->m_nodes[i].m_v.length2());
        // The fastest particle decides, compared in squares. A counter of 0.4 with steps of 0.02
        // runs out after about 20 quiet steps. One fast step raises it again to the descriptor's
        // value, but does not shorten a longer time given to WakeUp.
        if (fastest < sleepVelocity)
        {
            wakeCounter -= dt;
            if (wakeCounter <= 0.0f)
                PutToSleep();
        }
        else
            wakeCounter = std::max(wakeCounter, desc.wakeUpCounter);
    }
    // Last, so the owner gets the positions after all corrections, together with the normals that
    // belong to them.
    WriteMeshData();
}

// Measures the present volume as the constructor measured the rest volume, then moves the free
// particles along their normals by the missing volume divided by the area.
bool BulletCloth::HoldPressure()
{
    float volume = 0.0f;
    float area = 0.0f;
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body->m_faces[f];
        const btVector3& a = face.m_n[0]->m_x;
        const btVector3& b = face.m_n[1]->m_x;
        const btVector3& c = face.m_n[2]->m_x;
        volume += a.dot(b.cross(c)) / 6.0f;
        area += 0.5f * (b - a).cross(c - a).length();
    }
    // No faces, or faces all collapsed, leave nothing to push and would mean dividing by zero.
    if (!(area > 0.0f))
        return false;
    const float limit = kMaxPressureStepShare * meanRestEdge;
    // Pressure multiplies the rest volume. With pressure 1, rest volume 1, volume 0.97 and area 6
    // the push is 0.005. At volume 0.7 it would be 0.05, which a mean edge of 0.2 limits to 0.02.
    // Too large a volume gives a negative push, inwards.
    const float push = std::clamp((desc.pressure * restVolume - volume) / area, -limit, limit);
    for (int i = 0; i < body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = body->m_nodes[i];
        if (node.m_im > 0.0f)
            node.m_x += node.m_n * push;
    }
    return true;
}

// Pushes apart particles closer than the self-collision thickness, in one pass over a grid.
// Positions change and velocities do not.
bool BulletCloth::SeparateOwnParticles()
{
    const float distance = desc.selfCollisionThickness;
    const int count = body->m_nodes.size();
    // The particles sorted by grid cell; a pair closer than the distance lies
    // in the same or a neighbouring cell.
    std::vector<std::pair<uint64_t, int>> cells(static_cast<size_t>(count));
    // Cell size equals the search distance, which is why looking one cell to each side is enough.
    // The keys are taken once, before any correction of this pass.
    for (int i = 0; i < count; ++i)
        cells[size_t(i)] = {CellKey(body->m_nodes[i].m_x, distance), i};
    std::sort(cells.begin(), cells.end());
    // Linked particles are left out below: their links already set their distance, and a rest
    // length under the thickness would make the two corrections fight. Bending links count here
    // too.
    std::vector<std::vector<int>> linked(static_cast<size_t>(count));
    for (int i = 0; i < body->m_links.size(); ++i)
    {
        const int a = int(body->m_links[i].m_n[0] - &body->m_nodes[0]);
        const int b = int(body->m_links[i].m_n[1] - &body->m_nodes[0]);
        linked[size_t(a)].push_back(b);
        linked[size_t(b)].push_back(a);
    }
    bool moved = false;
    const float distanceSquared = distance * distance;
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = body->m_nodes[i];
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                {
                    const btVector3 probe = node.m_x + btVector3(float(dx), float(dy), float(dz)) * distance;
                    const uint64_t key = CellKey(probe, distance);
                    // Particle numbers start at 0, so the pair (key, 0) sorts no later than the
                    // cell's first entry and the search lands there.
                    auto at = std::lower_bound(cells.begin(), cells.end(), std::make_pair(key, 0));
                    for (; at != cells.end() && at->first == key; ++at)
                    {
                        const int j = at->second;
                        // Each pair turns up from both of its particles; taking it from the lower
                        // number alone avoids correcting it twice, and leaves out the particle
                        // itself.
                        if (j <= i)
                            continue;
                        btSoftBody::Node& other = body->m_nodes[j];
                        const btVector3 apart = other.m_x - node.m_x;
                        const float lengthSquared = apart.length2();
                        const float weights = node.m_im + other.m_im;
                        // Left out are pairs far enough apart, pairs at the same point, which have
                        // no direction to part in, and pairs in which neither can move.
                        if (lengthSquared >= distanceSquared || lengthSquared <= 0.0f || !(weights > 0.0f) ||
                            std::find(linked[size_t(i)].begin(), linked[size_t(i)].end(), j) != linked[size_t(i)].end())
                            continue;
                        const float length = std::sqrt(lengthSquared);
                        // Shares the missing distance by inverse mass. At distance 0.1, length
                        // 0.06 and inverse masses of 1 the factor is 0.04 / 0.12, so the
                        // correction is 0.02 long and each side moves by that, ending 0.1 apart.
                        // Beside a pinned particle, the free one moves the whole way.
                        const btVector3 correction = apart * ((distance - length) / (length * weights));
                        node.m_x -= correction * node.m_im;
                        other.m_x += correction * other.m_im;
                        moved = true;
                    }
                }
    }
    return moved;
}

// Keeps each particle within its allowed reach of its target, then out of its collision sphere. It
// sets positions and leaves velocities alone.
void BulletCloth::FollowTargets()
{
    // Targets exist for the particles of the cooked mesh; those that tearing adds are past the end
    // and move freely.
    const int count = std::min(body->m_nodes.size(), targets.size());
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = body->m_nodes[i];
        const btVector3& target = targets[i];
        const KitClothConstrainCoefficients& c = coefficients[size_t(i)];
        if (!(c.maxDistance > 0.0f))
        {
            // Prepare has given the particle the speed towards its target; setting the position
            // removes what rounding or integration left over.
            node.m_x = target;
            continue;
        }
        // Without a normal the whole offset counts as sideways, so the ellipsoid becomes a sphere
        // of the size across.
        const btVector3 normal = i < targetNormals.size() ? targetNormals[i] : btVector3(0, 0, 0);
        // Within the ellipsoid about the target: its axis along the normal
        // stretched by 1 + bias, across it by 1 - bias.
        const float bias = std::clamp(c.maxDistanceBias, -1.0f, 1.0f);
        // With a maximum distance of 0.2 and a bias of 0.5 the particle may go 0.3 along the
        // normal and 0.1 across it. A bias of 1 leaves a line along the normal, one of -1 a disc
        // across it.
        const float along = c.maxDistance * (1.0f + bias);
        const float across = c.maxDistance * (1.0f - bias);
        const btVector3 offset = node.m_x - target;
        // Splits the offset into a part along the normal and the rest. The split is exact for a
        // normal of length 1.
        float normalPart = offset.dot(normal);
        btVector3 sidePart = offset - normal * normalPart;
        // The ellipsoid's equation: up to 1 is inside. An axis without length is left out here to
        // avoid a division by zero, and its part of the offset is cleared below.
        const float reach = (along > 0.0f ? (normalPart / along) * (normalPart / along) : 0.0f) +
                            (across > 0.0f ? sidePart.length2() / (across * across) : 0.0f);
        if (!(along > 0.0f))
            normalPart = 0.0f;
        if (!(across > 0.0f))
            sidePart.setZero();
        if (reach > 1.0f)
        {
            // Shrinks the offset towards the target until it ends on the surface. A reach of 4 is
            // twice too far, so both parts are halved.
            const float scale = 1.0f / std::sqrt(reach);
            normalPart *= scale;
            sidePart *= scale;
        }
        node.m_x = target + normal * normalPart + sidePart;
        // Out of the sphere behind the target, unless it holds the target too.
        const float radius = c.collisionSphereRadius;
        if (radius > 0.0f && c.collisionSphereDistance >= radius)
        {
            // The centre lies behind the target, against the normal. With radius and distance
            // equal, the sphere just touches the target; with a larger distance there is a gap
            // between them.
            const btVector3 centre = target - normal * c.collisionSphereDistance;
            const btVector3 fromCentre = node.m_x - centre;
            // A particle inside goes straight outwards to the surface. Exactly at the centre there
            // is no such direction, and the target takes its place.
            const float length = fromCentre.length();
            if (length < radius)
                node.m_x = length > 0.0f ? centre + fromCentre * (radius / length) : target;
        }
    }
}

// Splits particles at the ends of overstretched edges, then rebuilds what depends on the faces.
// True means that something was torn.
bool BulletCloth::Tear()
{
    // The tightest of four limits: the reserved nodes, the owner's vertex buffer, 16-bit numbering
    // and the parent buffer. With 1000 rest particles, room for 1200 vertices and 100 parents, the
    // limit is 1100. Growing past the reserved nodes would move them in memory under the pointers
    // to them.
    const uint32_t room = std::min<uint32_t>(
        {uint32_t(body->m_nodes.capacity()), desc.meshData.maxVertices, kMaxParticles,
         desc.meshData.parentIndices != nullptr ? uint32_t(restParticleCount) + desc.meshData.maxParentIndices
                                                : kMaxParticles});
    // Marks particles already split or added in this step, so that one stretched region does not
    // fall apart at once.
    std::vector<uint8_t> split(size_t(body->m_nodes.size()), 0);
    bool torn = false;
    // Taken before the loop, so links that Split appends wait for the next step.
    const int linkCount = body->m_links.size();
    for (int i = 0; i < linkCount && uint32_t(body->m_nodes.size()) < room; ++i)
    {
        const btSoftBody::Link& link = body->m_links[i];
        // Bending links span two triangles and are not edges of the surface, so they do not tear.
        if (link.m_material == bendMaterial)
            continue;
        const int a = int(link.m_n[0] - &body->m_nodes[0]);
        const int b = int(link.m_n[1] - &body->m_nodes[0]);
        // With a factor of 1.5, an edge of rest length 0.1 tears once it is longer than 0.15. At
        // most one end is split for each link, so the loop's check for room covers the one
        // particle that adds.
        if ((link.m_n[0]->m_x - link.m_n[1]->m_x).length() <= desc.tearFactor * link.m_rl)
            continue;
        // Split links refer to the link by index: the array may grow under them.
        if ((!split[size_t(a)] && Split(a, b, split)) || (!split[size_t(b)] && Split(b, a, split)))
            torn = true;
    }
    if (!torn)
        return false;
    if (bendingLinksPresent)
    {
        // Off and on again, because Split dropped pairs from bendPairs and the links still follow
        // the old list.
        SetBendingLinks(false);
        SetBendingLinks(true);
    }
    // Split appended links, which makes the library want to take new rest lengths from the
    // stretched cloth; this prevents it even without bending.
    body->m_bUpdateRtCst = false;
    // The triangles at a split particle are now divided between two, so both need new masses.
    UpdateMasses();
    trianglesChanged = true;
    return true;
}

// Divides one particle's triangles between it and a new copy at the same place. All the tests come
// before the first change, so a false return leaves the cloth as it was.
bool BulletCloth::Split(int node, int other, std::vector<uint8_t>& split)
{
    btVector3 direction = body->m_nodes[other].m_x - body->m_nodes[node].m_x;
    if (!(direction.length2() > 0.0f))
        return false;
    direction.normalize();
    // The particle's triangles on the far side of the plane across the
    // stretched edge go to a new particle: the crack runs across the pull.
    const btVector3 at = body->m_nodes[node].m_x;
    btSoftBody::Node* const old = &body->m_nodes[node];
    std::vector<int> farFaces;
    int nearFaces = 0;
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body->m_faces[f];
        if (face.m_n[0] != old && face.m_n[1] != old && face.m_n[2] != old)
            continue;
        // A triangle counts as a whole, by its centre, so no triangle is cut. For a pull along x,
        // those centred beyond the particle in x go to the copy.
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        if ((centre - at).dot(direction) > 0.0f)
            farFaces.push_back(f);
        else
            ++nearFaces;
    }
    // With all triangles on one side the copy or the original would be left without any, and
    // nothing would come apart.
    if (farFaces.empty() || nearFaces == 0)
        return false;

    // The caller has checked that there is room, so appending does not move the nodes and the
    // pointer taken above stays good.
    const int added = body->m_nodes.size();
    body->appendNode(at, 1.0f);
    btSoftBody::Node& copy = body->m_nodes[added];
    const btSoftBody::Node& source = body->m_nodes[node];
    // The copy starts with the same motion, so the crack opens through the forces on it and not
    // with a jump. Anchors remain with the old particle.
    copy.m_q = source.m_q;
    copy.m_v = source.m_v;
    copy.m_n = source.m_n;
    copy.m_material = source.m_material;
    copy.index = added;

    // Who the particle still shares a triangle with, on each side.
    std::vector<btSoftBody::Node*> nearNeighbours;
    std::vector<btSoftBody::Node*> farNeighbours;
    for (int f = 0; f < body->m_faces.size(); ++f)
    {
        btSoftBody::Face& face = body->m_faces[f];
        const bool far = std::find(farFaces.begin(), farFaces.end(), f) != farFaces.end();
        bool corner = false;
        // Corners are changed through references into the face, so the soft body's own triangles
        // move to the copy at once.
        for (btSoftBody::Node*& n : face.m_n)
            if (n == old)
            {
                corner = true;
                if (far)
                    n = &copy;
            }
        if (!corner && !far)
            continue;
        for (btSoftBody::Node* n : face.m_n)
            if (n != old && n != &copy)
                (far ? farNeighbours : nearNeighbours).push_back(n);
        if (far)
        {
            // The index list the owner sees must follow the faces; faceTriangles leads to the
            // three entries of this face.
            const size_t t = size_t(faceTriangles[size_t(f)]) * 3;
            for (size_t k = t; k < t + 3; ++k)
                if (triangles[k] == uint16_t(node))
                    triangles[k] = uint16_t(added);
        }
    }
    const auto contains = [](const std::vector<btSoftBody::Node*>& nodes, const btSoftBody::Node* n)
    { return std::find(nodes.begin(), nodes.end(), n) != nodes.end(); };
    // Links appended in this loop belong to the copy and need no second look.
    const int linkCount = body->m_links.size();
    for (int i = 0; i < linkCount; ++i)
    {
        btSoftBody::Link& link = body->m_links[i];
        // Bending links are left as they are because Tear rebuilds them from bendPairs afterwards.
        if (link.m_material == bendMaterial || (link.m_n[0] != old && link.m_n[1] != old))
            continue;
        const int end = link.m_n[0] == old ? 0 : 1;
        btSoftBody::Node* neighbour = link.m_n[1 - end];
        // A neighbour on the far side alone moves its link to the copy, one on the near side alone
        // keeps its link, and one on both sides needs a link for each.
        const bool near = contains(nearNeighbours, neighbour);
        const bool far = contains(farNeighbours, neighbour);
        if (far && !near)
            link.m_n[end] = &copy;
        else if (far && near)
        {
            // An edge both sides share now runs along the crack: each side keeps one.
            const float rest = link.m_rl;
            // Rest length and material are copied out first: the append may move the link array
            // and leave the reference to this link pointing at old memory.
            btSoftBody::Material* material = link.m_material;
            body->appendLink(&copy, neighbour, material, false);
            // The crack's edge keeps its original rest length, not the stretched one the library
            // just measured.
            body->m_links[body->m_links.size() - 1].m_rl = rest;
        }
    }
    // Pairs that end at the split particle would hold the two sides of the crack together, so they
    // go for good.
    bendPairs.erase(std::remove_if(bendPairs.begin(), bendPairs.end(),
                                   [node](const BendPair& pair) { return pair.a == node || pair.b == node; }),
                    bendPairs.end());
    // Entry k names the origin of particle restParticleCount + k. If particle 7 of 100 splits
    // first, particle 100 is added and the first entry is 7. The origin can itself be a particle
    // added earlier.
    parents.push_back(uint16_t(node));
    split[size_t(node)] = 1;
    // Keeps the marks as long as the node array, which Tear indexes with the ends of later links.
    split.push_back(1);
    return true;
}

void BulletCloth::TearAttachments()
{
    // The allowed gap grows from zero at a factor of 1: with 1.5 and a mean edge of 0.2, an
    // attachment gives way past 0.1.
    const float limit = (desc.attachmentTearFactor - 1.0f) * meanRestEdge;
    // Runs backwards because RemoveAttachment moves the last entry into the freed place; going
    // down, that entry has been looked at already.
    for (int i = int(attachments.size()) - 1; i >= 0; --i)
    {
        if ((attachments[size_t(i)].flags & kKitClothAttachmentTearable) == 0)
            continue;
        const btSoftBody::Anchor& anchor = body->m_anchors[i];
        // The anchor keeps its point in the body's space, so the present pose brings it to where
        // the body now holds the particle.
        const btVector3 pivot = anchor.m_body->getWorldTransform() * anchor.m_local;
        if ((anchor.m_node->m_x - pivot).length() > limit)
            RemoveAttachment(i);
    }
}

// Takes out one anchor with its attachment. This changes the order of the remaining ones, so
// callers loop from the end.
void BulletCloth::RemoveAttachment(int index)
{
    const int last = body->m_anchors.size() - 1;
    btSoftBody::Node* node = body->m_anchors[index].m_node;
    const btRigidBody* rigid = body->m_anchors[index].m_body;
    // Both arrays get the same swap and pop, which keeps anchor i and attachment i a pair.
    body->m_anchors.swap(index, last);
    body->m_anchors.pop_back();
    std::swap(attachments[size_t(index)], attachments.back());
    attachments.pop_back();
    // Another anchor may still hold the same particle or tie the cloth to the same body, so each
    // is let go when its last anchor is gone.
    bool nodeHeld = false;
    bool bodyHeld = false;
    for (int i = 0; i < body->m_anchors.size(); ++i)
    {
        nodeHeld |= body->m_anchors[i].m_node == node;
        bodyHeld |= body->m_anchors[i].m_body == rigid;
    }
    if (!nodeHeld)
        node->m_battach = 0;
    // The cloth collides with the body again once nothing ties it there.
    if (!bodyHeld)
        body->m_collisionDisabledObjects.remove(rigid);
}

// Writes the triangles and the parents of added particles, cut to what the owner's buffers hold,
// and clears the mark that asks for it.
void BulletCloth::WriteIndices()
{
    const KitMeshData& data = desc.meshData;
    if (data.indices != nullptr)
    {
        const size_t count = std::min<size_t>(triangles.size(), data.maxIndices);
        for (size_t i = 0; i < count; ++i)
            WriteIndex(data.indices, data.indexStride, i, triangles[i]);
        if (data.indexCount != nullptr)
            *data.indexCount = uint32_t(count);
    }
    if (data.parentIndices != nullptr)
    {
        // Original particles have no entry; the list starts with the first one added by tearing.
        const size_t count = std::min<size_t>(parents.size(), data.maxParentIndices);
        for (size_t i = 0; i < count; ++i)
            WriteIndex(data.parentIndices, data.parentIndexStride, i, parents[i]);
        if (data.parentIndexCount != nullptr)
            *data.parentIndexCount = uint32_t(count);
    }
    trianglesChanged = false;
}

void BulletCloth::WriteMeshData()
{
    const KitMeshData& data = desc.meshData;
    // Tearing raises the particle count, so it is held to the owner's buffer on each write.
    const int count = std::min(body->m_nodes.size(), int(std::min<uint32_t>(data.maxVertices, kMaxParticles)));
    for (int i = 0; i < count; ++i)
    {
        WriteVector(data.positions, data.positionStride, i, body->m_nodes[i].m_x);
        if (data.normals != nullptr)
            WriteVector(data.normals, data.normalStride, i, body->m_nodes[i].m_n);
    }
    if (data.vertexCount != nullptr)
        *data.vertexCount = uint32_t(count);
    // Triangles change through tearing alone, so they are not written on each step.
    if (trianglesChanged)
        WriteIndices();
}

// Drops the cloth's references to a rigid body: contacts, anchors and its entry among the objects
// not collided with. All contacts go, since the next step finds the others again.
void BulletCloth::ForgetBody(const btRigidBody* rigid)
{
    body->m_rcontacts.resize(0);
    for (int i = body->m_anchors.size() - 1; i >= 0; --i)
        if (body->m_anchors[i].m_body == rigid)
            RemoveAttachment(i);
    body->m_collisionDisabledObjects.remove(rigid);
}

// Removes the attachments made through this shape; anchors to other shapes of the same body stay.
void BulletCloth::ForgetShape(const BulletShape* shape)
{
    for (int i = int(attachments.size()) - 1; i >= 0; --i)
        if (attachments[size_t(i)].shape == shape)
            RemoveAttachment(i);
}

// The scene's side

void BulletScene::NoteClothPush(btRigidBody& rigid, float share)
{
    // Bodies without inverse mass cannot be pushed, so there is nothing to give back.
    if (!(rigid.getInvMass() > 0.0f))
        return;
    for (int i = 0; i < clothPushes.size(); ++i)
        if (clothPushes[i].body == &rigid)
        {
            // A body touched by several cloths, or at several points, is listed once with the
            // largest share: 0.2 and 0.6 give 0.6. The velocities from its first note are kept.
            clothPushes[i].share = std::max(clothPushes[i].share, share);
            return;
        }
    clothPushes.push_back(ClothPush{&rigid, rigid.getLinearVelocity(), rigid.getAngularVelocity(), share});
}

void BulletScene::PrepareCloths(float dt)
{
    for (int i = 0; i < cloths.size(); ++i)
        cloths[i]->Prepare(dt, gravity);
}

// Called from the tick callback. Cloths that are not simulated push nothing in this step.
void BulletScene::NoteClothPushes()
{
    for (int i = 0; i < cloths.size(); ++i)
        if (cloths[i]->IsSimulated())
            cloths[i]->NotePushes(*this);
}

void BulletScene::FinishCloths(float dt)
{
    // A body keeps its share of what the cloths did to its velocities.
    for (int i = 0; i < clothPushes.size(); ++i)
    {
        const ClothPush& push = clothPushes[i];
        btRigidBody& rigid = *push.body;
        // Scales the whole change since the note. A speed of 2 before and 1 after, with a share of
        // 0.25, ends at 1.75; a share of 0 restores 2 and a share of 1 keeps the change.
        rigid.setLinearVelocity(push.linearVelocity + (rigid.getLinearVelocity() - push.linearVelocity) * push.share);
        rigid.setAngularVelocity(push.angularVelocity +
                                 (rigid.getAngularVelocity() - push.angularVelocity) * push.share);
    }
    // The entries point at bodies and hold this step's velocities, so none may last into the next
    // step.
    clothPushes.clear();
    for (int i = 0; i < cloths.size(); ++i)
        if (cloths[i]->IsSimulated())
            cloths[i]->Finish(dt);
    if (hadCloth)
        world.getWorldInfo().m_sparsesdf.GarbageCollect();
}

// Empties the contact lists of all cloths, sleeping ones included, so no pointers to bodies are
// left in them.
void BulletScene::ClearClothContacts()
{
    for (int i = 0; i < cloths.size(); ++i)
        cloths[i]->body->m_rcontacts.resize(0);
}

void BulletScene::InstallClothStep()
{
    // Gravity is added for each cloth by Prepare; left on here, the library would add it a second
    // time.
    world.getWorldInfo().m_gravity.setZero();
    // The scene goes in as the world's user info, which ClothTick reads back. The last argument
    // asks for the call after the tick, not before it.
    world.setInternalTickCallback(&ClothTick, this, false);
}

KitCloth* KitScene::CreateCloth(const KitClothDesc& desc)
{
    auto& self = static_cast<BulletScene&>(*this);
    const auto* mesh = static_cast<const BulletClothMesh*>(desc.clothMesh);
    // The descriptor check comes first and covers a null mesh; the search then makes sure that the
    // mesh belongs to this SDK.
    if (!desc.IsValid() ||
        self.sdk->clothMeshes.findLinearSearch(const_cast<BulletClothMesh*>(mesh)) >= self.sdk->clothMeshes.size())
    {
        self.sdk->ReportError(kKitErrorInvalidParameter, "Invalid cloth descriptor", __FILE__, __LINE__);
        return nullptr;
    }
    auto* cloth = new BulletCloth(self, desc);
    self.world.addSoftBody(cloth->body);
    self.cloths.push_back(cloth);
    self.hadCloth = true;
    return cloth;
}

void KitScene::ReleaseCloth(KitCloth* kitCloth)
{
    auto& self = static_cast<BulletScene&>(*this);
    auto* cloth = static_cast<BulletCloth*>(kitCloth);
    if (cloth == nullptr || self.cloths.findLinearSearch(cloth) >= self.cloths.size())
    {
        self.sdk->ReportError(kKitErrorInvalidOperation, "The cloth belongs to another scene", __FILE__, __LINE__);
        return;
    }
    // Out of the list and the world before the delete, because the cloth's destructor frees the
    // soft body the world refers to.
    self.cloths.remove(cloth);
    self.world.removeSoftBody(cloth->body);
    delete cloth;
}

KitCloth* KitScene::GetCloth(int index) const
{
    const auto& self = static_cast<const BulletScene&>(*this);
    return index >= 0 && index < self.cloths.size() ? self.cloths[index] : nullptr;
}

int KitScene::GetClothCount() const
{
    return static_cast<const BulletScene&>(*this).cloths.size();
}

// The cloth's interface

KitScene& KitCloth::GetScene() const
{
    return *static_cast<const BulletCloth&>(*this).scene;
}

void* KitCloth::GetUserData() const
{
    return static_cast<const BulletCloth&>(*this).desc.userData;
}

KitClothMesh* KitCloth::GetClothMesh() const
{
    return static_cast<const BulletCloth&>(*this).mesh;
}

const KitMeshData& KitCloth::GetMeshData() const
{
    return static_cast<const BulletCloth&>(*this).desc.meshData;
}

// Includes the particles that tearing has added, so it can exceed the mesh's vertex count.
int KitCloth::GetNumberOfParticles() const
{
    return static_cast<const BulletCloth&>(*this).body->m_nodes.size();
}

uint32_t KitCloth::GetFlags() const
{
    return static_cast<const BulletCloth&>(*this).desc.flags;
}

// Either flag of the pair takes the cloth out of touch with bodies. The pairs are redone when the
// last of them is cleared or the first is set; going from one to the other changes nothing there.
void KitCloth::SetFlags(uint32_t flags)
{
    auto& self = static_cast<BulletCloth&>(*this);
    constexpr uint32_t kOutOfTouch = kKitClothDisableCollision | kKitClothStatic;
    const uint32_t previous = self.desc.flags;
    self.desc.flags = flags;
    if ((previous & kOutOfTouch) == 0 && (flags & kOutOfTouch) != 0)
        self.scene->pairsNeedRefilter = true;
    else if ((previous & kOutOfTouch) != 0 && (flags & kOutOfTouch) == 0)
    {
        // Entering the world again offers the pairs the filter refused meanwhile.
        self.scene->world.removeSoftBody(self.body);
        self.scene->world.addSoftBody(self.body);
    }
    // The bending and damping flags decide which links and what damping the body has.
    self.ApplyMaterial();
    self.ApplyActivation();
}

float KitCloth::GetThickness() const
{
    return static_cast<const BulletCloth&>(*this).desc.thickness;
}

void KitCloth::SetThickness(float thickness)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (!(thickness > 0.0f) || !std::isfinite(thickness))
        return;
    self.desc.thickness = thickness;
    // The margin is the one thing in the soft body that depends on thickness, so links and masses
    // need no refresh.
    self.body->getCollisionShape()->setMargin(thickness);
}

float KitCloth::GetSelfCollisionThickness() const
{
    return static_cast<const BulletCloth&>(*this).desc.selfCollisionThickness;
}

void KitCloth::SetSelfCollisionThickness(float thickness)
{
    if (thickness >= 0.0f && std::isfinite(thickness))
        static_cast<BulletCloth&>(*this).desc.selfCollisionThickness = thickness;
}

float KitCloth::GetDensity() const
{
    return static_cast<const BulletCloth&>(*this).desc.density;
}

float KitCloth::GetBendingStiffness() const
{
    return static_cast<const BulletCloth&>(*this).desc.bendingStiffness;
}

// Moving to or from zero also removes or adds the bending links, as long as the bending flag is
// set.
void KitCloth::SetBendingStiffness(float stiffness)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (!InRange(stiffness, 0.0f, 1.0f))
        return;
    self.desc.bendingStiffness = stiffness;
    self.ApplyMaterial();
}

float KitCloth::GetStretchingStiffness() const
{
    return static_cast<const BulletCloth&>(*this).desc.stretchingStiffness;
}

void KitCloth::SetStretchingStiffness(float stiffness)
{
    auto& self = static_cast<BulletCloth&>(*this);
    // Zero is refused because the link constants divide by this value; the first test also catches
    // a NaN.
    if (!(stiffness > 0.0f) || stiffness > 1.0f)
        return;
    self.desc.stretchingStiffness = stiffness;
    self.ApplyMaterial();
}

float KitCloth::GetDampingCoefficient() const
{
    return static_cast<const BulletCloth&>(*this).desc.dampingCoefficient;
}

void KitCloth::SetDampingCoefficient(float coefficient)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (!InRange(coefficient, 0.0f, 1.0f))
        return;
    self.desc.dampingCoefficient = coefficient;
    self.ApplyMaterial();
}

float KitCloth::GetFriction() const
{
    return static_cast<const BulletCloth&>(*this).desc.friction;
}

void KitCloth::SetFriction(float friction)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (!InRange(friction, 0.0f, 1.0f))
        return;
    self.desc.friction = friction;
    // Written straight to the body, since neither masses nor link constants depend on friction.
    self.body->m_cfg.kDF = friction;
}

float KitCloth::GetPressure() const
{
    return static_cast<const BulletCloth&>(*this).desc.pressure;
}

void KitCloth::SetPressure(float pressure)
{
    // A factor on the rest volume: 1 holds the volume the cloth was made with, 2 aims at twice
    // that. Finish reads it on the next step.
    if (pressure >= 0.0f && std::isfinite(pressure))
        static_cast<BulletCloth&>(*this).desc.pressure = pressure;
}

float KitCloth::GetTearFactor() const
{
    return static_cast<const BulletCloth&>(*this).desc.tearFactor;
}

void KitCloth::SetTearFactor(float factor)
{
    // Below 1, edges would count as overstretched at their rest length.
    if (factor >= 1.0f)
        static_cast<BulletCloth&>(*this).desc.tearFactor = factor;
}

float KitCloth::GetCollisionResponseCoefficient() const
{
    return static_cast<const BulletCloth&>(*this).desc.collisionResponseCoefficient;
}

void KitCloth::SetCollisionResponseCoefficient(float coefficient)
{
    // Has no upper limit, unlike the attachment response. At 1.5 a body's velocity change from
    // contacts is enlarged by half.
    if (coefficient >= 0.0f && std::isfinite(coefficient))
        static_cast<BulletCloth&>(*this).desc.collisionResponseCoefficient = coefficient;
}

float KitCloth::GetAttachmentTearFactor() const
{
    return static_cast<const BulletCloth&>(*this).desc.attachmentTearFactor;
}

void KitCloth::SetAttachmentTearFactor(float factor)
{
    if (factor >= 1.0f)
        static_cast<BulletCloth&>(*this).desc.attachmentTearFactor = factor;
}

float KitCloth::GetAttachmentResponseCoefficient() const
{
    return static_cast<const BulletCloth&>(*this).desc.attachmentResponseCoefficient;
}

void KitCloth::SetAttachmentResponseCoefficient(float coefficient)
{
    if (InRange(coefficient, 0.0f, 1.0f))
        static_cast<BulletCloth&>(*this).desc.attachmentResponseCoefficient = coefficient;
}

Vector3f KitCloth::GetExternalAcceleration() const
{
    return static_cast<const BulletCloth&>(*this).desc.externalAcceleration;
}

void KitCloth::SetExternalAcceleration(const Vector3f& acceleration)
{
    if (IsFiniteVector(acceleration))
        static_cast<BulletCloth&>(*this).desc.externalAcceleration = acceleration;
}

void KitCloth::WakeUp(float wakeCounter)
{
    auto& self = static_cast<BulletCloth&>(*this);
    self.sleeping = false;
    // The counter is replaced even when the old one was longer. With 0, the cloth sleeps again
    // after the first quiet step, unless it has targets.
    self.wakeCounter = wakeCounter;
    self.ApplyActivation();
}

void KitCloth::PutToSleep()
{
    auto& self = static_cast<BulletCloth&>(*this);
    self.sleeping = true;
    self.wakeCounter = 0.0f;
    // Without this the cloth would go on with its old motion when woken.
    for (int i = 0; i < self.body->m_nodes.size(); ++i)
        self.body->m_nodes[i].m_v.setZero();
    self.ApplyActivation();
}

bool KitCloth::IsSleeping() const
{
    return static_cast<const BulletCloth&>(*this).sleeping;
}

// Ties each particle within the cloth's thickness of the shape to the shape's body and returns how
// many were tied. The anchors refer to the body; the shape is remembered so that ForgetShape can
// find them.
int KitCloth::AttachToShape(const KitShape* kitShape, uint32_t attachmentFlags)
{
    auto& self = static_cast<BulletCloth&>(*this);
    const auto* shape = static_cast<const BulletShape*>(kitShape);
    if (shape == nullptr || shape->actor->scene != self.scene)
    {
        self.scene->sdk->ReportError(kKitErrorInvalidParameter, "The shape is not in the cloth's scene", __FILE__,
                                     __LINE__);
        return 0;
    }
    // The distance query below works on convex shapes alone; others attach nothing, and no error
    // is reported.
    if (shape->shape == nullptr || !shape->shape->isConvex())
        return 0;
    const auto* convex = static_cast<const btConvexShape*>(shape->shape);
    const btTransform shapePose = shape->WorldTransform();
    btRigidBody* rigid = shape->actor->body;
    // The distance is measured against the shape's own pose, but anchors are kept in the body's
    // space, so a shape set off from its body needs both.
    const btTransform bodyInverse = rigid->getWorldTransform().inverse();
    int pinned = 0;
    for (int i = 0; i < self.body->m_nodes.size(); ++i)
    {
        const btVector3 x = self.body->m_nodes[i].m_x;
        btGjkEpaSolver2::sResults results;
        // The distance is negative inside the shape, so particles within it are tied as well.
        if (btGjkEpaSolver2::SignedDistance(x, 0.0f, convex, shapePose, results) > self.desc.thickness)
            continue;
        // Anchor and attachment are appended together to keep their indices equal. The false
        // leaves turning off collision to the code below, which does it once for the body.
        self.body->appendAnchor(i, rigid, bodyInverse * x, false, 1.0f);
        self.attachments.push_back({i, shape, attachmentFlags});
        ++pinned;
    }
    // An attached cloth does not collide with what holds it.
    if (pinned > 0 &&
        self.body->m_collisionDisabledObjects.findLinearSearch(rigid) == self.body->m_collisionDisabledObjects.size())
        self.body->m_collisionDisabledObjects.push_back(rigid);
    return pinned;
}

int KitCloth::GetAttachedParticleCount() const
{
    return static_cast<const BulletCloth&>(*this).body->m_anchors.size();
}

// The buffer must hold one position for each present particle, those added by tearing included.
void KitCloth::SetPositions(const void* positions, uint32_t byteStride)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (positions == nullptr || byteStride < sizeof(Vector3f))
        return;
    for (int i = 0; i < self.body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = self.body->m_nodes[i];
        // The previous position is set as well, so the jump does not look like motion.
        node.m_x = node.m_q = ReadVector(positions, byteStride, i);
        node.m_v.setZero();
    }
    self.body->updateNormals();
    self.body->updateBounds();
}

void KitCloth::SetConstrainPositions(const void* positions, uint32_t byteStride)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (positions == nullptr || byteStride < sizeof(Vector3f))
        return;
    const bool had = self.HasTargets();
    // One target for each particle of the cooked mesh; the buffer must hold that many.
    self.targets.resize(self.restParticleCount);
    for (int i = 0; i < self.restParticleCount; ++i)
        self.targets[i] = ReadVector(positions, byteStride, i);
    // Pins count from the moment there are targets, so the masses have to be redone then. Later
    // calls just move the targets.
    if (!had && self.HasTargets())
        self.UpdateMasses();
}

void KitCloth::SetConstrainNormals(const void* normals, uint32_t byteStride)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (normals == nullptr || byteStride < sizeof(Vector3f))
        return;
    // Normals are taken as given, without normalizing; FollowTargets uses them as directions of
    // length 1.
    self.targetNormals.resize(self.restParticleCount);
    for (int i = 0; i < self.restParticleCount; ++i)
        self.targetNormals[i] = ReadVector(normals, byteStride, i);
}

void KitCloth::SetConstrainCoefficients(const KitClothConstrainCoefficients* coefficients, uint32_t byteStride)
{
    auto& self = static_cast<BulletCloth&>(*this);
    if (coefficients == nullptr || byteStride < sizeof(KitClothConstrainCoefficients))
        return;
    std::vector<KitClothConstrainCoefficients> next(size_t(self.restParticleCount));
    // True on the first call, when there are no old coefficients to compare with.
    bool pinsChanged = self.coefficients.size() != next.size();
    for (size_t i = 0; i < next.size(); ++i)
    {
        std::memcpy(&next[i], reinterpret_cast<const uint8_t*>(coefficients) + uint64_t(i) * byteStride,
                    sizeof(KitClothConstrainCoefficients));
        // Once a change is known, the old coefficients are not read, which also keeps the index
        // within range when the sizes differ.
        pinsChanged |= !pinsChanged && (next[i].maxDistance > 0.0f) != (self.coefficients[i].maxDistance > 0.0f);
    }
    // Stored before the masses are redone, because IsPinned reads them from here.
    self.coefficients = std::move(next);
    if (pinsChanged)
        self.UpdateMasses();
}
