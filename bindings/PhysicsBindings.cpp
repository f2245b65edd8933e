// Natives of NexilEngine.Physics: the closest ray hit, all ray hits and the
// sphere check against the 3D colliders whose layer is in the mask. A
// direction is normalised here; one too short for that hits nothing.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastHitScripting.h"

#include <mono/metadata/object.h>

namespace
{
constexpr float kMinimumDirectionLength = 0.00001f;

// False (and nothing written) for a direction not longer than the minimum, NaN included.
bool UnitDirection(const Vector3f& direction, Vector3f& unit)
{
    const float length = Magnitude(direction);
    if (!(length > kMinimumDirectionLength))
        return false;
    unit = direction / length;
    return true;
}

// The hit record's collider is null unless something was hit; its other
// fields are left as they were on a miss.
MonoBoolean Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, void* hitInfo,
                                                   float distance, int layerMask)
{
    const ScriptingRaycastHitLayout* layout = GetScriptingRaycastHitLayout();
    if (layout == nullptr)
        return 0;
    ClearRaycastHitCollider(*layout, hitInfo);
    Vector3f unit;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit hit;
    if (manager == nullptr || !UnitDirection(*direction, unit) ||
        !manager->Raycast(*origin, unit, distance, layerMask, hit))
        return 0;
    WriteRaycastHitToScripting(*layout, hitInfo, hit);
    return 1;
}

// In the order the physics engine reports the hits, not by distance.
MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance,
                                            int layerMask)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    Vector3f unit;
    if (manager == nullptr || !UnitDirection(*direction, unit))
        return PhysicsManager::RaycastAllToScripting({});
    return PhysicsManager::RaycastAllToScripting(manager->RaycastAll(*origin, unit, distance, layerMask));
}

MonoBoolean Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int layerMask)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->CheckSphere(*position, radius, layerMask) ? 1 : 0;
}

NEXIL_REGISTER_INTERNAL_CALL(Physics, INTERNAL_CALL_Internal_Raycast)
NEXIL_REGISTER_INTERNAL_CALL(Physics, INTERNAL_CALL_RaycastAll)
NEXIL_REGISTER_INTERNAL_CALL(Physics, INTERNAL_CALL_CheckSphere)
} // namespace

void RegisterPhysicsBindings()
{
    Register_Physics_INTERNAL_CALL_Internal_Raycast();
    Register_Physics_INTERNAL_CALL_RaycastAll();
    Register_Physics_INTERNAL_CALL_CheckSphere();
}
