#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// What one pass of the plain reference build gave on a scene: written by record_routing_reference
// (make bench-reference, which takes about half an hour), read by bench_routing, which checks its
// own routes against it instead of rerunning the reference.
struct TRoutingReferenceRecord {
    uint64_t Digest = 0;  // RoutingPathsDigest of the pass
    size_t Links = 0;
    uint64_t Popped = 0;
    uint64_t Pushed = 0;
    double Seconds = 0;  // one pass, on the machine that recorded it
    double GridBytesPerCell = 0;
};

// By scene name. A missing or unreadable file gives no records.
std::map<std::string, TRoutingReferenceRecord> ReadRoutingReference(const std::string& AFileName);
// Returns false when the file cannot be written.
bool WriteRoutingReference(const std::string& AFileName,
                           const std::map<std::string, TRoutingReferenceRecord>& ARecords);
