#include "server/admin/Cli.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "common/Text.h"
#include "server/admin/AdminCommands.h"
#include "server/http/DataServer.h"
#include "server/http/RequestLogFile.h"
#include "server/store/SnapshotSource.h"
#include "server/columns/BetCatalogue.h"

namespace mg::server {
namespace {

constexpr const char* kUsage =
    "usage: marcagoles-server COMMAND --db FILE [ARGUMENTS]\n"
    "  serve [--bind ADDRESS] [--port N] [--threads N] [--log FILE] [--max-memory MIB]\n"
    "        [--compression-threads N] [--cache-seconds N] [--file-cache MIB] [--site DIR]\n"
    "                        answer the download page (port 0: any free port; threads: one\n"
    "                        per CPU it may use; the request log to FILE, rotated by size,\n"
    "                        else to standard error; compressed downloads past the memory\n"
    "                        bound, 512 MiB by default, are told to come back later;\n"
    "                        compression threads: one per CPU it may use; documents may be\n"
    "                        cached for 10 seconds by default; the most recent compressed\n"
    "                        column files are kept in up to an eighth of the memory bound,\n"
    "                        at most 64 MiB, unless --file-cache says otherwise, 0 for none;\n"
    "                        the browser app of DIR, scripts/web's build/web/site, at \"/\")\n"
    "  import DIR            store every mg<N>.json, live<N>.json, live.json and red.json of DIR\n"
    "  set-current N         make jornada N the current jornada\n"
    "  put NAME FILE         store FILE as the document NAME (mg<N>, live<N>, live, red)\n"
    "  maintenance on|off    answer every request with a maintenance text, or stop\n"
    "  list                  show the stored documents and settings\n"
    "  recheck               check every stored document again and set aside those that fail\n"
    "usage: marcagoles-server catalogue\n"
    "                        write the bet-type table red.json of the bet types served\n";

// The options only serve takes; --db goes with every command.
constexpr std::array<std::string_view, 9> kServeOptions = {
    "bind", "port", "threads", "log", "max-memory", "compression-threads", "cache-seconds", "file-cache", "site"};

bool isServeOption(std::string_view key) {
  return std::find(kServeOptions.begin(), kServeOptions.end(), key) != kServeOptions.end();
}

struct Parsed {
  std::string command;
  std::map<std::string, std::string> options;
  std::vector<std::string> positional;
  std::string problem;
};

Parsed parse(const std::vector<std::string>& args) {
  Parsed parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("--")) {
      const std::string key = arg.substr(2);
      if (key != "db" && !isServeOption(key)) {
        parsed.problem = "unknown option " + arg;
        return parsed;
      }
      if (i + 1 >= args.size()) {
        parsed.problem = "option " + arg + " needs a value";
        return parsed;
      }
      parsed.options[key] = args[++i];
    } else if (parsed.command.empty()) {
      parsed.command = arg;
    } else {
      parsed.positional.push_back(arg);
    }
  }
  if (parsed.command.empty()) parsed.problem = "no command";
  return parsed;
}

int usage(std::ostream& err, const std::string& problem) {
  err << "marcagoles-server: " << problem << "\n" << kUsage;
  return kExitUsage;
}

