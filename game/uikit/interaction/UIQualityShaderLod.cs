using NexilEngine;

// Keeps the shaders' maximum level of detail at 100 per quality level
// (level 0 gives 100), so that lower quality settings draw simpler
// subshaders. Sets it only when the level changed.
public class UIQualityShaderLod : MonoBehaviour
{
    public const int LodPerLevel = 100;

    // What the highest of the six default levels gives, and what shaders
    // start with.
    private int m_AppliedLod = 600;

    private void Update()
    {
        int lod = (QualitySettings.GetQualityLevel() + 1) * LodPerLevel;
        if (lod == m_AppliedLod)
            return;
        m_AppliedLod = lod;
        Shader.globalMaximumLOD = lod;
    }
}
