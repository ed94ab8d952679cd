// What the tour asks of the system: where it is, whether a program is
// built, starting one and noticing its end. launch_posix.cpp (Linux) and
// launch_windows.cpp; CMake builds the one of the system.
#pragma once

#include <stddef.h>

// The directory of the programs (the tour's own) and the one they run
// from (which holds data/); false when they cannot be found.
bool find_directories(char* bin, size_t bin_size, char* run, size_t run_size);

// The directory of the programs' sources, for the tour to name.
const char* source_directory(void);

// Whether the program called name is built in bin.
bool program_built(const char* bin, const char* name);

// Starts bin/name from the directory run, no shell: true when it started.
bool start_program_in(const char* bin, const char* name, const char* run);

// How the program started last has ended, once it has.
enum Ending { STILL_RUNNING, NOT_STARTED, FAILED, STOPPED, ENDED };
// status: the exit status (FAILED) or the signal (STOPPED).
Ending program_ending(int* status);

// Whether a program started by the tour still runs (not yet reported).
bool program_running(void);

// Ends the program the tour started, if it runs, and waits for it.
void stop_program(void);
