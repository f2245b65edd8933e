#pragma once

// Whether the context's extension string lists name as a whole word: at the
// start or after a space, followed by a space or the end. An empty name, or
// one with a space, is never listed. The string is fetched (glGetString) on
// the first query and kept; while GL answers null every query is false and
// the next one asks again. Main thread only.
bool QueryGLExtension(const char* name);

// The extension string kept for the queries; null before it was fetched.
const char* GetCachedGLExtensionString();

// Forgets the kept string, so that the next query reads the context that is
// current then. The capability set-up of a new context starts with it.
void ForgetGLExtensionString();

// The word search of QueryGLExtension over any text.
bool ExtensionListContains(const char* extensions, const char* name);
