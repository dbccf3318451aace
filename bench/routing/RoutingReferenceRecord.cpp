/*
 * Stores routing records as text, one scene per line, in a field order that the reader and the
 * writer must share. The digest alone is hexadecimal, so both switch the stream to hex for it and
 * back to decimal for the counts.
 */
#include "RoutingReferenceRecord.h"

#include <fstream>
#include <sstream>

std::map<std::string, TRoutingReferenceRecord> ReadRoutingReference(const std::string& AFileName) {
    std::map<std::string, TRoutingReferenceRecord> Result;
    std::ifstream In(AFileName);
    std::string Line;
    while (std::getline(In, Line)) {
        if (Line.empty() || Line[0] == '#') continue;
        std::istringstream Fields(Line);
        std::string Name;
        TRoutingReferenceRecord R;
        Fields >> Name >> R.Links >> std::hex >> R.Digest >> std::dec >> R.Popped >> R.Pushed >> R.Seconds >>
            R.GridBytesPerCell;
        // A line with a missing or malformed field is skipped without an error; of two lines for
        // one scene the later wins.
        if (Fields) Result[Name] = R;
    }
    return Result;
}

bool WriteRoutingReference(const std::string& AFileName,
                           const std::map<std::string, TRoutingReferenceRecord>& ARecords) {
    // Opening empties the file, so records absent from ARecords are lost.
    std::ofstream Out(AFileName);
    Out << "# Reference routing passes, written by make bench-reference and checked by bench_routing.\n"
           "# scene links digest popped pushed seconds grid-bytes-per-cell\n";
    for (const auto& [Name, R] : ARecords)
        Out << Name << ' ' << R.Links << ' ' << std::hex << R.Digest << std::dec << ' ' << R.Popped << ' '
            << R.Pushed << ' ' << R.Seconds << ' ' << R.GridBytesPerCell << '\n';
    // Flushing first brings out write errors that buffering would hide; a failed open also ends up
    // here as false.
    return bool(Out.flush());
}
