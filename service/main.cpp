// alvora-service: a small stand-in for the service's web server. It serves
// the files of a site folder on loopback and answers the few scripted paths
// (mail relay, test helpers) from a handler table.
//
//   alvora-service --root DIR [--port N] [--host 127.0.0.1] [--log DIR] [--test-routes]
//
// Prints "listening on port N" once it accepts connections, then serves until
// SIGTERM or SIGINT.

#include "sitepath.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Options
{
    fs::path root;
    int port = 0;
    std::string host = "127.0.0.1";
    fs::path logDir;
    bool testRoutes = false;
};

void usage()
{
    std::fprintf(stderr, "usage: alvora-service --root DIR [--port N] [--host 127.0.0.1] [--log DIR] [--test-routes]\n");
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
        } else if (arg == "--test-routes") {
            options.testRoutes = true;
        } else {
            return false;
        }
    }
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

class Service
{
public:
    explicit Service(Options options)
        : m_options(std::move(options))
    {
        // Scripted paths. The mail relay's path must match the one the site
        // publishes in 53rv3r/ctact.dat; a payment page stand-in would be
        // registered here the same way.
        m_routes["/cgi-bin/relay"] = [this](const httplib::Request &req, httplib::Response &res) { relay(req, res); };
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
            std::string page;
            if (!file || !readFile(*file, page))
                return res.set_content("<html><body>404 Not Found</body></html>", "text/html");
            res.set_content("<pre>[" + language + "] " + page, "text/plain; charset=ISO-8859-1");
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
        const auto file = ResolveSitePath(m_root, req.path);
        std::string body;
        if (file && readFile(*file, body)) {
            res.set_content(body, ContentTypeFor(*file));
            return;
        }
        res.status = 404;
        res.set_content(NotFoundPage, "text/html");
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

    void relay(const httplib::Request &req, httplib::Response &res)
    {
        if (!m_options.logDir.empty()) {
            std::lock_guard lock(m_logMutex);
            std::error_code ec;
            fs::create_directories(m_options.logDir, ec);
            std::ofstream log(m_options.logDir / "relay.log", std::ios::binary | std::ios::app);
            log << queryOf(req) << "\n";
        }
        res.set_content("<html><body><p>Thank You. Your message was sent.</p></body></html>\n", "text/html");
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
    fs::path m_root;
    std::map<std::string, std::function<void(const httplib::Request &, httplib::Response &)>> m_routes;
    std::mutex m_logMutex;
};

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
    Service service(options);
    if (!service.start(server))
        return 1;

    const int port = options.port == 0 ? server.bind_to_any_port(options.host)
                                       : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "alvora-service: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }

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
