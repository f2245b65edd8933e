using NexilEngine;

// The UI sound channel: one-shot sounds through the scene's audio listener,
// at the toolkit's own volume, which the player preferences keep.
public static partial class UITools
{
    // Its own key: the game's settings keep their integer sound switch under
    // the "sound" key, and a float written there would read back as off.
    public const string VolumeKey = "UISoundVolume";

    // Sounds at or below this volume are not played.
    private const float kAudibleVolume = 0.01f;

    private static Behaviour s_Listener;
    private static bool s_VolumeLoaded;
    private static float s_Volume = 1f;

    // Forgets the cached listener and volume.
    internal static void ResetSoundCaches()
    {
        s_Listener = null;
        s_VolumeLoaded = false;
        s_Volume = 1f;
    }

    // Read from the preferences on first use (1 when absent).
    public static float effectVolume
    {
        get
        {
            if (!s_VolumeLoaded)
            {
                s_VolumeLoaded = true;
                s_Volume = PlayerPrefs.GetFloat(VolumeKey, 1f);
            }
            return s_Volume;
        }
        set
        {
            if (s_Volume == value)
                return;
            s_VolumeLoaded = true;
            s_Volume = value;
            PlayerPrefs.SetFloat(VolumeKey, value);
        }
    }

    public static object PlayUISound(object clip)
    {
        return PlayUISound(clip, 1f, 1f);
    }

    public static object PlayUISound(object clip, float volume)
    {
        return PlayUISound(clip, volume, 1f);
    }

    // Plays the clip once on the audio source beside the scene's listener
    // (a listener is added to the main camera, or any camera, when the scene
    // has none); returns that source, or none when nothing played.
    public static object PlayUISound(object clip, float volume, float pitch)
    {
        volume *= effectVolume;
        IUISoundOutput output = UIKitHooks.soundOutput;
        if (clip == null || volume <= kAudibleVolume || output == null)
            return null;
        if (s_Listener == null)
        {
            s_Listener = output.FindListener();
            if (s_Listener == null)
            {
                Camera host = Camera.main;
                if (host == null)
                    host = Object.FindObjectOfType(typeof(Camera)) as Camera;
                if (host != null)
                    s_Listener = output.AddListener(host.gameObject);
            }
        }
        if (s_Listener == null || !s_Listener.enabled || !s_Listener.gameObject.activeInHierarchy)
            return null;
        return output.PlayOneShot(s_Listener.gameObject, clip, volume, pitch);
    }
}
