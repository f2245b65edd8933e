#pragma once

#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The scene classes, the real particle system with its renderer and a time
// manager on a clock the test moves (Frame); no physics, no culling scene.
class ParticleSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Clock = 100.0;
        SetMonotonicClock(&ReadClock);
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterSceneBaseClassCallbacks();
        ParticleSystem::ClassRegistrationStub();
        Renderer::ClassRegistrationStub();
        ParticleSystemRenderer::ClassRegistrationStub();
        TimeManager::ClassRegistrationStub();
        RegisterExtraClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        CreateComponentRuleTables();
        InitializeManagerTable();
        time = static_cast<TimeManager*>(
            Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kTimeManager, time);
        time->ResetTime();
        ResetRandomSeedCounter();
    }
    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kTimeManager, nullptr);
        DeleteAllLiveObjects();
        SetPersistentStore(nullptr);
        m_Store.reset();
        if (!m_LevelFolder.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_LevelFolder, ignored);
        }
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
        SetMonotonicClock(nullptr);
        ResetRandomSeedCounter();
        ASSERT_TRUE(ParticleSystem::GetPlayingSystems().empty());
    }

    // Enters the class callbacks of more engine classes, before all classes are registered.
    virtual void RegisterExtraClasses() {}

    // A quality settings manager of one level with the frame's collision ray
    // budget (its class registered by RegisterExtraClasses); the test empties
    // the manager's slot before it ends.
    void SetRaycastBudget(int budget)
    {
        auto* quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        QualitySetting level;
        level.particleRaycastBudget = budget;
        quality->SetLevels({level});
        SetManagerInSlot(ManagerContext::kQualitySettings, quality);
    }


    // One frame of the time manager after the clock moved by the seconds
    // (the first two frames after a reset keep their nominal steps).
    void Frame(double seconds)
    {
        s_Clock += seconds;
        time->Update();
    }

    // Every object but the time manager.
    void DeleteSceneObjects()
    {
        std::vector<Object*> live;
        Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
        ObjectRegistryLock lock;
        for (Object* object : live)
            if (object != time)
                Object::DeleteObject(object);
    }

    // One frame of the particle update as the player loop runs it.
    void ParticleFrame(double seconds)
    {
        Frame(seconds);
        ParticleSystem::BeginUpdateAll();
        ParticleSystem::EndUpdateAll();
    }

    // A level file in a fresh folder holding the objects, with local IDs in
    // their order, then the scene's objects deleted; the folder goes with the test.
    std::string WriteLevel(const std::vector<Object*>& objects)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-particles-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_LevelFolder = pattern;
        const std::string path = m_LevelFolder + "/level0";
        SerializedFileWriter writer;
        for (std::size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, std::int64_t(i + 1));
        for (std::size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(std::int64_t(i + 1), *objects[i]);
        EXPECT_TRUE(writer.WriteToFile(path));
        DeleteSceneObjects();
        return path;
    }

    // Loads the level as the loader integrates an additive scene.
    void LoadLevel(const std::string& path)
    {
        m_Store = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Store.get());
        ASSERT_EQ(m_Store->LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr), 0);
        AwakeAfterLoadQueue queue(kMemTempAlloc);
        m_Store->ExtractThreadedObjects(queue);
        IntegrateAdditiveScene(path, queue);
    }

    static double ReadClock() { return s_Clock; }
    static inline double s_Clock = 0.0;
    TimeManager* time = nullptr;
    std::unique_ptr<PathNamePersistentManager> m_Store;
    std::string m_LevelFolder;

    // An active game object with a transform, a particle system (which plays
    // on awake unless the settings say otherwise) and the renderer the system
    // adds for itself.
    ParticleSystem* NewSystem(const char* name = "Particles")
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        EXPECT_NE(gameObject, nullptr);
        std::string error;
        auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
        EXPECT_NE(system, nullptr) << error;
        return system;
    }

    // A stopped system with a plain constant setup: no shape, rate 0, no bursts.
    ParticleSystem* NewQuietSystem()
    {
        ParticleSystem* system = NewSystem();
        system->Stop();
        system->Clear(true);
        system->GetShapeModule().enabled = false;
        system->GetEmissionModule().rate.SetScalar(0.0f);
        return system;
    }
};
