#pragma once

// Perlin's improved gradient noise in the plane z = 0, mirrored about both
// axes; roughly within [-1, 1] and 0 at every integer point.
float PerlinNoise2D(float x, float y);
