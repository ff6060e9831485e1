/*
 * Answers GET and HEAD requests for the files under one directory. serve() takes the path through
 * decodePath() and safeRelative(), opens the result in openBelowRoot(), and hands the descriptor
 * to load(), which returns the cached copy or reads and compresses a new one. The headers, the
 * choice between plain and gzip bytes and a possible 304 then follow from that copy. The map of
 * copies and its byte count are shared between requests and touched only under mutex_; a copy is
 * not changed once it is in the map.
 */
#include "server/StaticFiles.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zumbrel::server {

namespace {

constexpr size_t kMaxCachedBytes = size_t{512} << 20; // past this the cache starts over

struct Mime {
    const char* extension;
    const char* type;
    bool compress;
};

// Extensions stand in lower case and without the dot, the form mimeOf() compares with. `compress`
// is false for formats such as PNG or WOFF2 that are compressed already, where gzip would cost
// time and gain little.
constexpr Mime kMimes[] = {
    {"html", "text/html; charset=utf-8", true},
    {"htm", "text/html; charset=utf-8", true},
    {"js", "text/javascript; charset=utf-8", true},
    {"mjs", "text/javascript; charset=utf-8", true},
    {"css", "text/css; charset=utf-8", true},
    {"json", "application/json; charset=utf-8", true},
    {"map", "application/json; charset=utf-8", true},
    {"wasm", "application/wasm", true},
    {"txt", "text/plain; charset=utf-8", true},
    {"svg", "image/svg+xml", true},
    {"xml", "application/xml", true},
    {"webmanifest", "application/manifest+json", true},
    {"data", "application/octet-stream", true},
    {"png", "image/png", false},
    {"jpg", "image/jpeg", false},
    {"jpeg", "image/jpeg", false},
    {"gif", "image/gif", false},
    {"webp", "image/webp", false},
    {"ico", "image/x-icon", false},
    {"ttf", "font/ttf", true},
    {"otf", "font/otf", true},
    {"woff", "font/woff", false},
    {"woff2", "font/woff2", false},
    {"wav", "audio/wav", true},
    {"ogg", "audio/ogg", false},
    {"mp3", "audio/mpeg", false},
};

// Looks only at what follows the last dot: "app.JS" gives "js". Null means no dot or an extension
// not in the table, so callers need a fallback. For "v1.2/readme" the text compared is "2/readme",
// which matches no row.
const Mime* mimeOf(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    std::string ext(name.substr(dot + 1));
    // The cast matters because std::tolower() is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& m : kMimes)
        if (ext == m.extension) return &m;
    return nullptr;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes once; false on a broken escape or a NUL.
bool decodePath(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "/a%4" the sign is at index 2, and 2 + 2
            // reaches the size of 4, so the path is refused.
            if (i + 2 >= in.size()) return false;
            const int hi = hexDigit(in[i + 1]);
            const int lo = hexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // Tested after decoding, so "%00" is caught like a raw NUL. openat() would stop reading
        // the name there, and the name opened would differ from the one checked.
        if (c == '\0') return false;
        out += c;
    }
    return true;
}

// The path below the root, checked segment by segment; empty when refused.
std::string safeRelative(const std::string& decoded) {
    if (decoded.empty() || decoded[0] != '/') return {};
    std::string relative = decoded.substr(1);
    // This works on decoded text, so "%2F" already separates segments and "%2e%2e" is already
    // "..". "/" becomes "index.html" and "/levels/" becomes "levels/index.html" before the
    // segments are checked.
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const size_t end = slash == std::string::npos ? relative.size() : slash;
        const std::string_view seg(relative.data() + start, end - start);
        if (seg.empty() || seg[0] == '.' || seg.find('\\') != std::string_view::npos) return {};
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return relative;
}

std::shared_ptr<const std::string> gzipped(const std::string& plain) {
    z_stream zs{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own, as "Content-Encoding: gzip" requires. A null result makes load() keep only the
    // plain bytes.
    if (deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
    auto out = std::make_shared<std::string>();
    // deflateBound() is the worst case for this stream, so the single deflate() call with Z_FINISH
    // has room to end it. The buffer is cut to the real length afterwards.
    out->resize(deflateBound(&zs, static_cast<uLong>(plain.size())));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out->data());
    zs.avail_out = static_cast<uInt>(out->size());
    const int rc = deflate(&zs, Z_FINISH);
    const size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return nullptr;
    out->resize(produced);
    return out;
}

// Calls `each` with every comma-separated item of a header's value, spaces around it removed,
// until it returns true; says whether one did.
template <typename Each>
bool anyItem(std::string_view header, Each&& each) {
    size_t start = 0;
    while (start < header.size()) {
        size_t comma = header.find(',', start);
        if (comma == std::string_view::npos) comma = header.size();
        std::string_view item = header.substr(start, comma - start);
        start = comma + 1;
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (each(item)) return true;
    }
    return false;
}

// True when the client takes gzip: "gzip" or "*" listed without q=0.
bool acceptsGzip(std::string_view header) {
    return anyItem(header, [](std::string_view item) {
        const size_t semi = item.find(';');
        std::string_view coding = item.substr(0, semi);
        while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
        if (coding != "gzip" && coding != "x-gzip" && coding != "*") return false;
        if (semi == std::string_view::npos) return true;
        const std::string_view params = item.substr(semi + 1);
        const size_t q = params.find("q=");
        // The copy gives strtod() the terminating NUL that a string_view lacks. "gzip;q=0.5"
        // yields 0.5 and counts, "gzip;q=0" yields 0 and does not.
        return q == std::string_view::npos || std::strtod(std::string(params.substr(q + 2)).c_str(), nullptr) > 0.0;
    });
}

// If-None-Match compares weakly, so a "W/" prefix is dropped first. Splitting at commas is enough
// here because the tags built in load() hold only hex digits, a dash and quotes, and serve() adds
// at most "-gz".
bool etagMatches(std::string_view header, const std::string& etag) {
    return anyItem(header, [&](std::string_view item) {
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        return item == "*" || item == etag;
    });
}

void notFound(HttpReply& reply) {
    reply.status = 404;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = "not found\n";
}

} // namespace

StaticFiles::StaticFiles(const std::string& root) {
    // The descriptor stays open for the object's whole life and every lookup starts from it. If
    // another directory is later put at the same path, this object goes on serving the one it
    // opened.
    rootFd_ = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd_ < 0) throw std::runtime_error("cannot open the web directory '" + root + "': " + std::strerror(errno));
}

