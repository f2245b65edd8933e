#pragma once

class Texture2D;

// The textures no asset provides and every shader may name: plain colours for
// unset slots, a neutral normal map, the grey ramp, the light attenuation
// ramp, a texture of random rotations, a radial falloff, a dither mask for
// cross-fades and a neutral default per dimension. Made once, in code, when
// rendering first needs them, and bound to the device's built-in texture
// slots. Main thread.

// Makes them all (later calls do nothing), then binds the slots.
void InitializeBuiltinTextures();
// Binds every built-in texture to its slot and writes the slot's texel-size
// vector; a slot whose texture is missing is left unbound.
void BindBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetLightAttenuationTexture();
// The 64 x 64 radial falloff.
Texture2D* GetBuiltin64x64LookupTexture();
int GetBlackTextureID();
// 2 the default 2D texture, 3 the default volume (0 without volume textures),
// 4 the default cube, 5 (any) the default 2D texture; 0 otherwise.
int GetDefaultTextureIDForDimension(int dimension);

// Forgets the set and restarts the rotation generator, so that the next
// InitializeBuiltinTextures makes everything again; the objects themselves
// are left to their owner. For programs that tear the object model down
// between runs (tests).
void ForgetBuiltinTextures();
