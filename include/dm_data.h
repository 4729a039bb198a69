// DM_DATA, the data manager's 8-byte value: an IEEE double whose NaN space carries integers, object handles and
// missing values. It is compared and copied as bytes, so NA equals NA and 0.0 differs from -0.0.
#pragma once

#include <bit>
#include <cstdint>

constexpr uint16_t DM_TAG_LONG = 0x0800;
constexpr uint16_t DM_TAG_FIRST_OBJECT = 0x1001;
constexpr uint16_t DM_TAG_LAST_OBJECT = 0x1018;
constexpr uint16_t DM_NAN_FILL = 0x7810; // a cell that a reply left out
constexpr uint16_t DM_NAN_NA = 0x7C00;

// What is no double has the marker in bytes 6-7, a payload in bytes 2-5 and a tag in bytes 0-1.
struct DM_DATA
{
    static constexpr uint64_t MARKER = 0x7FF8;

    uint64_t bits;

    static constexpr DM_DATA FromDouble(double number) { return {std::bit_cast<uint64_t>(number)}; }
    static constexpr DM_DATA Tagged(uint16_t tag, uint32_t payload)
    {
        return {MARKER << 48 | uint64_t{payload} << 16 | tag};
    }

    constexpr bool IsTagged() const { return bits >> 48 == MARKER; }
    constexpr uint16_t Tag() const { return static_cast<uint16_t>(bits); }
    constexpr uint32_t Payload() const { return static_cast<uint32_t>(bits >> 16); }
    constexpr double AsDouble() const { return std::bit_cast<double>(bits); }

    constexpr bool operator==(const DM_DATA&) const = default;
};

static_assert(sizeof(DM_DATA) == 8);
