#pragma once

#include "Runtime/objects/Component.h"

// The component on a tree's game object: each time its mesh renderer is
// about to be drawn, it hands the wind blowing at the renderer's bounds to
// the renderer's shader as "_Wind" (the force in the tree's own space, the
// turbulence as it is). It keeps no state and stores nothing of its own.
class Tree : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(Tree, Component, 193, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Tree(MemoryLabel label, ObjectCreationMode mode);
    ~Tree() override;

    static void ClassRegistrationStub();
    // Registers the "OnWillRenderObject" handler.
    static void InitializeClass();
    static void CleanupClass() {}

    // Replaces every custom property of the game object's MeshRenderer (class
    // 23 exactly; any other renderer is left alone) with "_Wind".
    void OnWillRenderObject();
};

template <class TransferFunction> void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
