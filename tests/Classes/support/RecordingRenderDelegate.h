/*
 * Appends one string per callback to a log, in call order, so that a test can compare the whole
 * sequence. The log is the object's own calls vector or one passed in, which lets several
 * delegates write to a single list and show their order relative to each other.
 */
#pragma once

#include "Classes/Nexil/NexilRenderingSurface.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include <functional>
#include <string>
#include <vector>

// A render plugin that records the messages it receives, answering those in `answers`.
class RecordingRenderDelegate : public RenderPluginDelegate
{
public:
    // A log passed in is not owned and must outlive the delegate; with null, entries go to calls.
    explicit RecordingRenderDelegate(unsigned answers = kRenderPluginOnBeforeMainDisplaySurfaceRecreate |
                                                        kRenderPluginOnAfterMainDisplaySurfaceRecreate |
                                                        kRenderPluginOnOrientationChange | kRenderPluginOnFrameResolved,
                                     std::vector<std::string>* log = nullptr)
        : m_Answers(answers), m_Log(log != nullptr ? log : &calls)
    {
    }

    void mainDisplayInited(NexilRenderingSurface* surface) override
    {
        RenderPluginDelegate::mainDisplayInited(surface);
        m_Log->push_back(name + "mainDisplayInited");
    }
    unsigned renderMessages() const override { return m_Answers; }
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override
    {
        // Logged before the hook runs; the hook then edits the caller's parameters in place.
        m_Log->push_back(name + "before");
        if (changeParams)
            changeParams(*params);
    }
    void onAfterMainDisplaySurfaceRecreate() override { m_Log->push_back(name + "after"); }
    void onOrientationChange(int orientation) override
    {
        // The prefix is joined without a separator: name "a:" and orientation 3 give
        // "a:orientation 3".
        m_Log->push_back(name + "orientation " + std::to_string(orientation));
    }
    void onFrameResolved() override { m_Log->push_back(name + "resolved"); }

    std::string name;
    std::vector<std::string> calls;
    std::function<void(RenderingSurfaceParams&)> changeParams;

private:
    unsigned m_Answers;
    // May point into this very object, so a member-wise copy would go on writing to the original's
    // calls.
    std::vector<std::string>* m_Log;
};
