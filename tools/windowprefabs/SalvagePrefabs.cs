using NexilEngine;

// The salvage's windows.
public static class SalvagePrefabs
{
    // The row of slots between the two captions; close in the corner.
    public static GameObject SalvageRewardWindow(PrefabBuilder build)
    {
        SalvageRewardWindow window = build.Window<SalvageRewardWindow>("SalvageRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.decomposeCaption = build.Label(root, "DecomposeCaption", 0f, 60f, "Decomposed").gameObject;
        window.rebirthCaption = build.Label(root, "RebirthCaption", 0f, 60f, "Reborn").gameObject;
        window.slotPanel = build.Child(root, "Slots", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 0f, -80f, 120f, 50f);
        return window.gameObject;
    }
}
