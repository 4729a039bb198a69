// What the process's heaps hold, for tests that check that a piece of work gives back all it takes.
#pragma once

// Entries in use on all of the process's heaps, whoever made them.
long BusyHeapEntries();
