/*
 * Plays legacy animation clips on a game object by keeping a state for each usable clip and a
 * clone for each queued request. Play, fade and queue calls only change states and the queue;
 * UpdateAnimation then advances time, starts queue entries that are due, samples the pose and
 * destroys states marked for removal. States are built lazily from the clip list, and work for the
 * next sample collects in m_DirtyMask. While m_WalkDepth is above zero, RemoveState marks a state
 * instead of deleting it. The manager link follows the enabled, active and visible conditions
 * tested in AddToManager.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <limits>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Animation)

namespace
{
// Fades of this length or shorter switch weights at once instead of ramping them.
constexpr float kMinimumFade = 0.001f;
constexpr int kAwakePlayModes = 1 | 4 | 8;
const char* const kQueuedCloneSuffix = " - Queued Clone";

// Registered on renderers only, which is what makes the cast of the sender valid. The function and
// the component pointer are passed again to remove the registration, so both must match those
// given when it was added.
void RendererEventCallback(void* userData, Object* sender, int eventKind)
{
    static_cast<Animation*>(userData)->OnRendererEvent(*static_cast<Renderer*>(sender), eventKind);
}

// The play mode is tested as a bit, so with kStopAllLayers set the layer no longer matters.
bool OnLayerOrAll(const AnimationState& state, int layer, int playMode)
{
    return (playMode & Animation::kStopAllLayers) != 0 || state.GetLayer() == layer;
}
} // namespace

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animation::~Animation()
{
    UnhookBoundTargets();
    // Renderers hold this component's address as callback data, so the callbacks must come off
    // before the component is gone.
    ClearCullingRenderers();
    DestroyAllStates();
    m_BoundCurves.clear();
    m_Queue.clear();
    m_Animations.clear();
    m_SyncLayers.clear();
    m_ManagerNode.RemoveFromList();
}

void Animation::InitializeClass()
{
    AnimationClip::SetClipChangedCallback(&AnimationState::OnClipChanged);
    CreateAnimationManager();
    RegisterFieldNameConversion("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldNameConversion("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    AnimationClip::SetClipChangedCallback(nullptr);
    DestroyAnimationManager();
}

// ---- States ----

AnimationClip* Animation::CheckLegacyClip(AnimationClip* clip)
{
    // Null passes through without a warning; callers test the result and so treat a null clip and
    // a rejected one alike.
    if (clip == nullptr || clip->GetAnimationType() == AnimationClip::kLegacy)
        return clip;
    const std::string message =
        FormatString("The AnimationClip '%s' used by the Animation component '%s' must be marked "
                     "as Legacy.",
                     clip->GetName(), GetName());
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, clip->GetInstanceID());
    return nullptr;
}

AnimationState* Animation::NewState(const std::string& name, AnimationClip* clip)
{
    auto* state = new AnimationState();
    // The clip's own wrap mode wins; the component's is used only when there is no clip or the
    // clip says kWrapDefault.
    const int wrapMode = clip != nullptr && clip->GetWrapMode() != kWrapDefault ? clip->GetWrapMode() : m_WrapMode;
    state->Init(name, clip, GetGameTime(), wrapMode, false);
    // From here the list owns the state; DestroyStateAt and DestroyAllStates delete it.
    m_States.push_back(state);
    return state;
}

// Does nothing once any state exists, so later changes to the clip list must update the states
// themselves, as AddClip and RemoveClip do.
void Animation::BuildAnimationStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    DestroyAllStates();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = CheckLegacyClip(reference);
        if (clip != nullptr)
            NewState(clip->GetName(), clip);
    }
    // AddToManager turns away an unseen component unless it is set to kAlwaysAnimate, so
    // visibility is settled first.
    if (m_CullingType == kBasedOnRenderers)
        RecomputeCullingRenderers();
    m_DirtyMask |= AnimationState::kDirtyRebind;
    AddToManager();
}

bool Animation::HasState(const AnimationState& state) const
{
    return std::find(m_States.begin(), m_States.end(), &state) != m_States.end();
}

AnimationState* Animation::GetState(const std::string& name)
{
    BuildAnimationStates();
    // Marked states are passed over, so a replaced state that still awaits deletion cannot hide
    // its successor of the same name.
    for (AnimationState* state : m_States)
        if (!state->IsMarkedForRemoval() && state->GetName() == name)
            return state;
    return nullptr;
}

int Animation::GetStateCount()
{
    BuildAnimationStates();
    return int(m_States.size());
}

// Counts in the same list as GetStateCount, which includes queued clones and states awaiting
// deletion. An index outside the list gives null.
AnimationState* Animation::GetStateAtIndex(int index)
{
    BuildAnimationStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)] : nullptr;
}

// Outside a walk the state is deleted at once and the pointer is dead on return. During one,
// UpdateAnimation still holds indices and pointers into the list, so the state is only stopped and
// marked; the sweep that ends the outermost update destroys marked states that are no longer
// enabled.
void Animation::RemoveState(AnimationState* state)
{
    const auto found = std::find(m_States.begin(), m_States.end(), state);
    if (found == m_States.end())
        return;
    if (m_WalkDepth > 0)
    {
        // Nothing queued may name a state that goes.
        m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                     [state](const QueuedAnimation& entry) { return entry.state == state; }),
                      m_Queue.end());
        state->Stop();
        state->MarkForRemoval();
        return;
    }
    DestroyStateAt(size_t(found - m_States.begin()));
}

// Removes each raw pointer to the state before deleting it: queue entries, the active array and
// the curves that clones borrow from it. The whole active array is emptied, and the sort bit asks
// for it to be put in order again.
void Animation::DestroyStateAt(size_t index)
{
    AnimationState* state = m_States[index];
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                 [state](const QueuedAnimation& entry) { return entry.state == state; }),
                  m_Queue.end());
    // Clones that share this state's curves lose them until the next rebind.
    for (AnimationState* other : m_States)
        if (other != state && !other->OwnsCurves() && other->GetCurves() == state->GetCurves())
            other->ReleaseCurves();
    m_States.erase(m_States.begin() + std::ptrdiff_t(index));
    delete state;
    m_DirtyMask |= AnimationState::kDirtySort;
    m_ActiveStateCount = 0;
    std::fill(std::begin(m_ActiveStates), std::end(m_ActiveStates), nullptr);
}

// Queue entries point at states in the list, so the queue goes first. There is no check of
// m_WalkDepth here: this must not run while the states are being walked.
void Animation::DestroyAllStates()
{
    m_Queue.clear();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_ActiveStateCount = 0;
    std::fill(std::begin(m_ActiveStates), std::end(m_ActiveStates), nullptr);
}

void Animation::LogNotFound(const std::string& name) const
{
    const std::string message = FormatString(
        "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation "
        "clip with the name '%s' or call this function only for existing animations.",
        name.c_str(), name.c_str());
    ErrorStringObject(message.c_str(), GetInstanceID());
}

void Animation::LogNotAttached(const std::string& name) const
{
    const std::string message = FormatString(
        "The animation state %s could not be played because it is not attached to the animation component!\n"
        "You have to provide an animation state that is attached to the same animation component.",
        name.c_str());
    ErrorStringObject(message.c_str(), GetInstanceID());
}

// ---- Playing ----

bool Animation::Play(const std::string& name, int playMode)
{
    // The result is true in both cases; an unknown name shows only in the log.
    if (playMode == kQueueBehind)
        PlayQueued(name, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    return true;
}

// Finds the state by its clip rather than its name. The result is false when no default clip is
// set or no live state uses it.
bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation;
    if (clip == nullptr)
        return false;
    BuildAnimationStates();
    for (AnimationState* state : m_States)
    {
        if (state->GetClip() == clip && !state->IsMarkedForRemoval())
        {
            PlayState(*state, playMode);
            return true;
        }
    }
    LogString("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__, kLogModeLog,
              GetInstanceID());
    return false;
}

void Animation::PlayState(AnimationState& state, int playMode)
{
    if (playMode == kQueueBehind)
        QueueCrossFadeState(state, 0.0f, kCompleteOthers, kStopSameLayer);
    else
        CrossFadeState(state, 0.0f, playMode, true);
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    if (AnimationState* state = GetState(name))
        CrossFadeState(*state, fadeLength, playMode, true);
    else
        LogNotFound(name);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    if (AnimationState* state = GetState(name))
        BlendState(*state, targetWeight, fadeLength);
    else
        LogNotFound(name);
}

// Brings one state to full weight and takes the others in scope to zero, where scope is the
// state's layer or, with kStopAllLayers, the whole list. For example, a fade of 0.3 ramps both
// sides over 0.3, while a fade of 0 sets weight 1 at once and stops the others. ProcessQueue
// passes false for clearQueue so that entries still waiting survive the start of an earlier one.
void Animation::CrossFadeState(AnimationState& state, float fadeLength, int playMode, bool clearQueue)
{
    const int layer = state.GetLayer();
    bool attached = false;
    for (AnimationState* other : m_States)
    {
        if (!OnLayerOrAll(*other, layer, playMode))
            continue;
        if (other == &state)
        {
            attached = true;
            state.SetEnabled(true);
            if (fadeLength > kMinimumFade)
                state.SetWeightTarget(1.0f, fadeLength, false);
            else
                state.SetWeightImmediate(1.0f, false);
            state.SetFadeOutLength(fadeLength);
        }
        else if (fadeLength > kMinimumFade)
        {
            other->SetWeightTarget(0.0f, fadeLength, true);
        }
        else
        {
            other->Stop();
            other->SetWeight(0.0f);
        }
    }

    if (clearQueue)
    {
        // The index advances only past entries that stay, since an erase moves the next entry into
        // the same place. The dropped clones remain in m_States, marked, until an update or the
        // next CloneState deletes them.
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* clone = m_Queue[i].state;
            if (!OnLayerOrAll(*clone, layer, playMode))
            {
                ++i;
                continue;
            }
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
            clone->Stop();
            clone->SetAutoCleanup(true);
            clone->MarkForRemoval();
        }
    }

    if (!attached && !HasState(state))
        LogNotAttached(state.GetName());
}

// Leaves the weights of the other states alone, unlike a cross-fade, and refuses a state of
// another component before changing anything.
void Animation::BlendState(AnimationState& state, float targetWeight, float fadeLength)
{
    if (!HasState(state))
    {
        LogNotAttached(state.GetName());
        return;
    }
    state.SetEnabled(true);
    state.SetWeightTarget(targetWeight, fadeLength, false);
    state.SetFadeOutLength(fadeLength);
}

// The returned clone belongs to this component, which deletes it once it is marked for removal, so
// callers must not delete it.
AnimationState* Animation::PlayQueued(const std::string& name, float fadeLength, int queueMode, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(name);
        return nullptr;
    }
    return QueueCrossFadeState(*state, fadeLength, queueMode, playMode);
}

// Plays a clone so that the original state can go on playing undisturbed. With kCompleteOthers the
// clone waits in the queue; otherwise it is cross-faded in now, which also drops waiting entries
// in the play mode's scope.
AnimationState* Animation::QueueCrossFadeState(AnimationState& state, float fadeLength, int queueMode, int playMode)
{
    AnimationState* clone = CloneState(state);
    if (clone == nullptr)
    {
        LogNotAttached(state.GetName());
        return nullptr;
    }
    clone->SetAutoCleanup(true);
    if (queueMode != kCompleteOthers)
        CrossFadeState(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::CloneState(AnimationState& state)
{
    BuildAnimationStates();
    if (!HasState(state))
        return nullptr;
    // Clones dropped earlier go before a new one comes, so repeated queueing
    // and stopping keeps the list short even without updates in between.
    if (m_WalkDepth == 0)
    {
        // Runs backwards so that an erase does not shift entries still to be visited. The state
        // being cloned is spared even when marked, because it is read below.
        for (size_t i = m_States.size(); i-- > 0;)
            if (m_States[i] != &state && m_States[i]->IsMarkedForRemoval())
                DestroyStateAt(i);
    }
    auto* clone = new AnimationState();
    clone->Init(state.GetName() + kQueuedCloneSuffix, state.GetClip(), GetGameTime(), state.GetWrapMode(), true);
    // StopByName and IsPlayingByName find the clone through this: a clone of "Walk" is named "Walk
    // - Queued Clone" but still answers to "Walk".
    clone->SetParentName(state.GetName());
    clone->SetLayer(state.GetLayer());
    // The curves stay the original's property; when the original is destroyed, DestroyStateAt
    // makes the clone let go of them.
    clone->ShareCurves(state);
    // Clears whatever the setup above marked, so adding a clone asks for a new sort but not for a
    // rebind.
    clone->ClearDirtyMask();
    m_States.push_back(clone);
    m_DirtyMask |= AnimationState::kDirtySort;
    return clone;
}

// Gives the longest time left among enabled states, on one layer and on all of them. Both are 0
// when nothing is enabled, which lets a waiting entry start at once.
void Animation::ComputeRemainingTimes(int layer, float& onLayer, float& onAllLayers) const
{
    constexpr float kForever = std::numeric_limits<float>::infinity();
    onLayer = 0.0f;
    onAllLayers = 0.0f;
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        const bool sameLayer = state->GetLayer() == layer;
        // A looping state never runs out, so a queue entry with a finite fade waits until that
        // state is stopped.
        if (state->GetWrapMode() >= kWrapLoop)
        {
            onAllLayers = kForever;
            if (sameLayer)
                onLayer = kForever;
            continue;
        }
        const float remaining = state->GetClipRange().second - float(state->GetTime());
        onAllLayers = std::max(onAllLayers, remaining);
        if (sameLayer)
            onLayer = std::max(onLayer, remaining);
    }
}

// Starts each entry whose fade is at least as long as the time left in its scope, so that the fade
// overlaps the end of what is playing. With a state at 1.75 of 2.0, 0.25 remains: an entry with
// fade 0.3 starts now, one with fade 0 waits.
bool Animation::ProcessQueue()
{
    // Computed values begin at 0 and only grow, so a negative number cannot be mistaken for one.
    constexpr float kNotComputed = -1.0f;
    float onLayer = kNotComputed;
    float onAllLayers = kNotComputed;
    int cachedLayer = 0;
    bool started = false;
    for (size_t i = 0; i < m_Queue.size();)
    {
        // A copy, because the entry is erased before its values are used for the cross-fade.
        const QueuedAnimation entry = m_Queue[i];
        const int layer = entry.state->GetLayer();
        const bool allLayers = (entry.playMode & kStopAllLayers) != 0;
        // One walk over the states gives both values; the layer one holds for its layer only.
        const bool computed = allLayers ? onAllLayers != kNotComputed : onLayer != kNotComputed && cachedLayer == layer;
        if (!computed)
        {
            ComputeRemainingTimes(layer, onLayer, onAllLayers);
            cachedLayer = layer;
        }
        const float remaining = allLayers ? onAllLayers : onLayer;
        if (entry.fadeLength >= remaining)
        {
            m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
            CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
            started = true;
            // The start changed which states are enabled, so the cached times no longer hold. Of
            // two entries with fade 0 on one layer, the first starts, its own length then counts
            // as time left, and the second waits.
            onLayer = kNotComputed;
            onAllLayers = kNotComputed;
            continue;
        }
        ++i;
    }
    return started;
}

void Animation::DropQueuedClone(AnimationState& clone)
{
    // The clone would never start: it goes as a cross-fade's dropped clones do.
    clone.Stop();
    clone.SetAutoCleanup(true);
    clone.MarkForRemoval();
}

void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // The queue is emptied before the clones are marked, so no entry is left naming a clone that
    // is about to be destroyed.
    std::vector<QueuedAnimation> dropped;
    dropped.swap(m_Queue);
    for (const QueuedAnimation& entry : dropped)
        DropQueuedClone(*entry.state);
}

// Reaches the named state, the clones already started from it and those still queued.
void Animation::StopByName(const std::string& name)
{
    for (AnimationState* state : m_States)
        if (state->GetName() == name || (state->IsClone() && state->GetParentName() == name))
            state->Stop();
    for (size_t i = 0; i < m_Queue.size();)
    {
        AnimationState* clone = m_Queue[i].state;
        if (clone->GetParentName() != name)
        {
            ++i;
            continue;
        }
        m_Queue.erase(m_Queue.begin() + std::ptrdiff_t(i));
        DropQueuedClone(*clone);
    }
}

void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0f);
}

// With no states built there is nothing to rewind, and the early return keeps GetState from
// building them and logging clip warnings just for this.
void Animation::RewindByName(const std::string& name)
{
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0f);
}

// Looks at enabled flags only and does not build the states, so the answer is false before
// anything has been built.
bool Animation::IsPlaying()
{
    return std::any_of(m_States.begin(), m_States.end(),
                       [](const AnimationState* state) { return state->IsEnabled(); });
}

bool Animation::IsPlayingByName(const std::string& name)
{
    for (const AnimationState* state : m_States)
    {
        if (!state->IsEnabled())
            continue;
        if (state->GetName() == name || (state->IsClone() && state->GetParentName() == name))
            return true;
    }
    return false;
}

// Writes the pose for the states' present times without advancing them or the queue.
void Animation::Sample()
{
    bool any = false;
    for (AnimationState* state : m_States)
    {
        any = any || state->ShouldSample();
        // Kept apart from the test above, which stops asking once one state needs sampling; the
        // dirty bits must be taken from all of them.
        m_DirtyMask |= state->TakeDirtyMask();
    }
    if (any)
        SampleInternal();
}

// Overrides existing states even where the clip has a wrap mode of its own, which NewState would
// have preferred.
void Animation::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(wrapMode);
}

// ---- Clips ----

void Animation::AddClip(AnimationClip* source, const std::string& name, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    AnimationClip* clip = CheckLegacyClip(source);
    if (clip == nullptr)
        return;
    // Only the two sentinel frames together, without a loop frame, mean the whole clip. The clip
    // itself is then attached if the name matches too; otherwise a copy is made, so the source is
    // never renamed or cut.
    const bool wholeClip = firstFrame == kWholeClipFirstFrame && lastFrame == kWholeClipLastFrame && !addLoopFrame;
    if (!wholeClip && !(clip->GetSampleRate() > 0.0f))
    {
        // Frames mean nothing without a frame rate.
        const std::string message =
            FormatString("The AnimationClip '%s' has no frame rate: its frames %d to %d cannot be "
                         "added.",
                         clip->GetName(), firstFrame, lastFrame);
        ErrorStringObject(message.c_str(), GetInstanceID());
        return;
    }
    if (!wholeClip || name != clip->GetName())
    {
        auto* copy = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        if (copy == nullptr)
            return;
        CopySerialized(*clip, *copy);
        copy->SetName(name.c_str());
        if (!wholeClip)
        {
            copy->ClearCurves();
            const float rate = clip->GetSampleRate();
            // Frames become times by dividing by the sample rate: at 30 frames a second, frames 15
            // to 45 give 0.5 to 1.5.
            CopyClipRange(*clip, *copy, float(firstFrame) / rate, float(lastFrame) / rate, addLoopFrame);
            copy->MarkModified(true);
        }
        clip = copy;
    }

    const auto named = std::find_if(m_Animations.begin(), m_Animations.end(),
                                    [&](const PPtr<AnimationClip>& entry)
                                    {
                                        AnimationClip* existing = entry;
                                        return existing != nullptr && name == existing->GetName();
                                    });
    // A clip with the same name is replaced in its place in the list, so attached names stay
    // distinct on this path.
    if (named != m_Animations.end())
        *named = PPtr<AnimationClip>(clip);
    else
        m_Animations.push_back(PPtr<AnimationClip>(clip));

    // With no states yet, the lazy build will pick the clip up from the list.
    if (m_States.empty())
        return;
    m_DirtyMask |= AnimationState::kDirtyRebind;
    for (AnimationState* state : m_States)
    {
        if (!state->IsMarkedForRemoval() && state->GetName() == name)
        {
            RemoveState(state);
            // Needed as well as sufficient: RemoveState may have erased from the list being
            // iterated.
            break;
        }
    }
    NewState(name, clip);
}

void Animation::RemoveClip(AnimationClip* clip)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [clip](const PPtr<AnimationClip>& entry) {
                                          // A null clip stands for instance ID 0, so passing null
                                          // removes the empty references.
                                          return entry.GetInstanceID() == (clip != nullptr ? clip->GetInstanceID() : 0);
                                      }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    // Walks a copy, since RemoveState can erase from m_States. Clones carry the same clip and go
    // too.
    const States states = m_States;
    for (AnimationState* state : states)
        if (state->GetClip() == clip)
            RemoveState(state);
    m_DirtyMask |= AnimationState::kDirtyRebind;
}

// States are matched by their own name here, not by clip, so queued clones with their suffixed
// names are not matched.
void Animation::RemoveClipByName(const std::string& name)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [&](const PPtr<AnimationClip>& entry)
                                      {
                                          AnimationClip* existing = entry;
                                          return existing != nullptr && name == existing->GetName();
                                      }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    const States states = m_States;
    for (AnimationState* state : states)
        if (state->GetName() == name)
            RemoveState(state);
    m_DirtyMask |= AnimationState::kDirtyRebind;
}

// ---- The update ----

void Animation::ApplySyncLayer(int layer)
{
    // Keeps the states of a layer in step by giving them one weighted average of normalised time
    // and speed. Take weights of 0.5, speeds of 1, lengths 1 and 2 and both times at 0.5: the
    // averages are 0.375 for time and 0.75 for speed, so the first state gets time 0.375 and speed
    // 0.75, the second time 0.75 and speed 1.5.
    float weights = 0.0f;
    float speeds = 0.0f;
    float times = 0.0f;
    for (const AnimationState* state : m_States)
    {
        const float stop = state->GetClipRange().second;
        // A state without a span has no normalised time to share.
        if (!state->IsEnabled() || state->GetLayer() != layer || !(stop > 0.0f))
            continue;
        const float weight = std::max(state->GetWeight(), 0.0f);
        weights += weight;
        speeds += weight * state->GetSpeed() / stop;
        times += weight * float(state->GetTime()) / stop;
    }
    // Too little total weight gives no usable average, and the division below would blow up.
    if (!(weights > AnimationState::kMinimumWeight))
        return;
    for (AnimationState* state : m_States)
    {
        const float stop = state->GetClipRange().second;
        if (!state->IsEnabled() || state->GetLayer() != layer || !(stop > 0.0f))
            continue;
        state->SetSyncedSpeed(speeds / weights * stop);
        state->SetTime(times / weights * stop);
    }
}

void Animation::UpdateAnimation(double globalTime)
{
    // UpdateTime is handed this component and may lead to states being removed; the raised depth
    // makes RemoveState defer the deletion.
    ++m_WalkDepth;
    for (const int layer : m_SyncLayers)
        ApplySyncLayer(layer);

    bool needsSample = false;
    std::vector<AnimationState*> stoppedThisUpdate;
    // Indexed rather than iterated, and with the size read afresh, because states can be appended
    // during the walk.
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && state->UpdateTime(globalTime, *this) && !state->IsMarkedForRemoval())
            stoppedThisUpdate.push_back(state);
        needsSample = needsSample || state->ShouldSample();
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->IsMarkedForRemoval())
        {
            stoppedThisUpdate.erase(std::remove(stoppedThisUpdate.begin(), stoppedThisUpdate.end(), state),
                                    stoppedThisUpdate.end());
            DestroyStateAt(i);
            continue;
        }
        ++i;
    }

    // Runs after the times have advanced, so the time left is current and a clone that starts now
    // is part of this update's sample.
    if (ProcessQueue())
        needsSample = true;

    if (!stoppedThisUpdate.empty())
    {
        // States that ended in this update take part in one more sample, between the begin and end
        // calls, so that their last frame reaches the pose.
        for (AnimationState* state : stoppedThisUpdate)
            state->BeginFinalFrameSample();
        SampleInternal();
        for (AnimationState* state : stoppedThisUpdate)
            state->EndFinalFrameSample();
    }
    else if (needsSample)
    {
        SampleInternal();
    }
    --m_WalkDepth;

    // What event handlers removed while the states were walked goes now.
    if (m_WalkDepth == 0)
    {
        // A nested update, such as one started by SetVisible, leaves this to the outermost one,
        // whose walk still uses the list.
        for (size_t i = m_States.size(); i-- > 0;)
            if (m_States[i]->IsMarkedForRemoval() && !m_States[i]->IsEnabled())
                DestroyStateAt(i);
    }
}

// ---- Manager membership and culling ----

void Animation::AddToManager()
{
    // Unlinks first and links again only if the conditions hold, so calling this also takes out a
    // component that no longer qualifies.
    m_ManagerNode.RemoveFromList();
    AnimationManager* manager = GetAnimationManager();
    GameObject* gameObject = GetGameObject();
    if (manager == nullptr || !GetEnabled() || gameObject == nullptr || !gameObject->IsActive() || m_States.empty())
        return;
    if (!m_Visible && m_CullingType != kAlwaysAnimate)
        return;
    manager->Link(m_ManagerNode, m_AnimatePhysics);
}

void Animation::RemoveFromManager()
{
    m_ManagerNode.RemoveFromList();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // An unlinked component only stores the flag; AddToManager passes it on at the next link.
    if (IsLinked())
        if (AnimationManager* manager = GetAnimationManager())
            manager->Link(m_ManagerNode, m_AnimatePhysics);
}

// Undoes what the old type set up before the new one is stored: the manager link for
// kAlwaysAnimate, the renderer callbacks for kBasedOnRenderers.
void Animation::SetCullingType(int cullingType)
{
    if (m_CullingType == kAlwaysAnimate)
        RemoveFromManager();
    else if (m_CullingType == kBasedOnRenderers)
        ClearCullingRenderers();
    m_CullingType = cullingType == 2 || cullingType == 3 ? int(kBasedOnRenderers) : cullingType;
    // Without states the renderers are not tracked yet; BuildAnimationStates collects them when it
    // makes the first ones.
    if (m_CullingType == kBasedOnRenderers && !m_States.empty())
        RecomputeCullingRenderers();
    else if (m_CullingType == kAlwaysAnimate && !IsLinked())
        AddToManager();
}

void Animation::ClearCullingRenderers()
{
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEventCallback(&RendererEventCallback, this);
    m_CullingRenderers.clear();
}

void Animation::RecomputeCullingRenderers()
{
    ClearCullingRenderers();
    GameObject* gameObject = GetGameObject();
    Transform* root = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    std::vector<Transform*> pending;
    if (root != nullptr)
        pending.push_back(root);
    // Depth first, a parent before its children, children in order.
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (GameObject* owner = transform->GetGameObject())
        {
            if (auto* renderer = static_cast<Renderer*>(owner->QueryComponentDerived(Renderer::kClassID)))
            {
                m_CullingRenderers.push_back(renderer);
                renderer->AddEventCallback(&RendererEventCallback, this);
            }
        }
        // Children are pushed last to first, so the first is popped next: for children A and B the
        // stack gets B, then A, and A's subtree is finished before B.
        for (int i = transform->GetChildCount(); i-- > 0;)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
    UpdateVisibility();
}

// One seen renderer is enough; with no renderers at all the component counts as unseen.
void Animation::UpdateVisibility()
{
    const bool visible = std::any_of(m_CullingRenderers.begin(), m_CullingRenderers.end(),
                                     [](const Renderer* renderer) { return renderer->IsSeenByCamera(); });
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // Must be read before AddToManager, which always unlinks first, or coming into view could not
    // be told from staying linked.
    const bool wasLinked = IsLinked();
    AddToManager();
    // Back in view: the pose is brought up to date before it is drawn.
    if (IsLinked() && !wasLinked)
        UpdateAnimation(GetGameTime());
}

void Animation::OnRendererEvent(Renderer& renderer, int eventKind)
{
    switch (eventKind)
    {
    case kBecameVisibleEvent:
        // No scan is needed here, since one visible renderer decides it; losing one means asking
        // the rest.
        SetVisible(true);
        break;
    case kBecameInvisibleEvent:
        UpdateVisibility();
        break;
    case kWillDestroyEvent:
    {
        const auto found = std::find(m_CullingRenderers.begin(), m_CullingRenderers.end(), &renderer);
        // The dying renderer must leave the list before UpdateVisibility asks each entry. Order
        // does not matter, so the last entry fills the gap.
        if (found != m_CullingRenderers.end())
        {
            *found = m_CullingRenderers.back();
            m_CullingRenderers.pop_back();
        }
        UpdateVisibility();
        break;
    }
    default:
        break;
    }
}

// ---- Object life ----

void Animation::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Callbacks from before the load are dropped first, so none stays registered if the loaded
    // culling type no longer uses renderers.
    ClearCullingRenderers();
    if (m_CullingType == kBasedOnRenderers && !m_States.empty())
        RecomputeCullingRenderers();
    GameObject* gameObject = GetGameObject();
    // Automatic play needs one of the listed awake modes and an active object, and it stops the
    // other states on all layers.
    if (m_PlayAutomatically && (awakeMode & kAwakePlayModes) != 0 && gameObject != nullptr && gameObject->IsActive())
        PlayDefaultAnimation(kStopAllLayers);
}

void Animation::Deactivate(int operation)
{
    // Empties the queue as well, so nothing queued earlier starts when the object becomes active
    // again.
    Stop();
    if (!m_BoundCurves.empty())
    {
        // While the curves are being written (an active-flag curve may have
        // deactivated the object) they are only marked: the next sample rebinds.
        if (m_WalkDepth == 0)
            m_BoundCurves.clear();
        m_DirtyMask |= AnimationState::kDirtyRebind;
    }
    Super::Deactivate(operation);
}
