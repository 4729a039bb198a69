// Ways of changing a list of members. None of them lets a member appear twice.
#pragma once

#include <optional>

#include "standins/server/engine/model.h"

namespace server
{
enum class Change
{
    Select,
    Add,
    Keep,
    Remove,
};

// TO or SELECT, ADD, KEEP, REMOVE.
std::optional<Change> ChangeNamed(std::string_view name);

// What is added goes in at `place`, or at the end.
void Apply(MemberList& list, Change change, const MemberList& members, size_t place = SIZE_MAX);

struct SortKey
{
    std::function<Value(int member)> valueOf;
    bool descending = false;
};

// Stable. Missing values come last in both directions.
void SortMembers(MemberList& list, const std::vector<SortKey>& keys);

// For A or D; anything else is an error.
bool IsDescending(std::string_view direction);
} // namespace server
