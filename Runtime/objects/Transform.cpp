/*
 * Keeps a tree of local positions, rotations and scales and derives world values by walking the
 * father links. Queries without the cache recompute the chain on each call, while
 * GetLocalToWorldMatrix stores a world matrix in each link it passes. Setters change the local
 * values first and then call SendTransformChanged, which reaches the children through
 * NotifyTransformChanged. Father links and child lists describe the same tree from two sides, so
 * hierarchy changes update both and note a structure change. After loading, BreakFatherLoop and
 * CheckConsistency repair links that disagree, because every walk here relies on the father chain
 * ending.
 */
#include "Runtime/objects/Transform.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/math/PointLanes.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/SceneHooks.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace
{
// A scale within this of another counts as equal (float bits 0x38D1B717).
const float kScaleEpsilon = std::bit_cast<float>(0x38D1B717u);
// Scale axes not above this in magnitude invert to 0 (float bits 0x3727C5AC).
const float kInverseScaleEpsilon = std::bit_cast<float>(0x3727C5ACu);
// Rotations shorter than this are the identity; axes shorter than it are ignored.
constexpr float kRotationEpsilon = 1e-5f;
const float kDegreesToRadians = std::bit_cast<float>(0x3C8EFA36u);
const float kRadiansToDegrees = std::bit_cast<float>(0x42652EE0u);
// The chain array of the cached world matrix walk lives on the stack.
constexpr int kMaxCachedChain = 32;
// Bounds the recursion of FindWithDepth. Each path segment takes one level, and a search beyond
// the limit finds nothing.
constexpr int kMaxFindDepth = 2000;

// Main thread only, shared by all Find calls.
int s_FindDepth = 0;

// Needs a unit quaternion; another length would scale the result as well. A quarter turn about z
// applied to (1, 0, 0) gives t = (0, 1.414, 0), w * t = (0, 1, 0) and Cross(axis, t) = (-1, 0, 0),
// which add up to (0, 1, 0).
Vector3f RotateVector(const Quaternionf& q, const Vector3f& v)
{
    const Vector3f axis(q.x, q.y, q.z);
    const Vector3f t = 2.0f * Cross(axis, v);
    return v + q.w * t + Cross(axis, t);
}

Vector3f ScaleVector(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

// a * d - b * c on every lane: one Cross component.
__m128 CrossTerm(__m128 a, __m128 d, __m128 b, __m128 c)
{
    return _mm_sub_ps(_mm_mul_ps(a, d), _mm_mul_ps(b, c));
}

// One level of TransformPoint on every lane: v = scale * point,
// t = 2 * Cross(axis, v), v + w * t + Cross(axis, t) + position.
PointLanes StepPointLanes(const Quaternionf& q, const Vector3f& scale, const Vector3f& position,
                          const PointLanes& point)
{
    const __m128 qx = _mm_set1_ps(q.x);
    const __m128 qy = _mm_set1_ps(q.y);
    const __m128 qz = _mm_set1_ps(q.z);
    const __m128 qw = _mm_set1_ps(q.w);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 vx = _mm_mul_ps(_mm_set1_ps(scale.x), point.x);
    const __m128 vy = _mm_mul_ps(_mm_set1_ps(scale.y), point.y);
    const __m128 vz = _mm_mul_ps(_mm_set1_ps(scale.z), point.z);
    const __m128 tx = _mm_mul_ps(two, CrossTerm(qy, vz, qz, vy));
    const __m128 ty = _mm_mul_ps(two, CrossTerm(qz, vx, qx, vz));
    const __m128 tz = _mm_mul_ps(two, CrossTerm(qx, vy, qy, vx));
    // The additions run in the same order as in RotateVector followed by the position. Keep it so
    // if the lanes and the scalar walk are to round alike.
    const auto finish = [&](__m128 v, __m128 t, __m128 cross, float offset) {
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(v, _mm_mul_ps(qw, t)), cross), _mm_set1_ps(offset));
    };
    return PointLanes{finish(vx, tx, CrossTerm(qy, tz, qz, ty), position.x),
                      finish(vy, ty, CrossTerm(qz, tx, qx, tz), position.y),
                      finish(vz, tz, CrossTerm(qx, ty, qy, tx), position.z)};
}

// A quaternion too short to carry a direction becomes the identity instead of being divided by
// almost zero. A NaN length fails the comparison and passes through, so callers with unchecked
// data must clean the components first.
Quaternionf NormalizeSafe(const Quaternionf& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < kRotationEpsilon)
        return Quaternionf::identity();
    return q / length;
}

// A flattened axis has no inverse. Answering 0 keeps infinities out of the inverse transforms, so
// the scale (2, 0, 4) inverts to (0.5, 0, 0.25).
float InverseScaleAxis(float scale)
{
    return std::fabs(scale) > kInverseScaleEpsilon ? 1.0f / scale : 0.0f;
}

Vector3f InverseScale(const Vector3f& scale)
{
    return Vector3f(InverseScaleAxis(scale.x), InverseScaleAxis(scale.y), InverseScaleAxis(scale.z));
}

