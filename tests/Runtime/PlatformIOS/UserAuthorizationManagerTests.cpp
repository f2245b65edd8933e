/*
 * Checks the authorization flow: a request for modes already granted is done at once, while a new
 * mode stays pending until the reply settles it. Modes are bits in a mask, and a reset leaves 1
 * and 2 granted, so 4, 8 and 16 serve as new ones. The dialog follows the request through the
 * per-frame call, which makes it on the first frame after the request and destroys it on the first
 * frame after the reply. Operations are reference counted, and a pending one has a second
 * reference besides the caller's.
 */
#include "Runtime/PlatformIOS/UserAuthorizationManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"
#include "tests/support/StandInClasses.h"

#include <gtest/gtest.h>

namespace
{
// A waiting coroutine's completion; no behaviour waits here, so only the clean-up runs.
void ContinueWaiter(Object*, void*) {}
// Clean-up half of the coroutine callback. It gets the user data pointer, here the address of the
// test's counter, so the test can see that completion ran once.
void CountCompletion(void* completions)
{
    ++*static_cast<int*>(completions);
}

// Resets the manager on both sides of a test because it is a shared instance, whose granted modes
// and pending request would otherwise carry over.
class UserAuthorizationTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        manager.Reset();
    }
    void TearDown() override
    {
        // The dialog goes with the scene's objects.
        manager.Reset();
        SceneFixture::TearDown();
    }

    // One GUI frame; the dialog's script cannot be added without the
    // scripting runtime, and that refusal is not what these tests look at.
    Component* frame()
    {
        LogCapture quiet;
        return manager.GetAuthorizationDialog();
    }

    UserAuthorizationManager& manager = GetUserAuthorizationManager();
};
} // namespace

TEST_F(UserAuthorizationTest, GrantedModes_AreDoneAtOnceWithoutDialog)
{
    // Mode 3 is both granted bits together; 0 asks for nothing and so counts as granted.
    for (int32_t mode : {1, 2, 3, 0})
    {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(manager.HasUserAuthorization(mode));
        UserAuthorizationAsyncOperation* operation = manager.RequestUserAuthorization(mode);
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(operation->IsDone());
        // Progress stays at 0 even though the operation is done, so IsDone is the value to wait
        // on.
        EXPECT_FLOAT_EQ(operation->GetProgress(), 0.0f);
        // One reference, the caller's, which the release at the end of the pass gives back.
        EXPECT_EQ(operation->GetRefCount(), 1);
        EXPECT_EQ(manager.GetRequestedModes(), 0);
        EXPECT_EQ(frame(), nullptr);
        EXPECT_EQ(manager.GetDialogObject(), nullptr);
        operation->Release();
    }
}

TEST_F(UserAuthorizationTest, NewMode_IsPendingWithADialogUntilTheReply)
{
    for (bool granted : {true, false})
    {
        SCOPED_TRACE(granted);
        // Needed for the second pass: the first one grants mode 4, which would make the next
        // request complete at once.
        manager.Reset();
        EXPECT_FALSE(manager.HasUserAuthorization(4));
        UserAuthorizationAsyncOperation* operation = manager.RequestUserAuthorization(4);
        int completions = 0;
        operation->SetCoroutineCallback(&ContinueWaiter, nullptr, &completions, &CountCompletion);
        EXPECT_FALSE(operation->IsDone());
        // One reference belongs to the caller and the other lasts until the reply, after which the
        // count is back to 1.
        EXPECT_EQ(operation->GetRefCount(), 2);
        EXPECT_EQ(manager.GetRequestedModes(), 4);
        // The dialog appears on the next frame, not with the request.
        EXPECT_EQ(manager.GetDialogObject(), nullptr);

        frame();
        GameObject* dialog = manager.GetDialogObject();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::string(dialog->GetName()), "");
        EXPECT_TRUE(dialog->IsActive());
        EXPECT_EQ(dialog->GetHideFlags(), 1);
        EXPECT_NE(dialog->QueryComponentExact(Transform::kClassID), nullptr);
        // A further frame while the request is pending keeps the same dialog instead of making
        // another.
        frame();
        EXPECT_EQ(manager.GetDialogObject(), dialog);

        manager.ReplyToUserAuthorizationRequest(granted);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(operation->GetRefCount(), 1);
        EXPECT_EQ(manager.HasUserAuthorization(4), granted);
        // Granting adds the requested bit, 3 | 4 = 7; a refusal leaves 3.
        EXPECT_EQ(manager.GetGrantedModes(), granted ? 7 : 3);
        // Destroyed on the first frame after the reply.
        const int32_t dialogID = dialog->GetInstanceID();
        EXPECT_EQ(frame(), nullptr);
        EXPECT_EQ(manager.GetDialogObject(), nullptr);
        // Looked up by the id saved before the frame, because the dialog pointer no longer refers
        // to a live object.
        EXPECT_EQ(Object::FindLoadedObject(dialogID), nullptr);
        operation->Release();
    }
}

TEST_F(UserAuthorizationTest, DialogForThisFrame_IsTheDialogsScriptComponent)
{
    UserAuthorizationAsyncOperation* operation = manager.RequestUserAuthorization(8);
    frame();
    GameObject* dialog = manager.GetDialogObject();
    ASSERT_NE(dialog, nullptr);
    // The scripting runtime would have added the dialog's script; a script component stands in.
    Component* script = AddComponent(*dialog, MonoBehaviour::kClassID, nullptr, nullptr);
    ASSERT_NE(script, nullptr);
    // The frame call hands back the script component itself, not the dialog object or its
    // Transform.
    EXPECT_EQ(frame(), script);
    manager.ReplyToUserAuthorizationRequest(true);
    operation->Release();
}

TEST_F(UserAuthorizationTest, SecondRequest_IsAnErrorAndLeavesThePendingOneAlone)
{
    UserAuthorizationAsyncOperation* pending = manager.RequestUserAuthorization(4);
    LogCapture log;
    UserAuthorizationAsyncOperation* second = manager.RequestUserAuthorization(8);
    EXPECT_EQ(log.CountContaining("A RequestUserAuthorization is already pending."), 1);
    // The rejected request still returns an operation, already done, so a waiter does not hang.
    // Done does not mean granted: mode 8 stays refused below.
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(manager.GetRequestedModes(), 4);
    EXPECT_FALSE(pending->IsDone());
    manager.ReplyToUserAuthorizationRequest(true);
    // The reply applies to the first request's mode, the one that was kept.
    EXPECT_TRUE(manager.HasUserAuthorization(4));
    EXPECT_FALSE(manager.HasUserAuthorization(8));
    second->Release();
    pending->Release();
}

TEST_F(UserAuthorizationTest, ReplyWithoutRequest_OnlyClearsTheRequestedModes)
{
    manager.ReplyToUserAuthorizationRequest(true);
    // With nothing requested there is no bit to add, so even a positive reply leaves the mask at
    // 3.
    EXPECT_EQ(manager.GetGrantedModes(), 3);
    EXPECT_EQ(manager.GetRequestedModes(), 0);
}

TEST_F(UserAuthorizationTest, OperationReleasedByItsWrapperFirst_LivesUntilTheReply)
{
    UserAuthorizationAsyncOperation* operation = manager.RequestUserAuthorization(16);
    // Gives up the caller's reference while the request is pending. The pointer is not used after
    // this, since the reply may drop the last reference.
    operation->Release();
    EXPECT_EQ(manager.GetRequestedModes(), 16);
    manager.ReplyToUserAuthorizationRequest(false);
    EXPECT_EQ(manager.GetRequestedModes(), 0);
}
