using NexilEngine;

// The role-creation window's prefab, and the stage behind it with its
// camera.
public static class RolePrefabs
{
    // The stage stands far off the world's origin, out of sight of the
    // cameras that the levels before left; the place of its own camera looks
    // at both places from before the models (they turn to face it), low
    // enough that the models stand above the window's name field.
    public static readonly Vector3 StagePlace = new Vector3(5000f, 0f, 0f);
    public static readonly Vector3 CameraPlace = new Vector3(0.3f, -0.6f, -7f);
    // The models' row turns away from the camera, so that the chosen role,
    // at the row's start, stands in front and the other behind it: side by
    // side a choice only swapped the two figures over the role buttons.
    public static readonly Vector3 ModelRowTurn = new Vector3(0f, -50f, 0f);

    public static GameObject RoleCreateStage(PrefabBuilder build)
    {
        RoleCreateStage stage = build.Root<RoleCreateStage>("RoleCreateStage");
        stage.transform.localPosition = StagePlace;
        stage.modelRoot = build.Child(stage, "Models", 0f, 0f);
        stage.modelRoot.transform.localEulerAngles = ModelRowTurn;
        stage.cameraPlace = build.Child(stage, "StageCamera", 0f, 0f);
        stage.cameraPlace.transform.localPosition = CameraPlace;
        return stage.gameObject;
    }

    // Type 5: the two role buttons (under the models' feet, where the stage
    // camera stands them), the name field with its random button,
    // and the create button.
    public static GameObject RoleCreateWindow(PrefabBuilder build)
    {
        RoleCreateWindow window = build.Window<RoleCreateWindow>("RoleCreateWindow");
        GameObject root = window.rootWidget.gameObject;
        window.roleButton1 = build.Button(root, "Role1", -120f, 20f, 180f, 80f);
        window.roleButton2 = build.Button(root, "Role2", 120f, 20f, 180f, 80f);
        GameObject field = build.Button(root, "Name", -40f, -120f, 320f, 50f);
        window.nameInput = field.AddComponent<UITextInput>();
        window.nameInput.label = build.Label(field, "NameText", -150f, 0f);
        window.randomNameButton = build.Button(root, "RandomName", 180f, -120f, 60f, 50f);
        window.createButton = build.Button(root, "Create", 0f, -240f, 200f, 70f);
        return window.gameObject;
    }
}
