using System.Collections.Generic;
using NexilEngine;

// Livens up an animated model standing idle: the clip named IdleClipName
// loops on the base layer, and from time to time one of the clips whose
// names start with it plays over it, never the same one twice in a row.
public class UIIdleVariation : MonoBehaviour
{
    public const string IdleClipName = "idle";
    // Logged after the object's hierarchy path.
    public const string NoAnimationWarning = ": no animation to vary the idle of";

    // Seconds of plain idle after a variation: after the only one, and after
    // one of several.
    private const float kSoleVariationPauseMin = 5f;
    private const float kSoleVariationPauseMax = 15f;
    private const float kVariationPauseMin = 2f;
    private const float kVariationPauseMax = 8f;

    private IUIAnimations m_Clips;
    private Behaviour m_Animation;
    // States of the variation clips.
    private readonly List<int> m_Variations = new List<int>();
    // Game time; 0, so that the first variation plays in the first frame.
    private float m_NextVariationTime;
    private int m_LastIndex;

    public float nextVariationTime
    {
        get { return m_NextVariationTime; }
    }

    private void Start()
    {
        m_Clips = UIControlHooks.Animations;
        m_Animation = m_Clips.Find(gameObject);
        if (m_Animation == null)
        {
            Debug.LogWarning(UITools.GetHierarchyPath(gameObject) + NoAnimationWarning, this);
            UITools.DestroySafely(this);
            return;
        }
        for (int i = 0, n = m_Clips.StateCount(m_Animation); i < n; ++i)
        {
            string name = m_Clips.StateName(m_Animation, i);
            if (name == null)
                continue;
            if (name == IdleClipName)
            {
                m_Clips.SetLayer(m_Animation, i, 0);
                m_Clips.Play(m_Animation, name);
            }
            else if (name.StartsWith(IdleClipName, System.StringComparison.Ordinal))
            {
                m_Clips.SetLayer(m_Animation, i, 1);
                m_Variations.Add(i);
            }
        }
        if (m_Variations.Count == 0)
            UITools.DestroySafely(this);
    }

    private void Update()
    {
        if (m_Animation == null || m_Variations.Count == 0)
            return;
        float now = Time.time;
        if (now < m_NextVariationTime)
            return;
        int count = m_Variations.Count;
        if (count == 1)
        {
            PlayVariation(m_Variations[0], now, kSoleVariationPauseMin, kSoleVariationPauseMax);
            return;
        }
        int index = Random.Range(0, count - 1);
        if (index == m_LastIndex)
        {
            index++;
            if (index >= count)
                index = 0;
        }
        m_LastIndex = index;
        PlayVariation(m_Variations[index], now, kVariationPauseMin, kVariationPauseMax);
    }

    private void PlayVariation(int state, float now, float pauseMin, float pauseMax)
    {
        m_Clips.CrossFade(m_Animation, m_Clips.StateName(m_Animation, state));
        m_NextVariationTime = now + m_Clips.GetLength(m_Animation, state) + Random.Range(pauseMin, pauseMax);
    }
}
