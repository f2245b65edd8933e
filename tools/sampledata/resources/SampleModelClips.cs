using System.Collections.Generic;
using NexilEngine;

// The clips of the sample models, for the legacy animation: each a set of
// keyed poses of the moving parts (the body with everything on it, the head,
// the arms and the legs, each turning about its joint; the body also moves,
// from the model's origin at its feet). Every clip keys every part, so that a
// clip that follows another leaves nothing in the other's pose.
public static class SampleModelClips
{
    public const string BodyPath = "Body";
    public const string HeadPath = "Body/Head";
    public const string LeftArmPath = "Body/ArmL";
    public const string RightArmPath = "Body/ArmR";
    public const string LeftLegPath = "Body/LegL";
    public const string RightLegPath = "Body/LegR";
    public const string CapePath = "Body/Cape";
    public static readonly string[] TurningParts = { HeadPath, LeftArmPath, RightArmPath, LeftLegPath, RightLegPath, CapePath };

    // A part's turn (Euler degrees) at each key of its clip.
    public sealed class Track
    {
        public readonly string path;
        public readonly Vector3[] angles;

        public Track(string path, params Vector3[] angles)
        {
            this.path = path;
            this.angles = angles;
        }
    }

    public sealed class Clip
    {
        public readonly string name;
        public readonly float seconds;
        public readonly WrapMode wrap;
        public readonly float[] times;
        // The body's place above the feet at each key.
        public readonly Vector3[] bodyPlaces;
        public readonly Vector3[] bodyAngles;
        public readonly Track[] tracks;

        public Clip(string name, float seconds, WrapMode wrap, float[] times, Vector3[] bodyPlaces, Vector3[] bodyAngles,
                    params Track[] tracks)
        {
            this.name = name;
            this.seconds = seconds;
            this.wrap = wrap;
            this.times = times;
            this.bodyPlaces = bodyPlaces;
            this.bodyAngles = bodyAngles;
            this.tracks = tracks;
        }
    }

    private static Vector3 X(float degrees)
    {
        return new Vector3(degrees, 0f, 0f);
    }

    private static Vector3 Y(float up)
    {
        return new Vector3(0f, up, 0f);
    }

    private static Vector3[] Same(Vector3 value, int count)
    {
        Vector3[] values = new Vector3[count];
        for (int i = 0; i < count; i++)
            values[i] = value;
        return values;
    }

    // Positive x turns a hanging limb backwards and leans the body forwards;
    // positive z swings the right arm out, negative the left.

    // The rest: a slow breath.
    public static readonly Clip Idle = new Clip(
        FightSprite.IdleClip, 1.2f, WrapMode.Loop, new[] { 0f, 0.6f, 1.2f }, new[] { Y(0f), Y(0.03f), Y(0f) },
        new[] { X(0f), X(2f), X(0f) },
        new Track(HeadPath, new Vector3(0f, 0f, 0f), new Vector3(-3f, 4f, 0f), new Vector3(0f, 0f, 0f)),
        new Track(LeftArmPath, new Vector3(4f, 0f, -6f), new Vector3(-3f, 0f, -9f), new Vector3(4f, 0f, -6f)),
        new Track(RightArmPath, new Vector3(-4f, 0f, 6f), new Vector3(3f, 0f, 9f), new Vector3(-4f, 0f, 6f)),
        new Track(LeftLegPath, X(0f), X(0f), X(0f)), new Track(RightLegPath, X(0f), X(0f), X(0f)),
        new Track(CapePath, X(4f), X(7f), X(4f)));

    // The run: legs and arms swinging against each other, the body bobbing
    // twice a stride and leaning into it.
    public static readonly Clip Run = new Clip(
        FightSprite.RunClip, 0.5f, WrapMode.Loop, new[] { 0f, 0.125f, 0.25f, 0.375f, 0.5f },
        new[] { Y(0f), Y(0.08f), Y(0f), Y(0.08f), Y(0f) }, Same(X(12f), 5),
        new Track(HeadPath, X(-8f), X(-10f), X(-8f), X(-10f), X(-8f)),
        new Track(LeftArmPath, X(-35f), X(0f), X(35f), X(0f), X(-35f)),
        new Track(RightArmPath, X(35f), X(0f), X(-35f), X(0f), X(35f)),
        new Track(LeftLegPath, X(35f), X(0f), X(-35f), X(0f), X(35f)),
        new Track(RightLegPath, X(-35f), X(0f), X(35f), X(0f), X(-35f)),
        new Track(CapePath, X(30f), X(38f), X(30f), X(38f), X(30f)));

