// The browser build served beside the API: types, compression, revalidation, and no way out of
// the directory, however the path is written.

#include "TestSupport.h"

#include "server/StaticFiles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <fstream>
#include <thread>

namespace zumbrel::server::test {
namespace {

// Turns a gzip stream back into its text. A stream that does not end cleanly, or one that unpacks
// to more than the 1 MiB buffer, gives the marker "<broken gzip>", so a comparison with the plain
// body fails visibly.
std::string gunzip(const std::string& in) {
    z_stream zs{};
    // 15 is the largest window and the added 16 makes zlib expect a gzip header and trailer, so a
    // bare zlib or raw deflate stream is an error here.
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
    std::string out(size_t{1} << 20, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : std::string("<broken gzip>");
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs. An existing file is replaced.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class StaticFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        web_ = dir_.path() + "/web";
        ::mkdir(web_.c_str(), 0755);
        ::mkdir((web_ + "/levels").c_str(), 0755);
        // The long runs of blanks here, and the repeated code and bytes below, compress well,
        // which the gzip test relies on when it expects a shorter body.
        index_ = "<!doctype html><title>Zumbrel</title>" + std::string(400, ' ') + "<script src=game.js></script>";
        script_.clear();
        for (int i = 0; i < 200; ++i) script_ += "function f" + std::to_string(i) + "() { return " + std::to_string(i) + "; }\n";
        // The length 8 must be given: the literal starts with a zero byte, and without the count
        // the string would end before its first character.
        module_ = std::string("\0asm\1\0\0\0", 8) + std::string(3000, '\x01');
        write(web_ + "/index.html", index_);
        write(web_ + "/game.js", script_);
        write(web_ + "/game.wasm", module_);
        write(web_ + "/levels/index.html", "<p>levels</p>");
        // Both texts carry the word SECRET, which NoPathLeavesTheDirectory looks for in each
        // reply. One is a dot file inside the web root, the other lies outside it and is reachable
        // through the two symlinks made below: one to the file itself, one to the directory above.
        write(web_ + "/.env", "SECRET=dot");
        write(dir_.path() + "/secret.txt", "SECRET=outside");
        ::symlink((dir_.path() + "/secret.txt").c_str(), (web_ + "/link.txt").c_str());
        ::symlink(dir_.path().c_str(), (web_ + "/up").c_str());
        store_ = openTestStore(Backend::Sqlite, dir_);
        ServerConfig config = testConfig();
        config.webRoot = web_;
        server_ = std::make_unique<RunningServer>(config, *store_, clock_);
    }

    // Uses a new connection for each request and puts the path on the request line exactly as
    // given, so dot segments and bad escapes reach the server untouched. Each line in `headers`
    // must bring its own line end. For HEAD, read() is told to expect no body, or it would wait
    // for bytes that do not come.
    RawConnection::Response get(const std::string& path, const std::string& headers = "", const char* method = "GET") {
        RawConnection c(server_->port());
        c.send(std::string(method) + " " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
        return c.read(3000, std::string(method) == "HEAD");
    }

    // Members go in reverse order, so the server stops and its thread ends before the store, the
    // clock and the directory it works with disappear.
    ScratchDir dir_;
    std::string web_, index_, script_, module_;
    ManualServerClock clock_{1797796800};
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunningServer> server_;
};

// Asks for each path over a raw connection and compares the whole body with what SetUp wrote, then
// checks the directory redirect, HEAD, a refused method and the border with the API.
TEST_F(StaticFilesTest, FilesComeWithTheirTypesAndTheApiStaysUnderApi) {
    struct Case {
        std::string path;
        int status;
        std::string type;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/", 200, "text/html; charset=utf-8", index_},
        {"/index.html", 200, "text/html; charset=utf-8", index_},
        {"/game.js", 200, "text/javascript; charset=utf-8", script_},
        {"/game.wasm", 200, "application/wasm", module_},
        {"/levels/", 200, "text/html; charset=utf-8", "<p>levels</p>"},
        {"/game.js?v=3", 200, "text/javascript; charset=utf-8", script_},
        {"/missing.js", 404, "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        const auto r = get(k.path);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.status, k.status);
        // An error reply has no promised type, body or tag, so only its status counts.
        if (k.status != 200) continue;
        EXPECT_EQ(r.headers.at("content-type"), k.type);
        EXPECT_EQ(r.body, k.body);
        EXPECT_FALSE(r.header("etag").empty());
        // With no-cache a browser may keep the file but must ask again before using it, and the
        // ETag makes that question cheap.
        EXPECT_EQ(r.header("cache-control"), "no-cache");
    }
    // Without the final slash a browser would resolve the page's relative links against the parent
    // directory, hence a redirect and not the page itself.
    const auto dir = get("/levels");
    EXPECT_EQ(dir.status, 301);
    EXPECT_EQ(dir.header("location"), "/levels/");
    // HEAD must announce the size GET would send, yet send none of it.
    const auto head = get("/game.js", "", "HEAD");
    EXPECT_TRUE(head.complete);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), std::to_string(script_.size()));
    EXPECT_TRUE(head.body.empty());
    EXPECT_EQ(get("/", "", "POST").status, 405);
    EXPECT_EQ(get("/api/health").status, 200);
    EXPECT_EQ(get("/api/missing").status, 404) << "an unknown API path must not fall through to the files";
}

TEST_F(StaticFilesTest, NoPathLeavesTheDirectory) {
    // Dot segments come plain and percent-encoded in both cases; %2f hides a slash and %5c a
    // backslash. For example, /%2E%2E%2Fsecret.txt decodes to /../secret.txt. The rest try
    // symlinks, dot files, a zero byte, a doubled slash, an invalid escape and the file's full
    // path.
    const std::vector<std::string> attempts = {
        "/../secret.txt",       "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/levels/../../secret.txt",
        "/levels/%2e%2e/%2e%2e/secret.txt", "/..%2fsecret.txt", "/link.txt", "/up/secret.txt",
        "/.env",                "/%2eenv",            "/levels/..%5c..%5csecret.txt", "/game.js%00.html",
        "//secret.txt",         "/%zz",               "/" + dir_.path() + "/secret.txt",
    };
    for (const auto& path : attempts) {
        SCOPED_TRACE(path);
        const auto r = get(path);
        ASSERT_TRUE(r.complete);
        // Either refusal will do, but the body must not carry the text, not even in an error page.
        EXPECT_TRUE(r.status == 404 || r.status == 400) << r.status;
        EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
    }
}

TEST_F(StaticFilesTest, TextsAndTheModuleGoOutGzippedWhenTaken) {
    for (const std::string path : {"/game.js", "/game.wasm", "/"}) {
        SCOPED_TRACE(path);
        // The offer lists br first, so the server has to find gzip further along the list.
        const auto zipped = get(path, "Accept-Encoding: br, gzip\r\n");
        ASSERT_TRUE(zipped.complete);
        EXPECT_EQ(zipped.header("content-encoding"), "gzip");
        // Vary tells a cache to keep the zipped and the plain reply apart.
        EXPECT_EQ(zipped.header("vary"), "Accept-Encoding");
        const auto plain = get(path);
        EXPECT_EQ(plain.headers.count("content-encoding"), 0u);
        EXPECT_EQ(gunzip(zipped.body), plain.body);
        EXPECT_LT(zipped.body.size(), plain.body.size());
        // The two forms differ in bytes, so they need different tags; with a shared one, a cached
        // copy of one could be confirmed as the other.
        EXPECT_NE(zipped.header("etag"), plain.header("etag"));
        // A weight of 0 means "not acceptable", so finding the word gzip in the header is not
        // enough to zip.
        EXPECT_EQ(get(path, "Accept-Encoding: gzip;q=0\r\n").headers.count("content-encoding"), 0u);
    }
}

// Sends the first reply's tag back twice: before the file is rewritten it must give an empty 304,
// afterwards the full new text under a new tag. The server keeps running throughout, so a copy
// held from before must not be served.
TEST_F(StaticFilesTest, AnUnchangedFileIsRevalidatedAndAChangedOneSentAgain) {
    const auto first = get("/game.js");
    const std::string etag = first.headers.at("etag");
    const auto again = get("/game.js", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    EXPECT_EQ(again.header("etag"), etag);

    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a new mtime
    write(web_ + "/game.js", "console.log('new build');");
    const auto changed = get("/game.js", "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.body, "console.log('new build');");
    EXPECT_NE(changed.header("etag"), etag);
}

// Needs no server. The extension is matched without regard to case, and an unknown or absent one
// falls back to plain bytes.
TEST(StaticFilesTypesTest, KnownExtensionsHaveTheirTypes) {
    EXPECT_EQ(StaticFiles::contentType("a.wasm"), "application/wasm");
    EXPECT_EQ(StaticFiles::contentType("A.JS"), "text/javascript; charset=utf-8");
    EXPECT_EQ(StaticFiles::contentType("x.css"), "text/css; charset=utf-8");
    EXPECT_EQ(StaticFiles::contentType("x.png"), "image/png");
    EXPECT_EQ(StaticFiles::contentType("x.data"), "application/octet-stream");
    EXPECT_EQ(StaticFiles::contentType("README"), "application/octet-stream");
}

} // namespace
} // namespace zumbrel::server::test
