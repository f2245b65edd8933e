using NexilEngine;

// Fades the volume of the audio source on its object, else of the first one
// below it; the source plays only while it is audible. The sources are
// reached through UIKitHooks.soundOutput.
public class UIVolumeTween : UITweener
{
    public const string NoAudioSourceError = "A volume tween needs an audio source on its object or below it";

    // At or below this volume the source is switched off.
    private const float kSilentVolume = 0.01f;

    public float from;
    public float to = 1f;

    private Behaviour m_Source;

    // The source, looked up until one is found; none logs the error and
    // disables the tween.
    private Behaviour FindSource()
    {
        if (m_Source != null)
            return m_Source;
        IUISoundOutput output = UIKitHooks.soundOutput;
        m_Source = output != null ? output.FindSource(gameObject) : null;
        if (m_Source == null)
        {
            Debug.LogError(NoAudioSourceError, this);
            enabled = false;
        }
        return m_Source;
    }

    // 0 without a source.
    public float volume
    {
        get
        {
            Behaviour source = FindSource();
            return source != null ? UIKitHooks.soundOutput.GetVolume(source) : 0f;
        }
        set
        {
            Behaviour source = FindSource();
            if (source == null)
                return;
            UIKitHooks.soundOutput.SetVolume(source, value);
            source.enabled = value > kSilentVolume;
        }
    }

    protected override void ApplyFactor(float factor, bool isFinished)
    {
        volume = from * (1f - factor) + to * factor;
    }

    // From the volume now to the volume.
    public static UIVolumeTween Begin(GameObject go, float duration, float volume)
    {
        UIVolumeTween tween = Begin<UIVolumeTween>(go, duration);
        tween.from = tween.volume;
        tween.to = volume;
        tween.FinishBegin();
        return tween;
    }
}
