#pragma once

// What SystemInfo.graphicsShaderLevel reads: the shader level the graphics
// device recorded in its capabilities at start-up (20, 30, ...). The graphics
// device is not part of this build yet; until it fills this in the level
// reads 0, as for a player without a device. Null restores that default.
using GraphicsShaderLevelQuery = int (*)();
void SetGraphicsShaderLevelQuery(GraphicsShaderLevelQuery query);
