#pragma once

// Registers the stand-in classes and the sample class once, as the engine's
// start-up would; then objects of the sample class can be produced.
void SetUpFuzzClasses();
