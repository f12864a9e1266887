/*
 * Keeps one table of estimation methods, searches it from the top for exact text to turn a key
 * into an index or a caption into a key, and hands out the single model registry.
 */
#include "models/SEM_Manager.h"

const EstimationMethod SEM_Manager::kMethods[SEM_Manager::kMethodCount] = {
    {"M_OLS", "Метод наименьших квадратов (МНК,OLS)"},
    {"M_2SLS", "Двухшаговый МНК(2SLS)"},
    {"M_LIML", "ММП с ограниченной информацией (LIML)"},
    {"M_FULLER", "Модифицированный LIML (FULLER)"},
    {"M_SDUNB", "Модифицированный LIML (SDUNB)"},
    {"M_GKE", "Обобщенный класс K оценок (GKE)"},
};

SEM_Manager* SEM_Manager::Instance() {
    // Never destroyed: worker threads may still read it while the process ends.
    static SEM_Manager* const registry = new SEM_Manager;
    return registry;
}

int SEM_Manager::MethodIndex(const std::string& key) {
    for (int i = 0; i < kMethodCount; ++i) {
        if (key == kMethods[i].key) {
            return i;
        }
    }
    // Row 1 of the table is 2SLS, the same fallback as in MethodKey; reordering the table must
    // keep the two in step.
    return 1;
}

std::string SEM_Manager::MethodKey(const std::string& caption) {
    for (const EstimationMethod& method : kMethods) {
        if (caption == method.caption) {
            return method.key;
        }
    }
    return "M_2SLS";
}
