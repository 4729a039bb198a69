// The `checked` build's operator new: guard bytes round every block, poison in what is freed, and a count.
// A damaged guard stops the program at the delete, with a backtrace.
#pragma once

// Blocks made by operator new and not yet deleted, in all modules of the process. Always 0 in the other builds.
#ifdef VN_CHECKED
long LiveHeapBlocks();
#else
inline long LiveHeapBlocks()
{
    return 0;
}
#endif
