using System.Collections.Generic;
using NexilEngine;

// The toolkit's sample level, "Assets/Scenes/ToolkitSamples.scene" ("level4"):
// on the UI layer, under one panel, a flip-book of the atlas's growing dot,
// the loot inventory (a catalog, a sword equipped on start in its equip slot
// and a storage grid of five slots in four columns under a drag cursor), the
// chat box with its demo lines, a drag-and-drop container with two items
// beside a drop surface, the feedback, filter, motion, driver and panning
// components on buttons and sprites of their own, and an inactive texture
// widget whose fetch has no address (nothing is fetched until one is given);
// in the world, the scene
// optimizer over three detail switches and two billboards with pulsing
// colours, viewed by the level's marked camera, and a water surface whose
// wave maps scroll (its material, which stores the wave speed and scale,
// comes from the writer). The writer stores the roots Build returns as the
// level's objects, every object they reference with them.
public static class ToolkitSamplesLevel
{
    public const string UIRootName = "ToolkitSamples";
    public const string WorldRootName = "SceneSamples";
    public const string TextureFetchName = "TextureFetch";
    public const string FlipbookPrefix = "flip_";
    public const int FlipbookFrameRate = 6;
    public const int StorageCapacity = 5;
    public const int StorageColumns = 4;
    public const int CatalogId = 1;
    public const int SwordLocalId = 1;
    // The world objects' layer, the first the optimizer gives a cull distance.
    public const int WorldLayer = SceneOptimizer.FirstCulledLayer;
    public static readonly Vector3 ViewerPosition = new Vector3(0f, 2f, -10f);
    // Horizontal distances from the viewer: near, middle and far detail.
    public static readonly float[] DetailDistances = { 10f, 30f, 50f };

    public static GameObject[] Build(PrefabBuilder build, Material atlasMaterial, Material waterMaterial, int uiLayer)
    {
        GameObject ui = BuildUI(build);
        SampleResources.SetLayer(ui, uiLayer);
        GameObject world = BuildWorld(build, atlasMaterial, waterMaterial);
        SampleResources.SetLayer(world, WorldLayer);
        UICameraPanner panner = world.GetComponentsInChildren<UICameraPanner>(true)[0];
        ui.GetComponentsInChildren<UICameraPanForwarder>(true)[0].panner = panner;
        return new[] { ui, world };
    }

    private static GameObject BuildUI(PrefabBuilder build)
    {
        UIWidgetPanel panel = build.Root<UIWidgetPanel>(UIRootName);
        panel.queueByDepth = true;
        GameObject root = panel.gameObject;

        // Each frame sizes the sprite to its 16 texels; its parent shows them four times as large.
        GameObject frame = build.Child(root, "FlipbookFrame", -250f, 500f);
        frame.transform.localScale = new Vector3(4f, 4f, 1f);
        UISpriteWidget dot = build.Sprite(frame, "Flipbook", 0f, 0f, FlipbookPrefix + "1");
        dot.transform.localScale = new Vector3(16f, 16f, 1f);
        UISpriteFlipbook flipbook = dot.gameObject.AddComponent<UISpriteFlipbook>();
        flipbook.sprite = dot;
        flipbook.framePrefix = FlipbookPrefix;
        flipbook.frameRate = FlipbookFrameRate;

        BuildLoot(build, build.Child(root, "Loot", -300f, 380f));
        BuildChat(build, build.Child(root, "Chat", -300f, -200f));
        BuildDragAndDrop(build, build.Child(root, "DragAndDrop", 100f, 300f));

        BuildPeriphery(build, build.Child(root, "Periphery", 420f, -100f));

        // Stored inactive: whoever gives it an address switches it on, and
        // its start fetches.
        GameObject fetch = build.Child(root, TextureFetchName, 200f, 500f);
        fetch.AddComponent<UITextureWidget>();
        fetch.AddComponent<UISampleTextureFetch>();
        fetch.SetActive(false);
        return root;
    }

