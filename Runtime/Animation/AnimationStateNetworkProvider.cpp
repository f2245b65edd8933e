/*
 * Reads and writes the enabled flag, time and weight of an Animation component's states by index.
 * A call first checks the object's class and then looks up the state, so a foreign object or an
 * index without a state ends it with no effect. The provider holds no data of its own; one shared
 * instance serves all callers.
 */
#include "Runtime/Animation/AnimationStateNetworkProvider.h"

#include "Runtime/Animation/Animation.h"

namespace
{
class AnimationStateNetworkProvider final : public IAnimationStateNetworkProvider
{
public:
    int GetNetworkStateCount(Object& object) override
    {
        Animation* animation = AsAnimation(object);
        return animation != nullptr ? animation->GetStateCount() : 0;
    }

    bool GetNetworkState(Object& object, int index, NetworkState& out) override
    {
        Animation* animation = AsAnimation(object);
        const AnimationState* state = animation != nullptr ? animation->GetStateAtIndex(index) : nullptr;
        if (state == nullptr)
            return false;
        out.enabled = state->IsEnabled();
        out.time = float(state->GetTime());
        out.weight = state->GetWeight();
        return true;
    }

    void SetNetworkState(Object& object, int index, const NetworkState& in) override
    {
        Animation* animation = AsAnimation(object);
        AnimationState* state = animation != nullptr ? animation->GetStateAtIndex(index) : nullptr;
        if (state == nullptr)
            return;
        state->SetEnabled(in.enabled);
        state->SetTime(in.time);
        // Sets the current weight alone: the target weight and a running fade stay as they are.
        state->SetWeight(in.weight);
    }

private:
    static Animation* AsAnimation(Object& object)
    {
        // static_cast checks nothing itself, so the class ID has to be compared first.
        return object.GetClassID() == Animation::kClassID ? static_cast<Animation*>(&object) : nullptr;
    }
};

AnimationStateNetworkProvider s_Provider;
} // namespace

IAnimationStateNetworkProvider& GetAnimationStateNetworkProvider()
{
    return s_Provider;
}
