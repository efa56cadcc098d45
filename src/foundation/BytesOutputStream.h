#pragma once
// An output stream that appends to a byte string. The string grows geometrically, so a document
// written in many small pieces costs linear time; wxMemoryOutputStream grows its buffer by exactly
// what each write needs, copying everything written before on every write.
#include <wx/stream.h>

#include <string>

class BytesOutputStream : public wxOutputStream
{
public:
    explicit BytesOutputStream(std::string &bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void *buffer, size_t size) override
    {
        m_bytes.append(static_cast<const char *>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return wxFileOffset(m_bytes.size()); }

private:
    std::string &m_bytes;
};