StaticFiles::~StaticFiles() {
    if (rootFd_ >= 0) ::close(rootFd_);
}

std::string_view StaticFiles::contentType(std::string_view fileName) {
    const Mime* m = mimeOf(fileName);
    return m ? m->type : "application/octet-stream";
}

// On success the caller owns the descriptor and must close it. `isDirectory` is set only then, and
// tells serve() to redirect instead of reading.
int StaticFiles::openBelowRoot(const std::string& relative, bool& isDirectory) const {
    isDirectory = false;
    int dir = rootFd_;
    size_t start = 0;
    for (;;) {
        const size_t slash = relative.find('/', start);
        const std::string seg = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const bool last = slash == std::string::npos;
        // O_NOFOLLOW guards only the last component of a path, which is why each segment gets its
        // own openat(). O_NONBLOCK keeps the open of a FIFO from waiting for a writer; fstat()
        // below then refuses it.
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
        const int fd = ::openat(dir, seg.c_str(), flags);
        // The parent is no longer needed whether or not the open worked, so closing it here covers
        // both outcomes. rootFd_ must be spared, since other requests use it.
        if (dir != rootFd_) ::close(dir);
        if (fd < 0) return -1;
        if (last) {
            struct stat st{};
            if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
                ::close(fd);
                return -1;
            }
            isDirectory = S_ISDIR(st.st_mode);
            return fd;
        }
        dir = fd;
        start = slash + 1;
    }
}

