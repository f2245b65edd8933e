// Natives of NexilEngine.Transform: placement in local and world space,
// parent and children, sibling order, space conversions and rotation helpers.
// Value types cross by reference: managed Vector3, Quaternion and Matrix4x4
// are packed floats, laid out as the engine's.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/PointLanes.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <cfloat>
#include <type_traits>

namespace
{
static_assert(sizeof(Vector3f) == 12 && std::is_trivially_copyable_v<Vector3f>, "a managed Vector3 is three floats");
static_assert(sizeof(Quaternionf) == 16 && std::is_trivially_copyable_v<Quaternionf>,
              "a managed Quaternion is four floats");

// Below this a direction has no usable length.
constexpr float kLookAtMinimumDirectionLength = 0.00001f;

Transform* Self(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Transform>(self);
}

void Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetPosition();
}

void Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = Self(self))
        transform->SetPosition(*value);
}

void Transform_INTERNAL_GetPositionLayout(Transform::PositionLayout* layout)
{
    *layout = Transform::GetPositionLayout();
}

// The managed setter passes the address of a bound wrapper: a Transform
// wrapper is bound only to a live Transform, and the engine clears the address
// when that object goes.
void Transform_INTERNAL_SetBoundPosition(Object* native, const Vector3f* value)
{
    static_cast<Transform*>(native)->SetPosition(*value);
}

// The managed setters have stored a bound transform's new local position
// themselves, and the transform has listeners or children to tell.
void Transform_INTERNAL_BoundPositionChanged(Object* native)
{
    static_cast<Transform*>(native)->SendTransformChanged(kPositionChanged);
}

void Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetLocalPosition();
}

void Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = Self(self))
        transform->SetLocalPosition(*value);
}

void Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetLocalEulerAngles();
}

void Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = Self(self))
        transform->SetLocalEulerAngles(*value);
}

void Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetRotation();
}

void Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = Self(self))
        transform->SetRotation(*value);
}

void Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetLocalRotation();
}

void Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = Self(self))
        transform->SetLocalRotation(*value);
}

void Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetLocalScale();
}

void Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = Self(self))
        transform->SetLocalScale(*value);
}

MonoObject* Transform_get_parent(MonoObject* self)
{
    Transform* transform = Self(self);
    return transform != nullptr ? GetScriptingWrapper(transform->GetParent()) : nullptr;
}

// A null or destroyed parent detaches; the world placement is kept.
void Transform_set_parent(MonoObject* self, MonoObject* value)
{
    if (Transform* transform = Self(self))
        transform->SetParent(Bindings::ScriptingObjectToObject<Transform>(value), kSetParentKeepWorldPlacement);
}

void Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = Self(self))
        transform->GetWorldToLocalMatrix(*value);
}

void Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = Self(self))
        transform->GetLocalToWorldMatrix(*value);
}

// Angles arrive as the managed API passes them on, in radians.
void Transform_INTERNAL_CALL_RotateAroundInternal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = Self(self))
        transform->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = Self(self))
        transform->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = Self(self))
        transform->RotateAroundLocal(*axis, angle);
}

void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return;
    const Vector3f direction = *worldPosition - transform->GetPosition();
    Quaternionf rotation = Quaternionf::identity();
    if (!LookRotationToQuaternion(direction, *worldUp, rotation))
    {
        // Degenerate up vector: turn z onto the direction when it has a length.
        if (Magnitude(direction) <= kLookAtMinimumDirectionLength)
            return;
        Matrix3x3f fromTo;
        fromTo.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), Normalize(direction));
        MatrixToQuaternion(fromTo, rotation);
    }
    transform->SetRotation(rotation);
}

void Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->TransformDirection(*direction);
}

void Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->InverseTransformDirection(*direction);
}

void Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->TransformPoint(*position);
}

