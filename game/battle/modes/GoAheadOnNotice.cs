// A fight that plays once a notice comes: the tower's floors and hidden
// floors wait for the server to take their outcome, which the challenge's
// reward answer tells. While started, the notice lets the scene go ahead.
public sealed class GoAheadOnNotice
{
    private readonly string m_Notice;
    private NotificationHandler m_Handler;

    public GoAheadOnNotice(string notice)
    {
        m_Notice = notice;
    }

    public void Start(BattleScene scene)
    {
        Stop();
        m_Handler = notification => NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, scene, null);
        NotificationCenter.Instance.AddObserver(m_Notice, m_Handler);
    }

    public void Stop()
    {
        if (m_Handler != null)
            NotificationCenter.Instance.RemoveObserver(m_Notice, m_Handler);
        m_Handler = null;
    }
}