float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// Holds one level of the Find depth for a scope.
struct FindDepthGuard
{
    FindDepthGuard() { ++s_FindDepth; }
    ~FindDepthGuard() { --s_FindDepth; }
    // A copy would lower the shared depth a second time when it is destroyed.
    FindDepthGuard(const FindDepthGuard&) = delete;
    FindDepthGuard& operator=(const FindDepthGuard&) = delete;
};

bool NameEquals(GameObject* gameObject, std::string_view segment)
{
    if (gameObject == nullptr)
        return false;
    // The segment is a slice of a longer path without a terminator, so the lengths are compared
    // before the bytes. The match is exact, including case.
    const char* name = gameObject->GetName();
    return std::strlen(name) == segment.size() && std::memcmp(name, segment.data(), segment.size()) == 0;
}

Transform* FindWithDepth(Transform& transform, std::string_view path);
} // namespace

// Folds the scale type of one level into that of the levels above. A parent with uniform scale
// over a mirrored non-uniform child gives non-uniform with the odd-negative bit; two mirrored
// levels give plain non-uniform.
uint8_t CombineWorldScaleType(uint8_t parentCombined, uint8_t localType)
{
    uint8_t result = uint8_t(parentCombined | localType);
    if ((result & kOddNegativeScaleTransform) != 0)
    {
        // Two mirrorings cancel, so this bit is combined by exclusive or, while the other bits
        // accumulate.
        const uint8_t parity = uint8_t((parentCombined ^ localType) & kOddNegativeScaleTransform);
        result = uint8_t((result & ~kOddNegativeScaleTransform) | parity);
    }
    // Uniform and non-uniform exclude each other in the result, and one non-uniform level decides
    // for the whole chain.
    if ((result & kNonUniformScaleTransform) != 0)
        result = uint8_t(result & ~kUniformScaleTransform);
    return result;
}

Transform::Transform(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_Children(kMemDynamicArray)
{
    m_CachedWorldMatrix.SetIdentity();
}

Transform::~Transform()
{
    // Frees the storage of the list only; the children are neither destroyed nor unlinked here.
    m_Children.free_memory();
}

// ---- Life cycle ----

void Transform::Reset()
{
    Super::Reset();
    // Only the local values go back to their defaults; the father and the children stay linked.
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateScaleType();
    // Set by hand, because a transform without a game object skips the notification below.
    m_CacheValid = 0;
    m_HasChanged = 1;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kAllChanged);
}

void Transform::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Must come before the marking and the notification: on a looping chain the walks over the
    // hierarchy would not end.
    BreakFatherLoop();
    const bool notificationDoesMore = MarkHierarchyChanged();
    if ((awakeMode & kDidLoadFromDisk) == 0)
    {
        RecalculateScaleType();
        // Without a listener below, the notification would only set the marks
        // just set over the same transforms (it sends nothing and changes no
        // parent link): a second walk of the subtree is spared.
        if (notificationDoesMore)
            SendTransformChanged(kAllLocalChanged);
    }
}

// Marks this transform alone, looks for no loop and notifies nobody. It therefore fits a tree in
// which every transform gets its own call and the father links are already known to end.
void Transform::AwakeAfterLoadInWokenTogetherTree(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    MarkChangedAlone();
    if ((awakeMode & kDidLoadFromDisk) == 0)
        RecalculateScaleType();
}

// Copies the local values but no links. The scale type is derived again from the copied scale;
// m_CacheValid stays as it is and no notification is sent.
void Transform::CopyInMemoryValuesFrom(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    RecalculateScaleType();
}

uint32_t Transform::ListHandledMessages()
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? kTransformChangedMessageBit
                                                                                        : 0;
}

void Transform::HandledMessagesChanged(uint32_t mask)
{
    // The flag spares NotifyTransformChanged a message nobody handles. It is one byte wide, so the
    // message bit has to stay among the low eight bits or the flag would read as 0.
    m_ListenerFlag = uint8_t(mask & kTransformChangedMessageBit);
}

// ---- Local values ----

