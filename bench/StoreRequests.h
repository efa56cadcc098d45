#pragma once
// Timing the PHP store's pages as a browser sees them: many GETs of one address through one
// keep-alive connection, their median and 95th percentile, and what went wrong when a request fails.
#include "support/TempDir.h"
#include "support/WebClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

struct RequestTimes
{
    double median = 0; // milliseconds
    double p95 = 0;
    std::string failure; // the first failing reply, with the server's log; empty when all answered 200
};

// GETs url `count` times after `warmUps` untimed ones (the caches fill). check may refuse a body.
inline RequestTimes TimeRequests(WebClient &client, const std::string &url, int count, const std::string &errorLog,
                                 int warmUps = 3, const std::function<bool(const std::string &)> &check = {})
{
    RequestTimes times;
    std::vector<double> taken;
    for (int i = 0; i < warmUps + count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const WebClient::Reply reply = client.Get(url);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (reply.status != 200 || (check && !check(reply.body))) {
            times.failure = url + " answered " + std::to_string(reply.status) + ": " + reply.body.substr(0, 400) +
                            "\nserver log: " + TempDir::Read(errorLog).substr(0, 2000);
            return times;
        }
        if (i >= warmUps)
            taken.push_back(spent.count());
    }
    std::sort(taken.begin(), taken.end());
    times.median = taken[taken.size() / 2];
    times.p95 = taken[std::min(taken.size() - 1, taken.size() * 95 / 100)];
    return times;
}

// Runs TimeRequests as the benchmark's single iteration and shows the figures as its counters.
inline RequestTimes ReportRequests(benchmark::State &state, const std::function<RequestTimes()> &time)
{
    static std::string failure; // SkipWithError keeps the pointer
    RequestTimes times;
    for (auto _ : state)
        times = time();
    if (!times.failure.empty()) {
        failure = times.failure;
        state.SkipWithError(failure.c_str());
        return times;
    }
    state.counters["median_ms"] = times.median;
    state.counters["p95_ms"] = times.p95;
    return times;
}

// Whether OPcache serves the scripts of a store folder: a probe script asks it from inside the
// server, then goes again.
inline std::string OpcacheState(const std::string &documentRoot, const std::string &baseUrl)
{
    const std::string probe = documentRoot + "/bench-opcache-probe.php";
    std::ofstream(probe) << "<?php $s = function_exists('opcache_get_status') ? opcache_get_status(false) : false;\n"
                            "echo is_array($s) && $s['opcache_enabled'] ? 'on' : 'off';\n";
    WebClient client;
    const std::string answer = client.Get(baseUrl + "bench-opcache-probe.php").body;
    std::remove(probe.c_str());
    return answer;
}

// One row of the figures table: ours, the reference, their ratio, the goal and whether it holds.
inline void PrintFigure(const char *what, const RequestTimes &ours, double reference, double goal)
{
    if (!ours.failure.empty()) {
        std::printf("| %s | failed, see above | | | | %.0f | no |\n", what, goal);
        return;
    }
    std::printf("| %s | %.2f | %.2f | %.2f | %.1f | %.0f | %s |\n", what, ours.median, ours.p95, reference,
                reference > 0 ? ours.median / reference : 0.0, goal, ours.p95 < goal ? "yes" : "no");
}

// The table's head; reference names what the ratio divides by.
inline void PrintFiguresHeader(const char *reference)
{
    std::printf("| request | median ms | p95 ms | %s ms | ratio (median) | goal ms | met (p95 under goal)? |\n"
                "|---|---|---|---|---|---|---|\n",
                reference);
}
