using NexilEngine;

// The role-creation window's prefab.
public static class RolePrefabs
{
    // Type 5: the two role buttons, the name field with its random button,
    // and the create button.
    public static GameObject RoleCreateWindow(PrefabBuilder build)
    {
        RoleCreateWindow window = build.Window<RoleCreateWindow>("RoleCreateWindow");
        GameObject root = window.rootWidget.gameObject;
        window.roleButton1 = build.Button(root, "Role1", -120f, 160f, 180f, 80f);
        window.roleButton2 = build.Button(root, "Role2", 120f, 160f, 180f, 80f);
        GameObject field = build.Button(root, "Name", -40f, -120f, 320f, 50f);
        window.nameInput = field.AddComponent<UITextInput>();
        window.nameInput.label = build.Label(field, "NameText", -150f, 0f);
        window.randomNameButton = build.Button(root, "RandomName", 180f, -120f, 60f, 50f);
        window.createButton = build.Button(root, "Create", 0f, -240f, 200f, 70f);
        return window.gameObject;
    }
}
