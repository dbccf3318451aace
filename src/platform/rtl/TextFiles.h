#pragma once

#include <cstdio>
#include <string>

// A line-oriented text file, as the class library's text-file routines use it. Lines are written
// as UTF-8 and each, the last included, ends with CR LF; reading strips the LF and one CR before
// it, so LF-only files read alike, and a line that is not valid UTF-8 is taken as Windows-1252.
// Every failure raises EInOutError, also closing a file that is not open. The file is closed,
// errors ignored, when the object goes. Not copyable; one thread at a time.
class TTextFile {
public:
    TTextFile() = default;
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    bool IsOpen() const { return FFile != nullptr; }

private:
    friend void AssignFile(TTextFile& F, const std::string& AFileName);
    friend void Rewrite(TTextFile& F);
    friend void Reset(TTextFile& F);
    friend void WriteLn(TTextFile& F, const std::string& ALine);
    friend void ReadLn(TTextFile& F, std::string& ALine);
    friend bool Eof(TTextFile& F);
    friend void Flush(TTextFile& F);
    friend void CloseFile(TTextFile& F);

    std::string FName;
    std::FILE* FFile = nullptr;
};

void AssignFile(TTextFile& F, const std::string& AFileName);
// Creates or empties the file for writing; a symbolic link in its place is refused.
void Rewrite(TTextFile& F);
// Opens the file for reading.
void Reset(TTextFile& F);
void WriteLn(TTextFile& F, const std::string& ALine);
// At the end of the file, ALine is empty.
void ReadLn(TTextFile& F, std::string& ALine);
bool Eof(TTextFile& F);
// Writes the buffered lines to the file.
void Flush(TTextFile& F);
void CloseFile(TTextFile& F);
