#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

// Lowers the largest file this process may write for its lifetime, as a full disk would stop the
// writes: a write past it fails with EFBIG ("File too large") instead of raising SIGXFSZ. No
// privilege is needed, unlike a small file system of its own.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = std::min(bytes, m_old.rlim_max);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = nullptr;
};
