#include "tests/api/Support/EngineHostFixture.h"

#include "Runtime/Rendering/RenderManager.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

// Script behaviours with "OnRenderObject" link into the render manager's
// list as the player connects them.
class RenderObjectApi : public EngineHostFixture
{
protected:
    void SetUp() override
    {
        EngineHostFixture::SetUp();
        CreateRenderManager();
        MonoBehaviourHooks hooks = GetMonoBehaviourHooks();
        hooks.addToRenderObjectList = [](BehaviourListNode& node) { GetRenderManager().AddToRenderObjectList(node); };
        m_Link.emplace(hooks);
    }
    void TearDown() override
    {
        m_Link.reset();
        EngineHostFixture::TearDown();
        DestroyRenderManager();
    }
    std::optional<MonoBehaviourLink> m_Link;
};

TEST_F(RenderObjectApi, InvokeOnRenderObject_StartsFirstSkipsInactiveObjectsAndLetsABehaviourUnlinkItself)
{
    AddScript(*NewGameObject("first"), "RenderObjectProbe");
    AddScript(*NewGameObject("quitter"), "RenderObjectProbe");
    GameObject* sleeper = NewGameObject("sleeper");
    AddScript(*sleeper, "RenderObjectProbe");
    AddScript(*NewGameObject("last"), "RenderObjectProbe");
    RenderManager& manager = GetRenderManager();
    ASSERT_EQ(manager.GetRenderObjectBehaviourCount(), 4);
    TakeJournal();
    // Deactivated after it was linked: it stays listed but is not called.
    sleeper->Deactivate(kNormalDeactivate);
    const int listedWhileInactive = manager.GetRenderObjectBehaviourCount();

    manager.InvokeOnRenderObject();
    EXPECT_EQ(TakeJournal(), (Journal{"start first", "render first", "start quitter", "render quitter", "start last",
                                      "render last"}));
    // The quitter unlinked itself during its own call; the rest keep their order.
    EXPECT_EQ(manager.GetRenderObjectBehaviourCount(), listedWhileInactive - 1);
    manager.InvokeOnRenderObject();
    EXPECT_EQ(TakeJournal(), (Journal{"render first", "render last"}));
}
} // namespace
