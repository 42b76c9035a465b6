/*
 * Turns the command line into an Options value. A table maps each option that takes a value to a
 * setter, which checks the text and writes it into the result, and to a phrase for error messages.
 * The loop consumes names and values in pairs and stops at the first error; rules that involve
 * several options are checked after it, so the order of options does not matter.
 */
#include "records/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace records {

// The defaults are spelled out by hand: records-data and 16 connections, for example, repeat the
// initial values in Options and must be changed together with them.
const char* const kUsage =
    "usage: ringfire-records --cert FILE --key FILE [options]\n"
    "  --cert FILE        the TLS certificate (PEM)\n"
    "  --key FILE         its private key (PEM)\n"
    "  --listen HOST      the address to listen on (default 127.0.0.1)\n"
    "  --port N           the port (default 8443; 0 takes any free port)\n"
    "  --data-dir DIR     where the SQLite store (records.sqlite) lives (default records-data)\n"
    "  --database URL     keep the records in PostgreSQL instead (postgresql://...); instances\n"
    "                     sharing one database serve the same records\n"
    "  --secret FILE      the key of the phone numbers' hashes (at least 16 bytes); by default\n"
    "                     DIR/records.secret, made when missing; required with --database\n"
    "  --rate-limit N     requests a second per client address, on average (default 5; 0: off)\n"
    "  --rate-burst N     requests at once per client address (default 20)\n"
    "  --max-body BYTES   the largest request body taken (default 4096)\n"
    "  --threads N        connections served at once (default 128)\n"
    "  --connections N    database connections (default 16)\n"
    "  --help             this text\n"
    "The line \"listening on https://HOST:PORT\" on standard output says the server is ready.\n";

namespace {

// Accepts a whole decimal number from lo to hi, both included. The ptr == end test refuses
// trailing text such as "80x"; empty text, a leading blank or plus sign, and overflow fail in
// from_chars. After a range failure out may already hold the refused number.
bool ParseInt(const std::string& text, long lo, long hi, long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  using Setter = std::function<bool(const std::string&)>;
  // Builds a setter that hands the number on only after the range check, so the casts in the table
  // below cannot overflow. The bounds and apply are copied into the setter because it outlives
  // this call.
  auto integer = [](long lo, long hi, auto apply) {
    return Setter([=](const std::string& v) {
      long n = 0;
      if (!ParseInt(v, lo, hi, n)) return false;
      apply(n);
      return true;
    });
  };
  // Captures the referenced Options field itself, which lives as long as the table. An empty value
  // is stored before it is refused, but the caller then gets no Options at all.
  auto text = [](std::string& field) {
    return Setter([&field](const std::string& v) {
      field = v;
      return !v.empty();
    });
  };
  const std::map<std::string, std::pair<Setter, const char*>> table = {
      {"--cert", {text(o.server.certFile), "a file name"}},
      {"--key", {text(o.server.keyFile), "a file name"}},
      {"--listen", {text(o.server.host), "a host address"}},
      {"--data-dir", {text(o.dataDir), "a folder"}},
      {"--secret", {text(o.secretFile), "a file name"}},
      {"--port", {integer(0, 65535, [&](long n) { o.server.port = static_cast<int>(n); }), "a port from 0 to 65535"}},
      {"--rate-limit", {integer(0, 1000000, [&](long n) { o.server.rate = static_cast<double>(n); }), "0 to 1000000"}},
      {"--rate-burst", {integer(1, 1000000, [&](long n) { o.server.burst = static_cast<double>(n); }), "1 to 1000000"}},
      {"--max-body",
       {integer(256, 1 << 20, [&](long n) { o.server.maxBody = static_cast<size_t>(n); }), "256 to 1048576 bytes"}},
      {"--threads", {integer(1, 4096, [&](long n) { o.server.threads = static_cast<int>(n); }), "1 to 4096"}},
      {"--connections", {integer(1, 1024, [&](long n) { o.connections = static_cast<int>(n); }), "1 to 1024"}},
      {"--database",
       {Setter([&](const std::string& v) {
          // Here rfind with position 0 can match only at the start, so this is a prefix test. Both
          // spellings of the scheme are accepted, though the message names one.
          o.database = v;
          return v.rfind("postgresql://", 0) == 0 || v.rfind("postgres://", 0) == 0;
        }),
        "a postgresql:// address"}},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help returns at once and skips the checks for required files, but an error in an earlier
    // option is still reported first. Directly after an option that takes a value, "--help" is
    // read as that value.
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    }
    auto it = table.find(a);
    if (it == table.end()) {
      error = "unknown option " + a;
      return std::nullopt;
    }
    // Checked before the index moves on, so a name at the very end, such as a lone "--port", is
    // reported instead of read past.
    if (i + 1 >= args.size()) {
      error = a + " needs a value (" + it->second.second + ")";
      return std::nullopt;
    }
    // The increment consumes the value, so the loop's own step lands on the next option name;
    // args[i] in the message is then the value.
    if (!it->second.first(args[++i])) {
      error = a + ": expected " + it->second.second + ", got \"" + args[i] + "\"";
      return std::nullopt;
    }
  }
  if (o.server.certFile.empty() || o.server.keyFile.empty()) {
    error = "--cert FILE and --key FILE are required (scripts/serve makes a self-signed pair)";
    return std::nullopt;
  }
  if (!o.database.empty() && o.secretFile.empty()) {
    error = "--database needs --secret FILE: every instance must hash phone numbers with the same key";
    return std::nullopt;
  }
  return o;
}

}  // namespace records
