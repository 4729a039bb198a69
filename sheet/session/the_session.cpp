// The add-in's one session.
#include "sheet/session/session.h"

namespace
{
std::unique_ptr<CAddInSession> session;
} // namespace

// Null until EnsureSession has made the session.
CAddInSession* Session()
{
    return session.get();
}

CAddInSession& EnsureSession()
{
    if (!session)
        session = std::make_unique<CAddInSession>();
    return *session;
}

void DestroySession()
{
    session.reset();
}

// Lets go of the session without running its destructor, so its members release nothing.
void AbandonSession()
{
    static_cast<void>(session.release());
}
