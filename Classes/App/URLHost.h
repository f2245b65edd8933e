#pragma once

#include <string>

// The host of a URL of the form scheme://[user[:password]@]host[:port][/...]
// ("[...]" kept for an IPv6 address); empty when the URL has no authority.
std::string URLHost(const std::string& url);
