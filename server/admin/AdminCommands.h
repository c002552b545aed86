#pragma once
// The commands that feed the store. Each prints what it did to out, its
// failures to err, and returns the process exit code.
#include <ostream>
#include <string>

namespace mg::server {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Checks every document file of dir first; stores them all in one
// transaction only when every one is sound.
int importFolder(const std::string& db, const std::string& dir, std::ostream& out,
                 std::ostream& err);
int setCurrent(const std::string& db, const std::string& jornada, std::ostream& out,
               std::ostream& err);
int putDocument(const std::string& db, const std::string& name, const std::string& file,
                std::ostream& out, std::ostream& err);
int setMaintenance(const std::string& db, const std::string& onOff, std::ostream& out,
                   std::ostream& err);
int listStore(const std::string& db, std::ostream& out, std::ostream& err);
// Checks every stored document again, as import and put check a new one,
// and sets aside (table set_aside, bytes kept) those that fail: a store
// written by an older server may hold documents the app would refuse.
int recheckStore(const std::string& db, std::ostream& out, std::ostream& err);

}  // namespace mg::server
