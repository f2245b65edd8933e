/*
 * Decides whether a script field is serialized and as which kind. ShouldSerializeField judges the
 * field by its attributes, type, depth, name and access; ChooseScriptFieldKind maps its type to a
 * kind after unwrapping one level of array or list. The two are independent: an accepted field can
 * still come out as None. Both compare against the class table in info.types, which must be set,
 * while single entries of it may be null and then match nothing.
 */
#include "Runtime/Mono/ScriptFieldKind.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>

#include <cstring>

namespace
{
constexpr uint32_t kRejectedFieldAttributes = 0xB0; // static, init-only, not-serialized
constexpr uint32_t kSerializableTypeFlag = 0x2000;
constexpr uint32_t kAbstractTypeFlag = 0x80;
constexpr uint32_t kInterfaceTypeFlag = 0x20;

// A null on either side gives false; without that test two nulls would compare as equal.
// Interfaces are not followed.
bool IsSameOrSubclass(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass != nullptr && base != nullptr && (klass == base || mono_class_is_subclass_of(klass, base, false));
}

bool ClassHasAttributeOf(ScriptingClassPtr klass, ScriptingClassPtr attribute)
{
    return attribute != nullptr && ClassHasAttribute(klass, attribute);
}

// The tests run from the most specific to the most general. Listed engine types, composites and
// engine objects are caught before the nested-class test, so one that is marked serializable is
// still not stored field by field. A 64-bit integer field matches none of the tests and gives
// None.
ScriptFieldKind KindOfClass(const FieldSerializationInfo& info, ScriptingClassPtr klass, int typeCode)
{
    const EngineScriptingTypes& t = *info.types;
    switch (typeCode)
    {
    case MONO_TYPE_BOOLEAN: return ScriptFieldKind::Bool;
    case MONO_TYPE_U1: return ScriptFieldKind::Byte;
    case MONO_TYPE_I4: return ScriptFieldKind::Int;
    case MONO_TYPE_R4: return ScriptFieldKind::Float;
    case MONO_TYPE_R8: return ScriptFieldKind::Double;
    case MONO_TYPE_STRING: return ScriptFieldKind::String;
    default: break;
    }
    if (klass == nullptr)
        return ScriptFieldKind::None;
    const std::pair<ScriptingClassPtr, ScriptFieldKind> byIdentity[] = {
        {t.vector3, ScriptFieldKind::Vector3},       {t.vector2, ScriptFieldKind::Vector2},
        {t.vector4, ScriptFieldKind::Vector4},       {t.rect, ScriptFieldKind::Rect},
        {t.quaternion, ScriptFieldKind::Quaternion}, {t.matrix4x4, ScriptFieldKind::Matrix4x4},
        {t.bounds, ScriptFieldKind::Bounds},         {t.color, ScriptFieldKind::Color},
        {t.color32, ScriptFieldKind::Color32},       {t.layerMask, ScriptFieldKind::LayerMask},
    };
    for (const auto& [candidate, kind] : byIdentity)
    {
        if (candidate != nullptr && candidate == klass)
            return kind;
    }
    // An enum field has the value type code, so the switch above lets it through and its
    // underlying type decides. Only int and byte enums map to a number kind.
    if (mono_class_is_enum(klass))
    {
        const int baseType = mono_type_get_type(mono_class_enum_basetype(klass));
        if (baseType == MONO_TYPE_I4)
            return ScriptFieldKind::Int;
        if (baseType == MONO_TYPE_U1)
            return ScriptFieldKind::Byte;
        // The runtime allocates this name, so it has to be freed, and only after the message holds
        // a copy.
        char* typeName = mono_type_get_name(mono_class_get_type(klass));
        const std::string message =
            FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName, info.name,
                         mono_class_get_name(mono_field_get_parent(info.field)));
        mono_free(typeName);
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
    }
    else
    {
        const std::pair<ScriptingClassPtr, ScriptFieldKind> composites[] = {
            {t.animationCurve, ScriptFieldKind::AnimationCurve},
            {t.gradient, ScriptFieldKind::Gradient},
            {t.rectOffset, ScriptFieldKind::RectOffset},
            {t.guiStyle, ScriptFieldKind::GUIStyle},
        };
        for (const auto& [candidate, kind] : composites)
        {
            if (candidate != nullptr && candidate == klass)
                return kind;
        }
        if (typeCode == MONO_TYPE_CLASS && IsSameOrSubclass(klass, t.engineObject))
            return ScriptFieldKind::ObjectReference;
    }
    if ((typeCode == MONO_TYPE_VALUETYPE || typeCode == MONO_TYPE_CLASS) && IsSerializableNestedClass(klass))
        return ScriptFieldKind::NestedClass;
    return ScriptFieldKind::None;
}
} // namespace

