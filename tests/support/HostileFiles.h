#pragma once
// Paths a hostile user may hand in where a small JSON file is expected, each with a part of
// the error text a bounded read gives for it. The FIFO has no writer: a plain open() on it
// would block forever.

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "support/TempDir.h"

namespace zumbrel::test {

struct HostileFile {
    std::string path;
    std::string errorPart;
};

inline std::vector<HostileFile> hostileFiles(const TempDir& dir) {
    const std::string fifo = dir.file("no-writer.fifo");
    ::mkfifo(fifo.c_str(), 0600);
    const std::string folder = dir.file("a-folder");
    ::mkdir(folder.c_str(), 0700);
    const std::string huge = dir.file("huge.json");
    std::ofstream(huge) << "{\"x\":\"" << std::string(HttpClient::kMaxReplyBytes, 'x') << "\"}";
    return {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {folder, "is not a regular file"},
        {huge, "is larger than 1048576 bytes"},
        {dir.file("missing.json"), "cannot be read"},
    };
}

} // namespace zumbrel::test