// One row of Matrix4x4.MultiplyPoint3x4 on every lane: the row's products
// summed from the left, its translation added last, as the managed method
// adds them. The matrix is column-major: row r's entries are r, r+4, r+8, r+12.
__m128 MultiplyRow3x4(const Matrix4x4f& m, int row, const PointLanes& p)
{
    const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(m[row]), p.x), _mm_mul_ps(_mm_set1_ps(m[row + 4]), p.y));
    return _mm_add_ps(_mm_add_ps(xy, _mm_mul_ps(_mm_set1_ps(m[row + 8]), p.z)), _mm_set1_ps(m[row + 12]));
}

PointLanes MultiplyPoint3x4(const Matrix4x4f& m, const PointLanes& p)
{
    return PointLanes{MultiplyRow3x4(m, 0, p), MultiplyRow3x4(m, 1, p), MultiplyRow3x4(m, 2, p)};
}

// Vector3.Min and Vector3.Max with each lane's point in turn: each axis keeps
// the value so far unless the point's is smaller (larger), as Mathf.Min and
// Mathf.Max decide. minps and maxps give their first operand exactly when it
// compares smaller (larger), so a NaN or an equal zero yields the point's, as
// the managed comparisons do.
void GrowExtremes(const PointLanes& p, Vector3f& min, Vector3f& max)
{
    __m128 point0 = p.x;
    __m128 point1 = p.y;
    __m128 point2 = p.z;
    __m128 point3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(point0, point1, point2, point3);
    __m128 lo = _mm_setr_ps(min.x, min.y, min.z, 0.0f);
    __m128 hi = _mm_setr_ps(max.x, max.y, max.z, 0.0f);
    for (const __m128 point : {point0, point1, point2, point3})
    {
        lo = _mm_min_ps(lo, point);
        hi = _mm_max_ps(hi, point);
    }
    alignas(16) float lows[4];
    alignas(16) float highs[4];
    _mm_store_ps(lows, lo);
    _mm_store_ps(highs, hi);
    min = Vector3f(lows[0], lows[1], lows[2]);
    max = Vector3f(highs[0], highs[1], highs[2]);
}

// The corners through TransformPoint's arithmetic, so the results are its
// own, side by side in one walk up the fathers; then, when asked, through the
// matrix in the managed MultiplyPoint3x4's order; each taken into the
// extremes in turn. A null toSpace keeps the corners in world space.
void GrowByRectCorners(const Transform& transform, float x0, float y0, float x1, float y1, const Matrix4x4f* toSpace,
                       Vector3f& min, Vector3f& max)
{
    PointLanes corners{_mm_setr_ps(x0, x0, x1, x1), _mm_setr_ps(y0, y1, y1, y0), _mm_setzero_ps()};
    transform.TransformPointLanes(corners);
    GrowExtremes(toSpace != nullptr ? MultiplyPoint3x4(*toSpace, corners) : corners, min, max);
}

void Transform_INTERNAL_CALL_GrowByRectCorners(MonoObject* self, float x0, float y0, float x1, float y1,
                                               MonoBoolean throughMatrix, const Matrix4x4f* toSpace, Vector3f* min,
                                               Vector3f* max)
{
    if (Transform* transform = Self(self))
        GrowByRectCorners(*transform, x0, y0, x1, y1, throughMatrix ? toSpace : nullptr, *min, *max);
}

// Bounds.SetMinMax on one axis: the extent first, the centre from it.
void SetAxisMinMax(float min, float max, float& center, float& extent)
{
    extent = (max - min) * 0.5f;
    center = min + extent;
}

