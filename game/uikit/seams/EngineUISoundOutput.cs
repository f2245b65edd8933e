using NexilEngine;

// The UI sound channel on the engine's audio: the scene's audio listener, and
// one-shots on an audio source beside it (added on first use).
public sealed class EngineUISoundOutput : IUISoundOutput
{
    public Behaviour FindListener()
    {
        return Object.FindObjectOfType(typeof(AudioListener)) as Behaviour;
    }

    public Behaviour AddListener(GameObject host)
    {
        return host.AddComponent<AudioListener>();
    }

    public object PlayOneShot(GameObject listenerObject, object clip, float volume, float pitch)
    {
        AudioSource source = listenerObject.GetComponent<AudioSource>();
        if (source == null)
            source = listenerObject.AddComponent<AudioSource>();
        source.pitch = pitch;
        source.PlayOneShot(clip as AudioClip, volume);
        return source;
    }
}
