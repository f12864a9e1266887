#pragma once
// What the clients of a study's peers say of a listed peer they cannot use
// (unreachable, no shared secret, a secret that differs), each peer once:
// the study shows it in the status while it computes and gives it as its
// reason when nothing else computed. Shared by the study and its clients;
// safe from any thread.

#include <mutex>
#include <string>
#include <vector>

class PeerNotes {
public:
    // The peer ("address:port") and why it is not used; a peer already
    // noted is not noted again.
    void Add(const std::string& peer, const std::string& why);
    // The text of the notes added since the last call; "" when none.
    std::string TakeNewText();
    // The text of every note: peers with the same reason together, in the
    // order they were noted ("удаленный хост A не используется: why" or
    // "удаленные хосты A, B не используются: why", joined by "; ").
    std::string Text() const;
    bool Empty() const;

private:
    struct Note {
        std::string peer, why;
    };
    static std::string TextOf(const std::vector<Note>& notes);

    mutable std::mutex mutex_;
    std::vector<Note> notes_;
    std::size_t told_ = 0;
};
