// The zumbrel-server executable itself: help, a clean stop on SIGTERM, and no acknowledged save
// lost when the process is killed outright.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace zumbrel::server::test {
namespace {

// Runs the built executable as a child process, talks to it over loopback and ends it with
// signals, since exit codes, the log and survival of a kill show only from outside. startServer()
// forks, reads the chosen port from the child's stdout and hands back a ServerProcess that owns
// the child and the pipe. Both starts within a test use the same scratch database, so the second
// server finds what the first one committed. The kill tests collect acknowledged uids in threads
// under a mutex, kill the server, join the threads and only then read the list without the lock.
struct ServerProcess {
    // -1 means there is no child to end. The check for a positive pid in the destructor matters,
    // because kill() with -1 would signal every process the user may signal.
    pid_t pid = -1;
    int port = 0;
    // The read end of the child's stdout stays open as long as this object lives; if it were
    // closed earlier, a later write by the server to stdout would fail with a broken pipe.
    FILE* out = nullptr;

    // Ends and reaps a child that is still running, for instance when a failed ASSERT leaves the
    // test early.
    ~ServerProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out) std::fclose(out);
    }
    // Blocks until the child has ended, with no time limit, and returns the raw wait status, to be
    // read with WIFEXITED and WEXITSTATUS.
    int stopAndWait(int sig) {
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The pid is reaped and the system may give it to another process, so the destructor must
        // not signal it.
        pid = -1;
        return status;
    }
};

