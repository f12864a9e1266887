#pragma once
// A save command clicked as a user clicks it when a save may fail: the
// question before it (replace? save?) answered, then whatever the save says
// acknowledged, and that said text returned for the test to judge.

#include <cstddef>
#include <string>

#include "ui/toolkit/TestDriver.h"

namespace varko::test {

// The question's answer (idYes, idOK) when the command asks one first, 0
// when it asks none; the texts of the boxes that followed it, joined.
inline std::string ClickSave(toolkit::TestDriver& driver, const std::string& form, const std::string& control,
                             int question = 0) {
    const std::size_t before = driver.Messages().size() + (question != 0 ? 1 : 0);
    if (question != 0) driver.ExpectMessage(question);
    driver.ExpectMessage();
    driver.Click(form, control);
    std::string said;
    for (std::size_t i = before; i < driver.Messages().size(); ++i) said += driver.Messages()[i].text + "\n";
    return said;
}

}  // namespace varko::test
