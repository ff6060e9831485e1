/*
 * Checks that a file is read whole when it is a regular file within the byte cap, and otherwise
 * refused with an error and no text.
 */
#include "platform/BoundedFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/HostileFiles.h"

namespace zumbrel {
namespace {

TEST(BoundedFile, ReadsARegularFileUpToTheCapExactly) {
    test::TempDir dir;
    const std::string path = dir.file("ok.json");
    // The temporary stream closes at the end of the statement, so all 64 bytes are written before
    // the read.
    std::ofstream(path) << std::string(64, 'a');
    const BoundedFileRead atCap = readBoundedFile(path, 64);
    EXPECT_TRUE(atCap.ok()) << atCap.error;
    EXPECT_EQ(atCap.text, std::string(64, 'a'));
    // One byte over the cap fails the whole read; the caller does not get the first 63 bytes.
    const BoundedFileRead over = readBoundedFile(path, 63);
    EXPECT_FALSE(over.ok());
    EXPECT_TRUE(over.text.empty());
}

TEST(BoundedFile, RefusesWhatIsNotASmallRegularFileAtOnce) {
    test::TempDir dir;
    for (const auto& hostile : test::hostileFiles(dir)) {
        const BoundedFileRead read = readBoundedFile(hostile.path);
        EXPECT_FALSE(read.ok()) << hostile.path;
        EXPECT_NE(read.error.find(hostile.errorPart), std::string::npos) << hostile.path << ": " << read.error;
        EXPECT_TRUE(read.text.empty()) << hostile.path;
    }
}

} // namespace
} // namespace zumbrel
