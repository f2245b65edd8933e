#pragma once

#include "Classes/Platform/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class WebView;

// What a web view tells its delegate about its loads.
class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView& webView) = 0;
    virtual void webViewDidFinishLoad(WebView& webView) = 0;
    virtual void webViewDidFailLoadWithError(WebView& webView, const std::string& description) = 0;
};

// A view that shows a web page. This platform has no page renderer: the view
// keeps what it was asked to show (the URL requested, or an HTML text) and
// the shell, or a test, reports the load's outcome to the delegate.
class WebView : public View
{
public:
    explicit WebView(const ViewRect& frame) : View(frame) {}

    void loadRequest(const std::string& url);
    // baseURL empty for none.
    void loadHTMLString(const std::string& html, const std::string& baseURL);

    std::string requestedURL;
    std::string loadedHTML;
    bool scalesPageToFit = false;
    // 0xRRGGBBAA.
    uint32_t backgroundColor = 0;
    WebViewDelegate* delegate = nullptr;
};

// A button with a title that calls its action when touched up inside.
class Button : public View
{
public:
    Button(int buttonType, const ViewRect& frame) : View(frame), type(buttonType) {}

    int type;
    std::string normalTitle;
    uint32_t backgroundColor = 0;
    unsigned actionEvents = 0;
    std::function<void()> action;
};

// A web page inside the application: a web view and a Close button over the
// key window, with an error page when loading fails. Main thread only.
class WebViewController : public WebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    void load(const std::string& url);
    // The Close button's handler.
    void action();

    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoadWithError(WebView& webView, const std::string& description) override;

    WebView& webView() { return *m_webView; }
    Button& closeButton() { return *m_closeButton; }

private:
    std::shared_ptr<WebView> m_webView;
    std::shared_ptr<Button> m_closeButton;
};

// The page shown for a failed load; the description is HTML-escaped, so that
// an error text cannot add markup or script to the page.
std::string WebViewErrorPage(const std::string& description);

// The engine's player pause (0 running); filled with SetPlayerPause when the
// player core is linked. The default does nothing.
using PlayerPauseSetter = void (*)(int pauseState);
void SetWebViewPlayerPauseSetter(PlayerPauseSetter setter);
