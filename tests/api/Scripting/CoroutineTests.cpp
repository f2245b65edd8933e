/*
 * Checks in which pass of which frame a script coroutine resumes after each kind of yield, and
 * what stopping and cancelling leave running. Scenarios write lines to a journal, and the tests
 * step the engine by hand, either pass by pass or with whole frames, taking the journal after a
 * step. Taking it also empties it, so a comparison sees just the lines written since the last one.
 * The runner script made in SetUp carries the coroutines.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Loading/AsyncOperation.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

// Engine work the test finishes by hand.
class ManualOperation final : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }
    void Finish()
    {
        // Set before the waiting coroutine is woken, so that anything it asks of the operation
        // already finds it done.
        m_Done = true;
        InvokeCoroutine();
    }

private:
    bool m_Done = false;
};

class Coroutines : public EngineHostFixture
{
protected:
    void SetUp() override
    {
        EngineHostFixture::SetUp();
        m_Runner = AddScript(*NewGameObject("Runner"), "CoroutineRunner");
        // Throws away whatever adding the script wrote, so each test begins with an empty journal.
        TakeJournal();
    }

    std::string Start(const char* methodName)
    {
        return Call("CoroutineScenarios", "StartByName", {Wrapper(m_Runner), Text(methodName)});
    }

    std::string Scenario(const char* name) { return Call("CoroutineScenarios", name, {Wrapper(m_Runner)}); }

    // A managed AsyncOperation carrying the engine operation, as the loading natives hand them out.
    MonoObject* ManagedOperation(AsyncOperation& operation)
    {
        ScriptingClassPtr klass = EngineClass("AsyncOperation");
        // Allocates the object without running a constructor, so the pointer field has to be
        // filled in by hand.
        MonoObject* managed = mono_object_new(mono_domain_get(), klass);
        void* pointer = &operation;
        // The field setter takes the address of the value, hence the address of a local that holds
        // the operation's address. No reference is added here; the caller keeps its own.
        mono_field_set_value(managed, mono_class_get_field_from_name(klass, "m_Ptr"), &pointer);
        return managed;
    }

    // For checks where two coroutines write in the same frame and their order is not part of what
    // is tested.
    static Journal Sorted(Journal lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    MonoBehaviour* m_Runner = nullptr;
};

TEST_F(Coroutines, YieldNull_ResumesAtTheNextFramesUpdateNotInTheSameFrame)
{
    EXPECT_EQ(Start("YieldNull"), "coroutine");
    // The body runs up to its first yield inside the start call, before any pass.
    EXPECT_EQ(TakeJournal(), (Journal{"null:start"}));
    RunUpdatePass();
    RunEndOfFramePass();
    EXPECT_EQ(TakeJournal(), Journal{});
    NextFrame();
    // The new frame's fixed pass must not wake it; the wait ends in the update pass that follows.
    RunFixedPass();
    EXPECT_EQ(TakeJournal(), Journal{});
    RunUpdatePass();
    EXPECT_EQ(TakeJournal(), (Journal{"null:resumed"}));
}

TEST_F(Coroutines, WaitForSeconds_ResumesInTheFirstFrameItsGameTimeHasPassed)
{
    float seconds = 0.25f;
    EXPECT_EQ(Call("CoroutineScenarios", "StartSeconds", {Wrapper(m_Runner), &seconds}), "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"seconds:start"}));
    RunFrame(0.1);
    RunFrame(0.1);
    // Two frames of 0.1 make 0.2 seconds, short of 0.25; the third brings 0.3 and resumes it.
    EXPECT_EQ(TakeJournal(), Journal{}) << GameTime();
    RunFrame(0.1);
    EXPECT_EQ(TakeJournal(), (Journal{"seconds:resumed"})) << GameTime();
}

TEST_F(Coroutines, WaitForEndOfFrame_ResumesInTheSameFramesEndOfFramePass)
{
    EXPECT_EQ(Start("YieldEndOfFrame"), "coroutine");
    RunFixedPass();
    RunUpdatePass();
    // Neither the fixed nor the update pass wakes it, so only the start line is there.
    EXPECT_EQ(TakeJournal(), (Journal{"endOfFrame:start"}));
    RunEndOfFramePass();
    EXPECT_EQ(TakeJournal(), (Journal{"endOfFrame:resumed"}));
}

TEST_F(Coroutines, WaitForFixedUpdate_ResumesOnlyInTheFixedStepPass)
{
    EXPECT_EQ(Start("YieldFixedUpdate"), "coroutine");
    RunUpdatePass();
    RunEndOfFramePass();
    // Update and end of frame go by without waking it.
    EXPECT_EQ(TakeJournal(), (Journal{"fixed:start"}));
    NextFrame();
    RunFixedPass();
    EXPECT_EQ(TakeJournal(), (Journal{"fixed:resumed"}));
}

TEST_F(Coroutines, YieldedCoroutine_ResumesTheWaiterRightAfterItFinishes)
{
    EXPECT_EQ(Start("Outer"), "coroutine");
    // Yielding the inner coroutine starts it at once, so both start lines come from the one call.
    EXPECT_EQ(TakeJournal(), (Journal{"outer:start", "inner:start"}));
    RunFrame();
    EXPECT_EQ(TakeJournal(), (Journal{"inner:step"}));
    RunFrame();
    // Both lines fall in the same frame: the waiter does not lose a further frame after the inner
    // one ends.
    EXPECT_EQ(TakeJournal(), (Journal{"inner:end", "outer:resumed"}));
    RunFrame();
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(Coroutines, YieldedAsyncOperation_ResumesWhenTheOperationFinishes)
{
    // Begins with the test's own reference, which the Release at the end gives back.
    auto* operation = new ManualOperation();
    EXPECT_EQ(Call("CoroutineScenarios", "StartOperation", {Wrapper(m_Runner), ManagedOperation(*operation)}),
              "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"operation:start"}));
    RunFrame();
    RunFrame();
    // Passing frames do not end the wait while the operation is unfinished.
    EXPECT_EQ(TakeJournal(), Journal{});
    operation->Finish();
    // No frame is run in between: Finish resumes the coroutine directly.
    EXPECT_EQ(TakeJournal(), (Journal{"operation:resumed"}));
    // The waiting coroutine let go of the operation; only the test's hold is left.
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->Release();
}

TEST_F(Coroutines, YieldedFinishedOperation_ResumesAtTheNextFrame)
{
    auto* operation = new ManualOperation();
    // Finished before anyone waits, so its wake-up call reaches no coroutine and the wait has to
    // end through the frame loop instead.
    operation->Finish();
    EXPECT_EQ(Call("CoroutineScenarios", "StartOperation", {Wrapper(m_Runner), ManagedOperation(*operation)}),
              "coroutine");
    RunUpdatePass();
    // Even with the operation done, the update pass of the starting frame does not resume it.
    EXPECT_EQ(TakeJournal(), (Journal{"operation:start"}));
    RunFrame();
    EXPECT_EQ(TakeJournal(), (Journal{"operation:resumed"}));
    operation->Release();
}

TEST_F(Coroutines, StopCoroutineByName_StopsOnlyTheOnesStartedUnderThatName)
{
    EXPECT_EQ(Scenario("StartTwoLoops"), "started");
    EXPECT_EQ(Sorted(TakeJournal()), (Journal{"loop enumerated", "loop named"}));
    RunFrame();
    EXPECT_EQ(Sorted(TakeJournal()), (Journal{"loop enumerated", "loop named"}));
    EXPECT_EQ(Call("CoroutineScenarios", "StopByName", {Wrapper(m_Runner), Text("Looping")}), "stopped");
    RunFrame();
    RunFrame();
    // One line for each of the two frames, all from the loop that was not started by name.
    EXPECT_EQ(TakeJournal(), (Journal{"loop enumerated", "loop enumerated"}));
}

TEST_F(Coroutines, StopAllCoroutines_StopsThemWhateverStartedThem)
{
    EXPECT_EQ(Scenario("StartTwoLoops"), "started");
    // Drops the lines written at the start, so the final check sees only what runs after the stop.
    TakeJournal();
    EXPECT_EQ(Scenario("StopAll"), "stopped");
    RunFrame();
    RunFrame();
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(Coroutines, StartByName_PassesNullSoTheMethodWithoutParametersRuns)
{
    EXPECT_EQ(Start("NoArguments"), "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"no arguments"}));
    // The parameter is a plain object, and a managed string is one, so the cast just changes the
    // pointer type.
    MonoObject* value = reinterpret_cast<MonoObject*>(Text("given"));
    EXPECT_EQ(Call("CoroutineScenarios", "StartByNameWith", {Wrapper(m_Runner), Text("Looping"), value}),
              "coroutine");
    EXPECT_EQ(TakeJournal(), (Journal{"loop given"}));
}

TEST_F(Coroutines, CancelInvoke_WithANameLeavesTheOthersAndWithoutOneRemovesAll)
{
    EXPECT_EQ(Scenario("InvokeBoth"), "scheduled");
    EXPECT_EQ(Call("CoroutineScenarios", "CancelOne", {Wrapper(m_Runner), Text("Tick")}), "cancelled");
    RunUpdatePass();
    // With Tick cancelled, the single update pass runs Tock alone.
    EXPECT_EQ(TakeJournal(), (Journal{"Tock"}));
    EXPECT_EQ(Scenario("InvokeBoth"), "scheduled");
    EXPECT_EQ(Scenario("CancelAll"), "cancelled");
    RunFrame();
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(Coroutines, WaitForSeconds_HoldsItsSecondsUnchanged)
{
    // The negative value shows that nothing is clamped to zero, and 0.1, which binary floats
    // cannot hold exactly, that no further rounding creeps in.
    for (float seconds : {0.5f, -3.0f, 0.1f})
    {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(Call("CoroutineScenarios", "SecondsHeld", {&seconds}), "exact");
    }
}
} // namespace
