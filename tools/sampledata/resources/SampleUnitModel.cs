using System.Collections.Generic;
using NexilEngine;

// The sample game's models and the battle's camera. A hero's model (by the
// hero's model name: the battle loads it, and so may any window that shows
// the hero) is a figure of its class (SampleModelLooks) drawn in the "Game/
// Model" shader, with the legacy animation's clips a battle unit plays (rest,
// run, strike, skill, hit and fall, SampleModelClips) and the sprite animator
// the unit drives them through; a body the battle's head bars and numbers
// stand over (its box collider); its two mount points, the chest effects
// meet and the weapon
// hand; a ring at its feet and the parts that wear its side's colour in a
// battle (UnitSideMarks). The roles' models are figures too, with the role
// stage's clips; the pets' are four-legged.
public static class SampleUnitModel
{
    public const string BodyName = SampleModelClips.BodyPath;
    public const string RingName = "Ring";
    public const float RingSize = 1.3f;
    public const float RingHeight = 0.02f;
    public const float RingFade = 0.85f;
    // The body's box: the head bar stands over its top, the numbers rise
    // from its middle.
    public static readonly Vector3 BodyBox = new Vector3(0.8f, SampleModelLooks.Height, 0.5f);
    // Around a pet's figure: its body, legs, head and tail.
    public static readonly Vector3 PetBox = new Vector3(0.5f, 1.1f, 1.6f);
    // Each hero model by the heroes' order.
    public static readonly SampleModelLooks.Kind[] HeroKinds =
    {
        SampleModelLooks.Kind.Knight, SampleModelLooks.Kind.Archer, SampleModelLooks.Kind.Mage,
        SampleModelLooks.Kind.Priest,
    };

    // The colours the roles and pets are given by name, kept for their callers.
    public static readonly string[] BodyColours = { "button", "flip_3", "red_dot", "white" };

    // A clip by name and length; a set piece's clip (the offer scene's) also
    // bobs the piece by its lift, in its wrap mode.
    public sealed class Clip
    {
        public readonly string name;
        public readonly float seconds;
        public readonly float lift;
        public readonly WrapMode wrap;

        public Clip(string name, float seconds)
            : this(name, seconds, 0f, WrapMode.Once)
        {
        }

        public Clip(string name, float seconds, float lift, WrapMode wrap)
        {
            this.name = name;
            this.seconds = seconds;
            this.lift = lift;
            this.wrap = wrap;
        }
    }

    // A set piece's size when nothing else is given: a figure's.
    public static readonly Vector3 BodySize = new Vector3(1f, 1.6f, 0.6f);

