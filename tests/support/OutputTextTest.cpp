// The output text: handed over with a zero byte after it, also when appending has
// filled its storage to the last byte.
#include "support/OutputText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(OutputText, TakeStorageEndsTheTextWithAZeroByteAtEveryFill)
{
    // Appends of one byte and of many reach the storage's end exactly at some length.
    for (size_t length : {0, 1, 255, 256, 257, 511, 512, 513, 1024}) {
        for (bool byBytes : {true, false}) {
            OutputText text;
            const std::string bytes(length, 'x');
            if (byBytes) {
                for (char c : bytes)
                    text.Append(c);
            } else {
                text.Append(bytes);
            }
            char* storage = text.TakeStorage();
            ASSERT_NE(storage, nullptr);
            EXPECT_EQ(std::strlen(storage), length) << length;
            EXPECT_TRUE(text.empty());
            std::free(storage);
        }
    }
}

} // namespace