    // The strike: the right arm up over the head, then down and forwards in
    // a lunge, the body twisting into the blow.
    public static readonly Clip Strike = new Clip(
        "attack", 0.6f, WrapMode.Once, new[] { 0f, 0.2f, 0.32f, 0.45f, 0.6f },
        new[] { Y(0f), new Vector3(0f, 0.02f, -0.05f), new Vector3(0f, 0f, 0.22f), new Vector3(0f, 0f, 0.16f), Y(0f) },
        new[] { X(0f), new Vector3(-8f, -18f, 0f), new Vector3(18f, 16f, 0f), new Vector3(10f, 6f, 0f), X(0f) },
        new Track(HeadPath, X(0f), X(-6f), X(6f), X(3f), X(0f)),
        new Track(LeftArmPath, X(0f), new Vector3(20f, 0f, -15f), new Vector3(-25f, 0f, -10f), X(-10f), X(0f)),
        new Track(RightArmPath, X(0f), new Vector3(-170f, 0f, 10f), X(-40f), X(-50f), X(0f)),
        new Track(LeftLegPath, X(0f), X(-10f), X(-28f), X(-18f), X(0f)),
        new Track(RightLegPath, X(0f), X(8f), X(22f), X(12f), X(0f)),
        new Track(CapePath, X(4f), X(10f), X(24f), X(16f), X(4f)));

    // The skill: both arms raised high, the body rising with them, then
    // brought down as the skill goes out.
    public static readonly Clip Skill = new Clip(
        "skill", 0.9f, WrapMode.Once, new[] { 0f, 0.3f, 0.55f, 0.75f, 0.9f },
        new[] { Y(0f), Y(0.12f), Y(0.2f), Y(0.05f), Y(0f) },
        new[] { X(0f), X(-10f), X(-12f), X(10f), X(0f) },
        new Track(HeadPath, X(0f), X(-15f), X(-20f), X(6f), X(0f)),
        new Track(LeftArmPath, X(0f), new Vector3(-160f, 0f, -20f), new Vector3(-170f, 0f, -28f),
                  new Vector3(-60f, 0f, -10f), X(0f)),
        new Track(RightArmPath, X(0f), new Vector3(-160f, 0f, 20f), new Vector3(-170f, 0f, 28f),
                  new Vector3(-60f, 0f, 10f), X(0f)),
        new Track(LeftLegPath, X(0f), X(-4f), X(-6f), X(0f), X(0f)),
        new Track(RightLegPath, X(0f), X(4f), X(6f), X(0f), X(0f)),
        new Track(CapePath, X(4f), X(18f), X(26f), X(8f), X(4f)));

    // The hit: thrown back at the blow, head and arms after it.
    public static readonly Clip Hit = new Clip(
        HitReaction.HitClip, 0.4f, WrapMode.Once, new[] { 0f, 0.08f, 0.2f, 0.4f },
        new[] { Y(0f), new Vector3(0f, 0f, -0.12f), new Vector3(0f, 0f, -0.06f), Y(0f) },
        new[] { X(0f), X(-16f), X(-8f), X(0f) },
        new Track(HeadPath, X(0f), X(-25f), X(-10f), X(0f)),
        new Track(LeftArmPath, X(0f), new Vector3(-35f, 0f, -20f), new Vector3(-15f, 0f, -10f), X(0f)),
        new Track(RightArmPath, X(0f), new Vector3(-35f, 0f, 20f), new Vector3(-15f, 0f, 10f), X(0f)),
        new Track(LeftLegPath, X(0f), X(6f), X(3f), X(0f)), new Track(RightLegPath, X(0f), X(6f), X(3f), X(0f)),
        new Track(CapePath, X(4f), X(-6f), X(0f), X(4f)));

    // The fall: over backwards to lie on the ground, arms flung out; the last
    // pose holds.
    public static readonly Clip Fall = new Clip(
        FightSprite.DyingClip, 1.2f, WrapMode.ClampForever, new[] { 0f, 0.25f, 0.7f, 0.9f, 1.2f },
        new[] { Y(0f), Y(0.03f), Y(0.12f), Y(0.17f), Y(0.17f) },
        new[] { X(0f), X(-15f), X(-82f), X(-90f), X(-90f) },
        new Track(HeadPath, X(0f), X(-20f), X(10f), X(15f), X(15f)),
        new Track(LeftArmPath, X(0f), new Vector3(-20f, 0f, -20f), new Vector3(-30f, 0f, -60f),
                  new Vector3(-20f, 0f, -70f), new Vector3(-20f, 0f, -70f)),
        new Track(RightArmPath, X(0f), new Vector3(-20f, 0f, 20f), new Vector3(-30f, 0f, 60f),
                  new Vector3(-20f, 0f, 70f), new Vector3(-20f, 0f, 70f)),
        new Track(LeftLegPath, X(0f), X(-10f), X(-18f), X(-12f), X(-12f)),
        new Track(RightLegPath, X(0f), X(-4f), X(-6f), X(-4f), X(-4f)),
        new Track(CapePath, X(4f), X(-10f), X(0f), X(0f), X(0f)));