// Leaves `fd` open for the caller to close. The status is taken before the content is read, so a
// file modified in between is stored under its older time and is read again once its new time is
// seen.
std::shared_ptr<const StaticFiles::Entry> StaticFiles::load(const std::string& relative, int fd) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) return nullptr;
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(relative);
        // The inode catches a file moved into place with the same size and time as the old one.
        if (it != cache_.end() && it->second->mtimeNanos == mtime && it->second->size == st.st_size &&
            it->second->inode == st.st_ino)
            return it->second;
    }
    // Reading and compressing run without the lock, so a large file does not hold up other
    // requests. Two requests may load the same file at once; the later one's entry stays in the
    // map.
    auto entry = std::make_shared<Entry>();
    auto plain = std::make_shared<std::string>();
    plain->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < plain->size()) {
        // pread() may deliver less than asked, so the loop continues from `got`; an interrupted
        // call is simply repeated.
        const ssize_t n = ::pread(fd, plain->data() + got, plain->size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    plain->resize(got); // a file that shrank while being read: what was there
    entry->mtimeNanos = mtime;
    entry->size = st.st_size;
    entry->inode = st.st_ino;
    const Mime* m = mimeOf(relative);
    if (m && m->compress && plain->size() >= 256) {
        auto z = gzipped(*plain);
        if (z && z->size() < plain->size()) entry->gzip = std::move(z);
    }
    char tag[64];
    // The tag joins the length and the time in hex: 300 bytes modified one second after the epoch
    // give "12c-3b9aca00", quotes included.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(got),
                  static_cast<unsigned long long>(mtime));
    entry->etag = tag;
    entry->plain = std::move(plain);
    std::lock_guard lock(mutex_);
    // Checked before the new entry is added, so the total can pass the limit by one file. Clearing
    // drops only the map's references; a request still holding an entry keeps it alive.
    if (cachedBytes_ > kMaxCachedBytes) {
        cache_.clear();
        cachedBytes_ = 0;
    }
    cachedBytes_ += got + (entry->gzip ? entry->gzip->size() : 0);
    cache_[relative] = entry;
    return entry;
}

void StaticFiles::serve(const HttpRequest& request, HttpReply& reply) {
    if (request.method != "GET" && request.method != "HEAD") {
        reply.status = 405;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "method not allowed\n";
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return;
    }
    std::string decoded;
    if (!decodePath(request.path, decoded)) {
        reply.status = 400;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "bad path\n";
        return;
    }
    const std::string relative = safeRelative(decoded);
    if (relative.empty()) return notFound(reply);
    bool isDirectory = false;
    const int fd = openBelowRoot(relative, isDirectory);
    if (fd < 0) return notFound(reply);
    if (isDirectory) {
        ::close(fd);
        // "/levels" to "/levels/", so that the page's relative links resolve inside it.
        reply.status = 301;
        // The path goes back as it arrived, still percent-encoded. The decoded form could contain
        // a line break, which would end the header early.
        reply.headers.emplace_back("Location", std::string(request.path) + "/");
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "moved\n";
        return;
    }
    auto entry = load(relative, fd);
    ::close(fd);
    if (!entry) return notFound(reply);

    const Mime* m = mimeOf(relative);
    const bool useGzip = entry->gzip && acceptsGzip(request.header("Accept-Encoding"));
    // The gzip bytes need a tag of their own: the closing quote is cut off and put back after the
    // suffix, so "12c-3b9aca00" becomes "12c-3b9aca00-gz".
    const std::string etag = useGzip ? entry->etag.substr(0, entry->etag.size() - 1) + "-gz\"" : entry->etag;
    reply.headers.emplace_back("ETag", etag);
    reply.headers.emplace_back("Cache-Control", "no-cache");
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // Sent with the plain bytes too, so that a shared cache does not hand one client's form to
    // another that asked differently.
    if (entry->gzip) reply.headers.emplace_back("Vary", "Accept-Encoding");
    // Compared with the tag of the form chosen above, and placed after the headers so that a 304
    // carries them as well.
    if (etagMatches(request.header("If-None-Match"), etag)) {
        reply.status = 304;
        return;
    }
    reply.status = 200;
    reply.contentType = m ? m->type : "application/octet-stream";
    if (useGzip) {
        reply.headers.emplace_back("Content-Encoding", "gzip");
        reply.sharedBody = entry->gzip;
    } else {
        reply.sharedBody = entry->plain;
    }
}

} // namespace zumbrel::server