void Transform::RecalculateScaleType()
{
    const Vector3f& s = m_LocalScale;
    // Examples: (1, 1, 1) is no scale, (2, 2, 2) is uniform, and (-1, -1, -1) counts as
    // non-uniform and odd-negative, because equal negative axes still mirror. (0, 0, 0) is
    // uniform.
    if (std::fabs(s.x - s.y) < kScaleEpsilon && std::fabs(s.y - s.z) < kScaleEpsilon)
    {
        if (std::fabs(s.x - 1.0f) < kScaleEpsilon)
            m_LocalScaleType = kNoScaleTransform;
        else if (s.x >= 0.0f)
            m_LocalScaleType = kUniformScaleTransform;
        else
            m_LocalScaleType = uint8_t(kNonUniformScaleTransform | kOddNegativeScaleTransform);
    }
    else
    {
        // The sign of the product tells a mirroring from a turn: (1, 1, -1) is odd-negative, while
        // (-2, -2, 1) has the product 4 and is not.
        m_LocalScaleType = s.x * s.y * s.z < 0.0f ? uint8_t(kNonUniformScaleTransform | kOddNegativeScaleTransform)
                                                  : uint8_t(kNonUniformScaleTransform);
    }
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    // The world walks use the stored rotation as a unit quaternion and take its conjugate for its
    // inverse.
    m_LocalRotation = NormalizeSafe(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    // Has to precede the notification, since a listener may ask for a matrix, and the matrix code
    // goes by the scale type.
    RecalculateScaleType();
    SendTransformChanged(kAllLocalChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    // The stored rotation need not be of unit length: SetRotationWithoutNotification keeps its
    // product as it comes.
    return QuaternionToEuler(NormalizeSafe(m_LocalRotation)) * kRadiansToDegrees;
}

// ---- World queries ----

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    // The local position is already in the father's space, so the walk starts with the father and
    // the transform's own rotation and scale play no part. A local (1, 0, 0) under a father at
    // (10, 0, 0) with scale 2 and no rotation ends at (12, 0, 0).
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
        position = RotateVector(father->m_LocalRotation, ScaleVector(father->m_LocalScale, position)) +
                   father->m_LocalPosition;
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    // The father's rotation goes on the left, so it is applied after the child's. Scale is
    // ignored: a mirroring ancestor does not show in the result.
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
        rotation = father->m_LocalRotation * rotation;
    return rotation;
}

Quaternionf Transform::GetParentRotation() const
{
    const Transform* father = GetParent();
    return father != nullptr ? father->GetRotation() : Quaternionf::identity();
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
    {
        position = RotateVector(father->m_LocalRotation, ScaleVector(father->m_LocalScale, position)) +
                   father->m_LocalPosition;
        rotation = father->m_LocalRotation * rotation;
    }
}

TransformScaleType Transform::GetPositionRotationAndScaleType(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionAndRotation(position, rotation);
    uint8_t type = m_LocalScaleType;
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
        type = CombineWorldScaleType(father->m_LocalScaleType, type);
    return TransformScaleType(type);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f position = point;
    // Starts with this transform, unlike GetPosition, because the point is given in its own space.
    for (const Transform* link = this; link != nullptr; link = link->GetParent())
        position = RotateVector(link->m_LocalRotation, ScaleVector(link->m_LocalScale, position)) +
                   link->m_LocalPosition;
    return position;
}

// Works in place. With four lanes, ten points are taken as 4, 4 and 2; a count of 0 or less
// touches nothing.
void Transform::TransformPoints(Vector3f* points, int count) const
{
    for (int first = 0; first < count; first += kPointLanes)
    {
        const int lanes = std::min(kPointLanes, count - first);
        PointLanes chunk = LoadPointLanes(points + first, lanes);
        TransformPointLanes(chunk);
        StorePointLanes(chunk, points + first, lanes);
    }
}

void Transform::TransformPointLanes(PointLanes& points) const
{
    for (const Transform* link = this; link != nullptr; link = link->GetParent())
        points = StepPointLanes(link->m_LocalRotation, link->m_LocalScale, link->m_LocalPosition, points);
}

// Undoes the chain from the root down: the father first brings the point into its own space, then
// this level removes position, rotation and scale in that order, the reverse of TransformPoint. An
// axis flattened by its scale comes out as 0, so such a point does not survive the round trip.
Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    const Transform* father = GetParent();
    Vector3f local = father != nullptr ? father->InverseTransformPoint(point) : point;
    local = RotateVector(Conjugate(m_LocalRotation), local - m_LocalPosition);
    if (m_LocalScaleType != kNoScaleTransform)
        local = ScaleVector(local, InverseScale(m_LocalScale));
    return local;
}

// Uses the rotation alone, so a direction keeps its length whatever the scales of the chain are.
Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVector(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVector(Conjugate(GetRotation()), direction);
}

namespace
{
Matrix3x3f RotationAndScale(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f matrix;
    QuaternionToMatrix(rotation, matrix);
    Matrix3x3f scaling;
    scaling.SetScale(scale);
    matrix *= scaling;
    return matrix;
}

// Removes the world rotation from the combined matrix by multiplying with its inverse on the left.
// What remains is the scale, plus shear off the diagonal when rotated levels sit below non-uniform
// ones.
Matrix3x3f WorldScale(const Quaternionf& rotation, const Matrix3x3f& rotationAndScale)
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(rotation), inverseRotation);
    inverseRotation *= rotationAndScale;
    return inverseRotation;
}

Vector3f Diagonal(const Matrix3x3f& matrix)
{
    return Vector3f(matrix.Get(0, 0), matrix.Get(1, 1), matrix.Get(2, 2));
}
} // namespace

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f local = RotationAndScale(m_LocalRotation, m_LocalScale);
    const Transform* father = GetParent();
    if (father == nullptr)
        return local;
    // The father's matrix stands on the left, so a vector passes through the local level first.
    Matrix3x3f world = father->GetWorldRotationAndScale();
    world *= local;
    return world;
}

Matrix3x3f Transform::GetWorldScale() const
{
    return WorldScale(GetRotation(), GetWorldRotationAndScale());
}

// Reads the diagonal only, so shear is lost. A child turned a quarter about z with scale 1, under
// an unrotated father scaled (2, 1, 1), answers (1, 2, 1): its own y axis lies along the father's
// stretched x axis.
Vector3f Transform::GetLossyScale() const
{
    return Diagonal(GetWorldScale());
}

