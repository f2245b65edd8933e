#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

// Named notifications posted by one part of the shell and observed by others
// (screens connecting, the engine view rotating, the application's life-cycle
// steps). Main thread only: no lock guards the observer list.
struct Notification
{
    std::string name;
    // The object the notification is about (the sender); may be null.
    const void* object = nullptr;
    // What the poster adds; empty when nothing. Each name documents the type
    // its observers read back with std::any_cast.
    std::any userInfo;
};

class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // A null sender observes the name from any sender.
    void addObserver(const void* observer, const std::string& name, const void* sender, Handler handler);
    // Removes every observation the observer made.
    void removeObserver(const void* observer);
    // Calls, in the order they were added, the handlers observing the name from
    // this sender (or from any sender). Handlers may add and remove observers;
    // those removed during the post are not called any more.
    void postNotification(const std::string& name, const void* object);
    void postNotification(const std::string& name, const void* object, std::any userInfo);

    size_t observerCount() const { return m_Observations.size(); }

private:
    struct Observation
    {
        const void* observer;
        std::string name;
        const void* sender;
        Handler handler;
        unsigned id;
    };

    std::vector<Observation> m_Observations;
    unsigned m_NextId = 1;
};
