// The session's script methods.

#include "cube/errors.h"
#include "cube/session/session_part.h"
#include "framework/framework.h"
#include "support/ole_values.h"
#include "support/server_text.h"

namespace
{
bool OptionalFlag(const VARIANT& value, bool whenMissing)
{
    return IsMissingVariant(&value) ? whenMissing : VarToBool(&value);
}

class CDatabaseSessionAutomation : public InterfacePart<IDatabaseSessionAutomation, CDatabaseSession>
{
public:
    using InterfacePart::InterfacePart;

    short STDMETHODCALLTYPE Connect(IComponent* object, VARIANT prompt) override
    {
        if (CompLong(object, SESSPROP_CONNECTED))
            return CONNECT_DONE;
        const ComPtr<IDatabaseSession> part = QueryAs<IDatabaseSession>(object);
        if (!part)
            return CONNECT_FAILED;

        // The interface does not tell a cancelled connect from a failed one.
        CDatabaseSession& session = static_cast<CDatabaseSessionPart&>(*part).Owner();
        bool cancelled = false;
        if (session.ConnectSession(OptionalFlag(prompt, false) ? SESSION_PROMPT : 0, cancelled))
            return CONNECT_DONE;
        return cancelled ? CONNECT_CANCELLED : CONNECT_FAILED;
    }

    BOOL STDMETHODCALLTYPE Disconnect(IComponent* object, VARIANT save, VARIANT ask) override
    {
        const ComPtr<IDatabaseSession> session = QueryAs<IDatabaseSession>(object);
        if (!session || !CompLong(object, SESSPROP_CONNECTED))
            return session != nullptr;
        const int unsaved = OptionalFlag(ask, true) ? DISCONNECT_ASK : DISCONNECT_DISCARD;
        return session->Disconnect(DISCONNECT_NO_CONFIRM | (OptionalFlag(save, true) ? DISCONNECT_SAVE : unsaved));
    }

    IDispatch* STDMETHODCALLTYPE ExecuteQuery(IComponent* object, VARIANT command, VARIANT report) override
    {
        const WaitCursor cursor;
        try
        {
            const std::string text = VarToString(&command);
            ComPtr<IComponent> query;
            if (const ComPtr<IDatabaseSession> session = QueryAs<IDatabaseSession>(object))
                session->ExecuteQuery(text.c_str(), !OptionalFlag(report, false), query.Put());
            return ComPtr<IDispatch>::Query(query.Get(), IID_IDispatch).Detach();
        }
        catch (const std::exception&)
        {
            PushCubeError(MSG_OUT_OF_MEMORY, 15350);
            return nullptr;
        }
    }

    BSTR STDMETHODCALLTYPE QuoteText(IComponent*, BSTR text) override
    {
        try
        {
            return MakeBstr('\'' + EscapeForServer(BstrText(text)) + '\'').Detach();
        }
        catch (const std::exception&)
        {
            return nullptr;
        }
    }
};
} // namespace

void CDatabaseSession::AddAutomationPart()
{
    AddPart<CDatabaseSessionAutomation>(*this, CLSID_DatabaseSession, IID_IAutomationMethods);
}
