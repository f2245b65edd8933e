#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/Animation/motive/ValueArray.h"

#include <cstdint>
#include <string>

// A compiled animator controller: its layers in evaluation order, the state
// machines they play, and the parameters with their defaults. One
// relocatable blob, owned by its controller asset.
namespace motive
{
// A layer whose state machine index has all bits set plays nothing.
constexpr uint32_t kNoStateMachine = 0xFFFFFFFFu;
constexpr int32_t kAdditiveLayer = 1;

// How much a layer writes each transform, by the transform's path hash.
struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    OffsetArray<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_Data, "m_Data", transfer);
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    // Which motion set of the state machine the layer plays: 0 for the layer
    // that owns it, higher for layers synced to it.
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPartMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    // 1 additive, anything else override.
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferBlobPointer(m_SkeletonMask, "m_SkeletonMask", transfer);
        transfer.Transfer(m_Binding, "m_Binding");
        // The stored name keeps its cast, as stored type trees have it.
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ControllerConstant
{
    OffsetArray<OffsetPtr<LayerConstant>> m_LayerArray;
    OffsetArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    // The parameters: their IDs, kinds and indices, and their default values.
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(m_LayerArray, "m_LayerArray", transfer);
        TransferBlobArray(m_StateMachineArray, "m_StateMachineArray", transfer);
        TransferBlobPointer(m_Values, "m_Values", transfer);
        TransferBlobPointer(m_DefaultValues, "m_DefaultValues", transfer);
    }
};

// Everything a controller's evaluation indexes without a check: every layer
// plays a state machine it has (or none) in one of its motion sets; every
// state machine holds together and has no more motion sets than there are
// layers to play them; the parameters are numbered within their
// kinds and the defaults hold a value for each. An empty text when it holds
// together, else what is wrong with it.
std::string ValidateControllerConstant(const ControllerConstant& constant);

// Controllers made at run time, where no asset provides one (a controller of
// one layer that samples a single clip). The controller points at the given
// layers, state machines, parameters and defaults, and numbers the clip slots
// of every state's leaves for the motion set each layer plays, running across
// the layers in order, so that layers sharing a state machine get runs of
// their own. Null (having freed what it made) when the allocator runs out.
ControllerConstant* CreateControllerConstant(uint32_t layerCount, LayerConstant* const* layers,
                                             uint32_t stateMachineCount, StateMachineConstant* const* stateMachines,
                                             ValueArrayConstant* values, ValueArray* defaultValues,
                                             memory::Allocator& allocator);
// Frees the two pointer arrays and the record; the parts it points at are the caller's.
void DestroyControllerConstant(ControllerConstant* constant, memory::Allocator& allocator);
// A layer playing the motion set of the state machine: no body or skeleton
// mask, override blending, the IK pass on. Binding and weight are the caller's.
LayerConstant* CreateLayerConstant(uint32_t stateMachineIndex, uint32_t motionSetIndex, memory::Allocator& allocator);

// The older stored names of the controller constant's fields.
void RegisterControllerConstantRenames();
} // namespace motive
