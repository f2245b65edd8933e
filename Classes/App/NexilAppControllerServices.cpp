// The application controller as the shell's views, displays and surfaces, and
// the engine's bridges, reach it: its answers to AppControllerServices.
#include "Classes/App/NexilAppController.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/UI/NexilView.h"

#include <optional>

namespace
{
class ControllerServices final : public AppControllerServices
{
public:
    explicit ControllerServices(NexilAppController& controller) : m_Controller(controller) {}

    std::shared_ptr<GLView> initNexilView() override { return m_Controller.initNexilView(); }
    std::shared_ptr<NexilView> nexilView() override { return m_Controller.nexilView; }
    std::shared_ptr<View> rootView() override { return m_Controller.rootView; }
    std::shared_ptr<ViewController> rootViewController() override { return m_Controller.rootViewController(); }
    Window* window() override { return m_Controller.window.get(); }
    DisplayConnection* mainDisplay() override { return m_Controller.mainDisplay; }
    RenderPluginDelegateProtocol* renderDelegate() override { return m_Controller.renderDelegate.get(); }
    void updateOrientationFromController(const ViewController& controller) override
    {
        m_Controller.updateOrientationFromController(controller);
    }
    void callbackGfxInited() override { m_Controller.callbackGfxInited(); }
    void callbackPresent(void* frameStats) override { m_Controller.callbackPresent(frameStats); }
    void callbackFramerateChange(int rate) override { m_Controller.callbackFramerateChange(rate); }

private:
    NexilAppController& m_Controller;
};

// Main thread only; the installed controller's answers, or none, and the
// shell's link to them.
std::optional<ControllerServices> s_Services;
std::optional<AppControllerLink> s_Link;
} // namespace

void SetAppController(NexilAppController* controller)
{
    s_Link.reset();
    s_Services.reset();
    if (controller == nullptr)
        return;
    s_Services.emplace(*controller);
    s_Link.emplace(&*s_Services);
}
