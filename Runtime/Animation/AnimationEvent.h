#pragma once

#include "Runtime/objects/PPtr.h"

#include <string>

class AnimationState;
class Component;
class Object;

// A named script call placed at a time on a clip. When playback passes the
// time, every script of the animated game object that has a method of that
// name is called with at most one argument taken from the event.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    // Stored and kept; firing does not look at it.
    int messageOptions = 0;
    // Runtime only: the state firing the event, set only during the call.
    AnimationState* stateSender = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// The text logged for a script method whose parameters an event cannot supply.
extern const char* const kAnimationEventSignatureError;

// Calls the event's method on every script of target's game object, in
// component order, disabled scripts included; scripts without a live
// instance or without the method are skipped. False, calling nothing, when
// the game object is not active. The call sees a copy of the event, so a
// handler that edits the clip's events cannot pull the record from under it;
// immediate destruction of objects is refused while a handler runs.
bool FireAnimationEvent(const AnimationEvent& event, AnimationState* sender, Component& target);
