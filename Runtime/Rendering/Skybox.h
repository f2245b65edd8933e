#pragma once

class Camera;
class Material;

// Draws the skybox material around the camera, at its far plane, after the
// camera has cleared: a shader of six passes draws one face of the unit cube
// per pass (texture coordinates 0 to 1 on each face); a shader of any other
// pass count draws the whole cube in every pass, with each corner's
// direction as its 3D texture coordinate. The device's matrices are put back
// afterwards. A null material draws nothing. Main thread.
void RenderSkybox(Material* material, const Camera& camera);
