using NexilEngine;

// What a draw result readies before the draw scene shows it: the
// presentation object under the main behaviour (an earlier one is replaced)
// carries the draw's pool, filled with the plan's pieces: each model with its
// copies, each grade's effect and the reveal effect as often as they show.
// The draw scene spawns from that pool and releases it when it goes.
public static class HeroDrawPresentation
{
    // The draw's pool: filled here when the result arrives, the stage spawns
    // its models and effects from it.
    public const string PoolName = "HeroDraw";
    public const string EffectPrefix = "Effects/Draw/";

    public static GameObject Show(DrawPresentationPlan plan)
    {
        IGameHost main = GameHost.Current;
        if (plan == null || main == null)
            return null;
        Release();
        GameObject holder = new GameObject(plan.objectName);
        holder.transform.parent = main.HostObject.transform;
        PoolGroup pool = ObjectPoolHelper.Instance.CreatePool(PoolName, holder);
        if (pool == null)
            return holder;
        foreach (DrawPresentationPiece piece in plan.pieces)
            ObjectPoolHelper.Instance.RegisterPrefab(pool, ResourceOf(piece.name), piece.count);
        return holder;
    }

    // The pool's copies and the presentation object go at once, so a repeat
    // draw in the same frame makes its own.
    public static void Release()
    {
        ObjectPoolHelper.Instance.DestroyPool(PoolName);
        IGameHost main = GameHost.Current;
        if (main == null)
            return;
        Transform earlier = main.HostObject.transform.Find(HeroDrawManager.PresentationName);
        if (earlier != null)
            NexilEngine.Object.DestroyImmediate(earlier.gameObject);
    }

    public static string EffectPath(string name)
    {
        return EffectPrefix + name;
    }

    // A piece named after a draw or grade text is an effect; any other is a
    // hero model, named by its resource path.
    public static string ResourceOf(string pieceName)
    {
        if (System.Array.IndexOf(HeroDrawManager.DrawTexts, pieceName) >= 0 ||
            System.Array.IndexOf(HeroDrawManager.GradeTexts, pieceName) >= 0)
            return EffectPath(pieceName);
        return pieceName;
    }
}
