// Seeded damage to what the suite reads from outside (a saved workbook's definition sheet, a connection file, the
// server's replies), the way a disk, an editor or a broken peer would do it. Each mutation has a generator of its
// own, so that one that went wrong can be played again alone:
//   VN_BAD_INPUT_SEED=s   the seed of every run (1 when unset)
//   VN_BAD_INPUT_ONLY=k   only mutation k, from 0, of each input
//   VN_BAD_INPUT_COUNT=n  n mutations of each input instead of 2,000
// Run one input with --gtest_filter=BadInput.<test>.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bad_input
{
// The mutations of one input that this run plays, from 0.
std::vector<int> Mutations();

class Mutator
{
public:
    // The generator of mutation k of one input.
    Mutator(std::string_view input, int k);

    // From one to a few damages anywhere: a byte changed, dropped, repeated or swapped with its neighbour; a run cut
    // out or repeated; the text cut short; a digit, a separator or a line break put in or taken out.
    std::string Damage(std::string_view text);

    // The same, but every byte written is a hex digit and runs keep their length in whole bytes, so that the damage
    // passes the hex decoding and reaches what the stream encodes; now and then a digit is cut off all the same.
    std::string DamageHex(std::string_view hex);

    // Chooses 0 to n - 1; n must be positive.
    size_t Below(size_t n);
    bool OneIn(size_t n) { return Below(n) == 0; }

private:
    std::mt19937 m_random;
};

// A line for a failure: which input and mutation, and how to play it again.
std::string Replay(std::string_view input, int k);
} // namespace bad_input
