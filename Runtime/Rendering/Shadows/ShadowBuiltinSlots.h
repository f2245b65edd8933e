#pragma once

// Where the shadow values live in the device's built-in value block, looked
// up by name once.
struct ShadowBuiltinSlots
{
    // Vectors.
    int lightShadowData;
    int lightShadowBias;
    int lightSplitsNear;
    int lightSplitsFar;
    int splitSpheres[4];
    int splitSqRadii;
    int fadeCenterAndType;
    int lightPositionRange;
    int shadowOffsets[4];
    int lightmapFade;
    // Matrices: the first cascade's (the one shadow matrix of other lights), then the others.
    int world2Shadow[4];
};

const ShadowBuiltinSlots& GetShadowBuiltinSlots();
