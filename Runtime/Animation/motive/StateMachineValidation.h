#pragma once

#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/StateMachine.h"

#include <string>

// Blend trees and state machines come from asset files and are evaluated in
// place without checks, so every index and count they hold is checked once,
// when their asset is read. Each check answers an empty text when the record
// holds together, else what is wrong with it.
namespace motive
{
// Every node is there; every child comes after its node, within the tree,
// and has one parent; a 1D node has one ascending, finite threshold per
// child; a 2D node has one position per child and, for the band methods, the
// n x n pair arrays and one neighbour list per child naming children.
std::string ValidateBlendTree(const BlendTreeConstant& tree);

// Every state and transition is there; the default state and every
// destination are states; every state has the machine's motion sets, each
// tree index names one of its trees or none, and every tree holds together.
std::string ValidateStateMachine(const StateMachineConstant& stateMachine);
} // namespace motive
