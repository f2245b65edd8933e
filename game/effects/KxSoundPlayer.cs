using NexilEngine;

// Plays an audio clip after a delay, optionally again at an interval a
// number of times (or without end), through the shared effect pool or on an
// audio source of its own object. A used-up count stays used up on replay.
public class KxSoundPlayer : KxEffectBase
{
    public AudioClip clip;
    public AudioSource source;
    public SoundPlayMode mode;
    public bool replayOnEnable;
    public float delay;
    public float interval;
    public int count;
    public int priority = 128;
    public bool loop;
    public float volume = 1f;
    public float pitch = 1f;
    public float startTime;
    public int playCount;
    public bool started;
    public bool active = true;

    public void OnEnable()
    {
        if (replayOnEnable)
            Replay();
    }

    // The delay counts again from the next update.
    public void Replay()
    {
        started = false;
        active = true;
    }

    public void Update()
    {
        if (clip == null)
        {
            enabled = false;
            return;
        }
        if (!active)
            return;
        float now = GetEngineTime();
        if (!started)
        {
            startTime = now;
            started = true;
        }
        if (now < startTime + delay)
            return;
        Play();
        if (interval <= 0f || (count != 0 && playCount >= count))
        {
            active = false;
            return;
        }
        startTime = now;
        delay = interval;
    }

    public void Play()
    {
        if (mode == SoundPlayMode.OwnSource)
        {
            if (source == null)
                source = gameObject.AddComponent<AudioSource>();
            source.clip = clip;
            source.priority = priority;
            source.loop = loop;
            source.volume = volume;
            source.pitch = pitch;
            source.playOnAwake = false;
            source.Play();
        }
        else
        {
            KxEffectPool pool = KxEffectPool.GetInstance();
            if (pool != null)
                pool.PlaySound(mode == SoundPlayMode.SharedSkipIfPlaying, clip, priority, loop, volume, pitch);
        }
        playCount++;
    }

    public override int GetPlayState()
    {
        if (enabled && IsActive(gameObject))
            return 1;
        if (source != null && (source.isPlaying || GetEngineTime() < startTime + delay))
            return 1;
        return 0;
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        interval = KxSpeedRate.Duration(interval, rate);
    }
}
