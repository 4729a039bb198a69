// An IDispatch made of a list of named members.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/com_ptr.h"
#include "support/ole_values.h"

namespace spreadsheet
{
struct Member
{
    using Arguments = std::span<const Variant>; // in the order they are written

    std::string name;
    size_t leastArguments = 0;
    size_t mostArguments = 0;
    std::function<Variant(Arguments)> invoke; // a Refusal becomes DISP_E_EXCEPTION
};

// The object answers for as long as `owner` lives. Properties can only be read.
ComPtr<IDispatch> MakeDispatchObject(std::weak_ptr<void> owner, std::vector<Member> members);
} // namespace spreadsheet