// The sizes also serve as strides in managed arrays and as copy lengths in ReadPlainValue, so they
// must match the managed layout too. Color32 is four bytes, Color four floats.
int PlainDataByteSize(ScriptFieldKind kind)
{
    switch (kind)
    {
    case ScriptFieldKind::Bool:
    case ScriptFieldKind::Byte: return 1;
    case ScriptFieldKind::Int:
    case ScriptFieldKind::Float:
    case ScriptFieldKind::Color32:
    case ScriptFieldKind::LayerMask: return 4;
    case ScriptFieldKind::Double:
    case ScriptFieldKind::Vector2: return 8;
    case ScriptFieldKind::Vector3: return 12;
    case ScriptFieldKind::Vector4:
    case ScriptFieldKind::Rect:
    case ScriptFieldKind::Quaternion:
    case ScriptFieldKind::Color: return 16;
    case ScriptFieldKind::Bounds: return 24;
    case ScriptFieldKind::Matrix4x4: return 64;
    default: return 0;
    }
}

bool IsScriptRootClass(ScriptingClassPtr klass, const EngineScriptingTypes& types)
{
    return klass == nullptr || klass == types.monoBehaviour || klass == types.scriptableObject ||
           klass == types.systemObject || klass == mono_get_object_class();
}

bool IsArrayOrList(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    return mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_SZARRAY || IsGenericList(klass);
}

// For a list the answer comes from the type of its items array: for a list of int that array is
// int[], so the result is int. Null when there is no items field.
ScriptingClassPtr GetArrayOrListElementClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    if (mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_SZARRAY)
        return mono_class_get_element_class(klass);
    ScriptingFieldPtr items = GetListItemsField(klass);
    return items != nullptr ? mono_class_get_element_class(GetScriptingFieldClass(items)) : nullptr;
}

bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = mono_class_get_flags(klass);
    if ((flags & kSerializableTypeFlag) == 0 || (flags & kAbstractTypeFlag) != 0 || (flags & kInterfaceTypeFlag) != 0)
        return false;
    const int typeCode = mono_type_get_type(mono_class_get_type(klass));
    if (typeCode == MONO_TYPE_VAR || typeCode == MONO_TYPE_MVAR)
        return false;
    ScriptingImagePtr image = mono_class_get_image(klass);
    // Serializable types of the core library, such as DateTime, are refused; the class must come
    // from an image the MonoManager knows.
    if (image == mono_get_corlib())
        return false;
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && manager->GetImageIndex(image) >= 0;
}

bool ShouldSerializeField(ScriptingClassPtr declaringClass, int depth, FieldSerializationInfo& info)
{
    info.metaFlags = kScriptFieldMetaFlags;
    if ((info.attributes & kRejectedFieldAttributes) != 0)
        return false;
    const EngineScriptingTypes& types = *info.types;
    if (info.typeCode == MONO_TYPE_CLASS)
    {
        if (IsSameOrSubclass(info.fieldClass, types.multicastDelegate))
            return false;
        // A class with a field of its own type, such as a Node with a Node next, would nest
        // without end. Engine objects are stored as references and may do so. A cycle through an
        // array or a second class passes here and is stopped by the depth test.
        if (info.fieldClass == declaringClass && !IsSameOrSubclass(info.fieldClass, types.engineObject))
            return false;
    }
    // At depth 8 class and array fields are dropped, while numbers, strings and structs still
    // pass.
    if (depth >= kMaxScriptFieldDepth && (info.typeCode == MONO_TYPE_CLASS || IsArrayOrList(info.fieldClass)))
        return false;
    if (info.name == nullptr || std::strchr(info.name, '.') != nullptr)
        return false;
    // From here on a single yes is enough: public access, the attribute on the declaring class, or
    // the one on the field itself.
    if (IsPublicFieldAccess(info.attributes))
        return true;
    if (ClassHasAttributeOf(declaringClass, types.serializePrivateVariables))
        return true;
    return types.serializeField != nullptr && FieldHasAttribute(declaringClass, info.field, types.serializeField);
}

// For a Vector3[] the choice holds kind Vector3, isArray true and the Vector3 class. Arrays of
// arrays and lists of lists keep the default None. An array of an unsupported element returns
// isArray true with kind None, so the kind is what tells whether there is anything to store.
ScriptFieldChoice ChooseScriptFieldKind(const FieldSerializationInfo& info)
{
    ScriptFieldChoice choice;
    if (IsArrayOrList(info.fieldClass))
    {
        ScriptingClassPtr element = GetArrayOrListElementClass(info.fieldClass);
        if (element == nullptr || IsArrayOrList(element))
            return choice;
        const int elementCode = mono_type_get_type(mono_class_get_type(element));
        // The element of an array of arrays is itself an array type: not a kind.
        if (elementCode == MONO_TYPE_ARRAY || elementCode == MONO_TYPE_SZARRAY)
            return choice;
        choice.kind = KindOfClass(info, element, elementCode);
        choice.isArray = true;
        choice.klass = element;
        choice.typeCode = elementCode;
        return choice;
    }
    choice.kind = KindOfClass(info, info.fieldClass, info.typeCode);
    choice.klass = info.fieldClass;
    choice.typeCode = info.typeCode;
    return choice;
}

// A null class leaves the name part empty.
std::string MakePPtrTypeName(ScriptingClassPtr klass)
{
    std::string name = "PPtr<$";
    name += klass != nullptr ? mono_class_get_name(klass) : "";
    name += '>';
    return name;
}
