/*
 * Keeps one note per peer and words the notes as a Russian status text. Notes are only appended,
 * so told_ splits the list into those TakeNewText has already given out and the fresh ones, while
 * Text covers both. The public methods take mutex_, and TextOf works on the list they pass while
 * they hold it.
 */
#include "tasks/PeerNotes.h"

void PeerNotes::Add(const std::string& peer, const std::string& why) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Note& note : notes_)
        if (note.peer == peer) return;
    notes_.push_back({peer, why});
}

std::string PeerNotes::TakeNewText() {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::vector<Note> fresh(notes_.begin() + static_cast<std::ptrdiff_t>(told_), notes_.end());
    told_ = notes_.size();
    return TextOf(fresh);
}

std::string PeerNotes::Text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return TextOf(notes_);
}

bool PeerNotes::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return notes_.empty();
}

std::string PeerNotes::TextOf(const std::vector<Note>& notes) {
    std::string text;
    std::vector<bool> done(notes.size(), false);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (done[i]) continue;
        std::string peers = notes[i].peer;
        int count = 1;
        for (std::size_t j = i + 1; j < notes.size(); ++j) {
            // Notes A:x, B:y, C:x give "A, C" for x and then B for y; done keeps C from opening a
            // second group.
            if (done[j] || notes[j].why != notes[i].why) continue;
            done[j] = true;
            peers += ", " + notes[j].peer;
            ++count;
        }
        if (!text.empty()) text += "; ";
        text += count == 1 ? "удаленный хост " + peers + " не используется: " + notes[i].why
                           : "удаленные хосты " + peers + " не используются: " + notes[i].why;
    }
    return text;
}
