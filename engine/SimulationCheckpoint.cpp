/*
 * Reads a saved run state strictly: each key must stand at its own place, and the first mismatch
 * ends the read with a reason naming that key. Integers wait in a local array and reach the
 * Checkpoint only after the last line has passed, whereas strings are stored as they are read, so
 * a failed read can leave the record partly filled.
 */
#include "engine/SimulationCheckpoint.h"

#include <fstream>

#include "platform/TextEncoding.h"

namespace {

// Succeeds only if stoll consumes the whole text: "12x" stops after 2 of 3 characters and gives
// false. A value beyond the 64-bit range throws inside and gives false too.
bool ParseInteger(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used, 10);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

}  // namespace

bool ReadCheckpoint(const std::string& fileName, Checkpoint& c, std::string& error) {
    std::ifstream in(platform::ToOsPath(fileName), std::ios::binary);
    if (!in) {
        error = "файл не открывается";
        return false;
    }
    static const char* const keys[] = {"N", "n", "est_meth", "gr_type", "gr_numb", "true_H", "rnd_ini",
                                       "rnd_step", "bk_step", "W0", "W1", "W2", "W3", "W4", "W5", "WNik",
                                       "W0Sampl", "W1Sampl", "W2Sampl", "W3Sampl", "W4Sampl", "W5Sampl",
                                       "DH0", "DH1", "ipDH0", "ipDH1"};
    std::int64_t numbers[16] = {};
    std::string line;
    for (int k = 0; k < 26; ++k) {
        if (!std::getline(in, line)) {
            error = std::string("нет строки ") + keys[k];
            return false;
        }
        // Binary mode can leave the '\r' of a CRLF line ending, which would otherwise become part
        // of the value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The '=' is part of the comparison, so "W0=" does not match a line starting "W0Sampl=".
        const std::string key = std::string(keys[k]) + "=";
        if (line.compare(0, key.size(), key) != 0) {
            error = std::string("нет строки ") + keys[k];
            return false;
        }
        const std::string value = line.substr(key.size());
        if (k < 16) {
            if (!ParseInteger(value, numbers[k])) {
                error = std::string("неверное значение ") + keys[k];
                return false;
            }
        } else if (k < 22) {
            c.names[k - 16] = value;
        } else if (k == 22) {
            c.dh0 = value;
        } else if (k == 23) {
            c.dh1 = value;
        } else if (k == 24) {
            c.ip0 = value;
        } else {
            c.ip1 = value;
        }
    }
    c.N = numbers[0];
    c.n = numbers[1];
    c.estMeth = static_cast<int>(numbers[2]);
    c.grType = static_cast<int>(numbers[3]);
    c.grNumb = static_cast<int>(numbers[4]);
    c.trueH = static_cast<int>(numbers[5]);
    c.seed = static_cast<int>(numbers[6]);
    c.rndStep = numbers[7];
    c.bkStep = numbers[8];
    // W0 to W5 are entries 9 to 14; entry 15 is WNik.
    for (int k = 0; k < kCheckpointStatistics; ++k) c.W[k] = static_cast<int>(numbers[9 + k]);
    c.Nik = static_cast<int>(numbers[15]);
    return true;
}

