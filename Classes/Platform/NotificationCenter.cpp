/*
 * Keeps one flat list of observations and delivers a post synchronously, inside the
 * postNotification call. Each observation gets its own id, so a post can remember its targets
 * while handlers change the list.
 */
#include "Classes/Platform/NotificationCenter.h"

#include <algorithm>

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, const void* sender, Handler handler)
{
    m_Observations.push_back(Observation{observer, name, sender, std::move(handler), m_NextId++});
}

void NotificationCenter::removeObserver(const void* observer)
{
    std::erase_if(m_Observations, [observer](const Observation& o) { return o.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name, const void* object)
{
    postNotification(name, object, std::any());
}

void NotificationCenter::postNotification(const std::string& name, const void* object, std::any userInfo)
{
    const Notification notification{name, object, std::move(userInfo)};
    // Handlers can change the list, so the matching ones are picked by id first
    // and each is looked up again just before it is called.
    std::vector<unsigned> matching;
    for (const Observation& o : m_Observations)
    {
        // An observer registered twice for a name matches twice and is called twice.
        if (o.name == name && (o.sender == nullptr || o.sender == object))
            matching.push_back(o.id);
    }
    for (unsigned id : matching)
    {
        auto it = std::find_if(m_Observations.begin(), m_Observations.end(),
                               [id](const Observation& o) { return o.id == id; });
        if (it == m_Observations.end())
            continue;
        // Called through a copy: a handler that removes its own observer would otherwise destroy
        // the function it is running in, and one that adds an observer could reallocate the list
        // beneath it.
        Handler handler = it->handler;
        handler(notification);
    }
}
