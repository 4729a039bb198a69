// Answers the two questions that would otherwise need a walk along a task's chain of free records: where a freed
// record goes (before the first one with a larger index), and which is the first that starts a run.
//
// The chain is not simply sorted, because a block of new records goes to its head. It is a sequence of ascending
// stretches, and the index keeps one ordered set for each. Clients see handle values, so the order is kept exactly.
#pragma once

#include <list>
#include <vector>

#include "core/records/index_set.h"

namespace core
{

class FreeChainIndex
{
public:
    // Records `first` to `end` - 1 are new and now head the chain.
    void AddBlock(LONG first, LONG end);

    // Answers the record that must follow this one in the chain; 0 when it goes last.
    LONG Add(LONG index);

    void Remove(LONG index);
    bool Contains(LONG index) const;

    // The first record of the chain that starts `length` (two or more) adjacent free ones; 0 when there is none.
    LONG FindRun(LONG length);

private:
    struct Stretch
    {
        IndexSet records;
        IndexSet runStarts; // those whose neighbour in the table is free too
    };

    void Enter(Stretch& stretch, LONG index);

    std::list<Stretch> m_stretches;    // in chain order; none is empty
    std::vector<Stretch*> m_stretchOf; // by record index; null while the record is taken
};

} // namespace core
