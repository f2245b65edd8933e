using NexilEngine;

// The window effects of a battle's end, played by their records over the
// result windows: the victory's ring of stars bursting out from behind the
// window's title and fading, and the defeat's grey drops sinking down the
// screen. Each is a copy the effect manager makes and ends after the
// record's lifetime; its widgets draw in the panel they make for themselves.
public static class SampleResultEffects
{
    public const int VictoryStars = 10;
    public const float StarSize = 44f;
    public const float StarStartRadius = 30f;
    public const float StarEndRadius = 300f;
    public const float BurstSeconds = 0.9f;
    public const float FadeDelay = 0.5f;
    public const float FadeSeconds = 0.8f;
    public static readonly Color StarColour = new Color(1f, 0.85f, 0.3f, 1f);

    public const int DefeatDrops = 7;
    public const float DropSize = 22f;
    public const float DropFall = 420f;
    public const float DropSeconds = 1.6f;
    public static readonly Color DropColour = new Color(0.55f, 0.6f, 0.7f, 1f);

    public static GameObject Victory(PrefabBuilder build, string name)
    {
        GameObject root = build.Root(name);
        for (int i = 0; i < VictoryStars; i++)
        {
            float angle = i * (float)System.Math.PI * 2f / VictoryStars;
            Vector3 direction = new Vector3(Mathf.Cos(angle), Mathf.Sin(angle), 0f);
            UISpriteWidget star = build.Sprite(root, "Star" + i, 0f, 0f, "star_full");
            star.transform.localScale = new Vector3(StarSize, StarSize, 1f);
            star.color = StarColour;
            Move(star.gameObject, direction * StarStartRadius, direction * StarEndRadius, 0f, BurstSeconds,
                 UITweener.UITweenEasing.EaseOut);
            Fade(star.gameObject, FadeDelay, FadeSeconds);
        }
        return root;
    }

    public static GameObject Defeat(PrefabBuilder build, string name)
    {
        GameObject root = build.Root(name);
        for (int i = 0; i < DefeatDrops; i++)
        {
            float x = (i - (DefeatDrops - 1) * 0.5f) * 90f;
            float top = 260f + (i % 3) * 40f;
            UISpriteWidget drop = build.Sprite(root, "Drop" + i, x, top, "red_dot");
            drop.transform.localScale = new Vector3(DropSize, DropSize * 1.4f, 1f);
            drop.color = DropColour;
            float delay = (i % 4) * 0.15f;
            Move(drop.gameObject, new Vector3(x, top, 0f), new Vector3(x, top - DropFall, 0f), delay, DropSeconds,
                 UITweener.UITweenEasing.EaseIn);
            Fade(drop.gameObject, delay + DropSeconds * 0.5f, DropSeconds * 0.5f);
        }
        return root;
    }

    private static void Move(GameObject target, Vector3 from, Vector3 to, float delay, float seconds,
                             UITweener.UITweenEasing easing)
    {
        target.transform.localPosition = from;
        UIPositionTween move = target.AddComponent<UIPositionTween>();
        move.from = from;
        move.to = to;
        move.delay = delay;
        move.duration = seconds;
        move.method = easing;
    }

    private static void Fade(GameObject target, float delay, float seconds)
    {
        UIAlphaTween fade = target.AddComponent<UIAlphaTween>();
        fade.from = 1f;
        fade.to = 0f;
        fade.delay = delay;
        fade.duration = seconds;
    }
}
