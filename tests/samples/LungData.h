#pragma once
// R's survival::lung (NCCTG advanced lung cancer trial, Loprinzi et al.,
// J Clin Oncol 12:601, 1994): 228 survival times in days, 63 of them
// censored, each at its own point. From R 4.2.2 with survival 3.5.3:
// cat(lung$time, sep = ", "), cat(lung$status, sep = "").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

namespace lungdata {

inline constexpr double kTime[228] = {
    306, 455, 1010, 210, 883, 1022, 310, 361, 218, 166, 170, 654, 728, 71, 567, 144, 613, 707, 61, 88, 301, 81,
    624, 371, 394, 520, 574, 118, 390, 12, 473, 26, 533, 107, 53, 122, 814, 965, 93, 731, 460, 153, 433, 145,
    583, 95, 303, 519, 643, 765, 735, 189, 53, 246, 689, 65, 5, 132, 687, 345, 444, 223, 175, 60, 163, 65, 208,
    821, 428, 230, 840, 305, 11, 132, 226, 426, 705, 363, 11, 176, 791, 95, 196, 167, 806, 284, 641, 147, 740,
    163, 655, 239, 88, 245, 588, 30, 179, 310, 477, 166, 559, 450, 364, 107, 177, 156, 529, 11, 429, 351, 15,
    181, 283, 201, 524, 13, 212, 524, 288, 363, 442, 199, 550, 54, 558, 207, 92, 60, 551, 543, 293, 202, 353,
    511, 267, 511, 371, 387, 457, 337, 201, 404, 222, 62, 458, 356, 353, 163, 31, 340, 229, 444, 315, 182, 156,
    329, 364, 291, 179, 376, 384, 268, 292, 142, 413, 266, 194, 320, 181, 285, 301, 348, 197, 382, 303, 296,
    180, 186, 145, 269, 300, 284, 350, 272, 292, 332, 285, 259, 110, 286, 270, 81, 131, 225, 269, 225, 243, 279,
    276, 135, 79, 59, 240, 202, 235, 105, 224, 239, 237, 173, 252, 221, 185, 92, 13, 222, 192, 183, 211, 175,
    197, 203, 116, 188, 191, 105, 174, 177};

// "1" censored, "2" dead, in the order of kTime.
inline constexpr char kStatus[] =
    "2212212222222222222222222222222222222122222222222222222222222222222122122222222222121222122222122222"
    "1222221222222222222222222222112221212222212211222221122212211212112222122111222111211121222221211112"
    "2211121211111121121111211111";

// The times divided by unit as the records of a randomly right-censored
// sample (type 12): the censored records [t, +inf) first, then the deaths.
inline std::vector<Observation> Records(double unit = 1) {
    std::vector<Observation> records;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 228; ++i) {
            const bool censored = kStatus[i] == '1';
            if (censored != (pass == 0)) continue;
            const double t = kTime[i] / unit;
            records.emplace_back(static_cast<std::int32_t>(records.size() + 1), t, censored ? 1e100 : t, 1);
        }
    return records;
}
inline constexpr std::int32_t kType = 12;

inline std::unique_ptr<::Sample> Sample(double unit = 1) {
    auto s = std::make_unique<::Sample>(sampletest::HeaderOfType(kType), Records(unit));
    s->RefreshBoundsFromData();
    return s;
}

// Writes the sample file `file` (in the working folder) for a window to open.
inline void SaveFile(const std::string& file, double unit = 1) {
    ::Sample lung(sampletest::HeaderOfType(kType), Records(unit), file);
    lung.RefreshBoundsFromData();
    lung.Save(0, 0);
}

}  // namespace lungdata
