#pragma once
// The noise item of one equation of a model: the law its noise is drawn from,
// the name under which the law is registered and the law's position in the
// list it was chosen from (-1 when none was chosen).
//
// The item owns a clone of the law, not the registered law itself: the law
// registry is cleared and refilled whenever the settings are read again, and
// a model must never be left holding a destroyed law. Name and position are
// plain data for the windows that show and select the law.

#include <memory>
#include <string>

class Distribution;

class Error {
public:
    // No law, position -1.
    Error();
    // Keeps a clone of law. A law that cannot clone itself throws ModelError.
    Error(const Distribution& law, std::string lawName, int index);
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    ~Error();

    // The item's own law, null when none is set.
    Distribution* Law() { return law_.get(); }
    const Distribution* Law() const { return law_.get(); }
    const std::string& LawName() const { return lawName_; }
    int Index() const { return index_; }
    // Noise is drawn only from a law that was chosen from a list.
    bool DrawsNoise() const { return law_ != nullptr && index_ != -1; }

private:
    std::unique_ptr<Distribution> law_;
    std::string lawName_;
    int index_ = -1;
};