int serve(const Parsed& p, std::ostream& out, std::ostream& err, const OnListening& onListening) {
  ServeOptions options;
  if (p.options.contains("bind")) options.bind = p.options.at("bind");
  if (p.options.contains("port")) {
    const auto port = wholeNumberIn(p.options.at("port"), 0, 65535);
    if (!port) return usage(err, "--port must be a number from 0 to 65535");
    options.port = static_cast<int>(*port);
  }
  if (p.options.contains("threads")) {
    const auto threads = wholeNumberIn(p.options.at("threads"), 1, 4096);
    if (!threads) return usage(err, "--threads must be a number from 1 to 4096");
    options.threads = static_cast<std::size_t>(*threads);
  }
  if (p.options.contains("max-memory")) {
    const auto mib = wholeNumberIn(p.options.at("max-memory"), kMinMaxMemory >> 20, 1 << 20);
    if (!mib) return usage(err, "--max-memory must be a number of MiB from 16 to 1048576");
    options.maxMemory = static_cast<std::uint64_t>(*mib) << 20;
  }
  if (p.options.contains("compression-threads")) {
    const auto threads = wholeNumberIn(p.options.at("compression-threads"), 1, 1024);
    if (!threads) return usage(err, "--compression-threads must be a number from 1 to 1024");
    options.compressionThreads = static_cast<std::size_t>(*threads);
  }
  if (p.options.contains("cache-seconds")) {
    const auto seconds = wholeNumberIn(p.options.at("cache-seconds"), 0, 86400);
    if (!seconds) return usage(err, "--cache-seconds must be a number from 0 to 86400");
    options.cacheSeconds = static_cast<int>(*seconds);
  }
  // The pieces and frames of column files (tens to hundreds of KiB each) are
  // mapped and unmapped whole rather than kept in the heap's free lists, so
  // what a crowd of downloads took goes back to the system when it leaves.
  ::mallopt(M_MMAP_THRESHOLD, 32 * 1024);
  if (p.options.contains("file-cache")) {
    const auto mib = wholeNumberIn(p.options.at("file-cache"), 0, 1 << 20);
    if (!mib) return usage(err, "--file-cache must be a number of MiB from 0 to 1048576");
    options.developmentCache = static_cast<std::uint64_t>(*mib) << 20;
  }
  if (p.options.contains("site")) {
    std::string error;
    options.site = web::SiteFiles::load(p.options.at("site"), error);
    if (!options.site) {
      err << "marcagoles-server: " << error << "\n";
      return kExitFailed;
    }
  }
  SnapshotSource source(p.options.at("db"));
  source.onSetAside([&err](const std::string& line) {
    err << "marcagoles-server: not serving " << line << std::endl;
  });
  if (!source.load()) {
    err << "marcagoles-server: " << source.error() << "\n";
    return kExitFailed;
  }
  std::unique_ptr<RequestLogFile> log = p.options.contains("log")
                                            ? std::make_unique<RequestLogFile>(p.options.at("log"), LogRotation{})
                                            : std::make_unique<RequestLogFile>();
  if (!log->ok()) {
    err << "marcagoles-server: " << log->error() << "\n";
    return kExitFailed;
  }
  DataServer server(source, [&log](std::string_view line) { log->write(line); });
  const auto port = server.bind(options);
  if (!port) {
    err << "marcagoles-server: " << server.error() << "\n";
    return kExitFailed;
  }
  out << "listening on " << options.bind << ":" << *port << std::endl;
  if (onListening) onListening(server);
  return server.run() ? kExitOk : kExitFailed;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const OnListening& onListening) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
    out << kUsage;
    return kExitOk;
  }
  // The table needs no store: it is the catalogue the server develops.
  if (!args.empty() && args[0] == "catalogue") {
    if (args.size() != 1) return usage(err, "catalogue takes no arguments");
    out << betTypeTableJson();
    return kExitOk;
  }
  const Parsed p = parse(args);
  if (!p.problem.empty()) return usage(err, p.problem);
  static const std::vector<std::string> kCommands = {"serve", "import", "set-current",
                                                      "put", "maintenance", "list", "recheck"};
  if (std::find(kCommands.begin(), kCommands.end(), p.command) == kCommands.end())
    return usage(err, "unknown command " + p.command);
  if (!p.options.contains("db")) return usage(err, p.command + " needs --db FILE");
  const std::string& db = p.options.at("db");
  const bool serving = p.command == "serve";
  const bool serveOptionGiven = std::any_of(p.options.begin(), p.options.end(),
                                           [](const auto& option) { return isServeOption(option.first); });
  if (!serving && serveOptionGiven)
    return usage(err, "--bind, --port, --threads, --log, --max-memory, --compression-threads, "
                      "--cache-seconds and --file-cache belong to serve");

  const auto expect = [&](std::size_t count) { return p.positional.size() == count; };
  if (serving) {
    if (!expect(0)) return usage(err, "serve takes no arguments");
    return serve(p, out, err, onListening);
  }
  if (p.command == "import") {
    if (!expect(1)) return usage(err, "import needs one folder");
    return importFolder(db, p.positional[0], out, err);
  }
  if (p.command == "set-current") {
    if (!expect(1)) return usage(err, "set-current needs one jornada number");
    return setCurrent(db, p.positional[0], out, err);
  }
  if (p.command == "put") {
    if (!expect(2)) return usage(err, "put needs a document name and a file");
    return putDocument(db, p.positional[0], p.positional[1], out, err);
  }
  if (p.command == "maintenance") {
    if (!expect(1)) return usage(err, "maintenance needs on or off");
    return setMaintenance(db, p.positional[0], out, err);
  }
  if (p.command == "recheck") {
    if (!expect(0)) return usage(err, "recheck takes no arguments");
    return recheckStore(db, out, err);
  }
  if (p.command == "list") {
    if (!expect(0)) return usage(err, "list takes no arguments");
    return listStore(db, out, err);
  }
  return usage(err, "unknown command " + p.command);
}

}  // namespace mg::server
