using System;
using System.Collections;
using System.Runtime.CompilerServices;
using NexilEngine;

// The component's life: reading its table, waiting its delay, resolving
// conflicts with the tweens already on its object, stepping once per frame,
// finishing, looping or disposing itself, and firing the caller's callbacks.
public partial class Tweener
{
    // Started and stopped by these names, so that a pause can stop the delay.
    private const string kDelayRoutine = "DelayRoutine";
    private const string kRestartRoutine = "RestartRoutine";

    private const string kBadColorPropertyMessage = "Tween colour property not recognised; using the first one.";
    private const string kBadLoopMessage = "Tween loop kind not recognised; the tween plays once.";
    private const string kBadEasingMessage = "Tween easing not recognised; using the default easing.";
    private const string kBadSpaceMessage = "Tween space not recognised; using the object's own space.";

    private void Awake()
    {
        ReadArgs();
        lastRealTime = Time.realtimeSinceStartup;
    }

    private IEnumerator Start()
    {
        if (startDelay > 0f)
            yield return StartCoroutine(kDelayRoutine);
        BeginRun();
    }

    private void Update()
    {
        if (running && !hasRigidbody)
            StepOrFinish();
    }

    private void FixedUpdate()
    {
        if (running && hasRigidbody)
            StepOrFinish();
    }

    private void LateUpdate()
    {
        if (running && argTable != null && TableHolds(FrameKey.LookTarget) &&
            (kindWord == Kind.Move || kindWord == Kind.Shake || kindWord == Kind.Punch))
            TurnTowardLookTarget(gameObject, argTable);
    }

    private void OnEnable()
    {
        if (!paused)
            return;
        paused = false;
        if (startDelay > 0f)
        {
            resumeAfterDelay = true;
            ResumeDelay();
        }
    }

    private void OnDisable()
    {
    }

    // A tween whose object is destroyed is never disposed; its table leaves
    // the registry here, so that no table outlives its component.
    private void OnDestroy()
    {
        RemoveOwnTable();
    }

    public void ReadArgs()
    {
        GameObject own = gameObject;
        for (int i = 0; i < runningTweens.Count; i++)
        {
            Hashtable table = runningTweens[i];
            if ((GameObject)table[Key.Target] == own)
            {
                argTable = table;
                break;
            }
        }
        if (argTable == null)
            return;

        tweenId = (string)argTable[Key.Id];
        kindWord = (string)argTable[Key.Kind];
        tweenName = (string)argTable[Key.Name];
        methodWord = (string)argTable[Key.Method];
        duration = argTable.Contains(Key.Duration) ? (float)argTable[Key.Duration] : Defaults.duration;
        if (rigidbody != null)
            hasRigidbody = true;
        startDelay = argTable.Contains(Key.Delay) ? (float)argTable[Key.Delay] : Defaults.delay;

        colorProperty = ReadSetting(Key.ColorProperty, Defaults.colorProperty, (ColorProperty)0,
                                    kBadColorPropertyMessage);
        loopKind = ReadSetting(Key.Loop, LoopKind.None, LoopKind.None, kBadLoopMessage);
        easeKind = ReadSetting(Key.Easing, Defaults.easeKind, Defaults.easeKind, kBadEasingMessage);
        space = ReadSetting(Key.Space, Defaults.space, Space.Self, kBadSpaceMessage);

        localSpace = argTable.Contains(Key.Local) ? (bool)argTable[Key.Local] : false;
        useRealTime = argTable.Contains(Key.RealTime) ? (bool)argTable[Key.RealTime] : Defaults.realTime;

        if (argTable.Contains(Key.Complete))
        {
            object callback = argTable[Key.Complete];
            if (callback != null && callback.GetType() == typeof(DoneCallback))
                doneCallback = (DoneCallback)callback;
            else if (callback != null && callback.GetType() == typeof(DoneCallbackWithArg))
                doneCallbackWithArg = (DoneCallbackWithArg)callback;
        }
        SelectEasing();
    }

    // The value of an enumeration setting: the member itself, or its name or
    // number as text (case ignored); a text that names nothing logs the warning
    // and gives the fallback.
    private T ReadSetting<T>(string key, T whenAbsent, T fallback, string warning)
    {
        if (!argTable.Contains(key))
            return whenAbsent;
        object value = argTable[key];
        if (value is T)
            return (T)value;
        try
        {
            return (T)Enum.Parse(typeof(T), value.ToString(), true);
        }
        catch (Exception)
        {
            TweenGame.LogWarning(warning);
            return fallback;
        }
    }

    public void BeginRun()
    {
        FireCallback(Key.StartCallback);
        if (!restarted)
        {
            ResolveConflicts();
            PrepareTargets();
        }
        if (kindWord == Kind.Sound)
            PlayOneShot(soundSource);
        running = true;
    }

    // Plays the source's own clip once on it; the audio tweens fill it in.
    static partial void PlayOneShot(object source);

    // Forwards until the end, backwards until the start; a progress that is
    // not a number finishes too. This and the small steps of every frame
    // below ask to be inlined: the runtime's JIT leaves them calls.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void StepOrFinish()
    {
        bool more = backwards ? progress > 0f : progress < 1f;
        if (more)
            StepRun();
        else
            FinishRun();
    }

