#pragma once

class Object;

// What a network view synchronises of a legacy Animation component: per
// state whether it plays, its time and its weight, in state order.
class IAnimationStateNetworkProvider
{
public:
    struct NetworkState
    {
        bool enabled = false;
        float time = 0.0f;
        float weight = 0.0f;
    };

    // 0 for an object that is no Animation component.
    virtual int GetNetworkStateCount(Object& animation) = 0;
    // False (out untouched) for an index without a state.
    virtual bool GetNetworkState(Object& animation, int index, NetworkState& out) = 0;
    // An index without a state is ignored.
    virtual void SetNetworkState(Object& animation, int index, const NetworkState& state) = 0;

protected:
    ~IAnimationStateNetworkProvider() = default;
};

// The animation module's provider over its Animation components.
IAnimationStateNetworkProvider& GetAnimationStateNetworkProvider();
