using NexilEngine;

// A channel of the sound manager: an audio source of its own on the manager's
// object. The source's play-on-awake and mute switches can only be set from
// scripts, so the channel keeps what it set them to.
public sealed class AudioSourceChannel : ISoundChannel
{
    private readonly AudioSource m_Source;
    private bool m_PlayOnAwake;
    private bool m_Mute;

    public AudioSourceChannel(GameObject owner)
    {
        m_Source = (AudioSource)owner.AddComponent(typeof(AudioSource));
        playOnAwake = true;
        mute = false;
    }

    public static ISoundChannel Create(GameObject owner)
    {
        return new AudioSourceChannel(owner);
    }

    public AudioSource source { get { return m_Source; } }
    public GameObject gameObject { get { return m_Source.gameObject; } }

    public bool loop
    {
        get { return m_Source.loop; }
        set { m_Source.loop = value; }
    }

    public bool playOnAwake
    {
        get { return m_PlayOnAwake; }
        set
        {
            m_PlayOnAwake = value;
            m_Source.playOnAwake = value;
        }
    }

    public float volume
    {
        get { return m_Source.volume; }
        set { m_Source.volume = value; }
    }

    public bool mute
    {
        get { return m_Mute; }
        set
        {
            m_Mute = value;
            m_Source.mute = value;
        }
    }

    // Anything but an audio clip (a missing resource, another asset) leaves the source without one.
    public object clip
    {
        get { return m_Source.clip; }
        set { m_Source.clip = value as AudioClip; }
    }

    public bool isPlaying { get { return m_Source.isPlaying; } }

    public void Play()
    {
        m_Source.Play();
    }

    public void Play(ulong delay)
    {
        m_Source.Play(delay);
    }

    public void Pause()
    {
        m_Source.Pause();
    }

    public void Stop()
    {
        m_Source.Stop();
    }
}
