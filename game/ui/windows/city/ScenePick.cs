using NexilEngine;

// Which building of the city lies under the pointer: a ray from the main
// camera through the mouse position, cast without limit against layer 12.
public static class ScenePick
{
    public const int BuildingMask = 1 << LayerSetter.BuildingLayer;

    // The building hit, or null.
    public static SceneBuilding Pick(Vector3 screenPosition)
    {
        Camera camera = Camera.main;
        if (camera == null)
            return null;
        RaycastHit hit;
        if (!Physics.Raycast(camera.ScreenPointToRay(screenPosition), out hit, float.PositiveInfinity, BuildingMask) ||
            hit.collider == null)
            return null;
        return hit.collider.gameObject.GetComponent<SceneBuilding>();
    }
}
