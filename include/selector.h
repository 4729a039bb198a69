// The run time's Selector (CLASSID_SELECTOR), with which a person chooses a dimension's values. It answers
// IID_ISelector, but is driven through its properties and IComponent::Execute alone.
#pragma once

#include "include/host.h"

inline constexpr PropId SELECTOR_MODE = 0x20000001;       // long, the client's own
inline constexpr PropId SELECTOR_LABEL_KIND = 0x20000002; // short: LABEL_KIND_*
inline constexpr PropId SELECTOR_DIMENSION = 0x20000003;  // text: the dimension that the next run starts on
inline constexpr PropId SELECTOR_CHANGED = 0x20000004;    // long: the last run changed a selection
inline constexpr PropId SELECTOR_TARGET = 0x20000017;     // object link: a cube, an edge node or a selection

// The action of Execute, which answers nonzero also when the person cancels.
inline constexpr ULONG_PTR SELECTOR_RUN = 1;
