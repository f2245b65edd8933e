using NexilEngine;

// A model's legacy Animation component as the sprite animator drives it.
public sealed class LegacyClipPlayer : IClipPlayer
{
    private readonly Animation m_Animation;

    public LegacyClipPlayer(Animation animation)
    {
        m_Animation = animation;
    }

    // The player over the object's Animation component; none without one.
    public static IClipPlayer FindOn(GameObject model)
    {
        Animation animation = model != null ? model.GetComponent<Animation>() : null;
        return animation != null ? new LegacyClipPlayer(animation) : null;
    }

    public bool HasState(string clip)
    {
        return m_Animation != null && clip != null && m_Animation[clip] != null;
    }

    public float GetLength(string clip)
    {
        return HasState(clip) ? m_Animation[clip].length : 0f;
    }

    public float GetSpeed(string clip)
    {
        return HasState(clip) ? m_Animation[clip].speed : 0f;
    }

    public void SetSpeed(string clip, float speed)
    {
        if (HasState(clip))
            m_Animation[clip].speed = speed;
    }

    public void SetWrapMode(string clip, int wrapMode)
    {
        if (HasState(clip))
            m_Animation[clip].wrapMode = (WrapMode)wrapMode;
    }

    public void Play(string clip)
    {
        if (m_Animation != null)
            m_Animation.Play(clip);
    }

    public void CrossFade(string clip, float fadeLength)
    {
        if (m_Animation != null)
            m_Animation.CrossFade(clip, fadeLength);
    }

    public void StopAll()
    {
        if (m_Animation != null)
            m_Animation.Stop();
    }
}
