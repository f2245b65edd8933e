// The sound classes of the fuzz build run without the scripting runtime: no
// behaviour has a script filter, and the built-in filters keep their units.
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"

audiokit::DSP* GetScriptFilterUnit(Component&, bool)
{
    return nullptr;
}

AudioCustomFilter* GetScriptFilter(Component&)
{
    return nullptr;
}

audiokit::DSP* GetFilterUnitOf(Component& component, bool)
{
    if (Object::IsDerivedFromClassID(component.GetClassID(), AudioFilter::kClassID))
        return static_cast<AudioFilter&>(component).GetOrCreateUnit();
    return nullptr;
}

void ReleaseFilterUnitOf(Component& component)
{
    if (Object::IsDerivedFromClassID(component.GetClassID(), AudioFilter::kClassID))
        static_cast<AudioFilter&>(component).ReleaseUnit();
}

void DropScriptSampleBuffers() {}
void ReloadScriptFilterUnits() {}
void AddAudioScriptFilterHooks(MonoBehaviourHooks&) {}
