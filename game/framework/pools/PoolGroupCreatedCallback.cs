// Told that a pool group of the name it waits for has registered.
public delegate void PoolGroupCreatedCallback(PoolGroup group);
