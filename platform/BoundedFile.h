#pragma once
// Reads a whole file that came from outside (a settings file, a remote-configuration source)
// with the same bound as an HTTP reply. Only regular files are read: a FIFO, a device such as
// /dev/zero or a directory is refused at once instead of blocking or growing without end.

#include <cstddef>
#include <string>

#include "platform/HttpClient.h"

namespace zumbrel {

struct BoundedFileRead {
    std::string text;
    std::string error;  // empty when the whole file was read
    bool ok() const { return error.empty(); }
};

// The error text reads after the path: "is not a regular file", "cannot be read (reason)",
// "is larger than N bytes".
BoundedFileRead readBoundedFile(const std::string& path, size_t maxBytes = HttpClient::kMaxReplyBytes);

} // namespace zumbrel
