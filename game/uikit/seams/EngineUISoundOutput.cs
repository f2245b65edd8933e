using NexilEngine;

// The UI sound channel on the engine's audio: the scene's audio listener,
// one-shots on an audio source beside it (added on first use), and the audio
// sources whose volume the toolkit's volume tweens move.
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

    public Behaviour FindSource(GameObject go)
    {
        AudioSource source = go.GetComponentInChildren<AudioSource>();
        return source != null ? source : null;
    }

    public float GetVolume(Behaviour source)
    {
        return ((AudioSource)source).volume;
    }

    public void SetVolume(Behaviour source, float volume)
    {
        ((AudioSource)source).volume = volume;
    }
}
