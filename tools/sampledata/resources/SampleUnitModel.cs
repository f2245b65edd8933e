using NexilEngine;

// The battle's look: its main camera, and a hero's battle model: the legacy
// animation with the clips a battle unit plays (its rest, its strike, its
// run, its hit and its fall), each a short bob of the body's height so that
// it lasts its length (the body's, not the model's: the battle places the
// model, and a clip that moved the model's own position would put every unit
// on the model's origin), the sprite animator the unit drives them through,
// and a body to see: a block standing on the model's origin in one of the
// atlas's plain colours. The roles' and the pets' models are made the same way.
public static class SampleUnitModel
{
    public sealed class Clip
    {
        public readonly string name;
        public readonly float seconds;
        public readonly float lift;
        public readonly WrapMode wrap;

        public Clip(string name, float seconds, float lift, WrapMode wrap)
        {
            this.name = name;
            this.seconds = seconds;
            this.lift = lift;
            this.wrap = wrap;
        }
    }

    // Dying outlasts a strike, so that a turn's last strike plays before its
    // victims are down.
    public static readonly Clip[] Clips =
    {
        new Clip(FightSprite.IdleClip, 1f, 0.05f, WrapMode.Loop),
        new Clip("attack", 0.6f, 0.4f, WrapMode.Once),
        new Clip(FightSprite.RunClip, 0.5f, 0.15f, WrapMode.Loop),
        new Clip(HitReaction.HitClip, 0.4f, -0.1f, WrapMode.Once),
        new Clip(FightSprite.DyingClip, 1.2f, -0.5f, WrapMode.Once),
    };

    public static GameObject Build(PrefabBuilder build, string name)
    {
        GameObject model = build.Root(name);
        AddClips(model, Clips, BodyName);
        model.AddComponent<SpriteAnimator>();
        AddBody(build, model, BodySize, ColourOf(name));
        return model;
    }

    // A role of the role-creation stage: its rest and its presentation, a
    // mount over its head and one at its hand for the presentation's effects.
    public static readonly Clip[] RoleClips =
    {
        new Clip(RoleCreateModel.IdleClip, 1f, 0.05f, WrapMode.Loop),
        new Clip(RoleCreateModel.ShowClip, 1.5f, 0.6f, WrapMode.Once),
    };
    public static readonly Vector3 HeadMount = new Vector3(0f, 1.8f, 0f);
    public static readonly Vector3 HandMount = new Vector3(0.6f, 0.9f, 0f);

    public static GameObject RoleModel(PrefabBuilder build, string name, string colour)
    {
        GameObject model = build.Root(name);
        // The clips move the body, so that the stage can move the model.
        AddClips(model, RoleClips, BodyName);
        SpriteMountPoints points = model.AddComponent<SpriteMountPoints>();
        points.firstMount = build.Child(model, "Head", 0f, 0f);
        points.firstMount.transform.localPosition = HeadMount;
        points.secondMount = build.Child(model, "Hand", 0f, 0f);
        points.secondMount.transform.localPosition = HandMount;
        AddBody(build, model, BodySize, colour);
        return model;
    }

    // A pet of the pet window's row: a low, long block.
    public static readonly Vector3 PetSize = new Vector3(0.7f, 0.7f, 1.2f);

    public static GameObject PetModel(PrefabBuilder build, string name, string colour)
    {
        GameObject model = build.Root(name);
        AddBody(build, model, PetSize, colour);
        return model;
    }

