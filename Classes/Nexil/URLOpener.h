#pragma once

#include <string>

// Hands the URL to the system (browser, mail); only http, https and mailto
// URLs are handed on, since the text comes from scripts and any other scheme
// could start another program. Nothing is reported when the URL cannot be
// opened.
void OpenURL(const std::string& url);

// True for the schemes OpenURL hands on.
bool IsOpenableURL(const std::string& url);

// Runs the system's opener for an accepted URL; the default starts
// "xdg-open" with the URL as its one argument, without a shell. Tests
// install their own, so that nothing is opened.
using SystemURLOpener = void (*)(const std::string& url);
void SetSystemURLOpener(SystemURLOpener opener);
