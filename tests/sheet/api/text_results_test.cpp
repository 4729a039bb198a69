/*
 * Checks the two forms in which a text is handed back: a BSTR holding single bytes, and a buffer
 * that starts with a length byte.
 */
#include <gtest/gtest.h>

#include "sheet/api/api_text.h"
#include "support/ole_values.h"

TEST(TextResults, BstrHoldsTheBytesAsTheyAre)
{
    // Seven bytes, an odd number, which a conversion to wide characters could not give.
    const Bstr text(ByteBstr("Caf\xe9 A1"));
    ASSERT_NE(text.Get(), nullptr);
    EXPECT_EQ(SysStringByteLen(text.Get()), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.Get()), 7), "Caf\xe9 A1");

    // An empty text still gives a BSTR, one of length 0 and not null.
    const Bstr empty(ByteBstr(""));
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(SysStringByteLen(empty.Get()), 0u);
}

TEST(TextResults, TwinBufferCountsUpTo255Characters)
{
    for (const size_t length : {0, 1, 200, 255, 256, 300})
    {
        TwinBuffer buffer;
        std::string text(length, 'x');
        // The different last character shows where the text was cut: with 255 characters the y is
        // kept, with 256 it is lost.
        if (length)
            text.back() = 'y';
        const char* const counted = IntoTwinBuffer(buffer, text);
        const size_t kept = std::min<size_t>(length, 255);
        ASSERT_EQ(counted, buffer);
        EXPECT_EQ(static_cast<unsigned char>(counted[0]), kept) << length;
        EXPECT_EQ(std::string(counted + 1, kept), text.substr(0, kept)) << length;
    }
}