// A plane box is the x and y of a Bounds: the centre in x and y, the extents
// in z and w. Bounds.Encapsulate(Bounds) on both axes side by side, in the
// low two lanes: Encapsulate(Vector3) of the other's minimum, then of its
// maximum, each Mathf.Min and Mathf.Max (the value so far unless the point's
// is smaller, larger, as minps and maxps choose) and then SetMinMax.
static_assert(sizeof(Vector4f) == 4 * sizeof(float), "a plane box loads as one register");
void GrowPlaneBox(Vector4f& box, const Vector4f& other)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 grown = _mm_loadu_ps(&box.x);
    const __m128 by = _mm_loadu_ps(&other.x);
    const __m128 byExtent = _mm_movehl_ps(by, by);
    __m128 center = grown;
    __m128 extent = _mm_movehl_ps(grown, grown);
    for (const __m128 point : {_mm_sub_ps(by, byExtent), _mm_add_ps(by, byExtent)})
    {
        const __m128 min = _mm_min_ps(_mm_sub_ps(center, extent), point);
        const __m128 max = _mm_max_ps(_mm_add_ps(center, extent), point);
        extent = _mm_mul_ps(_mm_sub_ps(max, min), half);
        center = _mm_add_ps(min, extent);
    }
    _mm_storeu_ps(&box.x, _mm_movelh_ps(center, extent));
}

// The plane box of (cx, cy, ex, ey) with both corners scaled by the local
// scale, then grown into a and b, in the managed Bounds' float operations.
void ScalePlaneBoxAndGrow(const Transform& transform, float cx, float cy, float ex, float ey, Vector4f& box,
                          Vector4f& a, Vector4f& b)
{
    const Vector3f& scale = transform.GetLocalScale();
    Vector4f scaled;
    SetAxisMinMax((cx - ex) * scale.x, (cx + ex) * scale.x, scaled.x, scaled.z);
    SetAxisMinMax((cy - ey) * scale.y, (cy + ey) * scale.y, scaled.y, scaled.w);
    box = scaled;
    GrowPlaneBox(a, scaled);
    GrowPlaneBox(b, scaled);
}

void Transform_INTERNAL_CALL_ScalePlaneBoxAndGrow(MonoObject* self, float cx, float cy, float ex, float ey,
                                                  Vector4f* box, Vector4f* a, Vector4f* b)
{
    if (Transform* transform = Self(self))
        ScalePlaneBoxAndGrow(*transform, cx, cy, ex, ey, *box, *a, *b);
}

// The world-to-local matrices of the cells of one call. Nothing else runs
// inside it, so a father's part stays what it was for the next cell under the
// same father and is worked out once for them; a new call works it out anew
// (a transform read or copied in place keeps its cached world matrix).
class CellMatrices
{
public:
    void Of(const Transform& cell, Matrix4x4f& out)
    {
        const Transform* father = cell.GetParent();
        if (father != nullptr && father != m_Father)
        {
            father->GetWorldToLocalMatrix(m_FatherWorldToLocal);
            m_Father = father;
        }
        cell.GetWorldToLocalMatrixBelow(father != nullptr ? &m_FatherWorldToLocal : nullptr, out);
    }

private:
    const Transform* m_Father = nullptr;
    Matrix4x4f m_FatherWorldToLocal;
};

// One axis of a box of no size at min (whose min and max are min - 0 and
// min + 0, which differ for -0) grown to max, as the managed Bounds grows it.
void AxisFromExtremes(float min, float max, float& center, float& extent)
{
    const float zero = 0.0f;
    float lo = min - zero;
    float hi = min + zero;
    lo = lo < max ? lo : max;
    hi = hi > max ? hi : max;
    SetAxisMinMax(lo, hi, center, extent);
}

// The cells of a table measured in one call; the arrays as
// INTERNAL_CALL_MeasureCellsAndGrow describes them.
struct CellRun
{
    int firstCell;
    int cellCount;
    MonoArray* cells;
    MonoArray* widgetCounts;
    MonoArray* places;
    MonoArray* widgets;
    MonoArray* rects;
    MonoArray* boxes;
    MonoArray* columns;
    MonoArray* rows;
};

template <class T> T* Elements(MonoArray* array)
{
    return static_cast<T*>(GetScriptingArrayElementPtr(array, 0, int(sizeof(T))));
}

