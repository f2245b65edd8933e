#pragma once

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>
#include <string>

// The kind of one serialized script field, or the element kind of an array field.
enum class ScriptFieldKind : uint8_t
{
    Bool,
    Byte,
    Int,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    Quaternion,
    Matrix4x4,
    Bounds,
    Color,
    Color32,
    LayerMask,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle,
    ObjectReference,
    NestedClass,
    None,
};
constexpr int kScriptFieldKindCount = int(ScriptFieldKind::None);

// Meta flags every script field node carries, and the extra bit of Bool fields.
constexpr uint32_t kScriptFieldMetaFlags = 0x800;
constexpr uint32_t kScriptBoolFieldMetaFlags = 0x100;
// Nested classes, arrays and class-typed fields stop at this depth.
constexpr int kMaxScriptFieldDepth = 8;

// The stored byte size of a plain-data kind (numbers, vectors, colours,
// matrices, bounds, masks); 0 for the others.
int PlainDataByteSize(ScriptFieldKind kind);
inline bool IsPlainDataKind(ScriptFieldKind kind)
{
    return PlainDataByteSize(kind) != 0;
}

// One field while a class is examined.
struct FieldSerializationInfo
{
    ScriptingFieldPtr field = nullptr;
    const char* name = nullptr;
    MonoType* type = nullptr;
    int typeCode = 0;
    // For an array type, the array class.
    ScriptingClassPtr fieldClass = nullptr;
    uint32_t attributes = 0;
    uint32_t metaFlags = 0;
    // 0 for the script class and its bases; one more per nested class or element class above.
    int depth = 0;
    const EngineScriptingTypes* types = nullptr;
};

// What ChooseScriptFieldKind settled: a single kind, or an array of an element kind.
struct ScriptFieldChoice
{
    ScriptFieldKind kind = ScriptFieldKind::None;
    bool isArray = false;
    // The element class of an array, else the field class.
    ScriptingClassPtr klass = nullptr;
    // The runtime type code of that class's own type.
    int typeCode = 0;
};

// Whether the field of the class being walked is serialized; sets the record's meta flags.
bool ShouldSerializeField(ScriptingClassPtr declaringClass, int depth, FieldSerializationInfo& info);
// A single-dimension array, or the core library's List`1.
bool IsArrayOrList(ScriptingClassPtr klass);
bool IsSerializableNestedClass(ScriptingClassPtr klass);
// The element class of an array class or of a generic list (its items array's).
ScriptingClassPtr GetArrayOrListElementClass(ScriptingClassPtr klass);
// Logs the unsupported-enum error each time it meets such an enum.
ScriptFieldChoice ChooseScriptFieldKind(const FieldSerializationInfo& info);
// "PPtr<$Name>" with the class's simple name.
std::string MakePPtrTypeName(ScriptingClassPtr klass);
// The classes whose own fields are never visited: the script roots.
bool IsScriptRootClass(ScriptingClassPtr klass, const EngineScriptingTypes& types);
