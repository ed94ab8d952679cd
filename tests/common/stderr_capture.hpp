// Everything written on file descriptor 2 (standard error) while a
// StderrCapture lives, or until text() is asked. It writes into a file of
// its own, named after the process: tmpfile() once gave none under Wine,
// among many test processes at once, and a test must fail then, not crash.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

class StderrCapture {
public:
    StderrCapture()
    {
        static std::atomic<int> made{0};
        path_ = std::filesystem::temp_directory_path() /
                ("piq-stderr-" + std::to_string(getpid()) + "-" + std::to_string(made++) + ".txt");
        file_ = std::fopen(path_.string().c_str(), "w+b");
        if (!file_) {
            ADD_FAILURE() << "cannot make " << path_ << " to capture standard error";
            return;
        }
        std::fflush(stderr);
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture()
    {
        restore();
        if (!file_) return;
        std::fclose(file_);
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    // What was written, once standard error is given back.
    std::string text()
    {
        restore();
        std::string out;
        if (!file_) return out;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) out.append(buffer, n);
        return out;
    }

private:
    void restore()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};
