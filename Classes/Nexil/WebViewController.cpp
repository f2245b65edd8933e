/*
 * Shows a web page with a Close button over the key window and restores the former state when the
 * button is pressed. load attaches both views, shows the status bar and hands over the URL; the
 * button's callback runs action, which undoes this and passes the running state to the player's
 * pause setter. A failed load arrives through the delegate call and replaces the page with an
 * error text.
 */
#include "Classes/Nexil/WebViewController.h"

#include "Classes/Platform/Application.h"
#include "Classes/Platform/Window.h"

#include <atomic>

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kClear = 0x00000000u;
constexpr int kRoundedRectButtonType = 1;
constexpr unsigned kTouchUpInsideEvent = 64;
constexpr int kPlayerRunning = 0;
// The fixed layout fills a 320 x 480 point screen under a 16-point status bar.
const ViewRect kWebViewFrame = MakeViewRect(0.0f, 16.0f, 320.0f, 432.0f);
// Begins where the web view ends, at 16 + 432 = 448, and reaches 448 + 32 = 480, the bottom of the
// screen.
const ViewRect kCloseButtonFrame = MakeViewRect(0.0f, 448.0f, 320.0f, 32.0f);

std::atomic<PlayerPauseSetter> s_PauseSetter{nullptr};

std::string EscapedHTML(const std::string& text)
{
    std::string escaped;
    // Only the input is scanned, so the ampersand that starts an entity just written is not
    // escaped again. The three characters a<b come out as six.
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
} // namespace

void WebView::loadRequest(const std::string& url)
{
    requestedURL = url;
    // Drops a text left by an earlier page, such as an error page, so that it does not stand
    // beside the new URL.
    loadedHTML.clear();
}

void WebView::loadHTMLString(const std::string& html, const std::string&)
{
    // requestedURL stays as it was, so after an error page it still tells which address failed.
    loadedHTML = html;
}

WebViewController::WebViewController()
    : m_webView(std::make_shared<WebView>(kWebViewFrame)),
      m_closeButton(std::make_shared<Button>(kRoundedRectButtonType, kCloseButtonFrame))
{
    m_webView->backgroundColor = kWhite;
    m_webView->scalesPageToFit = true;
    m_webView->delegate = this;
    m_closeButton->normalTitle = "Close";
    m_closeButton->backgroundColor = kClear;
    m_closeButton->actionEvents = kTouchUpInsideEvent;
    m_closeButton->action = [this] { action(); };
}

WebViewController::~WebViewController()
{
    // The delegate is a raw pointer and the web view is shared, so the view may outlive this
    // controller; clearing it keeps a late load report from reaching a destroyed object.
    m_webView->delegate = nullptr;
    m_webView->removeFromSuperview();
    m_closeButton->removeFromSuperview();
}

void WebViewController::load(const std::string& url)
{
    // Without a key window nothing is attached, yet the status bar is still shown and the request
    // still recorded.
    if (Window* window = SharedApplication().keyWindow)
    {
        window->addSubview(m_webView);
        window->addSubview(m_closeButton);
    }
    SharedApplication().statusBarHidden = false;
    m_webView->loadRequest(url);
}

void WebViewController::action()
{
    m_webView->removeFromSuperview();
    m_closeButton->removeFromSuperview();
    SharedApplication().statusBarHidden = true;
    // Read once into a local, so the null test and the call use the same pointer even if another
    // setter is stored in between.
    if (PlayerPauseSetter setter = s_PauseSetter.load())
        setter(kPlayerRunning);
}

void WebViewController::webViewDidStartLoad(WebView&) {}

void WebViewController::webViewDidFinishLoad(WebView&) {}

void WebViewController::webViewDidFailLoadWithError(WebView& webView, const std::string& description)
{
    webView.loadHTMLString(WebViewErrorPage(description), "");
}

std::string WebViewErrorPage(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapedHTML(description) +
           "</font></center></html>";
}

void SetWebViewPlayerPauseSetter(PlayerPauseSetter setter)
{
    s_PauseSetter.store(setter);
}
