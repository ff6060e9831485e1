#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; keep stderr quiet unless asked.
    if (!std::getenv("ZUMBREL_TEST_LOG")) zumbrel::Log::setStderrEnabled(false);
    return RUN_ALL_TESTS();
}
