#pragma once

#include <cstdint>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;
struct SubstanceInput;
struct SubstanceLinkerHandle;

// Links the listed materials together through the kit: they then share one
// linked-data record and kit handle. Materials that cannot be linked are
// marked broken (after an error naming them). A material's previous record
// is overwritten, not released: its caller releases it first. One packing at
// a time (the identifier callback reaches the material being packed).
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);

// Adds one shuffled output per texture, in the channel layout and format the
// engine wants; 0, or the kit's error code for the first texture refused.
int ShuffleOutputs(SubstanceLinkerHandle* handle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);

// The kit's pixel-format code for an output of the texture format.
int SubstanceKitPixelFormat(int textureFormat);
