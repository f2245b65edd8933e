/*
 * Holds the single application state, built on the first call.
 */
#include "Classes/Platform/Application.h"

PlatformApplication& SharedApplication()
{
    static PlatformApplication application;
    return application;
}
