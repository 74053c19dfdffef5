// SPDX-FileCopyrightText: 2026 The Alvora developers
// SPDX-License-Identifier: GPL-3.0-or-later

// alvora-service: a small stand-in for the service's web server. It serves
// the files of a site folder on loopback and answers the few scripted paths
// (mail relay, payment page stand-in, test helpers).
//
//   alvora-service --root DIR [--port N] [--host 127.0.0.1] [--log DIR]
//                  [--outbox DIR] [--transmission-key KEY] [--test-routes]
//
// The mail relay answers at the relay path that the site publishes in
// 53rv3r/ctact.dat. Each message it accepts becomes one RFC 5322 file in the
// outbox (--outbox, or "outbox" under --log; without either nothing is
// kept), and a checkout notice also one line of ledger.txt there, its
// contact details read with the transmission key.
//
// Prints "listening on port N" once it accepts connections, then serves until
// SIGTERM or SIGINT.

#include "mailrelay.h"
#include "paypage.h"
#include "sitepath.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Options
{
    fs::path root;
    int port = 0;
    std::string host = "127.0.0.1";
    fs::path logDir;
    fs::path outboxDir;
    // The program's built-in transmission key.
    std::string transmissionKey = "Kq7vR2mLp9xT4wZb";
    bool testRoutes = false;
};

void usage()
{
    std::fprintf(stderr, "usage: alvora-service --root DIR [--port N] [--host 127.0.0.1] [--log DIR]\n"
                         "                     [--outbox DIR] [--transmission-key KEY] [--test-routes]\n");
}

bool parseOptions(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string &out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--root" && value(text)) {
            options.root = text;
        } else if (arg == "--port" && value(text)) {
            char *end = nullptr;
            const long port = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || port < 0 || port > 65535)
                return false;
            options.port = static_cast<int>(port);
        } else if (arg == "--host" && value(text)) {
            options.host = text;
        } else if (arg == "--log" && value(text)) {
            options.logDir = text;
        } else if (arg == "--outbox" && value(text)) {
            options.outboxDir = text;
        } else if (arg == "--transmission-key" && value(text)) {
            if (text.empty())
                return false;
            options.transmissionKey = text;
        } else if (arg == "--test-routes") {
            options.testRoutes = true;
        } else {
            return false;
        }
    }
    if (options.outboxDir.empty() && !options.logDir.empty())
        options.outboxDir = options.logDir / "outbox";
    return !options.root.empty();
}

// Only loopback: the service is for tests and the demo, never for a network.
bool isLoopback(const std::string &host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

const char *const NotFoundPage =
    "<html><head><title>404 Not Found</title></head>"
    "<body><h1>Not Found</h1><p>The requested file was not found on this server.</p></body></html>\n";

std::string queryOf(const httplib::Request &req)
{
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

// The memory that answers in flight may hold, all requests together. A file
// goes out from disk through one buffer of its request; past the budget a
// request is answered 503 at once rather than queued, so any number of
// parallel requests costs a bounded amount of memory.
class AnswerBudget
{
public:
    explicit AnswerBudget(size_t bytes) : m_left(bytes) { }
    bool take(size_t bytes)
    {
        size_t left = m_left.load();
        do {
            if (left < bytes)
                return false;
        } while (!m_left.compare_exchange_weak(left, left - bytes));
        return true;
    }
    void give(size_t bytes) { m_left += bytes; }

private:
    std::atomic<size_t> m_left;
};

constexpr size_t AnswerBudgetBytes = 64 * 1024 * 1024;
constexpr size_t FileChunkBytes = 64 * 1024;

void busy(httplib::Response &res)
{
    res.status = 503;
    res.set_header("Retry-After", "1");
    res.set_content("<html><body><h1>Service Unavailable</h1></body></html>\n", "text/html");
}

class Service
{
public:
    explicit Service(Options options)
        : m_options(std::move(options))
    {
        // Scripted paths beside the relay and the payment page.
        // A stand-in web translation service: "language=FROM/TO&url=PAGE" of
        // a page of this site. TO "xx" plays an unknown language, "zz" an
        // answer full of tags and "none" an empty answer; any other gives the
        // page's text after one leading tag, marked with the languages.
        m_routes["/translate"] = [this](const httplib::Request &req, httplib::Response &res) {
            const std::string language = req.get_param_value("language");
            const std::string to = language.substr(language.find('/') == std::string::npos ? language.size()
                                                                                          : language.find('/') + 1);
            if (to == "none")
                return res.set_content("", "text/plain");
            if (to == "xx")
                return res.set_content("<html><body>Error: language not supported</body></html>", "text/html");
            if (to == "zz")
                return res.set_content("<html><body><p>translated</p></body></html>", "text/html");
            const std::string url = req.get_param_value("url");
            const auto host = url.find("://");
            const auto slash = host == std::string::npos ? std::string::npos : url.find('/', host + 3);
            const auto file = slash == std::string::npos ? std::nullopt : ResolveSitePath(m_root, url.substr(slash));
            std::error_code ec;
            const auto size = file ? fs::file_size(*file, ec) : 0;
            // The page is held twice while the answer is made.
            const size_t held = ec ? 0 : 2 * size_t(size);
            if (!m_budget.take(held))
                return busy(res);
            std::string page;
            if (!file || ec || !readFile(*file, page))
                res.set_content("<html><body>404 Not Found</body></html>", "text/html");
            else
                res.set_content("<pre>[" + language + "] " + page, "text/plain; charset=ISO-8859-1");
            m_budget.give(held);
        };
        if (m_options.testRoutes)
            m_routes["/slow"] = [](const httplib::Request &req, httplib::Response &res) { slow(req, res); };
    }

    bool start(httplib::Server &server)
    {
        std::error_code ec;
        m_root = fs::canonical(m_options.root, ec);
        if (ec || !fs::is_directory(m_root)) {
            std::fprintf(stderr, "alvora-service: no such site folder: %s\n", m_options.root.string().c_str());
            return false;
        }
        server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) { handle(req, res); });
        server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
            if (res.body.empty())
                res.set_content(NotFoundPage, "text/html");
        });
        return true;
    }

