#include "Classes/Nexil/WebViewController.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/Window.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> s_PauseStates;
void RecordPause(int state)
{
    s_PauseStates.push_back(state);
}
} // namespace

class WebViewControllerTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = std::make_shared<Window>(MakeViewRect(0, 0, 320, 480));
        SharedApplication().keyWindow = m_Window.get();
        SharedApplication().statusBarHidden = true;
        s_PauseStates.clear();
        SetWebViewPlayerPauseSetter(&RecordPause);
    }
    void TearDown() override
    {
        SetWebViewPlayerPauseSetter(nullptr);
        SharedApplication().keyWindow = nullptr;
        SharedApplication().statusBarHidden = true;
    }
    std::shared_ptr<Window> m_Window;
};

TEST_F(WebViewControllerTests, Construction_BuildsTheFixedLayout_OffScreen)
{
    WebViewController controller;
    WebView& web = controller.webView();
    EXPECT_EQ(web.frame(), MakeViewRect(0, 16, 320, 432));
    EXPECT_EQ(web.backgroundColor, 0xFFFFFFFFu);
    EXPECT_TRUE(web.scalesPageToFit);
    EXPECT_EQ(web.delegate, &controller);
    Button& close = controller.closeButton();
    EXPECT_EQ(close.frame(), MakeViewRect(0, 448, 320, 32));
    EXPECT_EQ(close.type, 1);
    EXPECT_EQ(close.normalTitle, "Close");
    EXPECT_EQ(close.backgroundColor, 0u);
    EXPECT_EQ(close.actionEvents, 64u);
    EXPECT_EQ(web.superview(), nullptr);
    EXPECT_EQ(close.superview(), nullptr);
}

TEST_F(WebViewControllerTests, Load_ShowsTheViewsOverTheKeyWindow_AndClosingUnpausesTheEngine)
{
    WebViewController controller;
    controller.load("https://example.invalid/page");
    ASSERT_EQ(m_Window->subviews().size(), 2u);
    EXPECT_EQ(m_Window->subviews()[0].get(), &controller.webView());
    EXPECT_EQ(m_Window->subviews()[1].get(), &controller.closeButton());
    EXPECT_FALSE(SharedApplication().statusBarHidden);
    EXPECT_EQ(controller.webView().requestedURL, "https://example.invalid/page");

    controller.closeButton().action();
    EXPECT_TRUE(m_Window->subviews().empty());
    EXPECT_TRUE(SharedApplication().statusBarHidden);
    // The engine is set running whether or not anything paused it.
    EXPECT_EQ(s_PauseStates, std::vector<int>{0});
}

TEST_F(WebViewControllerTests, FailedLoad_ShowsTheErrorPage_WithTheDescriptionEscaped)
{
    WebViewController controller;
    controller.load("https://example.invalid/");
    WebView& web = controller.webView();
    web.delegate->webViewDidStartLoad(web);
    web.delegate->webViewDidFinishLoad(web);
    EXPECT_EQ(web.loadedHTML, "");
    web.delegate->webViewDidFailLoadWithError(web, "The host <b>was</b> not found & \"gone\"");
    EXPECT_EQ(web.loadedHTML, "<html><center><font size=+5 color='red'>An error occurred:<br>The host "
                              "&lt;b&gt;was&lt;/b&gt; not found &amp; &quot;gone&quot;</font></center></html>");
    EXPECT_EQ(WebViewErrorPage("<script>x()</script>").find("<script>"), std::string::npos);
    // The Close button stays usable.
    controller.closeButton().action();
    EXPECT_TRUE(m_Window->subviews().empty());
}

TEST_F(WebViewControllerTests, Destruction_RemovesBothViews)
{
    {
        WebViewController controller;
        controller.load("http://example.invalid/");
        EXPECT_EQ(m_Window->subviews().size(), 2u);
    }
    EXPECT_TRUE(m_Window->subviews().empty());
}
