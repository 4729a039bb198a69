// One connection's state, and the interpreter that runs its command texts. Statements and stored programs work on
// the public members.
#pragma once

#include "standins/server/engine/catalog.h"

namespace server
{
// Saved statuses, by upper-case dimension name. They hold member names, so that they outlive a detach.
using Context = std::map<std::string, std::vector<std::string>>;

// The connection to a further data source, which the workspace commands set up.
struct Workspace
{
    bool connected = false;
    bool open = false;
    std::string path;
};

class Session
{
public:
    Session(Host& sessionHost, int serverVersion) : host(sessionHost), version(serverVersion), catalog(sessionHost) {}

    // The first error ends the text, and is then all that the reply holds.
    wire::Reply Execute(std::string_view text);

    // Runs further statements as part of the current text.
    void Run(std::string_view text);

    void Print(std::string_view line);
    void AddResult(wire::Result result) { m_reply.results.push_back(std::move(result)); }

    void SaveStatus(std::string_view context, const Dimension& dimension, const MemberList& members);
    Context& RequireContext(std::string_view name);
    void ApplyContext(std::string_view name);

    // Without the members that no longer exist.
    MemberList SavedStatus(std::string_view context, const Dimension& dimension);

    Host& host;
    const int version;
    Catalog catalog;
    std::map<std::string, Context> contexts;         // by upper-case name
    std::map<std::string, std::string> programTexts; // long texts that arrive in chunks
    std::vector<SavedSelection> personalSelections;  // those of read-only databases
    Workspace workspace;
    bool exitRequested = false;
    int nesting = 0;

private:
    wire::Reply m_reply;
};

// Bounds the depth of expressions, formulas and scripts that call scripts.
class [[nodiscard]] Nesting
{
public:
    explicit Nesting(Session& session);
    Nesting(const Nesting&) = delete;
    ~Nesting() { --m_session.nesting; }

private:
    Session& m_session;
};
} // namespace server
