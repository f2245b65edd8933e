// The engine's bridges to the application delegate on the shell's platform
// layer alone: they reach whatever controller the application installed, and
// nothing while none is.
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/AppControllerServices.h"
#include "tests/Classes/support/RecordingRenderDelegate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
class RecordingController : public AppControllerServices
{
public:
    RenderPluginDelegateProtocol* renderDelegate() override { return delegate.get(); }
    void callbackGfxInited() override { calls.push_back("gfx inited"); }
    void callbackPresent(void* frameStats) override { calls.push_back(frameStats == nullptr ? "present" : "stats"); }
    void callbackFramerateChange(int rate) override { calls.push_back("rate " + std::to_string(rate)); }

    std::shared_ptr<RecordingRenderDelegate> delegate =
        std::make_shared<RecordingRenderDelegate>(kRenderPluginOnFrameResolved | kRenderPluginOnOrientationChange);
    std::vector<std::string> calls;
};

void CallEveryBridge()
{
    ShellCallbackGfxInited();
    ShellPresentFrame();
    ShellFramerateChanged(24);
    ShellNotifyRenderDelegate(kRenderPluginOnFrameResolved);
    ShellNotifyRenderDelegate(kRenderPluginOnAfterMainDisplaySurfaceRecreate);
    ShellNotifyRenderDelegateWithArg(kRenderPluginOnOrientationChange, reinterpret_cast<void*>(intptr_t{3}));
}
} // namespace

TEST(AppControllerBridgesTest, EachBridge_ReachesTheInstalledController_AndNothingOnceItIsGone)
{
    RecordingController controller;
    std::optional<AppControllerLink> link(std::in_place, &controller);
    CallEveryBridge();
    link.reset();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"gfx inited", "present", "rate 24"}));
    // Only the messages the render delegate answers reach it.
    EXPECT_EQ(controller.delegate->calls, (std::vector<std::string>{"resolved", "orientation 3"}));

    CallEveryBridge();
    EXPECT_EQ(controller.calls.size(), 3u);
    EXPECT_EQ(controller.delegate->calls.size(), 2u);
    // Without an application the shell sees no engine view, hierarchy, main display or delegate.
    AppControllerServices& none = GetAppControllerServices();
    EXPECT_EQ(none.initNexilView(), nullptr);
    EXPECT_EQ(none.nexilView(), nullptr);
    EXPECT_EQ(none.rootViewController(), nullptr);
    EXPECT_EQ(none.window(), nullptr);
    EXPECT_EQ(none.mainDisplay(), nullptr);
    EXPECT_EQ(none.renderDelegate(), nullptr);
}
