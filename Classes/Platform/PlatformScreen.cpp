#include "Classes/Platform/PlatformScreen.h"

namespace
{
class HeadlessScreenSource final : public ScreenSource
{
public:
    std::vector<PlatformScreen*> screens() override { return {}; }
    PlatformScreen* mainScreen() override { return &m_MainScreen; }

    void setMainScreenSize(ViewSize size)
    {
        m_MainScreen.bounds = ViewRect{{0.0f, 0.0f}, size};
        m_MainScreen.currentMode = ScreenMode{size};
    }

private:
    PlatformScreen m_MainScreen;
};

HeadlessScreenSource s_HeadlessSource;
// Main thread only.
ScreenSource* s_Source = &s_HeadlessSource;
} // namespace

ScreenSource& GetScreenSource()
{
    return *s_Source;
}

void SetHeadlessMainScreenSize(float width, float height)
{
    s_HeadlessSource.setMainScreenSize(ViewSize{width, height});
}

void SetScreenSource(ScreenSource* source)
{
    s_Source = source != nullptr ? source : &s_HeadlessSource;
}
