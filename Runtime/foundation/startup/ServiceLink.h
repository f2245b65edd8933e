#pragma once

#include "Runtime/foundation/logging/Logging.h"

#include <atomic>

// How a module takes the one table of services a higher layer gives it: the
// composition root builds the table and makes the module's link with it once,
// when the module is made; the module reads its services through Current()
// and never sees an entry change while the link lives. Without a link the
// module runs on the table's defaults (a default-constructed table).
//
// A link made while another lives (a test standing in for one service, built
// from a copy of Current() with that entry replaced) answers until it goes,
// then the earlier one answers again: links end in the reverse order of their
// making. An earlier link that ends first drops the whole chain, so that no
// later link goes on answering with services whose owner went with it.
//
// Links are made and ended on the main thread. Other threads may read
// Current() (the newest link is published with release and read with
// acquire, and a table never changes), but a link must outlive every read of
// its table: end it only after the module's threads stopped.
template <class Table>
class ServiceLink
{
public:
    explicit ServiceLink(const Table& table) : m_Table(table), m_Earlier(s_Newest.load(std::memory_order_relaxed))
    {
        s_Newest.store(this, std::memory_order_release);
    }
    ~ServiceLink()
    {
        const ServiceLink* newest = s_Newest.load(std::memory_order_relaxed);
        if (newest == this)
        {
            s_Newest.store(m_Earlier, std::memory_order_release);
            return;
        }
        for (const ServiceLink* later = newest; later != nullptr; later = later->m_Earlier)
        {
            if (later->m_Earlier != this)
                continue;
            ErrorString("A service link ended before a later one; the module runs on its defaults.");
            s_Newest.store(nullptr, std::memory_order_release);
            return;
        }
        // Not in the chain: an earlier fall-back already dropped it.
    }
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    const Table& table() const { return m_Table; }

    // The newest live link's table, or the defaults.
    static const Table& Current()
    {
        const ServiceLink* newest = s_Newest.load(std::memory_order_acquire);
        return newest != nullptr ? newest->m_Table : s_Defaults;
    }

private:
    const Table m_Table;
    const ServiceLink* const m_Earlier;

    static inline std::atomic<const ServiceLink*> s_Newest{nullptr};
    static inline const Table s_Defaults{};
};