// Starts the executable with `args` and reads the "port N" line it prints once listening.
std::unique_ptr<ServerProcess> startServer(const std::vector<std::string>& args, const std::string& errPath) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return nullptr;
    auto p = std::make_unique<ServerProcess>();
    p->pid = ::fork();
    if (p->pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        // Opened for appending, so a second start in the same test adds to the log of the first.
        if (FILE* err = std::fopen(errPath.c_str(), "a")) ::dup2(fileno(err), STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // The pointers borrow from `args`, which stays alive until execv replaces the process;
        // execv needs the null pointer at the end.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZUMBREL_SERVER_EXE));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZUMBREL_SERVER_EXE, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has closed its copy of the write end, so a child that dies before printing ends
    // the stream and fgets returns instead of blocking.
    p->out = ::fdopen(pipeFds[0], "r");
    char line[128];
    // Without a port line the result is null, and destroying `p` kills and reaps whatever was
    // started.
    if (std::fgets(line, sizeof line, p->out) && std::sscanf(line, "port %d", &p->port) == 1) return p;
    return nullptr;
}

// Waits (at most 10 s) until a stream of saves has `count` acknowledged ones.
void waitForAcknowledged(std::mutex& mutex, const std::vector<int>& acknowledged, size_t count) {
    // Reaching the limit is not reported here; callers check the size of the list themselves after
    // joining their threads.
    for (int waited = 0; waited < 10000; waited += 2) {
        {
            // The inner block frees the lock before the sleep, so the saving threads can go on
            // adding to the list.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= count) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class ServerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kill tests send hundreds of saves back to back from one address, which a request
        // rate limit would disturb. The temporary stream closes at the end of the statement, so
        // the file is complete before a server reads it.
        std::ofstream(dir_.file("config.json")) << R"({"limits": {"ratePerSecond": 0}})";
    }
    std::vector<std::string> args() const {
        // Port 0 lets the system pick a free port, which startServer() learns from the child's
        // output.
        return {"--port", "0", "--db", dir_.file("scores.db"), "--config", dir_.file("config.json")};
    }
    ScratchDir dir_;
};

TEST_F(ServerProcessTest, HelpPrintsUsageAndExitsZero) {
    FILE* out = ::popen((std::string(ZUMBREL_SERVER_EXE) + " --help").c_str(), "r");
    ASSERT_TRUE(out);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) text += buf;
    EXPECT_EQ(WEXITSTATUS(::pclose(out)), 0);
    EXPECT_NE(text.find("--redis HOST:PORT"), std::string::npos);
    EXPECT_NE(text.find("--threads N"), std::string::npos);
}

TEST_F(ServerProcessTest, ABadOptionStopsTheStartWithStatusTwo) {
    // 99999 is above 65535, the highest TCP port. The shell passes on the server's exit status.
    const std::string cmd = std::string(ZUMBREL_SERVER_EXE) + " --port 99999 2>/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
}

TEST_F(ServerProcessTest, SigtermExitsCleanlyAndTheLogHoldsNoBodies) {
    auto server = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(server);
    httplib::Client client("127.0.0.1", server->port);
    client.set_default_headers({{kPlayerKeyHeader, kTestKey}});
    auto res = client.Post("/api/basic/zumbrel/save", scoreItemBody("5", "Eve", 10), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const int status = server->stopAndWait(SIGTERM);
    // False if the signal itself ended the process, so the server has to handle SIGTERM and exit
    // on its own.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The process has ended, so the log is complete when it is read.
    std::ifstream err(dir_.file("stderr.txt"));
    std::string all((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("stopping on SIGTERM"), std::string::npos) << all;
    EXPECT_NE(all.find("POST /api/basic/zumbrel/save 200"), std::string::npos) << all;
    EXPECT_EQ(all.find("Eve"), std::string::npos) << "the access log must not carry bodies";
}

// A save whose body is still arriving when SIGTERM comes is answered before the process ends.
TEST_F(ServerProcessTest, SigtermWaitsForARequestStillArriving) {
    auto server = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(server);
    const std::string body = scoreItemBody("8", "Late", 42);
    // A plain socket, because the test must stop in the middle of the body.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server->port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Content-Length announces the whole body while only ten bytes of it follow at first, so the
    // server has to wait for more. "Connection: close" lets the recv loop below end once the reply
    // is sent.
    const std::string head = "POST /api/basic/zumbrel/save HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                             keyHeaderLine() + "Content-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n";
    const std::string first = head + body.substr(0, 10);
    ASSERT_EQ(::send(fd, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(server->pid, SIGTERM);
    // Leaves time for the signal to be handled while the request is still incomplete.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string rest = body.substr(10);
    ASSERT_EQ(::send(fd, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
    std::string reply;
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("\"nick\":\"Late\""), std::string::npos) << reply;
    int status = 0;
    ::waitpid(server->pid, &status, 0);
    // Reaped by hand because the signal went out earlier; clearing the pid keeps the destructor
    // from signalling it again.
    server->pid = -1;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ServerProcessTest, AKillDuringAStreamOfSavesLosesNoAcknowledgedSave) {
    auto server = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(server);

    std::mutex mutex;
    std::vector<int> acknowledged;
    std::atomic<bool> stop{false};
    std::thread stream([&, port = server->port] {
        httplib::Client client("127.0.0.1", port);
        client.set_default_headers({{kPlayerKeyHeader, kTestKey}});
        client.set_read_timeout(2, 0);
        for (int i = 1; i <= 2000 && !stop; ++i) {
            auto res = client.Post("/api/basic/zumbrel/save", scoreItemBody(std::to_string(i), "p", i),
                                   "application/json");
            // A save without a reply may or may not have been committed, so it is not put on the
            // list and nothing is claimed about it.
            if (!res) break; // the server is gone
            if (res->status == 200) {
                std::lock_guard lock(mutex);
                acknowledged.push_back(i);
            }
        }
    });
    waitForAcknowledged(mutex, acknowledged, 150);
    // SIGKILL cannot be caught, so the server gets no chance to write anything on its way out.
    server->stopAndWait(SIGKILL);
    stop = true;
    stream.join();
    // Checked only after the join: a failed ASSERT returns from the test, and destroying a thread
    // that is still joinable would end the whole program.
    ASSERT_GE(acknowledged.size(), 150u);

    auto again = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(again);
    httplib::Client client("127.0.0.1", again->port);
    client.set_default_headers({{kPlayerKeyHeader, kTestKey}});
    for (int uid : acknowledged) {
        auto res = client.Get(("/api/basic/zumbrel/start/get/" + std::to_string(uid)).c_str());
        ASSERT_TRUE(res);
        const auto board = nlohmann::json::parse(res->body);
        ASSERT_GT(board["rank"].get<int>(), 0) << "uid " << uid << " was acknowledged and then lost";
        // Stays false if the own row is missing or has another score; the stream sent each uid as
        // its score too.
        bool found = false;
        for (const auto& row : board["rest"])
            if (row["uid"] == std::to_string(uid)) found = row["score"] == uid;
        EXPECT_TRUE(found) << uid;
    }
}

// Every save here is a new player's first: its 200 comes after the commit that holds both the
// score and the key's claim. After a kill -9 and a restart, each acknowledged uid still belongs
// to its key: another key gets 403, its own key is taken.
TEST_F(ServerProcessTest, AKillDuringFirstSavesLosesNoAcknowledgedClaim) {
    auto server = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(server);
    auto keyOf = [](int uid) {
        std::string n = std::to_string(uid);
        // Pads the uid with zeros to 32 characters, so 10007 gets 27 zeros and the key has 42
        // characters. The key follows from the uid alone and can be built again after the restart.
        return "claim-key-" + std::string(32 - n.size(), '0') + n;
    };
    std::mutex mutex;
    std::vector<int> acknowledged;
    std::atomic<bool> stop{false};
    // Four streams at once, so that first saves share group commits.
    std::vector<std::thread> streams;
    for (int s = 0; s < 4; ++s)
        streams.emplace_back([&, s, port = server->port] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(2, 0);
            // Stream 0 takes uids 10000 to 11999 and stream 3 takes 40000 to 41999. The ranges
            // never meet, so each save is its uid's first.
            for (int uid = 10000 * (s + 1); uid < 10000 * (s + 1) + 2000 && !stop; ++uid) {
                auto res = client.Post("/api/basic/zumbrel/save", {{kPlayerKeyHeader, keyOf(uid)}},
                                       scoreItemBody(std::to_string(uid), "p", uid % 5000), "application/json");
                if (!res) break; // the server is gone
                if (res->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.push_back(uid);
                }
            }
        });
    waitForAcknowledged(mutex, acknowledged, 200);
    server->stopAndWait(SIGKILL);
    stop = true;
    for (auto& t : streams) t.join();
    ASSERT_GE(acknowledged.size(), 200u);

    auto again = startServer(args(), dir_.file("stderr.txt"));
    ASSERT_TRUE(again);
    httplib::Client client("127.0.0.1", again->port);
    client.set_keep_alive(true);
    for (size_t i = 0; i < acknowledged.size(); ++i) {
        const int uid = acknowledged[i];
        const std::string id = std::to_string(uid);
        auto stranger = client.Post("/api/basic/zumbrel/save", {{kPlayerKeyHeader, kTestKey}},
                                    scoreItemBody(id, "thief", 9999), "application/json");
        ASSERT_TRUE(stranger);
        // If the claim were lost, this would count as a first save and the other key would be
        // accepted.
        ASSERT_EQ(stranger->status, 403) << "uid " << uid << " was acknowledged and its claim lost";
        // Takes indexes 0, 16, 32 and so on; 200 acknowledged uids give 13 such checks.
        if (i % 16 != 0) continue; // the owner's own key, for a sample
        auto owner = client.Post("/api/basic/zumbrel/save", {{kPlayerKeyHeader, keyOf(uid)}},
                                 scoreItemBody(id, "p", uid % 5000), "application/json");
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->status, 200) << uid;
    }
}

} // namespace
} // namespace zumbrel::server::test
