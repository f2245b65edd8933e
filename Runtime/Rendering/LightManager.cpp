/*
 * Keeps the lights in a circular list threaded through the lights themselves. Adding or removing
 * one edits the links and the count and marks the array copy stale; GetLights rebuilds that array
 * from the links when next asked. A null next link is what marks a light as unlisted, so unlinking
 * has to clear it.
 */
#include "Runtime/Rendering/LightManager.h"

#include "Runtime/Rendering/Light.h"

#include <memory>

namespace
{
std::unique_ptr<LightManager> gLightManager;
}

LightManager::LightManager() = default;

LightManager::~LightManager()
{
    // RemoveLight moves m_Head on, or nulls it with the last light, so the loop ends and no light
    // keeps links into a dead list.
    while (m_Head != nullptr)
        RemoveLight(m_Head);
}

void LightManager::AddLight(Light* light)
{
    if (IsListed(light))
        RemoveLight(light);
    ++m_Count;
    m_LightsStale = true;
    if (m_Head == nullptr)
    {
        m_Head = light;
        light->m_ManagerPrev = light;
        light->m_ManagerNext = light;
        return;
    }
    // With A and B listed, A's previous link is B, so the tail is found without a walk.
    Light* tail = m_Head->m_ManagerPrev;
    light->m_ManagerPrev = tail;
    light->m_ManagerNext = m_Head;
    tail->m_ManagerNext = light;
    m_Head->m_ManagerPrev = light;
}

void LightManager::RemoveLight(Light* light)
{
    if (!IsListed(light))
        return;
    --m_Count;
    m_LightsStale = true;
    if (light->m_ManagerNext == light)
        m_Head = nullptr;
    else
    {
        light->m_ManagerPrev->m_ManagerNext = light->m_ManagerNext;
        light->m_ManagerNext->m_ManagerPrev = light->m_ManagerPrev;
        if (m_Head == light)
            m_Head = light->m_ManagerNext;
    }
    light->m_ManagerPrev = nullptr;
    light->m_ManagerNext = nullptr;
}

bool LightManager::IsListed(const Light* light) const
{
    return light->m_ManagerNext != nullptr;
}

Light* LightManager::First() const
{
    return m_Head;
}

Light* LightManager::Next(const Light* light) const
{
    // The last light links back to the head; turning that into null ends a walk after one lap.
    return light->m_ManagerNext == m_Head ? nullptr : light->m_ManagerNext;
}

const std::vector<Light*>& LightManager::GetLights() const
{
    if (m_LightsStale)
    {
        m_Lights.clear();
        for (Light* light = First(); light != nullptr; light = Next(light))
            m_Lights.push_back(light);
        m_LightsStale = false;
    }
    return m_Lights;
}

void LightManager::FindLightsOfType(std::vector<Light*>& out, int type, int layer) const
{
    // Shifting by a negative count or by 32 or more is undefined.
    if (layer < 0 || layer >= 32)
        return;
    for (Light* light = First(); light != nullptr; light = Next(light))
        if (light->GetType() == type && (light->m_CullingMask.m_Bits & (1u << layer)) != 0)
            out.push_back(light);
}

void InitializeLightManager()
{
    if (!gLightManager)
        gLightManager = std::make_unique<LightManager>();
}

void CleanupLightManager()
{
    gLightManager.reset();
}

LightManager& GetLightManager()
{
    InitializeLightManager();
    return *gLightManager;
}

LightManager* GetLightManagerPtr()
{
    return gLightManager.get();
}
