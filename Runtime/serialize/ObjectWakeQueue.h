#pragma once

class Object;

// What the awake-after-load queue provides to threaded loading: objects that
// become live together are collected, entered in the instance-ID map and woken
// with awake mode 3 on the main thread.
class IObjectWakeQueue
{
public:
    virtual ~IObjectWakeQueue() = default;

    // Room for this many more objects in every bucket an object can go to.
    virtual void Reserve(int count) = 0;
    virtual void Add(Object* object) = 0;
    virtual void RegisterObjectInstanceIDs() = 0;
    // Bucket by bucket, each in ascending instance-ID order.
    virtual void AwakeSortedByInstanceID() = 0;
};

// Makes the queue IntegrateAllThreadedObjects works with; the caller deletes it.
using ObjectWakeQueueFactory = IObjectWakeQueue* (*)();
// Null uninstalls; without a factory the objects are registered and woken in load order.
ObjectWakeQueueFactory SetObjectWakeQueueFactory(ObjectWakeQueueFactory factory);
ObjectWakeQueueFactory GetObjectWakeQueueFactory();
