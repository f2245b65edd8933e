using System;
using System.Collections.Generic;

// Stands in, for one test, for the framework's later parts behind
// FrameworkHooks, recording what the base layer asks of them; disposing puts
// every hook back to null.
internal sealed class FrameworkHookScope : IDisposable
{
    public readonly List<KeyValuePair<Notification, RetryCancelHandler>> retryStored =
        new List<KeyValuePair<Notification, RetryCancelHandler>>();

    public FrameworkHookScope()
    {
        FrameworkHooks.BuildServerAddress = delegate(int kind) { return "http://127.0.0.1/server" + kind + "/"; };
        FrameworkHooks.StoreForRetry = delegate(Notification request, RetryCancelHandler onCancel)
        {
            retryStored.Add(new KeyValuePair<Notification, RetryCancelHandler>(request, onCancel));
        };
    }

    public void Dispose()
    {
        FrameworkHooks.BuildServerAddress = null;
        FrameworkHooks.StoreForRetry = null;
    }
}
