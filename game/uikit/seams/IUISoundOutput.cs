using NexilEngine;

// The engine's audio listener and audio sources as the toolkit's UI sound
// channel uses them. Clips and sources are handed around untyped.
public interface IUISoundOutput
{
    // Any audio listener of the scene, or none.
    Behaviour FindListener();

    // A new audio listener on the object.
    Behaviour AddListener(GameObject host);

    // Plays the clip once at the volume on the object's audio source (added
    // when it has none), with the source's pitch set first; returns the source.
    object PlayOneShot(GameObject listenerObject, object clip, float volume, float pitch);
}