Vector3f Transform::RootLossyScale(const Quaternionf& rotation, const Vector3f& scale)
{
    // Takes the same matrix products as GetLossyScale of a transform without a father, so both
    // carry the same rounding; returning the given scale would not.
    return Diagonal(WorldScale(rotation, RotationAndScale(rotation, scale)));
}

// ---- World matrices ----

Matrix4x4f Transform::CalculateLocalMatrix() const
{
    Matrix4x4f local;
    // The stored type decides, not the scale itself: a scale within the tolerance of 1 is left
    // out, and a stale type would give a wrong matrix.
    if (m_LocalScaleType == kNoScaleTransform)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

// Reads the caches of ancestors but fills none. The result may be written straight into this
// transform's own cache, as GetLocalToWorldMatrix does for a long chain.
void Transform::CalculateWorldMatrixIterative(Matrix4x4f& out, uint8_t& type) const
{
    out = CalculateLocalMatrix();
    type = m_LocalScaleType;
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
    {
        Matrix4x4f product;
        // A valid cache already contains everything above that father, so the walk can end there.
        if (father->m_CacheValid)
        {
            MultiplyMatrices4x4(father->m_CachedWorldMatrix, out, product);
            out = product;
            type = CombineWorldScaleType(father->m_CachedWorldScaleType, type);
            return;
        }
        MultiplyMatrices4x4(father->CalculateLocalMatrix(), out, product);
        out = product;
        type = CombineWorldScaleType(father->m_LocalScaleType, type);
    }
}

TransformScaleType Transform::GetLocalToWorldMatrix(Matrix4x4f& out)
{
    // The cached matrix depends on the local values of this transform and of all its ancestors. A
    // change that fails to clear the flag throughout the subtree leaves a stale answer here.
    if (m_CacheValid)
    {
        out = m_CachedWorldMatrix;
        return TransformScaleType(m_CachedWorldScaleType);
    }
    Transform* chain[kMaxCachedChain];
    int count = 0;
    chain[count++] = this;
    Transform* base = nullptr;
    Transform* father = GetParent();
    // Collects the links without a cache, this one first, until an ancestor with a valid cache or
    // the root is reached. The array takes at most 31 links, so in a longer uncached chain the
    // 31st ancestor becomes the base.
    while (father != nullptr && count < kMaxCachedChain - 1)
    {
        if (father->m_CacheValid)
        {
            base = father;
            break;
        }
        chain[count++] = father;
        father = father->GetParent();
    }
    if (base == nullptr && father != nullptr)
    {
        // The chain is longer than the walk: the next father becomes the base.
        base = father;
        if (!base->m_CacheValid)
        {
            base->CalculateWorldMatrixIterative(base->m_CachedWorldMatrix, base->m_CachedWorldScaleType);
            base->m_CacheValid = 1;
        }
    }
    // Runs from the farthest link back to this one, because each link multiplies with the finished
    // matrix of the link above. Every link passed ends up cached, so a sibling asked next starts
    // from the common father.
    for (int i = count - 1; i >= 0; --i)
    {
        Transform& link = *chain[i];
        const Matrix4x4f local = link.CalculateLocalMatrix();
        if (base != nullptr)
        {
            MultiplyMatrices4x4(base->m_CachedWorldMatrix, local, link.m_CachedWorldMatrix);
            link.m_CachedWorldScaleType = CombineWorldScaleType(base->m_CachedWorldScaleType, link.m_LocalScaleType);
        }
        else
        {
            link.m_CachedWorldMatrix = local;
            link.m_CachedWorldScaleType = CombineWorldScaleType(0, link.m_LocalScaleType);
        }
        // Set after both the matrix and the type are stored, since the flag vouches for the two
        // together.
        link.m_CacheValid = 1;
        base = &link;
    }
    out = m_CachedWorldMatrix;
    return TransformScaleType(m_CachedWorldScaleType);
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f out;
    GetLocalToWorldMatrix(out);
    return out;
}

// Splits the world matrix for callers that treat scale separately. Without a non-uniform level the
// matrix keeps its scale, scaleMatrix is the identity and uniformScale is the product of the x
// scales, such as 6 for 2 under 3. Otherwise the matrix holds position and rotation, scaleMatrix
// the rest including shear, and uniformScale is 1. The caches are neither read nor filled.
TransformScaleType Transform::GetLocalToWorldMatrixAndScaleType(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                                float& uniformScale) const
{
    uniformScale = m_LocalScale.x;
    matrix = CalculateLocalMatrix();
    uint8_t type = m_LocalScaleType;
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
    {
        type = CombineWorldScaleType(father->m_LocalScaleType, type);
        Matrix4x4f product;
        MultiplyMatrices4x4(father->CalculateLocalMatrix(), matrix, product);
        matrix = product;
        uniformScale *= father->m_LocalScale.x;
    }
    if ((type & kNonUniformScaleTransform) != 0)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        Matrix4x4f inverseTR;
        inverseTR.SetTRInverse(position, rotation);
        // With position and rotation divided out on the left, matrix times scaleMatrix gives the
        // world matrix again.
        MultiplyMatrices4x4(inverseTR, matrix, scaleMatrix);
        // The translation cancels except for rounding, so its three elements are set to exactly 0.
        scaleMatrix[12] = scaleMatrix[13] = scaleMatrix[14] = 0.0f;
        matrix.SetTR(position, rotation);
        uniformScale = 1.0f;
    }
    else
    {
        scaleMatrix.SetIdentity();
    }
    return TransformScaleType(type);
}

