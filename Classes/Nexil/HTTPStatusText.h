#pragma once

#include <string>

// The platform's short text for an HTTP status code, in lower case ("not
// found" for 404); codes without a text of their own get their class's.
std::string LocalizedStringForStatusCode(int statusCode);
