using System.Collections.Generic;
using NexilEngine;

// A channel that plays nothing and remembers what it was asked: the stand-in
// for the engine's audio source until the audio subsystem exists.
public class RecordingSoundChannel : ISoundChannel
{
    private readonly GameObject m_Owner;
    public readonly List<string> calls = new List<string>();

    public RecordingSoundChannel(GameObject owner)
    {
        m_Owner = owner;
    }

    public GameObject gameObject { get { return m_Owner; } }
    public bool loop { get; set; }
    public bool playOnAwake { get; set; }
    public float volume { get; set; }
    public bool mute { get; set; }
    public object clip { get; set; }
    public bool isPlaying { get; set; }
    public ulong lastDelay { get; private set; }

    public void Play()
    {
        Play(0);
    }

    public void Play(ulong delay)
    {
        lastDelay = delay;
        isPlaying = true;
        calls.Add("Play");
    }

    public void Pause()
    {
        isPlaying = false;
        calls.Add("Pause");
    }

    public void Stop()
    {
        isPlaying = false;
        calls.Add("Stop");
    }
}
