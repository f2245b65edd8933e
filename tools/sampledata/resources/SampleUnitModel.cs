using NexilEngine;

// The battle's look: its main camera, and a hero's battle model: the legacy animation with the clips a battle unit
// plays (its rest, its strike, its run, its hit and its fall), each a short
// bob of the body's height so that it lasts its length (the body's, not the
// model's: the battle places the model, and a clip that moved the model's
// own position would put every unit on the model's origin), the sprite
// animator the unit drives them through, and a body to see: a block standing
// on the model's origin in one of the atlas's plain colours.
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
        Animation animation = model.AddComponent<Animation>();
        foreach (Clip described in Clips)
        {
            AnimationClip clip = new AnimationClip();
            clip.name = described.name;
            clip.wrapMode = described.wrap;
            clip.SetCurve(BodyName, typeof(Transform), "localPosition.y",
                          new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f),
                                             new Keyframe(described.seconds * 0.5f, described.lift, 0f, 0f),
                                             new Keyframe(described.seconds, 0f, 0f, 0f)));
            animation.AddClip(clip, described.name);
        }
        animation.playAutomatically = false;
        model.AddComponent<SpriteAnimator>();
        if (build.atlas != null)
        {
            GameObject body = build.Child(model, BodyName, 0f, 0f);
            body.AddComponent<MeshFilter>().sharedMesh = Block(name, BodySize, Colour(build.atlas, ColourOf(name)));
            body.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
        }
        return model;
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