private:
    void handle(const httplib::Request &req, httplib::Response &res)
    {
        const auto route = m_routes.find(req.path);
        if (route != m_routes.end()) {
            route->second(req, res);
            return;
        }
        if (req.target.rfind("/pay/", 0) == 0) {
            if (const auto page = PaymentPage(req.target)) {
                res.set_content(*page, "text/html; charset=utf-8");
                return;
            }
        }
        const std::string relayPath = publishedRelayPath();
        if (!relayPath.empty() && req.path == relayPath) {
            relay(req, res);
            return;
        }
        const auto file = ResolveSitePath(m_root, req.path);
        if (file && streamFile(*file, res))
            return;
        res.status = 404;
        res.set_content(NotFoundPage, "text/html");
    }

    // The file goes out from disk as the peer takes it, whole or in the
    // ranges asked for, through one buffer of at most FileChunkBytes.
    bool streamFile(const fs::path &file, httplib::Response &res)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        const auto size = size_t(st.st_size);
        if (size == 0) {
            ::close(fd);
            res.set_content("", ContentTypeFor(file));
            return true;
        }
        const size_t held = std::min(size, FileChunkBytes);
        if (!m_budget.take(held)) {
            ::close(fd);
            busy(res);
            return true;
        }
        auto buffer = std::make_shared<std::vector<char>>(held);
        res.set_content_provider(
            size, ContentTypeFor(file),
            [fd, buffer](size_t offset, size_t length, httplib::DataSink &sink) {
                const ssize_t n = ::pread(fd, buffer->data(), std::min(length, buffer->size()), off_t(offset));
                // A file cut short while it goes out ends the answer.
                return n > 0 && sink.write(buffer->data(), size_t(n));
            },
            [this, fd, held](bool) {
                ::close(fd);
                m_budget.give(held);
            });
        return true;
    }

    static bool readFile(const fs::path &file, std::string &body)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream out;
        out << in.rdbuf();
        body = out.str();
        return !in.bad();
    }

    // The relay path is read from the site on every request, so a site
    // folder of a test may publish its own.
    std::string publishedRelayPath() const
    {
        const auto file = ResolveSitePath(m_root, "/53rv3r/ctact.dat");
        std::string text;
        if (!file || !readFile(*file, text))
            return {};
        return RelayRequestPath(text);
    }

    static void refuse(httplib::Response &res, int status, const std::string &why)
    {
        res.status = status;
        res.set_content("Message not sent: " + why + "\n", "text/plain; charset=utf-8");
    }

    void relay(const httplib::Request &req, httplib::Response &res)
    {
        const std::string query = queryOf(req);
        std::lock_guard lock(m_relayMutex);
        if (!m_options.logDir.empty()) {
            std::error_code ec;
            fs::create_directories(m_options.logDir, ec);
            std::ofstream log(m_options.logDir / "relay.log", std::ios::binary | std::ios::app);
            log << query << "\n";
        }
        std::string error;
        const auto message = ReadRelayRequest(query, error);
        if (!message) {
            refuse(res, 400, error);
            return;
        }
        if (!m_options.outboxDir.empty() && !deliver(*message, error)) {
            std::fprintf(stderr, "alvora-service: %s\n", error.c_str());
            refuse(res, 500, "the outbox cannot take it");
            return;
        }
        res.set_content("<html><body><p>Thank You. Your message was sent.</p></body></html>\n", "text/html");
    }

    // One message file, then for a checkout notice its ledger line; the
    // caller holds m_relayMutex.
    bool deliver(const RelayMessage &message, std::string &error)
    {
        std::error_code ec;
        fs::create_directories(m_options.outboxDir, ec);
        if (ec) {
            error = "cannot create " + m_options.outboxDir.string() + ": " + ec.message();
            return false;
        }
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        const std::string unique = std::string(stamp) + "-" + std::to_string(getpid()) + "-" + std::to_string(++m_sequence);
        const std::string messageId = "<" + unique + "@alvora-service.localhost>";
        if (!WriteFileAtomically(m_options.outboxDir / (unique + ".eml"), BuildMailMessage(message, now, messageId), error))
            return false;

        const auto line = NoticeLedgerLine(message, m_options.transmissionKey, now);
        if (!line)
            return true;
        const fs::path ledger = m_options.outboxDir / "ledger.txt";
        std::string lines;
        if (fs::exists(ledger, ec) && !readFile(ledger, lines)) {
            error = "cannot read " + ledger.string();
            return false;
        }
        return WriteFileAtomically(ledger, lines + *line + "\n", error);
    }

    // Answers after ms milliseconds (at most 60 s), to test time-outs.
    static void slow(const httplib::Request &req, httplib::Response &res)
    {
        long ms = 0;
        if (req.has_param("ms"))
            ms = std::strtol(req.get_param_value("ms").c_str(), nullptr, 10);
        ms = std::clamp(ms, 0L, 60000L);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        res.set_content("slow answer", "text/plain");
    }

    Options m_options;
    AnswerBudget m_budget{AnswerBudgetBytes};
    fs::path m_root;
    std::map<std::string, std::function<void(const httplib::Request &, httplib::Response &)>> m_routes;
    std::mutex m_relayMutex;
    unsigned long m_sequence = 0;
};