// Recomputes the inverse of every ancestor on each call. A caller that already holds the father's
// matrix can go straight to GetWorldToLocalMatrixBelow and save the walk.
void Transform::GetWorldToLocalMatrix(Matrix4x4f& out) const
{
    const Transform* father = GetParent();
    if (father == nullptr)
    {
        GetWorldToLocalMatrixBelow(nullptr, out);
        return;
    }
    Matrix4x4f fatherWorldToLocal;
    father->GetWorldToLocalMatrix(fatherWorldToLocal);
    GetWorldToLocalMatrixBelow(&fatherWorldToLocal, out);
}

void Transform::GetWorldToLocalMatrixBelow(const Matrix4x4f* fatherWorldToLocal, Matrix4x4f& out) const
{
    // The kernel reads both factors before it writes, so each product goes
    // straight into out.
    out.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_LocalScaleType != kNoScaleTransform)
    {
        Matrix4x4f inverseScale;
        // A flattened axis yields 0 here, so the result is then not a true inverse.
        inverseScale.SetScale(InverseScale(m_LocalScale));
        MultiplyMatrices4x4(inverseScale, out, out);
    }
    // The father's matrix goes on the right: a world point has to enter the father's space before
    // this level is undone.
    if (fatherWorldToLocal != nullptr)
        MultiplyMatrices4x4(out, *fatherWorldToLocal, out);
}

// Only the axes are free of scale. The position still comes from the full walk, so the scales of
// the ancestors move it.
void Transform::GetLocalToWorldMatrixNoScale(Matrix4x4f& out) const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    out.SetTR(position, rotation);
}

void Transform::GetWorldToLocalMatrixNoScale(Matrix4x4f& out) const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    out.SetTRInverse(position, rotation);
}

TransformScaleType Transform::GetWorldScaleMatrixFast(Matrix4x4f& out)
{
    Matrix4x4f world;
    const TransformScaleType type = GetLocalToWorldMatrix(world);
    // The odd-negative bit need not be tested, because RecalculateScaleType sets it only together
    // with the non-uniform one.
    if ((type & (kUniformScaleTransform | kNonUniformScaleTransform)) == 0)
    {
        out.SetIdentity();
        return type;
    }
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f inverseTR;
    inverseTR.SetTRInverse(position, rotation);
    MultiplyMatrices4x4(inverseTR, world, out);
    out[12] = out[13] = out[14] = 0.0f;
    return type;
}

// ---- World setters ----

Transform::PositionLayout Transform::GetPositionLayout()
{
    // An offset says nothing of a field's width, so these checks stop the build when a flag is no
    // longer one byte or the father link no longer one word.
    static_assert(sizeof(TaggedReference<Transform>) == sizeof(void*), "the father link is one word");
    static_assert(sizeof(m_CacheValid) == 1 && sizeof(m_HasChanged) == 1 && sizeof(m_ListenerFlag) == 1,
                  "the flags are bytes");
    // A Transform is reached through one chain of single bases, so its Object
    // part starts at its own address and offsetof measures from there; the
    // layout test checks every offset against a live transform.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return {int(offsetof(Transform, m_LocalPosition)),
            int(offsetof(Transform, m_Father)),
            int(offsetof(Transform, m_CacheValid)),
            int(offsetof(Transform, m_HasChanged)),
            int(offsetof(Transform, m_ListenerFlag)),
            int(offsetof(Transform, m_Children) + Children::SizeOffset())};
#pragma GCC diagnostic pop
}

