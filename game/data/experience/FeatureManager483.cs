using System.Globalization;

// The factor of the experience a lead hero earns from fights: 1 unless the
// server sets another, never below 1.
public class FeatureManager483 : BaseObject
{
    public const int DefaultFactor = 1;
    public const string FactorLogText = "Experience factor: ";

    private int m_Factor = DefaultFactor;

    public FeatureManager483()
    {
        SetEnabled(true);
    }

    public int ExperienceFactor
    {
        get { return m_Factor; }
    }

    // A value below 1 counts as 1.
    public void SetExperienceFactor(int factor)
    {
        m_Factor = factor < DefaultFactor ? DefaultFactor : factor;
        LogUtil.Log(FactorLogText + m_Factor.ToString(CultureInfo.InvariantCulture));
    }

    // The factor of the registered manager; 1 without one.
    public static int Current
    {
        get
        {
            FeatureManager483 manager = ManagerRegistry.Instance.GetManager<FeatureManager483>();
            return manager != null ? manager.ExperienceFactor : DefaultFactor;
        }
    }
}
