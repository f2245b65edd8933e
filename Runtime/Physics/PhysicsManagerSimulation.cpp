// The manager's part of the frame: the step and its write-back, the
// interpolation between steps, the paused step and the cloth scenes.
#include "Runtime/Physics/PhysicsManager.h"

#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float kMinimumAngularSpeed = 1e-5f;
constexpr float kMinimumQuaternionLength = 1e-5f;

// Lets the step run without a time manager, at the default length.
float FixedTimestep()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : TimeManager::kDefaultFixedTimestep;
}

// One cloth scene's step of the frame, on a worker: the scene and its cloths alone.
struct ClothSceneJob
{
    // Workers get a pointer to this struct, so it must stay in place until the group has been
    // waited for. Gravity and times are copied in, which spares the worker from reading the
    // manager.
    KitScene* scene;
    float frameTime;
    float fixedStep;
    Vector3f gravity;
};

// The frame time must be above 0 because it divides here; UpdateClothScenes makes no job
// otherwise.
void* StepClothScene(void* data)
{
    const ClothSceneJob& job = *static_cast<const ClothSceneJob*>(data);
    // Stepped once a frame by the frame time, with the accelerations meant
    // for fixed steps scaled to it.
    const float scale = job.fixedStep / job.frameTime;
    // Example: a fixed step of 0.02 and a frame of 0.01 give a scale of 2, so gravity adds 9.81 *
    // 2 * 0.01 = 0.1962 to the speed, as much as one fixed step would. It is computed from the
    // job's gravity each time, so the scale does not build up.
    job.scene->SetGravity(job.gravity * scale);
    for (int i = 0; i < job.scene->GetClothCount(); ++i)
    {
        KitCloth* cloth = job.scene->GetCloth(i);
        cloth->SetExternalAcceleration(cloth->GetExternalAcceleration() * scale);
    }
    job.scene->Simulate(job.frameTime);
    job.scene->FlushStream();
    job.scene->FetchResults(true);
    for (int i = 0; i < job.scene->GetClothCount(); ++i)
    {
        // The user data must be null or point to an Object. Owners of other classes are skipped,
        // since the write-back exists on SkinnedCloth.
        auto* owner = static_cast<Object*>(job.scene->GetCloth(i)->GetUserData());
        if (owner != nullptr && Object::IsDerivedFromClassID(owner->GetClassID(), SkinnedCloth::kClassID))
            static_cast<SkinnedCloth*>(owner)->WriteBackSkinnedBuffers();
    }
    return nullptr;
}

// Covers the bodies' own class, which SetTransformMessagesEnabled leaves out because it switches
// the collider classes. Does nothing without a message handler.
void SetRigidbodyTransformMessages(bool enabled)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    if (handler != nullptr && Rigidbody::kClassID < handler->GetClassCount())
        handler->GetSupportBit(Rigidbody::kClassID, kOnTransformChanged.messageID).Assign(enabled ? 1 : 0);
}
} // namespace

// Builds the turn about the axis w by the angle speed * elapsed and applies it on the left of the
// rotation, so w is taken in world axes. With w = (0, 2, 0) and elapsed 0.01 the half angle is
// 0.01 and the turn is about (0, 0.01, 0, 0.99995).
Quaternionf PhysicsManager::ExtrapolateRotation(const Quaternionf& rotation, const Vector3f& w, float elapsed)
{
    const float speed = Magnitude(w);
    // Also keeps the division by speed below away from zero.
    if (speed <= kMinimumAngularSpeed)
        return rotation;
    const float halfAngle = elapsed * speed * 0.5f;
    const float s = std::sin(halfAngle) / speed;
    Quaternionf delta(w.x * s, w.y * s, w.z * s, std::cos(halfAngle));
    const float length = Magnitude(delta);
    delta = length < kMinimumQuaternionLength ? Quaternionf::identity() : delta / length;
    return delta * rotation;
}

// With a step of 0.02, 0.005 elapsed gives 0.25 and 0.03 gives 1.5, cut to 1. A step of 0 gives
// NaN for 0 elapsed, hence 0, and infinity for a positive time, hence 1.
float PhysicsManager::InterpolationFactor(float elapsed, float fixedStep)
{
    const float t = elapsed / fixedStep;
    // NaN fails the test and gives 0, as a negative value does.
    return t >= 0.0f ? std::fmin(t, 1.0f) : 0.0f;
}