    public void StepRun()
    {
        InvokeStep();
        FireUpdateCallback();
        AdvanceProgress();
    }

    // A tween whose words bound no step runs its time out without changing
    // anything. While applyStep is still the path step's delegate as the
    // dispatch bound it, the step is called directly: the delegate is an
    // object of its own, one more cache line read every frame.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void InvokeStep()
    {
        ApplyStep step = applyStep;
        if (step == null)
            return;
        if (ReferenceEquals(step, m_BoundPathStep))
            StepMovePath();
        else
            step();
    }

    public void FinishRun()
    {
        running = false;
        // A progress that is not a number (a pass of no length in no time)
        // lands on the end of its direction rather than on the start.
        if (float.IsNaN(progress))
            progress = backwards ? 0f : 1f;
        else
            progress = progress > 0.5f ? 1f : 0f;
        InvokeStep();
        if (kindWord == Kind.Value)
            FireUpdateCallback();
        if (loopKind == LoopKind.None)
            Dispose();
        else
            LoopRun();
        FireCallback(Key.Complete);
    }

    public void LoopRun()
    {
        switch (loopKind)
        {
            case LoopKind.Restart:
                progress = 0f;
                elapsed = 0f;
                InvokeStep();
                StartCoroutine(kRestartRoutine);
                break;
            case LoopKind.BackAndForth:
                backwards = !backwards;
                elapsed = 0f;
                StartCoroutine(kRestartRoutine);
                break;
        }
    }

    // No clamping: progress may pass the end for one frame, which finishes
    // the pass. A game-time step reads the frame's duration and the real
    // clock in one call into the engine.
    public void AdvanceProgress()
    {
        if (useRealTime)
        {
            elapsed += Time.realtimeSinceStartup - lastRealTime;
            ProgressFromElapsed();
            lastRealTime = Time.realtimeSinceStartup;
        }
        else
        {
            float realtime;
            elapsed += Time.INTERNAL_GetDeltaTimeAndRealtime(out realtime);
            ProgressFromElapsed();
            lastRealTime = realtime;
        }
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void ProgressFromElapsed()
    {
        progress = backwards ? 1f - elapsed / duration : elapsed / duration;
    }

    // The key only has to be present: the delegate always comes from the
    // completion key. Tweens made for child objects never call back.
    public void FireCallback(string callbackKey)
    {
        if (argTable != null && argTable.Contains(callbackKey))
            CallBackUnlessChildCopy();
    }

    // FireCallback(Key.UpdateCallback), which every frame of a running tween asks.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void FireUpdateCallback()
    {
        if (argTable != null && TableHolds(FrameKey.UpdateCallback))
            CallBackUnlessChildCopy();
    }

    private void CallBackUnlessChildCopy()
    {
        if (argTable.Contains(Key.ChildCopy))
            return;
        if (!argTable.Contains(Key.CompleteArgument))
        {
            if (doneCallback != null)
                doneCallback();
        }
        else if (doneCallbackWithArg != null)
            doneCallbackWithArg(argTable[Key.CompleteArgument]);
    }

    // The table leaves the registry and the component is destroyed at the end
    // of the frame; until then it and its fields stay usable.
    public void Dispose()
    {
        RemoveOwnTable();
        Destroy(this);
    }

    // By reference: two tweens launched with the same id keep each other's tables.
    private void RemoveOwnTable()
    {
        if (argTable == null)
            return;
        for (int i = 0; i < runningTweens.Count; i++)
        {
            if (ReferenceEquals(runningTweens[i], argTable))
            {
                runningTweens.RemoveAt(i);
                return;
            }
        }
    }

    // A new tween replaces a running one of its kind and method on the same
    // object, unless both were launched with the same arguments: then the new
    // one gives way, so a caller may launch the same tween every frame.
    public void ResolveConflicts()
    {
        Component[] tweens = gameObject.GetComponents(typeof(Tweener));
        for (int i = 0; i < tweens.Length; i++)
        {
            Tweener other = (Tweener)tweens[i];
            if (other.kindWord == Kind.Value)
                return;
            if (!other.running || other.kindWord != kindWord)
                continue;
            if (other.methodWord != methodWord)
                return;
            if (other.argTable.Count != argTable.Count)
            {
                other.Dispose();
                return;
            }
            foreach (DictionaryEntry entry in argTable)
            {
                if (!other.argTable.Contains(entry.Key))
                {
                    other.Dispose();
                    return;
                }
                if (!Equals(other.argTable[entry.Key], entry.Value) && (string)entry.Key != Key.Id)
                {
                    other.Dispose();
                    return;
                }
            }
            Dispose();
        }
    }

    public void ResumeDelay()
    {
        StartCoroutine(kDelayRoutine);
    }

    private IEnumerator DelayRoutine()
    {
        delayStartTime = Time.time;
        yield return new WaitForSeconds(startDelay);
        if (resumeAfterDelay)
        {
            resumeAfterDelay = false;
            BeginRun();
        }
    }

    private IEnumerator RestartRoutine()
    {
        if (startDelay > 0f)
        {
            delayStartTime = Time.time;
            yield return new WaitForSeconds(startDelay);
        }
        restarted = true;
        BeginRun();
    }
}
