using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// Stopping (disposing), pausing (disabling), resuming (re-enabling) and
// counting tweens: of one object, optionally with all its descendants (depth
// first, children in transform order), or of every registered table; all of
// them or those of a kind, and for stopping also by name.
//
// A kind text matches a tween when it is a prefix of the tween's kind word
// followed by its method word, case ignored: "move" matches every move,
// "moveto" only the moves to a position.
public partial class Tweener
{
    public static void Resume(GameObject target)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
            ((Tweener)tweens[i]).enabled = true;
    }

    public static void Resume(GameObject target, bool includeChildren)
    {
        Resume(target);
        if (includeChildren)
            ForEachChild(target, child => Resume(child, true));
    }

    public static void Resume(GameObject target, string kind)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener tween = (Tweener)tweens[i];
            if (MatchesKind(tween.kindWord, tween.methodWord, kind))
                tween.enabled = true;
        }
    }

    public static void Resume(GameObject target, string kind, bool includeChildren)
    {
        Resume(target, kind);
        if (includeChildren)
            ForEachChild(target, child => Resume(child, kind, true));
    }

    // Once per table, so an object with three tweens is resumed three times.
    public static void Resume()
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Resume(targets[i]);
    }

    public static void Resume(string kind)
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Resume(targets[i], kind);
    }

    public static void Pause(GameObject target)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
            ((Tweener)tweens[i]).PauseOne();
    }

    public static void Pause(GameObject target, bool includeChildren)
    {
        Pause(target);
        if (includeChildren)
            ForEachChild(target, child => Pause(child, true));
    }

    public static void Pause(GameObject target, string kind)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener tween = (Tweener)tweens[i];
            if (MatchesKind(tween.kindWord, tween.methodWord, kind))
                tween.PauseOne();
        }
    }

    public static void Pause(GameObject target, string kind, bool includeChildren)
    {
        Pause(target, kind);
        if (includeChildren)
            ForEachChild(target, child => Pause(child, kind, true));
    }

    // Once per table: every pause of a tween still in its delay takes the time
    // waited off the delay again.
    public static void Pause()
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Pause(targets[i]);
    }

    public static void Pause(string kind)
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Pause(targets[i], kind);
    }

    public static int Count()
    {
        return runningTweens.Count;
    }

    public static int Count(string kind)
    {
        int found = 0;
        for (int i = 0; i < runningTweens.Count; i++)
        {
            Hashtable table = runningTweens[i];
            if (MatchesKind(table[Key.Kind] as string, table[Key.Method] as string, kind))
                found++;
        }
        return found;
    }

    public static int Count(GameObject target)
    {
        return TweensOf(target).Length;
    }

    public static int Count(GameObject target, string kind)
    {
        Component[] tweens = TweensOf(target);
        int found = 0;
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener tween = (Tweener)tweens[i];
            if (MatchesKind(tween.kindWord, tween.methodWord, kind))
                found++;
        }
        return found;
    }

    // Every target's tweens, then the registry is emptied.
    public static void Stop()
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Stop(targets[i]);
        runningTweens.Clear();
    }

    // A missing or destroyed object is ignored.
    public static void Stop(GameObject target)
    {
        if (target == null)
            return;
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
            ((Tweener)tweens[i]).Dispose();
    }

    public static void Stop(GameObject target, bool includeChildren)
    {
        Stop(target);
        if (includeChildren)
            ForEachChild(target, child => Stop(child, true));
    }

    public static void Stop(string kind)
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            Stop(targets[i], kind);
    }

    public static void Stop(GameObject target, string kind)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener tween = (Tweener)tweens[i];
            if (MatchesKind(tween.kindWord, tween.methodWord, kind))
                tween.Dispose();
        }
    }

    public static void Stop(GameObject target, string kind, bool includeChildren)
    {
        Stop(target, kind);
        if (includeChildren)
            ForEachChild(target, child => Stop(child, kind, true));
    }

    public static void StopByName(string name)
    {
        List<GameObject> targets = CollectTargets();
        for (int i = 0; i < targets.Count; i++)
            StopByName(targets[i], name);
    }

    // The name is compared exactly, case included.
    public static void StopByName(GameObject target, string name)
    {
        Component[] tweens = TweensOf(target);
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener tween = (Tweener)tweens[i];
            if (tween.tweenName == name)
                tween.Dispose();
        }
    }

    public static void StopByName(GameObject target, string name, bool includeChildren)
    {
        StopByName(target, name);
        if (includeChildren)
            ForEachChild(target, child => StopByName(child, name, true));
    }

    // A paused tween keeps what is left of its delay; the engine stops calling
    // its updates until it is enabled again.
    private void PauseOne()
    {
        if (startDelay > 0f)
        {
            startDelay -= Time.time - delayStartTime;
            StopCoroutine(kDelayRoutine);
        }
        paused = true;
        enabled = false;
    }

    // A kind text longer than the words matches nothing.
    private static bool MatchesKind(string kindWord, string methodWord, string kind)
    {
        if (kind == null)
            return false;
        string words = (kindWord + methodWord).ToLowerInvariant();
        if (kind.Length > words.Length)
            return false;
        return string.CompareOrdinal(words, 0, kind.ToLowerInvariant(), 0, kind.Length) == 0;
    }

    // Nothing for a missing or destroyed object.
    private static Component[] TweensOf(GameObject target)
    {
        if (target == null)
            return s_NoTweens;
        return target.GetComponents(typeof(Tweener));
    }

    private static readonly Component[] s_NoTweens = new Component[0];

    // The targets of every table in registry order, collected first because
    // stopping a target removes its tables. Destroyed targets are skipped.
    private static List<GameObject> CollectTargets()
    {
        List<GameObject> targets = new List<GameObject>(runningTweens.Count);
        for (int i = 0; i < runningTweens.Count; i++)
        {
            GameObject target = runningTweens[i][Key.Target] as GameObject;
            if (target != null)
                targets.Add(target);
        }
        return targets;
    }

    private static void ForEachChild(GameObject target, System.Action<GameObject> visit)
    {
        Transform parent = target.transform;
        int count = parent.childCount;
        for (int i = 0; i < count; i++)
            visit(parent.GetChild(i).gameObject);
    }
}
