#pragma once

#include <cstdio>
#include <string>

// A line-oriented text file read as the class library's text-file routines read it: reading
// strips the LF and one CR before it, so CR LF and LF-only files read alike, and a line that is
// not valid UTF-8 is taken as Windows-1252. (Files are written whole, by WriteFileAtomic.)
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
    friend void Reset(TTextFile& F);
    friend void ReadLn(TTextFile& F, std::string& ALine);
    friend bool Eof(TTextFile& F);
    friend void CloseFile(TTextFile& F);

    std::string FName;
    std::FILE* FFile = nullptr;
};

void AssignFile(TTextFile& F, const std::string& AFileName);
// Opens the file for reading.
void Reset(TTextFile& F);
// At the end of the file, ALine is empty.
void ReadLn(TTextFile& F, std::string& ALine);
bool Eof(TTextFile& F);
void CloseFile(TTextFile& F);
