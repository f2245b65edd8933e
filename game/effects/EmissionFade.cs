using NexilEngine;

// Holds the older emitter on its object silent for Delay seconds, lets it
// emit at its own rates for Duration seconds more, then scales both rates
// down to 0 over the Fade factor's one second. The object itself stays.
public class EmissionFade : MonoBehaviour
{
    public float Delay;
    public float Duration;
    public float Fade = 1f;
    public float MinEmission;
    public float MaxEmission;

    private ParticleEmitter m_Emitter;

    private void Start()
    {
        m_Emitter = particleEmitter;
        if (m_Emitter == null)
            return;
        MinEmission = m_Emitter.minEmission;
        MaxEmission = m_Emitter.maxEmission;
        m_Emitter.emit = false;
    }

    private void Update()
    {
        if (m_Emitter == null)
            return;
        float frame = Time.deltaTime;
        if (Delay + Duration > 0f)
            Delay -= frame;
        if (Delay <= 0f && !m_Emitter.emit)
            m_Emitter.emit = true;
        if (Delay + Duration <= 0f)
        {
            m_Emitter.minEmission = MinEmission * Fade;
            m_Emitter.maxEmission = MaxEmission * Fade;
            Fade -= frame;
            if (Fade < 0f)
                Fade = 0f;
        }
    }
}
