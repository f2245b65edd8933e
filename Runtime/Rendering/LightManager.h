#pragma once

#include <vector>

class Light;

// The enabled lights, in the order they were enabled: a circular list through
// links that every light carries, so listing a light allocates nothing. The
// walks that visit every light (culling) read an array of the same lights in
// the same order instead, whose loads of one light need not wait for the link
// before it; it is gathered from the links when asked after a change. Main
// thread only.
class LightManager
{
public:
    LightManager();
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Appends the light at the tail, unlinking it first when already listed.
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    bool IsListed(const Light* light) const;
    // The listed lights of that type whose culling mask has the layer's bit
    // (none for a layer of 32 or more), in list order.
    void FindLightsOfType(std::vector<Light*>& out, int type, int layer) const;
    int GetLightCount() const { return m_Count; }

    // Iteration from the head forward: First() then Next(light) until null.
    Light* First() const;
    Light* Next(const Light* light) const;
    // The same lights in the same order; valid until it is asked for again
    // after an add or remove.
    const std::vector<Light*>& GetLights() const;

private:
    Light* m_Head = nullptr;
    // Kept with the list: every culling pass sizes its work by it.
    int m_Count = 0;
    mutable std::vector<Light*> m_Lights;
    mutable bool m_LightsStale = false;
};

void InitializeLightManager();
// Unlinks every light, then frees the manager.
void CleanupLightManager();
// The global manager, made on first use when InitializeLightManager has not run.
LightManager& GetLightManager();
// Null before the manager exists or after cleanup.
LightManager* GetLightManagerPtr();
