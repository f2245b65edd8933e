// Told by a trigger that its condition was met and its step has finished.
public delegate void TriggerHandler(ITrigger trigger);