// Converts the world position into the father's space. Listeners hear nothing and m_CacheValid
// keeps its value, so announcing the change is left to the caller, as SetPosition does.
void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    const Transform* father = GetParent();
    m_LocalPosition = father != nullptr ? father->InverseTransformPoint(position) : position;
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    // World rotation is father times local, so the father's conjugate on the left leaves the local
    // part: a world turn of 90 degrees under a father turned 30 about the same axis stores 60. The
    // product is not normalised here.
    m_LocalRotation = Conjugate(GetParentRotation()) * rotation;
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionWithoutNotification(position);
    SendTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeSafe(Conjugate(GetParentRotation()) * rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetRotationForRigidbody(const Quaternionf& rotation)
{
    // Differs from SetRotation in storing the rotation without normalising it.
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionWithoutNotification(position);
    m_LocalRotation = NormalizeSafe(Conjugate(GetParentRotation()) * rotation);
    // One notification covers both changes, so the subtree is walked once rather than twice.
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionWithoutNotification(position);
    m_LocalRotation = NormalizeSafe(Conjugate(GetParentRotation()) * rotation);
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    // With its own scale at 1, the world matrix holds just the father's part and this rotation.
    // Its inverse times the wanted matrix leaves the scale still missing, for example 3 when the
    // father scales by 2 and 6 is asked for. The rotation is not changed, so it has to be set
    // before this call.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    inverse *= worldRotationAndScale;
    // Shear that the diagonal cannot express is dropped.
    m_LocalScale = Vector3f(inverse.Get(0, 0), inverse.Get(1, 1), inverse.Get(2, 2));
    RecalculateScaleType();
    SendTransformChanged(kAllLocalChanged);
}

Vector3f Transform::GetPositionForMovePointTo(const Vector3f& target, const Vector3f& localPoint) const
{
    // Shifts the position by the gap between the target and where the point is now. With the
    // position at 5, the point at 7 and the target at 10, the answer is 8.
    return GetPosition() + (target - TransformPoint(localPoint));
}

void Transform::MovePointTo(const Vector3f& target, const Vector3f& localPoint)
{
    SetPosition(GetPositionForMovePointTo(target, localPoint));
}

void Transform::RotateAroundLocal(const Vector3f& axis, float radians)
{
    // The squared length is compared, so an axis shorter than about 0.0032 turns nothing and sends
    // no notification.
    if (SqrMagnitude(axis) <= kRotationEpsilon)
        return;
    const Vector3f unit = Normalize(axis);
    const float s = std::sin(radians * 0.5f);
    const Quaternionf r(unit.x * s, unit.y * s, unit.z * s, std::cos(radians * 0.5f));
    // The turn stands on the left of the local rotation, so the axis is read in the father's
    // space.
    const Quaternionf q = r * m_LocalRotation;
    // Dividing by the length keeps rounding errors from building up over many small turns.
    m_LocalRotation = q / Magnitude(q);
    SendTransformChanged(kRotationChanged);
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    const Vector3f axis = InverseTransformDirection(worldAxis);
    if (SqrMagnitude(axis) <= kRotationEpsilon)
        return;
    const Vector3f unit = Normalize(axis);
    const float s = std::sin(radians * 0.5f);
    const Quaternionf r(unit.x * s, unit.y * s, unit.z * s, std::cos(radians * 0.5f));
    // The axis was brought into this transform's own space, so the turn goes on the right. The
    // effect equals a turn about the given world axis; the position does not change.
    const Quaternionf q = m_LocalRotation * r;
    m_LocalRotation = q / Magnitude(q);
    SendTransformChanged(kRotationChanged);
}

// ---- Hierarchy ----

Transform* Transform::GetRoot()
{
    Transform* root = this;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    return root;
}

// The walk starts with this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* link = this; link != nullptr; link = link->GetParent())
        if (link == &other)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* father = GetParent(); father != nullptr; father = father->GetParent())
        ++depth;
    return depth;
}

// Searches the father's list from the front. A root answers 0, just as a first child does.
int Transform::GetSiblingIndex() const
{
    const Transform* father = GetParent();
    if (father == nullptr)
        return 0;
    for (int i = 0; i < father->GetChildCount(); ++i)
        if (father->GetChild(i) == this)
            return i;
    return 0;
}

// Erases only the father's entry. m_Father still names the old father, so a caller has to set it
// next, as SetParent does.
void Transform::RemoveFromParent()
{
    Transform* father = GetParent();
    if (father == nullptr)
        return;
    Children& siblings = father->m_Children;
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].Get() == this)
        {
            siblings.erase(siblings.begin() + i);
            NoteStructureChange();
            break;
        }
    }
}

