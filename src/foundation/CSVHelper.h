#pragma once
// Reader of the product CSV files: record by record, fields split at the separator outside
// enclosures, enclosures removed on request; and a guess of a file's line terminator and separator
// from its first line. Bytes are characters of the same code (the file is read as ISO 8859-1).
//
// A line terminator inside an enclosure belongs to the field (texts exported with line breaks read
// back whole), and empty lines between records are skipped rather than ending the file.
#include <wx/file.h>
#include <wx/string.h>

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

    // The next record without its line terminator.
    bool GetNextRegister(wxString &record);
    // The fields of a record, enclosures still in place; a separator at the end adds an empty
    // field, an empty record has none.
    bool GetRegisterFields(const wxString &record, std::vector<wxString> &fields);
    bool GetNextRegisterFields(std::vector<wxString> &fields);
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
        // The line feeds read so far.
        long LineFeeds() const { return m_lineFeeds; }

    private:
        wxFile m_file;
        std::vector<unsigned char> m_buffer;
        size_t m_position = 0;
        size_t m_length = 0;
        long m_lineFeeds = 0;
    };

    // Reads the next record, without its line terminator, into m_record.
    bool ReadRecord();
    void SplitFields(const wchar_t *record, size_t length, std::vector<wxString> &fields) const;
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
    wxString m_lastError;
    std::vector<wchar_t> m_record; // the record being read, kept for its buffer
    long m_recordLine = 0;
};