    // The battle's one-shot clip of the scripted battles: the skill's pose.
    public static readonly Clip OnceSkill = Renamed(Skill, PlayClipOnceAction.OnceClip, WrapMode.Once);

    // Every clip a battle unit plays: rest, run, strike, skill, hit and fall.
    public static readonly Clip[] UnitClips = { Idle, Run, Strike, Skill, Hit, Fall, OnceSkill };

    // A role of the role-creation stage: its rest, and its presentation (the
    // skill's raise, then a turn about itself).
    public static readonly Clip RoleShow = new Clip(
        RoleCreateModel.ShowClip, 1.5f, WrapMode.Once, new[] { 0f, 0.4f, 0.75f, 1.1f, 1.5f },
        new[] { Y(0f), Y(0.15f), Y(0.2f), Y(0.1f), Y(0f) },
        new[] { X(0f), new Vector3(-8f, 120f, 0f), new Vector3(-10f, 240f, 0f), new Vector3(0f, 330f, 0f), new Vector3(0f, 360f, 0f) },
        new Track(HeadPath, X(0f), X(-12f), X(-15f), X(-5f), X(0f)),
        new Track(LeftArmPath, X(0f), new Vector3(-160f, 0f, -25f), new Vector3(-170f, 0f, -30f),
                  new Vector3(-90f, 0f, -15f), X(0f)),
        new Track(RightArmPath, X(0f), new Vector3(-160f, 0f, 25f), new Vector3(-170f, 0f, 30f),
                  new Vector3(-90f, 0f, 15f), X(0f)),
        new Track(LeftLegPath, X(0f), X(0f), X(0f), X(0f), X(0f)),
        new Track(RightLegPath, X(0f), X(0f), X(0f), X(0f), X(0f)),
        new Track(CapePath, X(4f), X(30f), X(36f), X(16f), X(4f)));
    public static readonly Clip RoleIdle = Renamed(Idle, RoleCreateModel.IdleClip, WrapMode.Loop);
    public static readonly Clip[] RoleClips = { RoleIdle, RoleShow };

    private static Clip Renamed(Clip clip, string name, WrapMode wrap)
    {
        return new Clip(name, clip.seconds, wrap, clip.times, clip.bodyPlaces, clip.bodyAngles, clip.tracks);
    }

    // The clips on the model's legacy animation, none playing by itself. A
    // part a clip names that the model lacks is left out of it.
    public static Animation Add(GameObject model, Clip[] clips)
    {
        Animation animation = model.AddComponent<Animation>();
        foreach (Clip described in clips)
        {
            AnimationClip clip = new AnimationClip();
            clip.name = described.name;
            clip.wrapMode = described.wrap;
            SetPlaces(clip, BodyPath, described.times, described.bodyPlaces);
            SetTurns(clip, BodyPath, described.times, described.bodyAngles);
            foreach (Track track in described.tracks)
                if (model.transform.Find(track.path) != null)
                    SetTurns(clip, track.path, described.times, track.angles);
            foreach (string part in TurningParts)
                if (model.transform.Find(part) != null && Find(described.tracks, part) == null)
                    SetTurns(clip, part, described.times, Same(Vector3.zero, described.times.Length));
            animation.AddClip(clip, described.name);
        }
        animation.playAutomatically = false;
        return animation;
    }

    private static Track Find(Track[] tracks, string path)
    {
        foreach (Track track in tracks)
            if (track.path == path)
                return track;
        return null;
    }

    private static void SetPlaces(AnimationClip clip, string path, float[] times, Vector3[] places)
    {
        string[] components = { "localPosition.x", "localPosition.y", "localPosition.z" };
        for (int c = 0; c < 3; c++)
        {
            Keyframe[] keys = new Keyframe[times.Length];
            for (int k = 0; k < times.Length; k++)
                keys[k] = new Keyframe(times[k], c == 0 ? places[k].x : c == 1 ? places[k].y : places[k].z, 0f, 0f);
            clip.SetCurve(path, typeof(Transform), components[c], new AnimationCurve(keys));
        }
    }

    // A turn is keyed as its quaternion, each neighbouring key taken on the
    // same hemisphere as the one before so that a turn goes the short way.
    private static void SetTurns(AnimationClip clip, string path, float[] times, Vector3[] angles)
    {
        string[] components = { "localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w" };
        Quaternion[] turns = new Quaternion[times.Length];
        for (int k = 0; k < times.Length; k++)
        {
            Quaternion q = Quaternion.Euler(angles[k]);
            if (k > 0 && Quaternion.Dot(turns[k - 1], q) < 0f)
                q = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            turns[k] = q;
        }
        for (int c = 0; c < 4; c++)
        {
            Keyframe[] keys = new Keyframe[times.Length];
            for (int k = 0; k < times.Length; k++)
                keys[k] = new Keyframe(times[k], turns[k][c], 0f, 0f);
            clip.SetCurve(path, typeof(Transform), components[c], new AnimationCurve(keys));
        }
    }
}