bool Transform::SetParent(Transform* newFather, int flags)
{
    GameObject* gameObject = GetGameObject();
    GameObject* newFatherObject = newFather != nullptr ? newFather->GetGameObject() : nullptr;
    // Every refusal comes before the first change, so a false answer leaves the hierarchy as it
    // was. This one is silent; the activation case below logs an error.
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newFatherObject != nullptr && newFatherObject->IsDestroying()))
        return false;

    Transform* oldFather = GetParent();
    GameObject* oldFatherObject = oldFather != nullptr ? oldFather->GetGameObject() : nullptr;
    if ((oldFatherObject != nullptr && oldFatherObject->IsActivating()) ||
        (newFatherObject != nullptr && newFatherObject->IsActivating()))
    {
        LogString("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, __FILE__,
                  __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    // The new father must be neither this transform nor one of its descendants, or the father
    // chain would close into a loop.
    for (Transform* link = newFather; link != nullptr; link = link->GetParent())
        if (link == this)
            return false;

    // Has to be read before the links change, because the old world placement follows from the old
    // father chain.
    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    Component* rectTransform = gameObject != nullptr ? gameObject->QueryComponentDerived(kRectTransformClassID)
                                                     : nullptr;
    const SceneHooks& hooks = SceneLink::Current();
    RectTransformParentChangeRecord record{};
    if (rectTransform != nullptr && hooks.rectTransformBeforeParentChange != nullptr)
        hooks.rectTransformBeforeParentChange(rectTransform, worldPosition, record);

    // Finds the father through m_Father, so it has to run before that link is overwritten. Passing
    // the present father again is allowed and makes this transform the last sibling.
    RemoveFromParent();
    if (newFather != nullptr)
    {
        TaggedReference<Transform> entry;
        entry.Set(this);
        newFather->m_Children.push_back(entry);
    }
    m_Father.Set(newFather);
    NoteStructureChange();

    if ((flags & kSetParentLinkOnly) == 0)
    {
        if ((flags & kSetParentKeepWorldPlacement) != 0)
        {
            // The rotation must come before the scale: SetWorldRotationAndScale works out what
            // scale is missing under the rotation already stored.
            SetRotation(worldRotation);
            SetPosition(worldPosition);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (rectTransform != nullptr && hooks.rectTransformAfterParentChange != nullptr)
                hooks.rectTransformAfterParentChange(rectTransform, worldPosition, record);
            // With kParentingChanged in the mask, NotifyTransformChanged has the game object
            // re-evaluate its activation under the new father.
            SendTransformChanged(kParentingChanged);
        }
        else
        {
            SendTransformChanged(kAllChanged);
        }
    }
    // With kSetParentLinkOnly no notification is sent, so this call alone marks the subtree as
    // changed.
    MarkHierarchyChanged();
    return true;
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling()
{
    Transform* father = GetParent();
    if (father != nullptr)
        SetSiblingIndex(father->GetChildCount() - 1);
}

void Transform::SetSiblingIndex(int index)
{
    Transform* father = GetParent();
    if (father == nullptr || father->GetChildCount() < 2)
        return;
    const int count = father->GetChildCount();
    // Out-of-range indices are clamped: among four children, 9 becomes 3 and -2 becomes 0.
    const int target = index <= 0 ? 0 : (index >= count - 1 ? count - 1 : index);
    const int current = GetSiblingIndex();
    if (current == target)
        return;
    Children& siblings = father->m_Children;
    const TaggedReference<Transform> entry = siblings[size_t(current)];
    // The target counts positions after the removal. Moving A to 2 in A B C D leaves B C D and
    // then gives B C A D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, entry);
    NoteStructureChange();
    SendTransformChanged(kParentingChanged);
}

namespace
{
Transform* FindWithDepth(Transform& transform, std::string_view path)
{
    FindDepthGuard guard;
    if (s_FindDepth > kMaxFindDepth)
        return nullptr;
    // Also ends a path with a trailing slash, so "Arm/" finds the same child as "Arm".
    if (path.empty())
        return &transform;
    if (path == "..")
        return transform.GetParent();
    if (path.substr(0, 3) == "../")
    {
        Transform* father = transform.GetParent();
        return father != nullptr ? FindWithDepth(*father, path.substr(3)) : nullptr;
    }
    // Starts over from the scene's roots. The remainder of "a//b" after "a/" begins with a slash
    // too, so b is then looked up as a root.
    if (path[0] == '/')
        return FindGameObjectByPath(std::string(path).c_str());

    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr || !NameEquals(child->GetGameObject(), segment))
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A failed branch does not end the search. With two children named "Arm" of which only the
        // second has a "Hand", "Arm/Hand" still finds it; a path ending at "Arm" takes the first.
        Transform* found = FindWithDepth(*child, path.substr(slash + 1));
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Transform* FindTransformInRoot(std::string_view path, GameObject& gameObject, bool rootsOnly)
{
    const size_t slash = path.find('/');
    // The first segment names the game object itself; only what follows the slash is searched
    // among its children.
    if (!NameEquals(&gameObject, path.substr(0, slash)))
        return nullptr;
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
        return nullptr;
    if (slash == std::string_view::npos)
        return gameObject.IsActive() ? transform : nullptr;
    Transform* found = FindWithDepth(*transform, path.substr(slash + 1));
    if (found == nullptr)
        return nullptr;
    // The lists hold active objects, but the walk below can reach inactive children, so the end of
    // the path is checked on its own.
    GameObject* foundObject = found->GetGameObject();
    return foundObject != nullptr && foundObject->IsActive() ? found : nullptr;
}
} // namespace

Transform* Transform::Find(const char* path)
{
    // A null path counts as an empty one and finds this transform itself.
    return FindWithDepth(*this, path != nullptr ? std::string_view(path) : std::string_view());
}

// A leading slash limits the first segment to objects without a father; otherwise it may match an
// active object at any depth. Null, "" and "/" find nothing.
Transform* FindGameObjectByPath(const char* path)
{
    std::string_view rest(path != nullptr ? path : "");
    const bool rootsOnly = !rest.empty() && rest[0] == '/';
    if (rootsOnly)
        rest.remove_prefix(1);
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (rest.empty() || lists == nullptr)
        return nullptr;
    // Tagged objects are tried first, so among equal names a tagged one wins.
    for (IntrusiveList<GameObject>* list : {&lists->tagged, &lists->untagged})
    {
        for (auto* node = list->first(); node != nullptr; node = list->next(node))
        {
            Transform* found = FindTransformInRoot(rest, *node->GetOwner(), rootsOnly);
            if (found != nullptr)
                return found;
        }
    }
    return nullptr;
}

void Transform::BroadcastMessageInHierarchy(const MessageIdentifier& message, MessageData& data)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
        gameObject->SendMessageAny(message, data);
    // The count is read again on each pass, because a handler may add or remove children. Parents
    // get the message before their children.
    for (int i = 0; i < GetChildCount(); ++i)
    {
        Transform* child = GetChild(i);
        if (child != nullptr)
            child->BroadcastMessageInHierarchy(message, data);
    }
}

// ---- Change notification ----

void Transform::NotifyTransformChanged(int mask)
{
    // Without a listener or a parenting change there is nothing to do on the game object, so it is
    // not even fetched.
    if (m_ListenerFlag != 0 || (mask & kParentingChanged) != 0)
    {
        GameObject* gameObject = GetGameObject();
        if (gameObject != nullptr)
        {
            if (m_ListenerFlag != 0)
            {
                MessageData data;
                data.type = MessageIdentifier::kIntParameter;
                data.data = uintptr_t(mask);
                gameObject->SendMessageAny(kOnTransformChanged, data);
            }
            if ((mask & kParentingChanged) != 0)
                gameObject->ReevaluateActivation();
        }
    }
    for (int i = 0; i < GetChildCount(); ++i)
    {
        Transform* child = GetChild(i);
        // A father's turn or scaling also moves its children in the world, so they are told of a
        // position change whatever the mask says.
        if (child != nullptr)
            child->SendTransformChanged(mask | kPositionChanged);
    }
}

// Father links read from a file can loop (a transform its own ancestor), which
// would make every walk up or down the hierarchy endless. A loop above this
// transform is found by walking the chain at two speeds and cut at the member
// where the walks meet.
void Transform::BreakFatherLoop()
{
    // A chain that ends lets the fast walk run out first, and nothing is changed. If this
    // transform hangs below the loop A, B, C, back to A, the walks meet at C after three steps,
    // and C becomes a root.
    Transform* slow = this;
    Transform* fast = this;
    for (;;)
    {
        fast = fast->GetParent();
        if (fast == nullptr)
            return;
        fast = fast->GetParent();
        if (fast == nullptr)
            return;
        slow = slow->GetParent();
        if (fast == slow)
            break;
    }
    // Cannot be null, since the meeting point lies on the loop.
    Transform* father = slow->GetParent();
    Children& siblings = father->m_Children;
    // The index advances only when nothing was erased, so entries listed twice in a row are both
    // removed.
    for (size_t i = 0; i < siblings.size();)
    {
        if (siblings[i].Get() == slow)
            siblings.erase(siblings.begin() + i);
        else
            ++i;
    }
    slow->m_Father.Set(nullptr);
    NoteStructureChange();
    LogString("Transform hierarchy loops back on itself; the link to the parent is removed", 0, __FILE__, __LINE__,
              kLogModeError, slow->GetInstanceID());
}

// Answers whether a notification would still do something beyond the marking. The walk goes on
// once the answer is true, because the remaining transforms have to be marked all the same.
bool Transform::MarkHierarchyChanged()
{
    bool notificationDoesMore = MarkChangedAlone();
    for (int i = 0; i < GetChildCount(); ++i)
    {
        // Only a child that names this transform as its father: a child list read
        // from a file may still list an ancestor. A notification would reach it.
        Transform* child = GetChild(i);
        if (child == nullptr)
            continue;
        if (child->GetParent() != this)
            notificationDoesMore = true;
        // Most transforms of a hierarchy are leaves: those are marked without a call.
        else if (child->m_Children.empty() ? child->MarkChangedAlone() : child->MarkHierarchyChanged())
            notificationDoesMore = true;
    }
    return notificationDoesMore;
}

// ---- Consistency after loading ----

void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    // Must come before the normalising, which would pass a NaN through. A rotation with no finite
    // component becomes all zeros and then the identity.
    for (int i = 0; i < 4; ++i)
        m_LocalRotation[i] = FiniteOrZero(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        m_LocalPosition[i] = FiniteOrZero(m_LocalPosition[i]);
        m_LocalScale[i] = FiniteOrZero(m_LocalScale[i]);
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    // The child's father link decides in both directions: here a missing entry is appended to the
    // father's list, and below entries whose child names another father are dropped.
    Transform* father = GetParent();
    if (father != nullptr)
    {
        bool listed = false;
        for (int i = 0; i < father->GetChildCount() && !listed; ++i)
            listed = father->GetChild(i) == this;
        if (!listed)
        {
            TaggedReference<Transform> entry;
            entry.Set(this);
            father->m_Children.push_back(entry);
            NoteStructureChange();
        }
    }

    // Erasing moves the next entry into place i, so the index advances only past an entry that
    // stays.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i].Get();
        if (child == nullptr)
        {
            m_Children.erase(m_Children.begin() + i);
            NoteStructureChange();
            LogString("CheckConsistency: Transform child can't be loaded", 0, __FILE__, __LINE__, kLogModeError,
                      GetInstanceID());
            continue;
        }
        if (child->GetParent() != this)
        {
            m_Children.erase(m_Children.begin() + i);
            NoteStructureChange();
            LogString("CheckConsistency: Transform child has another parent", 0, __FILE__, __LINE__, kLogModeError,
                      child->GetInstanceID());
            continue;
        }
        bool removed = false;
        // Keeps the first entry of a child and drops the later ones: A B A becomes A B, with one
        // message however many were removed.
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j].Get() == child)
            {
                m_Children.erase(m_Children.begin() + j);
                NoteStructureChange();
                removed = true;
                continue;
            }
            ++j;
        }
        if (removed)
            LogString("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links "
                      "from parent",
                      0, __FILE__, __LINE__, kLogModeError, child->GetInstanceID());
        ++i;
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Transform)
