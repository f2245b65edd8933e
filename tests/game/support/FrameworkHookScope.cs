using System;
using System.Collections.Generic;

// Stands in, for one test, for the framework's later parts behind
// FrameworkHooks, recording what the base layer asks of them; disposing puts
// every hook back to null.
internal sealed class FrameworkHookScope : IDisposable
{
    public int waitingWindowOpened;
    public readonly Dictionary<string, string> configTexts = new Dictionary<string, string>();
    public readonly List<KeyValuePair<string, string>> savedFiles = new List<KeyValuePair<string, string>>();
    public readonly List<KeyValuePair<Notification, RetryCancelHandler>> retryStored =
        new List<KeyValuePair<Notification, RetryCancelHandler>>();

    public FrameworkHookScope()
    {
        FrameworkHooks.OpenWaitingWindow = delegate { waitingWindowOpened++; };
        FrameworkHooks.GetConfigText = delegate(string name)
        {
            string text;
            return configTexts.TryGetValue(name, out text) ? text : null;
        };
        FrameworkHooks.SaveTextFile = delegate(string path, string text)
        {
            savedFiles.Add(new KeyValuePair<string, string>(path, text));
        };
        FrameworkHooks.StoreForRetry = delegate(Notification request, RetryCancelHandler onCancel)
        {
            retryStored.Add(new KeyValuePair<Notification, RetryCancelHandler>(request, onCancel));
        };
    }

    public void Dispose()
    {
        FrameworkHooks.OpenWaitingWindow = null;
        FrameworkHooks.GetConfigText = null;
        FrameworkHooks.SaveTextFile = null;
        FrameworkHooks.StoreForRetry = null;
    }
}
