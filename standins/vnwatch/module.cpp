// The run time's own module. It is built on the framework like any component library, and is its own host.
#include "framework/module_app.h"
#include "standins/vnwatch/classes/host_classes.h"
#include "standins/vnwatch/core/core.h"
#include "standins/vnwatch/run_time.h"

namespace
{
class RunTimeModule final : public CModuleApp
{
public:
    RunTimeModule()
    {
        Offer(std::make_shared<InterfacePart<IHostAux, RunTime>>(Map(), *m_runTime));
        Offer(MakeServices(Map(), *m_runTime));
        Offer(MakeEventServices(Map(), *m_runTime));
        Offer(MakeEnvironment(Map(), *m_runTime));
        Offer(MakeControl(Map(), *m_runTime));
        m_runTime->application = m_application.get();
    }

    ~RunTimeModule() override
    {
        // Still attached means that the process is ending, and the component libraries have been told so first.
        if (m_attaches > 0)
            static_cast<void>(m_runTime.release());
    }

    RunTime& State() { return *m_runTime; }

    WORD AttachHost(HINSTANCE) override
    {
        if (m_attaches == 0 && !Start())
        {
            Stop();
            return 0;
        }
        return ++m_attaches;
    }

    WORD DetachHost() override
    {
        if (m_attaches == 0)
            return 0;
        --m_attaches;

        // Each library that was loaded here has attached once. When no client is left, they go too.
        if (!m_runTime->IsClosing() && m_attaches <= m_runTime->CountLibraries())
        {
            m_runTime->CloseAll();
            if (m_attaches == 0)
                Stop();
        }
        return m_attaches;
    }

    BOOL FindClass(TextOrId name) override { return !name || m_runTime->RegisteredClass(name); }

    // An object that outlives the last detach still needs its core, so it counts as a user.
    WORD GetLockCount() override { return m_attaches == 0 && Core::CountAlive() > 0 ? 1 : m_attaches; }

private:
    template <class Interface>
    void Offer(std::shared_ptr<Interface> part)
    {
        Map().Add(Interface::kIid, part.get());
        m_interfaces.push_back(std::move(part));
    }

    bool Start()
    {
        if (!BindServices(VnEntry) || !RegisterClasses({}, HostClasses()))
            return false;
        m_runTime->MarkHostClasses();
        return true;
    }

    void Stop()
    {
        const ScopedValue terminating(m_runTime->terminating, true);
        m_runTime->Reset();
        ReleaseHost();
    }

    std::unique_ptr<RunTime> m_runTime = std::make_unique<RunTime>();
    std::shared_ptr<IHostApplication> m_application = MakeApplication(Map(), *m_runTime);
    std::vector<std::shared_ptr<IUnknown>> m_interfaces;
    WORD m_attaches = 0;
};

RunTimeModule g_module;
} // namespace

RunTime& TheRunTime()
{
    return g_module.State();
}
