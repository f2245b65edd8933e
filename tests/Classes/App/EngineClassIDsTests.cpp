#include "Classes/App/PlayerModules.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/Object.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Every number the table of class IDs gives is the one its class declares:
// a class whose ID changed, or a constant given another class's number, stops
// the build here. The world particle collider (76) and the sprite renderer
// (212) are named by number for components this engine does not build.
#define NEXIL_NAMED_CLASSES(X)                                                                                         \
    X(ParticleAnimator)                                                                                                \
    X(Camera) X(Material) X(MeshRenderer) X(Renderer) X(ParticleRenderer) X(Texture) X(Texture2D) X(MeshFilter)        \
        X(Mesh) X(Rigidbody2D) X(Collider2D) X(Rigidbody) X(Collider) X(MeshCollider) X(BoxCollider)                   \
            X(MeshParticleEmitter) X(ParticleEmitter) X(Cubemap) X(Animator) X(TextMesh) X(Animation) X(MonoBehaviour) \
                X(MonoScript) X(CapsuleCollider) X(SkinnedMeshRenderer) X(RaycastCollider) X(AssetBundle)              \
                    X(ResourceManager) X(TerrainData) X(SubstanceArchive) X(ProceduralMaterial) X(ProceduralTexture)   \
                        X(ParticleSystemRenderer) X(Canvas) X(RectTransform)

#define NEXIL_CHECK_CLASS_ID(ClassName) static_assert(k##ClassName##ClassID == ClassName::kClassID, #ClassName);
NEXIL_NAMED_CLASSES(NEXIL_CHECK_CLASS_ID)
#undef NEXIL_CHECK_CLASS_ID

struct NamedClassID
{
    const char* name;
    int classID;
};

#define NEXIL_NAMED_CLASS_ID(ClassName) {#ClassName, k##ClassName##ClassID},
constexpr NamedClassID kNamedClassIDs[] = {NEXIL_NAMED_CLASSES(NEXIL_NAMED_CLASS_ID)};
#undef NEXIL_NAMED_CLASS_ID
#undef NEXIL_NAMED_CLASSES

// The player's classes register under the names the table gives them, so a
// stored file's class ID finds the class the code means by the constant.
TEST(EngineClassIDsTest, EveryNamedClassID_IsTheIDItsClassRegistersUnderItsName)
{
    InitializeObjectRegistry();
    RegisterPlayerClasses();
    Object::RegisterAllClasses();
    int registered = 0;
    for (const NamedClassID& entry : kNamedClassIDs)
    {
        SCOPED_TRACE(entry.name);
        if (Object::GetClassInfo(entry.classID) == nullptr)
            continue;
        ++registered;
        EXPECT_EQ(Object::ClassIDToString(entry.classID), std::string(entry.name));
        EXPECT_EQ(Object::StringToClassID(entry.name), entry.classID);
    }
    EXPECT_GT(registered, 0);
    CleanupObjectRegistry();
}
} // namespace
