#pragma once

// Registers the engine's own classes whose stored forms come from levels and
// bundles and that the fuzz build links: the settings managers of the object
// model (tags and layers), of the player (player, input, build, quality and
// time settings), of the network (the master server) and of the shaders
// (the shader name map) and of sound (the audio manager), the resource
// table and preload data, the asset bundle, fonts, textures, meshes, shader
// assets, materials and sound clips and components, with the classes they
// derive from, each initialised as at start-up (fonts start their glyph back
// end; shaders build their passes against a device that draws nothing;
// clips open in the sound kit on its manual output); the console is kept
// quiet, as damaged files are reported by the thousand. Once per process.
void SetUpFuzzEngineClasses();