void PhysicsManager::SimulateStep()
{
    KitScene* scene = GetScene();
    if (scene == nullptr)
        return;
    // Must come before Simulate: afterwards the actor holds its new pose and the start of the
    // interpolation would be lost.
    for (auto* node = m_InterpolationList.first(); node != nullptr; node = m_InterpolationList.next(node))
    {
        InterpolationRecord& record = *node->GetOwner();
        // A teleported body takes part again from this step on, with a previous pose read after
        // the teleport.
        record.skip = 0;
        // Mode 1 blends from the previous pose; mode 2 extrapolates from the current pose and
        // needs none.
        if (record.body->GetInterpolation() == 1)
            record.body->GetActor()->GetGlobalPose(record.previousPosition, record.previousRotation);
    }
    GetHoldingScene()->FlushCaches();
    scene->Simulate(FixedTimestep());
    scene->FlushStream();
    scene->FetchResults(true);

    // The poses written back come from the kit, so the colliders need not be told to move their
    // shapes. The messages are on again before ProcessMessages, so Transform changes made by its
    // receivers do reach the colliders.
    SetTransformMessagesEnabled(false);
    WriteBackBodies();
    SetTransformMessagesEnabled(true);
    ProcessMessages();
}

void PhysicsManager::WriteBackBodies()
{
    // Parents before children: a child's world pose is set after its parent has moved.
    for (IntrusiveList<Rigidbody>& list : m_DepthLists)
    {
        for (auto* node = list.first(); node != nullptr;)
        {
            // Fetched before the body is handled, because a receiver of the velocity message may
            // take this body out of the list.
            auto* next = list.next(node);
            Rigidbody& body = *node->GetOwner();
            KitActor& actor = *body.GetActor();
            // A sleeping actor has not moved, so its Transform is left untouched and no velocity
            // message is sent.
            if (!actor.IsSleeping() && !body.IsKinematicMoved())
            {
                GameObject* gameObject = body.GetGameObject();
                Vector3f position;
                Quaternionf rotation;
                actor.GetGlobalPose(position, rotation);
                gameObject->GetTransform()->SetPositionAndRotation(position, rotation);
                if (gameObject->WillHandleMessage(kOnDidVelocityChange))
                {
                    Vector3f velocity = actor.GetLinearVelocity();
                    MessageData data;
                    data.type = MessageIdentifier::kVelocityParameter;
                    // The message carries the address of a local, so a receiver may use it only
                    // while SendMessageAny runs.
                    data.data = reinterpret_cast<uintptr_t>(&velocity);
                    gameObject->SendMessageAny(kOnDidVelocityChange, data);
                }
            }
            node = next;
        }
    }
}

// Shows bodies between steps by moving their Transforms alone; the actors keep their simulated
// poses. Both message switches are off meanwhile, so that neither colliders nor bodies take a
// display pose for a real move.
void PhysicsManager::InterpolateBodies()
{
    if (GetSDK() == nullptr)
        return;
    SetTransformMessagesEnabled(false);
    SetRigidbodyTransformMessages(false);

    const TimeManager* time = GetTimeManagerPtr();
    // Time since the last fixed step. Extrapolation uses it as it is, while interpolation uses the
    // factor t limited to 0..1.
    const float elapsed = time != nullptr ? float(time->GetCurTime()) - float(time->GetFixedTime()) : 0.0f;
    const float t = InterpolationFactor(elapsed, FixedTimestep());
    for (auto* node = m_InterpolationList.first(); node != nullptr; node = m_InterpolationList.next(node))
    {
        const InterpolationRecord& record = *node->GetOwner();
        const KitActor& actor = *record.body->GetActor();
        if (record.skip != 0 || actor.IsSleeping())
            continue;
        Vector3f position;
        Quaternionf rotation;
        actor.GetGlobalPose(position, rotation);
        if (record.body->GetInterpolation() == 2)
        {
            // Example: at speed 10 and 0.005 elapsed the body is shown 0.05 ahead of its simulated
            // position.
            position = position + elapsed * actor.GetLinearVelocity();
            rotation = ExtrapolateRotation(rotation, actor.GetAngularVelocity(), elapsed);
        }
        else
        {
            // The shown pose trails the simulation by up to one step: from 1 to 2 with t = 0.25 it
            // is 0.25 * 2 + 0.75 * 1 = 1.25.
            position = t * position + (1.0f - t) * record.previousPosition;
            rotation = QuaternionSlerp(record.previousRotation, rotation, t);
        }
        record.body->GetGameObject()->GetTransform()->SetPositionAndRotation(position, rotation);
    }

    SetTransformMessagesEnabled(true);
    SetRigidbodyTransformMessages(true);
}

