/*
 * Brings the engine up in a fixed order: the rendering context, the host with its script
 * assemblies and extra classes, the managers in their slots, and last the rendering. A failed
 * context or host returns null before any manager is set.
 */
#include "bench/UIKitBenchScene.h"

#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/game/support/GameTestRendering.h"
#include "tests/support/enginehost/EngineHost.h"

#include <cstdio>
#include <string>

MonoImage* StartUIKitBenchScene(const char* benchmarkAssemblyPath, bool withPhysics)
{
    if (!MakeGameTestRenderingContext())
    {
        std::fprintf(stderr, "no headless OpenGL ES context\n");
        return nullptr;
    }
    const std::string assembly = GetLastPathNameComponent(benchmarkAssemblyPath);
    // The order counts: the benchmark's assembly is third, index 2, which the ScriptImage call at
    // the end asks for.
    EngineHostOptions options({"Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", assembly});
    options.registerExtraClasses = [withPhysics]
    {
        TimeManager::ClassRegistrationStub();
        RegisterGameTestRenderingClasses();
        // Keep in step with the second withPhysics block, which makes managers by these classes'
        // IDs.
        if (withPhysics)
        {
            RegisterPhysicsClasses();
            InputManager::ClassRegistrationStub();
        }
    };
    // Static, so the host is not destroyed when this function returns.
    static EngineHost s_Host;
    if (!s_Host.Start(options))
        return nullptr;
    SetManagerInSlot(ManagerContext::kTimeManager, EngineHost::NewLooseObject(TimeManager::kClassID));
    if (withPhysics)
    {
        Object* physics = EngineHost::NewLooseObject(PhysicsManager::kClassID);
        SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
        physics->AwakeAfterLoad(0);
        // The pointer the ray casts follow.
        SetManagerInSlot(ManagerContext::kInputManager, EngineHost::NewLooseObject(InputManager::kClassID));
    }
    StartGameTestRendering();
    return s_Host.ScriptImage(2);
}