// Every index the run reads or writes lies inside its array.
bool RunFitsItsArrays(const CellRun& run)
{
    if (run.cellCount <= 0)
        return run.cellCount == 0;
    const int columns = GetScriptingArrayLength(run.columns);
    const int rows = GetScriptingArrayLength(run.rows);
    if (run.firstCell < 0 || GetScriptingArrayLength(run.cells) < run.cellCount ||
        GetScriptingArrayLength(run.widgetCounts) < run.cellCount ||
        GetScriptingArrayLength(run.places) / 2 < run.cellCount ||
        GetScriptingArrayLength(run.boxes) - run.cellCount < run.firstCell)
        return false;
    const int32_t* counts = Elements<int32_t>(run.widgetCounts);
    const int32_t* places = Elements<int32_t>(run.places);
    int64_t widgets = 0;
    for (int k = 0; k < run.cellCount; ++k)
    {
        const int32_t column = places[2 * k];
        const int32_t row = places[2 * k + 1];
        if (counts[k] < 0 || column < 0 || column >= columns || row < 0 || row >= rows)
            return false;
        widgets += counts[k];
    }
    return widgets <= GetScriptingArrayLength(run.widgets) && widgets <= GetScriptingArrayLength(run.rects);
}

// A cell of a run: its wrapper and transform, and its enabled widgets'
// transforms' wrappers with their rectangles.
struct RunCell
{
    MonoObject* wrapper;
    const Transform& transform;
    MonoObject* const* widgets;
    const Vector4f* rects;
    int widgetCount;
};

// The cell's x and y box from its enabled widgets' rectangles, as
// UIMathUtil.CalculateRelativeBoundsXY measures it; false when a widget's
// transform is gone (the exception is then pending). A widget on the cell's
// own object has the cell's wrapper, and its transform is the cell's.
bool MeasureCell(const RunCell& cell, CellMatrices& matrices, Vector4f& extremes)
{
    Matrix4x4f worldToLocal;
    matrices.Of(cell.transform, worldToLocal);
    Vector3f min(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3f max(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int j = 0; j < cell.widgetCount; ++j)
    {
        const Transform* widget = cell.widgets[j] == cell.wrapper
                                      ? &cell.transform
                                      : Bindings::ScriptingObjectToObjectOrRaise<Transform>(cell.widgets[j]);
        if (widget == nullptr)
            return false;
        const Vector4f& r = cell.rects[j];
        GrowByRectCorners(*widget, r.x, r.y, r.z, r.w, &worldToLocal, min, max);
    }
    if (cell.widgetCount == 0)
    {
        extremes = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        return true;
    }
    AxisFromExtremes(min.x, max.x, extremes.x, extremes.z);
    AxisFromExtremes(min.y, max.y, extremes.y, extremes.w);
    return true;
}

void Transform_INTERNAL_CALL_MeasureCellsAndGrow(int firstCell, int cellCount, MonoArray* cells,
                                                 MonoArray* widgetCounts, MonoArray* places, MonoArray* widgets,
                                                 MonoArray* rects, MonoArray* boxes, MonoArray* columns,
                                                 MonoArray* rows)
{
    const CellRun run{firstCell, cellCount, cells, widgetCounts, places, widgets, rects, boxes, columns, rows};
    if (!RunFitsItsArrays(run))
    {
        SetPendingIndexOutOfRangeException("a cell run reaches past its arrays");
        return;
    }
    if (cellCount == 0)
        return;
    MonoObject* const* cellWrappers = Elements<MonoObject*>(cells);
    const int32_t* counts = Elements<int32_t>(widgetCounts);
    const int32_t* place = Elements<int32_t>(places);
    // Read only when some cell has widgets, and then they fit.
    MonoObject* const* widgetWrappers = GetScriptingArrayLength(widgets) > 0 ? Elements<MonoObject*>(widgets) : nullptr;
    const Vector4f* widgetRects = GetScriptingArrayLength(rects) > 0 ? Elements<Vector4f>(rects) : nullptr;
    Vector4f* cellBoxes = Elements<Vector4f>(boxes);
    Vector4f* columnBoxes = Elements<Vector4f>(columns);
    Vector4f* rowBoxes = Elements<Vector4f>(rows);
    CellMatrices matrices;
    int widget = 0;
    for (int k = 0; k < cellCount; ++k)
    {
        Transform* transform = Self(cellWrappers[k]);
        if (transform == nullptr)
            return;
        const RunCell cell{cellWrappers[k], *transform, widgetWrappers + widget, widgetRects + widget, counts[k]};
        Vector4f extremes;
        if (!MeasureCell(cell, matrices, extremes))
            return;
        widget += counts[k];
        ScalePlaneBoxAndGrow(*transform, extremes.x, extremes.y, extremes.z, extremes.w, cellBoxes[firstCell + k],
                             columnBoxes[place[2 * k]], rowBoxes[place[2 * k + 1]]);
    }
}

void Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->InverseTransformPoint(*position);
}

