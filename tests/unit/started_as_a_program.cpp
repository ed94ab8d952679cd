// The unit tests start the library as PIQ's start-up layer starts it for a
// program (before SDL_main), and shut it down at the end in the same way:
// without it, the library would take them for a program with a main of its
// own and say so.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" void piq_library_start(void);
extern "C" void piq_library_shutdown(void);

namespace {

class StartedAsAProgram : public testing::Environment {
public:
    void SetUp() override
    {
        piq_library_start();
        std::atexit(piq_library_shutdown);
    }
};

const testing::Environment* const started = testing::AddGlobalTestEnvironment(new StartedAsAProgram);

}  // namespace
