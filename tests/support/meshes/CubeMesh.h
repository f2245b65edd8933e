#pragma once

class Mesh;

// A cube of the given edge length around the origin, as the tests, the
// benchmarks and the sample data draw it: four vertices per face with the
// face's normal, texture coordinates 0 to 1 over each face, two triangles
// per face wound clockwise seen from outside, and its bounds.
void FillCubeMesh(Mesh& mesh, float size = 1.0f);
