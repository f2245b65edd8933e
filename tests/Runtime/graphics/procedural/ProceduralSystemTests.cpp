/*
 * Checks the system that moves procedural work between its queues: loading requests, pending input
 * changes, generation jobs and finished jobs. A worker serves loading and generation, and Update
 * uploads the finished jobs; here the tests call RunWorkerStep or Update themselves, or place
 * hand-made jobs in the queues, so a stage can be looked at alone. The queue counts and the fake
 * device's uploads show what a stage consumed. Creation stamps tell the work of the current load
 * from older work, so the order of making materials and advancing the stamp matters.
 */
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/serialize/PersistentManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "tests/Runtime/graphics/procedural/ProceduralTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using System = ProceduralSubstanceSystem;

SubstanceValue Scalar(float value)
{
    SubstanceValue result;
    result.scalar[0] = value;
    return result;
}

class SubstanceSystemTest : public ProceduralTest
{
};

TEST_F(SubstanceSystemTest, WithoutASystem_TheFrameStepDoesNothingAndLogsNothing)
{
    ProceduralMaterial* material = LinkedMaterial();
    // Queued first, so that the missing post and log entry below come from the system's absence
    // and not from an empty queue.
    system->QueueSubstance(material);
    SetSubstanceSystem(nullptr);
    LogCapture log;
    UpdateProceduralTextures();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(system->posts, 0);
    EXPECT_EQ(system->CountJobs(System::kGeneration), 1u);

    // With the system back, the same step runs its Update: the worker is woken.
    SetSubstanceSystem(system.get());
    UpdateProceduralTextures();
    EXPECT_EQ(system->posts, 1);
}

TEST_F(SubstanceSystemTest, PreloadHooks_AdvanceTheStampCountTheWaitAndStepOnlyWhileTheStampHasWork)
{
    LoadingHooks hooks;
    AddProceduralLoading(hooks);
    ASSERT_NE(hooks.proceduralLoadStarted, nullptr);
    ASSERT_NE(hooks.waitForProceduralTextures, nullptr);
    ASSERT_NE(hooks.proceduralPreloadStep, nullptr);

    // Both materials are made before the load starts, so their stamps are older than the one it
    // sets.
    ProceduralMaterial* old = LinkedMaterial();
    ProceduralMaterial* unlinked = NewMaterial(NewPackage("p"), {NewTexture(1)});
    system->QueueLoading(unlinked);
    system->AppendFinished(FinishedJob(old));
    hooks.proceduralLoadStarted();
    EXPECT_EQ(system->GetStamp(), old->m_CreationStamp + 1);
    device.uploads.clear();
    hooks.proceduralPreloadStep(false);
    EXPECT_EQ(system->CountJobs(System::kFinished), 1u) << "nothing of this load: no step";

    // The wait counts what is still to be linked and returns: none of it is this load's.
    LoadProgress progress;
    // 3 already counted plus the one material on the loading queue makes 4; the finished job adds
    // nothing.
    progress.total = 3.0f;
    hooks.waitForProceduralTextures(&progress);
    EXPECT_EQ(progress.total, 4.0f);

    ProceduralMaterial* fresh = LinkedMaterial();
    system->AppendFinished(FinishedJob(fresh));
    system->QueueSubstance(fresh);
    // Now one finished job carries the current stamp, which lets the step run; once running it
    // uploads the old job as well, hence two uploads.
    hooks.proceduralPreloadStep(true);
    EXPECT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(system->CountJobs(System::kGeneration), 0u) << "the stopping step empties generation";

    SetSubstanceSystem(nullptr);
    // Without a system the hooks must do nothing, and the stamp checked last is still the one set
    // by the first load.
    hooks.proceduralLoadStarted();
    hooks.proceduralPreloadStep(false);
    hooks.waitForProceduralTextures(&progress);
    SetSubstanceSystem(system.get());
    EXPECT_EQ(system->GetStamp(), old->m_CreationStamp + 1);
}

