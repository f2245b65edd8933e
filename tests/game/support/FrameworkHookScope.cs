using System;

// Stands in, for one test, for the framework's later parts behind
// FrameworkHooks, recording what the base layer asks of them; disposing puts
// every hook back to null.
internal sealed class FrameworkHookScope : IDisposable
{
    public int waitingWindowOpened;

    public FrameworkHookScope()
    {
        FrameworkHooks.OpenWaitingWindow = delegate { waitingWindowOpened++; };
    }

    public void Dispose()
    {
        FrameworkHooks.OpenWaitingWindow = null;
    }
}
