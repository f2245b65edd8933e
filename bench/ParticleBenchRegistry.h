#pragma once

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/MessageHandler.h"

// The object registry with the particle system's classes (no game objects,
// no renderers), made once for the process.
inline void EnsureParticleRegistry()
{
    static const bool ready = [] {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
        ParticleSystem::ClassRegistrationStub();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        return true;
    }();
    (void)ready;
}
