// Test entry point: quiet logs (tests read the in-memory record instead).
#include <gtest/gtest.h>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    sl::log::setEchoToStderr(false);
    return RUN_ALL_TESTS();
}
