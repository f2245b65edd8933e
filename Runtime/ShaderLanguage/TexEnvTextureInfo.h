#pragma once

// What a texture environment reads of a texture when it is assigned.
struct TexEnvTextureInfo
{
    int textureID = 0;
    // 0 none, 1 1D, 2 2D, 3 3D, 4 cubemap.
    int dimension = 0;
    int width = 0;
    int height = 0;
    // 1 / width and +-1 / height (the sign follows the device's vertical flip).
    float texelSizeX = 1.0f;
    float texelSizeY = 1.0f;
    float uvScaleX = 1.0f;
    float uvScaleY = 1.0f;
    float mipBias = 0.0f;
};
