#include "Classes/Platform/PlatformScreen.h"

namespace
{
// Without a window system the main screen is a frame of a fixed size, so
// that a headless player draws (and can read back) whole frames.
constexpr ViewSize kHeadlessScreenSize{640.0f, 480.0f};

class HeadlessScreenSource final : public ScreenSource
{
public:
    HeadlessScreenSource()
    {
        m_MainScreen.bounds = ViewRect{{0.0f, 0.0f}, kHeadlessScreenSize};
        m_MainScreen.currentMode = ScreenMode{kHeadlessScreenSize};
    }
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
