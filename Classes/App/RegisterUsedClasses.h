#pragma once

// The engine classes this build uses, registered with the class registry once,
// before the first object is created and the first class is looked up by name.
// A class linked into the program but missing from the list is never
// registered. Classes whose code does not exist yet are left out of the list
// until they land.
void RegisterUsedClasses();
