// One step of the enter-game sequence: which class sends which request, and
// the answer name that completes the step (the request's own name).
public class EnterGameStep
{
    private string m_ClassName;
    private string m_MethodName;
    private string m_ResponseName;

    public EnterGameStep(string className, string methodName, string responseName)
    {
        m_ClassName = className;
        m_MethodName = methodName;
        m_ResponseName = responseName;
    }

    public string className
    {
        get { return m_ClassName; }
        set { m_ClassName = value; }
    }

    // A method without parameters that builds and sends the request.
    public string methodName
    {
        get { return m_MethodName; }
        set { m_MethodName = value; }
    }

    public string responseName
    {
        get { return m_ResponseName; }
        set { m_ResponseName = value; }
    }
}
