// The output buffer: growth, truncation, and the storage handed over with its zero byte.
#include "support/OutputText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

TEST(OutputText, StorageHandedOverEndsWithAZeroByteAtEverySize)
{
    // Around each growth step the text may fill its storage to the last byte; the zero
    // byte must still fit (a sanitized run catches a write past the end).
    for (size_t size : {0, 1, 255, 256, 257, 511, 512, 513, 1024, 4096}) {
        OutputText text;
        for (size_t i = 0; i < size; ++i)
            text.Append(static_cast<char>('a' + i % 26));
        const std::string expected = text.ToString();
        char* storage = text.TakeStorage();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(std::strlen(storage), size);
        EXPECT_EQ(std::string(storage, size), expected);
        EXPECT_TRUE(text.empty());
        std::free(storage);
    }
}

TEST(OutputText, BulkAppendsThatFillTheStorageExactly)
{
    OutputText text;
    text.Append(std::string(256, 'x'));
    text += std::string(256, 'y');
    char* storage = text.TakeStorage();
    EXPECT_EQ(std::strlen(storage), 512u);
    std::free(storage);
}
