using NexilEngine;

// One audio source as the sound manager drives it. The engine's audio
// sources stand behind it once the audio subsystem exists; until then
// SoundHooks makes recording channels.
public interface ISoundChannel
{
    GameObject gameObject { get; }
    bool loop { get; set; }
    bool playOnAwake { get; set; }
    float volume { get; set; }
    bool mute { get; set; }
    object clip { get; set; }
    bool isPlaying { get; }
    void Play();
    void Play(ulong delay);
    void Pause();
    void Stop();
}
