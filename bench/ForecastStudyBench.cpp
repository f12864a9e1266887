// The forecast study.
//
// forecast: N = 2000 samples of n = 100 and h = 3 on a two-equation model
// with a lagged variable, y1 + 0.3 y2 = z1 + 0.5 y1(t-1) + u1,
// -0.2 y1 + y2 = 2 z2 + u2, z1 drawn from [0, 10], z2 = t / 10, standard
// normal noise, the reduced form by least squares, q the 0.9-quantile of
// F(2, 96). bench/ForecastStudy.R runs the same study in R (lm, the
// recursive forecast by predict, the same files); both CPU times are printed.
//
// coverage: the Monte Carlo check of the bounds. The same model without its
// lag, h = 1, a = 0.1, N = 2000: the share of true vectors inside the
// ellipsoid must lie within 90 +- 2 %, and each variable's interval must
// cover at least 90 %. Exit status 1 otherwise.
//   ForecastStudyBench_bench [--no-peers]

#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/SEM.h"
#include "platform/TextEncoding.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

std::unique_ptr<SEM> TwoEquations(bool lagged) {
    auto m = std::make_unique<SEM>();
    m->SetName(lagged ? "Dynamic" : "Static");
    m->AddEndogenous();
    m->AddEndogenous();
    m->AddExogenousRange(0.0, 10.0);
    m->AddExogenousExpression("t/10");
    if (lagged) m->AddLaggedEndogenous(1, 1);
    m->SetIncluded(1, 2, true);
    m->SetIncluded(1, 3, true);
    if (lagged) m->SetIncluded(1, 5, true);
    m->SetIncluded(2, 1, true);
    m->SetIncluded(2, 4, true);
    if (lagged)
        m->SetParameters({0.3, 1.0, 0.5, -0.2, 2.0});
    else
        m->SetParameters({0.3, 1.0, -0.2, 2.0});
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 0; i < 2; ++i) items.push_back(std::make_unique<Error>(D9(), "N", 0));
    m->SetNoiseItems(std::move(items));
    return m;
}

// The 0.9-quantile of F(2, d2) from the program's own law.
double FQuantile(int d2) {
    const std::string text = "Shift(Scale(D21(1," + std::to_string(d2 / 2.0) + ")," + std::to_string(d2 / 2.0) + "),0)";
    std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create(text));
    if (!law) {
        std::fprintf(stderr, "no law %s\n", text.c_str());
        std::exit(2);
    }
    return law->Quantile(0.9);
}

double PeerSeconds(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    double seconds = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) std::sscanf(line, "peer R forecast %lf", &seconds);
    pclose(pipe);
    return seconds;
}

// Share of ".int" lines "(p) l <= t <= u" with l <= t <= u.
double Covered(const fs::path& file) {
    std::ifstream in(platform::ToOsPath(file.string()));
    std::string line;
    int lines = 0, covered = 0;
    while (std::getline(in, line)) {
        double p, l, t, u;
        if (std::sscanf(line.c_str(), "(%lf) %lf <= %lf <= %lf", &p, &l, &t, &u) == 4) {
            ++lines;
            covered += l <= t && t <= u ? 1 : 0;
        }
    }
    return lines > 0 ? 100.0 * covered / lines : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    bool peers = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-peers") == 0) peers = false;
    const fs::path base = fs::temp_directory_path() / ("varko_forecast_bench_" + std::to_string(::getpid()));
    fs::remove_all(base);

    const std::unique_ptr<SEM> dynamic = TwoEquations(true);
    const double q = FQuantile(96);
    const double t0 = CpuSeconds();
    const SEM::ForecastOutcome run = dynamic->SimulateForecasts(base.string(), 2000, 100, 3, 100, true, 0, 0, 0, q);
    const double ours = CpuSeconds() - t0;
    const double theirs = peers ? PeerSeconds("Rscript " + platform::ToOsPath(VARKO_BENCH_DIR) + "/ForecastStudy.R 2>/dev/null") : -1;
    std::printf("forecast  N 2000 n 100 h 3: project %.4f s, R %.4f s, R/project %.1f (goal >= 10); True: %.2f %%\n",
                ours, theirs, theirs > 0 ? theirs / ours : 0.0, 100.0 * run.inside / run.replications);

    const std::unique_ptr<SEM> still = TwoEquations(false);
    const SEM::ForecastOutcome check =
        still->SimulateForecasts(base.string(), 2000, 100, 1, 2026, true, 0, 0, 0, FQuantile(97));
    const double share = 100.0 * check.inside / check.replications;
    const double cover1 = Covered(fs::path(check.folder) / "y[1](t).int");
    const double cover2 = Covered(fs::path(check.folder) / "y[2](t).int");
    const bool fine = share >= 88.0 && share <= 92.0 && cover1 >= 90.0 && cover2 >= 90.0;
    std::printf("coverage  static, h 1, a 0.1, N 2000: True: %.2f %% (90 +- 2), y[1] %.2f %%, y[2] %.2f %% (>= 90): %s\n",
                share, cover1, cover2, fine ? "ok" : "FAILED");
    fs::remove_all(base);
    return fine ? 0 : 1;
}
