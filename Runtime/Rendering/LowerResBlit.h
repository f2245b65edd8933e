#pragma once

// When frames render below the window's resolution, the display draws them
// into a texture (targetWidth x targetHeight) and this copies it over the
// whole back buffer (systemWidth x systemHeight), which the display has bound
// for it, before the frame is
// shown: the screen manager's lower-resolution blit texture takes the size
// and the GL name of that texture, the back buffer is cleared to transparent
// black and the copy is drawn without depth. The render manager's window and
// the device's viewport are the back buffer's meanwhile and are put back
// afterwards. Nothing happens without a device or a screen manager. Main
// thread, inside or outside a device frame.
void BlitLowerResTargetToBackBuffer(unsigned glTexture, int targetWidth, int targetHeight, int systemWidth,
                                    int systemHeight);
