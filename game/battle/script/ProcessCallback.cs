// Tells the tutorial's step driver that a guide step's actions have all run.
public class ProcessCallback : IProcess
{
    private ProcessCompletedHandler m_Handler;

    public ProcessCallback(ProcessCompletedHandler handler)
    {
        m_Handler = handler;
    }

    public event ProcessCompletedHandler Completed
    {
        add { m_Handler += value; }
        remove { m_Handler -= value; }
    }

    // Silences the callback: a stop of the step is not reported as its end.
    public void ClearHandler()
    {
        m_Handler = null;
    }

    public virtual void Complete()
    {
        if (m_Handler != null)
            m_Handler(this, false);
    }

    // Nothing to run: the step it belongs to runs.
    void IProcess.Start()
    {
    }

    void IProcess.Abort()
    {
    }
}