// Undoes InterpolateBodies by putting the simulated pose back into the Transform. The setter
// without notification makes the message switches unnecessary here. Sleeping bodies are passed
// over, as they are there.
void PhysicsManager::RestoreInterpolatedPoses()
{
    if (GetSDK() == nullptr)
        return;
    for (auto* node = m_InterpolationList.first(); node != nullptr; node = m_InterpolationList.next(node))
    {
        const InterpolationRecord& record = *node->GetOwner();
        const KitActor& actor = *record.body->GetActor();
        if (actor.IsSleeping())
            continue;
        Vector3f position;
        Quaternionf rotation;
        actor.GetGlobalPose(position, rotation);
        record.body->GetGameObject()->GetTransform()->SetPositionAndRotationWithoutNotification(position, rotation);
    }
}

// A step of zero length advances no motion, so no poses are written back, but the contact messages
// are still delivered.
void PhysicsManager::UpdateWhenTimeStopped()
{
    KitScene* scene = GetScene();
    if (scene == nullptr)
        return;
    scene->Simulate(0.0f);
    scene->FlushCaches();
    scene->FlushStream();
    scene->FetchResults(true);
    ProcessMessages();
}

void PhysicsManager::UpdateClothScenes()
{
    if (GetSDK() == nullptr)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A running average that dampens spikes: at 0.02, a frame of 0.12 gives 0.0012 + 0.0198 =
    // 0.021. While the average is 0 the frame time is taken whole, so it need not climb slowly
    // from zero.
    m_SmoothedFrameTime = m_SmoothedFrameTime == 0.0f ? delta : 0.01f * delta + 0.99f * m_SmoothedFrameTime;
    if (GetClothSceneArraySize() == 0)
        return;
    const SkinnedClothHooks& hooks = GetSkinnedClothHooks();
    // Filled by the first hook and handed to the second, so the same list spans the simulation.
    std::vector<Component*> skinned;
    if (hooks.skinClothMeshes != nullptr)
        hooks.skinClothMeshes(skinned);
    std::vector<ClothSceneJob> jobs;
    jobs.reserve(size_t(GetClothSceneArraySize()));
    for (int i = 0; i < GetClothSceneArraySize(); ++i)
    {
        KitScene* scene = GetClothSceneOfSlot(i);
        if (scene == nullptr)
            continue;
        // The slot becomes null and GetClothScene can fill it again later. This is done before any
        // job is submitted, so no worker is using the scene.
        if (scene->GetClothCount() == 0)
            ReleaseEmptyClothScene(i);
        else if (m_SmoothedFrameTime > 0.0f)
            jobs.push_back(ClothSceneJob{scene, m_SmoothedFrameTime, FixedTimestep(), m_Gravity});
    }
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr && !jobs.empty() ? scheduler->BeginGroup(int(jobs.size())) : -1;
    // Runs the scene on this thread when there is no scheduler or the job is refused, so each
    // listed scene is stepped once either way.
    for (ClothSceneJob& job : jobs)
        if (group < 0 || !scheduler->SubmitJob(group, &StepClothScene, &job, nullptr))
            StepClothScene(&job);
    // The workers point into the local jobs vector, and the finishing hook follows the write-back
    // of the cloths, so neither may go on before the group is done.
    if (group >= 0)
        scheduler->WaitForGroup(group);
    if (hooks.finishClothSkinning != nullptr)
        hooks.finishClothSkinning(skinned);
}
