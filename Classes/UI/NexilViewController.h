#pragma once

#include "Classes/Platform/ViewController.h"

#include <memory>

class NexilView;

// A view controller that turns the engine view with the interface.
class NexilViewControllerBase : public ViewController
{
public:
    void assignNexilView(const std::shared_ptr<NexilView>& view) { m_NexilView = view; }
    const std::shared_ptr<NexilView>& nexilView() const { return m_NexilView; }

    // View animations follow the player settings' OS auto-rotation choice; the engine view turns with the interface.
    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;

private:
    std::shared_ptr<NexilView> m_NexilView;
};

// The root view controller: its rotation answers follow the orientation the
// engine requests, its status-bar answers the bundle information.
class NexilDefaultViewController : public NexilViewControllerBase
{
public:
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotate() override;
    // "UIStatusBarHidden"; true when the key is absent.
    bool prefersStatusBarHidden() override;
    // 1 (light content) for a "UIStatusBarStyle" of "UIStatusBarStyleBlackOpaque" or
    // "UIStatusBarStyleBlackTranslucent", else 0; once 1, it stays 1 for the process.
    int preferredStatusBarStyle() override;
};
