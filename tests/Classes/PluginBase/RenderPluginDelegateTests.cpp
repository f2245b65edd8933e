/*
 * Checks how plugins hear of application life cycle changes and rendering events. Life cycle
 * notifications go through the default notification center and reach a listener according to the
 * mask it returns from lifeCycleMessages. Rendering events are filtered by a mask in the delegate,
 * whether they are fanned out by an array delegate or sent by the shell to the application
 * controller's current delegate. Recording subclasses log what arrives, so the tests can compare
 * order as well as content.
 */
#include "Classes/App/NexilAppController.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/NexilRenderingSurface.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/PluginBase/LifeCycleListener.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "tests/Classes/support/RecordingRenderDelegate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ActiveListener : public LifeCycleListener
{
public:
    // The mask leaves out willResignActive although the class overrides it, so a listener
    // registered for more than its mask would show an extra entry in calls.
    unsigned lifeCycleMessages() const override { return kLifeCycleDidBecomeActive | kLifeCycleWillTerminate; }
    void didBecomeActive(const Notification& n) override { calls.push_back(n.name); }
    void willResignActive(const Notification& n) override { calls.push_back(n.name); }
    void willTerminate(const Notification& n) override { calls.push_back(n.name); }
    std::vector<std::string> calls;
};

class ListeningDelegate : public RecordingRenderDelegate
{
public:
    unsigned lifeCycleMessages() const override { return kLifeCycleWillEnterForeground; }
    void willEnterForeground(const Notification&) override { ++foregrounds; }
    int foregrounds = 0;
};

void PostEveryLifeCycleNotification()
{
    // The expected lists depend on this posting order: became active comes before will terminate.
    for (const char* name : {kApplicationDidFinishLaunchingNotification, kApplicationDidBecomeActiveNotification,
                             kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
                             kApplicationWillEnterForegroundNotification, kApplicationWillTerminateNotification})
        NotificationCenter::defaultCenter().postNotification(name, nullptr);
}

class RenderPluginTest : public ::testing::Test
{
protected:
    // The controller used with SetAppController is a local of its test, so the global pointer must
    // not survive it, even when an assertion ends the test early.
    void TearDown() override { SetAppController(nullptr); }
};
} // namespace

TEST_F(RenderPluginTest, LifeCycleListener_ObservesOnlyTheMessagesItAnswers_OnceEach)
{
    ActiveListener listener;
    RegisterLifeCycleListener(&listener);
    // The second registration must add nothing; otherwise each name would appear twice in calls.
    RegisterLifeCycleListener(&listener);
    PostEveryLifeCycleNotification();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{kApplicationDidBecomeActiveNotification,
                                                        kApplicationWillTerminateNotification}));
    // One unregister is enough after two registrations: the next round of notifications leaves the
    // count at 2.
    UnregisterLifeCycleListener(&listener);
    PostEveryLifeCycleNotification();
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(RenderPluginTest, MainDisplayInited_KeepsTheSurfaceAndStartsListening)
{
    NexilRenderingSurface surface;
    {
        // The inner block ends the delegate's life while the center lives on. Its registration has
        // to end with it, or the last round of notifications would call into a destroyed object.
        ListeningDelegate delegate;
        // This one call both stores the surface and registers the delegate as a life cycle
        // listener.
        delegate.mainDisplayInited(&surface);
        EXPECT_EQ(delegate.mainDisplaySurface, &surface);
        PostEveryLifeCycleNotification();
        EXPECT_EQ(delegate.foregrounds, 1);
    }
    // A delegate that is gone no longer listens.
    PostEveryLifeCycleNotification();
}

TEST_F(RenderPluginTest, ArrayDelegate_ForwardsEachMessageInOrderToTheDelegatesThatAnswerIt)
{
    std::vector<std::string> log;
    // The mask 0xF covers the four optional messages sent below: before, after, orientation and
    // resolved.
    auto all = std::make_shared<RecordingRenderDelegate>(0xF, &log);
    all->name = "all:";
    auto resolvedOnly = std::make_shared<RecordingRenderDelegate>(kRenderPluginOnFrameResolved, &log);
    resolvedOnly->name = "resolved:";
    RenderPluginArrayDelegate array;
    array.delegateArray = {all, resolvedOnly};
    NexilRenderingSurface surface;
    array.mainDisplayInited(&surface);
    RenderingSurfaceParams params;
    array.onBeforeMainDisplaySurfaceRecreate(&params);
    array.onAfterMainDisplaySurfaceRecreate();
    array.onOrientationChange(3);
    array.onFrameResolved();
    // mainDisplayInited reaches both delegates whatever their masks say. The second one then gets
    // just the resolved message, after the first, following the order of delegateArray.
    EXPECT_EQ(log, (std::vector<std::string>{"all:mainDisplayInited", "resolved:mainDisplayInited", "all:before",
                                             "all:after", "all:orientation 3", "all:resolved", "resolved:resolved"}));
    EXPECT_EQ(array.mainDisplaySurface, &surface);
    EXPECT_EQ(resolvedOnly->mainDisplaySurface, &surface);
}

TEST_F(RenderPluginTest, ShellNotifyRenderDelegate_SendsOnlyWhatTheDelegateAnswers)
{
    NexilAppController controller;
    SetAppController(&controller);
    auto delegate = std::make_shared<RecordingRenderDelegate>(kRenderPluginOnOrientationChange);
    controller.renderDelegate = delegate;
    // The delegate's mask holds the orientation bit alone, so this message and the next are
    // dropped.
    ShellNotifyRenderDelegate(kRenderPluginOnFrameResolved);
    ShellNotifyRenderDelegate(kRenderPluginOnAfterMainDisplaySurfaceRecreate);
    // The orientation travels in the pointer value itself: 2 is cast to a pointer and logged as
    // "orientation 2", and nothing is dereferenced.
    ShellNotifyRenderDelegateWithArg(kRenderPluginOnOrientationChange, reinterpret_cast<void*>(intptr_t{2}));
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"orientation 2"});

    // Without a delegate, or without an application delegate, nothing happens.
    controller.renderDelegate.reset();
    ShellNotifyRenderDelegate(kRenderPluginOnFrameResolved);
    SetAppController(nullptr);
    ShellNotifyRenderDelegate(kRenderPluginOnFrameResolved);
}
