#pragma once
// Reader of the product CSV files: record by record, fields split at the separator outside
// enclosures, enclosures removed on request; and a guess of a file's line terminator and separator
// from its first line. Bytes are characters of the same code (the file is read as ISO 8859-1),
// unless the fields are asked for decoded from UTF-8.
//
// A line terminator inside an enclosure belongs to the field (texts exported with line breaks read
// back whole), and empty lines between records are skipped rather than ending the file.
#include <wx/file.h>
#include <wx/string.h>

#include <string>
#include <vector>

class CCSVHelper
{
public:
    enum LineTerminatorKind { CrLf = 1, Lf = 2 };

    // Opens a file (closing one opened before) and checks that it neither is empty nor starts
    // with a line terminator. Resets the terminator to CR LF, the separator to ";" and the
    // enclosure to the double quote.
    bool Init(const wxString &filename);
    bool SetLineTerminator(int kind);
    bool SetFieldTerminator(char separator);
    // Whether the fields are decoded from UTF-8 (for a file known to be valid UTF-8; a field that
    // is not comes empty) rather than read byte for character. Off after Init.
    void SetUtf8(bool utf8) { m_utf8 = utf8; }

    // The fields of the next record, enclosures still in place; a separator at the end adds an
    // empty field, an empty record has none. The record's line terminator is in none of them.
    bool GetNextRegisterFields(std::vector<wxString> &fields);
    // The same record as its bytes, separators included, and the places of the separators
    // between its fields: a record kept this way costs two buffers, not one text per field.
    bool GetNextRegisterBytes(std::string &bytes, std::vector<size_t> &separators);
    // A field of such bytes as text, in place of what `text` held (its buffer reused).
    void FieldText(const char *bytes, size_t length, wxString &text);
    // The same cleared as ClearField clears it, in one pass; false with ClearField's message and
    // the text as read when it cannot be.
    bool ClearedFieldText(const char *bytes, size_t length, wxString &text);
    // Removes the enclosures around a field and halves the doubled ones inside.
    bool ClearField(wxString &field);
    // The number of enclosure characters in all the fields together.
    bool GetAmountEnclosure(const std::vector<wxString> &fields, int &count);

    // Guesses from the first line: kind 1 (CR LF), 2 (LF) or 0 when the line has no end (then true
    // with a last error); the separator is the most frequent of ",", ";" and "|" outside double
    // quotes, "," on a tie with the others and when none occurs. Needs no Init.
    bool AutoDetectLineFieldTerminator(const wxString &filename, int &kind, char &separator);

    // Brings MoreRows up to date after a record.
    bool HasMoreRows();
    // Whether another record follows.
    bool MoreRows() const { return m_moreRows; }
    wxString GetLastError() const { return m_lastError; }
    // The line of the file, counted from 1, on which the record read last begins.
    long GetRecordLine() const { return m_recordLine; }

private:
    // The file read through a buffer.
    class ByteReader
    {
    public:
        static constexpr int End = -1;
        static constexpr int Failed = -2;

        bool Open(const wxString &filename);
        void Close();
        bool IsEmpty() const { return m_file.Length() == 0; }
        bool Rewind();
        // Whether the file begins with a UTF-16 byte-order mark; rewinds.
        bool StartsWithUtf16();
        // The next byte (0 to 255), End or Failed; Peek leaves it to be read again.
        int Peek();
        int Next();
        // The bytes read into the buffer and not yet taken (after a Peek that gave a byte: at
        // least one), and taking the first `count` of them.
        const unsigned char *Data() const { return m_buffer.data() + m_position; }
        size_t Available() const { return m_length - m_position; }
        void Take(size_t count);
        // The line feeds read so far.
        long LineFeeds() const { return m_lineFeeds; }

    private:
        wxFile m_file;
        std::vector<unsigned char> m_buffer;
        size_t m_position = 0;
        size_t m_length = 0;
        long m_lineFeeds = 0;
    };

    // Reads the next record, without its line terminator, into m_record, and the places of the
    // separators between its fields into m_fieldEnds.
    bool ReadRecord();
    // Appends the bytes of the record from the reader's buffer up to the first byte of a line
    // terminator outside an enclosure, or the buffer's end; `enclosed` goes on from one call to
    // the next.
    void TakeRecordBytes(bool &enclosed);
    // Checks the name and opens the file, with the message of a failure.
    bool OpenFile(const wxString &filename, ByteReader &reader);
    bool CheckBeginningFile();
    // Looks at the byte just read outside an enclosure: whether it ends the line and whether it is
    // part of the record. False when the byte after it cannot be read.
    bool IsEndOfLine(bool &keep);

    ByteReader m_reader;
    bool m_open = false;
    int m_current = ' ';
    int m_lineTerminator = CrLf;
    char m_fieldSeparator = ';';
    char m_enclosure = '"';
    bool m_atEndOfLine = false;
    bool m_atEndOfFile = false;
    bool m_moreRows = false;
    bool m_utf8 = false;
    wxString m_lastError;
    // The record being read as bytes, separators included, where its fields end, and room to
    // widen one field; kept for their buffers.
    std::string m_record;
    std::vector<size_t> m_fieldEnds;
    std::vector<wchar_t> m_wide;
    std::string m_cleared; // a field's bytes without their enclosures
    long m_recordLine = 0;
};