    // Each clip bobs the object at the path under the piece (the piece itself
    // for the empty path) by its lift and back over its length.
    public static void AddClips(GameObject piece, Clip[] clips, string path)
    {
        Animation animation = piece.AddComponent<Animation>();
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

    // A set piece's block, standing on the piece's origin, in a sprite's colour.
    public static void AddBody(PrefabBuilder build, GameObject piece, Vector3 size, string colour)
    {
        if (build.atlas == null)
            return;
        GameObject body = new GameObject(BodyName);
        body.transform.parent = piece.transform;
        body.transform.localPosition = Vector3.zero;
        body.AddComponent<MeshFilter>().sharedMesh = Block(piece.name, size, Colour(build.atlas, colour));
        body.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
    }

    // A role's clips by name and length: its rest and its presentation.
    public static readonly Clip[] RoleClips =
    {
        new Clip(SampleModelClips.RoleIdle.name, SampleModelClips.RoleIdle.seconds),
        new Clip(SampleModelClips.RoleShow.name, SampleModelClips.RoleShow.seconds),
    };

    public static SampleModelLooks.Kind KindOf(string model)
    {
        int index = System.Array.IndexOf(SampleGameContent.HeroModels, model);
        return HeroKinds[(index < 0 ? 0 : index) % HeroKinds.Length];
    }

    // The two materials the models are drawn with: the model shader's over
    // the atlas's texture, whole and fading.
    public sealed class Looks
    {
        public readonly Material model;
        public readonly Material fade;
        // The battle effects' particles: a soft dot, faded and tinted.
        public readonly Material particle;

        public Looks(Material model, Material fade, Material particle)
        {
            this.model = model;
            this.fade = fade;
            this.particle = particle;
        }

        // Of the host's model shaders; the atlas's own material, and no fade,
        // where the host has none.
        public static Looks Of(UIAtlas atlas)
        {
            Material sprites = atlas != null ? atlas.spriteMaterial : null;
            Texture texture = sprites != null ? sprites.mainTexture : null;
            Shader modelShader = Shader.Find(GameUtil.ModelShaderName);
            Shader fadeShader = Shader.Find(FadeShaderName);
            Material model = modelShader != null ? new Material(modelShader) : sprites;
            Material fade = fadeShader != null ? new Material(fadeShader) : null;
            if (modelShader != null)
            {
                model.name = "SampleModel";
                model.mainTexture = texture;
            }
            Material particle = null;
            if (fade != null)
            {
                fade.name = "SampleModelFade";
                fade.mainTexture = texture;
                particle = new Material(fadeShader);
                particle.name = "SampleParticle";
                particle.mainTexture = SoftDot();
            }
            return new Looks(model, fade, particle);
        }

        // A soft white dot, its alpha falling off from the middle.
        private static Texture2D SoftDot()
        {
            const int size = 32;
            Texture2D dot = new Texture2D(size, size);
            Color[] texels = new Color[size * size];
            for (int y = 0; y < size; y++)
                for (int x = 0; x < size; x++)
                {
                    float dx = (x + 0.5f - size * 0.5f) / (size * 0.5f);
                    float dy = (y + 0.5f - size * 0.5f) / (size * 0.5f);
                    float falloff = Mathf.Max(0f, 1f - Mathf.Sqrt(dx * dx + dy * dy));
                    texels[y * size + x] = new Color(1f, 1f, 1f, falloff * falloff);
                }
            dot.SetPixels(texels);
            dot.Apply();
            return dot;
        }
    }

    public const string FadeShaderName = "Game/Model Fade";

    public static GameObject Build(PrefabBuilder build, string name)
    {
        return Build(build, name, Looks.Of(build.atlas));
    }

    public static GameObject Build(PrefabBuilder build, string name, Looks looks)
    {
        SampleModelLooks.Kind kind = KindOf(name);
        GameObject model = Figure(build, name, SampleModelLooks.Figure(kind, SampleModelLooks.PaletteOf(kind)), looks);
        SampleModelClips.Add(model, SampleModelClips.UnitClips);
        model.AddComponent<SpriteAnimator>();
        return model;
    }

    // A role of the role-creation stage: a warrior's or a sorceress's figure
    // with the stage's clips, its mounts over its head and at its hand for
    // the presentation's effects.
    public static GameObject RoleModel(PrefabBuilder build, string name, string colour)
    {
        return RoleModel(build, name, Looks.Of(build.atlas));
    }

    public static GameObject RoleModel(PrefabBuilder build, string name, Looks looks)
    {
        bool sorceress = System.Array.IndexOf(SampleGameContent.RoleModels, name) == 1;
        SampleModelLooks.Kind kind = sorceress ? SampleModelLooks.Kind.Mage : SampleModelLooks.Kind.Knight;
        GameObject model = Figure(build, name, SampleModelLooks.Figure(kind, SampleModelLooks.PaletteOf(kind)), looks);
        SampleModelClips.Add(model, SampleModelClips.RoleClips);
        SpriteMountPoints points = model.GetComponent<SpriteMountPoints>();
        points.firstMount = Mount(model, "Body/Head/Top", new Vector3(0f, 0.45f, 0f));
        return model;
    }

    public static GameObject PetModel(PrefabBuilder build, string name, string colour)
    {
        return PetModel(build, name, colour, Looks.Of(build.atlas));
    }

    public static GameObject PetModel(PrefabBuilder build, string name, string colour, Looks looks)
    {
        GameObject model = build.Root(name);
        Dress(build, model, SampleModelLooks.Pet(SpriteColour(colour)), null, looks);
        // The pet window fits a model to its frame by this box's bounds;
        // without it the figure keeps its unit size, a dot on the window.
        BoxCollider body = model.AddComponent<BoxCollider>();
        body.size = PetBox;
        body.center = new Vector3(0f, PetBox.y * 0.5f, 0f);
        return model;
    }

    // The figure of the parts, standing on its ring, with its body's box
    // and its mounts; its side parts listed for the battle's tint.
    private static GameObject Figure(PrefabBuilder build, string name, List<SampleModelLooks.Part> parts, Looks looks)
    {
        GameObject model = build.Root(name);
        List<Renderer> sideParts = new List<Renderer>();
        Dress(build, model, parts, sideParts, looks);
        Renderer ring = AddRing(build, model, looks);
        UnitSideMarks marks = model.AddComponent<UnitSideMarks>();
        if (ring != null)
        {
            sideParts.Add(ring);
            ring.gameObject.SetActive(false);
            marks.battleMarks = new[] { ring.gameObject };
        }
        marks.parts = sideParts.ToArray();
        BoxCollider body = model.AddComponent<BoxCollider>();
        body.size = BodyBox;
        body.center = new Vector3(0f, SampleModelLooks.Height * 0.5f, 0f);
        SpriteMountPoints points = model.AddComponent<SpriteMountPoints>();
        points.firstMount = Mount(model, SampleModelLooks.ChestMountPath, SampleModelLooks.ChestMount);
        points.secondMount = Mount(model, SampleModelLooks.HandMountPath, SampleModelLooks.HandMount);
        return model;
    }

    // Each part an object at its joint under its parent (made on the way
    // when the model has none yet), drawing its boxes.
    private static void Dress(PrefabBuilder build, GameObject model, List<SampleModelLooks.Part> parts,
                              List<Renderer> sideParts, Looks looks)
    {
        Vector2 texel = Colour(build.atlas, SampleResources.MarkSprite);
        Material look = looks.model;
        foreach (SampleModelLooks.Part part in parts)
        {
            GameObject placed = Place(model, part.path, part.joint);
            if (part.boxes.Count == 0)
                continue;
            SampleModelMesh mesh = new SampleModelMesh();
            foreach (SampleModelLooks.Box box in part.boxes)
                mesh.Box(box.centre, box.size, box.colour);
            placed.AddComponent<MeshFilter>().sharedMesh = mesh.Make(model.name + part.path.Replace('/', '_'), texel);
            MeshRenderer renderer = placed.AddComponent<MeshRenderer>();
            if (part.side && look != null && sideParts != null)
            {
                Material worn = new Material(look);
                worn.name = model.name + "Side";
                worn.color = SampleModelLooks.Neutral;
                renderer.sharedMaterial = worn;
                sideParts.Add(renderer);
            }
            else
            {
                renderer.sharedMaterial = look;
            }
        }
    }

    private static GameObject Place(GameObject model, string path, Vector3 joint)
    {
        Transform parent = model.transform;
        string[] names = path.Split('/');
        for (int i = 0; i < names.Length; i++)
        {
            Transform next = parent.Find(names[i]);
            if (next == null)
            {
                next = new GameObject(names[i]).transform;
                next.parent = parent;
                next.localPosition = Vector3.zero;
            }
            parent = next;
        }
        parent.localPosition = joint;
        return parent.gameObject;
    }

    private static GameObject Mount(GameObject model, string path, Vector3 at)
    {
        return Place(model, path, at);
    }

    // The ring at the feet: the atlas's ring, faded over the ground.
    private static Renderer AddRing(PrefabBuilder build, GameObject model, Looks looks)
    {
        Material fade = looks.fade;
        Rect ring = SpriteRect(build.atlas, "ring");
        if (fade == null || ring.width <= 0f)
            return null;
        GameObject placed = Place(model, RingName, new Vector3(0f, RingHeight, 0f));
        placed.AddComponent<MeshFilter>().sharedMesh = SampleModelMesh.GroundQuad(model.name + RingName, RingSize, ring,
                                                                                   Color.white);
        Material worn = new Material(fade);
        worn.name = model.name + RingName;
        worn.color = SampleModelLooks.Neutral;
        worn.SetFloat(SpriteFader.FadeProperty, RingFade);
        MeshRenderer renderer = placed.AddComponent<MeshRenderer>();
        renderer.sharedMaterial = worn;
        return renderer;
    }

    // A unit's shadow on the ground: the atlas's disc, dark and half seen.
    public const float ShadowSize = 1.1f;
    public static readonly Color ShadowColour = new Color(0f, 0f, 0f, 0.45f);

    public static GameObject UnitShadow(PrefabBuilder build)
    {
        GameObject shadow = build.Root("UnitShadow");
        Rect disc = SpriteRect(build.atlas, "disc");
        if (build.atlas == null || disc.width <= 0f)
            return shadow;
        shadow.AddComponent<MeshFilter>().sharedMesh = SampleModelMesh.GroundQuad("UnitShadow", ShadowSize, disc,
                                                                                    ShadowColour);
        shadow.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
        return shadow;
    }

    // The texture coordinate of the sprite's centre: one texel of its colour
    // for the whole mesh.
    public static Vector2 Colour(UIAtlas atlas, string sprite)
    {
        Rect rect = SpriteRect(atlas, sprite);
        return rect.width > 0f ? new Vector2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f) : Vector2.zero;
    }