    // Each clip bobs the object at the path under the model (the model
    // itself for the empty path).
    public static void AddClips(GameObject model, Clip[] clips, string path)
    {
        Animation animation = model.AddComponent<Animation>();
        foreach (Clip described in clips)
        {
            AnimationClip clip = new AnimationClip();
            clip.name = described.name;
            clip.wrapMode = described.wrap;
            clip.SetCurve(path, typeof(Transform), "localPosition.y",
                          new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f),
                                             new Keyframe(described.seconds * 0.5f, described.lift, 0f, 0f),
                                             new Keyframe(described.seconds, 0f, 0f, 0f)));
            animation.AddClip(clip, described.name);
        }
        animation.playAutomatically = false;
    }

    public static void AddBody(PrefabBuilder build, GameObject model, Vector3 size, string colour)
    {
        if (build.atlas == null)
            return;
        GameObject body = build.Child(model, BodyName, 0f, 0f);
        body.AddComponent<MeshFilter>().sharedMesh = Block(model.name, size, Colour(build.atlas, colour));
        body.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
    }

    public const string BodyName = "Body";
    public static readonly Vector3 BodySize = new Vector3(1f, 1.6f, 0.6f);
    // Each model its own colour, so that the sides' units tell apart.
    public static readonly string[] BodyColours = { "button", "flip_3", "red_dot", "white" };

    private static string ColourOf(string model)
    {
        int index = System.Array.IndexOf(SampleGameContent.HeroModels, model);
        return BodyColours[(index < 0 ? 0 : index) % BodyColours.Length];
    }

    // The texture coordinate of the sprite's centre: one texel of its colour
    // for the whole mesh.
    public static Vector2 Colour(UIAtlas atlas, string sprite)
    {
        Texture texture = atlas.spriteMaterial != null ? atlas.spriteMaterial.mainTexture : null;
        foreach (UIAtlasSprite entry in atlas.spriteList)
        {
            if (entry.name != sprite || texture == null)
                continue;
            // The atlas's rectangles count y down from the top, the
            // texture's coordinates up from the bottom.
            float x = entry.outer.x + entry.outer.width * 0.5f;
            float y = entry.outer.y + entry.outer.height * 0.5f;
            return new Vector2(x / texture.width, 1f - y / texture.height);
        }
        return Vector2.zero;
    }

    // A box of the size, its base centred on the origin, every vertex white
    // (the atlas's shader tints by the vertex colour) at the one coordinate.
    public static Mesh Block(string name, Vector3 size, Vector2 colour)
    {
        float x = size.x * 0.5f, z = size.z * 0.5f, y = size.y;
        Vector3[] corners =
        {
            new Vector3(-x, 0f, -z), new Vector3(x, 0f, -z), new Vector3(x, y, -z), new Vector3(-x, y, -z),
            new Vector3(-x, 0f, z),  new Vector3(x, 0f, z),  new Vector3(x, y, z),  new Vector3(-x, y, z),
        };
        Mesh mesh = new Mesh();
        mesh.name = name + BodyName;
        mesh.vertices = corners;
        Vector2[] uv = new Vector2[corners.Length];
        Color[] colours = new Color[corners.Length];
        for (int i = 0; i < corners.Length; i++)
        {
            uv[i] = colour;
            colours[i] = Color.white;
        }
        mesh.uv = uv;
        mesh.colors = colours;
        // Two triangles a face, wound to face outwards.
        mesh.triangles = new[]
        {
            0, 2, 1, 0, 3, 2, 5, 6, 4, 4, 6, 7, 4, 7, 0, 0, 7, 3,
            1, 2, 5, 5, 2, 6, 3, 7, 2, 2, 7, 6, 4, 0, 5, 5, 0, 1,
        };
        mesh.RecalculateBounds();
        return mesh;
    }

    // The battle's main camera: the camera the scene finds by its tag, drawing
    // the world (every layer but the UI's, which the UI camera draws over it)
    // under the UI camera and over the sample view's camera (depth 0), which
    // stays through every level and would hide the battle; the battle places
    // it at the formation's centre.
    public static GameObject MainCamera(PrefabBuilder build)
    {
        GameObject root = build.Root("MainCamera");
        root.tag = MainCameraTag;
        Camera camera = root.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.cullingMask = ~(1 << UIEffectAI.UILayer);
        camera.depth = BattleCameraDepth;
        return root;
    }

    public const string MainCameraTag = "MainCamera";
    public const float BattleCameraDepth = 1f;
}