TEST_F(SubstanceSystemTest, InputChange_SurvivesOnlyToTheNextUpdateUnlessGenerationIsAsked)
{
    ProceduralMaterial* material = LinkedMaterial({Input("$a", 11)});
    // The two changes to one input share a job, and the later value, 2, replaces the first.
    system->QueueInput(material, "$a", Scalar(1.0f));
    system->QueueInput(material, "$a", Scalar(2.0f));
    ASSERT_EQ(system->CountJobs(System::kPendingInputs), 1u);
    EXPECT_EQ(system->FindJob(System::kPendingInputs, material)->inputs.at("$a").scalar[0], 2.0f);
    // No generation was asked for, so the update throws the pending change away instead of
    // applying it.
    system->Update(0);
    EXPECT_EQ(system->CountJobs(System::kPendingInputs), 0u);
    EXPECT_EQ(system->CountJobs(System::kGeneration), 0u);

    // Asked in the same frame, the change travels with the generation job.
    system->QueueInput(material, "$a", Scalar(3.0f));
    system->QueueSubstance(material);
    system->QueueSubstance(material);
    // Order within the frame doesn't matter: this change comes after the request, yet the single
    // job carries 4 and not 3.
    system->QueueInput(material, "$a", Scalar(4.0f));
    system->Update(0);
    ASSERT_EQ(system->CountJobs(System::kGeneration), 1u);
    EXPECT_EQ(system->CountJobs(System::kPendingInputs), 0u);
    EXPECT_EQ(system->FindJob(System::kGeneration, material)->inputs.at("$a").scalar[0], 4.0f);
    // Not applied to the material until the worker takes the job.
    EXPECT_EQ(material->m_Inputs[0].value.scalar[0], 0.0f);
}

TEST_F(SubstanceSystemTest, InputChange_IsAppliedAtOnceWithoutLinkedDataOrWhileLoading_AndRefusedWhenBroken)
{
    ProceduralMaterial* unlinked = NewMaterial(NewPackage("p"), {NewTexture(1)}, {Input("$a", 11)});
    // With no linked data there is no kit to send the change to, so it goes straight into the
    // material.
    system->QueueInput(unlinked, "$a", Scalar(5.0f));
    EXPECT_EQ(unlinked->m_Inputs[0].value.scalar[0], 5.0f);

    ProceduralMaterial* linked = LinkedMaterial({Input("$b", 12)});
    // A linked material sitting on the loading queue (being re-linked).
    linked->m_LoadingEntry.material = linked;
    // Pushed by hand to set up this state; the list points at an entry inside the material, so it
    // is emptied before the next part.
    system->m_PendingRequests.push_back(&linked->m_LoadingEntry);
    system->QueueInput(linked, "$b", Scalar(6.0f));
    EXPECT_EQ(linked->m_Inputs[0].value.scalar[0], 6.0f);
    EXPECT_EQ(system->CountJobs(System::kPendingInputs), 0u);
    system->m_PendingRequests.clear();

    // A broken material is refused by all three calls: the value stays at 5 and nothing is left
    // waiting.
    unlinked->m_Flags |= kProceduralBroken;
    system->QueueInput(unlinked, "$a", Scalar(9.0f));
    system->QueueSubstance(unlinked);
    system->QueueLoading(unlinked);
    EXPECT_EQ(unlinked->m_Inputs[0].value.scalar[0], 5.0f);
    EXPECT_FALSE(system->IsLoading(unlinked));
    EXPECT_TRUE(system->IsIdle());
}

TEST_F(SubstanceSystemTest, QueueSubstance_WithoutLinkedData_QueuesLoadingAndAppliesPendingInputs)
{
    ProceduralMaterial* material = NewMaterial(NewPackage("p"), {NewTexture(1)}, {Input("$a", 11), Input("$b", 12)});
    // Made by hand because QueueInput would apply the change at once to a material without linked
    // data. QueueSubstance takes the job off the list.
    auto* pending = new SubstanceJob();
    pending->material = material;
    pending->inputs["$b"] = Scalar(2.0f);
    pending->inputs["$a"] = Scalar(1.0f);
    system->m_RequestLists[System::kPendingInputs].push_back(pending);
    system->QueueSubstance(material);
    system->QueueSubstance(material);
    EXPECT_TRUE(system->IsLoading(material));
    EXPECT_EQ(system->m_PendingRequests.size(), 1u);
    EXPECT_EQ(system->CountJobs(System::kPendingInputs), 0u);
    EXPECT_EQ(material->m_Inputs[0].value.scalar[0], 1.0f);
    EXPECT_EQ(material->m_Inputs[1].value.scalar[0], 2.0f);
}

