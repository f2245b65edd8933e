#pragma once

class RenderTexture;

// Blurs a screen-sized shadow texture (one shadow value per pixel) once with
// an eight-tap disc whose radius follows softness and the view's size (up to
// twice the radius at 640 x 480). farClip is the camera's far clip plane;
// softness and softnessFade are the light's. The source goes back to the
// temporary pool and the blurred temporary texture is returned for the
// caller to release. Without the blur shaders the source is returned as it
// is. Main thread, inside a camera's render.
RenderTexture* BlurScreenShadowMap(RenderTexture* source, float farClip, float softness, float softnessFade);

// The blur radius's growth with the view: w/640 * h/480, held within [1, 2].
float ScreenShadowBlurScale(int viewportWidth, int viewportHeight);

// The texture-space offset of blur tap i (0 to 7) for a radius in texels of
// the source.
void ScreenShadowBlurOffset(int tap, float radius, float texelWidth, float texelHeight, float out[4]);
