// What the start-up layer does so that output a program could not write is
// not lost without a word.
#pragma once

namespace piq_startup {

// Registers the check that runs last as the process ends (call it before
// any other atexit registration): when the standard output cannot be
// flushed, or a write to it failed, one line on standard error says so
// with the reason, and the process ends with status 1.
void report_lost_output_at_exit();

}  // namespace piq_startup
