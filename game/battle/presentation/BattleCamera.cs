using NexilEngine;

// The battle's camera on the camera manager. A battle starts with the camera
// work of the scene before it ended, no close-up camera left, and the
// level's main camera registered (the main camera prefab's when the level
// has none); the stage then places it at its start anchor facing the field,
// which also becomes the place the camera returns to. The scripted battles
// set their camera up the same way; their scripts move it afterwards.
public static class BattleCamera
{
    public static void SetUp(bool scripted)
    {
        CameraManager cameras = CameraManager.Instance;
        cameras.FinishAllEffects();
        cameras.RemoveCamera(CameraType.Extra);
        if (Camera.main != null)
            cameras.InitMainCamera();
        else
            cameras.LoadMainCamera();
    }

    public static void Place(Vector3 position, Vector3 target)
    {
        CameraManager cameras = CameraManager.Instance;
        if (cameras.GetCamera(CameraType.Main) == null)
            return;
        Vector3 look = target - position;
        Vector3 euler = look.sqrMagnitude > 0f ? Quaternion.LookRotation(look).eulerAngles : Vector3.zero;
        cameras.SetCameraTransform(position, euler);
    }
}
