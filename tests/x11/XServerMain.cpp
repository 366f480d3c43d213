// The window tests talk to the X server that the test run started for
// them; its display name is in a file the fixture wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* file = std::getenv("QUELVARN_X_DISPLAY_FILE")) {
        std::string display;
        if (std::ifstream(file) >> display) setenv("DISPLAY", display.c_str(), 1);
    }
    return RUN_ALL_TESTS();
}
