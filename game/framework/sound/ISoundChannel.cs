using NexilEngine;

// One audio source as the sound manager drives it (AudioSourceChannel).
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
