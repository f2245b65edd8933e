#pragma once

// Registers the engine's own classes whose stored forms come from levels and
// bundles and that the fuzz build links: the settings managers of the object
// model (tags and layers), of the player (player, input, build, quality and
// time settings) and of the network (the master server), the
// resource table and preload data, the asset bundle, fonts, textures and
// meshes, with the classes they derive from, each initialised as at start-up
// (fonts start their glyph back end); the console is kept quiet, as
// damaged files are reported by the thousand. Once per process.
void SetUpFuzzEngineClasses();
