#pragma once

#include "Classes/Platform/Application.h"

#include <memory>

class View;

// Owns a view and answers the platform's rotation questions.
class ViewController
{
public:
    virtual ~ViewController() = default;

    const std::shared_ptr<View>& view() const { return m_View; }
    void setView(const std::shared_ptr<View>& view) { m_View = view; }

    // The orientation the platform has given the controller's interface.
    int interfaceOrientation() const { return m_InterfaceOrientation; }
    void setInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }

    bool wantsFullScreenLayout = false;

    virtual bool shouldAutorotateToInterfaceOrientation(int orientation);
    // Mask of InterfaceOrientationMaskBit values.
    virtual unsigned supportedInterfaceOrientations();
    virtual bool shouldAutorotate();
    virtual bool prefersStatusBarHidden();
    // 0 default, 1 light content.
    virtual int preferredStatusBarStyle();
    virtual void willRotateToInterfaceOrientation(int orientation, double duration);
    virtual void didRotateFromInterfaceOrientation(int fromOrientation);

    // The platform turning the interface: the two notifications around the change.
    void rotateToInterfaceOrientation(int orientation);

    // Turns the key window's root controller to the device orientation when
    // it may autorotate and supports that orientation.
    static void attemptRotationToDeviceOrientation();

private:
    std::shared_ptr<View> m_View;
    int m_InterfaceOrientation = kInterfaceOrientationPortrait;
};
