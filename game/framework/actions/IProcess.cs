// A step that reports its end through Completed: with aborted false when it
// completed, true when it was aborted.
public interface IProcess
{
    event ProcessCompletedHandler Completed;
    void Start();
    void Abort();
}
