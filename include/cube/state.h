// The state word that cubes, edges and edge nodes share: how far the object has come from definition to framing.
// An object keeps the low byte; the high bits only steer the write that carries them.
#pragma once

#include "include/component.h"

inline constexpr PropId CUBEPROP_STATE = 0x20000001; // short

inline constexpr WORD STATE_DEFINITION_DIRTY = 0x0001;
inline constexpr WORD STATE_EVALUATED = 0x0002;
inline constexpr WORD STATE_FRAMED = 0x0004;
inline constexpr WORD STATE_INVALID = 0x0080; // the last validation failed
inline constexpr WORD STATE_STORED_BITS = 0x00FF;

inline constexpr WORD STATE_FROM_NODE = 0x2000; // added by a node passing a change up; nodes do not store such a value
inline constexpr WORD STATE_CHANGED = 0x4000;   // pass the value up to the owner
inline constexpr WORD STATE_PROPAGATE = 0x8000; // pass the value down to the children
