// The expression that gives a measure's cells once the cube's aggregate entries are applied to it:
// SALES, TOTAL(SALES PRODUCT,REGION), MEDIAN(TOTAL(SALES PRODUCT,REGION) PRODUCT,GEOMAP).
#pragma once

#include <string>
#include <vector>

#include "support/com_ptr.h"
#include "support/scope.h"

class CEdgeNode;
struct IComponent;

class CObjectExpression : Pinned
{
public:
    CObjectExpression(CEdgeNode& owner, const std::string& name);
    ~CObjectExpression();

    // Finds the object and its members, the dimensions that it has. Comes before all else.
    BOOL Resolve();

    // Once only: it uses up the members.
    BOOL Build(std::string& text);

    bool ContainsMember(const std::string& name) const;
    bool IsNumeric() const;

private:
    BOOL ReadMemberNames();
    bool AppliesTo(IComponent* entry) const;
    void UpdateMembers(IComponent* entry);
    std::string JoinMembers(IComponent* entry) const;
    BOOL WrapInAggregate(IComponent* entry);

    CEdgeNode& m_owner;
    std::string m_name;
    std::string m_expression;
    std::vector<std::string> m_members;
    ComPtr<IComponent> m_object;
};
