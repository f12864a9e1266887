/*
 * Holds the category titles and appends them to a caller's list.
 */
#include "criteria/framework/CriterionInfo.h"

// A title's index is its category code, so the order must match CriterionCategory: index 4 is
// kCategoryGoodnessOfFit.
const char* const kCategoryTitles[kCategoryCount + 1] = {
    "Критерии нормальности",
    "Критерии однородности распределений",
    "Критерии однородности средних",
    "Критерии однородности дисперсий(пар-ров масштаба)",
    "Критерии согласия",
    "Критерии показательности",
    "Критерии СОУ",
    "Критерии одновыборочные",
    "Критерии проверки гипотез о матожиданиях и дисперсиях",
    "Критерии временных рядов",
    "Критерии тренда и случайности",
    "Критерии согласия для дискретных данных",
    "Критерии равномерности",
    "Карты Шухарта",
    "",
};

void BuildCategoryTitles(std::vector<std::string>& titles) {
    // Stops at the first empty title, which is not appended.
    for (const char* const* title = kCategoryTitles; **title != '\0'; ++title) titles.emplace_back(*title);
}
