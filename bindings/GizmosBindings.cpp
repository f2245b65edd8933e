// Natives of NexilEngine.Gizmos: editor drawing, which the player accepts and ignores.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

namespace
{
void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}
void Gizmos_INTERNAL_set_color(const ColorRGBAf*) {}
void Gizmos_INTERNAL_set_matrix(const Matrix4x4f*) {}
void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f*, float, float, float, float) {}

NEXIL_REGISTER_INTERNAL_CALL(Gizmos, INTERNAL_CALL_DrawLine)
NEXIL_REGISTER_INTERNAL_CALL(Gizmos, INTERNAL_CALL_DrawWireCube)
NEXIL_REGISTER_INTERNAL_CALL(Gizmos, INTERNAL_set_color)
NEXIL_REGISTER_INTERNAL_CALL(Gizmos, INTERNAL_set_matrix)
NEXIL_REGISTER_INTERNAL_CALL(Gizmos, INTERNAL_CALL_DrawFrustum)
} // namespace

void RegisterGizmosBindings()
{
    Register_Gizmos_INTERNAL_CALL_DrawLine();
    Register_Gizmos_INTERNAL_CALL_DrawWireCube();
    Register_Gizmos_INTERNAL_set_color();
    Register_Gizmos_INTERNAL_set_matrix();
    Register_Gizmos_INTERNAL_CALL_DrawFrustum();
}
