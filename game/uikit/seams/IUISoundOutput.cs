using NexilEngine;

// The engine's audio listener and audio sources as the toolkit's UI sound
// channel and its volume tweens use them. Clips are handed around untyped,
// sources as the behaviours they are.
public interface IUISoundOutput
{
    // Any audio listener of the scene, or none.
    Behaviour FindListener();

    // A new audio listener on the object.
    Behaviour AddListener(GameObject host);

    // Plays the clip once at the volume on the object's audio source (added
    // when it has none), with the source's pitch set first; returns the source.
    object PlayOneShot(GameObject listenerObject, object clip, float volume, float pitch);

    // The audio source on the object, else the first one below it; none
    // when there is none.
    Behaviour FindSource(GameObject go);

    // 0 to 1.
    float GetVolume(Behaviour source);

    void SetVolume(Behaviour source, float volume);
}
