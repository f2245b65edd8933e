#pragma once

class GfxDevice;
class MaterialPropertyBlock;

// Hands a renderer's custom shader values to the device as per-object
// properties: one vector per float or colour, four (the columns) per matrix.
void SetRendererPropertiesOnDevice(GfxDevice& device, const MaterialPropertyBlock& block);
