// Listeners. Neither side of a subscription holds a reference; it ends when either of them goes.
#include <algorithm>

#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/core/deferred_deletion.h"

BOOL Core::NotifyChanged(IComponent* listener, DWORD code, DWORD mask)
{
    Core* listenerCore = Of(listener);
    if (!listenerCore)
        return FALSE;
    Unsubscribe(*listenerCore);
    if (mask)
    {
        m_listeners.push_back({{.object = listener, .code = code, .data = mask}, listenerCore});
        listenerCore->m_heardSources.push_back(this);
    }
    return TRUE;
}

void Core::Unsubscribe(Core& listener)
{
    std::erase_if(m_listeners, [&](const Listener& entry) { return entry.core == &listener; });
    std::erase(listener.m_heardSources, this);
}

void Core::DropSubscriptions()
{
    while (!m_listeners.empty())
        Unsubscribe(*m_listeners.back().core);
    while (!m_heardSources.empty())
        m_heardSources.back()->Unsubscribe(*this);
}

BOOL Core::HandleEvent(EventRecord* event)
{
    const CoreCall call;
    if (!event || !(event->event & EVENT_TO_HANDLERS) || (m_flags & OBJFLAG_NO_EVENTS))
        return TRUE;

    // A listener may subscribe and unsubscribe, also others, while it is being told.
    for (const Listener& listener : std::vector(m_listeners))
    {
        EventRecord copy = *event;
        copy.event &= ~EVENT_TO_HANDLERS;
        const bool stillListens = std::ranges::count(m_listeners, listener.core, &Listener::core) > 0;
        if (stillListens && (copy.event & listener.item.data))
            listener.item.object->HandleEvent(&copy);
    }
    return TRUE;
}