MonoObject* Transform_get_root(MonoObject* self)
{
    Transform* transform = Self(self);
    return transform != nullptr ? GetScriptingWrapper(transform->GetRoot()) : nullptr;
}

int Transform_get_childCount(MonoObject* self)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->GetChildCount() : 0;
}

int Transform_GetChildCount(MonoObject* self)
{
    return Transform_get_childCount(self);
}

// Each SetParent takes the first child out of the list; a refused one would
// stay first for ever, so the loop also stops when the count does not drop.
void Transform_DetachChildren(MonoObject* self)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return;
    int count = transform->GetChildCount();
    while (count > 0)
    {
        if (Transform* child = transform->GetChild(0))
            child->SetParent(nullptr, kSetParentKeepWorldPlacement);
        const int remaining = transform->GetChildCount();
        if (remaining >= count)
            break;
        count = remaining;
    }
}

void Transform_SetAsFirstSibling(MonoObject* self)
{
    if (Transform* transform = Self(self))
        transform->SetAsFirstSibling();
}

void Transform_SetAsLastSibling(MonoObject* self)
{
    if (Transform* transform = Self(self))
        transform->SetAsLastSibling();
}

void Transform_SetSiblingIndex(MonoObject* self, int index)
{
    if (Transform* transform = Self(self))
        transform->SetSiblingIndex(index);
}

int Transform_GetSiblingIndex(MonoObject* self)
{
    Transform* transform = Self(self);
    return transform != nullptr ? transform->GetSiblingIndex() : 0;
}

MonoObject* Transform_Find(MonoObject* self, MonoString* name)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return nullptr;
    return GetScriptingWrapper(transform->Find(ScriptingStringToStdString(name).c_str()));
}

void Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = Self(self))
        *value = transform->GetLossyScale();
}

MonoBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return 0;
    Transform* other = Bindings::ScriptingObjectToObjectOrRaise<Transform>(parent);
    return other != nullptr && transform->IsChildOf(*other) ? 1 : 0;
}

MonoBoolean Transform_get_hasChanged(MonoObject* self)
{
    Transform* transform = Self(self);
    return transform != nullptr && transform->GetHasChanged() ? 1 : 0;
}

void Transform_set_hasChanged(MonoObject* self, MonoBoolean value)
{
    if (Transform* transform = Self(self))
        transform->SetHasChanged(value != 0);
}

MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    Transform* transform = Self(self);
    if (transform == nullptr)
        return nullptr;
    if (index < 0 || index >= transform->GetChildCount())
    {
        SetPendingNexilException("Transform child out of bounds");
        return nullptr;
    }
    return GetScriptingWrapper(transform->GetChild(index));
}

NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_GetPositionLayout)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_SetBoundPosition)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_BoundPositionChanged)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_position)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_position)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_localPosition)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_localPosition)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_localEulerAngles)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_localEulerAngles)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_rotation)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_rotation)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_localRotation)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_localRotation)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_localScale)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_set_localScale)
NEXIL_REGISTER_INTERNAL_CALL(Transform, get_parent)
NEXIL_REGISTER_INTERNAL_CALL(Transform, set_parent)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_worldToLocalMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_localToWorldMatrix)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_RotateAroundInternal)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_RotateAround)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_RotateAroundLocal)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_LookAt)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_TransformDirection)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_InverseTransformDirection)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_TransformPoint)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_GrowByRectCorners)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_ScalePlaneBoxAndGrow)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_MeasureCellsAndGrow)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_CALL_InverseTransformPoint)
NEXIL_REGISTER_INTERNAL_CALL(Transform, get_root)
NEXIL_REGISTER_INTERNAL_CALL(Transform, get_childCount)
NEXIL_REGISTER_INTERNAL_CALL(Transform, GetChildCount)
NEXIL_REGISTER_INTERNAL_CALL(Transform, DetachChildren)
NEXIL_REGISTER_INTERNAL_CALL(Transform, SetAsFirstSibling)
NEXIL_REGISTER_INTERNAL_CALL(Transform, SetAsLastSibling)
NEXIL_REGISTER_INTERNAL_CALL(Transform, SetSiblingIndex)
NEXIL_REGISTER_INTERNAL_CALL(Transform, GetSiblingIndex)
NEXIL_REGISTER_INTERNAL_CALL(Transform, Find)
NEXIL_REGISTER_INTERNAL_CALL(Transform, INTERNAL_get_lossyScale)
NEXIL_REGISTER_INTERNAL_CALL(Transform, IsChildOf)
NEXIL_REGISTER_INTERNAL_CALL(Transform, get_hasChanged)
NEXIL_REGISTER_INTERNAL_CALL(Transform, set_hasChanged)
NEXIL_REGISTER_INTERNAL_CALL(Transform, GetChild)
} // namespace

void RegisterTransformBindings()
{
    Register_Transform_INTERNAL_GetPositionLayout();
    Register_Transform_INTERNAL_SetBoundPosition();
    Register_Transform_INTERNAL_BoundPositionChanged();
    Register_Transform_INTERNAL_get_position();
    Register_Transform_INTERNAL_set_position();
    Register_Transform_INTERNAL_get_localPosition();
    Register_Transform_INTERNAL_set_localPosition();
    Register_Transform_INTERNAL_get_localEulerAngles();
    Register_Transform_INTERNAL_set_localEulerAngles();
    Register_Transform_INTERNAL_get_rotation();
    Register_Transform_INTERNAL_set_rotation();
    Register_Transform_INTERNAL_get_localRotation();
    Register_Transform_INTERNAL_set_localRotation();
    Register_Transform_INTERNAL_get_localScale();
    Register_Transform_INTERNAL_set_localScale();
    Register_Transform_get_parent();
    Register_Transform_set_parent();
    Register_Transform_INTERNAL_get_worldToLocalMatrix();
    Register_Transform_INTERNAL_get_localToWorldMatrix();
    Register_Transform_INTERNAL_CALL_RotateAroundInternal();
    Register_Transform_INTERNAL_CALL_RotateAround();
    Register_Transform_INTERNAL_CALL_RotateAroundLocal();
    Register_Transform_INTERNAL_CALL_LookAt();
    Register_Transform_INTERNAL_CALL_TransformDirection();
    Register_Transform_INTERNAL_CALL_InverseTransformDirection();
    Register_Transform_INTERNAL_CALL_TransformPoint();
    Register_Transform_INTERNAL_CALL_GrowByRectCorners();
    Register_Transform_INTERNAL_CALL_ScalePlaneBoxAndGrow();
    Register_Transform_INTERNAL_CALL_MeasureCellsAndGrow();
    Register_Transform_INTERNAL_CALL_InverseTransformPoint();
    Register_Transform_get_root();
    Register_Transform_get_childCount();
    Register_Transform_GetChildCount();
    Register_Transform_DetachChildren();
    Register_Transform_SetAsFirstSibling();
    Register_Transform_SetAsLastSibling();
    Register_Transform_SetSiblingIndex();
    Register_Transform_GetSiblingIndex();
    Register_Transform_Find();
    Register_Transform_INTERNAL_get_lossyScale();
    Register_Transform_IsChildOf();
    Register_Transform_get_hasChanged();
    Register_Transform_set_hasChanged();
    Register_Transform_GetChild();
}