TEST_F(SubstanceSystemTest, Update_IntegratesAtMost41FinishedJobsAFrame)
{
    ProceduralMaterial* material = LinkedMaterial();
    // 45 jobs against a limit of 41 leave 4, which the next update finishes.
    for (int i = 0; i < 45; ++i)
        system->AppendFinished(FinishedJob(material));
    device.uploads.clear();
    system->Update(0);
    EXPECT_EQ(device.uploads.size(), 41u);
    EXPECT_EQ(system->CountJobs(System::kFinished), 4u);
    system->Update(0);
    EXPECT_EQ(device.uploads.size(), 45u);
    EXPECT_EQ(system->CountJobs(System::kFinished), 0u);
    EXPECT_EQ(material->m_TexturePointers[0]->m_UploadState, kProceduralFromGenerated);
    EXPECT_EQ(material->m_TexturePointers[0]->GetSourceWidth(), 4);
}

TEST_F(SubstanceSystemTest, UpdateWhileThePreloadStops_EmptiesGenerationButStillIntegrates)
{
    struct Case
    {
        int mode;
        size_t generationLeft;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}})
    {
        SCOPED_TRACE(c.mode);
        ProceduralMaterial* material = LinkedMaterial();
        system->QueueSubstance(material);
        system->AppendFinished(FinishedJob(material));
        device.uploads.clear();
        system->Update(c.mode);
        EXPECT_EQ(system->CountJobs(System::kGeneration), c.generationLeft);
        EXPECT_EQ(device.uploads.size(), 1u);
        // With mode 0 the generation job is still queued; releasing the material removes it, or
        // the next case would count it too.
        system->ReleaseMaterial(material);
    }
}

TEST_F(SubstanceSystemTest, Update_WakesTheWorkerOncePerWakeUpAndLogsAFailedPost)
{
    system->Update(0);
    EXPECT_EQ(system->posts, 0) << "nothing queued, nothing to wake";
    ProceduralMaterial* material = LinkedMaterial();
    system->QueueSubstance(material);
    system->postResult = 5;
    LogCapture log;
    // The first update posts and fails. The wake-up stays marked as pending all the same, so the
    // second neither posts nor logs again.
    system->Update(0);
    system->Update(0);
    EXPECT_EQ(system->posts, 1);
    EXPECT_EQ(log.CountOf("Failed to post to a semaphore (errno:5)\n"), 1);
    // Does the worker's part of taking the wake-up, after which Update may post again.
    system->ClearWakePending();
    system->postResult = 0;
    system->Update(0);
    EXPECT_EQ(system->posts, 2);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SubstanceSystemTest, ReleaseMaterial_EmptiesEveryQueueOfItOnceAndOnlyOnce)
{
    ProceduralMaterial* material = LinkedMaterial({Input("$a", 11)});
    ProceduralMaterial* other = LinkedMaterial();
    material->m_Flags |= kProceduralAnimated;
    system->RegisterAnimated(material);
    // The repeat is ignored, and the other material isn't listed because it lacks the animated
    // flag.
    system->RegisterAnimated(material);
    system->RegisterAnimated(other);
    EXPECT_EQ(system->GetAnimatedMaterials(), std::vector<ProceduralMaterial*>{material});
    system->QueueSubstance(material);
    system->QueueSubstance(other);
    system->AppendFinished(FinishedJob(material));
    // Set by hand, as if the worker were linking this material at the moment of release.
    system->m_LinkingMaterial = material;

    system->ReleaseMaterial(material);
    EXPECT_NE(material->m_Flags & kProceduralReleased, 0u);
    EXPECT_TRUE(system->GetAnimatedMaterials().empty());
    EXPECT_EQ(system->FindJob(System::kGeneration, material), nullptr);
    EXPECT_EQ(system->FindJob(System::kFinished, material), nullptr);
    EXPECT_NE(system->FindJob(System::kGeneration, other), nullptr);
    EXPECT_EQ(system->m_LinkingMaterial, nullptr);

    // Released already: the second call leaves a new job where it is.
    system->AppendFinished(FinishedJob(material));
    system->ReleaseMaterial(material);
    EXPECT_NE(system->FindJob(System::kFinished, material), nullptr);
}

