#pragma once
// What the program writes to its standard error while it lives (the toolkit's warnings and
// criticals among it), kept in an unnamed temporary file and written nowhere else.
#include <cstdio>
#include <string>

#include <unistd.h>

class StderrCapture
{
public:
    StderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        if (m_file && m_saved >= 0)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
        if (m_file)
            std::fclose(m_file);
    }
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    std::string Text() const
    {
        std::fflush(stderr);
        std::string text;
        if (!m_file)
            return text;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            text.append(buffer, read);
        std::fseek(m_file, 0, SEEK_END);
        return text;
    }

private:
    std::FILE *m_file;
    int m_saved = -1;
};