// Every request is small and every file a few megabytes at most, so a peer
// that sends or reads slowly is dropped after a few seconds, and enough
// workers wait that a few hundred such peers cannot starve an honest one.
constexpr time_t IoTimeoutSeconds = 3;
constexpr size_t WorkerThreads = 256;
constexpr size_t MaxRequestBodyBytes = 1024 * 1024;
// A multi-range request answers every part in full, so thousands of parts
// would turn one small file into an answer of many megabytes. Beyond a few
// parts the Range header is ignored and the file goes out once, whole, as a
// server may always do.
constexpr size_t MaxRangeParts = 4;

// The library listens with a queue of five, so under a burst of
// connections the kernel drops new ones and clients wait seconds for their
// retry. The socket is noted in listening when it is made, to be listened on
// again with the system's queue length once it is bound.
void hardenAgainstLoad(httplib::Server &server, socket_t &listening)
{
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    server.set_read_timeout(IoTimeoutSeconds, 0);
    server.set_write_timeout(IoTimeoutSeconds, 0);
    server.set_payload_max_length(MaxRequestBodyBytes);
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &) {
        // The ranges are applied to whatever answer is written, even an
        // error page, so they have to go before routing. The request object
        // is the server's own mutable one, handed over as const.
        if (req.ranges.size() > MaxRangeParts)
            const_cast<httplib::Request &>(req).ranges.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage();
        return 2;
    }
    if (!isLoopback(options.host)) {
        std::fprintf(stderr, "alvora-service: serves loopback only, not %s\n", options.host.c_str());
        return 2;
    }

    // Signals are taken by one thread that stops the server; the serving
    // threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    // One request per connection: a client's idle keep-alive connection
    // would otherwise hold a worker, and so the shutdown, for seconds.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    socket_t listening = INVALID_SOCKET;
    hardenAgainstLoad(server, listening);
    Service service(options);
    if (!service.start(server))
        return 1;

    const int port = options.port == 0 ? server.bind_to_any_port(options.host)
                                       : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "alvora-service: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    if (listening == INVALID_SOCKET || ::listen(listening, SOMAXCONN) != 0)
        std::fprintf(stderr, "alvora-service: keeps the short listen queue\n");

    std::atomic<bool> signalled{false};
    std::thread stopper([&server, &signalled, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        signalled = true;
        server.stop();
    });

    std::printf("listening on port %d\n", port);
    std::fflush(stdout);

    const bool served = server.listen_after_bind();
    // Ended by something other than a signal: wake the stopper so it can end.
    if (!signalled)
        pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