    private static void BuildLoot(PrefabBuilder build, GameObject loot)
    {
        LootCatalog catalog = loot.AddComponent<LootCatalog>();
        catalog.catalogId = CatalogId;
        catalog.catalogAtlas = build.atlas;
        catalog.templates = new List<LootTemplate>
        {
            new LootTemplate
            {
                displayName = "Sword", localId = SwordLocalId, slotKind = LootSlotKind.Weapon, iconAtlas = build.atlas,
                iconSprite = "star_full", description = "A plain sword.",
                stats = new List<InvStat> { new InvStat { statKind = InvStatKind.Damage, amount = 12 } },
            },
            new LootTemplate
            {
                displayName = "Shield", localId = 2, slotKind = LootSlotKind.Shield, iconAtlas = build.atlas,
                iconSprite = "red_dot",
                stats = new List<InvStat> { new InvStat { statKind = InvStatKind.Armor, amount = 8 } },
            },
        };
        LootEquipment equipment = loot.AddComponent<LootEquipment>();
        loot.AddComponent<UILootEquipOnStart>().itemIds = new[] { (CatalogId << 16) | SwordLocalId };

        UILootEquipSlot weapon = Slot<UILootEquipSlot>(build, loot, "WeaponSlot", 0f, 0f);
        weapon.equipment = equipment;
        weapon.slotKind = LootSlotKind.Weapon;

        GameObject grid = build.Child(loot, "Storage", 80f, 60f);
        UILootStorage storage = grid.AddComponent<UILootStorage>();
        storage.capacity = StorageCapacity;
        storage.columns = StorageColumns;
        storage.rows = 2;
        storage.cellSize = 64;
        storage.border = 6;
        UISpriteWidget background = build.Sprite(grid, "StorageBackground", 0f, 0f, SampleResources.PanelSprite);
        // Sized by the grid when it builds its slots.
        background.transform.localScale = new Vector3(2f, 2f, 1f);
        background.pivot = UIWidget.UIWidgetPivot.TopLeft;
        storage.backgroundWidget = background;
        // The template the grid copies its slots from stays inactive.
        UILootStorageSlot template = Slot<UILootStorageSlot>(build, grid, "SlotTemplate", 0f, 0f);
        template.gameObject.SetActive(false);
        storage.slotTemplate = template.gameObject;

        build.Child(loot, "Cursor", 0f, 0f).AddComponent<UILootCursor>();
    }

    // A slot's touch box with its face (named so the dressing leaves it),
    // icon and name label beside, none of them scaled by another.
    private static T Slot<T>(PrefabBuilder build, GameObject parent, string name, float x, float y) where T : UILootSlot
    {
        GameObject go = build.Child(parent, name, x, y);
        go.AddComponent<BoxCollider>().size = new Vector3(56f, 56f, 1f);
        T slot = go.AddComponent<T>();
        UISpriteWidget face = build.Sprite(go, SampleResources.FaceName, 0f, 0f, "slot_empty");
        face.transform.localScale = new Vector3(56f, 56f, 1f);
        face.depth = 1;
        slot.backgroundWidget = face;
        UISpriteWidget icon = build.Sprite(go, "Icon", 0f, 0f, "white");
        icon.transform.localScale = new Vector3(34f, 34f, 1f);
        icon.depth = 2;
        slot.iconWidget = icon;
        slot.nameLabel = build.Label(go, "Name", 0f, -40f);
        return slot;
    }

