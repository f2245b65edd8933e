using NexilEngine;

// The battle's look: its main camera, and a hero's battle model: the legacy animation with the clips a battle unit
// plays (its rest, its strike, its run, its hit and its fall), each a short
// bob of the model's height so that it lasts its length, and the sprite
// animator the unit drives them through.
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
            clip.SetCurve(string.Empty, typeof(Transform), "localPosition.y",
                          new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f),
                                             new Keyframe(described.seconds * 0.5f, described.lift, 0f, 0f),
                                             new Keyframe(described.seconds, 0f, 0f, 0f)));
            animation.AddClip(clip, described.name);
        }
        animation.playAutomatically = false;
        model.AddComponent<SpriteAnimator>();
        return model;
    }

    // The battle's main camera: the camera the scene finds by its tag, drawing
    // the world (every layer but the UI's, which the UI camera draws over it)
    // under the UI camera; the battle places it at the formation's centre.
    public static GameObject MainCamera(PrefabBuilder build)
    {
        GameObject root = build.Root("MainCamera");
        root.tag = MainCameraTag;
        Camera camera = root.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.cullingMask = ~(1 << UIEffectAI.UILayer);
        camera.depth = -1f;
        return root;
    }

    public const string MainCameraTag = "MainCamera";
}