    // The sprite's rectangle in texture coordinates; empty when the atlas
    // has no such sprite or no texture.
    public static Rect SpriteRect(UIAtlas atlas, string sprite)
    {
        Texture texture = atlas != null && atlas.spriteMaterial != null ? atlas.spriteMaterial.mainTexture : null;
        if (texture == null)
            return new Rect(0f, 0f, 0f, 0f);
        foreach (UIAtlasSprite entry in atlas.spriteList)
        {
            if (entry.name != sprite)
                continue;
            // The atlas's rectangles count y down from the top, the
            // texture's coordinates up from the bottom.
            float x = entry.outer.x / texture.width;
            float y = 1f - (entry.outer.y + entry.outer.height) / texture.height;
            return new Rect(x, y, entry.outer.width / texture.width, entry.outer.height / texture.height);
        }
        return new Rect(0f, 0f, 0f, 0f);
    }

    // The plain colour a role or pet of a sprite's name is given.
    private static Color SpriteColour(string sprite)
    {
        switch (sprite)
        {
            case "flip_3":
                return new Color(0.45f, 0.75f, 0.9f);
            case "red_dot":
                return new Color(0.85f, 0.35f, 0.3f);
            case "white":
                return new Color(0.9f, 0.9f, 0.88f);
            default:
                return new Color(0.8f, 0.55f, 0.3f);
        }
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
        mesh.name = name + "Block";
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
    // the world (every layer but the UI's, which the UI camera draws over it,
    // and the sample view's, which is not the battle's) under the UI camera
    // and over the sample view's camera (depth 0), which stays through every
    // level and would hide the battle; the battle places it at the
    // formation's centre.
    public static GameObject MainCamera(PrefabBuilder build)
    {
        GameObject root = build.Root("MainCamera");
        root.tag = MainCameraTag;
        Camera camera = root.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.cullingMask = ~((1 << UIEffectAI.UILayer) | (1 << SampleViewLayer));
        camera.depth = BattleCameraDepth;
        return root;
    }

    public const string MainCameraTag = "MainCamera";
    public const float BattleCameraDepth = 1f;
    // The layer of the sample view's objects (the sample data's main scene
    // children), as the sample data writer files it.
    public const int SampleViewLayer = 25;
}