    // The feedback, forwarding, filtering, motion and driver components: a
    // button that scales when pressed, one that equips a random catalog item
    // into its own equipment and one that forwards its clicks to it (each
    // nudged by its feedback), a button that swaps its sprite per state, a
    // name input filtered as a person's name, a spinning star trailed by a
    // dot and turned by drags, a panel the player drags about (swaying and
    // tilting as it moves), two sprites whose alpha and colour drivers set
    // them, the first yawed by where it stands on screen, and a pad whose
    // drags pan the scene's viewer.
    private static void BuildPeriphery(PrefabBuilder build, GameObject area)
    {
        GameObject pressed = Box(build, area, "PressScale", 0f, 300f);
        pressed.AddComponent<UIPressScale>().tweenTarget = pressed.transform.Find(SampleResources.FaceName);

        GameObject equip = Box(build, area, "RandomEquip", 0f, 160f);
        equip.AddComponent<UIPressOffset>();
        equip.AddComponent<UILootRandomEquip>().targetEquipment = equip.AddComponent<LootEquipment>();
        GameObject forward = Box(build, area, "Forwarder", 0f, 20f);
        forward.AddComponent<UIPressRotation>();
        UIEventForwarder forwarder = forward.AddComponent<UIEventForwarder>();
        forwarder.target = equip;
        forwarder.forwardClick = true;

        GameObject swap = build.Child(area, "SwapButton", 0f, -120f);
        swap.AddComponent<BoxCollider>().size = new Vector3(32f, 32f, 1f);
        UIImageSwapButton swapper = swap.AddComponent<UIImageSwapButton>();
        swapper.sprite = build.Sprite(swap, SampleResources.FaceName, 0f, 0f, SampleResources.ButtonSprite);
        swapper.sprite.transform.localScale = new Vector3(32f, 32f, 1f);
        swapper.idleSpriteName = SampleResources.ButtonSprite;
        swapper.hoverSpriteName = SampleResources.PanelSprite;
        swapper.pressedSpriteName = "slot_empty";
        swapper.disabledSpriteName = SampleResources.MarkSprite;

        GameObject name = build.Child(area, "NameInput", 0f, -200f);
        UITextInput input = name.AddComponent<UITextInput>();
        input.label = build.Label(name, "Text", 0f, 0f);
        name.AddComponent<BoxCollider>().size = new Vector3(240f, 40f, 1f);
        name.AddComponent<UIInputFilter>().mode = UIInputFilterMode.PersonName;

        UISpriteWidget star = build.Sprite(area, "Spinner", 200f, 300f, "star_full");
        star.transform.localScale = new Vector3(48f, 48f, 1f);
        star.gameObject.AddComponent<UIConstantSpin>().turnsPerSecond = new Vector3(0f, 0f, 0.25f);
        star.gameObject.AddComponent<BoxCollider>().size = Vector3.one;
        UIDragSpin dragSpin = star.gameObject.AddComponent<UIDragSpin>();
        dragSpin.target = star.transform;
        UISpriteWidget trail = build.Sprite(star.gameObject, "Trail", 1f, 0f, "red_dot");
        trail.transform.localScale = new Vector3(0.3f, 0.3f, 1f);
        trail.gameObject.AddComponent<UIFollowPositionLag>().speed = new Vector3(2f, 2f, 2f);
        trail.gameObject.AddComponent<UIFollowRotationLag>().speed = 2f;

        GameObject moved = Box(build, area, "DragPanel", 200f, 100f);
        moved.AddComponent<UIDragMover>().target = moved.transform;
        moved.AddComponent<UIPointerSway>();
        moved.AddComponent<UIMoveTilt>();

        UISpriteWidget faded = build.Sprite(area, "Faded", 200f, -60f, SampleResources.MarkSprite);
        faded.transform.localScale = new Vector3(40f, 40f, 1f);
        faded.gameObject.AddComponent<UIAlphaDriver>().alpha = DrivenAlpha;
        faded.gameObject.AddComponent<UIScreenEdgeYaw>();
        UISpriteWidget tinted = build.Sprite(area, "Tinted", 200f, -120f, SampleResources.MarkSprite);
        tinted.transform.localScale = new Vector3(40f, 40f, 1f);
        tinted.gameObject.AddComponent<UIColorDriver>().color = DrivenColor;
        // Its forwarder hands its drags to the world viewer's panner (Build wires it).
        Box(build, area, "PanPad", 0f, -300f).AddComponent<UICameraPanForwarder>();
    }

    public const float DrivenAlpha = 0.5f;
    public static readonly Color DrivenColor = new Color(0.2f, 0.8f, 0.3f, 1f);

    private static void BuildChat(PrefabBuilder build, GameObject chat)
    {
        UITextList history = chat.AddComponent<UITextList>();
        history.label = build.Label(chat, "History", 0f, 200f);
        history.maxWidth = 600f;
        history.maxHeight = 300f;
        GameObject inputObject = build.Child(chat, "Input", 0f, -40f);
        UITextInput input = inputObject.AddComponent<UITextInput>();
        input.label = build.Label(inputObject, "Text", 0f, 0f);
        BoxCollider box = inputObject.AddComponent<BoxCollider>();
        box.size = new Vector3(600f, 40f, 1f);
        UISampleChat sampleChat = inputObject.AddComponent<UISampleChat>();
        sampleChat.historyList = history;
        sampleChat.fillDemoLines = true;
    }

    private static void BuildDragAndDrop(PrefabBuilder build, GameObject area)
    {
        area.AddComponent<UIDragRoot>();
        GameObject container = Box(build, area, "Container", 0f, 0f);
        container.AddComponent<UIDragContainer>();
        for (int i = 0; i < 2; ++i)
        {
            GameObject item = build.Child(container, "Item" + i, (i - 0.5f) * 80f, 0f);
            item.AddComponent<BoxCollider>().size = new Vector3(40f, 40f, 1f);
            item.AddComponent<UIDragItem>();
            UISpriteWidget dot = build.Sprite(item, SampleResources.FaceName, 0f, 0f, "red_dot");
            dot.transform.localScale = new Vector3(40f, 40f, 1f);
            dot.depth = 3;
        }
        Box(build, area, "DropSurface", 0f, -180f).AddComponent<UIDropSurface>();
    }

    // A touch box of 200 x 120 on a panel face.
    private static GameObject Box(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject go = build.Child(parent, name, x, y);
        go.AddComponent<BoxCollider>().size = new Vector3(200f, 120f, 1f);
        UISpriteWidget face = build.Sprite(go, SampleResources.FaceName, 0f, 0f, SampleResources.PanelSprite);
        face.transform.localScale = new Vector3(200f, 120f, 1f);
        return go;
    }

