// The record server under load: fills a store with N players, starts one
// server instance on loopback and runs 64 clients against it for a fixed
// time (keep-alive HTTPS connections, a mix of 10% submissions, 45% top ten
// and 45% neighbourhoods), for SQLite and PostgreSQL, at 10,000 and at
// 1,000,000 players. Prints requests a second and p50/p99 per request, the
// processor time the clients and the server took, and the time of a
// rank-and-neighbours read on the store itself.
//
// By default the clients send as fast as the server answers; with --rate R
// they send R requests a second between them, each on its own timetable,
// and a request's time counts from when it was due (a late answer delays
// the next request, and that wait is counted too).
//
//   records_load [--players N] [--small N] [--seconds S] [--clients C] [--rate R]
//                [--connections N] [--store sqlite|postgresql|both]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <random>
#include <thread>

#include "records/record_server.h"
#include "records/records_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using records_test::fs::path;

struct Settings {
  int players = 1000000;
  int small = 10000;
  double seconds = 10;
  int clients = 64;
  int connections = 0;  // the store's connections; 0: one a client (SQLite: and 16 more)
  double rate = 0;      // requests a second for all clients together; 0: as fast as they can
  std::string store = "both";
};

std::string Phone(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "09%09d", i);
  return text;
}

// Scores as a leaderboard has them: most small, a long tail, many ties at 0.
std::int64_t RandomScore(std::mt19937_64& rng) {
  if (rng() % 5 == 0) return 0;
  std::exponential_distribution<double> tail(1.0 / 20000);
  return static_cast<std::int64_t>(tail(rng));
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
  return v[i];
}

// Reads of rank and neighbours straight from the store, in microseconds.
void TimeRankReads(records::RecordStore& store, const records::PhoneKeyer& keyer, int players) {
  std::mt19937_64 rng(5);
  std::vector<double> us;
  for (int i = 0; i < 5000; ++i) {
    std::string key = keyer.Key(Phone(static_cast<int>(rng() % static_cast<unsigned>(players))));
    auto t = Clock::now();
    if (!store.Around(key)) std::fprintf(stderr, "a loaded player is missing\n");
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
  }
  double mean = 0;
  for (double x : us) mean += x;
  mean /= static_cast<double>(us.size());
  std::printf("  store read of rank and neighbours: mean %.1f us, p50 %.1f us, p99 %.1f us\n", mean,
              Percentile(us, 0.5), Percentile(us, 0.99));
  us.clear();
  for (int i = 0; i < 2000; ++i) {
    std::string key = keyer.Key(Phone(static_cast<int>(rng() % static_cast<unsigned>(players))));
    auto t = Clock::now();
    store.Submit(key, "again", RandomScore(rng) * 2);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
  }
  std::printf("  store submission, one at a time: p50 %.1f us, p99 %.1f us\n", Percentile(us, 0.5),
              Percentile(us, 0.99));
}

struct Samples {
  std::vector<double> ms[3];  // submit, top ten, neighbourhood
  long failures = 0;
  double cpuSeconds = 0;  // this client thread's own processor time
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Client(int port, int id, int players, const Settings& s, Clock::time_point start, Clock::time_point end,
            Samples& out) {
  httplib::SSLClient c("127.0.0.1", port);
  c.enable_server_certificate_verification(false);  // the benchmark's own self-signed certificate
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  std::mt19937_64 rng(1000 + id);
  int newPlayer = 0;
  auto send = [&](int which) -> httplib::Result {
    if (which == 0) {
      // Half improve a known player, half are new players.
      bool fresh = rng() % 2 == 0;
      int who = fresh ? players + id * 1000000 + newPlayer++ : static_cast<int>(rng() % static_cast<unsigned>(players));
      return c.Post("/api/v1/records", httplib::Params{{"name", "player" + std::to_string(who % 100000)},
                                                       {"phoneNumber", Phone(who)},
                                                       {"score", std::to_string(RandomScore(rng))}});
    }
    if (which == 1) return c.Get("/api/v1/records/top-ten/");
    std::string phone = Phone(static_cast<int>(rng() % static_cast<unsigned>(players)));
    return c.Post("/api/v1/records/median/", httplib::Params{{"phoneNumber", phone}});
  };
  auto pick = [&] {
    int kind = static_cast<int>(rng() % 20);
    return kind < 2 ? 0 : (kind < 11 ? 1 : 2);
  };
  // Before the clock starts: connect (the handshakes are not what is measured)
  // and send the same mix for a while, so that every server thread and
  // database connection has served each request, as in a server that has been
  // running. The last second is quiet, so that no queue is left over.
  for (int i = 0; i < 3 || Clock::now() < start - std::chrono::seconds(1); ++i)
    if (auto warm = send(i < 3 ? i : pick()); !warm) ++out.failures;
  std::this_thread::sleep_until(start);
  double cpuStart = ThreadCpuSeconds();
  // With a rate each client keeps its own timetable, the clients' starts spread over one interval.
  Clock::duration interval{};
  Clock::time_point due = start;
  if (s.rate > 0) {
    interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.clients / s.rate));
    due += interval * id / s.clients;
  }
  while (Clock::now() < end) {
    int which = pick();
    if (s.rate > 0) {
      std::this_thread::sleep_until(due);
      if (due >= end) break;
    }
    auto t = s.rate > 0 ? due : Clock::now();
    due += interval;
    httplib::Result r = send(which);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    if (!r || r->status != 200) {
      ++out.failures;
    } else {
      out.ms[which].push_back(ms);
    }
  }
  out.cpuSeconds = ThreadCpuSeconds() - cpuStart;
}

