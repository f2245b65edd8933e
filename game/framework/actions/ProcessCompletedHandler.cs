// Told that a process ended: aborted is true when it was aborted, false when it completed.
public delegate void ProcessCompletedHandler(IProcess process, bool aborted);