TEST_F(SubstanceSystemTest, ReleaseMaterial_WaitsForTheWorkerOnTheSameLinkedData)
{
    ProceduralMaterial* material = LinkedMaterial();
    ProceduralMaterial* sharing = world.New<ProceduralMaterial>();
    sharing->m_LinkedData = material->m_LinkedData;
    ++material->m_LinkedData->referenceCount;
    SubstanceJob current;
    // The worker is busy with the other material, so the wait has to go by the shared linked data
    // and not by the material itself.
    current.material = sharing;
    system->m_CurrentItem = &current;
    // Stands in for the worker finishing its job after 20 ms: the item is cleared under its mutex.
    // The item lives on this test's stack, so the pointer must be gone before the test returns.
    std::thread worker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        MutexLock lock(system->m_CurrentItemMutex);
        system->m_CurrentItem = nullptr;
    });
    system->ReleaseMaterial(material);
    worker.join();
    EXPECT_EQ(system->m_CurrentItem, nullptr);
    EXPECT_NE(material->m_Flags & kProceduralReleased, 0u);
}

TEST_F(SubstanceSystemTest, StampWaits_SeeOnlyWorkOfTheCurrentStampAndDriveTheFrameStep)
{
    ProceduralMaterial* old = LinkedMaterial();
    system->AdvanceStamp();
    ProceduralMaterial* fresh = LinkedMaterial();
    EXPECT_EQ(fresh->m_CreationStamp, old->m_CreationStamp + 1);
    // The older material's job keeps the system from being idle but doesn't hold back the current
    // stamp.
    system->QueueSubstance(old);
    EXPECT_TRUE(system->IsStampCompleted());
    EXPECT_FALSE(system->IsIdle());

    system->AppendFinished(FinishedJob(fresh));
    EXPECT_FALSE(system->IsStampCompleted());
    device.uploads.clear();
    // On the main thread the wait integrates the job itself.
    Thread::RecordMainThread();
    system->WaitForCompletion(nullptr);
    EXPECT_TRUE(system->IsStampCompleted());
    EXPECT_EQ(device.uploads.size(), 1u);
}

TEST_F(SubstanceSystemTest, Worker_LinksLoadingMaterialsAndGeneratesTheirTexturesForTheNextUpdate)
{
    kit.renderSide = 8;
    ProceduralTexture* texture = NewTexture(3);
    ProceduralMaterial* material = NewMaterial(NewPackage("graphs"), {texture});
    material->m_LoadingBehavior = 1;
    // With loading behaviour 1, waking the material is enough to queue it for linking.
    material->AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(system->IsLoading(material));

    // One step does both parts: it links the package, then renders the texture from the new handle
    // and leaves a finished job.
    EXPECT_TRUE(system->RunWorkerStep());
    EXPECT_NE(material->GetKitHandle(), nullptr);
    EXPECT_FALSE(system->IsLoading(material));
    EXPECT_EQ(kit.renders, 1);
    ASSERT_EQ(system->CountJobs(System::kFinished), 1u);
    EXPECT_FALSE(system->RunWorkerStep());

    device.uploads.clear();
    // The worker step only produced pixels; the device sees them when Update integrates the
    // finished job.
    system->Update(0);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 8);
    EXPECT_EQ(device.uploads[0].format, int(RGBA32));
    // The texel names the shuffled output the texture reads.
    EXPECT_EQ(device.uploads[0].level0[0], std::uint8_t(texture->m_SubstanceTextureUID & 0xFF));
    EXPECT_TRUE(system->IsIdle());
}
} // namespace