void RunLoad(records::RecordStore& store, const records::PhoneKeyer& keyer, const path& dir, const Settings& s,
             int players) {
  records::ServerOptions o;
  o.port = 0;
  o.certFile = (dir / "cert.pem").string();
  o.keyFile = (dir / "key.pem").string();
  o.rate = 0;
  o.threads = s.clients + 16;
  records::RecordServer server(store, keyer, o, [](const std::string&) {});
  int port = server.Bind();
  std::thread serving([&] { server.Run(); });
  std::vector<Samples> samples(static_cast<size_t>(s.clients));
  std::vector<std::thread> clients;
  auto start = Clock::now() + std::chrono::seconds(4);
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
  for (int i = 0; i < s.clients; ++i)
    clients.emplace_back(Client, port, i, players, std::cref(s), start, end, std::ref(samples[static_cast<size_t>(i)]));
  std::this_thread::sleep_until(start);
  double cpuStart = ProcessCpuSeconds();
  for (auto& t : clients) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();  // the clients stop at `end`
  double cpu = ProcessCpuSeconds() - cpuStart;
  server.Stop();
  serving.join();
  Samples all;
  for (Samples& one : samples) {
    for (int k = 0; k < 3; ++k) all.ms[k].insert(all.ms[k].end(), one.ms[k].begin(), one.ms[k].end());
    all.failures += one.failures;
    all.cpuSeconds += one.cpuSeconds;
  }
  size_t total = all.ms[0].size() + all.ms[1].size() + all.ms[2].size();
  std::vector<double> mixed;
  for (auto& v : all.ms) mixed.insert(mixed.end(), v.begin(), v.end());
  double load[3] = {};
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
    std::fclose(f);
  }
  std::printf("  %d clients%s, %.1f s: %.0f requests/s (%zu requests, %ld failed); all: p50 %.2f ms, p99 %.2f ms\n",
              s.clients, s.rate > 0 ? (" at " + std::to_string(static_cast<long>(s.rate)) + "/s").c_str() : "", elapsed,
              static_cast<double>(total) / elapsed, total, all.failures, Percentile(mixed, 0.5),
              Percentile(mixed, 0.99));
  std::printf(
      "    cores busy: clients %.1f, the rest of this process (the server, and SQLite when it is the store) %.1f; "
      "machine load %.1f %.1f %.1f\n",
      all.cpuSeconds / elapsed, (cpu - all.cpuSeconds) / elapsed, load[0], load[1], load[2]);
  const char* names[3] = {"POST /api/v1/records        ", "GET  /api/v1/records/top-ten/",
                          "POST /api/v1/records/median/"};
  for (int k = 0; k < 3; ++k)
    std::printf("    %s %7.0f/s  p50 %6.2f ms  p99 %6.2f ms\n", names[k],
                static_cast<double>(all.ms[k].size()) / elapsed, Percentile(all.ms[k], 0.5),
                Percentile(all.ms[k], 0.99));
}

void Bench(const std::string& kind, int players, const Settings& s) {
  path dir = records_test::MakeTempDir("bench");
  records_test::MakeCertificate(dir);
  records::PhoneKeyer keyer("the benchmark's own secret key");
  std::unique_ptr<records_test::PgCluster> pg;
  std::unique_ptr<records::RecordStore> store;
  if (kind == "sqlite") {
    store = records::OpenSqliteStore((dir / "records.sqlite").string(), s.connections ? s.connections : s.clients + 16);
  } else {
    pg = std::make_unique<records_test::PgCluster>(true);
    if (!pg->ok()) {
      std::printf("%s: %s\n", kind.c_str(), pg->error().c_str());
      return;
    }
    store = records::OpenPostgresStore(pg->Url(), s.connections ? s.connections : s.clients);
  }
  std::printf("%s, %d players\n", kind.c_str(), players);
  auto t = Clock::now();
  std::mt19937_64 rng(3);
  std::vector<records::PlayerRow> rows;
  rows.reserve(static_cast<size_t>(players));
  for (int i = 0; i < players; ++i)
    rows.push_back({keyer.Key(Phone(i)), "player" + std::to_string(i % 100000), RandomScore(rng)});
  store->BulkLoad(rows);
  rows = {};
  std::printf("  filled in %.1f s\n", std::chrono::duration<double>(Clock::now() - t).count());
  TimeRankReads(*store, keyer, players);
  RunLoad(*store, keyer, dir, s, players);
  store.reset();
  pg.reset();
  std::error_code ec;
  records_test::fs::remove_all(dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    std::string v = argv[i + 1];
    if (a == "--players") {
      s.players = std::stoi(v);
    } else if (a == "--small") {
      s.small = std::stoi(v);
    } else if (a == "--seconds") {
      s.seconds = std::stod(v);
    } else if (a == "--clients") {
      s.clients = std::stoi(v);
    } else if (a == "--connections") {
      s.connections = std::stoi(v);
    } else if (a == "--rate") {
      s.rate = std::stod(v);
    } else if (a == "--store") {
      s.store = v;
    } else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  for (const char* kind : {"sqlite", "postgresql"}) {
    if (s.store != "both" && s.store != kind) continue;
    for (int n : {s.small, s.players}) Bench(kind, n, s);
  }
  return 0;
}
