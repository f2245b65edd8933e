/*
 * Builds the managed collision object that a script receives from a native contact record. One
 * record serves both colliders: its sideA flag tells which of them is listening, and the converter
 * swaps the parties and turns the vectors to suit. AddCollision2DScripting puts ConvertHook into
 * the MonoBehaviour hooks, so contact records reach the converter as a plain integer.
 */
#include "Runtime/Physics2D/Collision2DScripting.h"

#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <mono/metadata/class.h>

#include <algorithm>
#include <vector>

namespace
{
// The integer is the address of a ContactRecord2D, which must stay alive for the length of the
// call.
MonoObject* ConvertHook(uintptr_t value)
{
    return ConvertCollision2DToScripting(*reinterpret_cast<const ContactRecord2D*>(value));
}
} // namespace

MonoObject* ConvertCollision2DToScripting(const ContactRecord2D& report)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const EngineScriptingTypes& types = manager->GetCommonClasses();
    // Without the manager or either managed class the result is null, so callers must expect it.
    if (types.collision2D == nullptr || types.contactPoint2D == nullptr)
        return nullptr;
    MonoObject* collision = NewScriptingObject(types.collision2D);
    if (collision == nullptr)
        return nullptr;

    // Side A hears about B, with the normal and the velocity turned round.
    const bool sideA = report.sideA;
    Rigidbody2D* otherBody = sideA ? report.rigidbodyB : report.rigidbodyA;
    Collider2D* otherCollider = sideA ? report.colliderB : report.colliderA;
    Collider2D* ownCollider = sideA ? report.colliderA : report.colliderB;
    // A record normal of (0, 1) is handed to side A as (0, -1) and to side B unchanged; the
    // relative velocity follows the same rule.
    const float sign = sideA ? -1.0f : 1.0f;
    Vector2f relativeVelocity = report.relativeVelocity * sign;
    const Vector2f normal = report.normal * sign;

    const int count = report.pointCount;
    MonoArray* contacts = CreateScriptingArray(types.contactPoint2D, count);
    // Contact points are value types, stored in the array without object headers. Each is put
    // together in a native buffer of the unboxed size and then copied into its slot.
    const int elementSize = mono_class_value_size(types.contactPoint2D, nullptr);
    std::vector<char> element(size_t(elementSize > 0 ? elementSize : 0));
    MonoObject* otherWrapper = GetScriptingWrapper(otherCollider);
    MonoObject* ownWrapper = GetScriptingWrapper(ownCollider);
    for (int i = 0; i < count; ++i)
    {
        // The buffer is used again for each point, so it is cleared first: a field not set below
        // reads as zero, not as a leftover.
        std::fill(element.begin(), element.end(), 0);
        SetUnboxedFieldByName(types.contactPoint2D, element.data(), "m_Point", &report.points[i], sizeof(Vector2f));
        SetUnboxedFieldByName(types.contactPoint2D, element.data(), "m_Normal", &normal, sizeof(Vector2f));
        // Seen from the listener, m_Collider is the other party's collider and m_OtherCollider is
        // its own.
        SetUnboxedFieldByName(types.contactPoint2D, element.data(), "m_Collider", &otherWrapper, sizeof(MonoObject*));
        SetUnboxedFieldByName(types.contactPoint2D, element.data(), "m_OtherCollider", &ownWrapper,
                              sizeof(MonoObject*));
        // The copy tells the collector about the two references.
        mono_gc_wbarrier_value_copy(mono_array_addr_with_size(contacts, elementSize, i), element.data(), 1,
                                    types.contactPoint2D);
    }
    SetScriptingFieldByName(collision, "m_Rigidbody", GetScriptingWrapper(otherBody));
    SetScriptingFieldByName(collision, "m_Collider", otherWrapper);
    SetScriptingFieldByName(collision, "m_Contacts", contacts);
    SetScriptingFieldByName(collision, "m_RelativeVelocity", &relativeVelocity);
    return collision;
}

void AddCollision2DScripting(MonoBehaviourHooks& hooks)
{
    hooks.convertCollision2D = &ConvertHook;
}
