// What the fuzz targets share: a check that stops the run with the line of
// the broken expectation (libFuzzer keeps the input that caused it), and
// writing an input to a file, as programs read files.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#define CHECK(condition)                                                       \
  do {                                                                         \
    if (!(condition)) {                                                        \
      std::fprintf(stderr, "%s: check failed: %s (line %d)\n", __FILE__,       \
                   #condition, __LINE__);                                      \
      std::abort();                                                            \
    }                                                                          \
  } while (0)

inline void write_file(const std::string &path, const void *data,
                       std::size_t size) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  CHECK(f != nullptr);
  if (size > 0)
    CHECK(std::fwrite(data, 1, size, f) == size);
  CHECK(std::fclose(f) == 0);
}
