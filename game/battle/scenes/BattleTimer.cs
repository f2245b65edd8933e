using NexilEngine;

// A one-shot delay on an empty game object of its own that calls its battle
// scene back once it has run out: kind 1 (the pause before the next recorded
// action) readies the next step, kind 2 (the intro) begins the playback. The
// scene keeps it under its key until the callback drops it.
public class BattleTimer : MonoBehaviour
{
    public const int StepKind = 1;
    public const int IntroKind = 2;

    public BattleScene scene;
    public int key;
    public int kind;
    public bool active;
    public float remaining;

    public void StartKind1(float seconds, BattleScene owner, int timerKey)
    {
        Begin(StepKind, seconds, owner, timerKey);
    }

    public void StartKind2(float seconds, BattleScene owner, int timerKey)
    {
        Begin(IntroKind, seconds, owner, timerKey);
    }

    private void Begin(int timerKind, float seconds, BattleScene owner, int timerKey)
    {
        kind = timerKind;
        key = timerKey;
        scene = owner;
        active = true;
        remaining = seconds;
    }

    public void Cancel()
    {
        active = false;
    }

    private void Update()
    {
        Advance(Time.deltaTime);
    }

    // A timer of 0 seconds calls back at its first update; another kind only stops.
    public void Advance(float deltaTime)
    {
        if (!active)
            return;
        remaining -= deltaTime;
        if (remaining > 0f)
            return;
        active = false;
        if (scene == null)
            return;
        if (kind == StepKind)
            scene.OnStepTimerDone(key);
        else if (kind == IntroKind)
            scene.OnIntroTimerDone(key);
    }
}
