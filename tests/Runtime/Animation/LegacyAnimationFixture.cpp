#include "tests/Runtime/Animation/LegacyAnimationFixture.h"

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnimatedDial)

namespace
{
// These live at file level because the time source and the message callback are plain functions
// with no access to the fixture. SetUp resets both, so no test sees another's values.
double s_Now = 0.0;
int s_TransformMessages = 0;

double ReadNow()
{
    return s_Now;
}

// The frame number stays at 1 however far the clock moves.
int ReadFrame()
{
    return 1;
}

// Counts each delivery and ignores the receiver, so all dials add to the same total.
void CountTransformChanged(Object*, int, MessageData&)
{
    ++s_TransformMessages;
}
} // namespace

void LegacyAnimationFixture::SetUp()
{
    m_Log = std::make_unique<LogCapture>();
    s_Now = 0.0;
    s_TransformMessages = 0;
    SetGameTimeSource({&ReadNow, &ReadFrame});
    InitializeObjectRegistry();
    CreateNameConversionTables();
    // The textures are left to tests that bring the material classes.
    RegisterStandInClassCallbacksExcept({Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID,
                                         MeshFilter::kClassID, SkinnedMeshRenderer::kClassID, kTextureClassID,
                                         kTexture2DClassID});
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
    SkinnedMeshRenderer::ClassRegistrationStub();
    RegisterAnimationClasses();
    Object::RegisterClassCallbacks(AnimatedDial::kClassID, &AnimatedDial::RegisterClass, nullptr, nullptr, nullptr);
    // This hook has to run before RegisterAllClasses, so that extra classes are registered and
    // initialised along with the others.
    RegisterExtraClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    MessageHandler::RegisterMessageCallback(AnimatedDial::kClassID, kOnTransformChanged, &CountTransformChanged,
                                            MessageIdentifier::kIntParameter);
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    CreateAnimationBindingCache();
    CreateAnimationBinder();
}

void LegacyAnimationFixture::TearDown()
{
    // Takes things down roughly in reverse. The binder and its cache go first, then the live
    // objects, while their classes and the message handler are still there to serve them.
    DestroyAnimationBinder();
    DestroyAnimationBindingCache();
    DeleteAllLiveObjects();
    SetPersistentStore(nullptr);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
    // Drops the pointers to this file's clock, so later code no longer reads a finished test's
    // time.
    SetGameTimeSource(GameTimeSource());
    // The log capture was created first and goes last, so it spans the whole of set-up and
    // tear-down.
    m_Log.reset();
}

// Moves the clock and nothing else; no animation is updated until AdvanceTo is called.
void LegacyAnimationFixture::SetTime(double seconds)
{
    s_Now = seconds;
}

double LegacyAnimationFixture::Now()
{
    return s_Now;
}

int LegacyAnimationFixture::TransformMessages()
{
    return s_TransformMessages;
}

// Attaches the transform before linking it to the parent, and activates the object only once it
// has its place in the hierarchy. A parent passed in must have a transform already.
GameObject* LegacyAnimationFixture::NewGameObject(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject->AttachComponent(*transform);
    if (parent != nullptr)
        transform->SetParent(parent->GetTransform(), kSetParentDefault);
    gameObject->Activate();
    return gameObject;
}

AnimatedDial* LegacyAnimationFixture::AddDial(GameObject& gameObject)
{
    auto* dial = static_cast<AnimatedDial*>(
        Object::Produce(AnimatedDial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject.AttachComponent(*dial);
    // Forgets the awakes caused by creating and attaching, so a test sees only those that come
    // later.
    dial->awakeModes.clear();
    return dial;
}

MeshRenderer* LegacyAnimationFixture::AddRenderer(GameObject& gameObject)
{
    auto* renderer = static_cast<MeshRenderer*>(
        Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    gameObject.AttachComponent(*renderer);
    return renderer;
}

AnimationClip* LegacyAnimationFixture::NewClip(const char* name, int wrapMode)
{
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    return clip;
}

// Builds a curve that runs straight from point to point by giving each key the slope of the
// segment on either side. For (0, 0), (1, 2), (3, 2) the middle key gets an incoming slope of 2
// and an outgoing slope of 0. Points must be in ascending time with no two times equal, because
// the slope divides by the time between them.
AnimationCurve LegacyAnimationFixture::Linear(std::initializer_list<std::pair<float, float>> points)
{
    AnimationCurve curve;
    std::vector<std::pair<float, float>> list(points);
    for (size_t i = 0; i < list.size(); ++i)
    {
        Keyframe key(list[i].first, list[i].second);
        // The first and last keys stand in for their missing neighbour, which makes the slope on
        // the outer side 0.
        const size_t before = i > 0 ? i - 1 : i;
        const size_t after = i + 1 < list.size() ? i + 1 : i;
        const auto slope = [&](size_t a, size_t b)
        { return a == b ? 0.0f : (list[b].second - list[a].second) / (list[b].first - list[a].first); };
        key.inSlope = slope(before, i);
        key.outSlope = slope(i, after);
        curve.AddKey(key);
    }
    return curve;
}

void LegacyAnimationFixture::SetCurve(AnimationClip& clip, const char* path, int classID, const char* property,
                                      const AnimationCurve& curve)
{
    clip.SetCurve(path, classID, PPtr<MonoScript>(), property, &curve);
}

Animation* LegacyAnimationFixture::AddAnimation(GameObject& gameObject, std::initializer_list<AnimationClip*> clips,
                                                AnimationClip* defaultClip)
{
    auto* animation = static_cast<Animation*>(
        Object::Produce(Animation::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    std::vector<PPtr<AnimationClip>> list;
    for (AnimationClip* clip : clips)
        list.emplace_back(clip);
    // The clips and the default clip are in place before the component is attached and awakened,
    // so the awake already finds them.
    animation->SetClips(list);
    animation->SetClip(PPtr<AnimationClip>(defaultClip));
    gameObject.AttachComponent(*animation);
    animation->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return animation;
}

void LegacyAnimationFixture::AdvanceTo(double seconds)
{
    // The clock moves first, so code that reads the time during the update gets the same value
    // that is passed to it. However large the jump, UpdateList is called once.
    SetTime(seconds);
    GetAnimationManager()->UpdateList(false, seconds);
}
