// The Selector of include/selector.h: a person's choice of values, or a test's, applied to the target's selections.
#pragma once

#include "standins/vnwatch/classes/dimension_choice.h"
#include "standins/vnwatch/classes/host_classes.h"

class Selector final : public HostObject<Selector, CLASSID_SELECTOR>
{
public:
    Selector(IUnknown* outer, IUnknown** mapOut, DWORD flags);

    BOOL STDMETHODCALLTYPE Execute(ULONG_PTR action) override;

private:
    bool Apply(std::vector<DimensionChoice>& choices);
};
