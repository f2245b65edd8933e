/*
 * Answers with a fixed platform code; nothing is detected at run time.
 */
#include "Runtime/Download/RuntimePlatform.h"

int GetRuntimePlatform()
{
    return kRuntimePlatformIPhonePlayer;
}
