#pragma once
// Working folders, options and files shared by the tests of the simulations.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "distributions/Distribution.h"
#include "distributions/LawText.h"
#include "engine/EngineUi.h"
#include "engine/SimulationSupport.h"
#include "params/GlobalOptions.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tests/support/TestSupport.h"

namespace simtest {

// A fresh folder of its own as the current directory while it lives.
class Folder {
public:
    explicit Folder(const std::string& name) : previous_(std::filesystem::current_path()) {
        const auto path = std::filesystem::path(varko::test::WorkDir()) / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~Folder() { std::filesystem::current_path(previous_); }
    // The names of the files in it, in UTF-8.
    static std::vector<std::string> Files() {
        std::vector<std::string> out;
        // The process log may open in the current folder; it is not a result.
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.path().filename() != "main.log") out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path previous_;
};

// The program-wide options a test changes, given back at its end.
class OptionsScope {
public:
    OptionsScope()
        : echo_(GlobalOptions.Echo), nuclear_(GlobalOptions.NuclearEstimate), method_(GlobalOptions.EstimateMethod),
          groupType_(GlobalOptions.GroupType), groupNumb_(GlobalOptions.GroupNumb), nik_(GlobalOptions.Nik),
          trace_(GetTraceLevel()),
          w_{GlobalOptions.W0, GlobalOptions.W1, GlobalOptions.W2, GlobalOptions.W3, GlobalOptions.W4,
             GlobalOptions.W5, GlobalOptions.W6} {}
    ~OptionsScope() {
        GlobalOptions.Echo = echo_;
        GlobalOptions.NuclearEstimate = nuclear_;
        GlobalOptions.EstimateMethod = method_;
        GlobalOptions.GroupType = groupType_;
        GlobalOptions.GroupNumb = groupNumb_;
        GlobalOptions.Nik = nik_;
        SetTraceLevel(trace_);
        Weights(w_[0], w_[1], w_[2], w_[3], w_[4], w_[5], w_[6]);
        SetEngineUi(nullptr);
    }
    static void Weights(double w0, double w1, double w2, double w3, double w4, double w5, double w6 = 0) {
        GlobalOptions.W0 = w0;
        GlobalOptions.W1 = w1;
        GlobalOptions.W2 = w2;
        GlobalOptions.W3 = w3;
        GlobalOptions.W4 = w4;
        GlobalOptions.W5 = w5;
        GlobalOptions.W6 = w6;
    }

private:
    int echo_, nuclear_, method_, groupType_, groupNumb_, nik_, trace_;
    double w_[7];
};

// Stops a run by an exception from the message processing at its
// count-th call (counted from 1), and notes whether the engine was busy.
struct Stop : std::runtime_error {
    Stop() : std::runtime_error("stopped") {}
};
class StoppingUi : public NullEngineUi {
public:
    void ProcessMessages() override {
        NullEngineUi::ProcessMessages();
        busyEveryTime = busyEveryTime && EngineBusy();
        if (messagePasses == stopAt) throw Stop();
    }
    int stopAt = 0;
    bool busyEveryTime = true;
};
inline StoppingUi& Stopper() {
    static StoppingUi ui;
    return ui;
}
inline void StopAtCall(int count) {
    Stopper().Reset();
    Stopper().stopAt = count;
    Stopper().busyEveryTime = true;
    SetEngineUi(&Stopper());
}
// Back to the process's null interface: nothing stops a run.
inline void StopNever() { SetEngineUi(nullptr); }

inline std::unique_ptr<Distribution> Law(const char* text) {
    return std::unique_ptr<Distribution>(ParseDistribution(text, nullptr));
}

inline bool Exists(const std::string& cp1251Name) { return std::filesystem::exists(platform::ToOsPath(cp1251Name)); }

inline std::string Bytes(const std::string& cp1251Name) {
    return varko::test::ReadFileBytes(platform::ToOsPath(cp1251Name));
}

// The values of a saved statistic sample in record order.
inline std::vector<double> Values(const std::string& cp1251Name) {
    Sample sample(cp1251Name, true);
    std::vector<double> out;
    if (!sample.IsLoaded()) return out;
    for (int i = 0; i < sample.Count(); ++i) out.push_back(sample.xa(i));
    return out;
}

inline std::string FirstLine(const std::string& cp1251Name) {
    const std::string bytes = Bytes(cp1251Name);
    std::string line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

inline int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace simtest
