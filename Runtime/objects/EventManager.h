#pragma once

#include "Runtime/objects/Object.h"

class MemoryPool;

// One entry of an object's event list; the list is singly linked from the
// object's head, newest entry first.
struct EventEntry
{
    void* userData;
    EventEntry* next;
    EventCallback callback;
};

// The entries of every object's event list come from one fixed-block pool.
// Main thread only; nothing is locked.
class EventManager
{
public:
    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    void AddEvent(EventEntry*& head, EventCallback callback, void* userData);
    // Unlinks the first entry matching both callback and user data.
    void RemoveEvent(EventEntry*& head, EventCallback callback, void* userData);
    static bool HasEvent(const EventEntry* head, EventCallback callback, void* userData);
    // Reads each entry's successor before calling it, so a callback may remove its own entry.
    static void InvokeEvent(EventEntry* head, Object* sender, int eventKind);
    // Returns every entry of the list to the pool and empties the head.
    void ClearEvents(EventEntry*& head);

private:
    MemoryPool* m_Pool;
};

// Created by InitializeEventManager (a start-up callback) or on first use.
EventManager& GetEventManager();
void InitializeEventManager();
void CleanupEventManager();
