using System;

// The timer both spawning components run: a delay before the first spawn,
// then spawns at an interval (which replaces the delay), count of them or,
// with an interval and a count of 0, without end. With an interval of 0 (or
// on destroy) the whole count comes in one frame.
public static class KxSpawnTimer
{
    // True once the component is finished and must disable itself.
    public static bool Step(ref float startTime, ref bool started, ref int spawnCount, ref float delay, float interval,
                            int count, Action spawn)
    {
        float now = KxEffectBase.GetEngineTime();
        if (!started)
        {
            startTime = now;
            started = true;
        }
        if (now < startTime + delay)
            return false;
        SpawnCounted(ref spawnCount, interval, count, false, spawn);
        if (!(interval > 0f && count == 0) && spawnCount >= count)
            return true;
        startTime = KxEffectBase.GetEngineTime();
        delay = interval;
        return false;
    }

    public static void SpawnCounted(ref int spawnCount, float interval, int count, bool onDestroy, Action spawn)
    {
        do
        {
            spawnCount++;
            spawn();
        } while ((interval == 0f || onDestroy) && count > 0 && spawnCount < count);
    }

    // The engine switches an object off before it destroys it, so in
    // OnDisable a destruction looks like a deactivation. What tells them
    // apart is that a destruction's OnDestroy follows in the same frame; an
    // object deactivated in an earlier frame spawns nothing when destroyed.
    // Returns the engine time to remember at OnDisable (-1 for none).
    public static float DisabledInactiveAt(bool enabledAndUnmarked, bool active)
    {
        return enabledAndUnmarked && !active ? NexilEngine.Time.time : -1f;
    }

    public static bool DestroyedWhileActive(bool allowedAtDisable, float disabledInactiveAt)
    {
        return allowedAtDisable || (disabledInactiveAt >= 0f && disabledInactiveAt == NexilEngine.Time.time);
    }

    // 1 while the component will still spawn, else 0 (mode 0 by time, 1 on destroy).
    public static int PlayState(bool enabled, bool active, bool hasPrefab, int mode, float interval, int count,
                                int spawnCount)
    {
        if (!enabled || !active || !hasPrefab)
            return 0;
        if (mode == 1)
            return 1;
        if (mode != 0)
            return 0;
        if (count == 0 && spawnCount == 0)
            return 1;
        if (interval > 0f && count == 0)
            return 1;
        return count > 0 && spawnCount < count ? 1 : 0;
    }
}