    private static GameObject BuildWorld(PrefabBuilder build, Material atlasMaterial, Material water)
    {
        SceneOptimizer optimizer = build.Root<SceneOptimizer>(WorldRootName);
        GameObject root = optimizer.gameObject;
        Mesh quad = Quad();

        GameObject viewerObject = build.Child(root, "SceneCamera", ViewerPosition.x, ViewerPosition.y);
        viewerObject.transform.localPosition = ViewerPosition;
        Camera camera = viewerObject.AddComponent<Camera>();
        // It only marks the viewer; the sample view's camera draws the scene.
        camera.cullingMask = 0;
        camera.clearFlags = CameraClearFlags.Nothing;
        camera.depth = -10f;
        viewerObject.AddComponent<SceneMarkerA>();
        viewerObject.AddComponent<UICameraPanner>().boundsRoot = root.transform;

        int n = DetailDistances.Length;
        optimizer.detailSwitches = new SceneDetailSwitch[n];
        optimizer.detailPositions = new Vector3[n];
        optimizer.detailLevels = new int[n];
        for (int i = 0; i < n; ++i)
        {
            Vector3 at = ViewerPosition + new Vector3(0f, -2f, DetailDistances[i]);
            GameObject detail = build.Child(root, "Detail" + i, at.x, at.y);
            detail.transform.localPosition = at;
            SceneDetailSwitch s = detail.AddComponent<SceneDetailSwitch>();
            s.nearRenderer = Renderer(build, detail, "Near", quad, atlasMaterial, Vector3.zero);
            s.middleRenderer = Renderer(build, detail, "Middle", quad, atlasMaterial, Vector3.zero);
            s.farRenderer = Renderer(build, detail, "Far", quad, atlasMaterial, Vector3.zero);
            optimizer.detailSwitches[i] = s;
            optimizer.detailPositions[i] = at;
        }

        // One billboard in range of the viewer, one beyond it.
        float[] billboardDistances = { 12f, 45f };
        optimizer.billboards = new SceneBillboard[billboardDistances.Length];
        optimizer.billboardPositions = new Vector3[billboardDistances.Length];
        optimizer.billboardStates = new int[billboardDistances.Length];
        for (int i = 0; i < billboardDistances.Length; ++i)
        {
            Vector3 at = ViewerPosition + new Vector3(4f, 0f, billboardDistances[i]);
            MeshRenderer r = Renderer(build, root, "Billboard" + i, quad, atlasMaterial, at);
            r.enabled = false;
            SceneBillboard billboard = r.gameObject.AddComponent<SceneBillboard>();
            billboard.renderer = r;
            billboard.transform = r.transform;
            optimizer.billboards[i] = billboard;
            optimizer.billboardPositions[i] = at;
        }
        // A sign that turns to face the viewer, eased.
        Vector3 signAt = ViewerPosition + new Vector3(-3f, 0f, 8f);
        MeshRenderer sign = Renderer(build, root, "Lookout", quad, atlasMaterial, signAt);
        sign.gameObject.AddComponent<UIFaceTarget>().target = viewerObject.transform;
        root.AddComponent<SceneMarkerB>();

        optimizer.active = SceneOptimizer.ActiveValue;
        optimizer.animateColors = true;
        optimizer.detailInterval = 0.1f;

        MeshRenderer surface = Renderer(build, root, "Water", quad, water, ViewerPosition + new Vector3(0f, -3f, 15f));
        surface.transform.localScale = new Vector3(20f, 20f, 1f);
        surface.transform.localRotation = Quaternion.Euler(90f, 0f, 0f);
        surface.gameObject.AddComponent<SceneWaterAnimator>();
        return root;
    }

    private static MeshRenderer Renderer(PrefabBuilder build, GameObject parent, string name, Mesh mesh,
                                         Material material, Vector3 at)
    {
        GameObject go = build.Child(parent, name, 0f, 0f);
        go.transform.localPosition = at;
        go.AddComponent<MeshFilter>().sharedMesh = mesh;
        MeshRenderer r = go.AddComponent<MeshRenderer>();
        r.sharedMaterial = material;
        return r;
    }

    // A unit quad facing -z, its texture the whole atlas.
    private static Mesh Quad()
    {
        Mesh mesh = new Mesh();
        mesh.name = "SampleQuad";
        mesh.vertices = new[]
        {
            new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f), new Vector3(0.5f, 0.5f, 0f),
            new Vector3(-0.5f, 0.5f, 0f),
        };
        mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
        return mesh;
    }
}
