// The player loop as the fuzz build sees it: there is none, so the frame
// counter the fonts stamp their glyphs with stays at 0.
#include "Runtime/Player/PlayerLoop.h"

int GetGlobalFrameCount()
{
    return 0;
}
